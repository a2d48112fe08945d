/*
 * Checks the store's plain questions and setters: series limits, side levels, seats, room options,
 * edition, friends and items. Each test opens a table, puts values into the client, the host fakes
 * or the store's own state through GameDataProbe, and compares what the store answers. Where the
 * chair or the room options vary, the fixture is torn down and set up again for each case, since
 * both are fixed when the table is opened. Other cases change the state of one open table between
 * calls.
 */
#include "support/GameDataProbe.h"
#include "support/TableFixture.h"

#include "cardgame/models/core/GameOpcode.h"
#include "host/fake/FakeAppDelegate.h"
#include "host/fake/FakeMyself.h"

#include <gmock/gmock.h>

namespace TrelMoor {
namespace {

class GameDataQueriesTest : public testsupport::TableFixture {};

// A limit of 0 means none, so that check reports complete. With 8 rounds, 7 is not complete but 8
// and 9 are. With a level limit of 10, one side has to be past it: 10 and 9 is not enough, while
// 11 on either side is. Before the first round both answers are true whatever the limits.
TEST_F(GameDataQueriesTest, SeriesLimits)
{
    struct Case {
        int maxRound, mustFinish, curRound, bankerLevel, playerLevel;
        bool roundComplete, levelComplete;
    };
    const Case cases[] = {
        {0, 0, 0, 2, 2, true, true},     // no limits
        {8, 10, 0, 12, 2, true, true},   // nothing played yet, even with limits
        {8, 0, 7, 2, 2, false, true},
        {8, 0, 8, 2, 2, true, true},
        {8, 0, 9, 2, 2, true, true},
        {0, 10, 3, 10, 9, true, false},  // equal to the limit is not past it
        {0, 10, 3, 11, 9, true, true},
        {0, 10, 3, 9, 11, true, true},
    };
    openTable();
    GameData& s = store();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.maxRound << "/" << c.mustFinish << "/" << c.curRound << "/"
                                        << c.bankerLevel << "/" << c.playerLevel);
        TrelMoor::GameDataProbe::state(s)._maxRound = c.maxRound;
        TrelMoor::GameDataProbe::state(s)._mustFinishStepValue = c.mustFinish;
        TrelMoor::GameDataProbe::state(s)._curRound = c.curRound;
        TrelMoor::GameDataProbe::state(s)._bankerMainValue = c.bankerLevel;
        TrelMoor::GameDataProbe::state(s)._playerMainValue = c.playerLevel;
        EXPECT_EQ(s.isRoundComplete(), c.roundComplete);
        EXPECT_EQ(s.isLevelComplete(), c.levelComplete);
    }
}

TEST_F(GameDataQueriesTest, SideLevelsFollowThePlayersTeam)
{
    struct Case {
        uint16_t chair;
        int mine, other;
    };
    // The client's two team levels: team 1 (chairs 0 and 2) at 5, team 2 (chairs 1 and 3) at 9.
    for (const Case& c : {Case{0, 5, 9}, Case{1, 9, 5}, Case{2, 5, 9}, Case{3, 9, 5}}) {
        SCOPED_TRACE(c.chair);
        // A fresh fixture for each chair, so no levels or seats remain from the case before.
        TearDown();
        SetUp();
        openTable({.chair = c.chair});
        sceneMessage(TrelMoor::msg::Scene{});
        TrelMoor::msg::GameStart start;
        start.banker = 0;
        start.level1 = 5;
        start.level2 = 9;
        tableMessage(GameOpcode::SUB_S_GAME_START, start);
        // Confirms that the client took the levels from the start message. If not, the test stops
        // here, before a wrong store answer could be blamed on the mapping.
        ASSERT_EQ(client().GetMainCardValue(), (std::array<uint8_t, 2>{5, 9}));
        // True asks for the player's own side. From chair 1 that is team 2, so true gives 9 and
        // false gives 5.
        EXPECT_EQ(store().GetMainCardValue(true), c.mine);
        EXPECT_EQ(store().GetMainCardValue(false), c.other);
    }
}

TEST_F(GameDataQueriesTest, LoseStateNeedsAChairAndLeftTableNeedsFourSeatedChairs)
{
    openTable({.chair = 2});
    GameData& s = store();
    // Slot 3 belongs to chair 2: the lose states are kept by chair number plus one, not by view,
    // where the player would be 1.
    TrelMoor::GameDataProbe::state(s)._userLoseState[3] = 4;
    EXPECT_EQ(s.GetUserLoseState(), 4);
    EXPECT_TRUE(s.isUserLeftTable()) << "three chairs are empty";
    seatOther(0, 10);
    seatOther(1, 11);
    seatOther(3, 13);
    EXPECT_FALSE(s.isUserLeftTable());
    // One empty chair out of four is enough to report that someone has left.
    session->GetTable()->chairs[1].reset();
    EXPECT_TRUE(s.isUserLeftTable());
    session->leaveTable();
    EXPECT_TRUE(s.isUserLeftTable()) << "no table at all";
    EXPECT_EQ(s.GetUserLoseState(), std::nullopt) << "no chair: nothing";
}

// Either option alone must give false, so the store has to test for both bits together and not for
// any overlap.
TEST_F(GameDataQueriesTest, AutoMatchTablesNeedBothRoomOptions)
{
    using host::GameDefine::ROOM_OPT_MATCH_TABLE_FOR_USER;
    using host::GameDefine::ROOM_OPT_SERVER_CTRL_SIT;
    struct Case {
        uint32_t options;
        bool autoMatch;
    };
    for (const Case& c : {Case{0, false}, Case{ROOM_OPT_MATCH_TABLE_FOR_USER, false}, Case{ROOM_OPT_SERVER_CTRL_SIT, false},
                          Case{ROOM_OPT_MATCH_TABLE_FOR_USER | ROOM_OPT_SERVER_CTRL_SIT, true}}) {
        SCOPED_TRACE(c.options);
        TearDown();
        SetUp();
        openTable({.roomOption = c.options});
        EXPECT_EQ(store().isAutoMatchTable(), c.autoMatch);
    }
}

// setFirstTaifei accepts values of several types but ignores everything except a Boolean: neither
// the number 1 nor the text "true" turns the flag back on.
TEST_F(GameDataQueriesTest, SettersAndTheirEdges)
{
    openTable();
    GameData& s = store();
    s.setFirstTaifei(false);
    EXPECT_FALSE(s.isFirstTaifei());
    s.setFirstTaifei(1);
    s.setFirstTaifei(std::string("true"));
    EXPECT_FALSE(s.isFirstTaifei()) << "only a Boolean changes the flag";
    s.setFirstTaifei(true);
    EXPECT_TRUE(s.isFirstTaifei());

    EXPECT_FALSE(s.isSwapSit()) << "unset reads false";
    s.setSwapSit(true);
    EXPECT_TRUE(s.isSwapSit());
    s.setStartAniPlaying(true);
    s.setGameEnding(true);
    s.setGameEndUI(false);
    s.setReMatchTbl(true);
    s.setBuyToolsState(2);
    s.setBuyToolId(34);
    s.setHelpCardState(true);
    s.setGameCurrentLayer("RechargeLayer");
    // A second layer is appended to the first and does not replace it, so the list keeps both in
    // the order they were set.
    s.setGameCurrentLayer("GamedepositeggLayer");
    EXPECT_TRUE(s.isStartAniPlaying());
    EXPECT_TRUE(s.isGameEnding());
    EXPECT_FALSE(s.getGameEndUI());
    EXPECT_TRUE(s.isReMatchTbl());
    EXPECT_EQ(TrelMoor::GameDataProbe::state(s)._buyToolsState, 2);
    EXPECT_EQ(s.getBuyToolId(), 34u);
    EXPECT_TRUE(TrelMoor::GameDataProbe::state(s)._usedHelpCardState);
    EXPECT_THAT(TrelMoor::GameDataProbe::state(s)._actitiveCurentLayer, testing::ElementsAre("RechargeLayer", "GamedepositeggLayer"));

    TrelMoor::GameDataProbe::state(s)._isBankruptcy[2] = true;
    EXPECT_TRUE(s.isBankruptcy(2));
    EXPECT_FALSE(s.isBankruptcy(65535)) << "no seat: no flag";
    EXPECT_FALSE(s.isWinLimitedFlag(0));
    EXPECT_FALSE(s.isContinueMode());
}

// First numbers up to 499 count as the sibling edition and 500 does not. A version without dots
// still works, while an empty one or one that starts with a letter gives false. The version is
// changed after the table is opened, so it has to be read at each call.
TEST_F(GameDataQueriesTest, TheSiblingEditionIsToldByTheVersionsFirstNumber)
{
    struct Case {
        const char* version;
        bool morvel;
    };
    openTable();
    for (const Case& c : {Case{"499.2.1", true}, Case{"500.0.0", false}, Case{"3.1.0", true}, Case{"499", true},
                          Case{"", false}, Case{"x.1", false}}) {
        SCOPED_TRACE(c.version);
        host().appDelegate().version = c.version;
        EXPECT_EQ(store().isMorvelGame(), c.morvel);
    }
}

// Contact 1 is the only one to pass: 2 is online but has a game location, and 3 has none but is
// offline.
TEST_F(GameDataQueriesTest, FriendsWhoCanBeInvitedAreOnlineAndInNoGame)
{
    auto contact = [&](uint32_t id, bool online, bool inGame) {
        auto c = std::make_shared<host::ContactUser>();
        c->id = id;
        c->onLine = online;
        if (inGame)
            c->gameLocations[230] = 7001;
        host().myself().contacts[id] = c;
    };
    contact(1, true, false);
    contact(2, true, true);
    contact(3, false, false);
    openTable();
    auto invitable = store().getInviteList();
    ASSERT_EQ(invitable.size(), 1u);
    EXPECT_EQ(invitable[0]->GetId(), 1u);
}

TEST_F(GameDataQueriesTest, TheItemListIsTheHostsAndEachEntryIsLogged)
{
    host().myself().addItem(2003, 3);
    openTable();
    // Cleared after opening the table, so the line looked for below must have been printed by
    // getItemList.
    printed.clear();
    EXPECT_EQ(store().getItemList().size(), 1u);
    EXPECT_TRUE(printedLine("item id: 2003 count: 3"));
    ASSERT_NE(store().getItemInfo(2003), nullptr);
    EXPECT_EQ(store().getItemInfo(2003)->count, 3u);
    EXPECT_EQ(store().getItemInfo(7), nullptr);
}

} // namespace
} // namespace TrelMoor
