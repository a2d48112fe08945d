// What the player sees of the hand during play on every screen width the table is laid out for:
// the hint and play buttons (and the forced-play marker between them) above the raised cards and
// around the hand's centre, the covers spanning the screen, and the jokers' index in a full hand.
#include "PlayTableFixture.h"
#include "TablePicture.h"

#include "cardgame/conf/ConstDef.h"
#include "cardgame/views/BottomCardLayer.h"
#include "cardgame/views/GameTimesIntro.h"
#include "cardgame/views/JiaoZhuUI.h"
#include "cardgame/views/LastTurnLayer.h"
#include "cardgame/views/RePlayScene.h"
#include "cardgame/views/ViewLayout.h"

#include "engine/base/Director.h"

namespace TrelMoor::testing {
namespace {

const Bytes kFullHand = {0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18, 0x19, 0x1A, 0x1B, 0x1C, 0x1D,
                         0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27, 0x28, 0x29, 0x2A, 0x5E, 0x5F};

class GameCardsLayerLookTest : public PlayTableFixture {
protected:
    // The player to lead, holding `hand`, on a screen of `frame` pixels; the buttons come with
    // the turn.
    void openTurn(Bytes hand, engine::Size frame = {1364, 768})
    {
        useScreenFrame(frame);
        PlayTable t;
        t.hand = std::move(hand);
        openPlay(t);
    }

    // `check` on a fresh table for each screen width, the player to lead holding `hand`.
    template <typename Check>
    void onEveryWidth(const Bytes& hand, Check check)
    {
        for (const auto& frame : kScreenFrames) {
            SCOPED_TRACE(std::to_string(int(frame.width)) + " wide");
            openTurn(hand, frame);
            check(director().getVisibleSize());
            TearDown();
            SetUp();
        }
    }
};

TEST_F(GameCardsLayerLookTest, TheHintAndPlayButtonsLeaveEveryRaisedCardWholeOnEveryScreenWidth)
{
    struct Hand {
        const char* name;
        Bytes cards;
    };
    const std::vector<Hand> hands = {{"a full hand", kFullHand}, {"one card", {0x3A}}, {"a pair", {0x17, 0x17}}};
    for (const auto& frame : kScreenFrames)
        for (const auto& h : hands) {
            SCOPED_TRACE(std::to_string(int(frame.width)) + "x" + std::to_string(int(frame.height)) + ", " + h.name);
            openTurn(h.cards, frame);
            const auto screen = director().getVisibleSize();
            ASSERT_EQ(screen.height, 768);
            ASSERT_TRUE(shown("btn_tip") && shown("btn_outCard"));
            auto& view = *layer->handCardView();
            ASSERT_EQ(view.getCardCount(), int(h.cards.size()));
            view.setAllCardsShoot(true);
            director().step(0.5); // the raised cards glide up
            ASSERT_EQ(view.getShootedCardCount(), int(h.cards.size()));

            const auto tip = layer->widget("btn_tip")->getWorldBoundingBox();
            const auto play = layer->widget("btn_outCard")->getWorldBoundingBox();
            const auto marker = layer->widget("unique_out_img")->getWorldBoundingBox();
            float handLeft = screen.width, handRight = 0;
            for (int i = 0; i < view.getCardCount(); ++i) {
                const auto card = view.getCardSprite(i)->getWorldBoundingBox();
                handLeft = std::min(handLeft, card.minX());
                handRight = std::max(handRight, card.maxX());
                for (auto [name, box] : {std::pair{"btn_tip", tip}, std::pair{"btn_outCard", play},
                                         std::pair{"unique_out_img", marker}})
                    EXPECT_FALSE(overlaps(box, card)) << name << " lies on raised card " << i << " (card top "
                                                      << card.maxY() << ", its bottom " << box.minY() << ")";
            }
            // The buttons flank the hand's middle (the hand is centred on the screen), with the
            // forced-play marker between them, all on screen.
            const float middle = (handLeft + handRight) / 2;
            EXPECT_NEAR(middle, screen.width / 2, 1);
            EXPECT_NEAR(tip.midX() + play.midX(), 2 * middle, 1);
            EXPECT_NEAR(marker.midX(), middle, 1);
            EXPECT_FALSE(overlaps(marker, tip));
            EXPECT_FALSE(overlaps(marker, play));
            for (const auto& box : {tip, play})
                EXPECT_TRUE(box.minX() >= 0 && box.maxX() <= screen.width && box.maxY() <= screen.height);
            TearDown();
            SetUp();
        }
}

// The auto-play cover (a tap on it hands play back) lies over the whole hand, and the bury's
// backdrop over the whole table, however wide the screen.
TEST_F(GameCardsLayerLookTest, TheCoversSpanTheScreenOnEveryWidth)
{
    onEveryWidth(kFullHand, [&](const engine::Size& screen) {
        const auto cover = layer->widget("panel_auto")->getWorldBoundingBox();
        const auto backdrop = layer->widget("panel_hide_bg")->getWorldBoundingBox();
        EXPECT_NEAR(cover.minX(), 0, 0.5);
        EXPECT_NEAR(cover.maxX(), screen.width, 0.5);
        EXPECT_NEAR(backdrop.minX(), 0, 0.5);
        EXPECT_NEAR(backdrop.maxX(), screen.width, 0.5);
        EXPECT_NEAR(backdrop.maxY(), screen.height, 0.5);
        auto& view = *layer->handCardView();
        for (int i = 0; i < view.getCardCount(); ++i) {
            const auto card = view.getCardSprite(i)->getWorldBoundingBox();
            EXPECT_TRUE(cover.minX() <= card.minX() && card.maxX() <= cover.maxX() && card.maxY() <= cover.maxY())
                << "card " << i;
        }
    });
}

// Every seat's trick and its marks stay whole on the screen, however narrow (4:3) or wide; the side
// seats' tricks, growing toward the middle, keep clear of each other.
TEST_F(GameCardsLayerLookTest, EverySeatsTrickAndMarksStayOnScreenOnEveryWidth)
{
    const Bytes trick = {0x13, 0x13, 0x14, 0x14, 0x15, 0x15};
    onEveryWidth(kFullHand, [&](const engine::Size& screen) {
        const engine::Rect onScreen{0, 0, screen.width, screen.height};
        auto whole = [&](const engine::Rect& box) {
            return onScreen.containsPoint({box.minX(), box.minY()}) && onScreen.containsPoint({box.maxX(), box.maxY()});
        };
        std::array<engine::Rect, 4> rows{};
        for (uint16_t v = 1; v <= 4; ++v) {
            SCOPED_TRACE("seat " + std::to_string(v));
            auto& row = *layer->outCardView(v);
            row.setCards(trick);
            ASSERT_EQ(row.getCardCount(), int(trick.size()));
            float left = screen.width, right = 0;
            for (int i = 0; i < row.getCardCount(); ++i) {
                const auto card = row.getCardSprite(i)->getWorldBoundingBox();
                EXPECT_TRUE(whole(card)) << "card " << i << " spans x " << card.minX() << " to " << card.maxX();
                left = std::min(left, card.minX());
                right = std::max(right, card.maxX());
            }
            rows[v - 1] = {left, 0, right - left, 1};
            for (const std::string mark : {"img_dipi_", "img_double_"}) {
                const auto box = layer->widget(mark + std::to_string(v))->getWorldBoundingBox();
                EXPECT_TRUE(whole(box)) << mark << v << " spans x " << box.minX() << " to " << box.maxX();
            }
        }
        EXPECT_LT(rows[3].maxX(), rows[1].minX()) << "the left and right seats' tricks meet";
    });
}

// The trump-calling panel, its titles and its cancel button stay whole on the screen's centre
// line, the cancel button at the panel's right end.
TEST_F(GameCardsLayerLookTest, TheCallingPanelStaysWholeAndCentredOnEveryWidth)
{
    onEveryWidth(kFullHand, [&](const engine::Size& screen) {
        layer->showJiaoZhuUI(true);
        auto* calling = dynamic_cast<JiaoZhuUI*>(layer->slot(GameCardsLayer::TAG_UI_CALLCOLOR));
        ASSERT_TRUE(calling);
        const auto panel = calling->widget("Image_1")->getWorldBoundingBox();
        EXPECT_NEAR(panel.midX(), screen.width / 2, 1);
        for (const char* name : {"Image_1", "btn_cancel", "img_callcard", "img_chaodi", "bankcontinueImg"}) {
            const auto box = calling->widget(name)->getWorldBoundingBox();
            EXPECT_TRUE(box.minX() >= 0 && box.maxX() <= screen.width) << name << " spans x " << box.minX() << " to " << box.maxX();
        }
        const auto cancel = calling->widget("btn_cancel")->getWorldBoundingBox();
        EXPECT_NEAR(cancel.minX(), panel.maxX(), 1);
        EXPECT_NEAR(calling->widget("img_callcard")->getWorldBoundingBox().midX(), panel.midX(), 1);
    });
}

// The table's other panels, laid out on each screen width, keep every part a player reads or taps
// on the screen: the hand result's details, its share button and the side seats' amounts, the
// previous trick's seat places, the buried bottom, the multiplier history and the replay's steps and
// way back.
TEST_F(GameCardsLayerLookTest, TheTablesPanelsStayOnScreenOnEveryWidth)
{
    struct Panel {
        const char* file;
        std::vector<const char*> parts;
        std::vector<const char*> centred;
    };
    const std::vector<Panel> panels = {
        {ConstDef::TM_FILE_RESULT_LAYER,
         {"Panel_bg/Panel_win", "Panel_bg/Panel_2", "Panel_bg/Panel_2/btn_close", "Panel_bg/Btn_share",
          "Panel_bg/label_wingold2", "Panel_bg/label_lostgold2", "Panel_bg/label_wingold4"},
         {"Panel_bg/Panel_win", "Panel_bg/Panel_2", "Panel_bg/label_wingold1", "Panel_bg/label_wingold3"}},
        {LastTurnLayer::kLayout,
         {"outcard_1_layout", "outcard_2_layout", "outcard_3_layout", "outcard_4_layout"},
         {"outcard_1_layout", "outcard_3_layout"}},
        {BottomCardLayer::kLayout, {"bg_img"}, {"bg_img"}},
        {GameTimesIntro::kLayout, {"img_intro"}, {"img_intro"}},
        {RePlayScene::kLayout, {"bg_panel", "back_btn", "prev_btn", "next_btn", "step_text"}, {"bg_panel", "step_text"}},
    };
    for (const auto& frame : kScreenFrames) {
        SCOPED_TRACE(std::to_string(int(frame.width)) + " wide");
        useScreenFrame(frame);
        const float width = director().getVisibleSize().width;
        for (const auto& p : panels) {
            SCOPED_TRACE(p.file);
            const auto layout = ViewLayout::load("look", p.file);
            ASSERT_TRUE(layout);
            for (const char* part : p.parts) {
                auto node = layout.find(part);
                ASSERT_TRUE(node) << part;
                const auto box = node->getWorldBoundingBox();
                EXPECT_TRUE(box.minX() >= 0 && box.maxX() <= width) << part << " spans x " << box.minX() << " to " << box.maxX();
            }
            for (const char* part : p.centred) {
                auto node = layout.find(part);
                ASSERT_TRUE(node) << part;
                EXPECT_NEAR(node->getWorldBoundingBox().midX(), width / 2, 1) << part;
            }
        }
    }
}

// In a full hand only the left strip of each card shows; the jokers' strips, too, say what they
// are (black letters for the small joker, red for the big one), not only the other cards'.
TEST_F(GameCardsLayerLookTest, InAFullHandTheJokersShowTheirIndexInTheirVisibleStrips)
{
    openTurn(kFullHand);
    auto& view = *layer->handCardView();
    const auto picture = fullSizePicture(*scene);
    int checked = 0;
    for (int i = 0; i + 1 < view.getCardCount(); ++i) {
        const uint8_t card = view.getCardSprite(i)->getCard();
        if (card != 0x5E && card != 0x5F)
            continue;
        SCOPED_TRACE(card == 0x5F ? "big joker" : "small joker");
        const auto box = view.getCardSprite(i)->getWorldBoundingBox();
        const float nextLeft = view.getCardSprite(i + 1)->getWorldBoundingBox().minX();
        // The strip's upper half, where an index stands (the trump stars sit lower).
        const engine::Rect strip{box.minX(), box.midY(), nextLeft - box.minX(), box.maxY() - box.midY()};
        const auto looks = countPixels(picture, strip);
        EXPECT_GT(card == 0x5F ? looks.red : looks.dark, 40);
        ++checked;
    }
    EXPECT_EQ(checked, 2);
}

} // namespace
} // namespace TrelMoor::testing
