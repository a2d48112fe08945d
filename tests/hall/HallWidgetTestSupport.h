#pragma once
#include "engine/platform/AudioEngine.h"
#include "hall/mgrs/AudioMgr.h"

#include <algorithm>
#include <cstddef>

namespace hall::testing {

// How many click sounds the audio engine was asked to play.
inline size_t clicksPlayed()
{
    const auto& log = engine::AudioEngine::instance().callLog();
    return static_cast<size_t>(std::count_if(log.begin(), log.end(), [](const auto& call) {
        return call.op == "playEffect" && call.path == AudioMgr::Sound::CLICK;
    }));
}

} // namespace hall::testing
