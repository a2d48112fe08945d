/*
 * Covers how a set of played cards is classified and how pairs, triples and tractors are found in
 * a hand. The table-driven part feeds hand-ordered lists to GetCardsType; the rest calls the
 * counting and tractor queries, which look at one logic colour at a time. Whether units link
 * depends on logic values, not printed ranks, so trump colour and level change the answers.
 * HasTractor2 and GetTractor2Cards treat units of equal value differently, and the tests for the
 * two use similar hands to show it.
 */
#include "CardTestHelpers.h"

#include <gtest/gtest.h>

using namespace TrelMoor;
using namespace TrelMoor::test;
using namespace TrelMoor::GameShare;

namespace {

struct TypeCase {
    // Becomes part of the test's name, so it has to be unique in the table and made of letters,
    // digits or underscores.
    const char* name;
    uint8_t trump;
    int packs;
    CardList cards; // as they come from a hand: sorted descending
    int type;
};

// Has no state of its own; it exists to hand a TypeCase to the parameterised test.
class GameLogicCardsType : public ::testing::TestWithParam<TypeCase> {};

TEST_P(GameLogicCardsType, Classifies)
{
    const TypeCase& c = GetParam();
    GameLogic logic = makeLogic(c.trump, 5, c.packs);
    CardList sorted = c.cards;
    logic.SortCards(sorted);
    // A fatal check, so a badly ordered table entry is reported as such and does not go on to show
    // up as a wrong type.
    ASSERT_EQ(sorted, c.cards) << "case lists must be in hand order";
    EXPECT_EQ(logic.GetCardsType(c.cards), c.type);
}

// Tractor cases turn on logic values one apart. With hearts trump, small joker and hearts 5 are 16
// and 15, and spades 6 and 4 are 5 and 4, so both chain. Two off-suit level pairs are both 14 and
// make a throw. Cards of different logic colours give CARD_TYPE_NULL, as with a trump ace beside a
// plain one. Three off-suit fives of mixed suits are no triple despite their equal value.
INSTANTIATE_TEST_SUITE_P(
    Cases, GameLogicCardsType,
    ::testing::Values(
        TypeCase{"Empty", 0x30, 2, {}, CARD_TYPE_NULL},
        TypeCase{"FaceDown", 0x30, 2, {Card::CARD_NULL}, CARD_TYPE_SINGLE},
        TypeCase{"Pair", 0x30, 2, {S(9), S(9)}, CARD_TYPE_SAME_2},
        TypeCase{"Triple", 0x30, 3, {S(9), S(9), S(9)}, CARD_TYPE_SAME_3},
        TypeCase{"TwoDifferent", 0x30, 2, {S(9), S(8)}, CARD_TYPE_THROW_CARD},
        TypeCase{"PairAndSingle", 0x30, 2, {S(9), S(9), S(8)}, CARD_TYPE_THROW_CARD},
        TypeCase{"MixedColours", 0x30, 2, {S(9), D(9)}, CARD_TYPE_NULL},
        TypeCase{"SmallJokersAndTrumpLevel", 0x30, 2, {BJ, BJ, H(5), H(5)}, CARD_TYPE_TRACTOR_2},
        TypeCase{"TwoOffSuitLevelPairs", 0x30, 2, {S(5), S(5), D(5), D(5)}, CARD_TYPE_THROW_CARD},
        TypeCase{"OffSuitLevelAndTrumpAce", 0x30, 2, {S(5), S(5), H(1), H(1)}, CARD_TYPE_TRACTOR_2},
        TypeCase{"AcrossTheLevelRank", 0x30, 2, {S(6), S(6), S(4), S(4)}, CARD_TYPE_TRACTOR_2},
        TypeCase{"PlainAceAndTrumpAce", 0x30, 2, {H(1), H(1), S(1), S(1)}, CARD_TYPE_NULL},
        TypeCase{"ThreePairRun", 0x30, 2, {S(1), S(1), S(13), S(13), S(12), S(12)}, CARD_TYPE_TRACTOR_2},
        TypeCase{"NoSuitJokersAndLevel", 0x50, 2, {BJ, BJ, C(5), C(5)}, CARD_TYPE_TRACTOR_2},
        TypeCase{"NoSuitLevelAndPlainAce", 0x50, 2, {S(5), S(5), S(1), S(1)}, CARD_TYPE_NULL},
        TypeCase{"UnsetJokersAndLevel", 0x00, 2, {BJ, BJ, C(5), C(5)}, CARD_TYPE_THROW_CARD},
        TypeCase{"TripleRun", 0x30, 3, {S(9), S(9), S(9), S(8), S(8), S(8)}, CARD_TYPE_TRACTOR_3},
        TypeCase{"TripleThenMixedLevels", 0x30, 3, {H(5), H(5), H(5), S(5), C(5), C(5)}, CARD_TYPE_THROW_CARD},
        TypeCase{"TripleAndSingle", 0x30, 3, {S(9), S(9), S(9), S(8)}, CARD_TYPE_THROW_CARD}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

TEST(GameLogicCounts, PairsTriplesAndColours)
{
    GameLogic logic = makeLogic(0x30, 5, 3);
    const CardList hand{H(9), H(9), H(9), S(9), S(9), S(8), S(8), S(7), D(3)};
    EXPECT_TRUE(logic.HasCard(hand, LOGIC_CARD_COLOR_HEI_TAO));
    EXPECT_FALSE(logic.HasCard(hand, LOGIC_CARD_COLOR_MEI_HUA));
    EXPECT_EQ(logic.GetCardCount(hand, LOGIC_CARD_COLOR_HEI_TAO), 5);
    EXPECT_EQ(logic.GetCardCount(hand, LOGIC_CARD_COLOR_MEI_HUA), 0);
    // The three hearts nines are the trumps in this hand, so a triple also counts as a pair, and
    // as one pair, not more.
    EXPECT_TRUE(logic.HasSame2(hand, LOGIC_CARD_COLOR_MAIN));
    EXPECT_FALSE(logic.HasSame2(hand, LOGIC_CARD_COLOR_FANG_KUAI));
    EXPECT_EQ(logic.GetSame2Count(hand, LOGIC_CARD_COLOR_MAIN), 1);
    EXPECT_EQ(logic.GetSame3Count(hand, LOGIC_CARD_COLOR_MAIN), 1);
    EXPECT_EQ(logic.GetSame2Count(hand, LOGIC_CARD_COLOR_HEI_TAO), 2);
    EXPECT_EQ(logic.GetSame2Count(hand, LOGIC_CARD_COLOR_MEI_HUA), 0);
    CardList pairs;
    EXPECT_EQ(logic.GetSame2Cards(hand, LOGIC_CARD_COLOR_HEI_TAO, pairs), 2);
    // One card is returned for each pair, so the list's size matches the count.
    EXPECT_EQ(pairs, (CardList{S(9), S(8)}));
    CardList triples;
    EXPECT_EQ(logic.GetSame3Cards(hand, LOGIC_CARD_COLOR_MAIN, triples), 1);
    EXPECT_EQ(triples, (CardList{H(9)}));
}

TEST(GameLogicTractors, StrictChains)
{
    GameLogic logic = makeLogic(0x30, 5);
    const CardList run{S(1), S(1), S(13), S(13), S(12), S(12), S(11), S(11)};
    // The last argument is a length in pairs. A longer run satisfies a shorter request, and a
    // length of 1 is refused because one pair is no tractor.
    EXPECT_TRUE(logic.HasTractor2(run, LOGIC_CARD_COLOR_HEI_TAO, 3));
    EXPECT_TRUE(logic.HasTractor2(run, LOGIC_CARD_COLOR_HEI_TAO, 4));
    EXPECT_FALSE(logic.HasTractor2(run, LOGIC_CARD_COLOR_HEI_TAO, 5));
    EXPECT_FALSE(logic.HasTractor2(run, LOGIC_CARD_COLOR_HEI_TAO, 1));
    const CardList levels{H(5), H(5), S(5), S(5), D(5), D(5), H(1), H(1)};
    // The values run 15, 14, 14, 13. The strict search does not skip the second 14, so three pairs
    // in a row are not found, although hearts 5 and spades 5 still make two.
    EXPECT_FALSE(logic.HasTractor2(levels, LOGIC_CARD_COLOR_MAIN, 3));
    EXPECT_TRUE(logic.HasTractor2(levels, LOGIC_CARD_COLOR_MAIN, 2));
    // The lone king leaves ace and queen two steps apart, at 13 and 11.
    const CardList broken{S(1), S(1), S(13), S(12), S(12)};
    EXPECT_FALSE(logic.HasTractor2(broken, LOGIC_CARD_COLOR_HEI_TAO, 2));
}

TEST(GameLogicTractors, LoneCardBetweenPairsKeepsTheChain)
{
    // Spades trump, level 7: the hearts 7 pair and the spades ace pair link (14, 13); a lone
    // clubs or diamonds 7 sorts between them.
    GameLogic logic = makeLogic(0x40, 7);
    for (uint8_t lone : {C(7), D(7)}) {
        // The lone seven has value 14, the same as the hearts sevens, so it adds no step to the
        // chain. The nines are too far below the ace to make a third link.
        CardList hand{S(1), S(1), H(7), H(7), lone, S(9), S(9), D(3)};
        logic.SortCards(hand);
        EXPECT_TRUE(logic.HasTractor2(hand, LOGIC_CARD_COLOR_MAIN, 2)) << hex(hand);
        EXPECT_FALSE(logic.HasTractor2(hand, LOGIC_CARD_COLOR_MAIN, 3)) << hex(hand);
    }
}

TEST(GameLogicTractors, LooseChainsPassOverEqualUnits)
{
    GameLogic logic = makeLogic(0x30, 5);
    const CardList hand{H(5), H(5), S(5), S(5), C(5), C(5), H(1), H(1), H(13)};
    std::vector<CardList> tractors;
    // With length 0 the call collects whole runs and returns the longest one's length in pairs.
    // Here clubs 5 is passed over as a repeat of 14, which lets hearts 5, spades 5 and the hearts
    // ace chain where the strict search fails.
    EXPECT_EQ(logic.GetTractor2Cards(hand, LOGIC_CARD_COLOR_MAIN, 0, tractors), 3);
    ASSERT_EQ(tractors.size(), 1u);
    EXPECT_EQ(tractors[0], (CardList{H(5), S(5), H(1)}));

    const CardList run{S(1), S(1), S(13), S(13), S(12), S(12), S(11), S(11), S(9), S(9), S(8), S(8)};
    // Emptied between calls so that the expected indexes refer to one call's output.
    tractors.clear();
    EXPECT_EQ(logic.GetTractor2Cards(run, LOGIC_CARD_COLOR_HEI_TAO, 0, tractors), 4);
    ASSERT_EQ(tractors.size(), 2u);
    EXPECT_EQ(tractors[1], (CardList{S(9), S(8)}));
    tractors.clear();
    // With a length given, the result is the number of pieces, not a length. The four-pair run is
    // cut from the top into two pieces that share no card, and nine-eight is the third.
    EXPECT_EQ(logic.GetTractor2Cards(run, LOGIC_CARD_COLOR_HEI_TAO, 2, tractors), 3);
    EXPECT_EQ(tractors[0], (CardList{S(1), S(13)}));
    EXPECT_EQ(tractors[1], (CardList{S(12), S(11)}));
    EXPECT_EQ(tractors[2], (CardList{S(9), S(8)}));
    tractors.clear();
    EXPECT_EQ(logic.GetTractor2Cards({S(1), S(1)}, LOGIC_CARD_COLOR_HEI_TAO, 0, tractors), 0);
    EXPECT_TRUE(tractors.empty());

    GameLogic three = makeLogic(0x30, 5, 3);
    tractors.clear();
    // The two sevens are a pair, not a triple, so they do not lengthen the chain and the result is
    // 2.
    EXPECT_EQ(three.GetTractor3Cards({S(9), S(9), S(9), S(8), S(8), S(8), S(7), S(7)}, LOGIC_CARD_COLOR_HEI_TAO, 0,
                                     tractors),
              2);
    EXPECT_EQ(tractors[0], (CardList{S(9), S(8)}));
}

TEST(GameLogicCards, RemoveCardsTakesOneCopyEach)
{
    CardList hand{S(9), S(9), S(8), H(2)};
    // The diamond three is not in the hand and is ignored, and one of the two nines stays.
    GameLogic::RemoveCards(hand, {S(9), D(3)});
    EXPECT_EQ(hand, (CardList{S(9), S(8), H(2)}));
    // Asking for more copies than are held removes what there is, without an error.
    GameLogic::RemoveCards(hand, {S(9), S(9)});
    EXPECT_EQ(hand, (CardList{S(8), H(2)}));
    GameLogic::RemoveCards(hand, {});
    EXPECT_EQ(hand, (CardList{S(8), H(2)}));
    EXPECT_TRUE(GameLogic::CompareTractorSize({1, 2, 3}, {1, 2}));
    // Equal lengths compare false, which a sort predicate needs; the longer tractor goes first.
    EXPECT_FALSE(GameLogic::CompareTractorSize({1, 2}, {1, 2}));
}
