/*
 * Checks the life of the table's data store: how it is created, bound to its four event sources,
 * reset between deals, emptied and ended. Tests open a table through the fixture, act on the
 * store, and then read its fields through the probe, the posts on the bus, the printed log and the
 * host's record of calls. Bindings are counted twice, in the store's own lists and at the sources,
 * so that the two cannot drift apart. Whatever the store reads while it is created, such as items,
 * contacts or disabled host names, has to be prepared before the table is opened.
 */
#include "support/GameDataProbe.h"
#include "support/TableFixture.h"

#include "cardgame/models/GameCore.h"
#include "cardgame/views/models/GameRegs.h"

#include "hall/mgrs/GameClientLibUtil.h"
#include "hall/mgrs/HallEventType.h"
#include "host/GameInfo.h"
#include "host/WaitingLayer.h"
#include "host/fake/FakeMyself.h"
#include "host/fake/FakePlazaController.h"

#include <gmock/gmock.h>

namespace TrelMoor {
namespace {

using ::testing::ElementsAre;
namespace E = GameEvents;
using Source = GameData::Source;

class GameDataTest : public testsupport::TableFixture {
protected:
    GameCore& core() { return *loader.require<GameCore>(ModuleName::GameCore); }
    size_t calls(std::string_view object, std::string_view op) { return host().calls().count(object, op); }

    // How many of the store's bindings each source holds right now, counted at the sources.
    struct Held {
        size_t roomSession = 0, gameFrame = 0, gameClient = 0, hall = 0;
    };
    // Session and client report how many subscribers an event has, so a double binding raises the
    // number. The hall is asked only whether this store has a handler, which adds at most one per
    // event. The client is walked twice because it carries both the frame events and the game's
    // own.
    Held held()
    {
        Held h;
        for (int id = 0; id < int(host::RoomSessionEvent::COUNT); ++id)
            h.roomSession += session->subscriberCount(id);
        for (int id = 0; id < int(host::GameFrameEvent::COUNT); ++id)
            h.gameFrame += client().subscriberCount(id);
        for (const auto& entry : GameClientEvent::all())
            h.gameClient += client().gameEventHandlerCount(entry.id);
        for (const auto& entry : hall::HallEventType::all())
            h.hall += hall::theHallEventMgr().hasHandler(store().hallOwner(), entry.id);
        return h;
    }
};

// Views turn with the player: view = (chair - myChair + 4) % 4 + 1. With the player at chair 1,
// chair 0 gives (0 - 1 + 4) % 4 + 1 = 4 and chair 1 gives 1.
TEST_F(GameDataTest, SeatViewsFollowThePlayersChairAndTheInvalidChairStaysInvalid)
{
    struct Case {
        uint16_t myChair;
        std::array<uint16_t, 4> viewOfChair; // chairs 0 to 3
    };
    const Case cases[] = {
        {0, {1, 2, 3, 4}},
        {1, {4, 1, 2, 3}},
        {2, {3, 4, 1, 2}},
        {3, {2, 3, 4, 1}},
        {65535, {65535, 65535, 65535, 65535}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.myChair);
        TearDown();
        SetUp();
        openTable({.chair = c.myChair});
        for (uint16_t chair = 0; chair < 4; ++chair) {
            uint16_t view = store().viewOfChair(chair);
            EXPECT_EQ(view, c.viewOfChair[chair]) << "chair " << chair;
            // Where there is a view, going back must give the same chair. A player without a chair
            // has no views to turn back.
            if (view != 65535) {
                EXPECT_EQ(store().chairOfView(view), chair);
            }
        }
        // 65535 is the mark for no seat and has to pass through without the + 1. Chair 4 and view
        // 0 lie just outside the ranges, since chairs run from 0 to 3 and views from 1 to 4.
        EXPECT_EQ(store().viewOfChair(65535), 65535) << "never 65536";
        EXPECT_EQ(store().viewOfChair(4), 65535);
        EXPECT_EQ(store().chairOfView(65535), 65535);
        EXPECT_EQ(store().chairOfView(0), 65535);
    }
}

TEST_F(GameDataTest, CreatePostsInitCompleteOnceBeforeAnyHandlerIsBound)
{
    // The store is left unopened so that the listener can be in place before create posts its
    // event.
    openTable({.openStore = false});
    auto listener = engine::Node::create();
    scene->addChild(listener);
    std::vector<size_t> boundWhenHeard;
    // Records how many handlers are bound at the moment the event is heard, which cannot be seen
    // afterwards.
    addEvent(E::EVENT_DATA_INIT_COMPLETE, *listener,
             [&] { boundWhenHeard.push_back(TrelMoor::GameDataProbe::state(store())._scriptHandlers.size()); });

    store().create();
    EXPECT_EQ(countPosts(E::EVENT_DATA_INIT_COMPLETE), 1u);
    EXPECT_THAT(boundWhenHeard, ElementsAre(0u));
    EXPECT_THAT(postedIds(), ElementsAre("event_gap_state", "event_data_init_complete"))
        << "the deal reset posts the void-suit notes first";

    // Binding is a step of its own after create, and it must not announce the store a second time.
    store().registerScriptHandler();
    EXPECT_EQ(countPosts(E::EVENT_DATA_INIT_COMPLETE), 1u);
    const auto& bound = TrelMoor::GameDataProbe::state(store())._scriptHandlers;
    EXPECT_EQ(bound.roomSession.size(), 22u);
    EXPECT_EQ(bound.gameFrame.size(), 24u);
    EXPECT_EQ(bound.gameClient.size(), 34u);
    EXPECT_EQ(bound.hall.size(), 14u);
    // The store's lists could be right while a source holds something else, so the same four
    // numbers are counted at the sources. Together they make 94, the total another test below
    // relies on.
    Held h = held();
    EXPECT_EQ(h.roomSession, 22u);
    EXPECT_EQ(h.gameFrame, 24u);
    EXPECT_EQ(h.gameClient, 34u);
    EXPECT_EQ(h.hall, 14u);
}

TEST_F(GameDataTest, CreateReadsTheRoomThePlayerAndTheContactsAndAsksForTasks)
{
    auto contact = std::make_shared<host::ContactUser>();
    contact->id = 55;
    // The contact must exist before the table opens, since the store reads the contacts while it
    // is created.
    host().myself().contacts[55] = contact;
    openTable({.kind = host::ScoreType::AUDITION, .chair = 2, .minScore = 3000});
    GameData& s = store();
    EXPECT_EQ(TrelMoor::GameDataProbe::state(s)._roomSession, session);
    EXPECT_EQ(TrelMoor::GameDataProbe::state(s)._roomInfo, roomInfo);
    EXPECT_EQ(TrelMoor::GameDataProbe::state(s)._roomMiniScore, 3000);
    EXPECT_EQ(s.getMiniScore(), 3000);
    EXPECT_EQ(TrelMoor::GameDataProbe::state(s)._myself, session->GetMyself());
    EXPECT_EQ(TrelMoor::GameDataProbe::state(s)._scoreType, host::ScoreType::AUDITION);
    EXPECT_FALSE(TrelMoor::GameDataProbe::state(s)._isMatch);
    EXPECT_EQ(TrelMoor::GameDataProbe::state(s)._jipaiqi, 2003u);
    EXPECT_EQ(TrelMoor::GameDataProbe::state(s)._chongfen, 2012u);
    EXPECT_EQ(TrelMoor::GameDataProbe::state(s)._scoreZero, 7u);
    // The player is at view 1 although the chair is 2, and the seat shares the user object with
    // _myself.
    EXPECT_EQ(TrelMoor::GameDataProbe::state(s)._userData[1].gameUser, TrelMoor::GameDataProbe::state(s)._myself);
    EXPECT_EQ(TrelMoor::GameDataProbe::state(s)._userData[1].nickName, TrelMoor::GameDataProbe::state(s)._myself->GetNickName());
    EXPECT_EQ(s.getFriendById(55), contact);
    EXPECT_EQ(s.getFriendById(56), nullptr);
    EXPECT_EQ(tasks()._client, s.getClient());
    size_t questLists = 0;
    // The comparison is evaluated before the addition, so each matching request adds 1 and each
    // other one adds 0.
    for (const auto& request : http->requests())
        questLists += request.url.find("/v2/UserQuests") != std::string::npos;
    EXPECT_EQ(questLists, 1u) << "the task list was asked of the web API";
}

TEST_F(GameDataTest, OnlyUnexpiredEquippedItemsDressThePlayer)
{
    // The expiries below are set around this moment: 0 means no expiry, 10000 is already over, and
    // 10001 is still good. An item thus has to expire strictly later than now.
    host().setNow(10000);
    auto item = [&](uint32_t id, uint32_t slot, int64_t expiry) {
        auto it = host().myself().addItem(id, 1);
        it->equipSlotId = slot;
        it->timeExpired = expiry;
    };
    item(301, GameData::SLOT_THEME, 9999);     // expired theme
    item(302, GameData::SLOT_THEME, 0);        // permanent theme
    item(303, GameData::SLOT_THEME, 20000);    // a later one: the first unexpired one wins
    item(401, GameData::SLOT_HEAD_FRAME, 10000); // expires right now
    item(402, GameData::SLOT_CARD_FRAME, 10001);
    item(500, 0, 0);                           // not worn
    // Opened last, because the equipped items are read while the store is created.
    openTable();
    EXPECT_EQ(TrelMoor::GameDataProbe::state(store())._theme, 302u);
    EXPECT_EQ(TrelMoor::GameDataProbe::state(store())._userData[1].frame, 0u);
    EXPECT_EQ(TrelMoor::GameDataProbe::state(store())._userData[1].cardFrame, 402u);
}

TEST_F(GameDataTest, AnUnreadableExpiryIsRefusedWithALogLine)
{
    auto it = host().myself().addItem(302, 1);
    it->equipSlotId = GameData::SLOT_THEME;
    // The store gets an expiry as text from the host. Text that is no time makes the item unusable
    // instead of permanent, so the theme stays 0.
    host().onCall("PlazaController", "formatTimeToString", [](const host::HostCall&) { return host::HostValue("soon"); });
    openTable();
    EXPECT_EQ(TrelMoor::GameDataProbe::state(store())._theme, 0u);
    EXPECT_TRUE(printedLine("unreadable expiry"));
}

// Of the 22 session names a classic room binds, a match room leaves out six, which makes 16. The
// host lacks one of those, so 15 are bound. A missing name costs only its own binding.
TEST_F(GameDataTest, AMatchRoomLeavesSixNamesToTheHallAndAMissingHostNameIsSkipped)
{
    host().disable("RoomSession", "EVENT_USER_UPDATE_ACHIVEMENT_PROGRESS");
    openTable({.kind = host::ScoreType::MATCH});
    EXPECT_TRUE(TrelMoor::GameDataProbe::state(store())._isMatch);
    const auto& bound = TrelMoor::GameDataProbe::state(store())._scriptHandlers;
    EXPECT_EQ(bound.roomSession.size(), 15u) << "15 of the 16 names";
    EXPECT_EQ(held().roomSession, 15u);
    for (std::string_view name : {"EVENT_ROOM_MSG", "EVENT_USER_UPDATE", "EVENT_SIGN_MATCH", "EVENT_QUIT_MATCH",
                                  "EVENT_MATCH_ENDED", "EVENT_MATCH_STATUS", "EVENT_USER_UPDATE_ACHIVEMENT_PROGRESS"}) {
        // An event's id is its position in NAMES. The search starts from COUNT, one past the last
        // id, and is replaced when the name is found.
        int id = host::RoomSessionEvent::COUNT;
        for (int i = 0; i < int(host::RoomSessionEvent::COUNT); ++i)
            if (host::RoomSessionEvent::NAMES[size_t(i)] == name)
                id = i;
        EXPECT_EQ(session->subscriberCount(id), 0u) << name;
    }
    EXPECT_EQ(bound.hall.size(), 14u) << "the relays come through the hall";
    EXPECT_TRUE(printedLine("EVENT_USER_UPDATE_ACHIVEMENT_PROGRESS"));
}

TEST_F(GameDataTest, AHandlerNameTheStoreLacksIsLoggedAndSkipped)
{
    openTable();
    // Starts from empty lists, so that what is found below can come only from the calls to bind.
    store().unregisterScriptHandler();
    const int taskId = hall::HallEventType::EVENT_TASK.id;
    // The unknown handler stands first on purpose: the entry after it must still be bound, and
    // only that one may be recorded.
    store().bind(Source::Hall, {{taskId, "EVENT_TASK", "handleNope"}, {taskId, "EVENT_TASK", "handleTask"}});
    EXPECT_TRUE(printedLine("handleNope register fail, script handler is nil!"));
    EXPECT_THAT(TrelMoor::GameDataProbe::state(store())._scriptHandlers.hall, ElementsAre(taskId));

    printed.clear();
    // This handler exists but takes another event's data. The check covers both the event and the
    // source, so a name that can be found is not enough.
    store().bind(Source::Hall, {{hall::HallEventType::EVENT_ROOM_MSG.id, "EVENT_ROOM_MSG", "handleTask"}});
    EXPECT_TRUE(printedLine("handleTask register fail")) << "a handler typed for another event does not bind";
    store().bind(Source::RoomSession, {{0, "EVENT_CONNECT_SUCCESS", "handleTask"}});
    EXPECT_TRUE(printedLine("handleTask register fail")) << "a hall handler cannot hear the room session";
    EXPECT_EQ(TrelMoor::GameDataProbe::state(store())._scriptHandlers.roomSession.size(), 0u);
}

TEST_F(GameDataTest, BindingTwiceDeliversOnceAndUnbindingTwiceIsHarmless)
{
    openTable();
    // Opening the table has already bound everything once. A second binding that simply added to
    // the first would make the client's 34 into 68.
    store().registerScriptHandler();
    Held h = held();
    EXPECT_EQ(h.roomSession, 22u);
    EXPECT_EQ(h.gameFrame, 24u);
    EXPECT_EQ(h.gameClient, 34u) << "client events take several subscribers: no second one";
    EXPECT_EQ(h.hall, 14u);

    store().unregisterScriptHandler();
    h = held();
    EXPECT_EQ(h.roomSession + h.gameFrame + h.gameClient + h.hall, 0u);
    EXPECT_EQ(TrelMoor::GameDataProbe::state(store())._scriptHandlers.size(), 0u);
    // With the lists already empty, a second unbinding has nothing to take back and must leave
    // them so.
    store().unregisterScriptHandler();
    EXPECT_EQ(TrelMoor::GameDataProbe::state(store())._scriptHandlers.size(), 0u);
}

TEST_F(GameDataTest, BoundHandlersHearTheirEventsAndAnEndedStoreHearsNothing)
{
    openTable();
    EXPECT_TRUE(frameEvent("EVENT_USER_COME", {session->GetMyself()}));
    EXPECT_TRUE(sessionEvent("EVENT_USER_JOIN_BOX", {int64_t(3)}));
    EXPECT_TRUE(hallEvent(hall::HallEventType::EVENT_GAME_RECHARGED_CALL_BACK));
    // Releasing the loader ends the store. The hall's event manager is reached separately from the
    // loader, so the store's entries there must be taken out as it goes, or the hall would call a
    // store that no longer exists.
    loader.release();
    EXPECT_FALSE(hallEvent(hall::HallEventType::EVENT_GAME_RECHARGED_CALL_BACK))
        << "the store's registrations end with it";
}

TEST_F(GameDataTest, LeavingTheTableUnbindsAndEndsTheApp)
{
    openTable();
    // Kept from before the call, so that the client can still be asked whether it was purged.
    auto purged = store().getClient();
    store().destory();
    EXPECT_EQ(TrelMoor::GameDataProbe::state(store())._scriptHandlers.size(), 0u);
    EXPECT_TRUE(purged->IsPurged());
    EXPECT_EQ(calls("GameAppRuntime", "Exit"), 1u);
}

TEST_F(GameDataTest, SwitchRoomDuringADealChangesNothing)
{
    openTable();
    // A player in the middle of a deal may not change rooms. The refusal has to come before
    // anything is undone, so all 94 handlers remain and no waiting layer appears.
    session->GetMyself()->status = host::GameDefine::ROOM_US_PLAY;
    store().switchRoom();
    EXPECT_EQ(TrelMoor::GameDataProbe::state(store())._scriptHandlers.size(), 94u);
    EXPECT_FALSE(core().isChangeRoom());
    EXPECT_EQ(host::WaitingLayer::current(), nullptr);
    EXPECT_TRUE(printedLine("cannot be changed during a deal"));
}

TEST_F(GameDataTest, SwitchRoomAcceptedByTheHallWaitsClearsTheClientAndEmptiesTheBus)
{
    auto node = std::make_shared<host::GameTreeNode>();
    auto game = std::make_shared<host::GameInfo>();
    game->id = kGameId;
    game->node = node;
    // The room change looks its game up in the lobby's tree. Without this entry it is refused,
    // which is the case the next test uses.
    host().objectMgr().games[kGameId] = game;
    int quickStarts = 0;
    hall::theGameClientLibUtil().setRoomChange({[](int64_t) { return true; },
                                                [&](const std::shared_ptr<host::GameTreeNode>&) { ++quickStarts; }, {}});
    openTable();
    auto view = engine::Node::create();
    scene->addChild(view);
    // Puts a listener on the bus, so that the count of 0 below shows it was really emptied.
    addEvent(E::EVENT_GAME_START, *view, [] {});
    auto oldClient = store().getClient();

    store().switchRoom();
    // The hooks live in a shared object and one of them refers to the local quickStarts, so they
    // are taken out before this test ends.
    hall::theGameClientLibUtil().setRoomChange({});
    EXPECT_EQ(quickStarts, 1);
    EXPECT_NE(host::WaitingLayer::current(), nullptr);
    EXPECT_TRUE(core().isChangeRoom());
    EXPECT_TRUE(oldClient->IsPurged());
    EXPECT_EQ(TrelMoor::GameDataProbe::state(store())._scriptHandlers.size(), 0u);
    EXPECT_EQ(events().listenerCount(), 0u) << "every listener is gone before the scene is rebuilt";
    EXPECT_EQ(calls("GameAppRuntime", "Exit"), 0u);

    // The client is already purged and the change under way. Leaving now must not end the app,
    // which the new room still needs.
    store().destory();
    EXPECT_EQ(calls("GameAppRuntime", "Exit"), 0u) << "leaving during a room change does nothing";
}

TEST_F(GameDataTest, SwitchRoomRefusedByTheHallLeavesTheCardGame)
{
    openTable(); // no game in the lobby's tree: the hall cannot start another room
    // Unlike a refusal during a deal, this one comes after the player has given up the table: the
    // handlers are unbound and the app ends, with no waiting layer left behind.
    store().switchRoom();
    EXPECT_EQ(TrelMoor::GameDataProbe::state(store())._scriptHandlers.size(), 0u);
    EXPECT_FALSE(core().isChangeRoom());
    EXPECT_EQ(calls("GameAppRuntime", "Exit"), 1u);
    EXPECT_EQ(host::WaitingLayer::current(), nullptr);
}

TEST_F(GameDataTest, TheDealResetRestoresEveryPerDealField)
{
    openTable();
    GameData& s = store();
    // Each field is first set to something other than its reset value, so that a field the reset
    // forgets would show. The theme is the counterpart: it belongs to the player and not to the
    // deal, and must survive.
    TrelMoor::GameDataProbe::state(s)._gameTimes = 8;
    TrelMoor::GameDataProbe::state(s)._bankerViewId = 2;
    TrelMoor::GameDataProbe::state(s)._handCards[3] = {0x11};
    TrelMoor::GameDataProbe::state(s)._isDelegate[4] = true;
    TrelMoor::GameDataProbe::state(s)._doubleTimesGameTimes[2] = 4;
    TrelMoor::GameDataProbe::state(s)._signGapDate[2][1] = true;
    TrelMoor::GameDataProbe::state(s)._matchTblReason = 2;
    TrelMoor::GameDataProbe::state(s)._actitiveCurentLayer = {"RechargeLayer"};
    TrelMoor::GameDataProbe::state(s)._theme = 302; // kept across deals
    posts.clear();
    s.resetGameData();
    // Multipliers go back to 1 and not to 0, which would wipe out every product. The banker goes
    // back to 65535, the mark for no seat.
    EXPECT_EQ(TrelMoor::GameDataProbe::state(s)._gameTimes, 1);
    EXPECT_EQ(TrelMoor::GameDataProbe::state(s)._bankerViewId, 65535);
    EXPECT_TRUE(TrelMoor::GameDataProbe::state(s)._handCards[3].empty());
    EXPECT_FALSE(TrelMoor::GameDataProbe::state(s)._isDelegate[4]);
    EXPECT_EQ(TrelMoor::GameDataProbe::state(s)._doubleTimesGameTimes[2], 1);
    EXPECT_FALSE(TrelMoor::GameDataProbe::state(s)._signGapDate[2][1]);
    EXPECT_EQ(TrelMoor::GameDataProbe::state(s)._matchTblReason, -1);
    EXPECT_TRUE(TrelMoor::GameDataProbe::state(s)._actitiveCurentLayer.empty());
    EXPECT_EQ(TrelMoor::GameDataProbe::state(s)._theme, 302u);
    EXPECT_EQ(TrelMoor::GameDataProbe::state(s)._lastMainValue, (std::array<int, 2>{2, 2}));
    EXPECT_THAT(postedIds(), ElementsAre("event_gap_state"));
}

TEST_F(GameDataTest, FillingAndClearingASeat)
{
    openTable();
    auto other = seatOther(1, 77, "Rin");
    other->customFace = "abc";
    GameData& s = store();
    s.setUserData(2, other);
    EXPECT_EQ(TrelMoor::GameDataProbe::state(s)._userData[2].gameUser, other);
    EXPECT_EQ(TrelMoor::GameDataProbe::state(s)._userData[2].nickName, "Rin");
    EXPECT_FALSE(TrelMoor::GameDataProbe::state(s)._userData[2].headTex.empty());
    // Frame and card frame are both filled so that the difference shows: clearing the seat resets
    // the user, the picture and the frame, while the name and the card frame stay.
    TrelMoor::GameDataProbe::state(s)._userData[2].frame = 9;
    TrelMoor::GameDataProbe::state(s)._userData[2].cardFrame = 8;
    s.clearUserData(2);
    EXPECT_EQ(TrelMoor::GameDataProbe::state(s)._userData[2].gameUser, nullptr);
    EXPECT_EQ(TrelMoor::GameDataProbe::state(s)._userData[2].frame, 0u);
    EXPECT_TRUE(TrelMoor::GameDataProbe::state(s)._userData[2].headTex.empty());
    EXPECT_EQ(TrelMoor::GameDataProbe::state(s)._userData[2].nickName, "Rin") << "the name stays until the seat is filled again";
    EXPECT_EQ(TrelMoor::GameDataProbe::state(s)._userData[2].cardFrame, 8u);
    // A missing user, the mark for no seat and view 0 are accepted without effect, so callers may
    // pass on what a lookup gave them.
    s.setUserData(3, nullptr);
    s.setUserData(65535, other);
    s.clearUserData(0);
    EXPECT_EQ(TrelMoor::GameDataProbe::state(s)._userData[3].gameUser, nullptr);
}

TEST_F(GameDataTest, CheckCppConstProbesTheHostAndLogsWhatIsMissing)
{
    openTable();
    EXPECT_TRUE(GameData::checkCppConst("CHARM", "UserGameFields"));
    EXPECT_TRUE(GameData::checkCppConst("SendBuyItem", "GameFrame"));
    // The same name was found two lines above, so the new answer comes from the host and is not
    // remembered from the first probe. The log names the owner first, the other way round from the
    // arguments.
    host().disable("GameFrame", "SendBuyItem");
    EXPECT_FALSE(GameData::checkCppConst("SendBuyItem", "GameFrame"));
    EXPECT_TRUE(printedLine("GameFrame.SendBuyItem"));
}

TEST_F(GameDataTest, TheStoreAndTheManagerAreOnePerStartAndGoWithTheRelease)
{
    openTable();
    TrelMoor::GameDataProbe::state(store())._theme = 99;
    manager().setKickedOutReason(2);
    manager()._pauseGame = true;
    EXPECT_EQ(TrelMoor::GameDataProbe::state(store())._theme, 99u) << "one instance for the start";
    // After the release the accessors deliver fresh objects, so the values set above are gone and
    // the defaults are back. References taken before this point must not be used after it.
    loader.release();
    EXPECT_EQ(TrelMoor::GameDataProbe::state(store())._theme, 0u);
    EXPECT_EQ(manager().getKickedOutReason(), 0);
    EXPECT_FALSE(manager()._pauseGame);
    // All three flags are raised first, so that a reset which misses one leaves the combined check
    // true.
    manager()._isCallJiaoZhu = manager()._isGiveUp = manager()._canGiveUp = true;
    manager().resetJiaoZhuState();
    EXPECT_FALSE(manager()._isCallJiaoZhu || manager()._isGiveUp || manager()._canGiveUp);
}

} // namespace
} // namespace TrelMoor
