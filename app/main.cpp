// The client on the simulated host. For now: start the engine, start the hall on the host
// stand-in, plug in the simulated table server, let the host start the card game in a room, play
// whole hands there with the player's own table client (--hands N, --seed S), show what exists (in
// a window when there is a display) and leave.
#include "cardgame/CardGameEntry.h"
#include "engine/platform/Application.h"
#include "engine/base/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Scene.h"
#include "engine/platform/UserDefault.h"
#include "hall/init/HallModules.h"
#include "hall/init/HallStartup.h"
#include "host/fake/Host.h"
#include "host/HostEnums.h"
#include "host/RoomInfo.h"
#include "host/fake/FakeGameAppRuntime.h"
#include "host/fake/FakeSessionMgr.h"
#include "plugin/PluginModules.h"
#include "sim/table/TableServer.h"
#include "Presentation.h"
#include "SimulatedTable.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <thread>

namespace {

// The card game's id in the game tree.
constexpr uint32_t kTrelMoorGameId = 230;

void printTree(const engine::Node& node, int depth)
{
    std::printf("%*s- %s (z %d, tag %d, %zu children)\n", depth * 2, "",
                node.getName().empty() ? "<unnamed>" : node.getName().c_str(), node.getLocalZOrder(),
                node.getTag(), node.getChildrenCount());
    for (auto& child : node.getChildren())
        printTree(*child, depth + 1);
}

struct Options {
    int hands = 1;
    uint64_t seed = 1;
    app::PresentationOptions presentation;
    bool ok = true;
};

Options readOptions(int argc, char** argv)
{
    Options o;
    for (int i = 1; i < argc; ++i) {
        bool hasValue = i + 1 < argc;
        if (std::strcmp(argv[i], "--hands") == 0 && hasValue)
            o.hands = std::atoi(argv[++i]);
        else if (std::strcmp(argv[i], "--seed") == 0 && hasValue)
            o.seed = std::strtoull(argv[++i], nullptr, 10);
        else if (!app::readPresentationOption(argc, argv, i, o.presentation))
            o.ok = false;
    }
    if (o.hands < 0)
        o.ok = false;
    return o;
}

} // namespace

int main(int argc, char** argv)
{
    const Options options = readOptions(argc, argv);
    if (!options.ok) {
        std::fprintf(stderr, "usage: trelmoor [--hands N] [--seed S] %s\n", app::presentationUsage());
        return 2;
    }

    auto& director = engine::Director::instance();
    director.setWallClock(std::make_shared<engine::SystemWallClock>());
    director.setRandomSource(std::make_shared<engine::SeededRandom>(std::random_device{}()));
    director.setFrameSize({1364, 768});
    engine::FileUtils::instance().addSearchPath(TM_RES_DIR);

    auto scene = engine::Scene::create();
    scene->setName("StartScene");
    auto backdrop = engine::LayerColor::create(engine::Color4B{0, 0, 0, 191});
    backdrop->setName("backdrop");
    scene->addChild(backdrop, 0);
    director.runWithScene(scene);

    host::Host host;
    host.attachToEngine();
    // Every layer's compiled-in modules, then the hall's start-up, which shows its login scene.
    hall::ModuleRegistry modules;
    hall::registerModules(modules);
    plugin::registerModules(modules);
    hall::HallStartup hall(std::move(modules));
    hall.run();
    // The host runs the card game's entry when it starts the card game's app.
    auto entry = host.runtime().registerGameEntry(kTrelMoorGameId,
                                                  [](const host::GameAppStart&) { TrelMoor::CardGameEntry::instance().main(); });

    // The room's table server: the player and three robots, dealt from the seed.
    sim::TableSettings table;
    table.seed = options.seed;
    auto server = sim::TableServer::create(table);
    server->attachToEngine();
    host.sessionMgr().setTableLinkFactory([&](const host::RoomInfo&) { return server; });

    // A practice room of the card game: the host opens its session and runs the card game's entry.
    auto room = std::make_shared<host::RoomInfo>();
    room->id = 1;
    room->gameId = kTrelMoorGameId;
    room->scoreType = host::ScoreType::PRACTICE;
    auto session = host.sessionMgr().CreateRoomSession(room);
    const bool started = host.runtime().startAppOnSession(kTrelMoorGameId, session, true);
    std::printf("card game %s\n", started ? "started by the host" : "could not be started");

    int status = started && options.hands > 0 ? playSimulatedHands(session, options.hands) : 0;

    // In a window until it closes, else headless for a moment.
    app::present(options.presentation, status);

    auto visible = director.getVisibleSize();
    std::printf("TrelMoor client: engine ran %llu frames on %s, visible %gx%g\n",
                static_cast<unsigned long long>(director.getFrameCount()),
                engine::Application::instance().getPlatformName().c_str(), visible.width, visible.height);
    std::printf("resources: %s\nuser defaults: %s\n", TM_RES_DIR,
                engine::UserDefault::instance().getFilePath().c_str());
    if (auto running = director.getRunningScene())
        printTree(*running, 0);
    return director.getExitStatus();
}
