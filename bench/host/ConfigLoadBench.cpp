// Loading and writing a large ini file: both must stay linear in the number of keys.
#include "host/Config.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// All keys share one section, and each holds its own number, as in Key7=7.
std::string iniWithKeys(int count)
{
    std::string text = "[Hall]\n";
    for (int i = 0; i < count; ++i)
        text += "Key" + std::to_string(i) + "=" + std::to_string(i) + "\n";
    return text;
}

void BM_ConfigLoad(benchmark::State& state)
{
    const std::string text = iniWithKeys(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // A fresh config for each iteration keeps keys from an earlier load out of the cost.
        host::Config config;
        config.LoadText(text);
        benchmark::DoNotOptimize(config.GetIntDefault("Hall.Key1", 0));
    }
    state.SetComplexityN(state.range(0));
}
// Runs 1250, 4096, 16384, 65536 and 80000 keys; Complexity then fits a growth curve to the times,
// using the key count set above.
BENCHMARK(BM_ConfigLoad)->RangeMultiplier(4)->Range(1250, 80000)->Unit(benchmark::kMillisecond)->Complexity();

void BM_ConfigLoadAndWrite(benchmark::State& state)
{
    const std::string text = iniWithKeys(80000);
    for (auto _ : state) {
        host::Config config;
        config.LoadText(text);
        // Key5 is among the loaded keys, so this sets an existing entry.
        config.SetInt("Hall.Key5", 5);
        benchmark::DoNotOptimize(config.ToText());
    }
}
BENCHMARK(BM_ConfigLoadAndWrite)->Unit(benchmark::kMillisecond);

} // namespace
