// Whole simulated hands through both sides of the table protocol: the server deals, robots and the
// player's client play by hints, every message crosses the host's queue and the client's readers.
#include "cardgame/models/core/GameClient.h"
#include "cardgame/models/core/GameLogic.h"
#include "engine/base/Director.h"
#include "host/fake/Host.h"
#include "host/RoomInfo.h"
#include "host/fake/FakeRoomSession.h"
#include "host/fake/FakeSessionMgr.h"
#include "sim/table/ClientAutoPlayer.h"
#include "sim/table/TableServer.h"
#include "sim/table/ViewCheck.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

// One table with the player's client; every message the client handles is checked.
struct Table {
    explicit Table(sim::TableSettings settings)
    {
        engine::Director::instance().reset();
        host = std::make_unique<host::Host>();
        host->attachToEngine();
        server = sim::TableServer::create(settings);
        server->attachToEngine();
        server->setAutoReady(true);
        server->setRecordViews(true);
        auto room = std::make_shared<host::RoomInfo>();
        room->id = 7;
        room->gameId = 230;
        session = host->sessionMgr().makeSession(room);
        session->setTableLink(server);
        session->Connect(0);
        session->SendSitdown(1, 0, "");
        client = TrelMoor::GameClient::create(session, std::make_shared<TrelMoor::GameLogic>());
        for (const char* event : {"EVENT_GAME_OPCODE", "EVENT_GAME_SCENE_OPCODE"}) {
            bool scene = std::string(event) == "EVENT_GAME_SCENE_OPCODE";
            client->RegisterScriptHandler(client->EventType()[event], [this, scene](const host::HostArgs& args) {
                auto packet = args.obj<host::ClientPacket>(0);
                if (scene)
                    client->handleFrameGameSceneOpcode(*packet);
                else
                    client->handleGameOpcode(*packet);
                auto& views = server->sentViews();
                if (views.empty()) {
                    ++disagreements;
                    return;
                }
                if (views.front() && !sim::ViewDifference(*client, *views.front()).empty())
                    ++disagreements;
                views.pop_front();
            });
        }
        player = std::make_unique<sim::ClientAutoPlayer>(client);
        client->sendInit();
        client->SendGetReady();
    }

    ~Table()
    {
        player.reset();
        client.reset();
        session.reset();
        server.reset();
        host.reset();
    }

    // Plays on until one more hand ended; false when the table stalls.
    bool playHand()
    {
        const int target = server->handsPlayed() + 1;
        auto& director = engine::Director::instance();
        for (int step = 0; step < 20000; ++step) {
            if (server->handsPlayed() >= target) {
                director.stepFrames(2);
                return true;
            }
            director.step(0.1);
        }
        return false;
    }

    std::unique_ptr<host::Host> host;
    std::shared_ptr<sim::TableServer> server;
    std::shared_ptr<host::FakeRoomSession> session;
    std::shared_ptr<TrelMoor::GameClient> client;
    std::unique_ptr<sim::ClientAutoPlayer> player;
    int disagreements = 0;
};

void BM_WholeHand(benchmark::State& state)
{
    sim::TableSettings settings;
    settings.packs = uint8_t(state.range(0));
    settings.seed = 1;
    Table table(settings);
    for (auto _ : state) {
        if (!table.playHand()) {
            state.SkipWithError("the table stalled");
            break;
        }
    }
    state.counters["disagreements"] = table.disagreements;
    state.counters["refused_robot_plays"] = table.server->refusedRobotPlays();
}
BENCHMARK(BM_WholeHand)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

// A thousand seeded hands, two and three packs, with chao di and doubling on some tables: none may
// stall, no robot play may be refused, and the client must agree with the server on every message.
void BM_ThousandSeededHands(benchmark::State& state)
{
    int stalls = 0;
    int refused = 0;
    int disagreements = 0;
    for (auto _ : state) {
        for (int t = 0; t < 50; ++t) {
            sim::TableSettings settings;
            settings.packs = t % 2 == 0 ? 2 : 3;
            settings.chaoDi = t % 3 == 0;
            settings.doubling = t % 4 == 1;
            settings.seed = uint64_t(1000 + t);
            Table table(settings);
            for (int h = 0; h < 20; ++h)
                if (!table.playHand()) {
                    ++stalls;
                    break;
                }
            refused += table.server->refusedRobotPlays();
            disagreements += table.disagreements;
        }
    }
    state.counters["stalls"] = stalls;
    state.counters["refused_robot_plays"] = refused;
    state.counters["disagreements"] = disagreements;
    if (stalls || refused || disagreements)
        state.SkipWithError("a seeded hand stalled, a robot play was refused or the sides disagreed");
}
BENCHMARK(BM_ThousandSeededHands)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
