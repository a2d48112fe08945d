// The run command's table: the player's own table client plays whole hands against the simulated
// table server through the real protocol, by its automatic play, and each trick and each hand's
// result is printed. The table screens take over later.
#pragma once

#include <cstdint>
#include <memory>

namespace host {
class RoomSession;
}

// Plays `hands` hands on the session (seated at chair 0), fast-forwarding the driven clock;
// answers the process exit status.
int playSimulatedHands(const std::shared_ptr<host::RoomSession>& session, int hands);
