// The tournament overlay and its rank list on a match table: the sign-up countdown, the rank
// button, outcomes held past a deal's result, and the ranking and rules pages.
#include "TableViewFixture.h"

#include "cardgame/views/GameEventEnum.h"
#include "cardgame/views/MatchLayer.h"
#include "cardgame/views/RankLayer.h"
#include "cardgame/views/models/GameData.h"

#include "cardgame/conf/ConstDef.h"

#include "engine/ui/TextAtlas.h"
#include "engine/ui/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "host/MatchInfo.h"
#include "host/MatchInstance.h"
#include "host/RoomSession.h"
#include "host/RoomUser.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace TrelMoor::testing {
namespace {

namespace E = GameEvents;
using host::HostValue;
using host::UserMatchResult;

// Fixture for the tournament overlay. It builds the match, its running instance and the player's
// part in it as host objects, then opens the overlay on them. Tests change the shared instance,
// send the session event that reports the change and read the widgets or the posted animation
// keys.
class MatchLayerTest : public TableViewFixture {
protected:
    // A match room whose player plays in stage 0 (lose-score mode, 16 promoted, out below 300) of
    // `stage`, 7th of 32.
    void openMatch(int stage = host::MATCH_STATUS_STAGE_MATCHING, int64_t remain = 0)
    {
        Table table;
        table.kind = host::ScoreType::MATCH;
        // The store is kept closed here because openMatch creates it by hand further down, once
        // the match data is in place.
        table.openStore = false;
        openTable(table);
        match = std::make_shared<host::MatchInfo>();
        // Two stages, with the player in the one at index 0. The rules page therefore reads "1/2",
        // and its 16 is the number promoted that the outcome tests expect.
        match->stages = {{host::MatchingStageMode::MATCHING_STAGE_MODE_LOSE_SCORE, 16},
                         {host::MatchingStageMode::MATCHING_STAGE_MODE_FIXED_ROUND, 4}};
        match->rewardDetail = "冠军：1000金币";
        session->GetGameRoom()->match = match;
        instance = std::make_shared<host::MatchInstance>();
        instance->index = 3;
        instance->match = match;
        instance->matchStage = stage;
        instance->stageRemainSeconds = remain;
        instance->matchingStageIndex = 0;
        instance->matchingUserCount = 32;
        instance->loseScore = 300;
        me = session->GetMyself();
        me->matchFlags = host::GameDefine::USER_MATCH_FLAG_MATCHER;
        me->matchRank = 7;
        me->matchInstance = instance;
        // The order matters: room, player and instance are filled in first, then the store is
        // created and starts listening, and the overlay comes last, so that it finds the whole
        // match when it enters the scene.
        store().create();
        store().registerScriptHandler();
        overlay = openLayer<MatchLayer>(MatchLayer::kModuleName, {}, 1);
        ASSERT_TRUE(overlay);
        posts.clear();
    }
    // Accepts a null parent, so a lookup under a layer that failed to open gives null instead of a
    // crash.
    engine::NodePtr widget(const std::shared_ptr<engine::Node>& under, const char* path) const
    {
        return under ? under->findDescendantByPath(path) : nullptr;
    }
    std::string atlasText(const char* path) const
    {
        auto atlas = std::dynamic_pointer_cast<engine::TextAtlas>(widget(overlay, path));
        return atlas ? atlas->getString() : "<none>";
    }
    static engine::Vec2 centreOf(const engine::Node& node)
    {
        const engine::Rect box = node.getWorldBoundingBox();
        return {box.midX(), box.midY()};
    }
    // Sends the result the way the room session does. The reward text "wealth|500" comes back from
    // the store as the pair of picture images/Task3/wealth.png and amount "500".
    void result(UserMatchResult r)
    {
        sessionEvent("EVENT_MATCH_RESULT",
                     {int64_t(r), HostValue::fields({{"rewardId", int64_t(1)}, {"rewardName", "wealth|500"}})});
    }
    // The EVENT_PLAY_ANI keys posted so far.
    std::vector<std::string> announced() const
    {
        std::vector<std::string> keys;
        for (const auto& p : posts)
            if (p.id == E::EVENT_PLAY_ANI.id)
                keys.push_back(p.as<BusPayload::PlayAni>()->key);
        return keys;
    }
    // Opens the list through a real tap on the rank button and not by creating it, so the button's
    // handler is tested too. Null means that the button was not found or that the tap opened
    // nothing.
    std::shared_ptr<RankLayer> openRankList()
    {
        auto button = std::dynamic_pointer_cast<engine::Button>(widget(overlay, "rank_btn"));
        if (!button)
            return nullptr;
        tap(centreOf(*button));
        return std::dynamic_pointer_cast<RankLayer>(overlay->getChildByName(RankLayer::kNodeName));
    }
    std::shared_ptr<host::RoomUser> matcher(uint32_t rank, std::string name, int64_t score)
    {
        auto user = std::make_shared<host::RoomUser>();
        user->matchRank = rank;
        user->nickName = std::move(name);
        user->score = score;
        return user;
    }

    // These are the same objects the room and the player point to. A test that writes to instance
    // changes what the overlay reads, with no copy to keep in step.
    std::shared_ptr<host::MatchInfo> match;
    std::shared_ptr<host::MatchInstance> instance;
    std::shared_ptr<host::RoomUser> me;
    std::shared_ptr<MatchLayer> overlay;
};

// --- countdown and rank button ---

TEST_F(MatchLayerTest, TheSignUpCountdownShowsMinutesAndSecondsAndStopsWhenTimeIsOut)
{
    // Minutes are not split into hours: 3725 = 62 * 60 + 5 gives "62" and "05". Both parts are
    // padded to two digits, so 59 seconds give "00" and "59".
    EXPECT_EQ(MatchLayer::countdownTexts(3725), (std::pair<std::string, std::string>{"62", "05"}));
    EXPECT_EQ(MatchLayer::countdownTexts(59), (std::pair<std::string, std::string>{"00", "59"}));
    openMatch(host::MATCH_STATUS_STAGE_ACCEPTSIGN, 3725);
    auto countdown = widget(overlay, "count_down_img");
    ASSERT_TRUE(countdown);
    EXPECT_TRUE(countdown->isVisible());
    EXPECT_EQ(atlasText("count_down_img/minute_img/num_atlas"), "62");
    EXPECT_EQ(atlasText("count_down_img/second_img/num_atlas"), "05");
    EXPECT_FALSE(widget(overlay, "rank_btn")->isVisible()) << "no rank during sign-up";
    // The display goes from 05 to 01 in one tick, so the countdown reads the remaining time from
    // the instance at each tick and does not count down by itself. The advance of 1.05 s is just
    // over one tick.
    instance->stageRemainSeconds = 1;
    director().advance(1.05);
    EXPECT_EQ(atlasText("count_down_img/second_img/num_atlas"), "01");
    instance->stageRemainSeconds = 0;
    director().advance(1.05);
    // A tick that finds no time left hides the countdown and also stops it, so no further ticks
    // run.
    EXPECT_FALSE(countdown->isVisible());
    EXPECT_FALSE(overlay->countdownRunning());
}

TEST_F(MatchLayerTest, NoTimeLeftHidesTheCountdownOnItsFirstTickAndLeavingStopsIt)
{
    openMatch(host::MATCH_STATUS_STAGE_ACCEPTSIGN, 0);
    // The clock has not moved since the overlay opened, so the first tick must run on entering and
    // not a second later.
    EXPECT_FALSE(widget(overlay, "count_down_img")->isVisible());
    EXPECT_FALSE(overlay->countdownRunning());

    // Entering again with time left starts it again.
    overlay->removeFromParent(false);
    // The overlay is out of the scene but kept alive by the fixture's pointer. The time is set
    // before it is added again, because entering is what reads it.
    instance->stageRemainSeconds = 100;
    scene->addChild(overlay, 1);
    EXPECT_TRUE(widget(overlay, "count_down_img")->isVisible());
    EXPECT_TRUE(overlay->countdownRunning());
    overlay->removeFromParent(false);
    // There are still 100 seconds left, so the stop comes from leaving the scene and not from the
    // time running out.
    EXPECT_FALSE(overlay->countdownRunning()) << "stops when the overlay leaves the scene";
}

TEST_F(MatchLayerTest, TheRankButtonReadsRankOfPlayersAndFitsItsText)
{
    openMatch();
    auto button = std::dynamic_pointer_cast<engine::Button>(widget(overlay, "rank_btn"));
    ASSERT_TRUE(button);
    EXPECT_TRUE(button->isVisible());
    EXPECT_FALSE(widget(overlay, "count_down_img")->isVisible());
    auto text = widget(overlay, "rank_btn/rank_text");
    // The player's rank over the number of players still in the stage: matchRank 7 and
    // matchingUserCount 32.
    EXPECT_EQ(textOf(text), "排名：7/32");
    // The button is resized to its text plus a fixed margin, so a longer ranking still fits.
    EXPECT_FLOAT_EQ(button->getContentSize().width, text->getContentSize().width + MatchLayer::kRankButtonMargin);
    // Fewer players left in the instance.
    instance->matchingUserCount = 20;
    // The event carries the instance together with the list of fields that changed. The rank stays
    // 7 while the total drops to 20.
    instance->updatedFields = {host::MatchInstanceFields::MATCHINST_FIELD_MATCHING_USER_COUNT};
    sessionEvent("EVENT_MATCH_INSTANCE_UPDATED", {instance});
    EXPECT_EQ(textOf(text), "排名：7/20");
}

// --- outcomes ---

TEST_F(MatchLayerTest, OutcomesBetweenDealsAreAnnouncedAtOnce)
{
    openMatch();
    struct Case {
        UserMatchResult result;
        const char* key;
    };
    // Promotion and elimination share the key "match_result" and differ in the payload's flag; a
    // win has its own key and carries rewards instead of a winner count.
    for (const Case& c : {Case{UserMatchResult::USER_MATCH_PROMOTED, "match_result"},
                          Case{UserMatchResult::USER_MATCH_LOST, "match_result"},
                          Case{UserMatchResult::USER_MATCH_WIN, "match_rank"}}) {
        // The check below wants exactly one key, so the posts of the previous case must be gone.
        posts.clear();
        result(c.result);
        ASSERT_THAT(announced(), ::testing::ElementsAre(c.key));
        const auto* ani = lastPayload(E::EVENT_PLAY_ANI);
        if (c.result == UserMatchResult::USER_MATCH_WIN) {
            // The pointer form of any_cast gives null when the type does not match, so the ASSERT
            // below also checks that the key came with the right payload.
            const auto* rank = std::any_cast<BusPayload::AniMatchRank>(&ani->arguments);
            ASSERT_TRUE(rank);
            EXPECT_EQ(rank->rank, 7u);
            EXPECT_EQ(rank->rewards, (GameData::RewardList{{"images/Task3/wealth.png", "500"}}));
        } else {
            const auto* outcome = std::any_cast<BusPayload::AniMatchResult>(&ani->arguments);
            ASSERT_TRUE(outcome);
            EXPECT_EQ(outcome->promoted, c.result == UserMatchResult::USER_MATCH_PROMOTED);
            EXPECT_EQ(outcome->rank, 7u);
            // The 16 is not part of the session event; it comes from the stage the player is in,
            // the first of the two set up in openMatch.
            EXPECT_EQ(outcome->winnerCount, 16u);
        }
        EXPECT_FALSE(overlay->hasPendingAnnouncement());
    }
}

TEST_F(MatchLayerTest, AnOutcomeDuringADealsEndWaitsForTheResultAndOnlyTheLatestIsAnnounced)
{
    openMatch();
    // While the store says the deal is ending, results are held back. There is room for one: the
    // elimination replaces the promotion that was waiting.
    store().setGameEnding(true);
    result(UserMatchResult::USER_MATCH_PROMOTED);
    result(UserMatchResult::USER_MATCH_LOST);
    EXPECT_TRUE(announced().empty());
    EXPECT_TRUE(overlay->hasPendingAnnouncement());
    // The flag is cleared before the result panel closes. The close event is what releases the
    // waiting outcome.
    store().setGameEnding(false);
    postEvent(E::EVENT_RESULT_CLOSE);
    ASSERT_THAT(announced(), ::testing::ElementsAre("match_result"));
    // A flag of false means that the elimination, the later of the two, was announced.
    EXPECT_FALSE(std::any_cast<BusPayload::AniMatchResult>(&lastPayload(E::EVENT_PLAY_ANI)->arguments)->promoted);
    postEvent(E::EVENT_RESULT_CLOSE);
    EXPECT_EQ(announced().size(), 1u) << "announced once";
}

TEST_F(MatchLayerTest, AnUnknownResultLeavesAWaitingOutcomeAsItIs)
{
    openMatch();
    store().setGameEnding(true);
    result(UserMatchResult::USER_MATCH_PROMOTED);
    // The value 9 stands for a result the overlay does not know. It must neither replace the
    // waiting promotion nor clear it, so closing the result still announces the promotion.
    result(static_cast<UserMatchResult>(9));
    postEvent(E::EVENT_RESULT_CLOSE);
    ASSERT_THAT(announced(), ::testing::ElementsAre("match_result"));
    EXPECT_TRUE(std::any_cast<BusPayload::AniMatchResult>(&lastPayload(E::EVENT_PLAY_ANI)->arguments)->promoted);
}

// --- the rank list ---

TEST_F(MatchLayerTest, TheRankListShowsMedalsForTheFirstThreeAndALaterDuplicateTakesTheRow)
{
    openMatch();
    // Out of order on purpose, with rank 2 given twice and a null at the end. Six entries make
    // four rows: the null is skipped and the second entry for rank 2 takes the place of the first.
    instance->matchers = {matcher(4, "丁", 80), matcher(1, "甲", 300), matcher(2, "乙", 200), matcher(3, "丙", 150),
                          matcher(2, "乙二", 190), nullptr};
    auto list = openRankList();
    ASSERT_TRUE(list);
    auto rows = std::dynamic_pointer_cast<engine::ListView>(widget(list, "rank_img/rank_list"));
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->getItemCount(), 4u);
    const char* names[] = {"甲", "乙二", "丙", "丁"};
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        auto row = rows->getItem(i);
        auto medal = std::dynamic_pointer_cast<engine::ImageView>(row->findDescendantByName("rank_img"));
        auto place = row->findDescendantByName("rank_text");
        ASSERT_TRUE(medal && place);
        // Row i holds rank i + 1. Ranks 1 to 3 show a medal picture and hide the number; from rank
        // 4 on it is the other way round, so the last row reads "4".
        EXPECT_EQ(medal->isVisible(), i < 3);
        EXPECT_EQ(place->isVisible(), i >= 3);
        if (i < 3)
            EXPECT_EQ(medal->getRenderFile().name(), ConstDef::TM_IMG_RANK[i]);
        else
            EXPECT_EQ(textOf(place), "4");
        EXPECT_EQ(textOf(row->findDescendantByName("nickname_text")), names[i]);
    }
    // The score also comes from the later entry, 190 and not 200, so the whole row was replaced
    // and not just its name.
    EXPECT_EQ(textOf(rows->getItem(1)->findDescendantByName("score_text")), "190");
    // A new ranking redoes the list from empty.
    instance->matchers = {matcher(1, "甲", 310)};
    postEvent(E::E_EVENT_MATCH_UPDATE_RANK);
    // One row and not five: the old rows are removed before the new ranking is filled in.
    EXPECT_EQ(rows->getItemCount(), 1u);
}

TEST_F(MatchLayerTest, TheRulesReadTheStageAndItsModeAndOnlyThePromotionRuleFollowsTheLoseScore)
{
    // The limit of 300 is passed in all three calls, but only the lose-score mode puts it into the
    // text; the other two modes stop after the number promoted.
    EXPECT_EQ(RankLayer::promotionRule(16, int(host::MatchingStageMode::MATCHING_STAGE_MODE_LOSE_SCORE), 300),
              "16人晋级  300分淘汰");
    EXPECT_EQ(RankLayer::promotionRule(16, int(host::MatchingStageMode::MATCHING_STAGE_MODE_TIMEOUT), 300), "16人晋级");
    EXPECT_EQ(RankLayer::promotionRule(16, int(host::MatchingStageMode::MATCHING_STAGE_MODE_FIXED_ROUND), 300), "16人晋级");
    EXPECT_EQ(RankLayer::stageModeName(int(host::MatchingStageMode::MATCHING_STAGE_MODE_TIMEOUT)), "定时排名");
    EXPECT_EQ(RankLayer::stageModeName(int(host::MatchingStageMode::MATCHING_STAGE_MODE_LOSE_SCORE)), "打立出局");
    EXPECT_EQ(RankLayer::stageModeName(int(host::MatchingStageMode::MATCHING_STAGE_MODE_FIXED_ROUND)), "定局积分");
    // A mode without a name gives an empty text, not a neighbouring mode's name.
    EXPECT_EQ(RankLayer::stageModeName(7), "");

    openMatch();
    auto list = openRankList();
    ASSERT_TRUE(list);
    // The stage index counts from 0 and the page from 1, so index 0 of two stages reads "1/2".
    EXPECT_EQ(textOf(widget(list, "rule_img/stage_index_text")), "1/2");
    EXPECT_EQ(textOf(widget(list, "rule_img/stage_mode_text")), "打立出局");
    EXPECT_EQ(textOf(widget(list, "rule_img/stage_win_text")), "16人晋级  300分淘汰");
    EXPECT_EQ(textOf(widget(list, "rule_img/match_rewards_scroll/match_rewards_text")), "冠军：1000金币");

    // The limit changes: only the promotion rule is redone.
    instance->loseScore = 450;
    // With no changed fields listed, it is the event itself that has to bring the new limit to the
    // page.
    instance->updatedFields = {};
    sessionEvent("EVENT_MATCH_LOSE_SCORE_UPDATED", {instance});
    EXPECT_EQ(textOf(widget(list, "rule_img/stage_win_text")), "16人晋级  450分淘汰");
    // Plants a mark in a text that the event should leave alone. If the whole page were rebuilt,
    // the "x" would turn back into "1/2".
    std::dynamic_pointer_cast<engine::Text>(widget(list, "rule_img/stage_index_text"))->setString("x");
    sessionEvent("EVENT_MATCH_LOSE_SCORE_UPDATED", {instance});
    EXPECT_EQ(textOf(widget(list, "rule_img/stage_index_text")), "x");
}

TEST_F(MatchLayerTest, ATouchBesideThePagesGoesBackFromTheRulesThenCloses)
{
    openMatch();
    auto list = openRankList();
    ASSERT_TRUE(list);
    EXPECT_FALSE(list->rulesShown());
    EXPECT_TRUE(widget(list, "rank_img")->isVisible());
    auto rules = std::dynamic_pointer_cast<engine::Button>(widget(list, "rank_img/rule_btn"));
    ASSERT_TRUE(rules);
    // The rules replace the ranking on the same layer: one page is hidden as the other is shown,
    // and the layer itself stays.
    tap(centreOf(*rules));
    EXPECT_TRUE(list->rulesShown());
    EXPECT_FALSE(widget(list, "rank_img")->isVisible());
    // A touch on the page itself changes nothing.
    tap(centreOf(*widget(list, "rule_img")));
    EXPECT_TRUE(list->rulesShown());
    // A point near the corner, outside both pages. The first touch there goes back from the rules
    // to the ranking and must leave the list open.
    tap({20, 20});
    EXPECT_FALSE(list->rulesShown());
    EXPECT_TRUE(widget(list, "rank_img")->isVisible());
    EXPECT_TRUE(list->getParent());
    tap({20, 20});
    // The test's own pointer keeps the list alive after it closes, so its missing parent can still
    // be read. The overlay no longer finds it by name either.
    EXPECT_FALSE(list->getParent());
    EXPECT_FALSE(overlay->getChildByName(RankLayer::kNodeName));
}

} // namespace
} // namespace TrelMoor::testing
