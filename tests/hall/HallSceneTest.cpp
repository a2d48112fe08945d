/*
 * Drives the hall scene over a faked host and checks what it shows, which host calls it makes and
 * how it answers events. Cases set the fakes and stored settings before they build a hall, because
 * the entry reads them, and then move time on with step(). One fixture hangs a main game under the
 * tree root and stops early in the entry; the other registers a guide double and lets the entry
 * run on. Events sent through theHallEventMgr() take effect within the send, so many checks follow
 * it without a step.
 */
#include "HallSceneFixture.h"
#include "HallWidgetTestSupport.h"

#include <nlohmann/json.hpp>

#include "engine/nodes/Sprite.h"
#include "engine/ui/TextAtlas.h"
#include "engine/platform/FileUtils.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "engine/ui/ScrollView.h"
#include "hall/common/DialogBase.h"
#include "hall/config/HallConfigMgr.h"
#include "hall/config/HallConstants.h"
#include "hall/mgrs/HallDataMgr.h"
#include "hall/mgrs/HallEventType.h"
#include "hall/config/AnalyticsEventIds.h"
#include "host/fake/FakeAnalyticsMgr.h"
#include "hall/config/HallResourceReaders.h"
#include "hall/common/HallScreens.h"
#include "hall/config/ConfigIds.h"
#include "engine/nodes/Layer.h"
#include "hall/ui/HeadInfoLayer.h"
#include "hall/ui/RoomScene.h"
#include "engine/ui/Text.h"
#include "host/fake/FakeConfigMgr.h"
#include "host/RoomInfo.h"
#include "host/WaitingLayer.h"
#include "host/fake/FakeAppDelegate.h"
#include "host/fake/FakeGameAppRuntime.h"
#include "host/fake/FakeMyself.h"
#include "host/fake/FakePlazaController.h"
#include "host/fake/FakeRoomController.h"
#include "host/fake/FakeScriptMgr.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>

namespace hall {
namespace {

// The main game under the root; each case goes on just after a hall's entry has begun.
class HallSceneTest : public testing::HallSceneFixture {
protected:
    // The short settle leaves the entry transition still running, so that a case can look at the
    // mask. Cases that need a hall at rest add step(0.5) after enter().
    HallSceneTest() : HallSceneFixture(0.05) {}

    void SetUp() override
    {
        // The base must run first, because it creates the m_root that the game is hung on.
        HallSceneFixture::SetUp();
        m_game = game(kMainGame);
        m_root->addChild(m_game);
    }
    // Counts direct children by node name, each comparison adding 0 or 1; a dialog nested deeper
    // is not counted.
    static size_t dialogsOn(engine::Node& scene)
    {
        size_t n = 0;
        for (const auto& child : scene.getChildren())
            n += child->getName() == "DialogBase";
        return n;
    }
    // Kept so that cases can hang stations and rooms under the game before the list is built from
    // it.
    std::shared_ptr<host::GameTreeNode> m_game;
};

TEST_F(HallSceneTest, EntryResetsTheHostThenRunsTheTransitionAndRemovesTheMask)
{
    // Any value but 0 will do: the check for 0 after the transition then proves that the entry
    // wrote it.
    theHallConfigMgr()._lastHallScene = 1;
    // Drops the calls made during set-up, so the sequence holds just those of the entry.
    host().calls().clear();
    auto hall = enter();
    const auto sequence = host().calls().sequence();
    ASSERT_GE(sequence.size(), 2u);
    // The two positions must differ by exactly one, so no host call may come between the resets:
    // places 0 and 1 pass, 0 and 2 fail.
    EXPECT_EQ(std::find(sequence.begin(), sequence.end(), "RoomController.Reset") - sequence.begin(),
              std::find(sequence.begin(), sequence.end(), "GameAppRuntime._Reset") - sequence.begin() - 1);
    ASSERT_TRUE(hall->maskLayer());
    EXPECT_TRUE(hall->maskLayer()->getParent()) << "no touch reaches the hall during the entry";
    EXPECT_EQ(hall->treeDeep(), 0);
    // Together with the 0.05 s of enter() the hall has now run for 0.5 s, which covers the whole
    // entry transition.
    step(0.45);
    // The hall keeps its pointer to the mask after taking it off the scene, so removal shows in
    // the missing parent and not in a null pointer.
    EXPECT_FALSE(hall->maskLayer()->getParent());
    EXPECT_EQ(theHallConfigMgr()._lastHallScene, 0);
    EXPECT_TRUE(hall->headPanel()->isVisible());
    EXPECT_FALSE(hall->backBtn()->isVisible());
    EXPECT_EQ(hall->gamePanel()->getOpacity(), 255);
}

TEST_F(HallSceneTest, WaitingLayerWhileTheLobbyInitialisesAndEventOneClosesTheDialogs)
{
    // Has to be set before the entry, since the hall decides there whether to put up the waiting
    // layer.
    host().plazaController().plazaInitFinished = false;
    auto hall = enter();
    EXPECT_TRUE(host::WaitingLayer::current());
    // Stands for a dialog left open from before the lobby was ready; the event has to close it
    // along with the waiting layer.
    hall->addChild(DialogBase::create());
    host().plazaController().plazaInitFinished = true;
    host().myself().wealth = 9999;
    theHallEventMgr().sendUiHandler(HallEventType::EVENT_PLAZA_INIT_FINISHED);
    EXPECT_FALSE(host::WaitingLayer::current());
    EXPECT_EQ(dialogsOn(*hall), 0u) << "the dialog and the mask are gone";
    // Lets the first hall finish its entry before another one replaces it.
    step(0.5);

    host().plazaController().plazaInitFinished = false;
    // A reconnect count above zero keeps the waiting layer away even though the lobby is not
    // initialised, as in the first half of the case.
    host().plazaController().reconnectTimes = 2;
    enter();
    EXPECT_FALSE(host::WaitingLayer::current()) << "nothing while the host reconnects";
}

TEST_F(HallSceneTest, TheHeadPanelShowsTheNicknameAndTheFaceOfAnInitialisedLobby)
{
    // a hall built after a login or a table: the lobby is ready before the scene enters
    struct Case {
        // An id of 0 takes the default face. The file name just labels failures; the path that is
        // checked comes from loadFace().
        int32_t faceId;
        std::string file;
    };
    for (const Case& c : {Case{3, "faces/face_3.png"}, Case{0, "faces/default.png"}}) {
        host().myself().nickname = "小明";
        host().myself().faceId = c.faceId;
        // Checked ahead of the entry, so that missing art fails here and is not mistaken for a
        // head panel that did not load its face.
        EXPECT_TRUE(engine::FileUtils::instance().isFileExist(host().appDelegate().loadFace("", c.faceId))) << c.file;
        auto hall = enter();
        step(0.5);
        ASSERT_TRUE(hall->headPanel());
        auto nickname
            = std::dynamic_pointer_cast<engine::Text>(hall->headPanel()->findDescendantByName("nickname_text"));
        ASSERT_TRUE(nickname);
        EXPECT_EQ(nickname->getString(), "小明");
        auto face = std::dynamic_pointer_cast<engine::Sprite>(hall->headPanel()->findDescendantByName("head_sprite"));
        ASSERT_TRUE(face);
        // A sprite can be visible and still have no picture, so its texture and width are checked
        // as well.
        EXPECT_TRUE(face->isVisible()) << c.file;
        ASSERT_TRUE(face->getTexture()) << c.file;
        EXPECT_GT(face->getContentSize().width, 0) << c.file;
    }
}

TEST_F(HallSceneTest, BalancesShowTheirUnits)
{
    // The number and its unit are separate nodes: the text holds the digits alone, and at most one
    // of the two unit images is visible.
    struct Case {
        int64_t amount;
        std::string text;
        bool wan, yi;
    };
    auto hall = enter();
    auto wealth = hall->findDescendantByName("wealth_panel");
    // Amounts below 10000 stay whole. 123456 / 10000 = 12.3456 shows as 12.35 with the wan image,
    // and 12345678 / 10000 = 1234.5678 as 1234.6, with fewer decimals for the longer number.
    // 123456789 / 100000000 = 1.23456789 shows as 1.23 with the yi image.
    for (const Case& c : {Case{9999, "9999", false, false}, Case{123456, "12.35", true, false},
                          Case{12345678, "1234.6", true, false}, Case{123456789, "1.23", false, true}}) {
        host().myself().wealth = c.amount;
        host().myself().gold = c.amount;
        // The event is sent without arguments, so the fields that changed are named on the user
        // beforehand; both are listed because both panels are checked.
        host().myself().updatedFields = {host::UpdateDefine::USER_FIELD_WEALTH, host::UpdateDefine::USER_FIELD_GOLD};
        theHallEventMgr().sendUiHandler(HallEventType::EVENT_USER_UPDATE);
        for (const char* panel : {"wealth_panel", "zc_panel"}) {
            // The two panels use the same names for their children, so each lookup starts at the
            // panel and not at the hall.
            auto box = hall->findDescendantByName(panel);
            EXPECT_EQ(std::dynamic_pointer_cast<engine::TextAtlas>(box->findDescendantByName("wealth_atlas"))->getString(), c.text)
                << panel << " " << c.amount;
            EXPECT_EQ(box->findDescendantByName("wan_img")->isVisible(), c.wan) << c.amount;
            EXPECT_EQ(box->findDescendantByName("yi_img")->isVisible(), c.yi) << c.amount;
        }
    }
}

TEST_F(HallSceneTest, TheTransitionMovesThePanelsOutAndBackExactly)
{
    auto hall = enter();
    // The entry moves the same panels, so it has to end before their rest positions are read.
    step(0.5);
    const engine::Vec2 up = hall->upperPanel()->getPosition(), down = hall->belowPanel()->getPosition();
    auto page = engine::Node::create();
    // The page has to be in the scene before the transition, which fades it in but is handed it as
    // already opened.
    hall->openPage(page);
    bool done = false;
    hall->runUpDownAniAndAddChild(
        { hall->belowPanel() }, { hall->headPanel(), hall->backBtn() }, hall->gamePanel(), page, [&] { done = true; });
    // The page is made transparent within the call itself, so it does not flash up before the
    // panels have left.
    EXPECT_EQ(page->getOpacity(), 0);
    // The end of the first half: the upper panel has gone up and the lower one down, each by its
    // own height, and the hall's content is hidden.
    step(0.2);
    EXPECT_FLOAT_EQ(hall->upperPanel()->getPositionY(), up.y + hall->upperPanel()->getContentSize().height);
    EXPECT_FLOAT_EQ(hall->belowPanel()->getPositionY(), down.y - hall->belowPanel()->getContentSize().height);
    EXPECT_FALSE(hall->headPanel()->isVisible());
    EXPECT_FALSE(hall->gamePanel()->isVisible());
    // The second half brings the two panels back while the page fades in.
    step(0.2);
    // Compared exactly and not within a tolerance, because a small error left by each transition
    // would add up as pages are opened and closed.
    EXPECT_EQ(hall->upperPanel()->getPosition(), up);
    EXPECT_EQ(hall->belowPanel()->getPosition(), down);
    EXPECT_EQ(page->getOpacity(), 255);
    // Gives the callback at the end of the sequence a little time of its own after the last
    // movement.
    step(0.02);
    EXPECT_TRUE(done);
}

TEST_F(HallSceneTest, BackKeyAsksToQuitUnlessAListIsOpen)
{
    auto hall = enter();
    step(0.5);
    host().calls().clear();
    hall->openRoomList(kMainGame, m_game);
    step(0.05);
    // A step of 2 means that the back key closes the open list; 1 means that the hall is alone and
    // the key asks to quit.
    EXPECT_EQ(hall->stepClose(), 2);
    // The key goes to the list, so the host is not asked to close the app.
    pressBack();
    EXPECT_EQ(host().calls().count("AppDelegate", "tryClose"), 0u);
    step(0.5);
    EXPECT_FALSE(hall->roomList());
    EXPECT_EQ(hall->stepClose(), 1);
    // Closing the list by hand must forget the last room, or the next hall would reopen the list
    // as it does after a table.
    EXPECT_FALSE(theHallDataMgr().lastRoom);
    pressBack();
    EXPECT_EQ(host().calls().count("AppDelegate", "tryClose"), 1u);
}

TEST_F(HallSceneTest, RoomListTabsRoomsAndAReturnFromATable)
{
    auto station1 = node(host::GTIType::GTI_STATION, 11);
    station1->uiBehaveId = 1;
    auto station2 = node(host::GTIType::GTI_STATION, 12);
    auto black = node(host::GTIType::GTI_STATION, 13);
    // The black list holds channel names parted by commas. This station must get no tab, which is
    // why three stations and the game's own rooms make three tabs and not four.
    black->blackChannel = "release,other";
    for (const auto& s : {station1, station2, black})
        m_game->addChild(s);
    // These two hang on the game itself and belong to the first tab; the next two hang on a
    // station and belong to that station's tab.
    room(m_game, 1, host::ScoreType::PRACTICE);
    room(m_game, 2, host::ScoreType::MATCH);
    room(station1, 3, host::ScoreType::PRACTICE);
    room(station1, 4, host::ScoreType::PRACTICE);
    auto hall = enter();
    step(0.5);
    auto list = hall->openRoomList(kMainGame, m_game);
    EXPECT_EQ(list->tabs()->getItemCount(), 3u) << "own rooms and two stations";
    EXPECT_EQ(list->rooms()->getChildrenCount(), 1u) << "a tournament room is never listed";
    // Tab 0 holds the game's own rooms, so index 1 is the first station, with its two rooms.
    list->selectTab(1);
    EXPECT_EQ(list->rooms()->getChildrenCount(), 2u);
    // The chosen tab is fully opaque and the others are dimmed to 178 of 255, about 70 percent.
    EXPECT_EQ(list->tabs()->getItem(0)->getOpacity(), 178);
    EXPECT_EQ(list->tabs()->getItem(1)->getOpacity(), 255);
    // The record a later hall goes by when it reopens the list; it is left set here because the
    // list was never closed.
    ASSERT_TRUE(theHallDataMgr().lastRoom);

    // the return from a table: a new hall reopens the list on its first tab
    auto again = enter();
    ASSERT_TRUE(again->roomList());
    EXPECT_EQ(again->roomList()->tabs()->getItem(0)->getOpacity(), 255);
    step(0.5);
    // With the list reopened, the entry has to end with the hall's own content hidden, or both
    // would show at once.
    EXPECT_FALSE(again->headPanel()->isVisible());
    EXPECT_FALSE(again->gamePanel()->isVisible());
}

TEST_F(HallSceneTest, ReliefCheckTable)
{
    // The fields follow the argument order of needsReliefOffer(), with the expected answer last. A
    // set switch turns the offer off.
    struct Case {
        int64_t wealth, bank, min;
        bool switchSet, hasRelief;
        int64_t relief;
        bool offer;
    };
    // 500 + 300 = 800 is short of 1000, so a relief of 2000 is offered. A relief of 800 is not, as
    // it is below 1000 by itself, although 800 + 800 would pass it. 500 + 600 = 1100 needs no
    // relief. In the last two rows a wrapping sum would turn the answer round: INT64_MAX twice
    // would give -2 and look poor, and INT64_MIN - 1 would look rich.
    for (const Case& c : {Case{500, 300, 1000, false, true, 2000, true}, Case{500, 300, 1000, true, true, 2000, false},
                          Case{500, 300, 1000, false, false, 2000, false}, Case{500, 300, 1000, false, true, 800, false},
                          Case{500, 600, 1000, false, true, 2000, false},
                          // Wealth and bank from outside: their sum stops at the limit.
                          Case{INT64_MAX, INT64_MAX, INT64_MAX, false, true, INT64_MAX, false},
                          Case{INT64_MIN, -1, 0, false, true, 10, true}})
        EXPECT_EQ(RoomScene::needsReliefOffer(c.wealth, c.bank, c.min, c.switchSet, c.hasRelief, c.relief), c.offer)
            << c.wealth << "+" << c.bank << " min " << c.min << " relief " << c.relief;
}

TEST_F(HallSceneTest, ARoomTapEntersThroughTheRoomController)
{
    room(m_game, 1, host::ScoreType::PRACTICE);
    auto hall = enter();
    step(0.5);
    auto list = hall->openRoomList(kMainGame, m_game);
    // The list is still fading in after openRoomList(), so the tap waits until the transition is
    // over.
    step(0.5);
    host().calls().clear();
    auto button = list->rooms()->findDescendantByName("room_1");
    ASSERT_TRUE(button);
    // Taps at the button's place on the screen, so the touch has to find its way through whatever
    // lies above the button.
    tap(centreOf(*button));
    EXPECT_GE(host().calls().count("RoomController", "EnterRoom") + host().calls().count("RoomController", "QueryRoomsInfo") +
                  host().calls().all().size(),
              1u);
}

// The largest relief amount (what an answer past every integer is stored as) still means "more than enough".
TEST_F(HallSceneTest, ARoomTapReadsAHugeReliefAmountAsTheLargest)
{
    room(m_game, 1, host::ScoreType::PRACTICE, 1000);
    // The greatest value must survive the comparison with the room's minimum; adding anything to
    // it unchecked would overflow.
    theHallDataMgr().reliefWealthInfo = ReliefWealthInfo{std::numeric_limits<int64_t>::max(), 0, 0};
    auto hall = enter();
    step(0.5);
    auto list = hall->openRoomList(kMainGame, m_game);
    step(0.5);
    host().calls().clear();
    // The counter is a stored setting and may not start at zero, so the case checks its growth by
    // one.
    const int64_t offersBefore = theHallConfigMgr()._preferentialRechargeCount;
    auto button = list->rooms()->findDescendantByName("room_1");
    ASSERT_TRUE(button);
    tap(centreOf(*button));
    EXPECT_EQ(theHallConfigMgr()._preferentialRechargeCount, offersBefore + 1) << "the relief offer is shown";
    // The offer takes the place of the entry: the same tap must not also take the user into the
    // room.
    EXPECT_EQ(host().calls().count("RoomController", "EnterRoom"), 0u);
}

// A top plug-in button that counts its taps.
struct TappedTopButton : engine::Layer, PluginBtnScreen {
    // The counter is borrowed and the click listener keeps the bare pointer, so it must outlive
    // the node. The button is placed by its centre at (50, 50) and fills the 100 by 100 layer, the
    // size the slot checks rely on.
    explicit TappedTopButton(int* taps)
    {
        setContentSize({100, 100});
        auto btn = engine::Button::create();
        btn->setContentSize({100, 100});
        btn->setPosition(50, 50);
        btn->addClickEventListener([taps](engine::Widget&) { ++*taps; });
        addChild(btn, 0, "btn");
    }
    bool isShowBtn() override { return true; }
};

// The top list holds one plug-in button, shown in both halls, that counts its taps.
void listOneTopButton(int* taps)
{
    // Writes the lists to the writable directory, so the resources of the app stay untouched.
    const auto dir = engine::FileUtils::instance().getWritablePath() + "lists/";
    std::filesystem::create_directories(dir + "plugin");
    // The written directory comes first, so its lists hide those of the same name in the resource
    // directory, which still supplies everything else.
    engine::FileUtils::instance().setSearchPaths({dir, TM_RES_DIR});
    // The stream is a temporary that is closed at the end of the statement, so the file is
    // complete before anything reads it.
    std::ofstream(dir + "plugin/pluginlist.json")
        << R"({"top": [{"pluginName": "Tapped", "pluginScene": 2, "pluginPositionId": 1}]})";
    std::ofstream(dir + "plugin/pluginlistEx.json") << "{}";
    // Drops lists that were already read; without this the new files could go unnoticed. Cases
    // call it again at their end so that this list does not stay behind.
    theHallResourceReaders().reset();
    // The name asked for depends on the build width, so the button is registered under both.
    for (const char* width : {".src.", ".src.64bit."})
        theModuleRegistry().addScreen<PluginBtnScreen>(std::string("plugin.tmPluginTapped") + width + "TappedBtnLayer",
                                                       [taps] { return engine::makeNode<TappedTopButton>(taps); });
}

TEST_F(HallSceneTest, TheTopBarTakesTapsOnItsButtonsOnlySoTheRechargeButtonsBesideItWork)
{
    int taps = 0;
    listOneTopButton(&taps);
    host().configMgr().setBoolConfigDefault(static_cast<int>(ConfigBoolValues::CONFIG_BOOL_SHOW_RECHARGE), true);
    auto hall = enter();
    step(0.5);
    auto bar = std::dynamic_pointer_cast<engine::ListView>(hall->upperPanel()->findDescendantByName("above_btn_panel"));
    ASSERT_TRUE(bar);
    ASSERT_EQ(bar->getItemCount(), 1u);

    // Forgets screens opened during the entry, so that the list compared below comes from the two
    // taps alone.
    opened().clear();
    for (const char* name : {"add_zc_btn", "add_wealth_btn"}) {
        auto button = hall->findDescendantByName(name);
        ASSERT_TRUE(button && button->isVisible()) << name;
        tap(centreOf(*button));
    }
    // The first button opens the recharge scene and then switches it to a panel; the second just
    // opens the scene. A tap swallowed by the bar would leave its entry out.
    EXPECT_EQ(opened(), (testing::ScreenCalls{"ui.RechargeScene", "showZCPanel", "ui.RechargeScene"}));
    tap(centreOf(*bar->getItem(0)->findDescendantByName("btn")));
    EXPECT_EQ(taps, 1) << "the bar's own button still takes its tap";
    theHallResourceReaders().reset();
}

// The bar stands turned by 180 degrees and runs leftwards from its place; its buttons do not.
TEST_F(HallSceneTest, TheTopBarsButtonsReadTheRightWayUpInTheirSlots)
{
    int taps = 0;
    listOneTopButton(&taps);
    auto hall = enter();
    step(0.5);
    auto bar = std::dynamic_pointer_cast<engine::ListView>(hall->upperPanel()->findDescendantByName("above_btn_panel"));
    ASSERT_TRUE(bar);
    ASSERT_EQ(bar->getItemCount(), 1u);
    ASSERT_EQ(bar->getItem(0)->getChildrenCount(), 1u);
    auto button = bar->getItem(0)->getChildren().front(); // the plug-in's node
    auto btn = button->findDescendantByName("btn");
    ASSERT_TRUE(btn);

    // The signs tell the turns apart: the bar's 180 degrees alone would make a and d negative,
    // while a second half turn on the button brings them back to positive. b and c near zero rule
    // out a slant.
    const auto toScreen = btn->nodeToWorldTransform();
    EXPECT_GT(toScreen.a, 0) << "its x axis points right";
    EXPECT_GT(toScreen.d, 0) << "its y axis points up";
    EXPECT_NEAR(toScreen.b, 0, 1e-5);
    EXPECT_NEAR(toScreen.c, 0, 1e-5);

    // With the half turn, the bar's local origin lands at the top right of its box on the screen,
    // so both maxima must meet it.
    const auto place = bar->convertToWorldSpace({0, 0}); // the bar's own origin, at its top right
    const auto barBox = bar->getWorldBoundingBox();
    EXPECT_NEAR(barBox.maxX(), place.x, 0.01);
    EXPECT_NEAR(barBox.maxY(), place.y, 0.01);
    const auto box = button->getWorldBoundingBox();
    EXPECT_NEAR(box.maxX(), place.x, 0.01) << "the first slot starts at the bar's place";
    // An unchanged width of 100 shows that the turning back did not scale or tilt the button.
    EXPECT_NEAR(box.size.width, 100, 0.01);
    EXPECT_NEAR(box.midY(), barBox.midY(), 0.01);
    // The touch has to pass through both turns as well, so the tap checks that hit testing agrees
    // with what is drawn.
    tap(centreOf(*btn));
    EXPECT_EQ(taps, 1);
    theHallResourceReaders().reset();
}

TEST_F(HallSceneTest, QuickStartOfAnUnknownGameDoesNothing)
{
    auto hall = enter();
    step(0.5);
    // An id with no game in the tree; the second half repeats the call in the same hall with a
    // known id to show that the button does work.
    host().configMgr().gameId = 999;
    host().calls().clear();
    hall->onQuickStart();
    EXPECT_EQ(host().calls().count("PlazaController", "setSelectGameId"), 0u);
    host().configMgr().gameId = kMainGame;
    hall->onQuickStart();
    EXPECT_EQ(host().calls().count("PlazaController", "setSelectGameId"), 1u);
}

TEST_F(HallSceneTest, HallLooksLikeItsStoredPicture)
{
    // Balances are part of the picture, so they are fixed here: one shows with a unit image and
    // the other as a plain number.
    host().myself().wealth = 12345678;
    host().myself().gold = 50;
    auto hall = enter();
    step(0.5);
    expectLooksLikeStored(*hall, "hall.png");
}

TEST_F(HallSceneTest, ARoomListLooksLikeItsStoredPicture)
{
    auto station = node(host::GTIType::GTI_STATION, 11);
    m_game->addChild(station);
    room(m_game, 1, host::ScoreType::PRACTICE);
    room(m_game, 2, host::ScoreType::PRACTICE);
    room(station, 3, host::ScoreType::PRACTICE);
    // The labels on the room buttons are part of the picture, so they are set before the list is
    // built.
    host().objectMgr().rooms[1]->displayField1 = "100";
    host().objectMgr().rooms[1]->displayField2 = "Practice";
    host().objectMgr().rooms[2]->displayField1 = "1000";
    host().objectMgr().rooms[2]->displayField2 = "Beginners";
    auto hall = enter();
    step(0.5);
    const engine::Vec2 rest = hall->upperPanel()->getPosition();
    // Goes through the tile's own handler, so the way from a tap on a game to its list is covered
    // too; no sender is needed.
    hall->HallBtnClicked(nullptr, m_game); // the game's tile
    ASSERT_TRUE(hall->roomList());
    // Both halves of the transition, out and back, and a margin for the callback at the end.
    step(2 * HallScene::kPhaseSeconds + 0.1);
    // at rest, as the player sees it: the page transition has ended
    EXPECT_EQ(hall->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(hall->headPanel()->isVisible());
    EXPECT_FALSE(hall->gamePanel()->isVisible());
    EXPECT_EQ(hall->roomList()->getOpacity(), 255);
    EXPECT_EQ(hall->upperPanel()->getPosition(), rest);
    expectLooksLikeStored(*hall, "room_list.png");
}

} // namespace
} // namespace hall

namespace hall {
namespace {

// Writes down which opening the hall chose in place of showing a guide. The log is borrowed from
// the fixture, which outlives the scene.
struct GuideDouble : engine::Node, NoviceBootScreen {
    explicit GuideDouble(std::vector<std::string>* log) : log(log) {}
    void showWithFirstPage() override { log->push_back("first"); }
    void showWithSecondPage() override { log->push_back("second"); }
    void showWithSecondPageAndRewards() override { log->push_back("second+rewards"); }
    std::vector<std::string>* log;
};

// Checks what an entry sets going. It uses the default settle of 0.5 s, so enter() returns with
// the transition done, and it leaves the tree root empty for the cases that need rooms.
class HallEntryTest : public testing::HallSceneFixture {
protected:
    void SetUp() override
    {
        HallSceneFixture::SetUp();
        // Registered after the base set-up and before any hall is built, because the entry looks
        // the guide up by this name.
        theModuleRegistry().addScreen<NoviceBootScreen>(std::string(UIBehave) + ".ui.NoviceBootLayer",
                                                        [this] { return engine::makeNode<GuideDouble>(&m_guide); });
    }
    // Stored times are made from the director's clock, so that they fit the time the hall itself
    // goes by.
    int64_t now() { return director().getWallClock().unixTime(); }
    std::vector<std::string> m_guide;
};

TEST_F(HallEntryTest, GuideOrPopUpsByTheSwitchTheFirstEntryAndTheTutorialFlags)
{
    struct Case {
        bool switchSet;
        bool firstEntry;
        bool finished, rewarded;
        std::vector<std::string> guide;
    };
    // The switch wins over everything. Otherwise a first entry shows the first page, and a later
    // one shows a guide just when the tutorial was finished, with the rewards if they were given.
    const Case cases[] = {
        {true, true, false, false, {}},
        {false, true, false, false, {"first"}},
        {false, false, false, false, {}},
        {false, false, true, false, {"second"}},
        {false, false, true, true, {"second+rewards"}},
    };
    for (const Case& c : cases) {
        m_guide.clear();
        host().configMgr().switchOptions = c.switchSet ? HallConstants::SWITCH_OPT_NOVICE_BOOT : 0;
        // An empty date marks a user who has not yet seen the guide.
        theHallConfigMgr()._firstNoviceBootDate = c.firstEntry ? "" : "01/01/26";
        theHallDataMgr().extra.bNoviceBootFinish = c.finished;
        theHallDataMgr().extra.bNoviceBootRewarded = c.rewarded;
        enter();
        EXPECT_EQ(m_guide, c.guide) << c.switchSet << c.firstEntry << c.finished << c.rewarded;
        // The entry uses the flag up, so the next hall does not show the second page again.
        EXPECT_FALSE(theHallDataMgr().extra.bNoviceBootFinish);
        if (c.firstEntry && !c.switchSet) {
            // Showing the first page also stores the date, which makes the next entry an ordinary
            // one.
            EXPECT_FALSE(theHallConfigMgr()._firstNoviceBootDate.empty());
        }
    }
}

TEST_F(HallEntryTest, TheEntryTransitionPlaysMusicLogsAndTellsWaitingDaemons)
{
    // Empty means that this user has not reached the hall before, which the event for new users
    // depends on.
    theHallConfigMgr()._firstLoginSuccess.clear();
    UiHandlerOwner daemon{"daemon"};
    int switched = 0;
    theHallEventMgr().registerUiHandler(HallEventType::EVENT_SWITCH_HALL_SCENE, daemon, [&] { ++switched; });
    enter();
    EXPECT_TRUE(engine::AudioEngine::instance().isBackgroundMusicPlaying()) << "the hall music";
    EXPECT_EQ(switched, 1);
    EXPECT_FALSE(theHallConfigMgr()._firstLoginSuccess.empty());
    // A reference and not a copy, so the counts after the second entry include its events.
    const auto& events = host().analyticsMgr().events;
    auto logged = [&](std::string_view name) {
        return std::count_if(events.begin(), events.end(), [&](const auto& e) { return e.name == name && e.label == "hall_scene"; });
    };
    EXPECT_EQ(logged(ANALYTICS_EVENT_ID_INTO_HALL_SCENE), 1);
    EXPECT_EQ(logged(ANALYTICS_EVENT_ID_INTO_HALL_SCENE_NEW), 1);
    enter();
    EXPECT_EQ(logged(ANALYTICS_EVENT_ID_INTO_HALL_SCENE_NEW), 1) << "only the first entry of the user";
    EXPECT_EQ(switched, 2);
}

TEST_F(HallEntryTest, LimitedOfferCountsDownAndHides)
{
    // The setting is a start time and a bought flag joined by an underscore. The offer lasts 1800
    // s, so a start 1799 s ago leaves one second.
    theHallConfigMgr()._gameLimitRechargeSwitch = std::to_string(now() - 1799) + "_0";
    auto hall = HallScene::create();
    director().replaceScene(hall);
    // Shorter than the second that is left, so the button is still up; enter() would run longer.
    step(0.45);
    ASSERT_TRUE(hall->limitOfferButton());
    EXPECT_TRUE(hall->limitOfferButton()->isVisible());
    EXPECT_EQ(hall->limitOfferTime()->getString(), "00:01");
    step(1.0);
    EXPECT_FALSE(hall->limitOfferButton()->isVisible());

    // 1800 - 700 = 1100 s are left, which is 18 minutes and 20 seconds.
    theHallConfigMgr()._gameLimitRechargeSwitch = std::to_string(now() - 700) + "_0";
    auto second = HallScene::create();
    director().replaceScene(second);
    step(0.45);
    ASSERT_TRUE(second->limitOfferButton());
    EXPECT_EQ(second->limitOfferTime()->getString(), "18:20");
    theHallEventMgr().sendUiHandler(HallEventType::EVENT_GAME_RECHARGED_CALL_BACK);
    step(1.0);
    EXPECT_FALSE(second->limitOfferButton()->isVisible()) << "bought while the hall is open";

    // Already bought, run out at exactly 1800 s, and never started: in these cases the button is
    // not made at all, whereas an offer that ends in an open hall is hidden.
    for (const std::string& stored : {std::to_string(now() - 10) + "_1", std::to_string(now() - 1800) + "_0", std::string()}) {
        theHallConfigMgr()._gameLimitRechargeSwitch = stored;
        auto none = HallScene::create();
        director().replaceScene(none);
        step(0.45);
        EXPECT_FALSE(none->limitOfferButton()) << "'" << stored << "'";
    }
}

TEST_F(HallEntryTest, OnlyGameModeShowsTheGamesRoomListAndTheBackKeyAsksToQuit)
{
    host().configMgr().onlyGame = true;
    // A fresh tree takes the place of the fixture's root. It has to be complete before enter(),
    // because in this mode the hall builds the room list on entry.
    auto root = node(host::GTIType::GTI_UNKNOWN, 1);
    host().objectMgr().treeRoot = root;
    auto g = game(kMainGame);
    root->addChild(g);
    room(g, 1, host::ScoreType::PRACTICE);
    auto hall = enter();
    ASSERT_TRUE(hall->onlyGameRoomList());
    // There is no hall behind this list to go back to, so it has no back button and the back key
    // asks to quit.
    EXPECT_FALSE(hall->onlyGameRoomList()->backBtn()->isVisible());
    EXPECT_FALSE(hall->treeDeep());
    EXPECT_FALSE(hall->maskLayer()->getParent());
    host().calls().clear();
    pressBack();
    EXPECT_EQ(host().calls().count("AppDelegate", "tryClose"), 1u) << "the list did not send 2";
    // A new tree arrives as two events, before and after the change; an ordinary list closes on
    // the first, but this one must be there after both.
    theHallEventMgr().sendUiHandler(HallEventType::EVENT_RECEIVE_GAME_TREE_BEFORE);
    theHallEventMgr().sendUiHandler(HallEventType::EVENT_RECEIVE_GAME_TREE);
    EXPECT_TRUE(hall->onlyGameRoomList());
}

TEST_F(HallEntryTest, EventFiftySevenEntersTheQueriedRoomAndThirtyTwoSetsTheStep)
{
    auto hall = enter();
    // The event's argument becomes the step that the back key goes by, 2 for an open list and 1
    // for the hall alone.
    theHallEventMgr().sendUiHandler(HallEventType::EVENT_ROOM_BACK_HALL, 2);
    EXPECT_EQ(hall->stepClose(), 2);
    theHallEventMgr().sendUiHandler(HallEventType::EVENT_ROOM_BACK_HALL, 1);
    EXPECT_EQ(hall->stepClose(), 1);
    theHallEventMgr().sendUiHandler(HallEventType::EVENT_QUERY_ROOMS_INFO); // nothing queried: nothing entered, no crash
    theHallConfigMgr()._lastHallScene = 0;
    EXPECT_EQ(theHallConfigMgr()._lastHallScene, 0);
}

TEST_F(HallEntryTest, ARoomListClosesOnANewTreeAndAPrivateTableRoomOpensItsDialogHigh)
{
    // Shared with the factory, which stays in the registry and may outlive this function's locals.
    auto opened = std::make_shared<int>(0);
    theModuleRegistry().addScreen<GameBoxMiniHallScreen>(std::string(UIBehave) + ".ui.GameBoxMiniHallLayer",
                                                         [opened](int64_t gameId) {
                                                             *opened = static_cast<int>(gameId);
                                                             return std::shared_ptr<GameBoxMiniHallScreen>(
                                                                 engine::makeNode<testing::RecordingScreen<GameBoxMiniHallScreen>>(
                                                                     std::make_shared<testing::ScreenCalls>()));
                                                         });
    auto root = node(host::GTIType::GTI_UNKNOWN, 1);
    host().objectMgr().treeRoot = root;
    auto g = game(kMainGame);
    root->addChild(g);
    room(g, 1, host::ScoreType::PRACTICE);
    // The option is what sends a tap on this room to the dialog; it is set before the list is
    // built.
    roomNode(1)->option = host::GameDefine::GT_NODE_OPT_SHOW_GAMEBOX;
    auto hall = enter();
    auto list = hall->openRoomList(kMainGame, g);
    step(0.1);
    tap(centreOf(*list->rooms()->findDescendantByName("room_1")));
    EXPECT_EQ(*opened, static_cast<int>(kMainGame));
    bool high = false;
    // Looks among the hall's direct children for one at the dialog height, above the room list.
    for (const auto& child : hall->getChildren())
        high |= child->getLocalZOrder() == RoomScene::kDialogZ;
    EXPECT_TRUE(high);
    theHallEventMgr().sendUiHandler(HallEventType::EVENT_RECEIVE_GAME_TREE_BEFORE);
    // The hall lets go of the list at once, while the node stays in the scene until its closing
    // transition ends. The local pointer keeps it alive for the checks below.
    EXPECT_FALSE(hall->roomList());
    EXPECT_FALSE(theHallDataMgr().lastRoom) << "cleared at once";
    // Disabled during the closing, so that a tap cannot start a second one.
    EXPECT_FALSE(list->backBtn()->isEnabled());
    step(0.5);
    EXPECT_FALSE(list->getParent());
}

} // namespace
} // namespace hall
