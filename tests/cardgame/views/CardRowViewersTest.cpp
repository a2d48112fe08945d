// The last-trick and buried-bottom viewers and the multiplier history, made through their
// modules on the table fixture and fed from the store and the bus.
#include "TableViewFixture.h"
#include "support/GameDataProbe.h"

#include "cardgame/CardGameModules.h"
#include "cardgame/conf/ConstDef.h"
#include "cardgame/models/CardView.h"
#include "cardgame/models/core/GameClient.h"
#include "cardgame/models/core/GameLogic.h"
#include "cardgame/views/BottomCardLayer.h"
#include "cardgame/views/GameTimesIntro.h"
#include "cardgame/views/LastTurnLayer.h"

#include "engine/ui/TextAtlas.h"
#include "engine/ui/ListView.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace TrelMoor::testing {
namespace {

using ::testing::ElementsAre;

// Opens the table before each test and turns the viewers' node trees into plain vectors and
// counts, so that whole rows can be compared at once.
class CardRowViewersTest : public TableViewFixture {
protected:
    void SetUp() override
    {
        TableViewFixture::SetUp();
        openTable();
    }

    static bool flagShown(const CardView& row)
    {
        // An empty row has no last card, and the index would be -1. Only the last card is
        // examined, as that is where the winner's flag sits; a missing flag and a hidden one both
        // count as not shown.
        if (row.getCardCount() == 0)
            return false;
        auto flag = row.getCardSprite(row.getCardCount() - 1)->getChildByTag(ExtCardView::BIG_TAG);
        return flag && flag->isVisible();
    }

    // Every row of the history: {who, what, multiplier}.
    static std::vector<std::vector<std::string>> rows(const GameTimesIntro& intro)
    {
        std::vector<std::vector<std::string>> all;
        // The rows keep the list's own order from top to bottom, which the tests rely on to check
        // that the newest comes first.
        for (const auto& item : intro.list()->getItems())
            all.push_back({textOf(item->findDescendantByName("label_chairtxt")),
                           textOf(item->findDescendantByName("label_opt")),
                           textOf(item->findDescendantByName("label_times"))});
        return all;
    }
    static int cardsOfRow(const GameTimesIntro& intro, size_t index)
    {
        auto holder = intro.list()->getItem(index)->findDescendantByName("node_cards");
        auto row = holder ? std::dynamic_pointer_cast<CardView>(holder->getChildByTag(1)) : nullptr;
        // Zero stands for a missing holder, a missing card row or an empty one alike, so doubling
        // rows, which carry no cards, can be checked with the same helper.
        return row ? row->getCardCount() : 0;
    }
};

// --- last trick ---

TEST_F(CardRowViewersTest, LastTrickTable)
{
    struct Case {
        const char* name;
        Seats<CardList> cards;
        uint16_t leadsNow;  // the previous trick's winner
        uint16_t ledBefore; // who led the previous trick
        std::vector<bool> flags;
        std::vector<bool> leadMarks;
    };
    // Seats are numbered by view from 1 to 4, so entry 0 stays empty. The expected vectors start
    // at zero, which puts seat 3 in their third entry.
    Seats<CardList> trick;
    trick[1] = {0x19};
    trick[2] = {0x1D};
    trick[3] = {0x11};
    trick[4] = {0x13};
    // The flag follows the trick's winner and the lead mark follows whoever led it. In the last
    // case seat 2 led and seat 3 won, so the two land on different seats; with invalid seats
    // neither appears anywhere.
    const std::vector<Case> cases = {
        {"first trick: empty rows, no marks", Seats<CardList>{}, GameData::INVALID_VIEW, GameData::INVALID_VIEW,
         {false, false, false, false}, {false, false, false, false}},
        {"won by its leader", trick, 3, 3, {false, false, true, false}, {false, false, true, false}},
        {"won by another seat", trick, 3, 2, {false, false, true, false}, {false, true, false, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // All three store fields are set before the layer is opened, because nothing is posted
        // afterwards to refresh it.
        TrelMoor::GameDataProbe::state(store())._lastOutCards = c.cards;
        TrelMoor::GameDataProbe::state(store())._firstOutViewId = c.leadsNow;
        TrelMoor::GameDataProbe::state(store())._lastFirstOutViewId = c.ledBefore;
        auto layer = openLayer<LastTurnLayer>(ModuleName::LastTurnLayer);
        ASSERT_TRUE(layer);
        std::vector<bool> flags, marks;
        for (int v = 1; v <= 4; ++v) {
            ASSERT_TRUE(layer->rowOf(v));
            EXPECT_EQ(layer->rowOf(v)->getCards(), c.cards[v]);
            flags.push_back(flagShown(*layer->rowOf(v)));
            ASSERT_TRUE(layer->firstOutMark(v));
            marks.push_back(layer->firstOutMark(v)->isVisible());
        }
        EXPECT_EQ(flags, c.flags);
        EXPECT_EQ(marks, c.leadMarks);
        // Each case opens its own layer, so the old one is taken off the table first.
        layer->removeFromParent();
    }
}

TEST_F(CardRowViewersTest, LastTrickRowsTakeTheSeatsCardFramesAndAnchors)
{
    TrelMoor::GameDataProbe::state(store())._lastOutCards[2] = {0x19, 0x19};
    // Seat 2 has a frame id that resolves to an image. Seat 3 has an id without an entry and must
    // fall back to an empty frame path.
    TrelMoor::GameDataProbe::state(store())._userData[2].cardFrame = 2701;
    TrelMoor::GameDataProbe::state(store())._userData[3].cardFrame = 9999; // no entry: plain cards
    auto layer = openLayer<LastTurnLayer>(ModuleName::LastTurnLayer);
    EXPECT_EQ(layer->rowOf(2)->getCardFrame(), "public/images/card_frame/frame_hai_2.png");
    EXPECT_EQ(layer->rowOf(3)->getCardFrame(), "");
    // Seat 2's row is anchored at its right edge and seat 4's at its left, so as cards are added
    // the rows grow in opposite directions.
    EXPECT_EQ(layer->rowOf(2)->getAnchorPoint(), engine::Vec2(1, 0.5f));
    EXPECT_EQ(layer->rowOf(4)->getAnchorPoint(), engine::Vec2(0, 0.5f));
    EXPECT_EQ(layer->rowOf(2)->getParent()->getName(), "outcard_2_layout");
}

TEST_F(CardRowViewersTest, LastTrickShowsStarsOnTrumps)
{
    // The trump suit and value are given to the game logic before the layer is opened, as the
    // stars are checked right after.
    client().logic().SetMainColor(Card::CARD_COLOR_HEI_TAO);
    client().logic().SetMainValue(9);
    TrelMoor::GameDataProbe::state(store())._lastOutCards[1] = {0x49, 0x19, 0x12};
    auto layer = openLayer<LastTurnLayer>(ModuleName::LastTurnLayer);
    std::vector<bool> starred;
    for (int i = 0; i < 3; ++i) {
        auto star = layer->rowOf(1)->getCardSprite(i)->getChildByTag(ExtCardView::STAR_TAG);
        starred.push_back(star && star->isVisible());
    }
    // Both nines are starred because 9 is the trump value, whatever their high digit. 0x19 and
    // 0x12 share the high digit 1, so their value alone tells them apart.
    EXPECT_THAT(starred, ElementsAre(true, true, false));
}

// --- buried bottom ---

TEST_F(CardRowViewersTest, BuriedBottomRaisesPointCardsAndSumsThem)
{
    struct Case {
        const char* name;
        CardList cards;
        std::vector<bool> raised;
        std::string sum;
    };
    // The value is the low hex digit: fives count 5, tens (A) and kings (D) count 10. The first
    // case adds 5, 10 and 10 to 25 and raises just those three cards. With no point cards nothing
    // is raised and the score still reads "0" instead of staying blank.
    const std::vector<Case> cases = {
        {"5, 10, K and five plain cards", {0x15, 0x2A, 0x3D, 0x11, 0x22, 0x33, 0x44, 0x5F},
         {true, true, true, false, false, false, false, false}, "25"},
        {"no point cards", {0x11, 0x22, 0x33, 0x44, 0x5E, 0x16, 0x27, 0x38}, std::vector<bool>(8, false), "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto layer = openLayer<BottomCardLayer>(ModuleName::BottomCardLayer, BusPayload::Cards1{c.cards});
        ASSERT_TRUE(layer);
        std::vector<bool> raised;
        for (int i = 0; i < layer->row()->getCardCount(); ++i)
            raised.push_back(layer->row()->getCardSprite(i)->isShooted());
        EXPECT_EQ(raised, c.raised);
        auto atlas = std::dynamic_pointer_cast<engine::TextAtlas>(layer->findDescendantByName("bottom_score_atlas"));
        ASSERT_TRUE(atlas);
        EXPECT_EQ(atlas->getString(), c.sum);
        // The row must hang inside the panel's layout node, not directly on the layer.
        EXPECT_EQ(layer->row()->getParent()->getName(), "card_layout");
        layer->removeFromParent();
    }
}

TEST_F(CardRowViewersTest, ATapAnywhereClosesEitherViewer)
{
    auto last = openLayer<LastTurnLayer>(ModuleName::LastTurnLayer);
    // The two taps are at far corners of the table, so closing does not depend on hitting a button
    // or the cards. The held pointer outlives the removal, which lets the lost parent be checked.
    tap({100, 700});
    EXPECT_FALSE(last->getParent());
    auto bottom = openLayer<BottomCardLayer>(ModuleName::BottomCardLayer, BusPayload::Cards1{{0x15}});
    tap({1300, 50});
    EXPECT_FALSE(bottom->getParent());
}

// --- multiplier history ---

TEST_F(CardRowViewersTest, HistoryOfCallsNewestFirst)
{
    auto intro = openLayer<GameTimesIntro>(ModuleName::GameTimesIntro, {}, 1, ConstDef::Tags::GAME_TIMES_INTRO);
    ASSERT_TRUE(intro && intro->list());
    EXPECT_FALSE(intro->isVisible());
    using GameEvents::E_EVENT_TIMES_CHANGE;
    // Each event carries the cards, the seat, the kind of call and the multiplier after it.
    postEvent(E_EVENT_TIMES_CHANGE, {{0x33}, 3, ConstDef::CALLCARD_JIAOZHU, 2});
    postEvent(E_EVENT_TIMES_CHANGE, {{0x43, 0x43}, 2, ConstDef::CALLCARD_JIAOZHU, 4});
    postEvent(E_EVENT_TIMES_CHANGE, {{0x43}, 2, ConstDef::CALLCARD_JIAOZHU, 6});
    // All three posts have the same kind of call, yet their labels differ: the first call shows
    // the trump, the next, from another seat, overturns it, and the last, from the same seat
    // again, reinforces it. Seats are named as seen from the player: 3 is opposite and 2 is next.
    EXPECT_EQ(rows(*intro), (std::vector<std::vector<std::string>>{
                                {"下家", "加固", "6倍"}, {"下家", "反主", "4倍"}, {"对家", "亮主", "2倍"}}));
    EXPECT_EQ(cardsOfRow(*intro, 0), 1);
    EXPECT_EQ(cardsOfRow(*intro, 1), 2);

    // This kind of call has its own label and joins the same history, so both the list and the
    // stored calls grow to four.
    postEvent(E_EVENT_TIMES_CHANGE, {{0x5F, 0x5F}, 4, ConstDef::CALLCARD_CHAODI, 12});
    EXPECT_EQ(rows(*intro).front(), (std::vector<std::string>{"上家", "炒底", "12倍"}));
    EXPECT_EQ(rows(*intro).size(), 4u);
    EXPECT_EQ(intro->history().size(), 4u);

    // The first two numbers are the totals for the player and the opponents, the last two their
    // own doubling choices. From a base of 6, the player's 2 and the opponents' 1.5 give 18, and
    // the opponents' row shows 6 times 1.5, which is 9.
    postEvent(GameEvents::E_EVENT_DOUBLE_CHANGE, {6 * 2 * 1.5, 6 * 1.5, 2, 1.5});
    auto all = rows(*intro);
    ASSERT_EQ(all.size(), 6u);
    EXPECT_EQ(all[0], (std::vector<std::string>{"自己", "加倍", "18倍"}));
    EXPECT_EQ(all[1], (std::vector<std::string>{"对手", "加倍", "9倍"}));
    EXPECT_EQ(cardsOfRow(*intro, 0), 0);
    // Doubling adds two rows to the list but nothing to the stored calls, so the two counts part
    // here: six rows against four calls.
    EXPECT_EQ(intro->history().size(), 4u);
}

TEST_F(CardRowViewersTest, NobodyCalledAndTheSystemTurnedACard)
{
    auto intro = openLayer<GameTimesIntro>(ModuleName::GameTimesIntro, {}, 1);
    // Seat -1 means that no player made the call. The row is credited to the system and still
    // shows the turned card.
    postEvent(GameEvents::E_EVENT_TIMES_CHANGE, {{0x27}, -1, ConstDef::CALLCARD_JIAOZHU, 1});
    EXPECT_EQ(rows(*intro), (std::vector<std::vector<std::string>>{{"系统", "亮主", "1倍"}}));
    EXPECT_EQ(cardsOfRow(*intro, 0), 1);
}

TEST_F(CardRowViewersTest, DoublingRowsByChoice)
{
    struct Case {
        BusPayload::DoubleChange change;
        std::vector<std::string> mine, others;
    };
    // The label comes from the side's own choice, not from its total: in the second case the
    // player chose 1 and reads as not doubled although the total is 4.5. A choice of 4 is a super
    // double, while 1.5 and 3 are plain doubles.
    const std::vector<Case> cases = {
        {{1, 1, 1, 1}, {"自己", "不加倍", "1倍"}, {"对手", "不加倍", "1倍"}},
        {{4.5, 1.5, 1, 1.5}, {"自己", "不加倍", "4.5倍"}, {"对手", "加倍", "1.5倍"}},
        {{24, 3, 4, 3}, {"自己", "超级加倍", "24倍"}, {"对手", "加倍", "3倍"}},
    };
    for (const auto& c : cases) {
        auto intro = openLayer<GameTimesIntro>(ModuleName::GameTimesIntro, {}, 1);
        postEvent(GameEvents::E_EVENT_DOUBLE_CHANGE, c.change);
        auto all = rows(*intro);
        ASSERT_EQ(all.size(), 2u);
        EXPECT_EQ(all[0], c.mine);
        EXPECT_EQ(all[1], c.others);
        intro->removeFromParent();
    }
    // Whole numbers lose their decimal point, and fractions keep just the digits they need.
    EXPECT_EQ(GameTimesIntro::formatTimes(3.0), "3");
    EXPECT_EQ(GameTimesIntro::formatTimes(1.5), "1.5");
    EXPECT_EQ(GameTimesIntro::formatTimes(0.25), "0.25");
}

TEST_F(CardRowViewersTest, HistoryShowsHidesAndForgetsOnResultClose)
{
    auto intro = openLayer<GameTimesIntro>(ModuleName::GameTimesIntro, {}, 1);
    // Both passes use the same layer, first hidden and then shown, because calls must be recorded
    // and cleared whether or not the player has the history open.
    for (bool shown : {false, true}) {
        SCOPED_TRACE(shown ? "while shown" : "while hidden");
        if (shown)
            postEvent(GameEvents::E_EVENT_SHOW_INTRO);
        EXPECT_EQ(intro->isVisible(), shown);
        postEvent(GameEvents::E_EVENT_TIMES_CHANGE, {{0x33}, 1, ConstDef::CALLCARD_JIAOZHU, 2});
        postEvent(GameEvents::E_EVENT_DOUBLE_CHANGE, {2, 1, 1, 1});
        // One call gives one row and the doubling gives two.
        EXPECT_EQ(intro->list()->getItemCount(), 3u);
        postEvent(GameEvents::EVENT_RESULT_CLOSE);
        EXPECT_EQ(intro->list()->getItemCount(), 0u);
        EXPECT_TRUE(intro->history().empty());
        // The next deal starts a fresh history.
        postEvent(GameEvents::E_EVENT_TIMES_CHANGE, {{0x22}, 4, ConstDef::CALLCARD_JIAOZHU, 2});
        // The new call is labelled as a first call although another seat called before the close,
        // so the earlier call no longer affects the labels.
        EXPECT_EQ(rows(*intro), (std::vector<std::vector<std::string>>{{"上家", "亮主", "2倍"}}));
        // Empties the list again, since the next pass expects exactly three rows.
        postEvent(GameEvents::EVENT_RESULT_CLOSE);
    }
    // A tap hides the history, whereas the card viewers are removed by one.
    tap({50, 50});
    EXPECT_FALSE(intro->isVisible());
}

} // namespace
} // namespace TrelMoor::testing
