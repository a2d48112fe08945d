/*
 * Pins down the state a GameLogic carries (pack count, level rank, trump colour) and the card
 * values derived from it. Setters normalise what they are given, and the trump colour also decides
 * the suit weights behind the sort values. From that state come three scales: sort values order a
 * hand, logic values tell which cards are neighbours in a tractor, and fit values give the cards
 * of one logic colour a gapless sequence. A change to the weights or to the level handling
 * therefore shows up in several of these tests at once.
 */
#include "CardTestHelpers.h"

#include <gtest/gtest.h>

using namespace TrelMoor;
using namespace TrelMoor::test;
using namespace TrelMoor::GameShare;

TEST(GameLogicState, PackCountFallsBackToTwo)
{
    GameLogic logic;
    EXPECT_EQ(logic.GetPackCount(), 2);
    // Of the counts tried, 2 and 3 are kept and the rest become 2, negative ones included. The
    // first entry spells out std::pair because the braced ones after it cannot supply the element
    // type.
    for (auto [given, stored] : {std::pair{0, 2}, {5, 2}, {-1, 2}, {3, 3}, {2, 2}}) {
        logic.SetPackCount(given);
        EXPECT_EQ(logic.GetPackCount(), stored) << given;
    }
}

TEST(GameLogicState, LevelStepsToRanks)
{
    // Steps wrap every 13 ranks in both directions: 15 becomes 15 - 13 = 2, 0 becomes 13 and -12
    // becomes 1. SetMainValue applies the same wrap, so a running step can be passed in directly.
    for (auto [step, rank] : {std::pair{2, 2}, {13, 13}, {14, 1}, {15, 2}, {1, 1}, {0, 13}, {-12, 1}}) {
        EXPECT_EQ(GameLogic::CalcuStepValue(step), rank) << step;
        GameLogic logic;
        logic.SetMainValue(step);
        EXPECT_EQ(logic.GetMainValue(), rank) << step;
    }
    // A turn runs from the two to the ace, steps 2 to 14, so the count goes up at 15 and 28. Step
    // 1 lies before the first turn and gives -1, where plain integer division of (1 - 2) by 13
    // would give 0.
    EXPECT_EQ(GameLogic::CalcuStepTurn(2), 0);
    EXPECT_EQ(GameLogic::CalcuStepTurn(14), 0);
    EXPECT_EQ(GameLogic::CalcuStepTurn(15), 1);
    EXPECT_EQ(GameLogic::CalcuStepTurn(28), 2);
    EXPECT_EQ(GameLogic::CalcuStepTurn(1), -1);
}

TEST(GameLogicState, SuitWeightsByTrumpColour)
{
    struct Case {
        uint8_t trump;
        int diamonds, clubs, hearts, spades;
    };
    // The trump suit takes the top weight, 160, and the others share 40, 80 and 120 in an order
    // that depends on the trump. With 0x00 and 0x50 no suit is raised, which gives the same order
    // as spades trump.
    const Case cases[] = {
        {0x00, 40, 80, 120, 160}, {0x50, 40, 80, 120, 160}, {0x10, 160, 40, 80, 120},
        {0x20, 40, 160, 120, 80}, {0x30, 80, 40, 160, 120}, {0x40, 40, 80, 120, 160},
    };
    for (const Case& c : cases) {
        GameLogic logic = makeLogic(c.trump, 5);
        // A seven is never a level card here: its sort value is 7 plus its suit's weight.
        EXPECT_EQ(logic.GetCardSortValue(D(7)), 7 + c.diamonds) << int(c.trump);
        // The cast makes a failure print the trump as a number; a uint8_t would be streamed as a
        // character.
        EXPECT_EQ(logic.GetCardSortValue(C(7)), 7 + c.clubs) << int(c.trump);
        EXPECT_EQ(logic.GetCardSortValue(H(7)), 7 + c.hearts) << int(c.trump);
        EXPECT_EQ(logic.GetCardSortValue(S(7)), 7 + c.spades) << int(c.trump);
        // Jokers do not depend on the trump colour and stay above the highest seven, 7 + 160 =
        // 167.
        EXPECT_EQ(logic.GetCardSortValue(BJ), 234);
        EXPECT_EQ(logic.GetCardSortValue(RJ), 235);
    }
}

TEST(GameLogicState, FirstSetMainColorAlwaysApplies)
{
    GameLogic logic;
    EXPECT_EQ(logic.GetMainColor(), 0);
    logic.SetMainColor(0x30);
    EXPECT_EQ(logic.GetMainColor(), 0x30);
    // The hearts seven shows that the weights follow the colour: 7 + 160 as trump, then 7 + 120
    // once the colour is back to 0.
    EXPECT_EQ(logic.GetCardSortValue(H(7)), 167);
    logic.SetMainColor(0);
    EXPECT_EQ(logic.GetCardSortValue(H(7)), 127);
}

TEST(GameLogicState, TrumpColourFromACall)
{
    GameLogic logic = makeLogic(0, 5);
    logic.SetMainColor1({S(5)});
    EXPECT_EQ(logic.GetMainColor(), 0x40);
    logic.SetMainColor1({H(5), H(5)});
    EXPECT_EQ(logic.GetMainColor(), 0x30);
    logic.SetMainColor1({BJ, BJ});
    EXPECT_EQ(logic.GetMainColor(), 0x50);
    // The colour is still 0x50 from the joker pair, so this also shows that a call of unlike cards
    // resets it instead of leaving the old trump in place.
    logic.SetMainColor1({H(5), S(5)});
    EXPECT_EQ(logic.GetMainColor(), 0);
    logic.SetMainColor1({});
    EXPECT_EQ(logic.GetMainColor(), 0);

    GameLogic three = makeLogic(0, 5, 3);
    // One level card is enough with two packs but not with three.
    three.SetMainColor1({S(5)});
    EXPECT_EQ(three.GetMainColor(), 0);

    GameLogic king = makeLogic(0, 5);
    king.SetCallCardWithKing(true);
    // Even with the king option on, one joker and one level card do not set a trump here.
    king.SetMainColor1({BJ, S(5)});
    EXPECT_EQ(king.GetMainColor(), 0);
}

TEST(GameLogicState, LogicColours)
{
    GameLogic logic = makeLogic(0x30, 5);
    EXPECT_EQ(logic.GetLogicColor(BJ), LOGIC_CARD_COLOR_MAIN);
    EXPECT_EQ(logic.GetLogicColor(RJ), LOGIC_CARD_COLOR_MAIN);
    EXPECT_EQ(logic.GetLogicColor(S(5)), LOGIC_CARD_COLOR_MAIN);
    EXPECT_EQ(logic.GetLogicColor(H(9)), LOGIC_CARD_COLOR_MAIN);
    EXPECT_EQ(logic.GetLogicColor(D(9)), LOGIC_CARD_COLOR_FANG_KUAI);
    EXPECT_EQ(logic.GetLogicColor(C(9)), LOGIC_CARD_COLOR_MEI_HUA);
    EXPECT_EQ(logic.GetLogicColor(S(1)), LOGIC_CARD_COLOR_HEI_TAO);
    EXPECT_EQ(logic.GetLogicColor(Card::CARD_NULL), LOGIC_CARD_COLOR_NULL);
    // Bytes that are no cards do not index past the colour weights.
    EXPECT_EQ(logic.GetLogicColor(0xF3), LOGIC_CARD_COLOR_NULL);
    EXPECT_GE(logic.GetCardSortValue(0xF3), 0);

    GameLogic unset;
    // The null card matches an unset level or trump colour and then counts as trump, so
    // LOGIC_CARD_COLOR_NULL can be relied on for it once both are set.
    EXPECT_EQ(unset.GetLogicColor(Card::CARD_NULL), LOGIC_CARD_COLOR_MAIN); // level rank still 0
    GameLogic noColour = makeLogic(0, 5);
    EXPECT_EQ(noColour.GetLogicColor(Card::CARD_NULL), LOGIC_CARD_COLOR_MAIN); // trump colour 0
    EXPECT_EQ(noColour.GetLogicColor(H(9)), LOGIC_CARD_COLOR_HONG_TAO);
}

TEST(GameLogicState, LogicValues)
{
    GameLogic hearts = makeLogic(0x30, 5);
    EXPECT_EQ(hearts.GetCardLogicValue(RJ), 17);
    EXPECT_EQ(hearts.GetCardLogicValue(BJ), 16);
    EXPECT_EQ(hearts.GetCardLogicValue(H(5)), 15);
    EXPECT_EQ(hearts.GetCardLogicValue(S(5)), 14);
    EXPECT_EQ(hearts.GetCardLogicValue(S(1)), 13);
    EXPECT_EQ(hearts.GetCardLogicValue(S(13)), 12);
    // Ranks above the level move down by one to close its gap: the six becomes 5, right above the
    // four, so the two can chain across the missing five.
    EXPECT_EQ(hearts.GetCardLogicValue(S(6)), 5);
    EXPECT_EQ(hearts.GetCardLogicValue(S(4)), 4);
    EXPECT_EQ(hearts.GetCardLogicValue(S(2)), 2);

    // Without a trump suit there is no separate trump level card. All four fives share 14 and the
    // jokers move down one step to stay adjacent.
    GameLogic noSuit = makeLogic(0x50, 5);
    EXPECT_EQ(noSuit.GetCardLogicValue(RJ), 16);
    EXPECT_EQ(noSuit.GetCardLogicValue(BJ), 15);
    for (uint8_t level : {D(5), C(5), H(5), S(5)})
        EXPECT_EQ(noSuit.GetCardLogicValue(level), 14);

    GameLogic aceLevel = makeLogic(0x40, 1);
    EXPECT_EQ(aceLevel.GetMainValue(), 1);
    EXPECT_EQ(aceLevel.GetCardLogicValue(S(1)), 15);
    EXPECT_EQ(aceLevel.GetCardLogicValue(H(1)), 14);
    // No rank lies above an ace level, so king and queen keep their own numbers.
    EXPECT_EQ(aceLevel.GetCardLogicValue(H(13)), 13);
    EXPECT_EQ(aceLevel.GetCardLogicValue(H(2)), 2);
    EXPECT_EQ(aceLevel.GetCardLogicValue(H(12)), 12);
}

TEST(GameLogicState, FitValuesLineUpOneLogicColour)
{
    GameLogic hearts = makeLogic(0x30, 5);
    // Trump, on the spades' band (weight 120): hearts 2..4 -> 3..5, 6..K -> 6..13, ace 14,
    // off-suit level cards 15..17 by suit weight, the trump level card 18, the jokers 19 and 20.
    EXPECT_EQ(hearts.GetCardFitValue(H(2)), 123);
    EXPECT_EQ(hearts.GetCardFitValue(H(4)), 125);
    EXPECT_EQ(hearts.GetCardFitValue(H(6)), 126);
    EXPECT_EQ(hearts.GetCardFitValue(H(1)), 134);
    // Off-suit fives share logic value 14 but get separate fit values, in the order of the weights
    // 40, 80 and 120 for clubs, diamonds and spades.
    EXPECT_EQ(hearts.GetCardFitValue(C(5)), 135);
    EXPECT_EQ(hearts.GetCardFitValue(D(5)), 136);
    EXPECT_EQ(hearts.GetCardFitValue(S(5)), 137);
    EXPECT_EQ(hearts.GetCardFitValue(H(5)), 138);
    EXPECT_EQ(hearts.GetCardFitValue(BJ), 139);
    EXPECT_EQ(hearts.GetCardFitValue(RJ), 140);
    // A plain suit on its own weight.
    EXPECT_EQ(hearts.GetCardFitValue(C(2)), 43);
    EXPECT_EQ(hearts.GetCardFitValue(C(1)), 54);

    GameLogic aceLevel = makeLogic(0x40, 1);
    // Spades weigh 160 as trump, so the king is 160 + 14: with the ace as level, two to king fill
    // 3 to 14.
    EXPECT_EQ(aceLevel.GetCardFitValue(S(13)), 174);
    EXPECT_EQ(aceLevel.GetCardFitValue(S(1)), 178);
    EXPECT_EQ(aceLevel.GetCardFitValue(BJ), 179); // right above the trump ace, no empty slot
    EXPECT_EQ(aceLevel.GetCardFitValue(RJ), 180);
}
