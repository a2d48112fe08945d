#include "CardTestHelpers.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace TrelMoor;
using namespace TrelMoor::test;
using namespace TrelMoor::GameShare;

namespace {

struct UniqueCase {
    const char* name;
    int packs;
    CardList hand;
    CardList lead;
    CardList required;
    CardList allowed;
};

class GameLogicUnique : public ::testing::TestWithParam<UniqueCase> {};

// Hearts trump, level 2. Lists are compared as multisets.
TEST_P(GameLogicUnique, Lists)
{
    const UniqueCase& c = GetParam();
    GameLogic logic = makeLogic(0x30, 2, c.packs);
    CardList hand = c.hand;
    logic.SortCards(hand);
    CardList lead = c.lead;
    CardList required{S(1)};
    CardList allowed{S(1)};
    logic.GetUniqueoutCards(hand, lead, required, allowed);
    EXPECT_EQ(hex(sorted(required)), hex(sorted(c.required)));
    EXPECT_EQ(hex(sorted(allowed)), hex(sorted(c.allowed)));
}

const CardList kHand{S(9), S(9), S(7), S(4), D(3), D(6)};
const CardList kSpades{S(9), S(9), S(7), S(4)};

INSTANTIATE_TEST_SUITE_P(
    Cases, GameLogicUnique,
    ::testing::Values(
        UniqueCase{"EmptyLeadAllowsAll", 2, kHand, {}, {}, kHand},
        UniqueCase{"HandOfLeadSize", 2, {S(9), D(3)}, {S(13), S(12)}, {S(9), D(3)}, {S(9), D(3)}},
        UniqueCase{"MixedLeadGivesNothing", 2, kHand, {S(13), H(12)}, {}, {}},
        UniqueCase{"ExactlyTheLedCount", 2, kHand, {S(13), S(12), S(11), S(10)}, kSpades, kSpades},
        UniqueCase{"FewerThanLed", 2, kHand, {S(13), S(12), S(11), S(10), S(8)}, kSpades, kHand},
        UniqueCase{"SingleLead", 2, kHand, {S(13)}, {}, kSpades},
        UniqueCase{"PairLeadOnlyPairs", 2, kHand, {S(13), S(13)}, {}, {S(9), S(9)}},
        UniqueCase{"PairLeadNoPair", 2, {S(9), S(7), S(4), D(3)}, {S(13), S(13)}, {}, {S(9), S(7), S(4)}},
        UniqueCase{"TractorLeadExactTractor", 2, {S(9), S(9), S(8), S(8), S(4), S(3), D(3)},
                   {S(13), S(13), S(12), S(12)}, {S(9), S(9), S(8), S(8)}, {S(9), S(9), S(8), S(8)}},
        UniqueCase{"TractorLeadLongerTractor", 2, {S(9), S(9), S(8), S(8), S(7), S(7), S(3), D(3)},
                   {S(13), S(13), S(12), S(12)}, {}, {S(9), S(9), S(8), S(8), S(7), S(7)}},
        UniqueCase{"TractorLeadOnePair", 2, {S(9), S(9), S(7), S(4), S(3), D(3)}, {S(13), S(13), S(12), S(12)},
                   {S(9), S(9)}, {S(9), S(9), S(7), S(4), S(3)}},
        // A throw holding a single: while the hand's pairs do not exceed the lead's, each is forced.
        UniqueCase{"ThrowWithSingleAllowsTheSuit", 2, kHand, {S(13), S(13), S(12)}, {S(9), S(9)}, kSpades},
        UniqueCase{"ThrowWithSingleForcesTheHeldPair", 2, {S(9), S(9), S(8), S(3), D(4)}, {S(1), S(1), S(13)},
                   {S(9), S(9)}, {S(9), S(9), S(8), S(3)}},
        UniqueCase{"ThrowWithSingleForcesHeldTractorAndPair", 2,
                   {S(10), S(10), S(9), S(9), S(6), S(6), S(4), S(3), D(4)},
                   {S(1), S(1), S(13), S(13), S(11), S(11), S(4)},
                   {S(10), S(10), S(9), S(9), S(6), S(6)}, {S(10), S(10), S(9), S(9), S(6), S(6), S(4), S(3)}},
        UniqueCase{"ThrowWithSingleMorePairsThanLedForcesNone", 2, {S(9), S(9), S(7), S(7), S(4), D(3)},
                   {S(1), S(1), S(13)}, {}, {S(9), S(9), S(7), S(7), S(4)}},
        UniqueCase{"ThrowOfPairsForcesTheHeldPair", 2, {S(9), S(9), S(7), S(4), S(3), D(3)},
                   {S(1), S(1), S(12), S(12)}, {S(9), S(9)}, {S(9), S(9), S(7), S(4), S(3)}},
        // Three packs: triple leads.
        // A throw of two triples forces only as many of the hand's pairs as the lead has units.
        UniqueCase{"ThrowOfTriplesForcesNoPair", 3, {S(9), S(9), S(7), S(7), S(4), S(4), S(3), D(3)},
                   times({S(1), S(12)}, 3), {}, {S(9), S(9), S(7), S(7), S(4), S(4), S(3)}},
        UniqueCase{"TripleLeadTriplesOnly", 3, {S(9), S(9), S(9), S(7), S(7), S(4), D(3)}, times(S(13), 3), {},
                   times(S(9), 3)},
        UniqueCase{"TripleLeadWithoutTriple", 3, {S(9), S(9), S(7), S(4), D(3)}, times(S(13), 3), {},
                   {S(9), S(9), S(7), S(4)}},
        UniqueCase{"TripleTractorLeadHeldTractor", 3,
                   {S(9), S(9), S(9), S(8), S(8), S(8), S(4), S(4), S(4), S(2), D(3)},
                   {S(13), S(13), S(13), S(12), S(12), S(12)}, {},
                   {S(9), S(9), S(9), S(8), S(8), S(8)}},
        UniqueCase{"TripleTractorLeadTriplesRequired", 3, {S(9), S(9), S(9), S(6), S(6), S(6), S(4), S(4), D(3)},
                   {S(13), S(13), S(13), S(12), S(12), S(12)},
                   {S(9), S(9), S(9), S(6), S(6), S(6)}, {S(9), S(9), S(9), S(6), S(6), S(6)}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

TEST(GameLogicUnique, SortsTheLeadInPlace)
{
    GameLogic logic = makeLogic(0x30, 2);
    CardList lead{S(3), S(13)};
    CardList required;
    CardList allowed;
    logic.GetUniqueoutCards(kHand, lead, required, allowed);
    EXPECT_EQ(lead, (CardList{S(13), S(3)}));
}

TEST(GameLogicFollowThrowCard, Suggestions)
{
    GameLogic logic = makeLogic(0x30, 2);
    CardList hand{H(9), S(9), S(9), S(8), S(8), S(7), S(3), D(6), D(3)};
    logic.SortCards(hand);
    CardList result;
    // No card of the led colour: the hand's lowest cards.
    logic.GetFollowThrowCard({C(13), C(12)}, hand, result, LOGIC_CARD_COLOR_MEI_HUA);
    EXPECT_EQ(result, (CardList{D(3), D(6)}));
    // Tractor and single: the held tractor, then the lowest card of the suit.
    result.clear();
    logic.GetFollowThrowCard({S(1), S(1), S(13), S(13), S(11)}, hand, result, LOGIC_CARD_COLOR_HEI_TAO);
    EXPECT_EQ(sorted(result), sorted({S(9), S(9), S(8), S(8), S(3)}));
    // A longer held tractor gives its lowest units; its top unit becomes a pair, taken for the
    // lead's plain pair.
    result.clear();
    CardList run{S(10), S(10), S(9), S(9), S(8), S(8), S(6), S(6), S(3), D(4)};
    logic.SortCards(run);
    logic.GetFollowThrowCard({S(1), S(1), S(13), S(13), S(11), S(11), S(4)}, run, result, LOGIC_CARD_COLOR_HEI_TAO);
    EXPECT_EQ(sorted(result), sorted({S(9), S(9), S(8), S(8), S(10), S(10), S(3)}));
    // Fewer cards of the led colour than the lead: all of them, then the lowest other cards.
    result.clear();
    logic.GetFollowThrowCard({S(1), S(1), S(13), S(13), S(11), S(10), S(7)}, hand, result, LOGIC_CARD_COLOR_HEI_TAO);
    EXPECT_EQ(sorted(result), sorted({S(9), S(9), S(8), S(8), S(7), S(3), D(3)}));
    // Fewer cards than the lead: nothing.
    result.clear();
    logic.GetFollowThrowCard(CardList(10, S(1)), hand, result, LOGIC_CARD_COLOR_HEI_TAO);
    EXPECT_TRUE(result.empty());
}

TEST(GameLogicUnique, ThrowOfTriplesLeavesThePairsToChoose)
{
    // Validation takes two of the three held pairs against a lead of two triples, so none of the
    // pairs is forced.
    GameLogic logic = makeLogic(0x30, 2, 3);
    CardList hand{S(9), S(9), S(7), S(7), S(4), S(4), S(3), D(3)};
    logic.SortCards(hand);
    const CardList lead = times({S(1), S(12)}, 3);
    EXPECT_TRUE(logic.CanOutCards({S(9), S(9), S(7), S(7), S(4), S(3)}, hand, lead, 1, 1, 0, LOGIC_CARD_COLOR_HEI_TAO,
                                  CARD_TYPE_THROW_CARD));
}
