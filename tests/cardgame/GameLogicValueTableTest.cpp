// The card values of every card, for every trump colour and level rank, checked against the
// rules written out once more from the game's tables, plus the hide rank "low" limit and the
// level step conversions.
#include "CardTestHelpers.h"

#include <gtest/gtest.h>

#include <array>
#include <set>

using namespace TrelMoor;
using namespace TrelMoor::test;
using namespace TrelMoor::GameShare;

namespace {

// Suit weights by trump colour, diamonds, clubs, hearts, spades.
std::array<int, 6> weightsFor(uint8_t trump)
{
    switch (trump) {
    case 0x10: return {0, 160, 40, 80, 120, 200};
    case 0x20: return {0, 40, 160, 120, 80, 200};
    case 0x30: return {0, 80, 40, 160, 120, 200};
    case 0x40: return {0, 40, 80, 120, 160, 200};
    default: return {0, 40, 80, 120, 160, 200}; // none yet, or no trump suit
    }
}

struct Expected {
    int colour;
    int sort;
    int logic;
    int fit;
};

Expected expectedFor(uint8_t card, uint8_t trump, int level)
{
    const std::array<int, 6> w = weightsFor(trump);
    const int r = card & 0x0F;
    const int suit = card >> 4;
    const bool joker = card == BJ || card == RJ;
    const bool isLevel = !joker && r == level;
    const bool isTrump = joker || (card & 0xF0) == trump || isLevel;
    Expected e{};
    e.colour = isTrump ? LOGIC_CARD_COLOR_MAIN : suit;

    if (!isLevel) {
        int base = r > 13 ? r + 20 : r;
        if (r == 1)
            base += 13;
        e.sort = base + w[suit];
    } else {
        e.sort = w[suit] / 40 + 14 + (trump != 0 ? w[trump >> 4] : 200);
    }

    if (card == RJ)
        e.logic = trump == 0x50 ? 16 : 17;
    else if (card == BJ)
        e.logic = trump == 0x50 ? 15 : 16;
    else if (isLevel)
        e.logic = (card & 0xF0) == trump ? 15 : 14;
    else if (level == 1)
        e.logic = r;
    else if (r == 1)
        e.logic = 13;
    else
        e.logic = r < level ? r : r - 1;

    int fit = r > 13 ? r + 5 : r;
    if (!isLevel) {
        if (r == 1)
            fit = 14;
        else if (r <= 13 && (r < level || level == 1))
            fit += 1; // the jokers excepted: they stay next to the trump suit's level card
    } else {
        fit = w[suit] / 40 + 14;
    }
    e.fit = fit + (isTrump ? w[4] : w[suit]);
    return e;
}

} // namespace

TEST(GameLogicValueTable, EveryCardEveryTrumpEveryLevel)
{
    for (uint8_t trump : {0x00, 0x10, 0x20, 0x30, 0x40, 0x50}) {
        for (int level = 1; level <= 13; ++level) {
            GameLogic logic = makeLogic(trump, level);
            ASSERT_EQ(logic.GetMainValue(), level);
            std::set<int> sortValues;
            for (uint8_t card : Card::_cardData) {
                const Expected e = expectedFor(card, trump, level);
                SCOPED_TRACE(::testing::Message() << "trump " << int(trump) << " level " << level << " card "
                                                  << hex({card}));
                EXPECT_EQ(logic.GetLogicColor(card), e.colour);
                EXPECT_EQ(logic.GetCardSortValue(card), e.sort);
                EXPECT_EQ(logic.GetCardLogicValue(card), e.logic);
                EXPECT_EQ(logic.GetCardFitValue(card), e.fit);
                sortValues.insert(logic.GetCardSortValue(card));
            }
            // Different cards never share a sort value.
            EXPECT_EQ(sortValues.size(), Card::_cardData.size());
        }
    }
}

TEST(GameLogicValueTable, OrderFollowsTheValuesWithinOneColour)
{
    // Within a logic colour the fit values follow the sort order, and the logic values never rise.
    for (uint8_t trump : {0x00, 0x10, 0x20, 0x30, 0x40, 0x50}) {
        for (int level = 1; level <= 13; ++level) {
            GameLogic logic = makeLogic(trump, level);
            CardList deck(Card::_cardData.begin(), Card::_cardData.end());
            logic.SortCards(deck);
            for (std::size_t i = 1; i < deck.size(); ++i) {
                if (logic.GetLogicColor(deck[i]) != logic.GetLogicColor(deck[i - 1]))
                    continue;
                SCOPED_TRACE(::testing::Message() << "trump " << int(trump) << " level " << level << " "
                                                  << hex({deck[i - 1], deck[i]}));
                EXPECT_GT(logic.GetCardFitValue(deck[i - 1]), logic.GetCardFitValue(deck[i]));
                EXPECT_GE(logic.GetCardLogicValue(deck[i - 1]), logic.GetCardLogicValue(deck[i]));
            }
        }
    }
}

TEST(GameLogicValueTable, LevelAce)
{
    GameLogic logic = makeLogic(0x20, 1);
    // Aces are level cards, the kings the highest plain ranks with the plain ranks keeping their numbers.
    EXPECT_EQ(logic.GetLogicColor(S(1)), LOGIC_CARD_COLOR_MAIN);
    EXPECT_EQ(logic.GetCardLogicValue(C(1)), 15);
    EXPECT_EQ(logic.GetCardLogicValue(D(1)), 14);
    EXPECT_EQ(logic.GetCardLogicValue(S(13)), 13);
    EXPECT_EQ(logic.GetCardLogicValue(C(13)), 13);
    EXPECT_EQ(logic.GetCardLogicValue(S(2)), 2);
    EXPECT_EQ(logic.GetCardSortValue(C(1)), 178);
    EXPECT_EQ(logic.GetCardSortValue(S(13)), 13 + 80);
    // An off-suit level ace pair links with the trump king pair.
    EXPECT_EQ(logic.GetCardsType({D(1), D(1), C(13), C(13)}), CARD_TYPE_TRACTOR_2);
    EXPECT_EQ(logic.GetCardsType({C(1), C(1), D(1), D(1)}), CARD_TYPE_TRACTOR_2);
    EXPECT_EQ(logic.GetCardsType({H(1), H(1), D(1), D(1)}), CARD_TYPE_THROW_CARD);
}

TEST(GameLogicValueTable, LowLimitOfTheBuryHint)
{
    struct Case {
        uint8_t trump;
        int level;
        int limit;
    };
    for (const Case& c : {Case{0x30, 5, 11}, Case{0x30, 11, 11}, Case{0x30, 13, 12}, Case{0x30, 1, 12},
                          Case{0x30, 12, 14}, Case{0x00, 12, 15}}) {
        GameLogic logic = makeLogic(c.trump, c.level);
        EXPECT_EQ(logic.GetCardLogicValue(Card::CARD_VALUE_Q), c.limit) << int(c.trump) << " " << c.level;
    }
}

TEST(GameLogicValueTable, LevelSteps)
{
    struct Case {
        int step;
        int rank;
        int turn;
    };
    for (const Case& c : {Case{0, 13, -1}, Case{1, 1, -1}, Case{2, 2, 0}, Case{13, 13, 0}, Case{14, 1, 0},
                          Case{15, 2, 1}, Case{27, 1, 1}, Case{28, 2, 2}, Case{-12, 1, -2}}) {
        EXPECT_EQ(GameLogic::CalcuStepValue(c.step), c.rank) << c.step;
        EXPECT_EQ(GameLogic::CalcuStepTurn(c.step), c.turn) << c.step;
    }
}
