/*
 * Checks the order in which a hand is sorted and the separate rules by which one play beats
 * another. Sorting ranks cards by a number that depends on trump and level, while the comparison
 * functions also look at the led colour and shape. Each test builds its own logic, so nothing
 * carries over between them.
 */
#include "CardTestHelpers.h"

#include <gtest/gtest.h>

using namespace TrelMoor;
using namespace TrelMoor::test;
using namespace TrelMoor::GameShare;

TEST(GameLogicSort, HeartsTrumpLevelFiveDescending)
{
    GameLogic logic = makeLogic(0x30, 5);
    CardList hand{C(2), H(2), S(5), D(1), BJ, H(5), C(5), H(1), RJ, S(2), D(5), S(1), D(2), C(1), H(6), H(4)};
    logic.SortCards(hand);
    EXPECT_EQ(hex(hand), hex({RJ, BJ, H(5), S(5), D(5), C(5), H(1), H(6), H(4), H(2), S(1), S(2), D(1), D(2),
                              C(1), C(2)}));
    // The four 5s fill 178 to 175 with the trump one on top. Below them the trump ace and the
    // trump 2 are twelve steps apart, room for all thirteen ranks, so the 5 leaves a gap in its
    // suit.
    EXPECT_EQ(logic.GetCardSortValue(H(5)), 178);
    EXPECT_EQ(logic.GetCardSortValue(C(5)), 175);
    EXPECT_EQ(logic.GetCardSortValue(H(1)), 174);
    EXPECT_EQ(logic.GetCardSortValue(H(2)), 162);
    EXPECT_EQ(logic.GetCardSortValue(S(1)), 134);
    EXPECT_EQ(logic.GetCardSortValue(C(2)), 42);

    logic.SortCards(hand, true);
    EXPECT_EQ(hand.front(), C(2));
    EXPECT_EQ(hand.back(), RJ);
}

TEST(GameLogicSort, NoTrumpSuitLevelCards)
{
    GameLogic logic = makeLogic(0x50, 5);
    // Without a trump suit clubs rank above diamonds among the level cards, but under hearts trump
    // they rank below. The suit order is therefore not fixed.
    EXPECT_EQ(logic.GetCardSortValue(S(5)), 218);
    EXPECT_EQ(logic.GetCardSortValue(H(5)), 217);
    EXPECT_EQ(logic.GetCardSortValue(C(5)), 216);
    EXPECT_EQ(logic.GetCardSortValue(D(5)), 215);
    EXPECT_EQ(logic.GetCardSortValue(S(1)), 174);
    CardList hand{S(1), D(5), BJ, S(5)};
    logic.SortCards(hand);
    EXPECT_EQ(hand, (CardList{BJ, S(5), D(5), S(1)}));
}

TEST(GameLogicSort, ByLogicValue)
{
    GameLogic logic = makeLogic(0x30, 5);
    CardList cards{S(4), S(6), RJ, S(1)};
    // The flag asks for ascending order. The ace sorts above the 6 although its rank number is 1.
    logic.SortCardsByLogicValue(cards, true);
    EXPECT_EQ(cards, (CardList{S(4), S(6), S(1), RJ}));
    logic.SortCardsByLogicValue(cards);
    EXPECT_EQ(cards, (CardList{RJ, S(1), S(6), S(4)}));
}

TEST(GameLogicSort, CompareCardSingle)
{
    GameLogic logic = makeLogic(0x30, 5);
    // The result tells whether the second card beats the first, so a tie leaves the earlier card
    // in front. Sort values cannot replace this: the spade and clubs 5 tie below but sort apart.
    EXPECT_FALSE(logic.CompareCardSingle(S(9), S(9)));
    EXPECT_TRUE(logic.CompareCardSingle(S(1), H(2)));  // any trump beats a plain card
    EXPECT_FALSE(logic.CompareCardSingle(H(2), S(1))); // a plain card never beats a trump
    EXPECT_TRUE(logic.CompareCardSingle(S(9), S(10)));
    EXPECT_FALSE(logic.CompareCardSingle(S(9), D(1))); // off-suit
    EXPECT_FALSE(logic.CompareCardSingle(S(5), C(5))); // equal level cards: the first stays
    EXPECT_TRUE(logic.CompareCardSingle(S(5), H(5)));
}

TEST(GameLogicSort, CompareCards)
{
    GameLogic logic = makeLogic(0x30, 5);
    const CardList lead{S(9), S(9)};
    // 1 means that the play wins, -1 that a pair fits but is too low, and 0 that the play does not
    // compete. A ruff of a throw that is too low also gives 0, so only 1 may be read as a win.
    EXPECT_EQ(logic.compareCards({S(10), S(10)}, S(9), CARD_TYPE_SAME_2, lead), 1);
    EXPECT_EQ(logic.compareCards({S(8), S(8)}, S(9), CARD_TYPE_SAME_2, lead), -1);
    EXPECT_EQ(logic.compareCards({S(10), S(8)}, S(9), CARD_TYPE_SAME_2, lead), 0);
    EXPECT_EQ(logic.compareCards({H(3), H(3)}, S(9), CARD_TYPE_SAME_2, lead), 1);
    EXPECT_EQ(logic.compareCards({}, S(9), CARD_TYPE_SAME_2, lead), 0);
    EXPECT_EQ(logic.compareCards({S(10)}, S(9), CARD_TYPE_NULL, {S(9)}), 0);

    // A trump ruff of a plain throw (pair and single) wins while the winner is plain, and a later
    // ruff only with a higher deciding card.
    const CardList throwLead{S(1), S(1), S(13)};
    EXPECT_EQ(logic.compareCards({H(3), H(3), H(2)}, S(1), CARD_TYPE_THROW_CARD, throwLead), 1);
    EXPECT_EQ(logic.compareCards({H(4), H(4), H(2)}, H(3), CARD_TYPE_THROW_CARD, throwLead), 1);
    EXPECT_EQ(logic.compareCards({H(4), H(4), H(2)}, H(6), CARD_TYPE_THROW_CARD, throwLead), 0);
    EXPECT_EQ(logic.compareCards({H(4), H(3), H(2)}, S(1), CARD_TYPE_THROW_CARD, throwLead), 0);
    EXPECT_EQ(logic.compareCards({S(4), S(4), S(2)}, S(1), CARD_TYPE_THROW_CARD, throwLead), 0);
}

TEST(GameLogicSort, IsSameColorSortsItsList)
{
    GameLogic logic = makeLogic(0x30, 5);
    CardList cards{S(2), S(9), S(1)};
    EXPECT_TRUE(logic.IsSameColor(cards));
    // The check reorders the caller's list, so a caller that needs the old order must keep a copy.
    EXPECT_EQ(cards, (CardList{S(1), S(9), S(2)}));
    CardList mixed{S(2), H(9)};
    EXPECT_FALSE(logic.IsSameColor(mixed));
    CardList empty;
    EXPECT_FALSE(logic.IsSameColor(empty));
}
