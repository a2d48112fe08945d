/*
 * Checks how GameCore creates, holds and drops its game client while an app runs on a fake host
 * session. SetUp starts the app, then each test drives GameCore through the loader and judges it
 * by the client's state and the host's recorded calls. Creating binds a client to the running
 * session; deleting purges it and exits the app, while clearing purges it but marks a room change
 * instead.
 */
#include "cardgame/CardGameModules.h"
#include "cardgame/Print.h"
#include "cardgame/models/GameCore.h"
#include "cardgame/models/core/GameClient.h"

#include "engine/base/Director.h"

#include "host/fake/Host.h"
#include "host/RoomInfo.h"
#include "host/fake/FakeGameAppRuntime.h"
#include "host/fake/FakeSessionMgr.h"

#include <gtest/gtest.h>

namespace TrelMoor {
namespace {

class GameCoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The director is a process-wide singleton, so state left by an earlier test is reset
        // first.
        engine::Director::instance().reset();
        _print = setPrintFunction([this](std::string_view l) { printed.emplace_back(l); });
        auto room = std::make_shared<host::RoomInfo>();
        room->id = 7002;
        room->gameId = 230;
        session = host.sessionMgr().CreateRoomSession(room);
        ASSERT_TRUE(host.runtime().startAppOnSession(230, session, true));
        host.pump();
        // Cleared last, so that the counts in the tests leave out calls recorded during start-up.
        host.calls().clear();
    }
    void TearDown() override
    {
        // Released while the capturing print function is still installed; that function holds this
        // fixture's address, so it must be replaced before the fixture dies.
        loader.release();
        setPrintFunction(std::move(_print));
    }

    // Asks the loader on every call, so no reference outlives a loader.release() within a test.
    GameCore& core() { return *loader.require<GameCore>(ModuleName::GameCore); }
    size_t calls(std::string_view object, std::string_view op) const { return host.calls().count(object, op); }

    // Members are destroyed in reverse order: modules go before the loader, and the entry before
    // the host it was registered with.
    host::Host host;
    host::GameEntryRegistration entry = host.runtime().registerGameEntry(230, [](const host::GameAppStart&) {});
    std::shared_ptr<host::RoomSession> session;
    Loader loader;
    std::vector<Loader::Registration> modules = defineCardGameModules(loader);
    std::vector<std::string> printed;

private:
    PrintFunction _print;
};

TEST_F(GameCoreTest, HoldsOneClientOnTheRunningAppsSession)
{
    EXPECT_EQ(core().GetRoomSession(), nullptr);
    core().createInstance();
    auto client = core().getClient();
    ASSERT_TRUE(client);
    EXPECT_EQ(core().GetRoomSession(), session);
    EXPECT_EQ(client->GetRoomSession(), session);
    EXPECT_EQ(core().getClient(), client);
    core().createInstance();
    EXPECT_EQ(core().getClient(), client) << "a held client is kept";
    EXPECT_FALSE(core().isChangeRoom());
}

TEST_F(GameCoreTest, LeavingTheTablePurgesAndEndsTheApp)
{
    core().createInstance();
    auto client = core().getClient();
    core().deletIntance();
    EXPECT_TRUE(client->IsPurged());
    EXPECT_EQ(calls("GameFrame", "Purge"), 1u);
    EXPECT_EQ(calls("GameAppRuntime", "Exit"), 1u);
    EXPECT_EQ(core().GetRoomSession(), nullptr);

    core().deletIntance();
    EXPECT_EQ(calls("GameAppRuntime", "Exit"), 1u) << "no client held: no second exit";
}

TEST_F(GameCoreTest, ARoomChangeThenLeavingNeitherPurgesTwiceNorExits)
{
    core().createInstance();
    auto client = core().getClient();
    core().clearIntance();
    EXPECT_TRUE(core().isChangeRoom());
    EXPECT_TRUE(client->IsPurged());
    // The clear already dropped the client, so this adds neither call: Purge stays at 1 and Exit
    // at 0.
    core().deletIntance();
    EXPECT_EQ(calls("GameFrame", "Purge"), 1u);
    EXPECT_EQ(calls("GameAppRuntime", "Exit"), 0u);

    core().createInstance();
    EXPECT_FALSE(core().isChangeRoom());
    auto next = core().getClient();
    ASSERT_TRUE(next);
    EXPECT_NE(next, client);
}

TEST_F(GameCoreTest, NoSessionGivesNoClientAndReleaseStartsAfresh)
{
    EXPECT_EQ(core().getClient(), nullptr);
    ASSERT_FALSE(printed.empty());

    core().createInstance();
    core().clearIntance();
    // The room-change flag set by the clear must not survive into the GameCore required next.
    loader.release();
    EXPECT_FALSE(core().isChangeRoom());
    EXPECT_EQ(core().GetRoomSession(), nullptr);
}

} // namespace
} // namespace TrelMoor
