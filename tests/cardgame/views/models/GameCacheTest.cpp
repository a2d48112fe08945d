/*
 * Checks what the cache derives from the table's state: the room kind, card model, ranking, round
 * sheet and lookups by seat or record. The tests open a table, send a header or seat players,
 * write rounds and score records straight into the store through a probe, and then read the
 * answers from the cache. The room option must be given when the table opens, since it is known
 * before any header arrives. The last test needs no table and checks that each status setter
 * overwrites the whole bit set.
 */
#include "cardgame/CardGameModules.h"
#include "cardgame/models/core/GameOpcode.h"
#include "cardgame/views/models/GameCache.h"
#include "cardgame/views/models/GameStatus.h"

#include "host/RoomUser.h"
#include "cardgame/models/core/GameProtocolDecoder.h"
#include "support/GameDataProbe.h"
#include "support/TableFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace TrelMoor::testing {
namespace {

using ::testing::UnorderedElementsAre;

class GameCacheTest : public testsupport::TableFixture {
protected:
    GameCache& cache() { return *loader.require<GameCache>(ModuleName::GameCache); }

    struct Head {
        bool box = false;
        bool randomLevels = false;
        bool k510 = false;
    };
    // Sends the header as a table message, so the flags reach the store by the normal message path
    // and not through the probe. The level pair is filled only together with its flag, and k510
    // sets both 510K fields.
    void head(Head h)
    {
        TrelMoor::msg::SceneHead body;
        body.boxMode = h.box;
        body.randStepValue = h.randomLevels;
        if (h.randomLevels)
            body.levels = std::pair<uint8_t, uint8_t>{3, 5};
        body.is510K1 = body.is510K2 = h.k510;
        tableMessage(GameOpcode::SUB_S_SCENE_HEAD, body);
    }
    // Takes a view and stores the matching chair, so the tests can think in views. The face is id
    // % 5, which gives the ids 101 to 104 the different faces 1 to 4.
    std::shared_ptr<host::RoomUser> seat(uint16_t view, uint32_t id, std::string nick)
    {
        auto user = std::make_shared<host::RoomUser>();
        user->id = id;
        user->nickName = nick;
        user->chairId = store().chairOfView(view);
        user->faceId = static_cast<int32_t>(id % 5);
        store().setUserData(view, user);
        return user;
    }
    // The third value is the round's raw score and the fourth the settled one, read back as
    // compensationScore. The ranking sums the settled one.
    static UserScore record(uint32_t user, uint32_t round, int32_t score, int32_t settled, std::string nick = {})
    {
        return UserScore{user, round, score, settled, 0, std::move(nick)};
    }
};

TEST_F(GameCacheTest, FriendRoomIsKnownFromTheLobbyBeforeTheTableHeader)
{
    openTable({.roomOption = host::GameDefine::ROOM_OPT_GAMEBOX_TABLE});
    // The room option alone answers the lobby question, while isFriendRoom() stays false until a
    // header with the box flag has come in.
    EXPECT_TRUE(cache().isFriendRoomByLobby());
    EXPECT_FALSE(cache().isFriendRoom());
    head({.box = true});
    EXPECT_TRUE(cache().isFriendRoom());
}

TEST_F(GameCacheTest, CardModelPrefersRandomLevelsThen510K)
{
    openTable();
    EXPECT_EQ(cache().getCardModel(), GameCache::k2ToA);
    head({.k510 = true});
    EXPECT_EQ(cache().getCardModel(), GameCache::k510K);
    // With both flags set, random levels win over 510K; with neither, the model is k2ToA.
    head({.randomLevels = true, .k510 = true});
    EXPECT_EQ(cache().getCardModel(), GameCache::kRandBranker);
}

TEST_F(GameCacheTest, RankingIsEmptyBeforeARoundAndSortsBySettledScore)
{
    openTable({.roomOption = host::GameDefine::ROOM_OPT_GAMEBOX_TABLE});
    head({.box = true});
    seat(1, 101, "me");
    seat(2, 102, "right");
    seat(3, 103, "partner");
    TrelMoor::GameDataProbe::state(store())._scoreList = {record(101, 1, 5, 30), record(102, 1, -5, -30), record(103, 1, 5, 30),
                          record(101, 2, -1, -10), record(102, 2, 2, 20), record(103, 2, 2, 20),
                          record(101, 3, 9, 90)}; // round 3 not played yet
    // Records exist, but with the current round at 0 none of them counts and the ranking is empty.
    TrelMoor::GameDataProbe::state(store())._curRound = 0;
    EXPECT_TRUE(cache().getUserScoreRank().empty());

    // Only rounds up to the current one count, so the 90 of round 3 is ignored. The partner has 30
    // + 20 = 50, "me" 30 - 10 = 20 and "right" -30 + 20 = -10, sorted from high to low.
    TrelMoor::GameDataProbe::state(store())._curRound = 2;
    TrelMoor::GameDataProbe::state(store())._ownerViewid = 3;
    auto rank = cache().getUserScoreRank();
    // Three rows, not four: the empty fourth seat gets none.
    ASSERT_EQ(rank.size(), 3u);
    EXPECT_EQ(rank[0].score, 50);
    EXPECT_EQ(rank[0].nicName, "partner");
    // Wins are counted per round: the partner gained in both rounds, "me" only in the first.
    EXPECT_EQ(rank[0].wincount, 2);
    EXPECT_TRUE(rank[0].isOwner);
    EXPECT_EQ(rank[0].maxRound, 2);
    EXPECT_EQ(rank[1].score, 20);
    EXPECT_EQ(rank[1].wincount, 1);
    EXPECT_EQ(rank[2].score, -10);
    EXPECT_EQ(rank[2].nicName, "right");

    // Equal scores: both listed, in either order.
    TrelMoor::GameDataProbe::state(store())._scoreList = {record(101, 1, 1, 10), record(102, 1, 1, 10)};
    TrelMoor::GameDataProbe::state(store())._curRound = 1;
    // The partner is still seated but has no record in the new list, so the rows are filtered by
    // the score of 10. The matcher accepts either order, because a tie has no fixed one.
    std::vector<std::string> names;
    for (const auto& row : cache().getUserScoreRank())
        if (row.score == 10)
            names.push_back(row.nicName);
    EXPECT_THAT(names, UnorderedElementsAre("me", "right"));
}

TEST_F(GameCacheTest, RoundSheetPutsPlayersWhoLeftInTheFreeColumns)
{
    openTable({.roomOption = host::GameDefine::ROOM_OPT_GAMEBOX_TABLE});
    seat(1, 101, "me");
    seat(2, 102, "right");
    TrelMoor::GameDataProbe::state(store())._boxRound = 3;
    // Round 1: all four were seated then; 103 and 104 have left since. Round 2 has no records.
    TrelMoor::GameDataProbe::state(store())._scoreList = {record(103, 1, 1, 11, "gone1"), record(101, 1, 1, 12), record(104, 1, 1, 13),
                          record(102, 1, 1, 14), record(101, 3, 0, 7), record(102, 3, 0, -7)};
    auto sheet = cache().getAchList();
    // Only rounds 1 and 3 have records, so sheet[1] is round 3, not round 2. A position in the
    // sheet is therefore not a round number.
    ASSERT_EQ(sheet.size(), 2u) << "rounds without records are left out";
    const auto& first = sheet[0];
    // Array indices count from 0, so columns 1 and 3 in the comment below are indices 0 and 2. The
    // expected places follow the order of the records: 103, 101, 104 and 102 fill indices 0 to 3.
    EXPECT_EQ(first.nickName[1], "me");
    EXPECT_EQ(first.score[1], 12);
    EXPECT_EQ(first.nickName[3], "right");
    EXPECT_EQ(first.score[3], 14);
    // The two who left take the free columns 1 and 3, with their stored names (or none) and the
    // default head.
    EXPECT_EQ(first.nickName[0], "gone1");
    EXPECT_EQ(first.score[0], 11);
    EXPECT_EQ(first.nickName[2], "");
    EXPECT_EQ(first.score[2], 13);
    // Both absent players share one head image, the default, so comparing the two is enough
    // without naming the texture.
    EXPECT_EQ(first.headTex[0], first.headTex[2]);
    EXPECT_NE(first.headTex[1], first.headTex[0]) << "a seated player's own face";
    // In round 3 only 101 and 102 have records, and they stand at indices 0 and 1, unlike in round
    // 1. A player's column can thus change from round to round.
    EXPECT_EQ(sheet[1].score[0], 7);
    EXPECT_EQ(sheet[1].score[1], -7);
}

TEST_F(GameCacheTest, SeatsOwnersRoundsAndRecordLookups)
{
    openTable({.roomOption = host::GameDefine::ROOM_OPT_GAMEBOX_TABLE});
    head({.box = true});
    seat(1, 101, "me");
    seat(2, 102, "right");
    seat(3, 103, "partner");
    // Three seated players are not enough; the fourth makes the table full.
    EXPECT_FALSE(cache().isSitFull());
    seat(4, 104, "left");
    EXPECT_TRUE(cache().isSitFull());
    // The owner is stored as a chair but asked for by view, so the chair is derived from view 2. A
    // view outside the table, such as 9, is simply not the owner.
    TrelMoor::GameDataProbe::state(store())._ownerChairId = store().chairOfView(2);
    EXPECT_TRUE(cache().isOwner(2));
    EXPECT_FALSE(cache().isOwner(1));
    EXPECT_FALSE(cache().isOwner(9));
    EXPECT_TRUE(cache().isOwnerByChairId(store().chairOfView(2)));
    // The room is complete once the current round reaches the box's number of rounds: 1 of 2 is
    // not, 2 of 2 is.
    TrelMoor::GameDataProbe::state(store())._boxRound = 2;
    TrelMoor::GameDataProbe::state(store())._curRound = 1;
    EXPECT_FALSE(cache().isFriendComplete());
    EXPECT_FALSE(cache().isFirstFriendRoom());
    TrelMoor::GameDataProbe::state(store())._curRound = 2;
    EXPECT_TRUE(cache().isFriendComplete());
    TrelMoor::GameDataProbe::state(store())._scoreList = {record(101, 1, 3, 30), record(101, 2, 4, 40)};
    ASSERT_TRUE(cache().getByRound(2, 101));
    EXPECT_EQ(cache().getByRound(2, 101)->compensationScore, 40);
    // A lookup needs both round and user to match. Player 102 is seated but has no record, so the
    // result is empty, just as getUserInfo() is for an unknown id.
    EXPECT_FALSE(cache().getByRound(2, 102));
    EXPECT_EQ(cache().getRoundInfo(1).size(), 1u);
    EXPECT_EQ(cache().getUserInfo(103)->nickName, "partner");
    EXPECT_FALSE(cache().getUserInfo(999));
}

TEST(GameStatusTest, EachSetterReplacesTheWholeSet)
{
    Loader loader;
    GameStatus status(loader);
    // Pairs a setter, held as a member pointer, with the exact bits it must leave, so one loop can
    // run all seven.
    struct Case {
        void (GameStatus::*set)();
        uint32_t bits;
    };
    // Some states combine several bits: 13 is 8 + 4 + 1 and 14 is 8 + 4 + 2.
    for (Case c : {Case{&GameStatus::setFreeState, 13}, Case{&GameStatus::setReadyState, 4},
                   Case{&GameStatus::setPlayState, 64}, Case{&GameStatus::setEndState, 14},
                   Case{&GameStatus::setWaitReadyState, 1}, Case{&GameStatus::setMatchingState, 16},
                   Case{&GameStatus::setMatchState, 32}}) {
        // All eight low bits are set beforehand, so a setter that only added its own bits would
        // leave 0xff and fail.
        status.state = 0xff;
        (status.*c.set)();
        EXPECT_EQ(status.state, c.bits);
    }
    // The same rule between two real states: the 14 of the end state must vanish completely when
    // play sets 64.
    status.setEndState();
    status.setPlayState();
    EXPECT_EQ(status.state, uint32_t(GameStatus::kStatePlaying));
    EXPECT_TRUE(status.has(GameStatus::kStatePlaying));
    EXPECT_FALSE(status.has(GameStatus::kStateClock));
}

} // namespace
} // namespace TrelMoor::testing
