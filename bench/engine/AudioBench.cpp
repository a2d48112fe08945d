// What a sound costs the main loop: an effect started through the mixer (SDL's dummy driver, the
// file already in the cache), and the same call with output off, as the tests run it.
#include "engine/platform/AudioEngine.h"
#include "engine/platform/FileUtils.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

using namespace engine;

namespace {

constexpr const char* kCardPlayed = "TrelMoor/sound/effect/out_card.mp3";

void BM_PlayEffect(benchmark::State& state)
{
    const bool output = state.range(0) != 0;
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    FileUtils::instance().setSearchPaths({TM_RES_DIR});
    auto& audio = AudioEngine::instance();
    audio.reset();
    audio.setOutputEnabled(output);
    audio.playEffect(kCardPlayed); // opens the device and loads the file
    int played = 0;
    for (auto _ : state) {
        audio.playEffect(kCardPlayed);
        // Free the channels now and then, so every call finds one, as at a table.
        if (++played % 8 == 0)
            audio.stopAllEffects();
    }
    audio.setOutputEnabled(false);
    audio.reset();
    FileUtils::instance().reset();
}
BENCHMARK(BM_PlayEffect)->Arg(1)->Arg(0)->ArgName("output")->Unit(benchmark::kMicrosecond);

} // namespace
