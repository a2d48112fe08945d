// The client on the simulated host: the shared start-up (engine, simulated web API server and lobby
// from the lobby fixture, the hall on the host stand-in). On its own it starts at the hall's login
// scene and the player goes on from there. With --hands N it logs in by script instead, lets the
// host enter the practice room and plays N whole hands through the table screens (--seed S deals).
// Either way it then shows the running scene (in a window when there is a display) and leaves.
// The console shows start-up, log-in, the hands, warnings and errors; --verbose (or TM_VERBOSE=1)
// adds every developer trace and the running scene's node tree.
#include "engine/platform/Application.h"
#include "engine/platform/AudioEngine.h"
#include "engine/base/Director.h"
#include "engine/base/ListenerFailure.h"
#include "engine/base/Log.h"
#include "engine/nodes/Scene.h"
#include "engine/platform/UserDefault.h"
#include "cardgame/views/GameGuide.h"
#include "hall/core/TmClientLogic.h"
#include "host/fake/Host.h"
#include "host/HostEnums.h"
#include "host/RoomInfo.h"
#include "host/fake/FakeGameAppRuntime.h"
#include "host/fake/FakeSessionMgr.h"
#include "host/fake/FakeMyself.h"
#include "host/fake/FakeObjectMgr.h"
#include "host/fake/FakePlazaController.h"
#include "host/fake/FakeRoomController.h"
#include "host/fake/FakeRoomSession.h"
#include "ClientStartup.h"
#include "ContactSheet.h"
#include "GuidePlayer.h"
#include "Presentation.h"
#include "SimulatedTable.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>

namespace {

void printTree(const engine::Node& node, int depth)
{
    std::printf("%*s- %s (z %d, tag %d, %zu children)\n", depth * 2, "",
                node.getName().empty() ? "<unnamed>" : node.getName().c_str(), node.getLocalZOrder(),
                node.getTag(), node.getChildrenCount());
    for (auto& child : node.getChildren())
        printTree(*child, depth + 1);
}

struct Options {
    int hands = -1; // < 0: none asked for, the player starts at the login scene
    uint64_t seed = 1;
    bool hall = false; // log in by script and stay in the hall
    bool live = false; // play at the table while the run is shown, on the real clock
    bool tutorial = false; // log in by script, play the tutorial through its screens, exit
    app::PresentationOptions presentation;
    bool verbose = false;
    std::string screens; // the contact sheet's folder; "" for none
    bool mute = false;
    bool ok = true;
};

Options readOptions(int argc, char** argv)
{
    Options o;
    for (int i = 1; i < argc; ++i) {
        bool hasValue = i + 1 < argc;
        if (std::strcmp(argv[i], "--hands") == 0 && hasValue) {
            o.hands = std::atoi(argv[++i]);
            o.ok = o.ok && o.hands >= 0;
        }
        else if (std::strcmp(argv[i], "--seed") == 0 && hasValue)
            o.seed = std::strtoull(argv[++i], nullptr, 10);
        else if (std::strcmp(argv[i], "--screens") == 0 && hasValue)
            o.screens = argv[++i];
        else if (std::strcmp(argv[i], "--verbose") == 0)
            o.verbose = true;
        else if (std::strcmp(argv[i], "--mute") == 0)
            o.mute = true;
        else if (std::strcmp(argv[i], "--hall") == 0)
            o.hall = true;
        else if (std::strcmp(argv[i], "--live") == 0)
            o.live = true;
        else if (std::strcmp(argv[i], "--tutorial") == 0)
            o.tutorial = true;
        else if (!app::readPresentationOption(argc, argv, i, o.presentation))
            o.ok = false;
    }
    if (o.live && o.hands < 0)
        o.hands = 0;
    o.ok = o.ok && !(o.hall && o.hands >= 0) && !(o.tutorial && (o.hall || o.hands >= 0));
    // TM_MUTE set to anything but "" or "0" mutes as well.
    if (const char* muted = std::getenv("TM_MUTE"); muted && *muted && std::strcmp(muted, "0") != 0)
        o.mute = true;
    if (const char* env = std::getenv("TM_VERBOSE"); env && *env && std::strcmp(env, "0") != 0)
        o.verbose = true;
    return o;
}

// Logs in with the fixture's first account; false when the run cannot go on.
bool scriptedLogin(app::ClientStartup& client)
{
    const sim::LobbyFixture& fixture = client.fixture();
    if (fixture.accounts.empty()) {
        std::fprintf(stderr, "the simulated lobby cannot start: the fixture has no account to log in with\n");
        return false;
    }
    auto& director = engine::Director::instance();
    host::Host& host = client.host();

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
        return false;
    }
    return true;
}

// Logs in, lets the host enter the practice room and plays `hands` hands there through the
// table screens (none yet when `live`: they are played while the run is shown); answers the
// exit status, or -1 when the run cannot go on at all.
int playScriptedHands(app::ClientStartup& client, int hands, bool live)
{
    if (!scriptedLogin(client))
        return -1;
    host::Host& host = client.host();

    // The practice room: the host enters it, opens its session and runs the card game's entry.
    std::shared_ptr<host::RoomInfo> room;
    for (const auto& [id, info] : host.objectMgr().rooms)
        if (!room && info->GetScoreType() == host::ScoreType::PRACTICE)
            room = info;
    if (!room) {
        std::fprintf(stderr, "the lobby fixture has no practice room\n");
        return -1;
    }
    host.roomController().EnterRoom(room);
    std::shared_ptr<host::RoomSession> session = host.sessionMgr().find(room->GetId());
    const bool started = session && host.runtime().IsStarted();
    std::printf("card game %s\n", started ? "started by the host" : "could not be started");

    return started && hands > 0 && !live ? playSimulatedHands(hands) : (started ? 0 : 1);
}

// Logs in, asks for the tutorial as the hall's first-run guide does and plays it to its end
// through its screens, on the driven clock; 0 when it was played to the end.
int playTutorial(app::ClientStartup& client)
{
    if (!scriptedLogin(client))
        return 1;
    auto& director = engine::Director::instance();
    hall::theTmClientLogic().processAppUrl("tmgame://goto_bootroom?");
    for (int i = 0; i < 600 && !std::dynamic_pointer_cast<TrelMoor::GameGuide>(director.getRunningScene()); ++i)
        director.stepFrames(1);
    GuidePlayer player;
    player.onStep = [](std::string_view step) { std::printf("tutorial step %.*s\n", int(step.size()), step.data()); };
    constexpr int kFrameLimit = 60 * 60 * 5; // five minutes of the driven clock
    int frames = 0;
    while (frames < kFrameLimit && player.step()) {
        director.stepFrames(1);
        ++frames;
    }
    const bool done = !player.steps().empty() && player.steps().back() == "END";
    std::printf("tutorial %s after %d frames\n", done ? "played to its end" : "did not end", frames);
    return done ? 0 : 1;
}

// A picture of every screen and an index of them; the walk's fault, if any, is the exit status.
int writeContactSheet(app::ClientStartup& client, const std::string& folder)
{
    std::string error;
    const auto screens = app::writeContactSheet(client, folder, error);
    std::printf("contact sheet: %zu screens in %s/index.html\n", screens.size(), folder.c_str());
    if (!error.empty()) {
        std::fprintf(stderr, "the screen walk stopped: %s\n", error.c_str());
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const Options options = readOptions(argc, argv);
    if (!options.ok) {
        std::fprintf(stderr, "usage: trelmoor [--hall | --hands N | --live | --tutorial] [--seed S] [--mute] [--screens DIR] [--verbose] %s\n",
                     app::presentationUsage());
        return 2;
    }
    if (!options.verbose)
        engine::setConsoleLevel(engine::LogLevel::Info);
    // A failing listener is the program's error, whichever layer caught it.
    engine::setListenerFailureHook([](std::string_view message) { engine::logError(message); });

    // The device opens at the first sound; muted, none is opened.
    engine::AudioEngine::instance().setOutputEnabled(!options.mute);

    app::StartOptions start;
    start.fixturePath = std::string(TM_RES_DIR) + "/sim/lobby.json";
    start.seed = options.seed;
    start.clock = std::make_shared<engine::SystemWallClock>();
    start.random = std::make_shared<engine::SeededRandom>(std::random_device{}());
    std::string error;
    auto client = app::ClientStartup::start(start, error);
    if (!client) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    // The host stand-in records calls and log lines for tests to read; the program reads none, so
    // a long session keeps only the latest.
    client->host().setRecordCapacity(2000);
    auto& director = engine::Director::instance();
    if (!options.screens.empty())
        return writeContactSheet(*client, options.screens);
    if (options.tutorial)
        return playTutorial(*client);
    // Without hands to play the player starts at the login scene the hall has shown.
    int status = 0;
    if (options.hands >= 0)
        status = playScriptedHands(*client, options.hands, options.live);
    else if (options.hall)
        status = scriptedLogin(*client) ? 0 : -1;
    if (status < 0)
        return 1;

    // In a window until it closes, else headless for a moment; live hands are played meanwhile.
    std::unique_ptr<LiveSeat> seat = options.live && status == 0 ? LiveSeat::start() : nullptr;
    app::present(options.presentation, status);
    seat.reset();

    auto visible = director.getVisibleSize();
    std::printf("TrelMoor client: engine ran %llu frames on %s, visible %gx%g\n",
                static_cast<unsigned long long>(director.getFrameCount()),
                engine::Application::instance().getPlatformName().c_str(), visible.width, visible.height);
    std::printf("resources: %s\nuser defaults: %s\n", TM_RES_DIR,
                engine::UserDefault::instance().getFilePath().c_str());
    if (auto running = director.getRunningScene()) {
        std::printf("running scene: %s\n", running->getName().c_str());
        if (options.verbose)
            printTree(*running, 0);
    }
    engine::AudioEngine::instance().setOutputEnabled(false); // closes the device before the process ends
    return director.getExitStatus();
}
