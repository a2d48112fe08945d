#include "ClientLogicFixture.h"
#include "hall/mgrs/GameClientLibUtil.h"
#include "hall/config/ClientString.h"
#include "hall/controller/RoomController.h"
#include "hall/core/TmAppHelper.h"
#include "hall/ui/DownloadProgressLayer.h"
#include "host/MessageBoxLayer.h"
#include "host/HostObjects.h"
#include "host/WaitingLayer.h"
#include "host/fake/FakeGameAppRuntime.h"
#include "host/fake/FakeMyself.h"
#include "host/fake/FakePlazaSession.h"

#include <gtest/gtest.h>

namespace hall {
namespace {

using host::GTIType;
using host::ScoreType;
using NodePtr = std::shared_ptr<host::GameTreeNode>;

// The helpers read the last recorded call, so an older one still answers when the latest action
// sent nothing. A test that expects silence therefore counts calls or clears the record first.
class RoomControllerTest : public testing::ClientLogicFixture {
protected:
    // Inside this namespace the name means the hall's controller, the one being tested. The host
    // has its own host::theRoomController(), which receives the final enter calls.
    RoomController& rooms() { return theRoomController(); }
    size_t hostCalls(std::string_view object, std::string_view operation) { return host().calls().count(object, operation); }
    // The room ids of the last room query; empty when none was sent.
    std::vector<int64_t> queried()
    {
        auto* call = host().calls().last("PlazaSession", "SendQueryRoomsInfo");
        std::vector<int64_t> ids;
        if (call)
            for (const auto& id : call->args[0].toList())
                ids.push_back(id.toInt());
        return ids;
    }
    // Gives null both when there was no such call and when the call carried a null node. Use
    // hostCalls() where the two must be told apart.
    NodePtr entered(std::string_view operation = "TryEnterRoom")
    {
        auto* call = host().calls().last("RoomController", operation);
        return call ? call->args[0].object<host::GameTreeNode>() : nullptr;
    }
    // EnterRoom carries the room's data instead of a tree node, so it needs its own reader. 0
    // means that no room was entered.
    int64_t enteredRoomId()
    {
        auto* call = host().calls().last("RoomController", "EnterRoom");
        auto room = call ? call->args[0].object<host::RoomInfo>() : nullptr;
        return room ? room->GetId() : 0;
    }
    // No box reads as an empty text, which lets a table of cases use an empty string for "no box".
    static std::string boxText()
    {
        auto box = host::MessageBoxLayer::top();
        return box ? box->getText() : std::string{};
    }
    // Ends the query's waiting layer by cancel, or by letting its time run out.
    void endWaiting(bool cancel)
    {
        auto layer = host::WaitingLayer::current();
        // A failed assertion here leaves only this helper; the calling test goes on.
        ASSERT_NE(layer, nullptr);
        EXPECT_TRUE(layer->isCancellable());
        EXPECT_EQ(layer->getTimeout(), 5);
        if (cancel)
            layer->cancel();
        else
            director().advance(5.1);
        // Runs the work that the end of the layer has left queued, so the caller sees its effect
        // on the remembered room.
        pump();
    }
};

TEST_F(RoomControllerTest, BelowProtocol269TheHostGetsTheNodeUnchanged)
{
    auto g = game(kMainGame);
    room(g, 1, ScoreType::WEALTH, 100, 200);
    // 10000 is far above the room's limit of 200, yet no box appears below: under the older
    // protocol the hall leaves the range check to the host.
    host().myself().wealth = 10'000;
    host().plazaSession().protoVer = 268;
    rooms().QueryEnterRoom2(roomNode(1));
    EXPECT_EQ(entered(), roomNode(1));
    rooms().QueryEnterRoom2(nullptr);
    EXPECT_EQ(hostCalls("RoomController", "TryEnterRoom"), 2u) << "even a node without a room";
    rooms().QueryFastStartGame2(g);
    EXPECT_EQ(entered("FastStartGame"), g);
    rooms().QueryFastStartGame(g);
    EXPECT_EQ(hostCalls("RoomController", "FastStartGame"), 2u);
    EXPECT_EQ(host::MessageBoxLayer::top(), nullptr);
    EXPECT_EQ(host::WaitingLayer::current(), nullptr);
    EXPECT_EQ(hostCalls("PlazaSession", "SendQueryRoomsInfo"), 0u);

    // Room and wealth are unchanged and only the protocol number rises by one. The same request
    // now stops at the box, and the count of host calls stays at 2.
    host().plazaSession().protoVer = 269;
    rooms().QueryEnterRoom2(roomNode(1));
    EXPECT_EQ(hostCalls("RoomController", "TryEnterRoom"), 2u);
    EXPECT_EQ(boxText(), ClientString::STRING_KICKED_OUT_ROOM_SCORE_HIGHER_SETTING);
}

TEST_F(RoomControllerTest, WealthAtEachBound)
{
    auto g = game(kMainGame);
    room(g, 1, ScoreType::WEALTH, 100, 1000);
    room(g, 2, ScoreType::PRACTICE);
    struct Case {
        int64_t wealth;
        std::string_view box; // empty: the room is queried
    };
    // Both ends of the range 100 to 1000 belong to it, so only 99 and 1001 are refused, each with
    // its own box.
    const Case cases[] = {
        {100, {}},
        {1000, {}},
        {1001, ClientString::STRING_KICKED_OUT_ROOM_SCORE_HIGHER_SETTING},
        {99, ClientString::STRING_WEALTH_NOT_ENOUGH_RECHARGE},
    };
    for (const Case& c : cases) {
        // Without this, queried() would return the room of an earlier round in the cases where a
        // box appears instead of a query.
        host().calls().clear();
        host().myself().wealth = c.wealth;
        rooms().QueryEnterRoom2(roomNode(1));
        EXPECT_EQ(boxText(), c.box) << c.wealth;
        EXPECT_EQ(queried(), c.box.empty() ? std::vector<int64_t>{1} : std::vector<int64_t>{}) << c.wealth;
        if (auto box = host::MessageBoxLayer::top())
            box->press(host::MSGBOX_RESULT_CANCEL);
        // An accepted case leaves its waiting layer up, which must be gone before the next round.
        host::WaitingLayer::show(false);
    }
    EXPECT_TRUE(opened().empty()) << "Cancel leaves everything as it was";
}

TEST_F(RoomControllerTest, OkOnTheWealthBoxesFastStartsOrOpensTheRechargeScene)
{
    auto g = game(kMainGame);
    room(g, 1, ScoreType::WEALTH, 100, 1000);
    room(g, 2, ScoreType::PRACTICE);
    // 5000 is above the limit of room 1, so OK starts fast on the parent game. Room 1 does not fit
    // there either, which leaves the practice room, and that is entered without a query.
    host().myself().wealth = 5000;
    rooms().QueryEnterRoom2(roomNode(1));
    host::MessageBoxLayer::top()->press(host::MSGBOX_RESULT_OK);
    pump();
    EXPECT_EQ(enteredRoomId(), 2) << "the fast start on the parent enters the practice room";
    EXPECT_EQ(host().plazaController().selectedGameId, kMainGame);

    // 5 is below the minimum of 100, so the other box appears and its OK leads to the recharge
    // scene.
    host().myself().wealth = 5;
    rooms().QueryEnterRoom2(roomNode(1));
    host::MessageBoxLayer::top()->press(host::MSGBOX_RESULT_OK);
    pump();
    EXPECT_EQ(opened(), testing::ScreenCalls{"ui.RechargeScene"});
    EXPECT_EQ(scene->getChildrenCount(), 1u);
}

TEST_F(RoomControllerTest, TooRichForTheRoomIsOfferedAFittingSibling)
{
    auto g = game(kMainGame);
    room(g, 1, ScoreType::WEALTH, 100, 1000);
    room(g, 2, ScoreType::WEALTH, 1000, 9000);
    // 5000 is too much for room 1 but lies within the 1000 to 9000 of room 2, so there is a
    // sibling to offer.
    host().myself().wealth = 5000;
    rooms().QueryEnterRoom(roomNode(1));
    EXPECT_EQ(boxText(), ClientString::STRING_KICKED_OUT_ROOM_SCORE_HIGHER_SETTING);
    host::MessageBoxLayer::top()->press(host::MSGBOX_RESULT_OK);
    pump();
    EXPECT_EQ(queried(), std::vector<int64_t>{2});

    host().myself().wealth = 50'000; // no sibling fits: the room itself is queried
    host::WaitingLayer::show(false);
    // QueryEnterRoom shows the box only if it has another room to offer. QueryEnterRoom2 shows it
    // even when the game has no other room, as the protocol test does.
    rooms().QueryEnterRoom(roomNode(1));
    EXPECT_EQ(host::MessageBoxLayer::top(), nullptr);
    EXPECT_EQ(queried(), std::vector<int64_t>{1});
}

TEST_F(RoomControllerTest, AStationIsJudgedByItsFirstRoomAndQueriesEveryOpenReadyRoom)
{
    auto g = game(kMainGame);
    auto station = g->addChild(node(GTIType::GTI_STATION, 90));
    room(station, 1, ScoreType::WEALTH, 0, 100);
    room(station, 2, ScoreType::WEALTH, 0, 100)->opened = false;
    // The player's 50 lies outside this room's range, yet the room is queried: only the first room
    // is held against the balance. Room 2 is left out because it is closed.
    room(station, 3, ScoreType::WEALTH, 1000, 9000);
    room(station, 4, ScoreType::NORMAL, 0, 0, 260);
    auto pending = app(260);
    // The game counts as not ready only when it is neither built in nor installed, so both flags
    // are cleared. Room 4 is then left out of the query and its download starts.
    pending->builtIn = false;
    pending->installed = false;
    host().myself().wealth = 50;
    rooms().QueryEnterRoom2(station);
    EXPECT_EQ(queried(), (std::vector<int64_t>{1, 3}));
    EXPECT_NE(DownloadProgressLayer::findOpen(260), nullptr) << "an open room whose game is not ready";
    // The station is remembered as a whole, not one of its rooms, as the node to enter once the
    // answer is there.
    EXPECT_EQ(rooms()._treeNode, station);
}

TEST_F(RoomControllerTest, OnlyAFastStartRoomWithChildrenQueriesThemToo)
{
    auto g = game(kMainGame);
    room(g, 1, ScoreType::NORMAL);
    // Room 2 hangs beneath room 1. Such children are ignored until the parent carries the fast
    // start option.
    room(roomNode(1), 2, ScoreType::NORMAL);
    rooms().queryRoomsInfo(roomNode(1));
    EXPECT_EQ(queried(), std::vector<int64_t>{1});
    roomNode(1)->option = host::GameDefine::GT_NODE_OPT_FLAG_FAST_START;
    rooms().queryRoomsInfo(roomNode(1));
    EXPECT_EQ(queried(), (std::vector<int64_t>{1, 2}));

    host().calls().clear();
    for (uint32_t id : {1u, 2u})
        host().objectMgr().rooms[id]->opened = false;
    // The earlier queries left a waiting layer up. It is removed first, so a layer found at the
    // end could only come from this last call.
    host::WaitingLayer::show(false);
    rooms().queryRoomsInfo(roomNode(1));
    EXPECT_EQ(hostCalls("PlazaSession", "SendQueryRoomsInfo"), 0u);
    EXPECT_EQ(host::WaitingLayer::current(), nullptr) << "nothing to ask: no waiting layer";
}

TEST_F(RoomControllerTest, CancelForgetsTheQueriedRoomATimeOutKeepsIt)
{
    // A silent lobby: its answer would enter the room through the hall's wiring.
    host().onCall("PlazaSession", "SendQueryRoomsInfo", [](const host::HostCall&) { return host::HostValue(); });
    auto g = game(kMainGame);
    room(g, 1, ScoreType::NORMAL);
    rooms().queryRoomsInfo(roomNode(1));
    // Cancelling drops the remembered room, so entering afterwards does nothing.
    endWaiting(true);
    rooms().EnterQueriedRoom();
    EXPECT_EQ(hostCalls("RoomController", "TryEnterRoom"), 0u);

    rooms().queryRoomsInfo(roomNode(1));
    // After a time-out the room stays remembered, and an answer that comes late can still lead
    // into it.
    endWaiting(false);
    rooms().EnterQueriedRoom();
    EXPECT_EQ(entered(), roomNode(1));
    // Entering uses up the remembered room, so the count stays at 1.
    rooms().EnterQueriedRoom();
    EXPECT_EQ(hostCalls("RoomController", "TryEnterRoom"), 1u) << "the second call finds nothing";
}

TEST_F(RoomControllerTest, FastStartPrefersTheHighestRoomTypeUnlessTheMainGameHasOne)
{
    auto g = game(kMainGame);
    host().myself().wealth = 500;
    room(g, 1, ScoreType::WEALTH, 0, 1000, 240);
    room(g, 2, ScoreType::WEALTH, 0, 1000, 241);
    room(g, 3, ScoreType::WEALTH, 0, 1000, 242);
    app(240), app(241), app(242);
    roomNode(1)->extendProperties = "RoomType=3";
    // The properties are pairs joined by &, and the room type must be read as 5 with another pair
    // behind it. 5 beats the 3 of room 1, and room 3 has no type at all.
    roomNode(2)->extendProperties = "RoomType=5&x=1";
    room(g, 4, ScoreType::PRACTICE);
    rooms().QueryFastStartGame2(g);
    EXPECT_EQ(queried(), std::vector<int64_t>{2});

    host::WaitingLayer::show(false);
    // Only the room's game changes, the tree stays as it is. Belonging to the main game now
    // outweighs the room type 5 of room 2.
    host().objectMgr().rooms[3]->gameId = kMainGame;
    rooms().QueryFastStartGame2(g);
    EXPECT_EQ(queried(), std::vector<int64_t>{3}) << "the main game's room, RoomType none";
    EXPECT_EQ(hostCalls("RoomController", "EnterRoom"), 0u);
}

TEST_F(RoomControllerTest, FastStartFallsBackToTheFirstFreeRoomMetEnteringAtOnce)
{
    auto g = game(kMainGame);
    host().myself().wealth = 500;
    room(g, 1, ScoreType::PRACTICE, 0, 0, 250);
    // The range 1000 to 2000 does not fit a wealth of 500, so no wealth room is left and a free
    // one is taken. Going from the last child, room 3 is met before room 1.
    room(g, 2, ScoreType::WEALTH, 1000, 2000);
    room(g, 3, ScoreType::HAPPYBEAN);
    rooms().QueryFastStartGame2(g);
    EXPECT_EQ(enteredRoomId(), 3) << "scanned from the last child down";
    EXPECT_EQ(hostCalls("PlazaSession", "SendQueryRoomsInfo"), 0u);
    EXPECT_EQ(host().plazaController().selectedGameId, kMainGame);
}

TEST_F(RoomControllerTest, AStationHiddenForTheChannelHidesAllItsRooms)
{
    auto g = game(kMainGame);
    auto station = g->addChild(node(GTIType::GTI_STATION, 90));
    room(station, 1, ScoreType::WEALTH, 0, 1000);
    room(g, 2, ScoreType::NORMAL);
    host().myself().wealth = 10;
    const std::string channel = theTmAppHelper().getAppChannel();
    // The list is split at semicolons, and one matching entry is enough. Room 1 has no list of its
    // own, but it is hidden along with its station.
    station->blackChannel = "other;" + channel;
    rooms().QueryFastStartGame2(g);
    EXPECT_EQ(hostCalls("PlazaSession", "SendQueryRoomsInfo"), 0u);
    EXPECT_EQ(enteredRoomId(), 2);

    // The match now moves from the station to room 2. Room 1 becomes visible again and its range 0
    // to 1000 includes the 10, so it is queried.
    station->blackChannel = "other";
    roomNode(2)->blackChannel = channel;
    host().calls().clear();
    rooms().QueryFastStartGame2(g);
    EXPECT_EQ(queried(), std::vector<int64_t>{1});
}

TEST_F(RoomControllerTest, FastStartsOverClosedOrOutOfRangeRoomsEnterNothing)
{
    auto g = game(kMainGame);
    host().myself().wealth = 500;
    // Each room fails for its own reason: 500 is below the first range, above the second, and the
    // third room is closed. Even the selected game stays untouched.
    room(g, 1, ScoreType::WEALTH, 1000, 2000);
    room(g, 2, ScoreType::WEALTH, 0, 100);
    room(g, 3, ScoreType::NORMAL)->opened = false;
    rooms().QueryFastStartGame2(g);
    rooms().QueryFastStartGame(g);
    EXPECT_EQ(hostCalls("RoomController", "EnterRoom"), 0u);
    EXPECT_EQ(hostCalls("PlazaSession", "SendQueryRoomsInfo"), 0u);
    EXPECT_EQ(hostCalls("PlazaController", "setSelectGameId"), 0u);

    room(g, 4, ScoreType::WEALTH, 100, 600);
    // The scan goes from the last child and meets this practice room first. It is only kept as a
    // fallback while the scan looks on for a fitting wealth room, and room 4 is one.
    room(g, 5, ScoreType::PRACTICE);
    rooms().QueryFastStartGame(g);
    EXPECT_EQ(queried(), std::vector<int64_t>{4}) << "the in-range wealth room ends the scan";
}

TEST_F(RoomControllerTest, TheUtilityTablesRoomChangeQuickStartsTheRunningGame)
{
    auto g = game(kMainGame);
    room(g, 1, ScoreType::PRACTICE);
    room(g, 2, ScoreType::NORMAL);
    // The registered entry does nothing, but it lets the host start a game in this process.
    auto entry = host().runtime().registerGameEntry(kMainGame, [](const host::GameAppStart&) {});
    host::theRoomController().EnterRoom(host().objectMgr().rooms[1]); // a game runs in room 1
    pump();
    ASSERT_TRUE(GameClientLibUtil::checkInGame());
    // Entering room 1 was recorded as well. Clearing the record makes sure that the room read
    // below comes from the exchange.
    host().calls().clear();
    EXPECT_TRUE(theGameClientLibUtil().ExchangeGameRoom());
    EXPECT_EQ(enteredRoomId(), 2) << "the fast start's first free room, scanned from the last";

    auto a = host().plazaController().apps[kMainGame];
    // With its game no longer ready the exchange fails and opens the download instead of entering
    // a room.
    a->builtIn = false;
    a->installed = false;
    EXPECT_FALSE(theGameClientLibUtil().ExchangeGameRoom());
    EXPECT_NE(DownloadProgressLayer::findOpen(kMainGame), nullptr);
}

} // namespace
} // namespace hall
