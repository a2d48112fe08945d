// The program's start-up on the simulated servers, shared by the program and its end-to-end
// tests: the simulated web API server and lobby from the lobby fixture, the engine's window size
// and resources, the host stand-in with the API address pointed at the web server, every
// layer's compiled-in modules, the hall's start-up (which shows its login scene) and the card
// game's entries. What drives the session afterwards (a scripted login, taps) is the caller's.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "host/fake/FakeGameAppRuntime.h"
#include "host/fake/Host.h"
#include "sim/lobby/LobbyFixture.h"

namespace engine {
class RandomSource;
class WallClock;
} // namespace engine

namespace hall {
class HallStartup;
}

namespace sim {
class SimLobby;
class WebApiServer;
} // namespace sim

namespace app {

struct StartOptions {
    std::string fixturePath;
    uint64_t seed = 1;
    // None: the director keeps the clock and random source it has (tests drive them).
    std::shared_ptr<engine::WallClock> clock;
    std::shared_ptr<engine::RandomSource> random;
};

class ClientStartup {
public:
    // The started client, or null with the reason in `error` (a malformed fixture, no port).
    static std::unique_ptr<ClientStartup> start(const StartOptions& options, std::string& error);
    ~ClientStartup();
    ClientStartup(const ClientStartup&) = delete;
    ClientStartup& operator=(const ClientStartup&) = delete;

    const sim::LobbyFixture& fixture() const { return m_fixture; }
    sim::WebApiServer& web() { return *m_web; }
    host::Host& host() { return *m_host; }
    hall::HallStartup& hall() { return *m_hall; }
    sim::SimLobby& lobby() { return *m_lobby; }

private:
    ClientStartup() = default;

    sim::LobbyFixture m_fixture;
    std::unique_ptr<sim::WebApiServer> m_web;
    std::unique_ptr<host::Host> m_host;
    std::unique_ptr<hall::HallStartup> m_hall;
    host::GameEntryRegistration m_entry;
    std::shared_ptr<sim::SimLobby> m_lobby;
};

} // namespace app
