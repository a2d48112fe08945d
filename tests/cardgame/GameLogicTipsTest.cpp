#include "CardTestHelpers.h"

#include <gtest/gtest.h>

using namespace TrelMoor;
using namespace TrelMoor::test;
using namespace TrelMoor::GameShare;

namespace {

struct TipCase {
    const char* name;
    int packs;
    CardList hand;
    CardList lead;
    std::vector<CardList> candidates; // in hint order
};

class GameLogicTips : public ::testing::TestWithParam<TipCase> {};

// Hearts trump, level 2 (so fives and tens are plain ranks); chair 1 follows chair 0.
TEST_P(GameLogicTips, CandidatesInOrder)
{
    const TipCase& c = GetParam();
    GameLogic logic = makeLogic(0x30, 2, c.packs);
    CardList hand = c.hand;
    logic.SortCards(hand);
    CardList lead = c.lead;
    logic.SortCards(lead);
    std::vector<CardList> result;
    logic.GetSimpleOutCards(result, hand, lead, 1, 0, logic.GetLogicColor(lead.front()), logic.GetCardsType(lead));
    ASSERT_EQ(result.size(), c.candidates.size());
    for (std::size_t i = 0; i < result.size(); ++i)
        EXPECT_EQ(hex(result[i]), hex(c.candidates[i])) << "candidate " << i;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GameLogicTips,
    ::testing::Values(
        TipCase{"SingleLeadSinglesBeforePairs", 2, {S(3), S(5), S(5), S(9), D(4)}, {S(13)}, {{S(3)}, {S(9)}, {S(5)}}},
        TipCase{"PairLeadPairsLowestFirst", 2, {S(3), S(9), S(9), S(4), S(4), D(4)}, {S(13), S(13)},
                {{S(4), S(4)}, {S(9), S(9)}}},
        TipCase{"PairLeadNeighboursWithoutPair", 2, {S(4), S(7), S(10), D(3)}, {S(13), S(13)},
                {{S(4), S(7)}, {S(7), S(10)}}},
        TipCase{"TractorLeadWindowsLowestFirst", 2, {S(11), S(11), S(10), S(10), S(9), S(9), S(8), S(8), D(3)},
                {S(13), S(13), S(12), S(12)},
                {{S(8), S(8), S(9), S(9)}, {S(9), S(9), S(10), S(10)}, {S(10), S(10), S(11), S(11)}}},
        // Short of the led suit: all of it, then the fill list from the lowest plain singles on
        // (plain singles ascending, plain pairs, trump singles, trump pairs).
        TipCase{"ShortOfTheLedSuit", 2, {S(3), D(4), D(6), D(6), C(8), H(9), H(9)}, {S(13), S(13), S(12), S(12)},
                {{S(3), C(8), D(4), D(6)}, {S(3), D(4), D(6), D(6)}, {S(3), D(6), D(6), H(9)},
                 {S(3), D(6), H(9), H(9)}}},
        TipCase{"ThrowPairAndSingle", 2, {S(9), S(9), S(8), S(7), D(2)}, {S(1), S(1), S(13)},
                {{S(9), S(9), S(7)}, {S(9), S(9), S(8)}}},
        // No held tractor long enough: the shorter tractor, then pairs to make up the rest.
        TipCase{"TractorLeadShortTractorThenPair", 2,
                {S(13), S(9), S(9), S(8), S(8), S(4), S(4), S(3), D(5)},
                {S(12), S(12), S(11), S(11), S(10), S(10)}, {{S(9), S(8), S(9), S(8), S(4), S(4)}}},
        // One pair only: the pair, then the lowest single cards, one window at a time.
        TipCase{"TractorLeadPairThenSingles", 2, {S(13), S(9), S(9), S(7), S(3), D(5)},
                {S(12), S(12), S(11), S(11)}, {{S(9), S(9), S(3), S(7)}, {S(9), S(9), S(7), S(13)}}},
        // A throw of a tractor and a single: the lowest units of the longer held tractor, then each
        // single from the lowest up (its top unit left over as a pair counts once).
        TipCase{"ThrowTractorFromALongerTractor", 2,
                {S(10), S(10), S(9), S(9), S(8), S(8), S(4), S(3), D(5)}, {S(1), S(1), S(13), S(13), S(12)},
                {{S(8), S(8), S(9), S(9), S(3)}, {S(8), S(8), S(9), S(9), S(4)}, {S(8), S(8), S(9), S(9), S(10)}}},
        // A throw of two tractors: the first takes the lower units of the held tractor, the second
        // finds no tractor left and the rest is made up of pairs, its top unit among them.
        TipCase{"ThrowTwoTractorsThenPairs", 2,
                {S(12), S(12), S(11), S(11), S(10), S(10), S(4), S(4), S(3), D(5)},
                {S(1), S(1), S(13), S(13), S(9), S(9), S(8), S(8)},
                {{S(10), S(10), S(11), S(11), S(12), S(12), S(4), S(4)}}},
        // Three packs: triple leads are answered by triples, then by a pair and the lowest card.
        TipCase{"TripleLeadTriple", 3, {S(9), S(9), S(9), S(8), S(8), S(7), D(4)}, {S(13), S(13), S(13)},
                {times(S(9), 3)}},
        TipCase{"TripleLeadPairAndLowest", 3, {S(9), S(9), S(8), S(7), S(3), D(4)}, {S(13), S(13), S(13)},
                {{S(9), S(9), S(3)}}},
        TipCase{"TripleTractorLeadWindows", 3,
                {S(9), S(9), S(9), S(8), S(8), S(8), S(7), S(7), S(7), D(4)},
                {S(13), S(13), S(13), S(12), S(12), S(12)},
                {{S(7), S(7), S(7), S(8), S(8), S(8)}, {S(8), S(8), S(8), S(9), S(9), S(9)}}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

TEST(GameLogicTips, LeadingPlaysTheLowestColourStructure)
{
    GameLogic logic = makeLogic(0x30, 2);
    CardList lead;
    std::vector<CardList> result;
    CardList hand{H(3), S(9), S(9), S(8), S(8), C(7), C(7), C(6), C(6), C(3)};
    logic.SortCards(hand);
    EXPECT_EQ(logic.GetSimpleOutCards(result, hand, lead, 0, 0, 0, CARD_TYPE_NULL), CARD_TYPE_TRACTOR_2);
    ASSERT_EQ(result.size(), 1u);
    EXPECT_EQ(result[0], (CardList{C(7), C(7), C(6), C(6)}));

    result.clear();
    EXPECT_EQ(logic.GetSimpleOutCards(result, {S(9), S(9), C(7), C(3)}, lead, 0, 0, 0, CARD_TYPE_NULL),
              CARD_TYPE_SINGLE);
    EXPECT_EQ(result, (std::vector<CardList>{{C(3)}}));

    result.clear();
    EXPECT_EQ(logic.GetSimpleOutCards(result, {}, lead, 0, 0, 0, CARD_TYPE_NULL), 0);
    EXPECT_TRUE(result.empty());
}

TEST(GameLogicTips, Helpers)
{
    GameLogic logic = makeLogic(0x30, 2, 3);
    CardList cards{S(9), S(3), S(9), S(4), S(7), S(7), S(7)};
    logic.SortCardsByCount(cards);
    EXPECT_EQ(cards, (CardList{S(3), S(4), S(9), S(9), S(7), S(7), S(7)}));
    CardList same{S(9), S(9), S(8), S(9)};
    GameLogic::DeleateSame(same);
    EXPECT_EQ(same, (CardList{S(9), S(8), S(9)}));
    EXPECT_EQ(GameLogic::FindCardCount({S(9), S(9), S(8)}, S(9)), 2);
    EXPECT_TRUE(GameLogic::IsContainCardValueInTables({{S(2)}, {S(9), S(8)}}, S(8)));
    EXPECT_FALSE(GameLogic::IsContainCardValueInTables({{S(2)}}, S(8)));
    CardList list{1, 2, 3};
    GameLogic::TableResize(list, 1);
    EXPECT_EQ(list, (CardList{1}));
}

// Three packs: hands whose only answers use triples, first as triples, then as pairs.
TEST(GameLogicTips, ThreePackAnswersThatNeedTriples)
{
    struct Case {
        const char* name;
        uint8_t trump;
        int level;
        CardList hand;
        CardList lead;
    };
    const Case cases[] = {
        // Triple tractor lead; the held triples do not chain, but a run of pairs through two of them does.
        {"TripleTractorLeadTwoTriples", 0x30, 7,
         {S(1), S(1), S(1), S(13), S(13), S(12), S(12), S(12), S(9), S(9), S(9), S(6), S(6), S(5), S(3), S(2), D(4)},
         {S(11), S(11), S(11), S(10), S(10), S(10)}},
        // Throw of a tractor and a single; the only pair besides two triples is a level pair.
        {"ThrowPairsFromTriples", 0x10, 7,
         {RJ, BJ, D(7), S(7), S(7), H(7), D(13), D(13), D(13), D(12), D(11), D(10), D(10), D(10), D(8), D(3), C(4)},
         {D(9), D(9), D(8), D(8), D(6), D(6), D(3)}},
    };
    for (const Case& c : cases) {
        GameLogic logic = makeLogic(c.trump, c.level, 3);
        CardList hand = c.hand;
        logic.SortCards(hand);
        CardList lead = c.lead;
        logic.SortCards(lead);
        const int colour = logic.GetLogicColor(lead.front());
        const int type = logic.GetCardsType(lead);
        std::vector<CardList> result;
        CardList leadCopy = lead;
        logic.GetSimpleOutCards(result, hand, leadCopy, 1, 0, colour, type);
        ASSERT_FALSE(result.empty()) << c.name;
        EXPECT_TRUE(logic.CanOutCards(result.front(), hand, lead, 1, 1, 0, colour, type)) << c.name;
    }
}

TEST(GameLogicTips, ThreePackThrowAnsweredWithTheHeldTripleTractor)
{
    // Diamonds trump, level 7: the lead holds a pair tractor (diamonds 7, spades 7), a triple and a
    // single; the follower's triple tractor must be played, with a pair to make up the rest.
    GameLogic logic = makeLogic(0x10, 7, 3);
    CardList hand{RJ, C(7), D(1), D(12), D(12), D(11), D(11), D(11), D(10), D(10), D(10), D(9), D(4), D(4), D(3),
                  S(12), S(11), H(12), C(12)};
    logic.SortCards(hand);
    CardList lead{D(7), D(7), S(7), S(7), D(8), D(8), D(8), D(6)};
    logic.SortCards(lead);
    std::vector<CardList> result;
    CardList leadCopy = lead;
    logic.GetSimpleOutCards(result, hand, leadCopy, 1, 0, LOGIC_CARD_COLOR_MAIN, CARD_TYPE_THROW_CARD);
    ASSERT_FALSE(result.empty());
    for (const CardList& candidate : result)
        EXPECT_TRUE(logic.CanOutCards(candidate, hand, lead, 1, 1, 0, LOGIC_CARD_COLOR_MAIN, CARD_TYPE_THROW_CARD))
            << hex(candidate);
}

TEST(GameLogicTips, ThreePackThrowAnsweredWithPairsOfTheHeldTriples)
{
    // Clubs trump, level 7, linked throw of a pair tractor, a pair and a single: the follower's
    // triples of both jokers answer as a pair tractor, with a level pair and one more card.
    GameLogic logic = makeLogic(0x20, 7, 3);
    CardList hand{RJ, RJ, RJ, BJ, BJ, BJ, H(7), H(7), S(7), D(7), D(7), C(1), C(12), C(11), C(2), H(10), S(8), D(9)};
    logic.SortCards(hand);
    CardList lead{C(7), C(7), C(13), C(13), C(12), C(12), C(8)};
    logic.SortCards(lead);
    std::vector<CardList> result;
    CardList leadCopy = lead;
    logic.GetSimpleOutCards(result, hand, leadCopy, 1, 0, LOGIC_CARD_COLOR_MAIN, CARD_TYPE_THROW_CARD, true);
    ASSERT_FALSE(result.empty());
    EXPECT_TRUE(
        logic.CanOutCards(result.front(), hand, lead, 1, 1, 0, LOGIC_CARD_COLOR_MAIN, CARD_TYPE_THROW_CARD, true))
        << hex(result.front());
}

TEST(GameLogicTips, ThreePackThrowAnsweredWithPartOfALongerRun)
{
    // Hearts trump, level 4: a throw of a small joker / hearts 4 tractor and a single. The
    // follower's only runs are longer than the lead's tractor; a part of one answers it.
    GameLogic logic = makeLogic(0x30, 4, 3);
    CardList hand{RJ,    BJ,    D(4),  D(4),  C(4), C(4), H(1), H(1), H(1), H(13), H(13), H(13), H(11),
                  H(10), H(8),  H(7),  H(7),  H(6), H(3), S(13), S(11), D(13), C(11)};
    logic.SortCards(hand);
    CardList lead{BJ, BJ, H(4), H(4), H(10)};
    logic.SortCards(lead);
    std::vector<CardList> result;
    CardList leadCopy = lead;
    logic.GetSimpleOutCards(result, hand, leadCopy, 1, 0, LOGIC_CARD_COLOR_MAIN, CARD_TYPE_THROW_CARD);
    ASSERT_FALSE(result.empty());
    EXPECT_TRUE(logic.CanOutCards(result.front(), hand, lead, 1, 1, 0, LOGIC_CARD_COLOR_MAIN, CARD_TYPE_THROW_CARD))
        << hex(result.front());
}
