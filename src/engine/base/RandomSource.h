#pragma once
#include <cstdint>
#include <random>

namespace engine {

// The random source of the system's code. Seeded and replaceable, so tests are repeatable.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual uint32_t nextU32() = 0;

    // An integer in [lo, hi], both included (lo when hi < lo).
    int uniformInt(int lo, int hi);
    // A number in [0, 1).
    double unit();
};

class SeededRandom final : public RandomSource {
public:
    explicit SeededRandom(uint32_t seed = 1) : m_engine(seed) {}
    uint32_t nextU32() override { return uint32_t(m_engine()); }
    void seed(uint32_t s) { m_engine.seed(s); }

private:
    std::mt19937 m_engine;
};

} // namespace engine
