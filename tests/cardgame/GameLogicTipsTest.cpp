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
        // A held triple is no pair for a throw's pair: the pair, then each single from the lowest up.
        TipCase{"ThreePackThrowPairAndSingleAgainstATriple", 3, {S(12), S(12), S(3), S(3), S(3), S(5), D(4)},
                {S(1), S(1), S(13)}, {{S(12), S(12), S(3)}, {S(12), S(12), S(5)}}},
        // No held triple tractor: the lowest triple, then the lowest pair (both cards), then the
        // lowest other card.
        TipCase{"TripleTractorLeadTripleThenPair", 3, {S(9), S(9), S(9), S(7), S(7), S(4), S(4), S(3), D(4)},
                {S(13), S(13), S(13), S(12), S(12), S(12)}, {{S(9), S(9), S(9), S(4), S(4), S(3)}}},
        // A throw's triple tractor answered by a held one of the same length, then each single.
        TipCase{"ThrowTripleTractorAnsweredByOneOfItsLength", 3,
                {S(11), S(11), S(11), S(10), S(10), S(10), S(5), S(4), S(3), D(4)},
                {S(13), S(13), S(13), S(12), S(12), S(12), S(9)},
                {{S(10), S(10), S(10), S(11), S(11), S(11), S(3)},
                 {S(10), S(10), S(10), S(11), S(11), S(11), S(4)},
                 {S(10), S(10), S(10), S(11), S(11), S(11), S(5)}}},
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

namespace {

// What the hint documents: the tip for the lead's type on the state made from the sorted hand,
// the candidates that validation accepts, in order.
std::vector<CardList> acceptedTipCandidates(const GameLogic& logic, const CardList& hand, const CardList& lead,
                                            int colour, int type, bool link)
{
    TishiStu state;
    state.cardList = hand;
    logic.SortCards(state.cardList);
    logic.GetSameCard(state.cardList, colour, state.mustOutCards);
    logic.SortCards(state.mustOutCards, true);
    state.turnOutCount = lead.size();
    state.turnOutList = lead;
    state.turnLogicColor = colour;
    state.isLinkFirst = link;
    switch (type) {
    case CARD_TYPE_SINGLE: logic.TipSingle(state); break;
    case CARD_TYPE_SAME_2: logic.TipPair(state); break;
    case CARD_TYPE_SAME_3: logic.TipTriple(state); break;
    case CARD_TYPE_TRACTOR_2: logic.TipLinkTwo(state); break;
    case CARD_TYPE_TRACTOR_3: logic.TipLinkThree(state); break;
    default: logic.TipThrow(state); break;
    }
    std::vector<CardList> accepted;
    for (const CardList& candidate : state.resCardList)
        if (logic.CanOutCards(candidate, hand, lead, 1, 1, 0, colour, type, link))
            accepted.push_back(candidate);
    return accepted;
}

} // namespace

// The hint works in lists of its own, held in place up to three packs' worth of cards; the tip
// members work in the state's. Both must give the same candidates, for hands in and out of
// order, with more copies of a card than a table holds, and beyond three packs.
TEST(GameLogicTips, HintOffersItsTipsAcceptedCandidates)
{
    std::mt19937 rng(5150);
    int compared = 0;
    for (int packs : {2, 3}) {
        for (uint8_t trump : {0x10, 0x30, 0x50}) {
            for (int level : {2, 9, 1}) {
                const GameLogic logic = makeLogic(trump, level, packs);
                for (int deal = 0; deal < 40; ++deal) {
                    // Decks of four more packs make hands with more copies of a card than a table
                    // holds, and hands larger than three packs.
                    const bool manyCopies = deal % 4 == 3;
                    const CardList deck = shuffledDeck(manyCopies ? packs + 4 : packs, rng);
                    const std::size_t handSize = manyCopies ? (deal % 8 == 7 ? 170 : 80) : (packs == 2 ? 25 : 48);
                    const CardList dealt(deck.begin(), deck.begin() + static_cast<std::ptrdiff_t>(handSize));
                    // A lead of neighbouring cards of one colour from the rest of the deck: singles,
                    // pairs, tractors and throws.
                    CardList ofColour;
                    const int colour = logic.GetLogicColor(deck[handSize]);
                    for (std::size_t i = handSize; i < deck.size() && ofColour.size() < 14; ++i)
                        if (logic.GetLogicColor(deck[i]) == colour)
                            ofColour.push_back(deck[i]);
                    logic.SortCards(ofColour);
                    const std::size_t leadSize = 1 + rng() % std::min<std::size_t>(ofColour.size(), 7);
                    const std::size_t start = rng() % (ofColour.size() - leadSize + 1);
                    const CardList lead(ofColour.begin() + static_cast<std::ptrdiff_t>(start),
                                        ofColour.begin() + static_cast<std::ptrdiff_t>(start + leadSize));
                    const int type = logic.GetCardsType(lead);
                    if (type == CARD_TYPE_NULL)
                        continue;
                    const bool link = (rng() & 1) != 0;
                    const auto expected = acceptedTipCandidates(logic, dealt, lead, colour, type, link);
                    if (expected.empty())
                        continue; // the hint falls back to a play of its own
                    CardList ordered = dealt;
                    logic.SortCards(ordered);
                    for (const CardList& hand : {dealt, ordered}) {
                        std::vector<CardList> result;
                        CardList leadCopy = lead;
                        logic.GetSimpleOutCards(result, hand, leadCopy, 1, 0, colour, type, link);
                        ASSERT_EQ(result, expected) << "lead " << hex(lead) << " hand " << hex(hand);
                        ++compared;
                    }
                }
            }
        }
    }
    EXPECT_GT(compared, 400);
}
