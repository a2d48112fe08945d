// The achievements page of the user centre, its point bar and claim, and the two achievement
// dialogs.
#include "UserCentreFixture.h"

#include "engine/ui/ListView.h"
#include "hall/ui/AchievementRewardListLayer.h"
#include "hall/ui/AchievementSubLayer.h"
#include "hall/ui/ReceiveRewardsLayer.h"
#include "hall/common/WebRecordDecode.h"
#include "hall/ui/UserCentreRules.h"

namespace hall {
namespace {

using nlohmann::json;
using testing::UserCentreFixture;
using Page = UserInfoLayer::Page;

// Shaped like the web answer, with rewards nested under Package, so that test boxes pass through
// the same decoder as real ones.
json box(int64_t id, int64_t points, bool opened, json items = json::array())
{
    return {{"Id", id}, {"ReqPoint", points}, {"IsOpened", opened}, {"Package", {{"PackageItems", items}}}};
}
json reward(int type, int64_t id, int64_t count) { return {{"Type", type}, {"Id", id}, {"Name", "r"}, {"Count", count}}; }

// The records the routes keep, read from answer JSON the way they read it.
AchievementBox boxRecord(const json& value)
{
    AchievementBox out;
    decodeWebRecord(value, out);
    return out;
}

TEST(UserCentreRules, TheBoxOnShowIsTheFirstUnopenedOne)
{
    struct Case {
        json boxes;
        int64_t points;
        // A position in the list, not a box Id; empty when every box has been opened.
        std::optional<size_t> current;
        std::string text;
        double ratio;
    };
    // The text is points, a dot, then the required points. 50 of 200 gives 0.25 and 120 of 200
    // gives 0.6, while 250 of 200 is capped at 1.0. Once all boxes are opened there is no current
    // one, yet text and ratio still measure against the last box, hence "250.200".
    const Case cases[] = {
        // The answer may write its numbers as text.
        {json::array({box(1, 100, true), {{"Id", "2"}, {"ReqPoint", "200"}, {"IsOpened", false}}}), 50, 1, "50.200", 0.25},
        {json::array({box(1, 100, true), box(2, 200, false), box(3, 300, false)}), 120, 1, "120.200", 0.6},
        {json::array({box(1, 100, true), box(2, 200, false)}), 250, 1, "250.200", 1.0},
        {json::array({box(1, 100, true), box(2, 200, true)}), 250, std::nullopt, "250.200", 1.0},
        {json::array({box(1, 100, true), box(2, 200, true)}), 0, std::nullopt, "0.200", 0.0},
        {json::array({box(1, 100, false)}), 0, 0, "0.100", 0.0},
    };
    for (const Case& c : cases) {
        const auto boxes = decodeWebRecords<AchievementBox>(c.boxes);
        // The one choice is passed on to both the text and the ratio, so the two speak of the same
        // box.
        const auto choice = UserCentreRules::chooseBox(boxes);
        EXPECT_EQ(choice.current, c.current) << c.text;
        EXPECT_EQ(UserCentreRules::pointText(c.points, boxes, choice), c.text);
        EXPECT_DOUBLE_EQ(UserCentreRules::pointRatio(c.points, boxes, choice), c.ratio) << c.text;
    }
    // Reaching the requirement exactly is enough: 200 of 200 can be claimed, 199 cannot. An opened
    // box or no box at all is refused whatever the points.
    EXPECT_TRUE(UserCentreRules::canClaim(boxRecord(box(2, 200, false)), 200));
    EXPECT_FALSE(UserCentreRules::canClaim(boxRecord(box(2, 200, false)), 199));
    EXPECT_FALSE(UserCentreRules::canClaim(boxRecord(box(2, 200, true)), 900));
    EXPECT_FALSE(UserCentreRules::canClaim(std::nullopt, 900));
}

class UserInfoAchievementTest : public UserCentreFixture {
protected:
    // Writes straight into the hall's store, past the web. The tests call it before open() so that
    // the page finds the boxes when it enters.
    void boxes(json list, int64_t points)
    {
        theHallDataMgr().achievementBoxReward = decodeWebRecords<AchievementBox>(list);
        theHallDataMgr().myAchivementPt = points;
    }
    std::shared_ptr<engine::Node> bottom() const { return widget("bottom_panel"); }
    std::shared_ptr<engine::ScrollView> achievements() const { return widget<engine::ScrollView>("achivement_scrollview"); }
    template <class T>
    std::shared_ptr<T> onScene() const
    {
        // Looks only at direct children of the scene and returns the first match. A dialog placed
        // inside the user centre is not found this way.
        for (const auto& child : scene->getChildren())
            if (auto found = std::dynamic_pointer_cast<T>(child))
                return found;
        return nullptr;
    }
};

TEST_F(UserInfoAchievementTest, TheBarShowsTheNextBoxAndATapListsEveryUnopenedBox)
{
    // Box 1 is opened, so box 2 is the one on show and 120 of its 200 points fill 60 percent of
    // the bar.
    boxes(json::array({box(1, 100, true, {reward(0, 0, 500)}), box(2, 200, false, {reward(0, 0, 1000), reward(4, 0, 5)}),
                       box(3, 300, false, {reward(2, 0, 3)})}),
          120);
    open(Page::Achievement);
    EXPECT_EQ(text("my_process_num"), "120.200");
    EXPECT_FLOAT_EQ(widget<engine::LoadingBar>("my_process")->getPercent(), 60);
    // This is the box's Id, not its index, which would be 1.
    EXPECT_EQ(dialog().curRewardId(), 2);
    EXPECT_TRUE(widget("box")->isVisible());
    auto rewards = widget<engine::ScrollView>("reward_scrollView");
    // Only the rewards of the box on show are listed: the first count is box 2's 1000, not the 500
    // of box 1.
    ASSERT_EQ(rewards->getChildrenCount(), 2u);
    EXPECT_EQ(textOf(below(rewards->getChildren()[0], "count")), "1000");
    EXPECT_EQ(below<engine::ImageView>(rewards->getChildren()[1], "img")->getRenderFile().name(), "images/Task3/diamond.png");
    // The frame grows by one cell and the gap for the second reward.
    EXPECT_FLOAT_EQ(widget("reward_border")->getContentSize().width, 110 + 90 + 5);
    // 120 points fall short of 200, so the box shows its still picture and not the animation that
    // marks it as ready.
    EXPECT_FALSE(bottom()->getChildByTag(UserInfoLayer::kReadyAnimationTag));

    // A box that cannot be claimed yet answers a tap with the list of rewards instead of a claim.
    tapNamed("box");
    EXPECT_TRUE(web().requests().size() == 3u) << "no claim: only the three requests on entry";
    auto list = onScene<AchievementRewardListLayer>();
    ASSERT_TRUE(list);
    auto rows = std::dynamic_pointer_cast<engine::ListView>(GameClientLibUtil::seekChildByName(list, "reward_listView"));
    // Box 1 is left out because it is opened; the other two keep their order, with 200 before 300.
    ASSERT_EQ(rows->getItemCount(), 2u);
    EXPECT_EQ(textOf(below(rows->getItem(0), "ac_count")), "200");
    EXPECT_EQ(textOf(below(rows->getItem(1), "ac_count")), "300");
    EXPECT_EQ(below<engine::ScrollView>(rows->getItem(0), "reward_scrollView")->getChildrenCount(), 2u);
    EXPECT_TRUE(below<engine::Widget>(rows->getItem(1), "reward_btn")->isEnabled());
    // The first wait lets the list finish its entrance before the back key, the second lets it
    // finish closing. Back must take away the list alone and leave the user centre beneath it.
    step(0.3);
    pressBack();
    step(0.3);
    EXPECT_FALSE(onScene<AchievementRewardListLayer>());
    EXPECT_TRUE(dialogOnScene());
}

TEST_F(UserInfoAchievementTest, AClaimableBoxIsClaimedAndOpensAtTheAnimationsEvent)
{
    // 250 points cover the 200 that the second box needs, so it can be claimed at once. Its Id is
    // also 200, which is the number at the end of the claim path.
    boxes(json::array({box(1, 100, true), box(200, 200, false, {reward(0, 0, 1000)})}), 250);
    // Set before open() because the page asks for the list as it enters; an unsuccessful answer
    // leaves the two boxes above in place.
    web().route("/v2/achievement/app/1/rewardList", [](const auto&) {
        return testsupport::ScriptedWebServer::Answer{200, R"({"IsSuccess":false})"}; // keeps the store
    });
    open(Page::Achievement);
    auto ready = bottom()->getChildByTag(UserInfoLayer::kReadyAnimationTag);
    ASSERT_TRUE(ready);
    // The ready animation takes the place of the still picture at the same position, so the two
    // are never to be seen together.
    EXPECT_FALSE(widget("box")->isVisible());
    EXPECT_EQ(ready->getPosition(), widget("box")->getPosition());

    // Drops the requests sent on entry, so the claim is the first and only one in the log.
    web().clear();
    web().route("/v2/achievement/app/1/reward/200", [](const auto&) {
        return testsupport::ScriptedWebServer::Answer{
            200, R"({"IsSuccess":true,"Package":{"PackageItems":[{"Type":0,"Id":0,"Name":"w","Count":1000},{"Type":4,"Id":0,"Name":"d","Count":3}]}})"};
    });
    tapWidget(below(ready, "box_click_img"));
    ASSERT_EQ(requestPaths(), (std::vector<std::string>{"POST /v2/achievement/app/1/reward/200"}));
    EXPECT_EQ(web().requests()[0].params.at("Uid"), "4242");
    step(0.1); // the answer arrives
    // The answer swaps the ready animation for the opening one and brings up the rewards, while
    // the bar waits for the event near the animation's end. Until then the claimed box stays the
    // current one.
    EXPECT_FALSE(bottom()->getChildByTag(UserInfoLayer::kReadyAnimationTag));
    auto opening = bottom()->getChildByTag(UserInfoLayer::kOpenAnimationTag);
    ASSERT_TRUE(opening);
    auto popUp = onScene<ReceiveRewardsLayer>();
    ASSERT_TRUE(popUp) << "the rewards show at once";
    EXPECT_EQ(text("my_process_num"), "250.200"); // not yet moved on
    EXPECT_EQ(dialog().curRewardId(), 200);

    // No unopened box is left now. The text and the full bar fall back to the last box, 250 of 200
    // capped at 100 percent, while box, frame and current id are cleared; id 0 means no box on
    // show.
    step(0.6); // past "ac_rw_end"
    EXPECT_EQ(text("my_process_num"), "250.200");
    EXPECT_FLOAT_EQ(widget<engine::LoadingBar>("my_process")->getPercent(), 100);
    EXPECT_FALSE(widget("box")->isVisible());
    EXPECT_FALSE(widget("reward_border")->isVisible());
    EXPECT_EQ(dialog().curRewardId(), 0);
    // The claim marks the box in the shared store itself. The request count below stays at 1, so
    // the list is not fetched again to learn this.
    EXPECT_TRUE(theHallDataMgr().achievementBoxReward[1].IsOpened);
    EXPECT_FALSE(bottom()->getChildByTag(UserInfoLayer::kOpenAnimationTag));
    tapNamed("box"); // no box on show: nothing
    EXPECT_EQ(web().requests().size(), 1u);
}

TEST_F(UserInfoAchievementTest, AFailedClaimToastsItsMessageAndKeepsTheBox)
{
    boxes(json::array({box(200, 200, false)}), 250);
    open(Page::Achievement);
    // A refusal that did arrive shows its own message, and the ready animation stays, so the box
    // can still be claimed.
    hubAnswer({{"IsSuccess", false}, {"Message", "too late"}});
    EXPECT_EQ(theHallDataMgr().toastMsg, "too late");
    EXPECT_TRUE(bottom()->getChildByTag(UserInfoLayer::kReadyAnimationTag));
    // No answer at all must not be taken for success: no rewards pop up and the stored box stays
    // unopened.
    hubAnswer(nullptr, false);
    EXPECT_FALSE(onScene<ReceiveRewardsLayer>());
    EXPECT_FALSE(theHallDataMgr().achievementBoxReward[0].IsOpened);
}

TEST_F(UserInfoAchievementTest, WithoutBoxesTheBarKeepsItsStartingLook)
{
    // boxes() is not called, so there is no box to measure against: the text stays at "0.0" and a
    // tap on the box opens no list.
    open(Page::Achievement);
    EXPECT_EQ(text("my_process_num"), "0.0");
    EXPECT_FLOAT_EQ(widget<engine::LoadingBar>("my_process")->getPercent(), 0);
    tapNamed("box");
    EXPECT_FALSE(onScene<AchievementRewardListLayer>());
}

TEST_F(UserInfoAchievementTest, CellsShowStagesProgressAndTheAnimationForManyFinishedStages)
{
    // The three records cover an achievement under way (3 of 4 stages), a finished one with its
    // date, and one without UserFinishedChildIds, which counts as no stage finished.
    theHallDataMgr().achievementMainList = decodeWebRecords<Achievement>(json::array({
        {{"Id", 10}, {"Name", "three"}, {"Status", 0}, {"ChildAchievementIds", {1, 2, 3, 4}}, {"UserFinishedChildIds", {1, 2, 3}}},
        {{"Id", 11}, {"Name", "two"}, {"Status", 1}, {"ChildAchievementIds", {5, 6}}, {"UserFinishedChildIds", {5, 6}},
         {"ReceivedTime", "2026-12-01"}},
        // Numbers written as text read as the numbers.
        {{"Id", "12"}, {"Name", "none"}, {"Status", "0"}, {"ChildAchievementIds", {"7", 8, 9}}},
    }));
    open(Page::Achievement);
    auto cells = achievements()->getChildren();
    ASSERT_EQ(cells.size(), 3u);

    auto three = cells[0];
    // Three finished stages replace the still icon with an animation; the next cell, with two,
    // keeps the still one.
    EXPECT_FALSE(below(three, "img")->isVisible());
    auto animation = below(three, "achievement_img");
    ASSERT_TRUE(animation) << "animation/achievement_3.csb in place of the still icon";
    // In these cells the icon follows the last finished stage: 3 out of 1, 2, 3 here and 6 out of
    // 5, 6 below. With none finished it is the first stage, 7.
    EXPECT_EQ(std::dynamic_pointer_cast<engine::ImageView>(animation)->getRenderFile().name(), "achievement/icon/ac_3.png");
    EXPECT_EQ(textOf(below(three, "process_time")), "3/4");
    // The bar is scaled by width: three of four stages of 150 give 112.5.
    EXPECT_FLOAT_EQ(below(three, "process")->getContentSize().width, 150 * 0.75f);
    EXPECT_TRUE(below(three, "process_bg")->isVisible());
    EXPECT_FALSE(below(three, "finished_img")->isVisible());

    auto two = cells[1];
    EXPECT_TRUE(below(two, "img")->isVisible());
    EXPECT_EQ(below<engine::ImageView>(two, "img")->getRenderFile().name(), "achievement/icon/ac_6.png");
    // A finished achievement shows the date it was received where the others show their count, and
    // a badge instead of the bar.
    EXPECT_EQ(textOf(below(two, "process_time")), "2026-12-01");
    EXPECT_TRUE(below(two, "finished_img")->isVisible());
    EXPECT_FALSE(below(two, "process_bg")->isVisible());

    auto none = cells[2];
    EXPECT_EQ(below<engine::ImageView>(none, "img")->getRenderFile().name(), "achievement/icon/ac_7.png");
    EXPECT_EQ(textOf(below(none, "process_time")), "0/3");
    EXPECT_FLOAT_EQ(below(none, "process")->getContentSize().width, 0);
    // Only the width shrinks to nothing; the height must stay so the bar can grow again.
    EXPECT_FLOAT_EQ(below(none, "process")->getContentSize().height, 16);

    tapWidget(below(none, "detail"));
    std::shared_ptr<AchievementSubLayer> stages;
    // The stage dialog is a child of the user centre and not of the scene, so onScene() would miss
    // it.
    for (const auto& child : dialog().getChildren())
        if (auto found = std::dynamic_pointer_cast<AchievementSubLayer>(child))
            stages = found;
    ASSERT_TRUE(stages);
    // The record gave its Id as the text "12"; it has to come through as a number and end up in
    // the request path below.
    EXPECT_EQ(stages->achievementId(), 12);
    EXPECT_EQ(requestPaths().back(), "GET /v2/achievement/app/1/subitems/12");
}

class AchievementSubLayerTest : public UserCentreFixture {
protected:
    json stage(int64_t id, int status, json events = json::array(), json items = json::array())
    {
        return {{"Id", id}, {"Name", "stage " + std::to_string(id)}, {"Status", status}, {"Events", events},
                {"Package", {{"PackageItems", items}}}};
    }
    std::shared_ptr<AchievementSubLayer> show(json stages)
    {
        // The layer must be on the scene before the event is sent, or it would not hear it. The
        // event carries an empty answer, as the stages are read from the store, which therefore
        // has to be filled first.
        auto layer = AchievementSubLayer::create();
        scene->addChild(layer);
        step(0.3);
        theHallDataMgr().achievementSubList = decodeWebRecords<AchievementStage>(stages);
        theHallEventMgr().sendUiHandler(HallEventType::EVENT_ACHIEVEMENT_SUB_LIST, WebAnswer{});
        return layer;
    }
    static std::vector<std::shared_ptr<engine::Node>> entries(const std::shared_ptr<AchievementSubLayer>& layer)
    {
        auto view = below<engine::ScrollView>(layer, "detail_scrollView");
        return view->getChildren();
    }
};

TEST_F(AchievementSubLayerTest, StagesFitInOneCentredRow)
{
    // Stage 1 is finished and pays 50, stage 2 has two events of which one writes its count as
    // text, and stage 3 has neither events nor rewards.
    auto layer = show(json::array({stage(1, 1, {{{"Content", "win 3"}, {"CurrentCount", 3}, {"RequireCount", 3}}}, {reward(0, 0, 50)}),
                                   stage(2, 0, {{{"Content", "win 10"}, {"CurrentCount", 4}, {"RequireCount", 10}},
                                                {{"Content", "x"}, {"CurrentCount", "1"}, {"RequireCount", 2}}}),
                                   stage(3, 0)}));
    auto row = entries(layer);
    ASSERT_EQ(row.size(), 3u);
    // View 920 x 360, entries 160 x 300: floor((920 - 480 - 50) / 2) = 195.
    for (size_t i = 0; i < 3; ++i) {
        // The step of 185 is an entry of 160 plus a gap of 25. The entries start at 195, 380 and
        // 565; the last ends at 725, which leaves 195 on the right as well.
        EXPECT_FLOAT_EQ(row[i]->getPositionX(), 195 + float(i) * 185) << i;
        EXPECT_FLOAT_EQ(row[i]->getPositionY(), 60);
    }
    EXPECT_EQ(textOf(below(row[0], "process_text")), "已完成");
    // The amount is written with a leading dot; an empty package gives ".0", as stage 3 shows.
    EXPECT_EQ(textOf(below(row[0], "achivement_count")), ".50");
    EXPECT_EQ(textOf(below(row[0], "description")), "win 3");
    EXPECT_FALSE(below(row[0], "shade")->isVisible());
    // The events of a stage are added up: 4 + 1 done out of 10 + 2 required.
    EXPECT_EQ(textOf(below(row[1], "process_text")), "(5/12)");
    EXPECT_TRUE(below(row[1], "shade")->isVisible());
    EXPECT_EQ(textOf(below(row[2], "achivement_count")), ".0");
    // The arrow points on to the following stage, so the last entry has none.
    EXPECT_TRUE(below(row[1], "arrow")->isVisible());
    EXPECT_FALSE(below(row[2], "arrow")->isVisible());
    EXPECT_EQ(below<engine::ImageView>(row[2], "img")->getRenderFile().name(), "achievement/icon/ac_3.png");
}

TEST_F(AchievementSubLayerTest, OneStageHasNoShadeNoArrowAndManyStagesGoInOneLine)
{
    // An unfinished stage is shaded in a row, as stage 2 was above, but not when it stands alone.
    auto single = entries(show(json::array({stage(1, 0)})));
    ASSERT_EQ(single.size(), 1u);
    EXPECT_FALSE(below(single[0], "shade")->isVisible());
    EXPECT_FALSE(below(single[0], "arrow")->isVisible());

    json many = json::array();
    for (int i = 1; i <= 7; ++i)
        many.push_back(stage(i, 0));
    auto layer = show(many);
    // The layer of the first half is still on the scene and shares the store, so the entries are
    // read from the new layer only.
    auto line = entries(layer);
    ASSERT_EQ(line.size(), 7u);
    for (size_t i = 0; i < 7; ++i)
        EXPECT_FLOAT_EQ(line[i]->getPositionX(), float(i) * 160) << "no gap";
    // Seven entries of 160 need 1120, more than the 920 of the view, so the content has to become
    // wider for scrolling.
    EXPECT_GT(below<engine::ScrollView>(layer, "detail_scrollView")->getInnerContainerSize().width, 920);
}

TEST_F(AchievementSubLayerTest, CloseAndBackAnimateWithoutTheirRegistration)
{
    auto layer = show(json::array({stage(1, 0)}));
    pressBack();
    // Closing is animated, so the layer is still on the scene right after the back key.
    EXPECT_TRUE(layer->getParent());
    // A list of two stages arrives while the layer closes. It must not be drawn, so the single
    // entry from before has to remain.
    theHallDataMgr().achievementSubList = decodeWebRecords<AchievementStage>(json::array({stage(1, 0), stage(2, 0)}));
    theHallEventMgr().sendUiHandler(HallEventType::EVENT_ACHIEVEMENT_SUB_LIST, WebAnswer{});
    EXPECT_EQ(entries(layer).size(), 1u) << "closing ended its registration";
    step(0.3);
    EXPECT_FALSE(layer->getParent());
}

} // namespace
} // namespace hall
