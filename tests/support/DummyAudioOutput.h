#pragma once
#include "engine/platform/AudioEngine.h"

#include <cstdlib>

namespace testsupport {

// Sound output on while it lives, through SDL's dummy driver (nothing is heard, the mixer runs),
// so a test can read back from the mixer what plays; off again, and the device closed, afterwards.
class DummyAudioOutput {
public:
    DummyAudioOutput()
    {
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        engine::AudioEngine::instance().setOutputEnabled(true);
    }
    ~DummyAudioOutput()
    {
        engine::AudioEngine::instance().setOutputEnabled(false);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    DummyAudioOutput(const DummyAudioOutput&) = delete;
    DummyAudioOutput& operator=(const DummyAudioOutput&) = delete;
};

} // namespace testsupport
