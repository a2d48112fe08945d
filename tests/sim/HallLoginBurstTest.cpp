// A login to the simulated lobby through the hall's own host wiring: the burst the lobby sends
// reaches the hall's handlers, which fill the store and raise the hall's events in order.
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "hall/core/TmApiRequest.h"
#include "hall/core/TmClientLogic.h"
#include "hall/mgrs/HallDataMgr.h"
#include "hall/mgrs/HallEventMgr.h"
#include "hall/mgrs/HallEventType.h"
#include "host/MD5String.h"
#include "host/fake/FakeLobbyPeer.h"
#include "host/fake/FakeMyself.h"
#include "host/fake/FakePlazaController.h"
#include "sim/lobby/SimLobby.h"
#include "support/HostFixture.h"
#include "support/PrivateUserDefaults.h"
#include "support/ScriptedWebServer.h"
#include "support/StartedHall.h"

#include <gtest/gtest.h>

namespace sim::testing {
namespace {

// Runs the hall's real start-up on a fake host with the simulated lobby plugged in and a scripted
// web server behind the API. The test listens to hall events by name, logs in and compares the
// names in the order they were heard.
class HallLoginBurstTest : public testsupport::HostFixture {
protected:
    // The search path comes first because the lobby's data is read from the resource folder, and
    // the private defaults are in place before the host and the hall start. The API address is
    // loaded after the hall has started.
    void SetUp() override
    {
        engine::FileUtils::instance().reset();
        engine::FileUtils::instance().setSearchPaths({TM_RES_DIR});
        defaults = std::make_unique<testsupport::PrivateUserDefaults>();
        HostFixture::SetUp();
        // The process id keeps test processes that run side by side out of each other's folder.
        // host_dir() builds the same path for the removal in TearDown, so the two must change
        // together.
        host().setDataDir((std::filesystem::temp_directory_path() / ("trelmoor-burst-" + std::to_string(::getpid()))).string());
        lobby = SimLobby::plugInto(host().lobbyPeer(), LobbyFixture::fromFile(std::string(TM_RES_DIR) + "/sim/lobby.json"), 9);
        hall = hall::testing::startHall();
        hall::theTmApiRequest().load(web.baseUrl(), "");
    }
    // The lobby is let go before the host it is plugged into. The data folder is removed only once
    // host and hall are gone, so neither can still be using it.
    void TearDown() override
    {
        lobby.reset();
        HostFixture::TearDown();
        hall.reset();
        std::filesystem::remove_all(host_dir());
        defaults.reset();
        engine::FileUtils::instance().reset();
    }
    static std::filesystem::path host_dir()
    {
        return std::filesystem::temp_directory_path() / ("trelmoor-burst-" + std::to_string(::getpid()));
    }
    // Works for events of any argument types, since the handler ignores the arguments and only
    // notes the name. The name is copied into the handler, which runs after this call has
    // returned.
    template <int Id, class... Args>
    void listen(hall::HallEvent<Id, Args...> event, std::string name)
    {
        hall::theHallEventMgr().registerUiHandler(event, owner, [this, name](const Args&...) { heard.push_back(name); });
    }

    std::unique_ptr<testsupport::PrivateUserDefaults> defaults;
    testsupport::ScriptedWebServer web;
    std::shared_ptr<SimLobby> lobby;
    std::unique_ptr<hall::HallStartup> hall;
    hall::UiHandlerOwner owner;
    std::vector<std::string> heard;
};

TEST_F(HallLoginBurstTest, TheLobbysLoginBurstRunsThroughTheHallsHandlers)
{
    namespace E = hall::HallEventType;
    listen(E::EVENT_LOGIN_SUCCESS, "login");
    listen(E::EVENT_USER_UPDATE, "user");
    listen(E::EVENT_RECEIVE_GAME_TREE_BEFORE, "tree before");
    listen(E::EVENT_RECEIVE_GAME_TREE, "tree");
    listen(E::EVENT_SERVER_TIME, "server time");
    listen(E::EVENT_PLAZA_INIT_FINISHED, "init");
    listen(E::EVENT_CONTACT_USER_UPDATE, "contacts");

    auto& store = hall::theHallDataMgr();
    store.mailCount = 3; // left from an earlier login
    auto& c = host().plazaController();
    c.setLoginType(host::GlobalDef::LOGIN_T_USER_NAME);
    c.setUserName("player");
    c.setUserPwd(host::MD5String("trelmoor"));
    c.connectPlaza();
    director().stepFrames(4);

    // Comparing the whole list checks the order and also that none of these events is heard twice.
    EXPECT_EQ(heard, (std::vector<std::string>{"login", "user", "tree before", "tree", "server time", "init", "contacts"}));
    EXPECT_EQ(store.mailCount, 0) << "the store was cleaned at the login";
    EXPECT_FALSE(store.plazaSysMessage.empty()) << "the lobby's system messages were taken";
    EXPECT_TRUE(hall::theTmClientLogic().isPlazaSysMsgTimerRunning());
    EXPECT_EQ(host().calls().count("PlazaSession", "SendQueryContacts"), 1u);
    EXPECT_EQ(host().myself().contacts.size(), 1u);
    // The count is asserted before the first request is read, so a login that asked for nothing
    // fails here instead of indexing an empty list.
    ASSERT_EQ(web.requests().size(), 1u);
    EXPECT_EQ(web.requests()[0].path, "/v2/Game/ReliefWealth");
}

} // namespace
} // namespace sim::testing
