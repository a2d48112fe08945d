#pragma once

namespace engine {

// The cache of frame animations. The client makes no frame animations of its own, so there is
// nothing to keep; destroying it (as the card game does at each start) is harmless.
class AnimationCache {
public:
    static void destroyInstance() {}
};

} // namespace engine
