// The rank dialog and its signature dialog: stored answers and their expiry, paging, the own rows,
// joining and leaving, and the signature change, with what goes to the web API.
#include "SocialDialogFixture.h"

#include "engine/network/HttpClient.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "hall/config/ClientString.h"
#include "hall/core/TmApiRequest.h"
#include "hall/core/WebAnswerDecode.h"
#include "hall/mgrs/HallEventType.h"
#include "hall/ui/RankEditProclaimLayer.h"
#include "hall/core/TmClientLogic.h"
#include "hall/ui/RankListLayer.h"
#include "hall/ui/RankRules.h"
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
using Tab = RankListLayer::Tab;

// Builds the JSON a rank request would bring back. The two tabs differ in key spelling and value
// types: the active self row uses Nickname, MyRank and RBStatus with FaceId as a string in its
// rows, the score one uses NickName, Rank and RbStatus with a numeric FaceId. total and rows are
// separate, so an answer can claim more rows than it carries. myRank 0 shows as not ranked, and
// status 0 gives the join button.
Json rankAnswer(bool active, int total, int rows, int64_t expires, int myRank = 4, int status = 0)
{
    Json list = Json::array();
    // Counts from 1 so that row i holds its own rank: the score of row 6 is 1000 - 6 = 994, which
    // the paging test looks for.
    for (int i = 1; i <= rows; ++i)
        list.push_back(active ? Json{{"NickName", "玩家" + std::to_string(i)}, {"SignATure", "宣言" + std::to_string(i)}, {"FaceId", "2"}}
                              : Json{{"NickName", "玩家" + std::to_string(i)}, {"GameScore", 1000 - i}, {"YesterdayScore", 10 * i}, {"FaceId", 1}});
    Json self = active ? Json{{"Nickname", "我"}, {"SignATure", "旧宣言"}, {"MyRank", myRank}, {"RBStatus", status}}
                       : Json{{"NickName", "我"}, {"GameScore", 77}, {"YesterdayScore", 5}, {"Rank", myRank}, {"RbStatus", status}};
    return {{"IsSuccess", true}, {"ExpirationTime", expires}, {"TotalCount", total}, {"Rank", list}, {"Self", self}};
}

// Answers reach the dialog as hall events rather than through the web server, so a test chooses
// when one arrives. The scripted server is used for what the dialog sends and for the edit
// requests.
class RankListLayerTest : public testing::SocialDialogFixture {
protected:
    // The id and session key set here are the Uid=9 and Key=k of the request bodies checked below.
    // later lies 600 seconds ahead of the test clock, so an answer that carries it stays usable
    // until a test moves that clock past it.
    void SetUp() override
    {
        SocialDialogFixture::SetUp();
        host().myself().id = 9;
        host().myself().sessionKey = "k";
        later = director().getWallClock().unixTime() + 600;
    }
    // Gives up the test's own reference, which would otherwise keep the dialog alive after it has
    // left the scene.
    void releaseDialog() override { dialog.reset(); }
    // Makes a new dialog each time and points the member at it. A dialog opened earlier stays in
    // the scene unless the test removes it first.
    void open()
    {
        dialog = RankListLayer::create();
        scene->addChild(dialog);
        step(0.5);
    }
    // Decodes the JSON into the record type that belongs to the tab's event and sends it to the
    // registered handlers. The dialog has to be open by then to receive it. The short step lets
    // the dialog take the answer in before the test looks.
    void answer(Tab tab, const Json& data)
    {
        if (tab == Tab::Active)
            theHallEventMgr().sendUiHandler(HallEventType::EVENT_USER_VIP_RANK, decodeWebAnswer<ActiveRank>(true, data));
        else
            theHallEventMgr().sendUiHandler(HallEventType::EVENT_RANK_USER_INTEGRAL, decodeWebAnswer<ScoreRank>(true, data));
        step(0.01);
    }
    engine::NodePtr named(std::string_view name) const { return dialog->findDescendantByName(name); }
    size_t requestsTo(std::string_view path) const
    {
        return size_t(std::count_if(web->requests().begin(), web->requests().end(), [&](const auto& r) { return r.path == path; }));
    }

    std::shared_ptr<RankListLayer> dialog;
    int64_t later = 0;
};

// These rules need no dialog: they work on plain numbers, and the paging tests further down see
// the same numbers through the list views.
TEST(RankRulesTest, PagesGrowByTabAndStopAtTheTotal)
{
    namespace R = RankRules;
    // The result is the smallest of the three numbers: 13 wanted out of 12 gives 12, and 9 wanted
    // with a limit of 7 gives 7.
    EXPECT_EQ(R::rowsToShow(5, 12, 12), 5u);
    EXPECT_EQ(R::rowsToShow(13, 12, 12), 12u);
    EXPECT_EQ(R::rowsToShow(9, 12, 7), 7u);
    // Added to the first 5 rows, these make the pages 5, 9, 12 on the active tab and 5, 10, 12 on
    // the score tab when there are 12 rows.
    EXPECT_EQ(R::pageGrowth(R::Tab::Active), 4u);
    EXPECT_EQ(R::pageGrowth(R::Tab::Score), 5u);
    // Loading more needs both rows still hidden and the flag set: the first case has all 12 shown,
    // the second has rows left but a false flag.
    EXPECT_FALSE(R::canLoadMore({12, 12, true}, 12));
    EXPECT_FALSE(R::canLoadMore({5, 5, false}, 12));
    EXPECT_TRUE(R::canLoadMore({5, 5, true}, 12));
    EXPECT_FLOAT_EQ(R::jumpPercent(5, 9), 500.0f / 9);
    // Both results equal the rows shown, less one page's growth, less one for the zero-based
    // index: 9 - 4 - 1 = 4 and 10 - 5 - 1 = 4. That is the last row that was there before the page
    // grew.
    EXPECT_EQ(R::jumpRow(R::Tab::Active, 9), 4u);
    EXPECT_EQ(R::jumpRow(R::Tab::Score, 10), 4u);
}

TEST_F(RankListLayerTest, PagingOnBothTabs)
{
    open();
    answer(Tab::Active, rankAnswer(true, 12, 12, later));
    EXPECT_EQ(dialog->rowCount(Tab::Active), 5u);
    EXPECT_FALSE(dialog->isWaiting());
    // From 5 the list grows to 9, then 13 is cut to the total of 12. The repeated 12 checks that
    // scrolling at the end adds nothing.
    for (size_t expected : {9u, 12u, 12u}) {
        dialog->onScrolledToBottom(Tab::Active);
        EXPECT_EQ(dialog->rowCount(Tab::Active), expected);
    }
    // The score tab has not been chosen here: its list is filled by its own event, whichever tab
    // is in front.
    answer(Tab::Score, rankAnswer(false, 12, 12, later));
    EXPECT_EQ(dialog->rowCount(Tab::Score), 5u);
    for (size_t expected : {10u, 12u}) {
        dialog->onScrolledToBottom(Tab::Score);
        EXPECT_EQ(dialog->rowCount(Tab::Score), expected);
    }
    // Rows keep the answer's order and fields.
    auto list = std::dynamic_pointer_cast<engine::ListView>(named("score_list"));
    // Index 5 is the sixth row, with score 1000 - 6 = 994. It lies past the three medal rows, so
    // its rank is shown as text.
    auto sixth = list->getItem(5);
    EXPECT_EQ(std::dynamic_pointer_cast<engine::Text>(sixth->findDescendantByName("score_text"))->getString(), "994");
    EXPECT_TRUE(sixth->findDescendantByName("rank_text")->isVisible());
}

TEST_F(RankListLayerTest, ThreeRowsWearTheMedalsAndTheOwnRowShowsNotRanked)
{
    open();
    // Three rows of a total of three fill less than the first page of 5, and the own rank of 0
    // means not ranked.
    answer(Tab::Active, rankAnswer(true, 3, 3, later, 0));
    EXPECT_EQ(dialog->rowCount(Tab::Active), 3u);
    auto list = std::dynamic_pointer_cast<engine::ListView>(named("active_list"));
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(list->getItem(i)->findDescendantByName("medal_img")->isVisible()) << i;
        EXPECT_FALSE(list->getItem(i)->findDescendantByName("rank_text")->isVisible()) << i;
    }
    dialog->onScrolledToBottom(Tab::Active);
    EXPECT_EQ(dialog->rowCount(Tab::Active), 3u);
    // An unranked player keeps the own row: the picture takes the place of the rank number.
    auto mine = named("active_mine");
    EXPECT_TRUE(mine->isVisible());
    EXPECT_TRUE(mine->findDescendantByName("norank_img")->isVisible());
    EXPECT_FALSE(mine->findDescendantByName("rank_text")->isVisible());
}

TEST_F(RankListLayerTest, StoredAnswersAreUsedUntilTheyExpire)
{
    // Fills the stored record before the dialog exists, so opening finds an answer that has not
    // expired and sends no request.
    decodeWebRecord(rankAnswer(true, 12, 12, later), theHallDataMgr().rankActiveList);
    open();
    EXPECT_EQ(requestsTo("/v2/Rank/UserVipRank"), 0u);
    EXPECT_EQ(dialog->rowCount(Tab::Active), 5u);
    EXPECT_FALSE(dialog->isWaiting());
    // open() is about to make a second dialog, so the first has to leave the scene.
    dialog->removeFromParent();

    // One second past the 600 that the stored answer was given, so the next opening has to ask
    // again.
    director().getManualWallClock()->advance(601);
    open();
    EXPECT_EQ(requestsTo("/v2/Rank/UserVipRank"), 1u);
    // The score tab asks on every tap while it has nothing usable.
    dialog->chooseTab(Tab::Score);
    // Two of the three calls choose the score tab and no answer is sent in between, hence the two
    // requests counted below.
    dialog->chooseTab(Tab::Active);
    dialog->chooseTab(Tab::Score);
    step(0.1);
    EXPECT_EQ(requestsTo("/v2/Rank/UserScoreRank"), 2u);

    // A successful answer without rows. The list gives way to the empty notice, the own row stays
    // hidden although Self is present, and the Message becomes a toast.
    answer(Tab::Score, {{"IsSuccess", true}, {"Rank", Json::array()}, {"Self", {{"NickName", "我"}}}, {"Message", "暂无"}});
    EXPECT_TRUE(named("score_empty")->isVisible());
    EXPECT_FALSE(named("score_mine")->isVisible());
    EXPECT_EQ(toasts.back(), "暂无");
}

TEST_F(RankListLayerTest, JoiningShowsLeaveAtOnceAndAFailureTurnsItBack)
{
    web->answer("/v2/Rank/EditRBStatus", {200, R"({"IsSuccess":false})", {}});
    open();
    answer(Tab::Score, rankAnswer(false, 12, 12, later));
    dialog->chooseTab(Tab::Score);
    auto mine = named("score_mine");
    // The buttons swap before any answer has come, and the tab counts as pending until the step
    // below lets the refusal arrive.
    tap(centreOf(*mine->findDescendantByName("join_btn")));
    EXPECT_TRUE(mine->findDescendantByName("leave_btn")->isVisible());
    EXPECT_FALSE(mine->findDescendantByName("join_btn")->isVisible());
    EXPECT_TRUE(dialog->isPending(Tab::Score));
    step(0.2);
    const auto& request = web->requests().back();
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.path, "/v2/Rank/EditRBStatus");
    // The body is compared as a whole, so the order of its fields matters as well as their values.
    // RBStatus=1 asks to join.
    EXPECT_EQ(request.body, "Uid=9&Key=k&RBStatus=1&Type=3&AppId=1");
    EXPECT_FALSE(dialog->isPending(Tab::Score));
    EXPECT_EQ(toasts.back(), ClientString::STRING_RANK_EDIT_STATUS_FAILED);
    // After a refusal the button is back to joining and the stored record still has status 0, so
    // the shown and stored states agree.
    EXPECT_TRUE(mine->findDescendantByName("join_btn")->isVisible());
    EXPECT_EQ(theHallDataMgr().rankScoreList.Self_.value_or(ScoreRankSelf{}).RbStatus, 0);

    // Replaces the scripted answer for the same path, so the second tap on the same dialog
    // succeeds and the stored status becomes 1.
    web->answer("/v2/Rank/EditRBStatus", {200, R"({"IsSuccess":true})", {}});
    tap(centreOf(*mine->findDescendantByName("join_btn")));
    step(0.2);
    EXPECT_EQ(toasts.back(), ClientString::STRING_RANK_EDIT_STATUS_SUCCESS);
    EXPECT_EQ(theHallDataMgr().rankScoreList.Self_.value_or(ScoreRankSelf{}).RbStatus, 1);
}

TEST_F(RankListLayerTest, ASignatureChangeShowsInTheOwnRow)
{
    web->answer("/v2/Rank/EditSignATure", {200, R"({"IsSuccess":true})", {}});
    open();
    answer(Tab::Active, rankAnswer(true, 12, 12, later));
    tap(centreOf(*named("active_mine")->findDescendantByName("sign_btn")));
    step(0.5);
    // The signature dialog is a child of the rank dialog, found by name, not a child of the scene.
    auto edit = std::dynamic_pointer_cast<RankEditProclaimLayer>(dialog->getChildByName("RankEditProclaimLayer"));
    ASSERT_TRUE(edit);
    ASSERT_TRUE(edit->editBox());
    EXPECT_EQ(edit->editBox()->getMaxLength(), RankEditProclaimLayer::kMaxLength);
    // Holds the two characters that separate form fields. They must go out as %26 and %3D, or the
    // text would end at "a" and add a second Uid field to the body.
    edit->editBox()->setText("a&Uid=9");
    edit->onOkClicked();
    step(0.5);
    EXPECT_EQ(web->requests().back().body, "Uid=9&Key=k&SignATure=a%26Uid%3D9&AppId=1");
    EXPECT_EQ(toasts.back(), ClientString::STRING_RANK_PROCLAIM_EDIT_SUCCESS);
    // The own row shows the text as typed, not its encoded form, and does so without a new rank
    // answer.
    EXPECT_EQ(std::dynamic_pointer_cast<engine::Text>(named("active_mine")->findDescendantByName("sign_text"))->getString(),
              "a&Uid=9");
    EXPECT_FALSE(dialog->getChildByName("RankEditProclaimLayer"));
}

TEST_F(RankListLayerTest, PlayPassesTheConfiguredGameOn)
{
    host().configMgr().gameId = 230;
    std::vector<std::string> urls;
    // The callback refers to the local urls, so it is taken out again below: the logic object is
    // shared and would otherwise hold a reference to a vector that is gone.
    theTmClientLogic().setGameProcessAppUrlCallFunc([&](const std::string& url) { urls.push_back(url); });
    open();
    answer(Tab::Score, rankAnswer(false, 12, 12, later));
    dialog->chooseTab(Tab::Score);
    tap(centreOf(*named("score_mine")->findDescendantByName("play_btn")));
    theTmClientLogic().setGameProcessAppUrlCallFunc({});
    EXPECT_EQ(urls, std::vector<std::string>{"tmgame://goto_game?gameid=230"});
}

TEST_F(RankListLayerTest, Screenshot)
{
    decodeWebRecord(rankAnswer(true, 12, 12, later, 0), theHallDataMgr().rankActiveList);
    open();
    // The last argument works out to 5237 in integer arithmetic, one two-hundredth of 682 x 384 x
    // 4.
    testsupport::expectLooksLikeGolden(testsupport::halfSizePicture(*scene, {0, 0, 0, 255}),
                                       std::string(TM_TEST_DATA_DIR) + "/hall/screens/rank_list_layer.png", 6,
                                       682 * 384 * 4 / 200);
}

} // namespace
} // namespace hall
