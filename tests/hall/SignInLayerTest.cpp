// The five-day sign-in: its tiles for a record, the local record after a sign-in, the reward of
// the day, and what it asks of the web API.
#include "SocialDialogFixture.h"

#include "engine/network/HttpClient.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "hall/common/WebRecordDecode.h"
#include "hall/config/ClientString.h"
#include "hall/core/TmApiRequest.h"
#include "hall/ui/ReceiveRewardsLayer.h"
#include "hall/ui/SignInLayer.h"
#include "hall/ui/SignInRules.h"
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
namespace R = SignInRules;

// Checks the sign-in first as pure rules and then through the dialog. The rule tests build records
// with recordOf around one fixed time and call viewOf, recordSignIn and rewardAmount directly. The
// dialog tests put a record in theHallDataMgr or let the scripted server give one, open the layer,
// and look at requests, stored record, tiles and toasts. What the layer asks for depends on the
// record it finds, so a record must be stored before open() and a server answer scripted before
// the step that triggers it.
constexpr int64_t kNoon = 1767240000; // a fixed server time

SignInRecord recordOf(std::vector<int64_t> dates, int64_t run)
{
    SignInRecord r;
    r.Today = kNoon;
    r.SignInDates = std::move(dates);
    r.ContSignInTimes = run;
    // Counts the moved-in dates, so the total follows the list and not the run: one date with a
    // run of 7 gives a total of 1.
    r.TotalSignInTimes = int64_t(r.SignInDates.size());
    r.MaxContSignInTimes = run;
    return r;
}

TEST(SignInRulesTest, TilesOfARun)
{
    const SignInConfig config;
    // Never signed in.
    R::SignInView view = R::viewOf(recordOf({}, 0), config, 0);
    EXPECT_FALSE(view.signedToday);
    EXPECT_EQ(view.tiles[0].background, "images/Signin3/item_bg1.png");
    EXPECT_FALSE(view.tiles[0].signedMark);
    // Signed in today, a run of two.
    view = R::viewOf(recordOf({kNoon - 86000, kNoon}, 2), config, 0);
    EXPECT_TRUE(view.signedToday);
    EXPECT_TRUE(view.tiles[1].signedMark && view.tiles[1].dimmed);
    EXPECT_EQ(view.tiles[2].background, "images/Signin3/item_bg2.png");
    EXPECT_FALSE(view.tiles[2].signedMark);
    // A run of seven, not signed today: tile 5 stays bright without its mark and reads "5/".
    view = R::viewOf(recordOf({kNoon - 86400}, 7), config, 0);
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(view.tiles[size_t(i)].signedMark && view.tiles[size_t(i)].dimmed) << i;
    EXPECT_FALSE(view.tiles[4].signedMark);
    EXPECT_FALSE(view.tiles[4].dimmed);
    EXPECT_EQ(view.tiles[4].day, "5/");
    // Reward names label the tiles below the smaller of 5 and their count.
    SignInRecord named = recordOf({}, 0);
    // Three names give a limit of 3, and tiles are counted from one: tiles 1 and 2 lie below it,
    // while tile 3, index 2, stays without a label although it has a name.
    named.Rewards = {{"金币100"}, {""}, {"金币300"}};
    view = R::viewOf(named, config, 0);
    EXPECT_EQ(view.tiles[0].day, "金币100");
    EXPECT_FALSE(view.tiles[1].day);
    EXPECT_FALSE(view.tiles[2].day);
}

TEST(SignInRulesTest, TheRecordAfterASignIn)
{
    SignInRecord first = recordOf({}, 0);
    // Changes the record in place and takes the record's own Today as the date to add.
    R::recordSignIn(first);
    EXPECT_EQ(first.SignInDates, (std::vector<int64_t>{kNoon}));
    EXPECT_EQ(first.ContSignInTimes, 1);
    EXPECT_EQ(first.TotalSignInTimes, 1);
    EXPECT_EQ(first.MaxContSignInTimes, 1);

    // 20 hours are 72000 seconds, less than 86400, so the run goes from 3 to 4. The total goes
    // from 1, the number of dates, to 2.
    SignInRecord close = recordOf({kNoon - 20 * 3600}, 3);
    R::recordSignIn(close);
    EXPECT_EQ(close.ContSignInTimes, 4);
    EXPECT_EQ(close.TotalSignInTimes, 2);

    SignInRecord late = recordOf({kNoon - 30 * 3600}, 3);
    R::recordSignIn(late);
    EXPECT_EQ(late.SignInDates.size(), 2u);
    EXPECT_EQ(late.TotalSignInTimes, 2);
    EXPECT_EQ(late.ContSignInTimes, 1) << "a day or more after the last one starts a new run";

    // The last date equals Today, so a second sign-in adds neither a date nor a count.
    SignInRecord again = recordOf({kNoon}, 1);
    R::recordSignIn(again);
    EXPECT_EQ(again.SignInDates.size(), 1u);
    EXPECT_EQ(again.TotalSignInTimes, 1);
}

TEST(SignInRulesTest, TheRewardOfTheRun)
{
    // The run picks the reward counted from one, and the amount is the number in its name. Run 3
    // with two rewards is cut to 2 and gives 2000, and run 1 gives 1000. A name without digits or
    // a run of 0 gives no amount.
    SignInDoAnswer answer;
    answer.ContSignInTimes = 3;
    answer.HasGivenReward = {{"金币1000"}, {"金币2000"}};
    EXPECT_EQ(R::rewardAmount(answer), 2000) << "the run is cut to the rewards given";
    answer.ContSignInTimes = 1;
    EXPECT_EQ(R::rewardAmount(answer), 1000);
    answer.HasGivenReward = {{"奖励"}};
    EXPECT_FALSE(R::rewardAmount(answer));
    answer.ContSignInTimes = 0;
    answer.HasGivenReward = {{"100"}};
    EXPECT_FALSE(R::rewardAmount(answer));
}

class SignInLayerTest : public testing::SocialDialogFixture {
protected:
    void SetUp() override
    {
        SocialDialogFixture::SetUp();
        // The id and key reappear in the expected path, query and body of the requests below.
        host().myself().id = 10001;
        host().myself().sessionKey = "key";
    }
    // The base TearDown calls this before it resets the HTTP client and the server, so the dialog
    // isn't kept alive past them by the test's pointer.
    void releaseDialog() override { dialog.reset(); }
    void open()
    {
        dialog = SignInLayer::create();
        scene->addChild(dialog);
        step(0.5);
    }
    // The record as the route keeps it: a state answer, or the long sign-in's "ex" alone.
    void storeRecord(const Json& record)
    {
        SignInRecord kept;
        decodeWebRecord(record, kept);
        // An "ex" member doesn't count as an answer: {"ex": ...} alone gives 1 > 1, false, while
        // the four members of a state answer give 4 > 0, true.
        kept.answered = record.size() > (record.contains("ex") ? 1u : 0u);
        theHallDataMgr().signInInfo = kept;
    }
    // Counts from one, unlike the view's array: tile(1) is tiles[0].
    engine::NodePtr tile(int n) const { return dialog->findDescendantByName("tile_" + std::to_string(n)); }
    bool signInEnabled() const
    {
        return std::dynamic_pointer_cast<engine::Button>(dialog->findDescendantByName("signin_btn"))->isEnabled();
    }

    std::shared_ptr<SignInLayer> dialog;
};

TEST_F(SignInLayerTest, AnEmptyRecordIsAskedForAndTheFirstSignInMarksTileOne)
{
    web->answer("/v2/SignIn/ClassId/1/UserId/10001",
                {200, R"({"IsSuccess":true,"Today":1767240000,"SignInDates":[],"ContSignInTimes":0})", {}});
    open();
    ASSERT_EQ(web->requests().size(), 1u);
    EXPECT_EQ(web->requests()[0].method, "GET");
    EXPECT_EQ(web->requests()[0].target, "/v2/SignIn/ClassId/1/UserId/10001?SessionKey=key&AppId=1");
    EXPECT_TRUE(signInEnabled());

    // Replaces the state answer on the same path, so it must come after open() has fetched the
    // state and before the tap sends the POST.
    web->answer("/v2/SignIn/ClassId/1/UserId/10001",
                {200, R"({"IsSuccess":true,"ContSignInTimes":1,"HasGivenReward":[{"Name":"金币2000"}]})", {}});
    tap(centreOf(*dialog->findDescendantByName("signin_btn")));
    step(0.3);
    ASSERT_EQ(web->requests().size(), 2u);
    EXPECT_EQ(web->requests()[1].method, "POST");
    EXPECT_EQ(web->requests()[1].body, "SessionKey=key&AppId=1");
    EXPECT_EQ(host().calls().last("AnalyticsMgr", "LogEvent")->args[0].toText(), "signin_btn_clicked");
    // The POST answer holds no dates and no time. The stored date therefore comes from the local
    // update, which uses Today from the first answer.
    const SignInRecord& stored = theHallDataMgr().signInInfo;
    EXPECT_EQ(stored.SignInDates, std::vector<int64_t>{kNoon});
    EXPECT_EQ(stored.ContSignInTimes, 1);
    EXPECT_EQ(stored.TotalSignInTimes, 1);
    EXPECT_EQ(stored.MaxContSignInTimes, 1);
    EXPECT_TRUE(tile(1)->findDescendantByName("signed_img")->isVisible());
    EXPECT_EQ(tile(1)->getOpacity(), SignInLayer::kDimmed);
    EXPECT_EQ(std::dynamic_pointer_cast<engine::ImageView>(tile(2))->getRenderFile().name(), "images/Signin3/item_bg2.png");
    EXPECT_FALSE(signInEnabled());
    // The reward layer is looked for among the dialog's direct children, and the loop leaves
    // reward null if there is none.
    std::shared_ptr<ReceiveRewardsLayer> reward;
    for (const auto& child : dialog->getChildren())
        if ((reward = std::dynamic_pointer_cast<ReceiveRewardsLayer>(child)))
            break;
    EXPECT_TRUE(reward) << "the day's reward";
}

TEST_F(SignInLayerTest, ARecordOfTheLongSignInAloneIsTrusted)
{
    // answered stays false for this record, yet opening must send no request: the "ex" part is
    // enough to count as a record.
    storeRecord({{"ex", {{"Days", 3}}}});
    open();
    EXPECT_TRUE(web->requests().empty());
    for (int n = 1; n <= 5; ++n)
        EXPECT_FALSE(tile(n)->findDescendantByName("signed_img")->isVisible()) << n;
    EXPECT_TRUE(signInEnabled());
}

TEST_F(SignInLayerTest, ARefusedSignInToastsAndKeepsTheRecord)
{
    // The last sign-in is less than a day old, so a local update would raise the run to 2. The run
    // of 1 checked at the end shows that a refusal leaves the record alone.
    storeRecord({{"IsSuccess", true}, {"Today", kNoon}, {"SignInDates", {kNoon - 86000}}, {"ContSignInTimes", 1}});
    web->answer("/v2/SignIn/ClassId/1/UserId/10001", {200, R"({"IsSuccess":false,"Message":"今天已经签到过了"})", {}});
    open();
    dialog->onSignInClicked();
    step(0.3);
    EXPECT_EQ(toasts.back(), "今天已经签到过了");
    EXPECT_EQ(theHallDataMgr().signInInfo.ContSignInTimes, 1);
}

TEST_F(SignInLayerTest, Screenshot)
{
    storeRecord({{"IsSuccess", true}, {"Today", kNoon}, {"SignInDates", {kNoon - 86000, kNoon}}, {"ContSignInTimes", 2}});
    open();
    // The last argument is integer arithmetic: 682 * 384 * 4 is 1047552, and a 200th of it is cut
    // to 5237.
    testsupport::expectLooksLikeGolden(testsupport::halfSizePicture(*scene, {0, 0, 0, 255}),
                                       std::string(TM_TEST_DATA_DIR) + "/hall/screens/signin_layer.png", 6,
                                       682 * 384 * 4 / 200);
}

} // namespace
} // namespace hall
