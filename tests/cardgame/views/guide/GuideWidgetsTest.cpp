// The tutorial's hint widgets, its menu, seats, info bar and trump panel as a player meets them.
#include "GuideFixture.h"
#include "GuideHarness.h"

#include "cardgame/models/CardView.h"
#include "cardgame/models/utility.h"
#include "cardgame/views/GameSetLayer.h"
#include "cardgame/views/ViewLayout.h"
#include "cardgame/views/guide/GuideCardLabel.h"
#include "cardgame/views/guide/GuideFiger.h"
#include "cardgame/views/guide/GuideGameInfoLayer.h"
#include "cardgame/views/guide/GuideJiaoZhuUI.h"
#include "cardgame/views/guide/GuideLabel.h"
#include "cardgame/views/guide/GuidePlayersLayer.h"
#include "cardgame/views/guide/GuideSetLayer.h"
#include "cardgame/views/guide/GuideSide.h"
#include "cardgame/views/guide/GuideTip.h"

#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "hall/mgrs/HallDataMgr.h"
#include "host/MessageBoxLayer.h"

namespace TrelMoor::testing {
namespace {

namespace E = GameEvents;

class GuideWidgetsTest : public GuideFixture {
protected:
    // Steps one frame after adding, so the node is live in the running scene before a test reads
    // or taps it. It hands back the concrete type, which lets creation and adding share one line.
    template <class T>
    std::shared_ptr<T> added(std::shared_ptr<T> node, int z = 0)
    {
        scene->addChild(node, z);
        director().stepFrames(1);
        return node;
    }
    // The count is cumulative over a test, so the order of the steps that may leave matters.
    size_t exits() { return host().calls().count("GameAppRuntime", "Exit"); }
};

TEST_F(GuideWidgetsTest, TheBubbleWidensToItsTextAndKeepsTheArrowCentred)
{
    auto label = added(GuideLabel::create());
    ASSERT_TRUE(label->bubble() && label->arrow() && label->label());
    // The height is taken before any text is set, as the value that both texts must leave alone.
    const float height = label->bubble()->getContentSize().height;
    // One very short and one long text, in this order, show that the width follows the label each
    // time: label width plus kPadding, with the arrow at half of that.
    for (const std::string text : {"短", "这是一段很长很长的提示文字，比气泡原来的宽度还要宽得多"}) {
        label->setCtx(text);
        const float width = label->label()->getContentSize().width + GuideLabel::kPadding;
        EXPECT_EQ(label->text(), text);
        EXPECT_FLOAT_EQ(label->bubble()->getContentSize().width, width);
        EXPECT_FLOAT_EQ(label->bubble()->getContentSize().height, height);
        EXPECT_FLOAT_EQ(label->arrow()->getPositionX(), width / 2);
    }
    // Hiding the arrow must not resize the bubble, so its size is compared across the call.
    const auto size = label->bubble()->getContentSize();
    label->setArowVisible(false);
    EXPECT_FALSE(label->arrowVisible());
    EXPECT_EQ(label->bubble()->getContentSize(), size);
    label->setColor({255, 0, 0});
    EXPECT_EQ(label->label()->getTextColor().g, 0);
}

TEST_F(GuideWidgetsTest, TheSeatMarkersShowOneViewAndSwingTheirArrows)
{
    auto side = GuideSide::create();
    for (int v = 2; v <= 4; ++v)
        ASSERT_TRUE(side->marker(v)) << v;
    auto arrowX = [&](int v) { return side->marker(v)->getChildByName("img_arow")->getPositionX(); };
    // The resting positions are read before the node joins the scene, because the arrows move once
    // it runs.
    const float x2 = arrowX(2), x4 = arrowX(4);
    added(side); // the swing starts with the frame after
    // Draws views 2 to 4 as three characters, a digit for a visible marker and a dot for a hidden
    // one, so ".3." means that only view 3 shows. One comparison thus also catches a marker left
    // on.
    auto shown = [&] {
        std::string s;
        for (int v = 2; v <= 4; ++v)
            s += side->marker(v)->isVisible() ? char('0' + v) : '.';
        return s;
    };
    EXPECT_EQ(shown(), "...");
    side->setUI(3);
    EXPECT_EQ(shown(), ".3.");
    // Views without a marker, such as 5 or the player's own 1, clear the display instead of
    // keeping the last one.
    side->setUI(5);
    EXPECT_EQ(shown(), "...");
    side->setUI(1);
    EXPECT_EQ(shown(), "...");

    // added() has already stepped one frame, so one frame less than kSwingSeconds brings the
    // arrows to their far point. The half-unit tolerance absorbs frame rounding.
    director().advance(GuideSide::kSwingSeconds - 1.0 / 60);
    EXPECT_NEAR(arrowX(2) - x2, GuideSide::kSwing, 0.5);
    // Each arrow swings away from its head; the left seat's lies on the screen's side of it.
    EXPECT_GT(x4, 0);
    EXPECT_NEAR(arrowX(4) - x4, GuideSide::kSwing, 0.5);
    // A second kSwingSeconds brings the arrow back to rest, so a full swing takes twice that time.
    director().advance(GuideSide::kSwingSeconds);
    EXPECT_NEAR(arrowX(2), x2, 0.5);
}

TEST_F(GuideWidgetsTest, TipPointerAndCaptionsShowWhatTheyAreGiven)
{
    auto tip = added(GuideTip::create());
    tip->setUI("标题", "正文");
    EXPECT_EQ(tip->title(), "标题");
    EXPECT_EQ(tip->body(), "正文");

    auto finger = added(GuideFiger::create());
    ASSERT_TRUE(finger->pointer());
    EXPECT_NE(finger->pointer()->getName(), "") << "the pointer animation's own tree is loaded";
    director().advance(5);
    EXPECT_TRUE(finger->pointer()->getParent()) << "it loops for as long as the widget lives";

    auto captions = added(GuideCardLabel::create());
    ASSERT_TRUE(captions->mainLabel() && captions->additionLabel());
    EXPECT_FALSE(captions->mainLabel()->isVisible());
    EXPECT_FALSE(captions->additionLabel()->isVisible());
    // Both captions start hidden. From the first call on exactly one shows: true picks the main
    // caption, false the additional one, and neither value hides both.
    captions->setMainLabel(true);
    EXPECT_TRUE(captions->mainLabel()->isVisible());
    EXPECT_FALSE(captions->additionLabel()->isVisible());
    captions->setMainLabel(false);
    EXPECT_FALSE(captions->mainLabel()->isVisible());
    EXPECT_TRUE(captions->additionLabel()->isVisible());
}

TEST_F(GuideWidgetsTest, TheMenuOpensClosesAndAsksBeforeLeaving)
{
    auto menu = added(GuideSetLayer::create(loader), 16);
    // These controls have no use in the tutorial and must be hidden from the start.
    for (const char* hidden : {"Image_1/btn_diss", "Image_1/btn_task", "Image_1/btn_rule", "btn_chat", "btn_lastGroup",
                               "btn_showHide"})
        EXPECT_FALSE(menu->widget(hidden)->isVisible()) << hidden;
    EXPECT_FALSE(menu->menuOpen());

    tapNode(menu->widget("Panel_5/btn_down"));
    EXPECT_TRUE(menu->menuOpen());
    EXPECT_FALSE(menu->widget("Panel_5/btn_down")->isVisible());
    tapNode(menu->widget("Image_1/btn_up"));
    EXPECT_FALSE(menu->menuOpen());
    // A touch anywhere outside the open panel closes it.
    tapNode(menu->widget("Panel_5/btn_down"));
    // The point near the screen's corner lies outside the open panel, so the touch reaches no
    // button and only closes the menu.
    tap({5, 5});
    director().stepFrames(1);
    EXPECT_FALSE(menu->menuOpen());

    tapNode(menu->widget("Panel_5/btn_down"));
    tapNode(menu->widget("Image_1/btn_set"));
    EXPECT_FALSE(menu->menuOpen());
    // Choosing the settings closes the menu and adds the settings page as the second child, after
    // the menu's own layout.
    ASSERT_EQ(menu->getChildren().size(), 2u);
    EXPECT_TRUE(std::dynamic_pointer_cast<GameSetLayer>(menu->getChildren().back()));
    menu->getChildren().back()->removeFromParent();

    // Cancel comes first because exits() never goes back: it must read 0 after cancel and 1 after
    // OK. In the other order the cancel pass would still see the earlier exit.
    for (int answer : {host::MSGBOX_RESULT_CANCEL, host::MSGBOX_RESULT_OK}) {
        menu->pressExit();
        // The box is looked up by tag under the scene, not under the menu that opened it.
        auto box = std::dynamic_pointer_cast<host::MessageBoxLayer>(scene->getChildByTag(GuideSetLayer::kExitBoxTag));
        ASSERT_TRUE(box);
        EXPECT_EQ(box->getText(), "完成对局就能获得新手奖励礼包哟，确认要退出吗？");
        box->press(answer);
        director().stepFrames(1);
        EXPECT_EQ(exits(), answer == host::MSGBOX_RESULT_OK ? 1u : 0u);
        // Leaving early must not mark the tutorial as finished, whichever answer was given.
        EXPECT_FALSE(hall::theHallDataMgr().extra.bNoviceBootFinish);
    }
}

TEST_F(GuideWidgetsTest, SeatCurrencyCutsToFiveCharactersWithItsUnit)
{
    using C = GuidePlayersLayer::Currency;
    // Unit 1 counts ten thousands and unit 2 hundred millions, each used only above its threshold,
    // so 10000 and 100000000 stay in the smaller unit. The text is cut, not rounded, to five
    // characters including the point, then loses trailing zeros and a bare point: 123456 is
    // 12.3456 and gives "12.34", 10001 is 1.0001 and gives "1", and 99999999 gives "9999", not
    // "10000".
    const std::vector<std::pair<int64_t, C>> cases = {
        {0, {"0", 0}},           {10000, {"10000", 0}},       {10001, {"1", 1}},      {123456, {"12.34", 1}},
        {123000, {"12.3", 1}},   {20000, {"2", 1}},           {100000000, {"10000", 1}},
        {123456789, {"1.234", 2}}, {200000000, {"2", 2}},     {99999999, {"9999", 1}},
    };
    for (const auto& [wealth, want] : cases) {
        const C got = GuidePlayersLayer::currencyText(wealth);
        EXPECT_EQ(got.text, want.text) << wealth;
        EXPECT_EQ(got.unit, want.unit) << wealth;
    }
}

TEST_F(GuideWidgetsTest, OnlyTheSpadeCallRespondsOnceItIsEnabled)
{
    auto panel = GuideJiaoZhuUI::create(loader);
    panel->setPosition(guide::screenCentre());
    added(panel, 10);
    EXPECT_EQ(panel->getName(), "JiaoZhuUI");
    EXPECT_FALSE(panel->button(0)->isVisible()) << "no cancel";
    // Taps each call button but starts at 1, since button 0 is the hidden cancel.
    auto pressAll = [&] {
        for (int k = 1; k < GuideJiaoZhuUI::kButtons; ++k)
            tapNode(panel->background(k)->shared_from_this());
    };
    // Until freshUI() enables a call, no button posts the event.
    pressAll();
    EXPECT_EQ(count(E::E_EVENT_GUIDE_3), 0u);

    panel->freshUI(true, GuideJiaoZhuUI::kSpades);
    for (int k = 1; k < GuideJiaoZhuUI::kButtons; ++k)
        EXPECT_EQ(panel->isEnabled(k), k == GuideJiaoZhuUI::kSpades) << k;
    // Two rounds of taps must post one event: the first tap on spades disables the button, so the
    // second finds it dead.
    pressAll();
    pressAll();
    EXPECT_EQ(count(E::E_EVENT_GUIDE_3), 1u);
    EXPECT_FALSE(panel->isEnabled(GuideJiaoZhuUI::kSpades));

    // The counts leave the 2s out: spades 9 after the first part of the deal.
    panel->freshCardsCnt({66, 77, 76, 76, 69, 69, 68, 68, 67, 67, 95, 95, 61, 61, 56, 54, 54, 33, 33, 41, 40, 29, 29});
    // The labels add up to 9 + 5 + 4 + 2 = 20 of the 23 cards. The other three are the spade 2,
    // card 66, and the two 95s, which belong to none of the four suits.
    EXPECT_EQ(ViewLayout::textOf(panel->getChildren().front()->findDescendantByName("label_hei")), "9");
    EXPECT_EQ(ViewLayout::textOf(panel->getChildren().front()->findDescendantByName("label_hong")), "5");
    EXPECT_EQ(ViewLayout::textOf(panel->getChildren().front()->findDescendantByName("label_mei")), "4");
    EXPECT_EQ(ViewLayout::textOf(panel->getChildren().front()->findDescendantByName("label_fang")), "2");
}

TEST_F(GuideWidgetsTest, TheInfoBarTellsTheAnimationItsEndPointAndShowsTheTotals)
{
    // The bar needs a scene that answers for the animation layer, so the harness replaces the
    // fixture's scene and runs a frame before the bar is added.
    auto harness = GuideHarnessScene::create(loader);
    director().replaceScene(harness);
    director().stepFrames(1);
    auto bar = GuideGameInfoLayer::create();
    harness->addChild(bar);
    director().stepFrames(1);
    // The end point is optional and is set once the bar has run in the scene; it must be checked
    // before it is dereferenced.
    ASSERT_TRUE(harness->anim->addSubDataPos());
    EXPECT_EQ(*harness->anim->addSubDataPos(), bar->getScorePos());
    EXPECT_NE(bar->getScorePos(), (engine::Vec2{0, 0}));
    for (const char* hidden : {"box_info", "label_match_cnt", "label_baseScore", "Image_difen", "room_name"})
        EXPECT_FALSE(bar->getChildren().front()->findDescendantByName(hidden)->isVisible()) << hidden;
    // The event carries the new total, not an increment: after 30 and then 60 the bar reads 60,
    // not 90.
    for (int64_t total : {30, 60}) {
        postEvent(E::E_EVENT_GUIDE_SCORE, total);
        EXPECT_EQ(bar->scoreText(), std::to_string(total));
    }
}

TEST_F(GuideWidgetsTest, TheCallPutsTheDeclarerMarkAndTheSpadeTwoOverThePlayersHead)
{
    auto seats = added(GuidePlayersLayer::create(loader), 11);
    for (int v = 1; v <= 4; ++v)
        for (const char* name : {"img_head", "img_banker", "text_name", "text_score"})
            ASSERT_TRUE(seats->seatWidget(v, name)) << "view " << v << " " << name;
    const auto& data = script();
    EXPECT_EQ(data.seats[0].name_, store().myself()->GetNickName());
    // Views count from 1 and seats from 0, so view v shows seats[v - 1], with the name shortened
    // for display.
    for (int v = 1; v <= 4; ++v) {
        EXPECT_FALSE(seats->seatWidget(v, "img_banker")->isVisible()) << v;
        EXPECT_EQ(ViewLayout::textOf(seats->seatWidget(v, "text_name")),
                  utility::GetShortName(data.seats[static_cast<size_t>(v - 1)].name_));
    }
    EXPECT_EQ(ViewLayout::textOf(seats->seatWidget(1, "times_text")), "1");
    EXPECT_FALSE(seats->callCards()->isVisible());

    // Posting the event stands in for a tap on the spade call, so the seats are tested without the
    // trump panel.
    postEvent(E::E_EVENT_GUIDE_3);
    EXPECT_TRUE(seats->seatWidget(1, "img_banker")->isVisible());
    EXPECT_FALSE(seats->seatWidget(2, "img_banker")->isVisible());
    ASSERT_TRUE(seats->callCards()->isVisible());
    EXPECT_EQ(seats->callCards()->getCards(), (CardList{66}));
    auto head = seats->seatWidget(1, "img_head");
    const auto cardSize = seats->callCards()->getCardSize();
    const auto at = head->getWorldPosition();
    // Shifting by half the difference in size lines up the left and bottom edges when both nodes
    // are placed by their centres. With a head 100 wide and a card 40 wide, the card's x would be
    // 30 left of the head's.
    EXPECT_FLOAT_EQ(seats->callCards()->getPositionX(),
                    at.x - (head->getContentSize().width - cardSize.width) / 2);
    EXPECT_FLOAT_EQ(seats->callCards()->getPositionY(),
                    at.y - (head->getContentSize().height - cardSize.height) / 2);
    EXPECT_EQ(seats->getHeaderPos()[1], at);
}

} // namespace
} // namespace TrelMoor::testing
