/*
 * Checks the hall's advert pager, its list of further games and the first-run guide on top of the
 * client fixture. Adverts travel from a written ads.json through the resource readers into pages,
 * while a click is given to the pager as a set of named values from which it picks one action. The
 * game list is fed by a tree hung under the host's object manager before the list is created. The
 * guide is driven by its show calls, by taps and by a task event. Time passes through `step`, so
 * nothing waits in real time.
 */
#include "ClientLogicFixture.h"

#include <nlohmann/json.hpp>

#include "engine/platform/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "engine/ui/PageView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/WebView.h"
#include "hall/config/HallConfigMgr.h"
#include "hall/core/WebAnswerDecode.h"
#include "hall/config/HallResourceReaders.h"
#include "hall/common/WebAnswer.h"
#include "hall/mgrs/HallEventType.h"
#include "hall/ui/HallAdsPager.h"
#include "hall/ui/HallScene.h"
#include "hall/ui/MoreGameLayer.h"
#include "hall/ui/NoviceBootLayer.h"
#include "hall/ui/ReceiveRewardsLayer.h"
#include "hall/ui/RoomScene.h"
#include "hall/ui/WebViewLayer.h"
#include "host/fake/FakePlazaController.h"

#include <gtest/gtest.h>

#include <fstream>

namespace hall {
namespace {

// The registry creates these doubles itself, so the counter lives in the test and is reached
// through a pointer.
struct AdsModuleDouble : engine::Node, AdsModuleScreen {
    explicit AdsModuleDouble(int* calls) : calls(calls) {}
    void approachTo() override { ++*calls; }
    int* calls;
};

class AdsPagerTest : public testing::ClientLogicFixture {
protected:
    void SetUp() override
    {
        ClientLogicFixture::SetUp();
        m_dir = engine::FileUtils::instance().getWritablePath() + "ads/";
        std::filesystem::create_directories(m_dir + "hallAds");
        // The test's own directory comes before the real resources, so the ads.json written there
        // is the one found.
        engine::FileUtils::instance().setSearchPaths({m_dir, TM_RES_DIR});
        // The turning test steps by exactly this many seconds.
        theHallConfigMgr()._hallAdRepeatTime = 10;
    }
    void TearDown() override
    {
        // The readers and the application object outlive the fixture; without these resets a later
        // test would meet this test's adverts and platform.
        theHallResourceReaders().reset();
        engine::Application::instance().reset();
        ClientLogicFixture::TearDown();
    }
    void writeAds(std::vector<nlohmann::json> ads)
    {
        nlohmann::json file = nlohmann::json::object();
        file["ads"] = nlohmann::json(ads);
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement. Only then are the readers reset, which makes the next pager read the new
        // content.
        std::ofstream(m_dir + "hallAds/ads.json") << file.dump();
        theHallResourceReaders().reset();
    }
    // The panel is kept in a member so that a test can still look at it after the pager is gone.
    // Each call loads a new panel and leaves the earlier one in the scene.
    std::shared_ptr<HallAdsPager> pager()
    {
        m_panel = engine::LayoutLoader::load("ui/ui_3/hall_layer.csb")->findDescendantByName("ad_panel");
        scene->addChild(m_panel);
        return HallAdsPager::create(m_panel);
    }
    static nlohmann::json ad(const std::string& img, int sort) { return {{"imgName", img}, {"sortId", sort}, {"channels", "all"}}; }
    bool pointMarked(HallAdsPager& p, size_t i)
    {
        // The point for the current page is the one that is disabled, so "marked" is read from the
        // enabled state.
        return !std::dynamic_pointer_cast<engine::Widget>(p._pointList->getItem(i))->isEnabled();
    }
    std::string m_dir;
    std::shared_ptr<engine::Node> m_panel;
};

TEST_F(AdsPagerTest, OneAdvertHasOnePageAndNoTurning)
{
    writeAds({ad("ad_1.png", 1)});
    auto p = pager();
    EXPECT_EQ(p->_adsPage->getPages().size(), 1u);
    EXPECT_EQ(p->_pointList->getItemCount(), 1u);
    // The turning is an action on the page view, so a count of zero shows that no timer was
    // started for a single page.
    EXPECT_EQ(p->_adsPage->getNumberOfRunningActions(), 0u);
    writeAds({});
    // The returned pager is not needed: with no adverts the whole panel is hidden, and the panel
    // is what gets checked.
    pager();
    EXPECT_FALSE(m_panel->isVisible());
}

TEST_F(AdsPagerTest, ThreeAdvertsTurnEveryTenSecondsAndGoOnFromASwipe)
{
    writeAds({ad("ad_3.png", 3), ad("ad_1.png", 1), ad("ad_2.png", 2)});
    auto p = pager();
    ASSERT_EQ(p->_adCount, 3u);
    EXPECT_TRUE(pointMarked(*p, 0));
    std::vector<long> seen;
    for (int i = 0; i < 4; ++i) {
        step(10);
        seen.push_back(p->_adsPage->getCurrentPageIndex());
    }
    // Starting at page 0, four turns pass 1 and 2, wrap to 0 and reach 1 again.
    EXPECT_EQ(seen, (std::vector<long>{1, 2, 0, 1}));
    EXPECT_TRUE(pointMarked(*p, 1));
    EXPECT_FALSE(pointMarked(*p, 0));
    p->_adsPage->scrollToPage(0); // as a swipe back
    // The index follows the page view even when the timer did not cause the move. Otherwise the
    // next turn would go on from page 1 and show 2.
    EXPECT_EQ(p->_currentIndex, 0u);
    step(10);
    EXPECT_EQ(p->_adsPage->getCurrentPageIndex(), 1) << "the turn goes on from the page reached";
}

TEST_F(AdsPagerTest, ATapRunsTheFirstActionSetOnly)
{
    int approached = 0;
    // The module path depends on the build width, so both paths are registered and count into the
    // same number.
    theModuleRegistry().addScreen<AdsModuleScreen>("hallAds.src.hallAdsAuction", [&] { return engine::makeNode<AdsModuleDouble>(&approached); });
    theModuleRegistry().addScreen<AdsModuleScreen>("hallAds.src.64bit.hallAdsAuction", [&] { return engine::makeNode<AdsModuleDouble>(&approached); });
    // Two actions are given at once, and the URL command comes before the web page.
    HallAdsPager::onAdClicked({{"urlEvent", "tmgame://goto_message?"}, {"webUrl", "https://www.trelmoor.test/a"}});
    ASSERT_FALSE(opened().empty());
    EXPECT_EQ(opened().front(), "ui.MessageLayer") << "the URL command ran";
    for (const auto& child : scene->getChildren())
        EXPECT_FALSE(std::dynamic_pointer_cast<WebViewLayer>(child)) << "and nothing else";
    // Four names are tried but one call is expected: two contain characters that are refused, and
    // "Unknown" is not registered under either path.
    for (const char* name : {"Auction", "../Auction", "hall/Auction", "Unknown"})
        HallAdsPager::onAdClicked({{"moduleEvent", name}});
    EXPECT_EQ(approached, 1) << "only a registered name of letters and digits";
    HallAdsPager::onAdClicked({{"event", "MoreGame"}});
    bool listed = false;
    for (const auto& child : scene->getChildren())
        listed |= std::dynamic_pointer_cast<MoreGameLayer>(child) != nullptr;
    EXPECT_TRUE(listed);
    // These last two clicks have no expectation of their own; a refused event name and an empty
    // set simply must not fail.
    HallAdsPager::onAdClicked({{"event", "../Setting"}});
    HallAdsPager::onAdClicked({});
}

TEST_F(AdsPagerTest, AWebAdvertFillsPlaceholdersOnlyForTheAppsOwnHosts)
{
    engine::Application::instance().setTargetPlatform(engine::TargetPlatform::Android);
    theHallConfigMgr()._webPageUrl = "https://www.trelmoor.test";
    // Finds the last web page among the scene's children, or null when there is none.
    auto pageOf = [&] {
        std::shared_ptr<WebViewLayer> last;
        for (const auto& child : scene->getChildren())
            if (auto page = std::dynamic_pointer_cast<WebViewLayer>(child))
                last = page;
        return last;
    };
    // Earlier calls are cleared so that the counts below belong to these clicks alone.
    host().calls().clear();
    HallAdsPager::onAdClicked({{"webUrl", "https://www.trelmoor.test/a?u=$UserId$"}});
    EXPECT_EQ(host().calls().count("AppDelegate", "replaceUrl"), 1u);
    ASSERT_TRUE(pageOf());
    EXPECT_TRUE(pageOf()->webView()->isLoading());
    // Each page is taken away before the next click, so the following lookup cannot return an old
    // one.
    pageOf()->removeFromParent();
    HallAdsPager::onAdClicked({{"webUrl", "https://elsewhere.example/a?u=$UserId$"}});
    EXPECT_EQ(host().calls().count("AppDelegate", "replaceUrl"), 1u) << "no player ids for an outside host";
    pageOf()->removeFromParent();
    HallAdsPager::onAdClicked({{"webUrl", "javascript:alert(1)"}});
    // A page still opens for an address of this scheme, but nothing is loaded into it.
    EXPECT_FALSE(pageOf()->webView()->isLoading());
}

// --- more games ---

class MoreGamesTest : public testing::ClientLogicFixture {
protected:
    void SetUp() override
    {
        ClientLogicFixture::SetUp();
        host().plazaController().plazaInitFinished = true;
        m_root = node(host::GTIType::GTI_UNKNOWN, 1);
        // The games list reads this tree when it is created, so each test fills the root first.
        host().objectMgr().treeRoot = m_root;
    }
    std::shared_ptr<host::GameTreeNode> m_root;
};

TEST_F(MoreGamesTest, EveryNodeCountsButOnlyGamesGetButtons)
{
    for (uint32_t id : {230, 231, 232})
        m_root->addChild(game(id));
    auto sub = game(301);
    sub->uiBehaveId = 100000000;
    m_root->addChild(sub);
    auto category = node(host::GTIType::GTI_CATEGORY, 9);
    // The category carries the same uiBehaveId as game 301, which does get a button, so it is the
    // node type that decides.
    category->uiBehaveId = 100000000;
    m_root->addChild(category);
    auto hall = HallScene::create();
    director().replaceScene(hall);
    step(0.5);
    auto list = MoreGameLayer::create();
    EXPECT_EQ(list->counted(), 5u);
    ASSERT_TRUE(list->list());
    EXPECT_EQ(list->list()->getInnerContainer()->getChildrenCount(), 4u) << "the category gets no button";
    auto example = list->list()->getInnerContainer()->getChildren().front();
    // The height follows the five counted nodes and not the four buttons, so the category still
    // takes up room: five button heights plus 35.
    EXPECT_FLOAT_EQ(list->list()->getContentSize().height, example->getContentSize().height * 5 + 35);
    EXPECT_EQ(MoreGameLayer::buttonPicture(*m_root->GetChild(0)), "images/addin/gametree/uibehave/extra/title/230.png");
    EXPECT_EQ(MoreGameLayer::buttonPicture(*m_root->GetChild(1)), "images/addin/gametree/uibehave/extra/title/231.png");
}

TEST_F(MoreGamesTest, AChoiceRefillsTheOnlyGameListAndElsewhereDoesNothing)
{
    for (uint32_t id : {230, 231})
        m_root->addChild(game(id));
    // Only game 231 is given a room, and it is the game tapped below.
    room(m_root->GetChild(1), 7, host::ScoreType::PRACTICE, 0, 0, 231);
    // The mode has to be set before the hall is created, as the hall's room list for it is
    // expected right after the first step.
    host().configMgr().onlyGame = true;
    auto hall = HallScene::create();
    director().replaceScene(hall);
    step(0.5);
    ASSERT_TRUE(hall->onlyGameRoomList());
    auto list = MoreGameLayer::create();
    hall->addChild(list);
    tap(centreOf(*list->findDescendantByName("game_231")));
    EXPECT_EQ(theHallDataMgr().lastRoom->first, 231);
    // A choice hides the list but leaves it in the scene, unlike the back key below, which removes
    // it.
    EXPECT_FALSE(list->isVisible());

    host().configMgr().onlyGame = false;
    // A new hall is built because the mode has changed; the list is also made afresh, since the
    // first one belongs to the old scene.
    auto plain = HallScene::create();
    director().replaceScene(plain);
    step(0.5);
    auto other = MoreGameLayer::create();
    plain->addChild(other);
    tap(centreOf(*other->findDescendantByName("game_231")));
    EXPECT_TRUE(other->isVisible()) << "outside only-game mode a tap does nothing";
    pressBack();
    EXPECT_FALSE(other->getParent()) << "the back key closes the list";
}

// --- first-run guide ---

using GuideTest = testing::ClientLogicFixture;

TEST_F(GuideTest, PagesByTheirShowCallsAndTouchesBelowAreBlocked)
{
    auto guide = NoviceBootLayer::create();
    guide->showWithSecondPage();
    EXPECT_EQ(guide->stage(), 2);
    EXPECT_FALSE(guide->findDescendantByName("panel_1")->isVisible());
    EXPECT_TRUE(guide->findDescendantByName("start_game_btn")->isVisible());
    // Going back from the second page must undo what it displayed, so the buttons are checked
    // again after the switch.
    guide->showWithFirstPage();
    EXPECT_TRUE(guide->findDescendantByName("start_btn")->isVisible());
    EXPECT_FALSE(guide->findDescendantByName("again_btn")->isVisible());

    int below = 0;
    auto button = engine::Button::create();
    button->setContentSize({100, 100});
    // Without this the button would take its size from its picture, and it has none; the 100 by
    // 100 touch area would be lost.
    button->ignoreContentAdaptWithSize(false);
    button->setPosition(50, 50);
    button->addClickEventListener([&](engine::Widget&) { ++below; });
    scene->addChild(button);
    // The guide is added after the button and so lies above it. A tap at (50, 50) would count if
    // the guide let touches through.
    scene->addChild(guide);
    tap({50, 50});
    EXPECT_EQ(below, 0);
    tap(centreOf(*guide->findDescendantByName("goto_hall_btn")));
    EXPECT_FALSE(guide->getParent());
}

TEST_F(GuideTest, RewardsShowOnlyOnTheRewardPageForASuccessfulRewardedAnswer)
{
    const nlohmann::json items = nlohmann::json::array(
        {{{"PackageType", 2}, {"Param1", 5}, {"Param2", 3}}, {{"PackageType", 0}, {"Param1", 5000}, {"Param2", 1}}});
    // Where the amount stands depends on the package type: type 2 has it in Param2, here 3, while
    // type 0 has it in Param1, here 5000.
    EXPECT_EQ(NoviceBootLayer::rewardAmount({.PackageType = 2, .Param1 = 5, .Param2 = 3}), 3);
    EXPECT_EQ(NoviceBootLayer::rewardAmount({.PackageType = 0, .Param1 = 5000, .Param2 = 1}), 5000);
    // The answer is built from JSON through the real decoder, so the field names are checked along
    // with the guide's conditions.
    auto answer = [&](bool ok, bool rewarded) {
        return decodeWebAnswer<NoviceQuestAnswer>(
            true, {{"IsSuccess", ok}, {"Rewarded", rewarded}, {"Package", {{"PackageItem", items}}}});
    };
    // The rewards layer is looked for among the guide's direct children, because that is where the
    // guide puts it.
    auto rewardsShown = [](engine::Node& guide) {
        for (const auto& child : guide.getChildren())
            if (std::dynamic_pointer_cast<ReceiveRewardsLayer>(child))
                return true;
        return false;
    };
    struct Case {
        int stage;
        bool ok, rewarded, shown;
    };
    // Three things must hold together: the reward page, success and the rewarded flag. Each of the
    // first four cases breaks exactly one of them, and the last meets them all.
    for (const Case& c : {Case{1, true, true, false}, Case{2, true, true, false}, Case{3, false, true, false},
                          Case{3, true, false, false}, Case{3, true, true, true}}) {
        auto guide = NoviceBootLayer::create();
        if (c.stage == 1)
            guide->showWithFirstPage();
        else if (c.stage == 2)
            guide->showWithSecondPage();
        else
            guide->showWithSecondPageAndRewards();
        scene->addChild(guide);
        // The event carries no reference to the guide, which hears of it through the shared event
        // manager.
        theHallEventMgr().sendUiHandler(HallEventType::EVENT_SINGLE_TASK, answer(c.ok, c.rewarded));
        EXPECT_EQ(rewardsShown(*guide), c.shown) << c.stage << c.ok << c.rewarded;
        // The guide is removed before the next case so that only one of them is in the scene when
        // the next event is sent.
        guide->removeFromParent();
    }
}

TEST_F(GuideTest, ButtonsStartTheTutorialOrAQuickGame)
{
    auto g230 = game(kMainGame);
    auto guide = NoviceBootLayer::create();
    guide->showWithSecondPage();
    scene->addChild(guide);
    // Clearing comes after the guide is set up, so the single selection counted below is the tap's
    // doing.
    host().calls().clear();
    tap(centreOf(*guide->findDescendantByName("start_game_btn")));
    EXPECT_EQ(host().calls().count("PlazaController", "setSelectGameId"), 1u);
    EXPECT_FALSE(guide->getParent());
}

} // namespace
} // namespace hall
