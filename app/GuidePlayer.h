#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Node;
struct Vec2;
}

// Plays the tutorial the way a new player does, by what its screen shows: taps the dark mask,
// presses the spade call, touches a usable card, presses the bury or play button and closes the
// result. It sends nothing itself.
class GuidePlayer {
public:
    // Looks at the running scene once per frame; false when it is not the tutorial.
    bool step();

    // Each step of the tutorial, as the scene enters it.
    const std::vector<std::string>& steps() const { return m_steps; }
    std::function<void(std::string_view step)> onStep;
    int taps() const { return m_taps; }

private:
    void tap(engine::Vec2 at);
    bool touchCard();

    std::vector<std::string> m_steps;
    int m_wait = 0; // frames to let the screens answer the last tap
    int m_taps = 0;
};
