// The run command's table: the player's seat is played through the table screens (taps on their
// own buttons) against the simulated table server, and each trick and each hand's result is printed.
#pragma once

#include "engine/base/Director.h"

#include <memory>

// Plays `hands` hands at the table scene the host has started, fast-forwarding the driven clock;
// answers the process exit status.
int playSimulatedHands(int hands);

class ScreenSeat;

// Plays the player's seat through the table screens on every frame while it lives, for a run
// shown on the real clock.
class LiveSeat {
public:
    static std::unique_ptr<LiveSeat> start();
    ~LiveSeat();

private:
    LiveSeat();
    std::unique_ptr<ScreenSeat> m_seat;
    engine::FrameHook m_hook;
};
