/*
 * Checks the one-byte card code, which keeps the suit in the high four bits and the rank in the
 * low four, then the 54-card pack built from such bytes and the swap used on card lists. The two
 * jokers share suit 0x50 and differ by rank alone.
 */
#include "cardgame/conf/Card.h"

#include <gtest/gtest.h>

#include <set>

using TrelMoor::Card;
using TrelMoor::CardList;

TEST(Card, MakeColorAndValue)
{
    EXPECT_EQ(Card::make(0x30, 12), 0x3C);
    EXPECT_EQ(Card::make(0x40, 1), 0x41);
    EXPECT_EQ(Card::color(Card::CARD_NULL), 0);
    EXPECT_EQ(Card::value(Card::CARD_NULL), 0);
    EXPECT_EQ(Card::color(Card::CARD_RJOKER), 0x50);
    EXPECT_EQ(Card::value(Card::CARD_RJOKER), 15);
    EXPECT_EQ(Card::color(Card::CARD_BJOKER), 0x50);
    EXPECT_EQ(Card::value(Card::CARD_BJOKER), 14);
}

TEST(Card, OnePackHoldsEachCardOnce)
{
    const std::set<uint8_t> distinct(Card::_cardData.begin(), Card::_cardData.end());
    ASSERT_EQ(distinct.size(), 54u);
    for (uint8_t card : Card::_cardData) {
        const bool joker = card == Card::CARD_BJOKER || card == Card::CARD_RJOKER;
        if (!joker) {
            EXPECT_GE(Card::color(card), 0x10);
            EXPECT_LE(Card::color(card), 0x40);
            EXPECT_GE(Card::value(card), 1);
            EXPECT_LE(Card::value(card), 13);
        }
    }
    // The order matters too: 0x21 at index 13 opens the second suit.
    EXPECT_EQ(Card::_cardData.front(), 0x11);
    EXPECT_EQ(Card::_cardData[13], 0x21);
    EXPECT_EQ(Card::_cardData.back(), Card::CARD_RJOKER);
}

TEST(Card, SwapIgnoresEqualOrOutsidePositions)
{
    CardList cards{0x11, 0x22, 0x33};
    Card::swap(cards, 1, 1);
    // Position 3 is one past the end of three cards, so nothing may move.
    Card::swap(cards, 0, 3);
    EXPECT_EQ(cards, (CardList{0x11, 0x22, 0x33}));
    Card::swap(cards, 0, 2);
    EXPECT_EQ(cards, (CardList{0x33, 0x22, 0x11}));
}
