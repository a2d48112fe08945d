/*
 * Runs the private-table hall scene inside the test director and checks what it shows and what it
 * asks of its surroundings. A test normally sets host state first, calls enter(), then advances
 * time with step(), because entries react to taps only once the entrance animation is over. Taps
 * are aimed at widget centres, and their effects are read back from the scene's children, the
 * recorded host calls, the analytics events and the list of opened screens. Those records
 * accumulate within a test, so checks either clear them first or count from a known start.
 */
#include "GameBoxTestSupport.h"
#include "HallWidgetTestSupport.h"
#include "engine/base/Director.h"
#include "engine/ui/TextAtlas.h"
#include "engine/platform/Application.h"
#include "engine/ui/Button.h"
#include "hall/common/DialogBase.h"
#include "hall/config/ConfigIds.h"
#include "hall/config/HallConfigMgr.h"
#include "hall/config/HallConstants.h"
#include "hall/core/TmApiRequest.h"
#include "hall/mgrs/HallEventType.h"
#include "hall/ui/GameBoxHallScene.h"
#include "hall/ui/GameBoxLayer.h"
#include "host/WaitingLayer.h"
#include "host/fake/FakeAnalyticsMgr.h"
#include "host/fake/FakeMyself.h"
#include "host/fake/FakePlazaController.h"
#include "support/GoldenPicture.h"
#include "support/ScriptedWebServer.h"

#include <gtest/gtest.h>

#include <functional>

namespace hall {
namespace {

using testing::gamebox::GameBoxModules;
using testing::gamebox::ListDouble;

class GameBoxHallSceneTest : public testing::ClientLogicFixture {
protected:
    // The order matters: the request object takes its address from the running scripted server, so
    // the server is created first. Marking the plaza as initialised here gives the tests an
    // ordinary entry without the waiting indicator; the pop-up test overrides it for each case.
    void SetUp() override
    {
        ClientLogicFixture::SetUp();
        web = std::make_unique<testsupport::ScriptedWebServer>();
        theTmApiRequest().load(web->baseUrl(), "");
        host().plazaController().plazaInitFinished = true;
        m_modules.install(theModuleRegistry());
    }
    // The server goes before the base fixture is torn down, the reverse of the order in SetUp.
    void TearDown() override
    {
        web.reset();
        ClientLogicFixture::TearDown();
    }
    // The 0.05 step is enough for the director to take the new scene but ends inside the entrance
    // animation, so the mask is still up on return. Tests that tap an entry must step on by 0.4 or
    // 0.5 first. The returned pointer also keeps a scene alive after another has replaced it.
    std::shared_ptr<GameBoxHallScene> enter()
    {
        auto scene = GameBoxHallScene::create();
        director().replaceScene(scene);
        step(0.05);
        return scene;
    }
    // Gives null when the name is not found or belongs to another widget type. Callers dereference
    // the result directly, so the name has to exist in the layout as a button.
    std::shared_ptr<engine::Button> button(const std::shared_ptr<GameBoxHallScene>& scene, const char* name)
    {
        return std::dynamic_pointer_cast<engine::Button>(scene->rootUI()->findDescendantByName(name));
    }
    // Adds one for each recorded event whose name and label both match. The count runs over the
    // whole list, so it covers everything since the events were last cleared.
    size_t analytics(std::string_view name, std::string_view label = "game_box_hall_scene")
    {
        size_t n = 0;
        for (const auto& e : host().analyticsMgr().events)
            n += e.name == name && e.label == label;
        return n;
    }
    // Looks at direct children only and counts by dynamic cast, so a class derived from T counts
    // as well.
    template <class T>
    size_t childrenOf(engine::Node& scene)
    {
        size_t n = 0;
        for (const auto& child : scene.getChildren())
            n += std::dynamic_pointer_cast<T>(child) != nullptr;
        return n;
    }

    std::unique_ptr<testsupport::ScriptedWebServer> web;
    GameBoxModules m_modules;
};

TEST_F(GameBoxHallSceneTest, EntryResetsTheHostAsksForEachGameAndUnmasksAfterTheAnimation)
{
    // Starts from 0 so that the 1 expected later can only have been written by the scene.
    theHallConfigMgr()._lastHallScene = 0;
    host().calls().clear();
    auto scene = enter();
    const auto sequence = host().calls().sequence();
    // Gives the position of the first such call in the recorded order; a call that was not
    // recorded gives the length of the sequence.
    const auto at = [&](std::string_view call) { return std::find(sequence.begin(), sequence.end(), call) - sequence.begin(); };
    EXPECT_LT(at("RoomController.Reset"), at("GameAppRuntime._Reset"));
    std::vector<int64_t> asked;
    for (const auto* call : host().calls().calls("PlazaController", "getGameAppInfo"))
        asked.push_back(call->args.i(0));
    EXPECT_EQ(asked, (std::vector<int64_t>{230, 225}));

    // While the panels move, the mask is attached but has opacity 0: the player sees nothing of
    // it, yet it takes the touches.
    ASSERT_TRUE(scene->maskLayer());
    EXPECT_TRUE(scene->maskLayer()->getParent());
    EXPECT_EQ(scene->maskLayer()->getName(), "DialogBase");
    EXPECT_EQ(scene->maskLayer()->getOpacity(), 0);
    // a tap on an entry while the panels move reaches nothing
    tap(centreOf(*button(scene, "create_game_box_btn")));
    EXPECT_EQ(childrenOf<GameBoxLayer>(*scene), 0u);
    // The return target is written when the animation ends, not on entry, so here it still has its
    // starting value.
    EXPECT_EQ(theHallConfigMgr()._lastHallScene, 0);

    // Together with the 0.05 in enter() this makes 0.45, past the end of the animation. The mask
    // is then detached, and the work put off until that moment, such as the analytics event and
    // the web request, has been done.
    step(0.4);
    EXPECT_FALSE(scene->maskLayer()->getParent());
    EXPECT_EQ(scene->gamePanel()->getOpacity(), 255);
    EXPECT_TRUE(scene->belowPanel()->isVisible());
    EXPECT_EQ(theHallConfigMgr()._lastHallScene, 1) << "leaving a private table comes back here";
    EXPECT_EQ(analytics("gameline5_friends", "friend_scene"), 1u);
    // A hard assertion, because the next checks index the first request.
    ASSERT_EQ(web->requests().size(), 1u) << "the first-recharge check after the transition";
    EXPECT_EQ(web->requests()[0].path, "/v2/Recharge/UserPurchaseCountCheck");
    EXPECT_EQ(web->requests()[0].params.at("RechargeId"), std::to_string(scene->firstRechargeId()));
    // The same tap that reached nothing under the mask now opens exactly one dialog.
    tap(centreOf(*button(scene, "create_game_box_btn")));
    EXPECT_EQ(childrenOf<GameBoxLayer>(*scene), 1u);
}

TEST_F(GameBoxHallSceneTest, TheDecorationLeavesTheBroadcastAndTheEntriesFree)
{
    auto scene = enter();
    step(0.4);
    auto decoration = scene->rootUI()->findDescendantByName("game_box_ani");
    ASSERT_TRUE(decoration);
    // every drawn part of the decoration
    std::vector<engine::Rect> drawn;
    // Held in a std::function so that it can call itself for the children. A node without width is
    // not recorded, but its children are still visited, since a plain container may hold drawn
    // parts.
    const std::function<void(const engine::Node&)> collect = [&](const engine::Node& node) {
        if (node.getContentSize().width > 0)
            drawn.push_back(node.getWorldBoundingBox());
        for (const auto& child : node.getChildren())
            collect(*child);
    };
    collect(*decoration);
    // Without this check an empty list would let the overlap loop below pass without comparing
    // anything.
    ASSERT_FALSE(drawn.empty());
    for (const char* name : {"trumpet_panel", "create_game_box_btn", "join_game_box_btn", "game_box_record_btn",
                             "game_box_list_btn", "goto_hall_btn"}) {
        auto widget = scene->rootUI()->findDescendantByName(name);
        ASSERT_TRUE(widget) << name;
        for (const engine::Rect& part : drawn)
            EXPECT_FALSE(part.intersectsRect(widget->getWorldBoundingBox())) << name;
    }
}

TEST_F(GameBoxHallSceneTest, EachEntryOpensItsDialog)
{
    auto scene = enter();
    step(0.5);
    // Each row uses one of the two page fields and sets the other to -1. The create row has
    // joinPage 0 and so expects a GameBoxLayer on page 0; the records row has joinPage -1 and
    // listPage 1 and so expects a ListDouble on page 1.
    struct Case {
        const char* entry;
        const char* analytics;
        int joinPage; // -1: the records dialog
        int listPage;
    };
    for (const Case& c : {Case{"create_game_box_btn", "create_box_btn_clicked", 0, -1},
                          Case{"join_game_box_btn", "join_box_btn_clicked", 1, -1},
                          Case{"game_box_record_btn", "record_list_btn_clicked", -1, 1},
                          Case{"game_box_list_btn", "created_box_list_btn_clicked", -1, 0}}) {
        // The click counter runs on across rows, so each row compares with its own starting value.
        // The analytics count can stay at 1 because every row has a different event name.
        const size_t clicks = testing::clicksPlayed();
        tap(centreOf(*button(scene, c.entry)));
        EXPECT_EQ(testing::clicksPlayed(), clicks + 1) << c.entry;
        EXPECT_EQ(analytics(c.analytics), 1u) << c.entry;
        // A newly opened dialog is expected as the scene's last child. It is removed at the end of
        // the row so that it does not cover the next entry.
        auto top = scene->getChildren().back();
        if (c.joinPage >= 0) {
            auto dialog = std::dynamic_pointer_cast<GameBoxLayer>(top);
            ASSERT_TRUE(dialog) << c.entry;
            EXPECT_EQ(dialog->shownPage(), c.joinPage);
        } else {
            auto list = std::dynamic_pointer_cast<ListDouble>(top);
            ASSERT_TRUE(list) << c.entry;
            EXPECT_EQ(list->page, c.listPage);
        }
        top->removeFromParent();
    }
}

TEST_F(GameBoxHallSceneTest, BothBackButtonsBuildANewMainHallAndGotoHallHidesForTheLobbyOnlyApp)
{
    // The first string is not used as a path: its leading 'u' selects a search for back_btn inside
    // the upper panel, while the other name is searched from the root. Each round enters a new
    // scene because the tap replaces the current one.
    for (const char* name : {"upper_panel/back_btn", "goto_hall_btn"}) {
        auto scene = enter();
        step(0.5);
        auto back = std::dynamic_pointer_cast<engine::Button>(
            name[0] == 'u' ? scene->upperPanel()->findDescendantByName("back_btn") : scene->rootUI()->findDescendantByName(name));
        ASSERT_TRUE(back) << name;
        EXPECT_TRUE(back->isVisible());
        tap(centreOf(*back));
        EXPECT_TRUE(scene->maskLayer() && scene->maskLayer()->getParent()) << "masked until the hall replaces it";
        step(0.05);
        EXPECT_EQ(director().getRunningScene()->getName(), "HallScene") << name;
    }
    // Both buttons log the same event, so two rounds give 2.
    EXPECT_EQ(analytics("goto_hall_layer"), 2u);

    // Set before entering, since the visibility is checked with no further step. The upper back
    // button stays visible, so the scene keeps a way out.
    host().configMgr().uint32Configs[int(ConfigUInt32Values::CONFIG_UINT32_UI_BEHAVE)] = 1;
    auto scene = enter();
    EXPECT_FALSE(scene->gotoHallBtn()->isVisible());
    EXPECT_TRUE(scene->upperPanel()->findDescendantByName("back_btn")->isVisible());
}

TEST_F(GameBoxHallSceneTest, BackKeyAsksToQuitEvenDuringTheAnimationWithAnalyticsOnAndroidAndWindows)
{
    struct Case {
        engine::TargetPlatform platform;
        size_t logged;
    };
    // The host call log is not cleared between rows, so the expected total grows by one each time.
    // The analytics events are cleared, so their count is 0 or 1 for the current platform alone.
    size_t asked = 0;
    for (const Case& c : {Case{engine::TargetPlatform::Android, 1}, Case{engine::TargetPlatform::Windows, 1},
                          Case{engine::TargetPlatform::iPhone, 0}, Case{engine::TargetPlatform::Mac, 0}}) {
        engine::Application::instance().setTargetPlatform(c.platform);
        host().analyticsMgr().events.clear();
        auto scene = enter();
        // Pressed only 0.05 into the entrance, while the mask still blocks taps; the back key is
        // not held up by it.
        pressBack();
        EXPECT_EQ(host().calls().count("AppDelegate", "tryClose"), ++asked);
        EXPECT_EQ(analytics("close"), c.logged) << int(c.platform);
        EXPECT_EQ(director().getRunningScene(), scene) << "the scene stays";
    }
}

TEST_F(GameBoxHallSceneTest, MoneyPanelsAndTheShop)
{
    host().myself().wealth = 123456;
    host().myself().gold = 42;
    auto scene = enter();
    step(0.5);
    auto wealth = scene->upperPanel()->findDescendantByName("wealth_bg_img");
    auto zc = scene->upperPanel()->findDescendantByName("zc_bg_img");
    auto atlas = [](const std::shared_ptr<engine::Node>& panel, const char* name) {
        return std::dynamic_pointer_cast<engine::TextAtlas>(panel->findDescendantByName(name))->getString();
    };
    // 123456 / 10000 = 12.3456, shown as 12.35 beside the wan image. 42 is below that unit, so it
    // is shown whole with neither unit image.
    EXPECT_TRUE(wealth->isVisible());
    EXPECT_EQ(atlas(wealth, "wealth_atlas"), "12.35");
    EXPECT_TRUE(wealth->findDescendantByName("wan_img")->isVisible());
    EXPECT_EQ(atlas(zc, "zc_atlas"), "42");
    EXPECT_FALSE(zc->findDescendantByName("wan_img")->isVisible());
    EXPECT_FALSE(zc->findDescendantByName("yi_img")->isVisible());

    // an update of another field leaves both panels as they are
    host().myself().wealth = 5;
    host().myself().updatedFields = {};
    theHallEventMgr().sendUiHandler(HallEventType::EVENT_USER_UPDATE);
    EXPECT_EQ(atlas(wealth, "wealth_atlas"), "12.35");
    host().myself().gold = 123456789;
    host().myself().updatedFields = {host::UpdateDefine::USER_FIELD_GOLD};
    theHallEventMgr().sendUiHandler(HallEventType::EVENT_USER_UPDATE);
    // Only gold is named as updated, yet the wealth panel now shows the 5 set earlier: one
    // matching field refreshes both panels. 123456789 / 100000000 = 1.23456789, shown as 1.23
    // beside the yi image.
    EXPECT_EQ(atlas(wealth, "wealth_atlas"), "5");
    EXPECT_EQ(atlas(zc, "zc_atlas"), "1.23");
    EXPECT_TRUE(zc->findDescendantByName("yi_img")->isVisible());

    opened().clear();
    tap(centreOf(*wealth->findDescendantByName("add_wealth_btn")));
    tap(centreOf(*zc->findDescendantByName("add_zc_btn")));
    // Two taps give three entries: the wealth button opens the recharge scene, and the second
    // button opens it and then switches to its ZC panel.
    EXPECT_EQ(opened(), (testing::ScreenCalls{"ui.RechargeScene", "ui.RechargeScene", "showZCPanel"}));
    EXPECT_EQ(analytics("rechage_btn_clicked"), 1u) << "only the wealth button logs";
}

TEST_F(GameBoxHallSceneTest, PopUpsOnlyWhenInitialisedAndNotOnlyGameAndTheWaitingIndicator)
{
    host().configMgr().switchOptions = HallConstants::SWITCH_OPT_POPUP_HIDE;
    addDouble<Screen, testing::PlainDouble>(theModuleRegistry(), "ui.SignInLayer");
    theHallEventMgr().registerPopUpHandler();
    // With no pop-up registered, the rows expecting none would pass without testing anything.
    ASSERT_FALSE(theHallEventMgr().popUpEvents().empty());
    struct Case {
        bool initialised, onlyGame;
        int reconnect;
        bool waiting, popUp;
    };
    // the shown pop-up is done for the day, so the one case that shows it comes last
    for (const Case& c : {Case{true, true, -1, false, false}, Case{false, false, -1, true, false},
                          Case{false, false, 2, false, false}, Case{true, false, -1, false, true}}) {
        host().plazaController().plazaInitFinished = c.initialised;
        host().plazaController().reconnectTimes = c.reconnect;
        host().configMgr().onlyGame = c.onlyGame;
        // Clears any indicator left by the previous row, so that the one checked below comes from
        // this entry.
        host::WaitingLayer::show(false);
        opened().clear();
        enter();
        EXPECT_EQ(bool(host::WaitingLayer::current()), c.waiting) << c.initialised << c.reconnect;
        EXPECT_EQ(std::count(opened().begin(), opened().end(), "ui.SignInLayer"), c.popUp ? 1 : 0)
            << c.initialised << c.onlyGame;
        if (c.waiting) {
            host().plazaController().plazaInitFinished = true;
            theHallEventMgr().sendUiHandler(HallEventType::EVENT_PLAZA_INIT_FINISHED);
            EXPECT_FALSE(host::WaitingLayer::current());
        }
    }
}

TEST_F(GameBoxHallSceneTest, LeavingRemovesItsHandlersAndChildren)
{
    auto scene = enter();
    step(0.5);
    // Entering again replaces the first scene, which the local pointer keeps alive so that its
    // emptied state can be inspected.
    enter();
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    EXPECT_FALSE(scene->maskLayer());
    // Wealth is a field the money panels react to, so a handler still registered for the old scene
    // would run against panels it no longer has.
    host().myself().updatedFields = {host::UpdateDefine::USER_FIELD_WEALTH};
    theHallEventMgr().sendUiHandler(HallEventType::EVENT_USER_UPDATE); // reaches only the new scene
}

TEST_F(GameBoxHallSceneTest, LobbyLooksLikeItsStoredPicture)
{
    host().myself().wealth = 12345678;
    host().myself().gold = 50;
    auto scene = enter();
    step(0.5);
    // Taken after the entrance animation, so that moving panels cannot change the result. The last
    // argument of the comparison is derived from the picture's own data size and scales with it.
    const auto picture = testsupport::halfSizePicture(*scene, {0, 0, 0, 255});
    testsupport::expectLooksLikeGolden(picture, std::string(TM_TEST_DATA_DIR) + "/hall/screens/game_box_hall.png", 6,
                                       picture.rgba().size() / 200);
}

} // namespace
} // namespace hall
