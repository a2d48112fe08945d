// The client on the simulated host. For now: start the engine, start the simulated web API server
// and lobby from the lobby fixture, start the hall on the host stand-in, log in, let the host enter
// the practice room and start the card game there, play whole hands with the player's own table
// client (--hands N, --seed S), show what exists (in a window when there is a display) and leave.
#include "cardgame/CardGameEntry.h"
#include "cardgame/views/RePlayEntry.h"
#include "engine/platform/Application.h"
#include "engine/base/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Scene.h"
#include "engine/platform/UserDefault.h"
#include "hall/init/HallModules.h"
#include "hall/init/HallStartup.h"
#include "host/fake/Host.h"
#include "host/GameAppInfo.h"
#include "host/HostEnums.h"
#include "host/RoomInfo.h"
#include "host/fake/FakeGameAppRuntime.h"
#include "host/fake/FakeSessionMgr.h"
#include "hall/config/ConfigIds.h"
#include "host/fake/FakeConfigMgr.h"
#include "host/fake/FakeMyself.h"
#include "host/fake/FakeObjectMgr.h"
#include "host/fake/FakePlazaController.h"
#include "host/fake/FakeRoomController.h"
#include "host/fake/FakeRoomSession.h"
#include "sim/lobby/SimLobby.h"
#include "sim/web/WebApiServer.h"
#include "plugin/PluginModules.h"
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

    // The simulated servers' data; a malformed file stops the start with the reason.
    sim::LobbyFixture fixture;
    try {
        fixture = sim::LobbyFixture::fromFile(std::string(TM_RES_DIR) + "/sim/lobby.json");
    } catch (const sim::LobbyFixtureError& e) {
        std::fprintf(stderr, "the simulated lobby cannot start: %s\n", e.what());
        return 1;
    }
    if (fixture.accounts.empty()) {
        std::fprintf(stderr, "the simulated lobby cannot start: the fixture has no account to log in with\n");
        return 1;
    }
    sim::WebApiServer web(fixture.webAnswers);
    if (!web.start()) {
        std::fprintf(stderr, "the simulated web API server found no free loopback port\n");
        return 1;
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
    // The API base address points at the simulated web API server (the hall reads it at start-up).
    auto& urls = host.configMgr().urls;
    urls[size_t(hall::ConfigUrlIndex::CONFIG_URL_API_DOMAIN)] = web.baseUrl();
    urls[size_t(hall::ConfigUrlIndex::CONFIG_URL_AUTOUPDATE_CHECK)] =
        web.baseUrl() + "/v2/AppUpdate?app=$app$&v=$appversion$&c=$channel$&p=$percentile$";
    // Every layer's compiled-in modules, then the hall's start-up, which shows its login scene.
    hall::ModuleRegistry modules;
    hall::registerModules(modules);
    plugin::registerModules(modules);
    hall::HallStartup hall(std::move(modules));
    hall.run();
    // The host runs the card game's entry when it starts the card game's app, and its replay
    // entry on a recorded game's file.
    auto entry = host.runtime().registerGameEntry(
        kTrelMoorGameId, [](const host::GameAppStart&) { TrelMoor::CardGameEntry::instance().main(); },
        [](const std::string& fullPath) { TrelMoor::RePlayEntry::main(fullPath); });
    auto& app = host.plazaController().apps[kTrelMoorGameId];
    if (!app) {
        app = std::make_shared<host::GameAppInfo>();
        app->gameId = kTrelMoorGameId;
    }
    app->replayEntry = "TrelMoor.views.RePlayEntry";
    auto lobby = sim::SimLobby::plugInto(host, fixture, options.seed);

    // Log in with the fixture's first account; the login burst fills the host.
    const sim::LobbyAccount& account = fixture.accounts.front();
    auto& controller = host.plazaController();
    controller.setLoginType(host::GlobalDef::LOGIN_T_USER_NAME);
    controller.setUserName(account.userName);
    controller.setUserPwd(account.passwordDigest);
    controller.connectPlaza();
    director.stepFrames(2);
    if (host.myself().id != account.userId) {
        std::fprintf(stderr, "the simulated lobby refused the login\n");
        return 1;
    }
    web.setSession(host.myself().id, host.myself().sessionKey);
    std::printf("logged in as %s (user %u)\n", host.myself().nickname.c_str(), host.myself().id);

    // The practice room: the host enters it, opens its session and runs the card game's entry.
    std::shared_ptr<host::RoomInfo> room;
    for (const auto& [id, info] : host.objectMgr().rooms)
        if (!room && info->GetScoreType() == host::ScoreType::PRACTICE)
            room = info;
    if (!room) {
        std::fprintf(stderr, "the lobby fixture has no practice room\n");
        return 1;
    }
    host.roomController().EnterRoom(room);
    std::shared_ptr<host::RoomSession> session = host.sessionMgr().find(room->GetId());
    const bool started = session && host.runtime().IsStarted();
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
