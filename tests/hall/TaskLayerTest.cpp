// The daily tasks dialog on the hub's answers: what it asks and when, its rows, the activity bar
// and boxes, claims and claim-all, going to a quest, the sign-in row and closing.
#include "SocialDialogFixture.h"

#include "engine/network/HttpClient.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "hall/common/TextUtil.h"
#include "hall/config/ClientString.h"
#include "hall/config/HallConfigMgr.h"
#include "hall/config/HallConstants.h"
#include "hall/config/ServiceString.h"
#include "hall/core/UrlCommand.h"
#include "hall/core/TmApiRequest.h"
#include "hall/common/WebAnswer.h"
#include "hall/mgrs/HallEventType.h"
#include "hall/init/HallStartup.h"
#include "hall/ui/ReceiveRewardsLayer.h"
#include "hall/ui/TaskLayer.h"
#include "hall/ui/ToastLayer.h"
#include "host/fake/FakeConfigMgr.h"
#include "host/fake/FakeMyself.h"
#include "support/GoldenPicture.h"
#include "support/ScriptedWebServer.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

namespace hall {
namespace {

using Json = nlohmann::json;

// Drives the tasks dialog mostly without real web answers: questJson and activity build quest
// lists, and the tests send them as hub events while the scripted server replies with empty lists
// and records what was asked. Quests of type 7 feed the activity boxes and their thresholds, and
// an untyped list feeds the rows. The user's score is read from the fake user, so a test sets it
// before the dialog or an update event needs it. The activity maximum outlives a dialog, which is
// why the fixture resets it around each test.
Json questJson(int64_t id, std::string title, int64_t status, bool rewarded, int64_t current, int64_t goal,
               Json rewards = Json::array(), int type = 1)
{
    return {{"QuestId", id},   {"QuestType", type},       {"Title", std::move(title)},
            {"Status", status}, {"Rewarded", rewarded},   {"Sort", id},
            {"Events", {{{"EventCount", goal}, {"CurrentCount", current}}}},
            {"Package", {{"PackageItem", std::move(rewards)}}}};
}

// The goal serves as the box's threshold. CurrentCount stays 0 because the boxes go by the user's
// activeScore: with a score of 45, activity(10, 30) is reached all the same.
Json activity(int64_t id, int64_t goal, int64_t status = 1, bool rewarded = false)
{
    return questJson(id, "活跃" + std::to_string(goal), status, rewarded, 0, goal, Json::array({{{"PackageType", 0}, {"Param1", 100}}}), 7);
}

class TaskLayerTest : public testing::SocialDialogFixture {
protected:
    void SetUp() override
    {
        SocialDialogFixture::SetUp();
        // The maximum is static, so a value left by another test would change the bar's
        // percentages here.
        TaskLayer::resetActivityMaxForTests();
        // Answers are injected on the hub; the server keeps them empty.
        web->answerAll({200, "[]", {}});
    }
    void releaseDialog() override { dialog.reset(); }
    void TearDown() override
    {
        // Reset again on the way out, so that later tests in the same process don't inherit this
        // test's thresholds.
        TaskLayer::resetActivityMaxForTests();
        SocialDialogFixture::TearDown();
    }
    void open()
    {
        // Half a second is enough for both opening requests, first the activity list and then the
        // whole list, so tests that count requests later clear the server after this.
        dialog = TaskLayer::create();
        scene->addChild(dialog);
        step(0.5);
    }
    void answerList(const Json& list, std::optional<int> type = std::nullopt)
    {
        // The type travels with the event as it would with a request: 7 marks the activity list,
        // and no type marks the whole list. The server isn't involved, so no request is recorded.
        theHallEventMgr().sendUiHandler(HallEventType::EVENT_TASK, WebAnswer::decode(true, list), type);
        step(0.01);
    }
    std::vector<std::string> rowTitles() const
    {
        std::vector<std::string> titles;
        for (const auto& row : dialog->list()->getItems())
            titles.push_back(textOf(row, "title_text"));
        return titles;
    }
    static std::string textOf(const engine::NodePtr& under, std::string_view name)
    {
        // A missing node and a node that isn't a Text both give "(none)", which keeps them apart
        // from a text that is present but empty.
        auto text = std::dynamic_pointer_cast<engine::Text>(under->findDescendantByName(name));
        return text ? text->getString() : "(none)";
    }
    float barPercent() const
    {
        // The bar is animated, so the value depends on how much time was stepped since the score
        // or the thresholds changed.
        return std::dynamic_pointer_cast<engine::LoadingBar>(dialog->findDescendantByName("activity_bar"))->getPercent();
    }
    std::shared_ptr<ReceiveRewardsLayer> rewardsShown() const
    {
        // Looks at direct children and returns the first match. A test that expects a new layer,
        // or none, has to remove an earlier one first.
        for (const auto& child : dialog->getChildren())
            if (auto r = std::dynamic_pointer_cast<ReceiveRewardsLayer>(child))
                return r;
        return nullptr;
    }
    size_t requestsTo(std::string_view path) const
    {
        // Compares the path without its parameters, so the typed and the untyped quest list both
        // count under "/v2/UserQuests".
        return size_t(std::count_if(web->requests().begin(), web->requests().end(),
                                    [&](const auto& r) { return r.path == path; }));
    }

    // Shares ownership with the scene. A dialog that removed itself therefore stays alive here,
    // and tests can still ask it for its parent.
    std::shared_ptr<TaskLayer> dialog;
};

TEST_F(TaskLayerTest, OpeningAsksForTheActivityFirstThenTheWholeListWhileWaiting)
{
    // A delay of a minute keeps both requests unanswered, so the waiting state can be seen. open()
    // isn't used because it would step past the moment when only the first request is out.
    web->answerAll({200, "[]", std::chrono::milliseconds(60000)});
    dialog = TaskLayer::create();
    scene->addChild(dialog);
    director().stepFrames(2);
    ASSERT_EQ(web->requests().size(), 1u);
    EXPECT_EQ(web->requests()[0].params.at("Type"), "7");
    // The activity request goes out without the indicator; the later request for the whole list
    // puts it up.
    EXPECT_FALSE(dialog->isWaiting());
    EXPECT_EQ(theHallConfigMgr()._lastTaskClickDate, TextUtil::dayMark());
    step(0.5);
    ASSERT_EQ(web->requests().size(), 2u);
    EXPECT_EQ(web->requests()[1].params.count("Type"), 0u);
    EXPECT_TRUE(dialog->isWaiting());
    // Whichever answer comes first takes the indicator down.
    answerList(Json::array({activity(1, 30)}), 7);
    EXPECT_FALSE(dialog->isWaiting());
}

TEST_F(TaskLayerTest, RowsAreOrderedWithTheSignInRowOnTop)
{
    open();
    answerList(Json::array({questJson(1, "A", 1, false, 7, 5, Json::array({{{"PackageType", 0}, {"Param1", 800}}})),
                            questJson(2, "B", 2, false, 5, 5), questJson(3, "C", 2, true, 5, 5),
                            questJson(4, "D", 2, false, 5, 5), questJson(5, "E", 0, false, 1, 5)}));
    // After the sign-in row come the unclaimed quests of status 2, then status 0, then status 1,
    // and the claimed one last. Between equals the higher Sort goes first, so D with 4 stands
    // before B with 2.
    EXPECT_EQ(rowTitles(), (std::vector<std::string>{TaskLayer::kSignInTitle, "D", "B", "E", "A", "C"}));
    const auto rows = dialog->list()->getItems();
    const auto& a = rows[4];
    EXPECT_EQ(textOf(a, "cur_text"), "7");
    EXPECT_EQ(textOf(a, "goal_text"), "/5");
    EXPECT_EQ(textOf(a, "reward_text"), "800");
    // Progress of 7 out of 5 would be 140 percent. The bar stops at 100, while the text still
    // shows the 7.
    EXPECT_FLOAT_EQ(std::dynamic_pointer_cast<engine::LoadingBar>(a->findDescendantByName("progress_bar"))->getPercent(), 100);
    EXPECT_FALSE(rows[5]->findDescendantByName("action_btn")) << "a claimed row has no button";
    EXPECT_FALSE(rows[0]->findDescendantByName("reward_text")->isVisible());

    // Setting this option takes the sign-in row away, so an empty list leaves no rows at all.
    host().configMgr().switchOptions = HallConstants::SWTICH_OPT_SIGN_IN;
    answerList(Json::array());
    EXPECT_TRUE(rowTitles().empty());
    // A refused list keeps the quests held.
    host().configMgr().switchOptions = 0;
    answerList({{"IsSuccess", false}});
    // The quests held are the empty list from above, so what remains is the sign-in row, back now
    // that the option is cleared.
    EXPECT_EQ(rowTitles(), (std::vector<std::string>{TaskLayer::kSignInTitle}));
}

TEST_F(TaskLayerTest, ActivityBoxesFollowTheScoreAndTheThresholds)
{
    host().myself().activeScore = 45;
    open();
    // The list is out of order on purpose: id 11 comes first, but id 10 with the lowest threshold,
    // 30, must land in box 1.
    answerList(Json::array({activity(11, 60), activity(10, 30), activity(12, 90), activity(13, 120), activity(14, 150)}), 7);
    // A score of 45 has passed 30 but not 60, so box 1 alone shakes, and mark 1 is disabled while
    // mark 2 stays enabled.
    EXPECT_TRUE(dialog->boxShakes(1));
    for (int box = 2; box <= 5; ++box)
        EXPECT_FALSE(dialog->boxShakes(box) || dialog->boxOpen(box)) << box;
    EXPECT_FALSE(std::dynamic_pointer_cast<engine::Button>(dialog->findDescendantByName("mark_1"))->isEnabled());
    EXPECT_TRUE(std::dynamic_pointer_cast<engine::Button>(dialog->findDescendantByName("mark_2"))->isEnabled());
    EXPECT_EQ(textOf(dialog->findDescendantByName("mark_3"), "label_text"), "90");
    EXPECT_EQ(textOf(dialog, "total_text"), "45");
    step(1.0);
    // 45 of the highest threshold, 150, is 30 percent. The second stepped before gives the bar
    // time to get there.
    EXPECT_NEAR(barPercent(), 30, 0.01);

    // Three activity quests: the third threshold is the maximum, for the next dialog too.
    answerList(Json::array({activity(1, 20), activity(2, 40), activity(3, 90, 2, true)}), 7);
    EXPECT_EQ(TaskLayer::activityMax(), 90);
    EXPECT_TRUE(dialog->boxOpen(3)) << "a claimed quest opens its box";
    EXPECT_EQ(textOf(dialog->findDescendantByName("mark_4"), "label_text"), "120") << "labels without a threshold stay";
    // The old dialog must leave the scene before open() puts a new one in the same pointer. The
    // server has only empty lists for the new one, so the 90 can't come from its own answers.
    dialog->removeFromParent();
    open();
    EXPECT_EQ(TaskLayer::activityMax(), 90);
    // A tap on a box whose quest is claimed later does nothing; box 4 has no quest.
    const size_t before = web->requests().size();
    dialog->onBoxClicked(4);
    EXPECT_EQ(web->requests().size(), before);
}

TEST_F(TaskLayerTest, TheBarMovesAfterHalfASecondInSteps)
{
    open();
    answerList(Json::array(), 7);
    host().myself().activeScore = 3;
    // The event carries no data. The score and the field that changed must both be on the user
    // before it is sent.
    host().myself().updatedFields = {ServiceString::UpdateDefine::USER_FIELD_DAILY_ACTIVE_SCORE};
    theHallEventMgr().sendUiHandler(HallEventType::EVENT_USER_UPDATE);
    step(0.5);
    EXPECT_FLOAT_EQ(barPercent(), 0);
    // Only 0.06 seconds more take the bar from 0 to 2, which places the start of the movement
    // right after the half second.
    step(0.06);
    EXPECT_NEAR(barPercent(), 2, 0.01);
}

TEST_F(TaskLayerTest, ABoxTapClaimsOrShowsTheRewardTip)
{
    host().myself().activeScore = 100;
    open();
    answerList(Json::array({activity(1, 30, 2), activity(2, 60), activity(3, 90), activity(4, 120)}), 7);
    // The claim must stay unanswered, or its answer could take the indicator down before
    // isWaiting() is checked. The script is changed after open() so that the opening requests are
    // answered as usual.
    web->answerAll({200, "[]", std::chrono::milliseconds(60000)});
    // Drops the requests made by opening, so the count below holds just the claim.
    web->clear();
    dialog->onBoxClicked(1);
    step(0.1);
    ASSERT_EQ(web->requests().size(), 1u);
    EXPECT_EQ(web->requests()[0].path, "/v2/TaskReward/1");
    EXPECT_TRUE(dialog->isWaiting());

    // Box 4 needs 120 and the score is 100, so the tap shows the tip where box 1, whose quest has
    // status 2, sent a claim.
    dialog->onBoxClicked(4);
    auto tip = dialog->findDescendantByName("tip_img");
    auto box = dialog->findDescendantByName("box_4");
    ASSERT_TRUE(tip->isVisible());
    // The width depends on the tip's own height: a height of 40 would give 190. The position is
    // then the box's x less that width, so the size has to be settled before the tip is placed.
    EXPECT_FLOAT_EQ(tip->getContentSize().width, 150 + tip->getContentSize().height);
    EXPECT_FLOAT_EQ(tip->getPositionX(), box->getPositionX() - tip->getContentSize().width);
    EXPECT_FLOAT_EQ(tip->getPositionY(), box->getPositionY() + 20);
    // A touch outside the tip only hides it.
    tap({5, 5});
    step(0.1);
    EXPECT_FALSE(tip->isVisible());
    EXPECT_TRUE(dialog->getParent());
}

TEST_F(TaskLayerTest, ClaimsShowTheirRewardsAndAskAgain)
{
    open();
    web->clear();
    // The claim's answer is sent straight to the hub, so no claim request is needed and the
    // requests counted below are the ones that follow the answer.
    theHallEventMgr().sendUiHandler(HallEventType::EVENT_TASK_REWARD,
                                    WebAnswer::decode(true, {{"IsSuccess", true}, {"WealthCount", 500}, {"DiamondCount", 3}}));
    step(0.1);
    auto rewards = rewardsShown();
    ASSERT_TRUE(rewards);
    EXPECT_EQ(requestsTo("/v2/UserQuests"), 2u);
    ASSERT_EQ(web->requests().size(), 2u);
    // After a claim the order is the reverse of opening: the whole list first, then the activity
    // list.
    EXPECT_EQ(web->requests()[0].params.count("Type"), 0u);
    EXPECT_EQ(web->requests()[1].params.at("Type"), "7");
    // Without this, rewardsShown() would still find the first layer, and the check for none after
    // the empty claim-all would fail.
    rewards->removeFromParent();

    theHallEventMgr().sendUiHandler(HallEventType::EVENT_TASK_REWARD,
                                    WebAnswer::decode(true, {{"IsSuccess", false}, {"Message", "已领取过"}}));
    EXPECT_EQ(toasts.back(), "已领取过");
    // A failed request has no message of its own, so the client's general text is shown instead.
    theHallEventMgr().sendUiHandler(HallEventType::EVENT_TASK_REWARD, WebAnswer::decode(false, nullptr));
    EXPECT_EQ(toasts.back(), ClientString::STRING_FAILED_TO_GET_DATA);

    web->clear();
    // A successful claim-all with an empty array means nothing was claimed: a toast, no rewards
    // layer and no new request for the lists.
    theHallEventMgr().sendUiHandler(HallEventType::EVENT_TASK_ONE_KEY_COLLECTION, WebAnswer::decode(true, Json::array()));
    step(0.1);
    EXPECT_EQ(toasts.back(), ClientString::STRING_TASK_NOT_REWARD);
    EXPECT_FALSE(rewardsShown());
    EXPECT_TRUE(web->requests().empty());
    // Both answers hold item 5, so the case also covers one item id arriving twice in a single
    // claim-all.
    const Json two = Json::array({{{"WealthCount", 100}, {"Items", {{{"ItemId", 5}, {"ItemCount", 2}}}}},
                                  {{"WealthCount", 50}, {"Items", {{{"ItemId", 5}, {"ItemCount", 2}}}}}});
    theHallEventMgr().sendUiHandler(HallEventType::EVENT_TASK_ONE_KEY_COLLECTION, WebAnswer::decode(true, two));
    step(0.1);
    EXPECT_TRUE(rewardsShown());
    // Counted since the last clear(). The empty claim-all added nothing, so both requests belong
    // to this one.
    EXPECT_EQ(requestsTo("/v2/UserQuests"), 2u);
}

TEST_F(TaskLayerTest, GoingPassesTheAddressWithTheQuestAndCloses)
{
    std::vector<std::pair<UrlCommand::Params, std::optional<int64_t>>> heard;
    // The command keeps heard by reference, so it may run only while this test's vector exists.
    UrlCommand::table().add("goto_test", [&](const UrlCommand::Params& params, const UrlOrigin& origin) {
        heard.emplace_back(params, origin.questId);
        return std::optional<bool>(true);
    });
    open();
    Json noUrl = questJson(8, "无处可去", 0, false, 0, 3);
    Json withUrl = questJson(9, "去玩", 0, false, 0, 3);
    withUrl["DoQuestUrl"] = "tmgame://goto_test?gameid=230";
    answerList(Json::array({noUrl, withUrl}));
    auto rows = dialog->list()->getItems();
    // Both quests have the same status, so the higher Sort puts quest 9 above quest 8. The indexes
    // used for the taps below rely on this order.
    ASSERT_EQ(rowTitles(), (std::vector<std::string>{TaskLayer::kSignInTitle, "去玩", "无处可去"}));
    tap(centreOf(*rows[2]->findDescendantByName("action_btn")));
    step(0.5);
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(dialog->getParent()) << "a quest without an address keeps the dialog";
    // The rows taken before the first tap are still valid, since that tap changed neither the list
    // nor the dialog.
    tap(centreOf(*rows[1]->findDescendantByName("action_btn")));
    step(0.5);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].first.at("gameid"), "230");
    // The quest id reaches the command twice: as text added to the address's own parameters, and
    // as a number in the origin.
    EXPECT_EQ(heard[0].first.at("questId"), "9");
    EXPECT_EQ(heard[0].second, 9);
    EXPECT_FALSE(dialog->getParent());
}

// Has to be both: a Screen so that the registry can create it, and a Node so that the scene can
// hold it and find it by name.
struct LongSignInDouble : engine::Node, Screen {};

TEST_F(TaskLayerTest, TheSignInRowOpensTheLongSignInAndRemovesTheDialog)
{
    // Both names are registered, so the double opens whichever of the two the dialog asks for.
    for (const char* name : {"plugin.tmPluginLongSignIn.src.LongSignInLayer", "plugin.tmPluginLongSignIn.src.64bit.LongSignInLayer"})
        theModuleRegistry().addScreen<Screen>(name, [] {
            auto page = std::make_shared<LongSignInDouble>();
            page->setName("LongSignInLayer");
            return page;
        });
    open();
    // An empty list leaves the sign-in row alone, which makes it item 0 for the tap.
    answerList(Json::array());
    tap(centreOf(*dialog->list()->getItems()[0]->findDescendantByName("action_btn")));
    EXPECT_TRUE(scene->getChildByName("LongSignInLayer"));
    EXPECT_FALSE(dialog->getParent()) << "removed at once";
}

TEST_F(TaskLayerTest, Screenshot)
{
    host().myself().activeScore = 45;
    open();
    answerList(Json::array({activity(1, 30), activity(2, 60), activity(3, 90), activity(4, 120), activity(5, 150)}), 7);
    answerList(Json::array({questJson(1, "对局10次", 1, false, 4, 10, Json::array({{{"PackageType", 0}, {"Param1", 800}}})),
                            questJson(2, "登录游戏", 2, false, 1, 1, Json::array({{{"PackageType", 13}, {"Param1", 10}}})),
                            questJson(3, "分享一次", 2, true, 1, 1, Json::array({{{"PackageType", 11}, {"Param1", 2}}}))}));
    // Lets the bar finish moving to 30 percent, 45 of 150, so that the picture doesn't catch it
    // halfway.
    step(1.0);
    testsupport::expectLooksLikeGolden(testsupport::halfSizePicture(*scene, {0, 0, 0, 255}),
                                       std::string(TM_TEST_DATA_DIR) + "/hall/screens/task_layer.png", 6,
                                       682 * 384 * 4 / 200);
}

} // namespace
} // namespace hall
