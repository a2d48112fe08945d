/*
 * Drives a whole hall scene over a fake game tree and checks its home page, its sub pages and what
 * a tap on a node leads to. Tests fill the tree under m_root first, then call enter() to build the
 * scene from it, and act through taps, HallBtnClicked or back clicks. Page changes are animated,
 * so step() lets time pass before panels and scenes are compared. The tree depth tells where the
 * hall stands: 0 is the home page, and opening a page adds one.
 */
#include "HallSceneFixture.h"
#include "engine/ui/Button.h"
#include "engine/platform/FileUtils.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/ScrollView.h"
#include "hall/common/DialogBase.h"
#include "hall/config/HallConfigMgr.h"
#include "hall/config/HallConstants.h"
#include "hall/mgrs/HallEventType.h"
#include "hall/ui/HeadInfoLayer.h"
#include "hall/ui/RoomScene.h"
#include "host/CategoryInfo.h"
#include "host/GameAppInfo.h"
#include "host/MessageBoxLayer.h"
#include "host/RoomInfo.h"
#include "host/fake/FakeGameAppRuntime.h"
#include "host/fake/FakeMyself.h"
#include "host/fake/FakePlazaController.h"
#include "host/fake/FakeScriptMgr.h"

#include <gtest/gtest.h>

namespace hall {
namespace {

// Stands in for the match screen and keeps the node it was handed, so a test can check that the
// tapped category was passed on.
struct MatchSceneDouble : engine::Node, MatchSceneScreen {
    void setTreeNodeInfo(const std::shared_ptr<host::GameTreeNode>& node) override { category = node; }
    std::shared_ptr<host::GameTreeNode> category;
};
struct GameBoxHallDouble : engine::Scene, Screen {};

class HallPagesTest : public testing::HallSceneFixture {
protected:
    void SetUp() override
    {
        HallSceneFixture::SetUp();
        auto& modules = theModuleRegistry();
        // The factory runs when the hall asks for the screen, so m_match stays null until then.
        // Keeping the made node in the fixture is what lets a test reach a screen the hall opened
        // by itself.
        modules.addScreen<MatchSceneScreen>(std::string(UIBehave) + ".ui.MatchScene", [this] {
            m_match = engine::makeNode<MatchSceneDouble>();
            return m_match;
        });
        // As with the match screen, a null m_gameBox means that the scene was not asked for, which
        // a later test relies on.
        modules.addScreen<Screen>(std::string(UIBehave) + ".ui.GameBoxHallScene", [this] {
            m_gameBox = engine::makeNode<GameBoxHallDouble>();
            return m_gameBox;
        });
    }
    // A game node under the root with its record and app; sub entries get a UI-behave id of 10^8.
    std::shared_ptr<host::GameTreeNode> addGame(uint32_t gameId, bool sub = false)
    {
        auto g = game(gameId);
        g->uiBehaveId = sub ? 100000000 : 0;
        m_root->addChild(g);
        return g;
    }
    // Makes the two halves of a category: the tree node, which carries the option bits, and the
    // record in the script manager, which carries the type. They belong together by id, so the
    // same id goes into both.
    std::shared_ptr<host::GameTreeNode> addCategory(uint32_t id, int type, uint32_t option = 0)
    {
        auto c = node(host::GTIType::GTI_CATEGORY, id);
        c->option = option;
        auto info = std::make_shared<host::CategoryInfo>();
        info->type = type;
        info->id = id;
        host().scriptMgr().categories[id] = info;
        m_root->addChild(c);
        return c;
    }
    // Gathers the rows of the page on show by their "row_" name prefix, in child order. Without a
    // scroll view the result is empty, so a size check fails cleanly instead of a null pointer
    // being followed.
    static std::vector<std::shared_ptr<engine::Node>> rows(HallScene& hall)
    {
        auto view
            = std::dynamic_pointer_cast<engine::ScrollView>(hall.gamePanel()->findDescendantByName("game_ScrollView"));
        std::vector<std::shared_ptr<engine::Node>> out;
        if (view)
            for (const auto& child : view->getInnerContainer()->getChildren())
                if (child->getName().starts_with("row_"))
                    out.push_back(child);
        return out;
    }
    static std::shared_ptr<engine::Node> tile(HallScene& hall, std::string_view path)
    {
        return hall.gamePanel()->findDescendantByName(path);
    }
    std::shared_ptr<MatchSceneDouble> m_match;
    std::shared_ptr<GameBoxHallDouble> m_gameBox;
};

TEST_F(HallPagesTest, HomePageWithFiveEntriesAndItsMoreGamesPage)
{
    addGame(230);
    // With 230 this makes five entries: one main game and four sub games.
    for (uint32_t id : {301, 302, 303, 304})
        addGame(id, true);
    auto hall = enter();
    EXPECT_EQ(theHallDataMgr().hallMainGame.size(), 1u);
    EXPECT_EQ(theHallDataMgr().hallSubGame.size(), 4u);
    // The second small tile is the way to the other games when the sub entries do not fit on the
    // home page. 301 keeps the first tile, so 302, 303 and 304 are left for the next page and fill
    // two rows.
    auto more = std::dynamic_pointer_cast<engine::Button>(tile(*hall, "sub_btn_1"));
    ASSERT_TRUE(more && more->isVisible());
    tap(centreOf(*more));
    // Half a second lets the page change run out; the head panel and the back button are compared
    // in their final state.
    step(0.5);
    EXPECT_EQ(hall->treeDeep(), 1);
    const auto pageRows = rows(*hall);
    ASSERT_EQ(pageRows.size(), 2u) << "sub entries 2-4 two to a row";
    EXPECT_TRUE(hall->backBtn()->isVisible());
    EXPECT_FALSE(hall->headPanel()->isVisible());

    hall->backBtnClicked();
    step(0.5);
    EXPECT_EQ(hall->treeDeep(), 0);
    EXPECT_TRUE(hall->headPanel()->isVisible());
    EXPECT_FALSE(hall->backBtn()->isVisible());
}

TEST_F(HallPagesTest, TheMoreGamesSwitchShowsLookForward)
{
    host().configMgr().switchOptions = HallConstants::SWITCH_OPT_MORE_GAME;
    addGame(230);
    auto hall = enter();
    // With the switch on, asking for the more-games page ends in a message box, and the depth
    // stays 0 because no page was opened.
    hall->initGameList({});
    ASSERT_TRUE(host::MessageBoxLayer::top());
    EXPECT_EQ(hall->treeDeep(), 0);
}

TEST_F(HallPagesTest, TapsByNodeKind)
{
    auto game230 = addGame(230);
    auto match = addCategory(40, host::GameDefine::CATEGORY_TYPE_MATCH);
    auto daily = addCategory(41, host::GameDefine::CATEGORY_TYPE_DAILY);
    auto gameBox = addCategory(42, host::GameDefine::CATEGORY_TYPE_DAILY, host::GameDefine::GT_NODE_OPT_SHOW_GAMEBOX);
    // Not hung under the root: the node is passed straight to the click handler, which needs no
    // tile for it.
    auto station = node(host::GTIType::GTI_STATION, 50);
    auto hall = enter();

    hall->HallBtnClicked(nullptr, station);
    EXPECT_EQ(hall->treeDeep(), 0) << "a station does nothing";

    hall->HallBtnClicked(nullptr, match);
    ASSERT_TRUE(m_match);
    EXPECT_EQ(m_match->category, match);
    EXPECT_EQ(m_match->getParent(), hall->pageRoot().get());
    step(0.5);
    EXPECT_FALSE(hall->upperPanel()->isVisible());
    // Takes the match page off again so that the following clicks start from the bare hall.
    m_match->removeFromParent();

    hall->HallBtnClicked(nullptr, daily);
    EXPECT_EQ(hall->treeDeep(), 1);

    // Cleared here so that the selection count further down covers just the clicks on 230 that
    // follow.
    host().calls().clear();
    auto& app = *host().plazaController().apps[230];
    // A reference to the host's own record, so changing a field here changes what the next click
    // finds.
    app.roomEntry = "custom";
    hall->HallBtnClicked(nullptr, game230);
    EXPECT_EQ(host().calls().count("GameAppRuntime", "StartCustomRoomScene"), 1u);
    EXPECT_FALSE(hall->roomList());
    app.roomEntry.clear();
    app.fastStartApp = true;
    hall->HallBtnClicked(nullptr, game230);
    EXPECT_FALSE(hall->roomList()) << "a fast-start app starts at once";
    app.fastStartApp = false;
    // Sets a remembered room while no list is open, which is the state during a restore; a click
    // must not open a second list then.
    theHallDataMgr().lastRoom = std::pair<int64_t, std::shared_ptr<host::GameTreeNode>>{230, game230};
    hall->HallBtnClicked(nullptr, game230);
    EXPECT_FALSE(hall->roomList()) << "a list is open or being restored";
    theHallDataMgr().lastRoom.reset();
    hall->HallBtnClicked(nullptr, game230);
    EXPECT_TRUE(hall->roomList());
    // Four clicks on 230 were made since the calls were cleared: custom entry, fast start, one
    // during the restore and one that opened the list. Four selections mean that the game is
    // selected even when no list follows.
    EXPECT_EQ(host().calls().count("PlazaController", "setSelectGameId"), 4u);

    // This category has the same type as the daily one, which opened a page inside the hall; the
    // option bit takes precedence and leads to another scene.
    hall->HallBtnClicked(nullptr, gameBox);
    EXPECT_TRUE(hall->maskLayer()->getParent()) << "no touch reaches the hall on its way out";
    // The new scene takes over when the director runs on, so it is compared after a short step and
    // not directly after the click.
    step(0.1);
    EXPECT_EQ(director().getRunningScene(), m_gameBox);
}

TEST_F(HallPagesTest, DownloadProgressFollowsTheRememberedTileOnly)
{
    auto game230 = addGame(230);
    auto& app = *host().plazaController().apps[230];
    // Neither built in nor installed, so the tap below makes this the tile whose download is
    // followed.
    app.builtIn = false;
    app.installed = false;
    auto hall = enter();
    auto largeTile = tile(*hall, "fGame_panel");
    auto button = largeTile->findDescendantByName("main_btn");
    tap(centreOf(*button));
    EXPECT_EQ(host().calls().count("PlazaController", "setSelectGameId"), 1u) << "the tile was tapped";
    auto bar = button->findDescendantByName("loadingbar_bg");
    ASSERT_TRUE(bar);
    // The tap alone shows no progress; the bar waits for the first status event.
    EXPECT_FALSE(bar->isVisible());
    // A copy of the app, so the status changes below leave the host's record as it was. The same
    // object is changed and sent again for the later events.
    auto status = std::make_shared<host::GameAppInfo>(app);
    status->updateStatus = 1;
    status->updatePercent = 40;
    theHallEventMgr().sendUiHandler(HallEventType::EVENT_GAMEAPP_UPDATE_STATUS_CHANGED, status);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_FLOAT_EQ(std::dynamic_pointer_cast<engine::LoadingBar>(bar->findDescendantByName("loadingbar"))->getPercent(), 40);
    // Status 1 brought the bar up with its percentage; status 3 takes it away again.
    status->updateStatus = 3;
    theHallEventMgr().sendUiHandler(HallEventType::EVENT_GAMEAPP_UPDATE_STATUS_CHANGED, status);
    EXPECT_FALSE(bar->isVisible());

    // a tile of a page that was rebuilt is gone: its status event does nothing
    tap(centreOf(*button));
    hall->initHall();
    // Watches the old button without keeping it alive. The three resets that follow drop the
    // test's own references, including the one to the parent tile, so expired() then tells whether
    // the hall still holds on to a tile it has replaced.
    std::weak_ptr<engine::Node> gone = button;
    button.reset();
    bar.reset();
    largeTile.reset();
    EXPECT_TRUE(gone.expired());
    status->updateStatus = 1;
    theHallEventMgr().sendUiHandler(HallEventType::EVENT_GAMEAPP_UPDATE_STATUS_CHANGED, status);
    auto fresh = tile(*hall, "fGame_panel")->findDescendantByName("loadingbar_bg");
    // The event is for the same game, yet the rebuilt tile was not the one tapped, so its bar has
    // to stay hidden.
    EXPECT_FALSE(fresh->isVisible());
}

TEST_F(HallPagesTest, NavigationHomeMoreCategoryBackBack)
{
    addGame(230);
    addGame(231);
    auto cat = addCategory(41, host::GameDefine::CATEGORY_TYPE_DAILY);
    // The sub entry id moves the category off the home page to the more-games page, which gives
    // the test a second level to walk into.
    cat->uiBehaveId = 100000000;
    for (uint32_t id : {401, 402})
        cat->addChild(game(id));
    addGame(301, true);
    auto hall = enter();
    // home shows 230 and 231; more games holds the category and 301
    hall->initGameList(GameTreeRules::getRightGameList(*hall->countMainAndSubGame(m_root), false));
    step(0.5);
    EXPECT_EQ(hall->treeDeep(), 1);
    hall->HallBtnClicked(nullptr, cat);
    step(0.5);
    EXPECT_EQ(hall->treeDeep(), 2);
    EXPECT_EQ(rows(*hall).size(), 2u) << "the category's two main games";
    // Back climbs one level at a time, from 2 to 1 to 0, and builds the page of the level it
    // returns to anew.
    hall->backBtnClicked();
    step(0.5);
    EXPECT_EQ(hall->treeDeep(), 1);
    EXPECT_EQ(rows(*hall).size(), 1u) << "the root's page without the home page's entries: one row of two sub tiles";
    hall->backBtnClicked();
    step(0.5);
    EXPECT_EQ(hall->treeDeep(), 0);
    EXPECT_TRUE(tile(*hall, "fGame_panel"));
}

TEST_F(HallPagesTest, RowsAreCentredWhenTheyFitElseTheyScroll)
{
    auto cat = addCategory(41, host::GameDefine::CATEGORY_TYPE_DAILY);
    for (uint32_t id = 401; id <= 403; ++id)
        cat->addChild(game(id));
    auto hall = enter();
    hall->HallBtnClicked(nullptr, cat);
    auto three = rows(*hall);
    ASSERT_EQ(three.size(), 3u);
    auto view
        = std::dynamic_pointer_cast<engine::ScrollView>(hall->gamePanel()->findDescendantByName("game_ScrollView"));
    const float rowWidth = three[0]->getContentSize().width;
    EXPECT_FLOAT_EQ(three[1]->getPositionX() - three[0]->getPositionX(), rowWidth + 25);
    // Three rows have two gaps of 25 between them, hence the 50; half of what is left over is the
    // margin, rounded down. A view 1000 wide with rows of 200 gives (1000 - 600 - 50) / 2 = 175.
    EXPECT_FLOAT_EQ(three[0]->getPositionX(), std::floor((view->getContentSize().width - 3 * rowWidth - 50) / 2));
    EXPECT_EQ(view->getDirection(), engine::ScrollView::Direction::None);

    // Seven more games make ten rows, too wide for the view, so the page changes from centred and
    // fixed to scrolling sideways.
    for (uint32_t id = 404; id <= 410; ++id)
        cat->addChild(game(id));
    hall->HallBtnClicked(nullptr, cat);
    EXPECT_EQ(view
        = std::dynamic_pointer_cast<engine::ScrollView>(hall->gamePanel()->findDescendantByName("game_ScrollView")),
        view);
    EXPECT_EQ(view->getDirection(), engine::ScrollView::Direction::Horizontal);
    EXPECT_GT(view->getInnerContainerSize().width, view->getContentSize().width);
}

TEST_F(HallPagesTest, EveryHomeTileTakesTapsOnAllOfItselfAndShowsItsGamesTitle)
{
    addGame(230);
    addGame(231);
    addGame(301, true);
    auto hall = enter();
    // Searches inside one panel because the big tiles share part names such as "main_btn". A
    // missing panel gives null, which the assertions catch.
    const auto part = [&](const char* panel, const char* name) {
        auto holder = tile(*hall, panel);
        return holder ? holder->findDescendantByName(name) : nullptr;
    };
    auto second = part("sGame_panel", "main_btn");
    ASSERT_TRUE(second && second->isVisible());
    // tiles lie side by side: no part of one under another
    std::vector<std::shared_ptr<engine::Node>> tiles{tile(*hall, "ad_panel"), part("fGame_panel", "main_btn"), second,
                                                     tile(*hall, "sub_btn_0"), tile(*hall, "sub_btn_1")};
    // Compares each pair once by starting b after a; five tiles make ten pairs.
    for (size_t a = 0; a < tiles.size(); ++a) {
        ASSERT_TRUE(tiles[a]);
        for (size_t b = a + 1; b < tiles.size(); ++b)
            EXPECT_FALSE(tiles[a]->getWorldBoundingBox().intersectsRect(tiles[b]->getWorldBoundingBox()))
                << tiles[a]->getName() << " and " << tiles[b]->getName();
    }
    const engine::Rect box = second->getWorldBoundingBox();
    // Four points inside the right edge, far from the centre, to prove that the touch area reaches
    // as far as the picture.
    tap({box.maxX() - 4, box.midY()});
    step(0.5);
    ASSERT_TRUE(hall->roomList()) << "the right edge of the second tile opens its game's room list";
    // The tap must not have landed on a neighbouring tile: no other scene was made, and the depth
    // shows that no page was opened either.
    EXPECT_FALSE(m_gameBox);
    EXPECT_EQ(hall->treeDeep(), 0);

    auto title = std::dynamic_pointer_cast<engine::ImageView>(part("fGame_panel", "title"));
    ASSERT_TRUE(title);
    EXPECT_EQ(title->getRenderFile().name(), "images/addin/game/logo/newMain/title/230.png");
    // The name alone could point to a picture that does not exist, so the file is looked up as
    // well.
    EXPECT_TRUE(engine::FileUtils::instance().isFileExist(title->getRenderFile().name())) << "the tile names its game";
    EXPECT_GT(title->getContentSize().width, 0);
}

TEST_F(HallPagesTest, PageTilesLieInsideTheirScrollView)
{
    // One main game and one sub game in the same category give a row of each kind, so both tile
    // shapes are measured.
    auto cat = addCategory(41, host::GameDefine::CATEGORY_TYPE_DAILY);
    cat->addChild(game(401));
    auto sub = game(402);
    sub->uiBehaveId = 100000000;
    cat->addChild(sub);
    auto hall = enter();
    hall->HallBtnClicked(nullptr, cat);
    step(0.5);
    auto view = hall->gamePanel()->findDescendantByName("game_ScrollView");
    ASSERT_TRUE(view);
    const engine::Rect inside = view->getWorldBoundingBox();
    const auto pageRows = rows(*hall);
    ASSERT_EQ(pageRows.size(), 2u);
    for (const auto& row : pageRows)
        for (const char* name : {"main_btn", "sub_btn_0"}) {
            auto button = row->findDescendantByName(name);
            // A row may lack one of the two buttons, or have it hidden itself or through its
            // parent; such a button takes no taps and is left out.
            if (!button || !button->isVisible() || !button->getParent()->isVisible())
                continue;
            const engine::Rect box = button->getWorldBoundingBox();
            // Half a point of slack absorbs rounding from the scaled and nested positions.
            EXPECT_GE(box.minY(), inside.minY() - 0.5f) << name;
            EXPECT_LE(box.maxY(), inside.maxY() + 0.5f) << name;
        }
    // a tap on the top quarter of the main tile reaches it
    auto main = pageRows[0]->findDescendantByName("main_btn");
    const engine::Rect box = main->getWorldBoundingBox();
    // An eighth of the height below the top edge is the middle of the top quarter: for a tile 400
    // high, 50 points down. A view that cuts off the tile's top would lose this tap.
    tap({box.midX(), box.maxY() - box.size.height / 8});
    step(0.5);
    EXPECT_TRUE(hall->roomList());
}

TEST_F(HallPagesTest, HomePageWithFiveEntriesLooksLikeItsStoredPicture)
{
    addGame(230);
    for (uint32_t id : {301, 302, 303, 304})
        addGame(id, true);
    auto hall = enter();
    expectLooksLikeStored(*hall, "hall_home.png");
}

} // namespace
} // namespace hall
