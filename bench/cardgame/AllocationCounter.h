// Heap allocations made by this benchmark program, counted by its replaced global operator new.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>

namespace TrelMoor::bench {

uint64_t allocationCount();

// Reports the allocations per iteration of a finished benchmark loop as the counter "allocs".
class AllocationMeter {
public:
    AllocationMeter() : m_start(allocationCount()) {}
    void report(benchmark::State& state) const
    {
        const auto iterations = static_cast<double>(state.iterations());
        state.counters["allocs"] = iterations > 0 ? static_cast<double>(allocationCount() - m_start) / iterations : 0;
    }

private:
    uint64_t m_start;
};

} // namespace TrelMoor::bench
