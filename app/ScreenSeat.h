#pragma once

#include <cstddef>
#include <functional>
#include <string_view>

namespace engine {
class Node;
}

namespace TrelMoor {
class GameData;
}

// The table's store once it holds the table scene's client; none before.
TrelMoor::GameData* tableStore();

// Plays the player's seat the way a player does: by tapping the table screens' own buttons
// (ready, call, bury, re-grab pass, no double, hint then play). It sends nothing itself.
class ScreenSeat {
public:
    // Looks at the running table scene once per frame and taps what a player would.
    void step(double now);

    int taps() const { return m_taps; }
    // The calling panel shows over the whole dealt hand (whether or not the seat may call).
    static bool callPanelShown();

    // Told the moment ("ready", "call", "bury", "re-grab", "double", "play") before the seat
    // taps for it, while the screen still shows what made it tap.
    std::function<void(std::string_view moment)> beforeTap;

private:
    void tap(const engine::Node& node, std::string_view moment);
    bool tapReady();
    bool tapCall();
    bool tapBury();
    bool tapReGrabPass();
    bool tapNoDouble();
    bool tapPlay();

    int m_taps = 0;
    double m_nextTap = 0;           // one tap, then the screens get time to answer it
    std::size_t m_handBeforePlay = 0;
    bool m_playPending = false;
};
