#include "ClientStartup.h"

#include <cstdlib>

#include "cardgame/CardGameEntry.h"
#include "cardgame/views/RePlayEntry.h"
#include "content/ContentModules.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Scene.h"
#include "engine/platform/FileUtils.h"
#include "hall/config/ConfigIds.h"
#include "hall/init/HallModules.h"
#include "hall/init/HallStartup.h"
#include "host/GameAppInfo.h"
#include "host/fake/FakeAppDelegate.h"
#include "host/fake/FakeConfigMgr.h"
#include "host/fake/FakeLobbyPeer.h"
#include "host/fake/FakePlazaController.h"
#include "plugin/PluginModules.h"
#include "sim/lobby/SimLobby.h"
#include "sim/web/AuctionWebRoutes.h"
#include "sim/web/InviteCodeWebRoutes.h"
#include "sim/web/LotteryWebRoutes.h"
#include "sim/web/MailWebRoutes.h"
#include "sim/web/MonthCardWebRoutes.h"
#include "sim/web/PrizeWebRoutes.h"
#include "sim/web/QuestWebRoutes.h"
#include "sim/web/RankWebRoutes.h"
#include "sim/web/WebApiServer.h"

namespace app {

namespace {

// The card game's id in the game tree.
constexpr uint32_t kTrelMoorGameId = 230;

std::string filesFolder()
{
    std::string folder = engine::FileUtils::instance().getWritablePath();
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return folder;
}

} // namespace

ClientStartup::~ClientStartup()
{
    // The scenes go first (their exit hooks still reach the hall and the host), then the lobby
    // and the game entry before the host they are plugged into, the hall before the host it
    // listens to.
    engine::Director::instance().reset();
    m_lobby.reset();
    m_entry.reset();
    m_hall.reset();
    m_host.reset();
    m_web.reset();
}

std::unique_ptr<ClientStartup> ClientStartup::start(const StartOptions& options, std::string& error)
{
    std::unique_ptr<ClientStartup> client(new ClientStartup);
    // The simulated servers' data; a malformed file stops the start with the reason.
    try {
        client->m_fixture = sim::LobbyFixture::fromFile(options.fixturePath);
    } catch (const sim::LobbyFixtureError& e) {
        error = std::string("the simulated lobby cannot start: ") + e.what();
        return nullptr;
    }
    client->m_web = std::make_unique<sim::WebApiServer>(client->m_fixture.webAnswers);
    sim::PrizeWebRoutes::install(*client->m_web, client->m_fixture);
    sim::AuctionWebRoutes::install(*client->m_web, client->m_fixture);
    auto wheel = sim::LotteryWebRoutes::install(*client->m_web, client->m_fixture);
    sim::MonthCardWebRoutes::install(*client->m_web, client->m_fixture);
    sim::InviteCodeWebRoutes::install(*client->m_web, client->m_fixture);
    // The quests change as the player plays and collects; the lucky bag's draws are the wheel's.
    auto quests = sim::QuestWebRoutes::install(*client->m_web, client->m_fixture, wheel);
    sim::MailWebRoutes::install(*client->m_web, client->m_fixture);
    sim::RankWebRoutes::install(*client->m_web, client->m_fixture);
    if (!client->m_web->start()) {
        error = "the simulated web API server found no free loopback port";
        return nullptr;
    }

    auto& director = engine::Director::instance();
    if (options.clock)
        director.setWallClock(options.clock);
    if (options.random)
        director.setRandomSource(options.random);
    client->m_web->setServerTime(director.getWallClock().unixTime());
    director.setFrameSize({1364, 768});
    engine::FileUtils::instance().addSearchPath(TM_RES_DIR);

    auto scene = engine::Scene::create();
    scene->setName("StartScene");
    auto backdrop = engine::LayerColor::create(engine::Color4B{0, 0, 0, 191});
    backdrop->setName("backdrop");
    scene->addChild(backdrop, 0);
    director.runWithScene(scene);

    client->m_host = std::make_unique<host::Host>();
    auto& host = *client->m_host;
    host.attachToEngine();
    // Saved accounts and credentials outlive the run, in the engine's writable folder: the
    // user's data folder for the program, a private one in the tests.
    host.keepFilesIn(filesFolder());
    // The API base address points at the simulated web API server (the hall reads it at start-up).
    const std::string base = client->m_web->baseUrl();
    auto& urls = host.configMgr().urls;
    urls[size_t(hall::ConfigUrlIndex::CONFIG_URL_API_DOMAIN)] = base;
    // The app is the card game's: quick start seats the player in one of its rooms, while the
    // hall still shows the whole game tree.
    host.configMgr().gameId = kTrelMoorGameId;
    host.configMgr().onlyGame = false;
    urls[size_t(hall::ConfigUrlIndex::CONFIG_URL_AUTOUPDATE_CHECK)] =
        base + "/v2/AppUpdate?app=$app$&v=$appversion$&c=$channel$&p=$percentile$";
    // The hall's own app record: its resources ship with the program, so they carry its version.
    auto& hallApp = host.plazaController().plazaApp;
    if (!hallApp) {
        hallApp = std::make_shared<host::GameAppInfo>();
        hallApp->appVersion = host.appDelegate().version;
    }
    // Every layer's compiled-in modules, then the hall's start-up, which shows its login scene.
    hall::ModuleRegistry modules;
    hall::registerModules(modules);
    plugin::registerModules(modules);
    content::registerModules(modules);
    client->m_hall = std::make_unique<hall::HallStartup>(std::move(modules));
    client->m_hall->run();
    // The host runs the card game's entry when it starts the card game's app, and its replay
    // entry on a recorded game's file.
    client->m_entry = host.runtime().registerGameEntry(
        kTrelMoorGameId, [](const host::GameAppStart&) { TrelMoor::CardGameEntry::instance().main(); },
        [](const std::string& fullPath) { TrelMoor::RePlayEntry::main(fullPath); });
    auto& app = host.plazaController().apps[kTrelMoorGameId];
    if (!app) {
        app = std::make_shared<host::GameAppInfo>();
        app->gameId = kTrelMoorGameId;
    }
    app->replayEntry = "TrelMoor.views.RePlayEntry";
    client->m_lobby = sim::SimLobby::plugInto(host.lobbyPeer(), client->m_fixture, options.seed);
    client->m_lobby->setQuests(quests);
    // Whoever logs in, by any path, the web API server then expects their session's key.
    client->m_lobby->setWelcomeHook([web = client->m_web.get()](uint32_t userId, const std::string& sessionKey) {
        engine::logLine("logged in to the simulated lobby as user " + std::to_string(userId), engine::LogLevel::Info);
        web->setSession(userId, sessionKey);
    });
    // What web answers give (mail attachments, quest rewards) is credited by the lobby, on the main thread.
    client->m_web->setCredit([lobby = std::weak_ptr<sim::SimLobby>(client->m_lobby)](const std::string& user, int64_t wealth) {
        engine::Director::instance().runOnMainThread([lobby, user, wealth] {
            if (auto simLobby = lobby.lock())
                simLobby->creditWealth(uint32_t(std::strtoul(user.c_str(), nullptr, 10)), wealth);
        });
    });
    return client;
}

} // namespace app
