/*
 * Drives the private-table dialog, with its create page and its keypad page for joining, and the
 * small dialog that leads to it. Rule layers are replaced by doubles whose fields the tests set
 * and change; the dialog reads them for its tip and for the create request. Taps go in at widget
 * positions, and results are read from the labels, the list buttons and the recorded
 * PlazaController calls. That call log runs on through a test, so checks clear it, take the last
 * call or expect the whole history.
 */
#include "GameBoxTestSupport.h"
#include "HallWidgetTestSupport.h"
#include "engine/base/Director.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/platform/FileUtils.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "hall/mgrs/HallEventType.h"
#include "hall/ui/DownloadProgressLayer.h"
#include "hall/ui/GameBoxLayer.h"
#include "hall/ui/GameBoxMiniHallLayer.h"
#include "hall/ui/ToastLayer.h"
#include "hall/mgrs/UiHandlerOwner.h"
#include "host/fake/FakeAnalyticsMgr.h"
#include "host/fake/FakePlazaController.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>

namespace hall {
namespace {

using testing::gamebox::GameBoxModules;
using testing::gamebox::ListDouble;
using testing::gamebox::RuleLayerDouble;

class GameBoxLayerTest : public testing::ClientLogicFixture {
protected:
    // The two games differ on purpose: 230 leaves its last two rule fields unset and has no tip,
    // while 225 fills every field and has one. Each callback fills in the double for its game's
    // rule layer, so the values are in place when the dialog reads them.
    void SetUp() override
    {
        ClientLogicFixture::SetUp();
        game(230);
        game(225);
        m_modules.install(theModuleRegistry());
        m_modules.addRuleLayer(theModuleRegistry(), 230, [](RuleLayerDouble& layer) {
            layer.info = {8, 100, "a=1,b=2", 30, 2, std::nullopt, std::nullopt};
        });
        m_modules.addRuleLayer(theModuleRegistry(), 225, [](RuleLayerDouble& layer) {
            layer.info = {4, 5, "", 0, 1, 3, true};
            layer.tip = "pay by the owner";
        });
    }
    // Without a page the overload that takes none is called, which lets a test cover the default
    // page. The 0.3 step gives the dialog time to open before it is tapped.
    std::shared_ptr<GameBoxLayer> open(std::optional<int> page = std::nullopt)
    {
        auto dialog = page ? GameBoxLayer::createWithData(*page) : GameBoxLayer::createWithData();
        director().getRunningScene()->addChild(dialog);
        step(0.3);
        return dialog;
    }
    // A list item's tag is its game id, so the result gives the offered games in display order.
    static std::vector<int> buttonTags(GameBoxLayer& dialog)
    {
        std::vector<int> tags;
        auto list = std::dynamic_pointer_cast<engine::ListView>(dialog.findDescendantByName("game_list"));
        for (const auto& item : list->getItems())
            tags.push_back(item->getTag());
        return tags;
    }
    // Gives null when the game is not in the list.
    static std::shared_ptr<engine::Button> gameButton(GameBoxLayer& dialog, int gameId)
    {
        auto list = std::dynamic_pointer_cast<engine::ListView>(dialog.findDescendantByName("game_list"));
        for (const auto& item : list->getItems())
            if (item->getTag() == gameId)
                return std::dynamic_pointer_cast<engine::Button>(item);
        return nullptr;
    }
    // The button text is an image, so its state is read from the file name: in the expectations
    // the selected game ends in _2 and an unselected one in _1.
    static std::string caption(const std::shared_ptr<engine::Button>& button)
    {
        return std::dynamic_pointer_cast<engine::ImageView>(button->getChildByName("btn_text"))->getRenderFile().name();
    }
    // Reads the labels from number 0 up to the code length; a place not typed yet gives an empty
    // string.
    static std::vector<std::string> digits(GameBoxLayer& dialog)
    {
        std::vector<std::string> shown;
        for (size_t n = 0; n < dialog.codeLength(); ++n)
            shown.push_back(std::dynamic_pointer_cast<engine::Text>(
                                dialog.findDescendantByName("boxid_" + std::to_string(n) + "_label"))
                                ->getString());
        return shown;
    }
    std::string tipOf(GameBoxLayer& dialog)
    {
        return std::dynamic_pointer_cast<engine::Text>(dialog.findDescendantByName("tip"))->getString();
    }
    // The codes of all join requests in order, as numbers. Earlier ones stay in the result, so
    // later checks in a test list them again.
    std::vector<int64_t> joined()
    {
        std::vector<int64_t> codes;
        for (const auto* call : host().calls().calls("PlazaController", "tryEnterGameBox"))
            codes.push_back(call->args.i(0));
        return codes;
    }
    // Keys 0 to 9 type a digit, 10 empties the whole code and 11 deletes the last digit.
    void press(GameBoxLayer& dialog, std::initializer_list<int> keys)
    {
        for (int key : keys)
            tap(centreOf(*dialog.findDescendantByName("num_" + std::to_string(key) + "_btn")));
    }

    GameBoxModules m_modules;
};

TEST_F(GameBoxLayerTest, PagesByCreationAndTabs)
{
    struct Case {
        std::optional<int> page;
        int shown;
    };
    // Page 7 does not exist and falls back to the create page, as does giving no page.
    for (const Case& c : {Case{std::nullopt, 0}, Case{0, 0}, Case{1, 1}, Case{7, 0}}) {
        auto dialog = open(c.page);
        EXPECT_EQ(dialog->shownPage(), c.shown);
        const bool join = c.shown == 1;
        EXPECT_EQ(dialog->findDescendantByName("create_panel")->isVisible(), !join);
        EXPECT_EQ(dialog->findDescendantByName("create_box_btn")->isVisible(), !join);
        EXPECT_EQ(dialog->findDescendantByName("join_panel")->isVisible(), join);
        EXPECT_EQ(dialog->findDescendantByName("join_box_btn")->isVisible(), join);
        // Removed so that the dialogs of the different rows do not pile up on the running scene.
        dialog->removeFromParent();
    }
    auto dialog = open();
    tap(centreOf(*dialog->findDescendantByName("join_box_label")));
    EXPECT_EQ(dialog->shownPage(), 1);
    tap(centreOf(*dialog->findDescendantByName("create_box_label")));
    EXPECT_EQ(dialog->shownPage(), 0);
}

TEST_F(GameBoxLayerTest, GameListDisabledGamesAndRuleLayersMadeOncePerGame)
{
    // Installed over the fixture's modules to add a disabled game. The rule layers still come from
    // m_modules, which is why its made list is read below.
    GameBoxModules withDisabled;
    withDisabled.install(theModuleRegistry(), {230, 225}, {240});
    auto dialog = open();
    // The disabled game is listed after the playable ones, and the first playable game is selected
    // on opening.
    EXPECT_EQ(buttonTags(*dialog), (std::vector<int>{230, 225, 240}));
    auto a = gameButton(*dialog, 230), b = gameButton(*dialog, 225), off = gameButton(*dialog, 240);
    EXPECT_EQ(dialog->selectedGame(), 230);
    EXPECT_FALSE(a->isEnabled()) << "the selected game's button can't be tapped again";
    EXPECT_EQ(caption(a), "rules/uibehave_3/btns/btn_230_2.png");
    EXPECT_EQ(caption(b), "rules/uibehave_3/btns/btn_225_1.png");
    EXPECT_FALSE(off->isEnabled());
    EXPECT_EQ(tipOf(*dialog), "") << "230's layer has no tip";

    tap(centreOf(*off));
    EXPECT_EQ(dialog->selectedGame(), 230) << "a disabled game is never selected";
    tap(centreOf(*b));
    EXPECT_EQ(dialog->selectedGame(), 225);
    EXPECT_TRUE(a->isEnabled());
    EXPECT_EQ(caption(a), "rules/uibehave_3/btns/btn_230_1.png");
    EXPECT_EQ(tipOf(*dialog), "pay by the owner");
    // Layers are recorded in the order they are made. Opening the dialog made the one for 230, so
    // it is entry 0, and selecting 225 added entry 1.
    auto first = m_modules.made.at(0).second;
    EXPECT_FALSE(first->isVisible());
    // Changed from 8 to 16 so that reuse can be told from a new layer: a newly made double for 230
    // would start with 8 again.
    first->info.boxRound = 16; // a choice made on A's layer
    tap(centreOf(*a));
    EXPECT_EQ(m_modules.made.size(), 2u) << "A, B, A reuses A's layer";
    EXPECT_TRUE(first->isVisible());
    EXPECT_FALSE(m_modules.made.at(1).second->isVisible());
    // The cast gives the address of the double's screen base, so both sides compare the same
    // pointer type.
    EXPECT_EQ(dialog->ruleLayer().get(), static_cast<GameBoxRuleLayerScreen*>(first.get()));
    EXPECT_EQ(tipOf(*dialog), "");

    tap(centreOf(*dialog->findDescendantByName("create_btn")));
    const auto* call = host().calls().last("PlazaController", "tryCreateGameBox");
    ASSERT_TRUE(call);
    // Argument 1 is the number of rounds. Getting 16 shows that the rules are read from the layer
    // when create is tapped.
    EXPECT_EQ(call->args.i(1), 16);
}

TEST_F(GameBoxLayerTest, TipFollowsItsEventAndAMissingRuleModuleLeavesNoLayer)
{
    // 225 comes first and is therefore selected on opening; 260 has no rule layer registered.
    m_modules.install(theModuleRegistry(), {225, 260});
    auto dialog = open();
    EXPECT_EQ(tipOf(*dialog), "pay by the owner");
    // Changing the double alone does not touch the label; the dialog reads the tip again when the
    // event arrives.
    m_modules.made.at(0).second->tip = "changed";
    theHallEventMgr().sendUiHandler(HallEventType::EVENT_GAMEBOX_TIP_UPDATE);
    EXPECT_EQ(tipOf(*dialog), "changed");

    tap(centreOf(*gameButton(*dialog, 260)));
    EXPECT_EQ(logged("no this rule"), 1u);
    // Selecting a game without rules also drops the previous game's layer, so 225's rules and tip
    // cannot be used for 260.
    EXPECT_FALSE(dialog->ruleLayer());
    EXPECT_EQ(tipOf(*dialog), "");
    host().calls().clear();
    tap(centreOf(*dialog->findDescendantByName("create_btn")));
    // The selection is passed on even without a rule layer; only the create request is held back.
    EXPECT_EQ(host().calls().count("PlazaController", "setSelectGameId"), 1u);
    EXPECT_EQ(host().calls().count("PlazaController", "tryCreateGameBox"), 0u) << "no rules, no request";

    // The local pointer keeps the dialog alive after its removal, so what is tested is that
    // leaving the scene ends its registration. No expectation follows: the event only has to pass
    // without trouble.
    dialog->removeFromParent();
    m_modules.made.at(0).second->tip = "gone";
    theHallEventMgr().sendUiHandler(HallEventType::EVENT_GAMEBOX_TIP_UPDATE); // nothing listens any more
}

TEST_F(GameBoxLayerTest, CreateSendsTheRecordsFieldsEachTapOrOpensTheDownload)
{
    auto dialog = open();
    auto create = dialog->findDescendantByName("create_btn");
    // Opening the dialog may already have made host calls, and the sequence below must hold only
    // those of the two taps.
    host().calls().clear();
    tap(centreOf(*create));
    tap(centreOf(*create));
    EXPECT_EQ(host().calls().sequence("PlazaController"),
              (std::vector<std::string>{"PlazaController.setSelectGameId", "PlazaController.getGameAppInfo",
                                        "PlazaController.tryCreateGameBox", "PlazaController.setSelectGameId",
                                        "PlazaController.getGameAppInfo", "PlazaController.tryCreateGameBox"}))
        << "the dialog stays and each tap sends again";
    EXPECT_TRUE(dialog->getParent());
    const auto* call = host().calls().last("PlazaController", "tryCreateGameBox");
    ASSERT_TRUE(call);
    // Traced for 230: the game id comes first, then 8, 100, "a=1,b=2", 30 and 2 straight from the
    // rule fields, and the two unset optionals last.
    EXPECT_EQ(call->args.describe(), (host::HostArgs{230, 8, 100, "a=1,b=2", 30, 2, 0, false}).describe()) << "missing fields are 0 and false";

    tap(centreOf(*gameButton(*dialog, 225)));
    tap(centreOf(*create));
    call = host().calls().last("PlazaController", "tryCreateGameBox");
    EXPECT_EQ(call->args.describe(), (host::HostArgs{225, 4, 5, "", 0, 1, 3, true}).describe());

    // a game that is not up to date: the download dialog, no request
    host().plazaController().apps[225]->builtIn = false;
    // With neither flag set, the game counts as neither built in nor already checked, so the tap
    // leads to the download.
    host().plazaController().apps[225]->updateChecked = false;
    host().calls().clear();
    tap(centreOf(*create));
    EXPECT_EQ(host().calls().count("PlazaController", "tryCreateGameBox"), 0u);
    EXPECT_TRUE(DownloadProgressLayer::findOpen(225));
}

TEST_F(GameBoxLayerTest, KeypadTypesDeletesClearsAndSendsTheCodeAsANumber)
{
    auto dialog = open(1);
    ASSERT_EQ(dialog->codeLength(), 6u);
    press(*dialog, {11});
    EXPECT_EQ(digits(*dialog), std::vector<std::string>(6, "")) << "11 with nothing typed does nothing";
    press(*dialog, {1, 2, 3});
    EXPECT_EQ(digits(*dialog), (std::vector<std::string>{"1", "2", "3", "", "", ""}));
    press(*dialog, {11});
    EXPECT_EQ(digits(*dialog), (std::vector<std::string>{"1", "2", "", "", "", ""}));
    press(*dialog, {10});
    EXPECT_EQ(digits(*dialog), std::vector<std::string>(6, ""));
    // The sixth digit sends the code by itself, without a confirm button. 000007 is sent as the
    // number 7.
    press(*dialog, {0, 0, 0, 0, 0, 7});
    EXPECT_EQ(joined(), (std::vector<int64_t>{7})) << "leading zeros vanish";
    EXPECT_EQ(digits(*dialog), std::vector<std::string>(6, "")) << "emptied at once";
    press(*dialog, {1, 0, 0, 0, 0, 1});
    // Zeros inside the code count: 100001 arrives whole, after the 7 sent before.
    EXPECT_EQ(joined(), (std::vector<int64_t>{7, 100001}));
}

TEST_F(GameBoxLayerTest, EveryPartOfEveryKeyTakesItsOwnTapOnTheJoinPage)
{
    // the create button stays on the join page; no corner of a key may lie under it
    auto dialog = open(1);
    // The four tap points lie 4 units inside the key's box, close enough to the edges to find an
    // overlap but still clearly on the key.
    const auto corners = [](const engine::Node& key) {
        const engine::Rect box = key.getWorldBoundingBox();
        const float inset = 4;
        return std::vector<engine::Vec2>{{box.minX() + inset, box.minY() + inset},
                                         {box.maxX() - inset, box.minY() + inset},
                                         {box.minX() + inset, box.maxY() - inset},
                                         {box.maxX() - inset, box.maxY() - inset}};
    };
    // Five digits, one short of the six that would send and empty the code. Four deletes, one per
    // corner, then leave just the 1.
    press(*dialog, {1, 2, 3, 4, 5});
    for (const engine::Vec2& at : corners(*dialog->findDescendantByName("num_11_btn")))
        tap(at);
    EXPECT_EQ(digits(*dialog), (std::vector<std::string>{"1", "", "", "", "", ""})) << "four deletes";
    // Each key is tapped once per corner, so four equal digits show that all four taps reached it.
    // Four is also below the code length, so nothing is sent.
    for (int key = 0; key <= 9; ++key) {
        press(*dialog, {10});
        for (const engine::Vec2& at : corners(*dialog->findDescendantByName("num_" + std::to_string(key) + "_btn")))
            tap(at);
        const std::string digit = std::to_string(key);
        EXPECT_EQ(digits(*dialog), (std::vector<std::string>{digit, digit, digit, digit, "", ""})) << "key " << key;
    }
    // A corner lying under the create button would have shown up as a create request.
    EXPECT_TRUE(host().calls().calls("PlazaController", "tryCreateGameBox").empty());
    EXPECT_TRUE(joined().empty());
}

TEST_F(GameBoxLayerTest, ThreeLabelsMakeAThreeDigitCode)
{
    // the same layout with three code labels, found before the packaged one
    auto layout = nlohmann::json::parse(std::ifstream(std::string(TM_RES_DIR) + "/ui/ui_3/game_box_layer.layout.json"));
    // Walks the layout tree and removes the last three code labels at whatever depth they sit.
    // Erasing gives the next valid iterator; otherwise the iterator moves on after the child has
    // been searched.
    std::function<void(nlohmann::json&)> trim = [&](nlohmann::json& node) {
        if (!node.contains("children"))
            return;
        auto& children = node["children"];
        for (auto it = children.begin(); it != children.end();) {
            const std::string name = it->value("name", "");
            if (name == "boxid_3_label" || name == "boxid_4_label" || name == "boxid_5_label")
                it = children.erase(it);
            else
                trim(*it++);
        }
    };
    trim(layout);
    const auto overlay = std::filesystem::path(engine::FileUtils::instance().getWritablePath()) / "overlay";
    std::filesystem::create_directories(overlay / "ui/ui_3");
    // The stream is a temporary that is closed at the end of this statement, so the file is
    // complete before the dialog loads it.
    std::ofstream(overlay / "ui/ui_3/game_box_layer.layout.json") << layout.dump();
    // The overlay is named first and therefore wins over the packaged layout. The cache is purged
    // next, since a layout parsed earlier would otherwise be used in place of the new file.
    engine::FileUtils::instance().setSearchPaths({overlay.string(), TM_RES_DIR});
    engine::LayoutLoader::purgeCache();

    auto dialog = open(1);
    ASSERT_EQ(dialog->codeLength(), 3u) << "counted up to the first missing number";
    press(*dialog, {0, 0, 7});
    EXPECT_EQ(joined(), (std::vector<int64_t>{7}));
    EXPECT_EQ(digits(*dialog), std::vector<std::string>(3, ""));
    // The third delete finds the code already empty and changes nothing, so 5 and 6 land in the
    // first two places. The 9 then completes 569.
    press(*dialog, {4, 2, 11, 11, 11, 5, 6});
    EXPECT_EQ(digits(*dialog), (std::vector<std::string>{"5", "6", ""}));
    press(*dialog, {9});
    EXPECT_EQ(joined(), (std::vector<int64_t>{7, 569}));
}

TEST_F(GameBoxLayerTest, ARefusedJoinIsShownAsAToastAndStillReachesListeners)
{
    std::vector<std::string> toasts;
    // The previous operation is kept and put back at the end, because the replacement refers to a
    // vector that lives only in this test.
    auto previous = ToastLayer::setShowOperation([&](std::string_view text, double) { toasts.emplace_back(text); });
    std::vector<std::string> errors;
    UiHandlerOwner listener{"listener"};
    theHallEventMgr().registerUiHandler(HallEventType::EVENT_ENTER_GAMEBOX_ERROR, listener,
                                        [&](const std::string& text, int flag) { errors.push_back(text + "/" + std::to_string(flag)); });
    auto dialog = open(1);
    press(*dialog, {4, 0, 4, 0, 4, 0});
    // The refusal is checked after a short step, which gives the error event time to come back
    // from the join request.
    step(0.05);
    EXPECT_EQ(joined(), (std::vector<int64_t>{404040}));
    EXPECT_EQ(toasts, (std::vector<std::string>{"no private table 404040"}));
    // The listener gets the same text as the toast, with flag 0: showing the toast does not use up
    // the event.
    EXPECT_EQ(errors, (std::vector<std::string>{"no private table 404040/0"}));
    EXPECT_EQ(digits(*dialog), std::vector<std::string>(6, "")) << "the typed code is already cleared";
    ToastLayer::setShowOperation(previous);
}

TEST_F(GameBoxLayerTest, SetGameListAndClosing)
{
    auto dialog = open();
    dialog->setGameList({});
    EXPECT_EQ(buttonTags(*dialog), (std::vector<int>{230, 225})) << "an empty list keeps the private-table games";
    dialog->setGameList({225});
    EXPECT_EQ(buttonTags(*dialog), (std::vector<int>{225}));
    // 230 was selected before but is not in the new list, so the selection moves to the game that
    // remains.
    EXPECT_EQ(dialog->selectedGame(), 225);

    // a touch inside the background stays, outside closes with the click sound
    auto bg = dialog->findDescendantByName("bg_img");
    tap(centreOf(*bg));
    // The same wait as after the outside touch below, so a dialog that was closing would be gone
    // by now.
    step(0.5);
    EXPECT_TRUE(dialog->getParent());
    const size_t clicks = testing::clicksPlayed();
    // A point near the corner of the screen, outside the dialog's background.
    tap({2, 2});
    step(0.5);
    EXPECT_FALSE(dialog->getParent());
    EXPECT_EQ(testing::clicksPlayed(), clicks + 1);

    auto again = open();
    pressBack();
    step(0.5);
    EXPECT_FALSE(again->getParent()) << "the back key closes";
}

TEST_F(GameBoxLayerTest, TheSmallDialogLimitsCreateToItsGameAndIgnoresOutsideTouches)
{
    GameBoxModules withDisabled;
    withDisabled.install(theModuleRegistry(), {230, 225}, {240});
    auto scene = director().getRunningScene();
    // Hides the fixture's open() inside this test: here it makes the small dialog for game 225 and
    // adds it with a high z-order.
    auto open = [&] {
        auto mini = GameBoxMiniHallLayer::createWithData(225);
        scene->addChild(mini, 10000);
        step(0.3);
        return mini;
    };
    auto mini = open();
    EXPECT_EQ(mini->gameIds(), (std::vector<int64_t>{225}));
    tap({2, 2});
    step(0.5);
    EXPECT_TRUE(mini->getParent()) << "an outside touch does nothing";

    tap(centreOf(*mini->findDescendantByName("create_game_box_btn")));
    step(0.5);
    EXPECT_FALSE(mini->getParent()) << "it closes after opening the entry";
    // The new dialog is a child of the scene, not of the small dialog, so it is searched for there
    // and outlives the small one.
    std::shared_ptr<GameBoxLayer> created;
    for (const auto& child : scene->getChildren())
        if (auto d = std::dynamic_pointer_cast<GameBoxLayer>(child))
            created = d;
    ASSERT_TRUE(created);
    EXPECT_EQ(buttonTags(*created), (std::vector<int>{225, 240})) << "its game plus the disabled games";
    // Removed before the join entry is tried, so that the next search can find only the dialog
    // opened by that entry.
    created->removeFromParent();

    mini = open();
    tap(centreOf(*mini->findDescendantByName("join_game_box_btn")));
    step(0.5);
    for (const auto& child : scene->getChildren())
        if (auto d = std::dynamic_pointer_cast<GameBoxLayer>(child))
            created = d;
    EXPECT_EQ(created->shownPage(), 1);
    EXPECT_EQ(buttonTags(*created), (std::vector<int>{230, 225, 240})) << "join's create page offers every game";
    created->removeFromParent();

    // The records entry opens the list on page 1 and the other one on page 0, the same pages as
    // from the hall scene.
    for (auto [entry, page] : {std::pair{"game_box_record_btn", 1}, std::pair{"game_box_list_btn", 0}}) {
        mini = open();
        tap(centreOf(*mini->findDescendantByName(entry)));
        step(0.5);
        // After the 0.5 step the small dialog has removed itself, which leaves the list as the
        // scene's last child.
        auto list = std::dynamic_pointer_cast<ListDouble>(scene->getChildren().back());
        ASSERT_TRUE(list) << entry;
        EXPECT_EQ(list->page, page);
        list->removeFromParent();
    }
    // One event for each of the four entries: create, join, records and list. The outside touch
    // logged nothing.
    EXPECT_EQ(host().analyticsMgr().events.size(), 4u);

    mini = open();
    const size_t clicks = testing::clicksPlayed();
    tap(centreOf(*mini->findDescendantByName("close_btn")));
    step(0.5);
    EXPECT_FALSE(mini->getParent());
    EXPECT_EQ(testing::clicksPlayed(), clicks) << "close plays no click";
    mini = open();
    // The back key closes the small dialog even though a touch outside it does not.
    pressBack();
    step(0.5);
    EXPECT_FALSE(mini->getParent());
}

} // namespace
} // namespace hall
