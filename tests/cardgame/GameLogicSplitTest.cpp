/*
 * Checks how cards are broken into tractors, triples, pairs and singles. SplitCards does it for
 * one logic colour of a hand, using the trump colour and level given to makeLogic, and fills a
 * SplitedCardsTag. The static SplitIndex needs no game state: it takes bare counts per slot plus a
 * level range and fills a SplitedSlotsTag. Both kinds of result name a unit once, so one entry in
 * Pairs stands for two cards and one link of a Tractors2 chain for a pair.
 */
#include "CardTestHelpers.h"

#include <gtest/gtest.h>

using namespace TrelMoor;
using namespace TrelMoor::test;
using namespace TrelMoor::GameShare;

TEST(GameLogicSplit, TrumpWithLevelPairsDefaultMode)
{
    GameLogic logic = makeLogic(0x30, 5);
    const CardList hand{H(5), H(5), S(5), S(5), C(5), C(5), H(1), H(1), H(13), S(9)};
    SplitedCardsTag split;
    // Hearts 5, spades 5 and the hearts ace have logic values 15, 14 and 13, so they chain. Clubs
    // 5 is also 14, a step the spades have already filled, and stays behind as a pair. The spade
    // nine is not trump and is left out.
    logic.SplitCards(hand, LOGIC_CARD_COLOR_MAIN, split);
    ASSERT_EQ(split.Tractors2.size(), 1u);
    EXPECT_EQ(split.Tractors2[0], (CardList{H(5), S(5), H(1)}));
    EXPECT_EQ(split.Pairs, (CardList{C(5)}));
    EXPECT_EQ(split.Singles, (CardList{H(13)}));
    EXPECT_TRUE(split.Triples.empty());
    EXPECT_TRUE(split.Tractors3.empty());
}

TEST(GameLogicSplit, AbsentOrNullColour)
{
    GameLogic logic = makeLogic(0x30, 5);
    SplitedCardsTag split;
    // Seeded to tell a skipped call from one that clears: the null colour leaves the output as it
    // was, while a colour without cards, or an empty hand, empties it.
    split.Singles = {S(3)};
    logic.SplitCards({S(9), S(9)}, LOGIC_CARD_COLOR_NULL, split);
    EXPECT_EQ(split.Singles, (CardList{S(3)})); // untouched
    logic.SplitCards({S(9), S(9)}, LOGIC_CARD_COLOR_MEI_HUA, split);
    EXPECT_TRUE(split.empty());
    split.Pairs = {S(9)};
    logic.SplitCards({}, LOGIC_CARD_COLOR_HEI_TAO, split);
    EXPECT_TRUE(split.empty());
}

TEST(GameLogicSplit, TripleTractorInBothModes)
{
    GameLogic logic = makeLogic(0x30, 5, 3);
    const CardList cards{S(9), S(9), S(9), S(8), S(8), S(8)};
    // Asking for pair tractors does not break up triples that already chain with each other.
    for (int mode : {CARD_TYPE_NULL, CARD_TYPE_TRACTOR_2}) {
        SplitedCardsTag split;
        logic.SplitCards(cards, LOGIC_CARD_COLOR_HEI_TAO, split, mode);
        ASSERT_EQ(split.Tractors3.size(), 1u) << mode;
        EXPECT_EQ(split.Tractors3[0], (CardList{S(9), S(8)}));
        EXPECT_TRUE(split.Triples.empty());
        EXPECT_TRUE(split.Tractors2.empty());
    }
}

TEST(GameLogicSplit, LinkedModeLendsAPairFromALoneTriple)
{
    GameLogic logic = makeLogic(0x30, 5, 3);
    const CardList cards{S(9), S(9), S(9), S(8), S(8)};
    SplitedCardsTag plain;
    logic.SplitCards(cards, LOGIC_CARD_COLOR_HEI_TAO, plain);
    EXPECT_EQ(plain.Triples, (CardList{S(9)}));
    EXPECT_EQ(plain.Pairs, (CardList{S(8)}));
    EXPECT_TRUE(plain.Tractors2.empty());

    SplitedCardsTag linked;
    // The nines lend two of their three cards to chain with the eights, and the third becomes a
    // single: 3 + 2 cards turn into 2 + 2 + 1.
    logic.SplitCards(cards, LOGIC_CARD_COLOR_HEI_TAO, linked, CARD_TYPE_TRACTOR_2);
    ASSERT_EQ(linked.Tractors2.size(), 1u);
    EXPECT_EQ(linked.Tractors2[0], (CardList{S(9), S(8)}));
    EXPECT_EQ(linked.Singles, (CardList{S(9)}));
    EXPECT_TRUE(linked.Triples.empty());
    EXPECT_TRUE(linked.Pairs.empty());
}

TEST(GameLogicSplit, TractorsLongestFirst)
{
    GameLogic logic = makeLogic(0x30, 5);
    const CardList cards{S(1), S(1), S(13), S(13), S(10), S(10), S(9), S(9), S(8), S(8)};
    SplitedCardsTag split;
    logic.SplitCards(cards, LOGIC_CARD_COLOR_HEI_TAO, split);
    ASSERT_EQ(split.Tractors2.size(), 2u);
    // Length decides before rank: three pairs precede ace-king, although that run is higher and
    // comes first in the input.
    EXPECT_EQ(split.Tractors2[0], (CardList{S(10), S(9), S(8)}));
    EXPECT_EQ(split.Tractors2[1], (CardList{S(1), S(13)}));
}

TEST(GameLogicSplitIndex, PairRuns)
{
    SplitedSlotsTag split;
    // Slots are numbered from 1 in vector order, and a chain is listed from its highest slot down.
    GameLogic::SplitIndex({2, 2, 2}, Pair{}, split, CARD_TYPE_TRACTOR_2);
    ASSERT_EQ(split.Tractors2.size(), 1u);
    EXPECT_EQ(split.Tractors2[0], (std::vector<int>{3, 2, 1}));
    EXPECT_TRUE(split.Pairs.empty());

    SplitedSlotsTag passed;
    // Slot 2 is the whole level range and holds a lone card, so the run passes over it and 3 links
    // to 1.
    GameLogic::SplitIndex({2, 1, 2}, Pair{2, 2}, passed, CARD_TYPE_TRACTOR_2);
    ASSERT_EQ(passed.Tractors2.size(), 1u);
    EXPECT_EQ(passed.Tractors2[0], (std::vector<int>{3, 1}));
    EXPECT_EQ(passed.Singles, (std::vector<int>{2}));
}

TEST(GameLogicSplitIndex, LevelRangeJoinsOnlyItsHighestSlot)
{
    // Slots 2..4 are the off-suit level cards; slot 5 above and slot 1 below them.
    SplitedSlotsTag split;
    // Level slots rank equal, so one of them serves the chain: 4 links 5 to 1, while 3 and 2 keep
    // their pairs.
    GameLogic::SplitIndex({2, 2, 2, 2, 2}, Pair{2, 4}, split, CARD_TYPE_TRACTOR_2);
    ASSERT_EQ(split.Tractors2.size(), 1u);
    EXPECT_EQ(split.Tractors2[0], (std::vector<int>{5, 4, 1}));
    EXPECT_EQ(split.Pairs, (std::vector<int>{3, 2}));

    SplitedSlotsTag alone;
    // With both neighbours empty nothing chains, because level slots do not link to one another.
    GameLogic::SplitIndex({0, 2, 2, 2, 0}, Pair{2, 4}, alone, CARD_TYPE_TRACTOR_2);
    EXPECT_TRUE(alone.Tractors2.empty());
    EXPECT_EQ(alone.Pairs, (std::vector<int>{4, 3, 2}));
}

TEST(GameLogicSplitIndex, TriplesThenPairs)
{
    SplitedSlotsTag split;
    GameLogic::SplitIndex({3, 3, 1, 2, 2}, Pair{}, split);
    ASSERT_EQ(split.Tractors3.size(), 1u);
    EXPECT_EQ(split.Tractors3[0], (std::vector<int>{2, 1}));
    ASSERT_EQ(split.Tractors2.size(), 1u);
    EXPECT_EQ(split.Tractors2[0], (std::vector<int>{5, 4}));
    EXPECT_EQ(split.Singles, (std::vector<int>{3}));

    SplitedSlotsTag same3;
    // This mode stops at triples: neighbouring slots 2 and 1 are listed one by one, not as a
    // chain.
    GameLogic::SplitIndex({3, 3, 1}, Pair{}, same3, CARD_TYPE_SAME_3);
    EXPECT_EQ(same3.Triples, (std::vector<int>{2, 1}));
    EXPECT_TRUE(same3.Tractors2.empty());
    EXPECT_EQ(same3.Singles, (std::vector<int>{3}));
}

TEST(GameLogicSplit, Resize)
{
    CardList list{1, 2, 3, 4, 5};
    GameLogic::ResizeToMin(list, 7);
    EXPECT_EQ(list.size(), 5u);
    GameLogic::ResizeToMin(list, 2);
    EXPECT_EQ(list, (CardList{1, 2}));
    CardList longer{1, 2, 3, 4, 5};
    // Unlike the call above, which keeps the leading cards, this one leaves none of the old
    // values.
    GameLogic::ResizeToMax(longer, 3);
    EXPECT_EQ(longer, (CardList{0, 0, 0}));
}
