// The store's tournament and automatic-matching state: match rooms, audition rooms and tables
// broken up again, through host session events and the hall's room relays.
#include "support/GameDataProbe.h"
#include "support/TableFixture.h"

#include "cardgame/conf/GameShare.h"

#include "hall/mgrs/HallEventType.h"
#include "host/MatchInfo.h"
#include "host/MatchInstance.h"

#include <gmock/gmock.h>

namespace TrelMoor {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
namespace E = GameEvents;
namespace H = hall::HallEventType;
using host::HostValue;
constexpr uint32_t kMatcher = host::GameDefine::USER_MATCH_FLAG_MATCHER;
constexpr uint32_t kFinished = host::GameDefine::USER_MATCH_FLAG_FINISHED;
constexpr uint32_t kWaitRank = host::GameDefine::USER_MATCH_FLAG_WAIT_RANK;

// Tests here change the shared host objects (match, instance, me) in place and then send an event,
// the way the session reports a change. The store must pick up the new values from those objects
// only when the event lets it.
class GameDataMatchTest : public testsupport::TableFixture {
protected:
    // A match room whose player has these flags, in stage 0 of a two-stage match.
    void openMatch(uint32_t flags)
    {
        Table table;
        table.kind = host::ScoreType::MATCH;
        // The store stays closed until the match, its instance and the player's flags are
        // attached, because it reads them when it is created.
        table.openStore = false;
        openTable(table);
        match = std::make_shared<host::MatchInfo>();
        // The second number of each stage is what the store reports as winnerCount: 12 for stage 0
        // and 4 for stage 1.
        match->stages = {{host::MatchingStageMode::MATCHING_STAGE_MODE_LOSE_SCORE, 12},
            {host::MatchingStageMode::MATCHING_STAGE_MODE_FIXED_ROUND, 4}};
        match->rewardDetail = "first: 500";
        session->GetGameRoom()->match = match;
        instance = std::make_shared<host::MatchInstance>();
        // The index is the instance's identity. A copy with another index counts as a different
        // instance, even when all its other values agree.
        instance->index = 3;
        instance->match = match;
        instance->matchStage = host::MATCH_STATUS_STAGE_MATCHING;
        instance->matchingStageIndex = 0;
        instance->matchingUserCount = 30;
        instance->loseScore = 100;
        me = session->GetMyself();
        me->matchFlags = flags;
        me->matchRank = 5;
        me->matchInstance = instance;
        // Create fills the match table and the handler registration follows. Whatever either one
        // posts is dropped, so tests see only the reactions to their own events.
        store().create();
        store().registerScriptHandler();
        posts.clear();
    }
    // Returns a reference, so each call shows the store's current state and not a copy from before
    // an event.
    const GameData::MatchTable& tb() { return store().getMatchTb(); }

    std::shared_ptr<host::MatchInfo> match;
    std::shared_ptr<host::MatchInstance> instance;
    std::shared_ptr<host::RoomUser> me;
};

// Stage index 0 selects the first of the two stages, which is where the lose-score mode and the 12
// winners come from. Rank, player count and lose score are taken from the player and the instance.
TEST_F(GameDataMatchTest, InitReadsTheMatchOfAMatcherAndPostsNothingOfIt)
{
    openMatch(kMatcher | kWaitRank);
    EXPECT_EQ(tb().stageCount, 2);
    EXPECT_EQ(tb().matchDetail, "first: 500");
    EXPECT_TRUE(tb().isMatcher);
    EXPECT_TRUE(tb().isWaitRank);
    EXPECT_EQ(tb().matchStage, host::MATCH_STATUS_STAGE_MATCHING);
    EXPECT_EQ(tb().rank, 5u);
    EXPECT_EQ(tb().matchingCount, 30u);
    EXPECT_EQ(tb().stageIndex, 0);
    EXPECT_EQ(tb().stageMode, int(host::MatchingStageMode::MATCHING_STAGE_MODE_LOSE_SCORE));
    EXPECT_EQ(tb().winnerCount, 12u);
    EXPECT_EQ(tb().loseScore, 100);

    // Kept by a new start of the store within the same entry.
    me->matchFlags = 0;
    // The player's flags are 0 by now, so a store that read them again would lose isWaitRank. The
    // old value shows that the match table survives a second create.
    store().create();
    EXPECT_TRUE(tb().isWaitRank);
    EXPECT_EQ(tb().winnerCount, 12u);
}

// The finished flag outweighs the matcher flag. The player's rank 5 is not taken over, and the
// count stays 0: neither the initial 30 nor the updated 12 may show up.
TEST_F(GameDataMatchTest, AFinishedPlayerIsNoMatcherAndIgnoresInstanceUpdates)
{
    openMatch(kMatcher | kFinished);
    EXPECT_FALSE(tb().isMatcher);
    EXPECT_EQ(tb().rank, 0u);
    instance->updatedFields = {host::MatchInstanceFields::MATCHINST_FIELD_MATCHING_USER_COUNT};
    instance->matchingUserCount = 12;
    sessionEvent("EVENT_MATCH_INSTANCE_UPDATED", {instance});
    sessionEvent("EVENT_MATCH_LOSE_SCORE_UPDATED", {instance});
    EXPECT_THAT(posts, IsEmpty());
    EXPECT_EQ(tb().matchingCount, 0u);
}

// Each event brings its own part: the instance update changes the count from 30 to 12 and posts a
// rank update, the lose-score event changes 100 to 250 and posts its own notice.
TEST_F(GameDataMatchTest, AMatcherFollowsItsInstance)
{
    openMatch(kMatcher);
    instance->updatedFields = {host::MatchInstanceFields::MATCHINST_FIELD_MATCHING_USER_COUNT};
    instance->matchingUserCount = 12;
    instance->loseScore = 250;
    sessionEvent("EVENT_MATCH_INSTANCE_UPDATED", {instance});
    sessionEvent("EVENT_MATCH_LOSE_SCORE_UPDATED", {instance});
    EXPECT_THAT(postedIds(), ElementsAre(E::E_EVENT_MATCH_UPDATE_RANK.id, E::E_EVENT_MATCH_LOSE_SCORE_UPDATE.id));
    EXPECT_EQ(tb().matchingCount, 12u);
    EXPECT_EQ(tb().loseScore, 250);
}

TEST_F(GameDataMatchTest, StageChangesAreAnnouncedOncePerNewIndex)
{
    openMatch(kMatcher);
    // A full copy that differs only in index and stage, so the index alone can be the reason it is
    // ignored.
    auto other = std::make_shared<host::MatchInstance>(*instance);
    other->index = 4;
    other->matchingStageIndex = 1;
    struct Case {
        const char* name;
        std::shared_ptr<host::MatchInstance> instance;
        uint8_t stageIndex;
        int stage;
        bool announced;
    };
    // The rows build on each other. The paused row already carries stage 1, and it must not be
    // remembered as seen, or the next row with the same stage would go unannounced. The last row
    // then shows that a stage, once announced, is not announced again.
    const Case cases[] = {
        {"no stage", instance, 255, host::MATCH_STATUS_STAGE_MATCHING, false},
        {"the same stage", instance, 0, host::MATCH_STATUS_STAGE_MATCHING, false},
        {"another instance", other, 1, host::MATCH_STATUS_STAGE_MATCHING, false},
        {"paused", instance, 1, host::MATCH_STATUS_STAGE_PAUSED, false},
        {"a new stage", instance, 1, host::MATCH_STATUS_STAGE_MATCHING, true},
        {"the new stage again", instance, 1, host::MATCH_STATUS_STAGE_MATCHING, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        posts.clear();
        c.instance->matchingStageIndex = c.stageIndex;
        c.instance->matchStage = c.stage;
        // Set on the player's own instance even when the row sends the other one. The count
        // reaches the store only with the announced change, together with the 4 winners of stage
        // 1.
        instance->matchingUserCount = 8;
        hallEvent(H::EVENT_ROOM_MATCH_STATUS, c.instance, int64_t(roomInfo->id));
        if (c.announced)
            EXPECT_THAT(postedIds(), ElementsAre(E::E_EVENT_MATCH_STAGE_CHANGE.id, E::E_EVENT_MATCH_UPDATE_RANK.id));
        else
            EXPECT_THAT(posts, IsEmpty());
    }
    EXPECT_EQ(tb().stageIndex, 1);
    EXPECT_EQ(tb().winnerCount, 4u);
    EXPECT_EQ(tb().matchingCount, 8u);
}

// Commas separate the rewards and bars separate the fields of one reward.
TEST_F(GameDataMatchTest, RewardTexts)
{
    using R = GameData::RewardList;
    EXPECT_EQ(GameData::createRewardsTable("wealth|500,ticket|2"),
        (R{{"images/Task3/wealth.png", "500"}, {"images/Task3/ticket.png", "2"}}));
    // Here the number is the third field and the second is empty, so "card||3" yields a count of 3
    // with a picture from the item images.
    EXPECT_EQ(GameData::createRewardsTable("card||3"), (R{{"items/img/027.png", "3"}}));
    // A kind without a picture of its own falls back to the default one and keeps its number.
    EXPECT_EQ(GameData::createRewardsTable("xyz|1"), (R{{"images/Package3/default.png", "1"}}));
    // Empty entries between commas are skipped, giving an empty list and not entries with blank
    // fields.
    EXPECT_EQ(GameData::createRewardsTable(",,"), R{});
}

// The second result has reward id 0 and an empty name. It replaces the posted result but must
// leave the stored reward list alone, so the 500 from the promotion is still there after the loss.
TEST_F(GameDataMatchTest, AResultKeepsTheLastRewardThatCameWithOne)
{
    openMatch(kMatcher);
    sessionEvent("EVENT_MATCH_RESULT", {int64_t(host::UserMatchResult::USER_MATCH_PROMOTED),
                                           HostValue::fields({{"rewardId", int64_t(7)}, {"rewardName", "wealth|500"}})});
    sessionEvent("EVENT_MATCH_RESULT", {int64_t(host::UserMatchResult::USER_MATCH_LOST),
                                           HostValue::fields({{"rewardId", int64_t(0)}, {"rewardName", ""}})});
    ASSERT_EQ(countPosts(E::E_EVENT_MATCH_RESULT), 2u);
    EXPECT_EQ(lastPayload(E::E_EVENT_MATCH_RESULT)->result, host::UserMatchResult::USER_MATCH_LOST);
    ASSERT_TRUE(tb().rewardsTb);
    EXPECT_EQ(*tb().rewardsTb, (GameData::RewardList{{"images/Task3/wealth.png", "500"}}));
}

// The relay names the changed fields in updatedFields, and the notices follow from them: one for
// the flags, one for the rank.
TEST_F(GameDataMatchTest, ThePlayersFlagsAndRankFromTheRoomRelay)
{
    openMatch(kMatcher);
    me->matchFlags = kMatcher | kWaitRank;
    me->matchRank = 2;
    me->updatedFields = {host::UserGameFields::MATCH_FLAGS, host::UserGameFields::MATCH_RANK_EX};
    hallEvent(H::EVENT_ROOM_USER_UPDATE, me, int64_t(roomInfo->id));
    EXPECT_THAT(postedIds(), ElementsAre(E::E_EVENT_MATCH_WAIT_RANK.id, E::E_EVENT_MATCH_UPDATE_RANK.id));
    EXPECT_TRUE(lastPayload(E::E_EVENT_MATCH_WAIT_RANK)->on);
    EXPECT_EQ(tb().rank, 2u);

    // The wait-rank bit is still set, yet the notice must say off, because a finished player no
    // longer counts as a matcher.
    me->matchFlags = kMatcher | kFinished | kWaitRank;
    me->updatedFields = {host::UserGameFields::MATCH_FLAGS};
    hallEvent(H::EVENT_ROOM_USER_UPDATE, me, int64_t(roomInfo->id));
    EXPECT_FALSE(lastPayload(E::E_EVENT_MATCH_WAIT_RANK)->on);
    EXPECT_FALSE(tb().isMatcher);
}

// Waiting for a table only starts the animation. The ready message goes out once the player is
// seated and the previous status was the waiting one, which is why lastStatus is set for the
// second update.
TEST_F(GameDataMatchTest, StatusUpdatesOfThePlayer)
{
    openMatch(kMatcher);
    me->status = host::GameDefine::ROOM_US_MATCHING_TABLE;
    me->updatedFields.clear();
    sessionEvent("EVENT_USER_STATUS_UPDATED", {me});
    EXPECT_THAT(postedIds(), ElementsAre(E::E_EVENT_MATCH_TABLE_ANI.id));
    EXPECT_EQ(host().calls().count("GameFrame", "SendGetReady"), 0u);

    me->status = host::GameDefine::ROOM_US_SIT;
    me->lastStatus = host::GameDefine::ROOM_US_MATCHING_TABLE;
    sessionEvent("EVENT_USER_STATUS_UPDATED", {me});
    EXPECT_EQ(host().calls().count("GameFrame", "SendGetReady"), 1u);
}

// Every count is passed on and ends the rematch state, but only 4 sends a sit request; 5 must not.
TEST_F(GameDataMatchTest, AnAuditionRoomSitsThePlayerWhenExactlyFourAreSeated)
{
    Table table;
    table.kind = host::ScoreType::AUDITION;
    openTable(table);
    // 4 comes last because the recorded calls add up over the loop. Placed earlier, its one
    // request would still be counted in the passes that expect none.
    for (int64_t count : {3, 5, 4}) {
        SCOPED_TRACE(count);
        store().setReMatchTbl(true);
        posts.clear();
        sessionEvent("EVENT_MATCHING_CHAIR_USER_COUNT_UPDATE", {count});
        ASSERT_THAT(postedIds(), ElementsAre(E::E_EVENT_MATCH_USER_CNT.id));
        EXPECT_EQ(*lastPayload(E::E_EVENT_MATCH_USER_CNT), count);
        EXPECT_FALSE(store().isReMatchTbl());
        EXPECT_EQ(host().calls().count("RoomSession", "SendSitdown"), count == 4 ? 1u : 0u);
    }
}

// The reason, 2, is both posted and kept in the store. The player's own view 1 stays filled while
// views 2 to 4 are emptied.
TEST_F(GameDataMatchTest, ATableBrokenUpClearsTheOtherSeatsAndKeepsTheReason)
{
    openTable();
    for (uint16_t chair = 1; chair <= 3; ++chair)
        store().setUserData(store().viewOfChair(chair), seatOther(chair, 90 + chair));
    sessionEvent("EVENT_USER_MATCH_TABLE_AGAIN", {int64_t(GameShare::MATH_TABLE_AGAIN_REASON_CONTINUE)});
    ASSERT_THAT(postedIds(), ElementsAre(E::E_EVENT_MATCHTBL_AGAIN.id));
    EXPECT_EQ(*lastPayload(E::E_EVENT_MATCHTBL_AGAIN), std::optional<int64_t>(2));
    EXPECT_EQ(TrelMoor::GameDataProbe::state(store())._matchTblReason, 2);
    for (uint16_t v = 2; v <= 4; ++v)
        EXPECT_FALSE(TrelMoor::GameDataProbe::state(store())._userData[v].gameUser);
    EXPECT_TRUE(TrelMoor::GameDataProbe::state(store())._userData[1].gameUser);
}

// The first value of the relay arrives unchanged as the reason in the posted notice.
TEST_F(GameDataMatchTest, MatchEndsFromTheRoomRelayInAMatchRoom)
{
    openMatch(kMatcher);
    hallEvent(H::EVENT_ROOM_MATCH_ENDED, 3, int64_t(roomInfo->id));
    ASSERT_THAT(postedIds(), ElementsAre(E::E_EVENT_MATCH_ENDED.id));
    EXPECT_EQ(lastPayload(E::E_EVENT_MATCH_ENDED)->reason, 3);
}

} // namespace
} // namespace TrelMoor
