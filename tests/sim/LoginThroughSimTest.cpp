// A headless start-up that logs in as a guest through the login scene, against the simulated
// lobby and web API, and reaches the hall scene the registry names (the lobby's events going
// through the hall's real handlers).
#include "engine/base/Director.h"
#include "engine/network/CurlHttpTransport.h"
#include "engine/network/HttpClient.h"
#include "engine/nodes/Scene.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/ui/Button.h"
#include "hall/config/ConfigIds.h"
#include "hall/core/TmApiClient.h"
#include "hall/core/TmClientLogic.h"
#include "hall/init/HallStartup.h"
#include "hall/mgrs/HallEventMgr.h"
#include "hall/mgrs/HallEventType.h"
#include "hall/ui/LoginScene.h"
#include "host/fake/FakeConfigMgr.h"
#include "host/fake/FakeLobbyPeer.h"
#include "host/fake/FakeMyself.h"
#include "host/fake/FakePlazaController.h"
#include "host/fake/FakePlazaSession.h"
#include "host/fake/Host.h"
#include "sim/lobby/LobbyFixture.h"
#include "sim/lobby/SimLobby.h"
#include "sim/web/WebApiServer.h"
#include "support/StartedHall.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <unistd.h>

namespace sim::testing {
namespace {

// Takes the place of the real hall scene so the test needn't build it. It is both a scene the
// director can run and a screen the hall's registry accepts, and its name is what the test waits
// for.
class HallSceneStandIn : public engine::Scene, public hall::Screen {
public:
    static std::shared_ptr<HallSceneStandIn> create()
    {
        auto s = engine::makeNode<HallSceneStandIn>();
        s->setName("HallScene");
        return s;
    }
};

// Steps the engine until the condition holds, or gives up with false after twenty seconds. The
// limit is in real time because the answers come over a socket, while each step advances the
// engine by one fixed frame however fast the loop spins. A condition that already holds costs no
// frame.
bool until(const std::function<bool()>& done)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        engine::Director::instance().step(engine::Director::kFrameInterval);
    }
    return true;
}

TEST(LoginThroughSim, AGuestLogsInFromTheLoginSceneAndReachesTheHallScene)
{
    auto& director = engine::Director::instance();
    director.reset();
    auto& files = engine::FileUtils::instance();
    files.reset();
    files.setSearchPaths({TM_RES_DIR});
    const auto writable = std::filesystem::temp_directory_path() / ("trelmoor-login-sim-" + std::to_string(::getpid()));
    // Clears anything an earlier process with the same id may have left, so no stored guest serial
    // is found at the start.
    std::filesystem::remove_all(writable);
    files.setWritablePath(writable.string());
    engine::UserDefault::instance().reset();
    // The web API is a real server on a socket here, so the client gets the real curl transport.
    engine::HttpClient::instance().setTransport(std::make_shared<engine::CurlHttpTransport>());

    LobbyFixture fixture = LobbyFixture::fromFile(std::string(TM_RES_DIR) + "/sim/lobby.json");
    WebApiServer web(fixture.webAnswers);
    ASSERT_TRUE(web.start());
    {
        // The inner block makes the host and the lobby end before the web server is stopped and
        // the engine's shared objects are reset.
        host::Host host;
        host.attachToEngine();
        host.configMgr().setBoolConfigDefault(static_cast<int>(hall::ConfigBoolValues::CONFIG_BOOL_SHOW_LOGIN), false);
        // The address comes from the started server and must be in the host's settings before the
        // hall runs.
        host.configMgr().urls[size_t(hall::ConfigUrlIndex::CONFIG_URL_API_DOMAIN)] = web.baseUrl();
        auto lobby = SimLobby::plugInto(host.lobbyPeer(), fixture, 7);
        auto hallStartup = std::make_unique<hall::HallStartup>(hall::testing::hallModules());
        hallStartup->modules().addScreen<hall::Screen>("hall.uibehave_3.ui.HallScene", [] { return HallSceneStandIn::create(); });
        hallStartup->run();
        // Time-outs run on the main loop's clock, which this test spins much faster than a real
        // answer over a socket may come.
        hall::theTmApiClient().setTimeoutSeconds(600);
        director.stepFrames(2);
        auto login = std::dynamic_pointer_cast<hall::LoginScene>(director.getRunningScene());
        ASSERT_TRUE(login);

        // The lobby's login success reaches the scene through the hall's own lobby-event handlers.
        login->onGuestLoginBtnClick();
        ASSERT_TRUE(until([&] { return director.getRunningScene() && director.getRunningScene()->getName() == "HallScene"; }));
        // A guest gets the identity of the fixture's guest template, so the lobby's answer reached
        // the host's own user.
        EXPECT_EQ(host.myself().id, fixture.guestTemplate.userId);
        // The serial the hall stored must be the one the host logged in with. The next check rules
        // out that they match only because both are empty.
        EXPECT_EQ(hall::TmClientLogic::storedGuestSerial(), host.plazaController().guestSerial);
        EXPECT_FALSE(host.plazaController().guestSerial.empty());
        // Puts an empty scene in place of the hall's and steps a frame so the change takes effect
        // before the hall and the host are torn down.
        director.replaceScene(engine::Scene::create());
        director.stepFrames(1);
        hallStartup.reset();
    }
    web.stop();
    engine::HttpClient::instance().reset();
    engine::UserDefault::instance().reset();
    files.reset();
    std::filesystem::remove_all(writable);
    director.reset();
}

} // namespace
} // namespace sim::testing
