#include "CardTestHelpers.h"

#include <gtest/gtest.h>

using namespace TrelMoor;
using namespace TrelMoor::test;
using namespace TrelMoor::GameShare;

namespace {

// A structure in card form; only the shape matters to the fit, so units are placeholders.
SplitedCardsTag shape(std::vector<std::size_t> tractors2, std::size_t pairs, std::size_t singles = 0,
                      std::vector<std::size_t> tractors3 = {}, std::size_t triples = 0)
{
    SplitedCardsTag s;
    for (std::size_t units : tractors2)
        s.Tractors2.push_back(CardList(units, 1));
    for (std::size_t units : tractors3)
        s.Tractors3.push_back(CardList(units, 1));
    s.Pairs.assign(pairs, 1);
    s.Singles.assign(singles, 1);
    s.Triples.assign(triples, 1);
    return s;
}

struct FitCase {
    const char* name;
    SplitedCardsTag lead;
    SplitedCardsTag follow;
    bool fits;
};

class GameLogicCheckFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(GameLogicCheckFit, Covers)
{
    const FitCase& c = GetParam();
    const SplitedCardsTag before = c.follow;
    EXPECT_EQ(GameLogic::CheckFit(c.lead, c.follow, Pair{}), c.fits);
    EXPECT_EQ(c.follow.Tractors2, before.Tractors2);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GameLogicCheckFit,
    ::testing::Values(FitCase{"LongerTractorLeavesAPair", shape({2}, 1), shape({3}, 0), true},
                      FitCase{"TwoShortTractorsDoNotMakeALongOne", shape({3}, 0), shape({2, 2}, 0), false},
                      FitCase{"TripleTractorCoversPairTractor", shape({2}, 0), shape({}, 0, 0, {2}), true},
                      FitCase{"TripleCoversAPair", shape({}, 2), shape({}, 1, 0, {}, 1), true},
                      FitCase{"PairsDoNotMakeATriple", shape({}, 0, 0, {}, 1), shape({}, 3), false},
                      FitCase{"LongTractorKeepsItsRest", shape({2, 2}, 0), shape({4}, 0), true},
                      FitCase{"LongTractorRestTooShort", shape({2, 3}, 0), shape({4}, 0), false},
                      FitCase{"TripleTractorNeeded", shape({}, 0, 0, {2}), shape({3}, 0), false},
                      FitCase{"TripleTractorRestBecomesTriple", shape({}, 0, 0, {2}, 1), shape({}, 0, 0, {3}), true},
                      FitCase{"SinglesAreNotCompared", shape({}, 0, 5), shape({}, 0, 0), true},
                      FitCase{"PairsMissing", shape({}, 2), shape({}, 1, 2), false}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

TEST(GameLogicThrowFit, TwoPacksDecidingCard)
{
    GameLogic logic = makeLogic(0x30, 5);
    ThrowFitResult result;
    EXPECT_TRUE(logic.CheckAllThrowCardTypeFit({S(1), S(1), S(13)}, {H(3), H(3), H(2)}, result));
    EXPECT_EQ(result.flagValue, H(3));
    ThrowFitResult none;
    EXPECT_FALSE(logic.CheckAllThrowCardTypeFit({S(1), S(1), S(13)}, {H(4), H(3), H(2)}, none));
    EXPECT_FALSE(logic.CheckAllThrowCardTypeFit({}, {}, none));
    EXPECT_FALSE(logic.CheckAllThrowCardTypeFit({S(1), S(13)}, {H(2)}, none));

    // A pair tractor lead is answered by the follow's tractor; its top decides.
    ThrowFitResult tractor;
    EXPECT_TRUE(logic.CheckAllThrowCardTypeFit({S(1), S(1), S(13), S(13), S(9)},
                                               {H(1), H(1), H(13), H(13), H(2)}, tractor));
    EXPECT_EQ(tractor.flagValue, H(1));

    // Singles only: the follow's highest card decides.
    ThrowFitResult singles;
    EXPECT_TRUE(logic.CheckAllThrowCardTypeFit({S(1), S(13)}, {H(9), H(2)}, singles));
    EXPECT_EQ(singles.flagValue, H(9));
}

TEST(GameLogicThrowFit, ThreePacksCountsPerSlot)
{
    GameLogic logic = makeLogic(0x30, 5, 3);
    // Lead: a triple and a single of spades; follow: a trump triple and a single.
    ThrowFitResult result;
    EXPECT_TRUE(logic.CheckAllThrowCardTypeFit({S(1), S(1), S(1), S(9)}, {H(9), H(9), H(9), H(2)}, result));
    EXPECT_EQ(result.flagValue, H(9));
    ThrowFitResult none;
    EXPECT_FALSE(logic.CheckAllThrowCardTypeFit({S(1), S(1), S(1), S(9)}, {H(9), H(9), H(3), H(2)}, none));

    // Triple tractor against a trump triple tractor that crosses the level rank.
    ThrowFitResult across;
    EXPECT_TRUE(logic.CheckAllThrowCardTypeFit({S(1), S(1), S(1), S(13), S(13), S(13)},
                                               {H(6), H(6), H(6), H(4), H(4), H(4)}, across));
    EXPECT_EQ(across.flagValue, H(6));
    // Off-suit level triples count as one rank: they do not chain with each other.
    ThrowFitResult levels;
    EXPECT_FALSE(logic.CheckAllThrowCardTypeFit({S(1), S(1), S(1), S(13), S(13), S(13)},
                                                {S(5), S(5), S(5), D(5), D(5), D(5)}, levels));
    ThrowFitResult linked;
    EXPECT_TRUE(logic.CheckAllThrowCardTypeFit({S(1), S(1), S(1), S(13), S(13), S(13)},
                                               {S(5), S(5), S(5), H(1), H(1), H(1)}, linked));
    EXPECT_EQ(linked.flagValue, S(5));
}

TEST(GameLogicThrowFit, ThreePacksALeadTripleTakesAFollowTriple)
{
    // Hearts trump, level 10. Lead: a spades triple, pair and single; the trump follow's triple
    // answers the triple and decides the ruff, the trump pair answers the pair. A pair is never
    // read as the triple: it would make the lower pair decide.
    GameLogic logic = makeLogic(0x30, 10, 3);
    const CardList lead{S(13), S(13), S(13), S(9), S(9), S(4)};
    const CardList follow{H(8), H(8), H(8), H(3), H(3), H(2)};
    ThrowFitResult result;
    EXPECT_TRUE(logic.CheckAllThrowCardTypeFit(lead, follow, result));
    EXPECT_EQ(result.flagValue, H(8));
    // So the ruff beats an earlier ruff led by a trump between the two.
    EXPECT_EQ(logic.compareCards(follow, H(6), CARD_TYPE_THROW_CARD, lead), 1);
    EXPECT_EQ(logic.compareCards(follow, H(9), CARD_TYPE_THROW_CARD, lead), 0);
    // Without a triple the follow does not fit.
    ThrowFitResult none;
    EXPECT_FALSE(logic.CheckAllThrowCardTypeFit(lead, {H(8), H(8), H(7), H(3), H(3), H(2)}, none));
}

TEST(GameLogicThrowFit, ListsTooLongToWorkInPlaceGiveTheSameAnswers)
{
    // More copies of a card than any table holds make more units than the working lists held in
    // place take (66 triples here): the fit is worked out on the heap, with the same answers.
    GameLogic logic = makeLogic(0x30, 5);
    CardList lead{S(13), S(13), S(12), S(12)};
    lead.insert(lead.end(), 198, S(4));
    ThrowFitResult none;
    EXPECT_FALSE(logic.CheckAllThrowCardTypeFit(lead, times(S(9), lead.size()), none)) << "no tractor";
    CardList tractor{S(8), S(8), S(7), S(7)};
    tractor.insert(tractor.end(), 198, S(3));
    ThrowFitResult fits;
    EXPECT_TRUE(logic.CheckAllThrowCardTypeFit(lead, tractor, fits));
    EXPECT_EQ(fits.flagValue, S(8));
}

TEST(GameLogicThrowFit, ThreePacksPairTractorAcrossTheLevelRange)
{
    GameLogic logic = makeLogic(0x30, 5, 3);
    // Follow pairs: hearts 5 (slot above the range), spades 5 and diamonds 5 (inside), hearts ace (below).
    // They make two tractors of two: hearts 5 + one off-suit 5, the other off-suit 5 + hearts ace.
    const CardList lead{S(1), S(1), S(13), S(13), S(10), S(10), S(9), S(9)};
    const CardList follow{H(5), H(5), S(5), S(5), D(5), D(5), H(1), H(1)};
    ThrowFitResult result;
    EXPECT_TRUE(logic.CheckAllThrowCardTypeFit(lead, follow, result));
    EXPECT_EQ(result.flagValue, H(5));

    // One tractor of four cannot be made from them.
    ThrowFitResult none;
    EXPECT_FALSE(logic.CheckAllThrowCardTypeFit({S(1), S(1), S(13), S(13), S(12), S(12), S(11), S(11)}, follow, none));
}

TEST(GameLogicCheckFitFlag, DecidingSlots)
{
    // Lead: pair and single; follow counts by slot (1 lowest): pair at 4, singles at 1 and 2.
    SplitedCardsTag lead = shape({}, 1, 1);
    ThrowFitResult result;
    EXPECT_TRUE(GameLogic::CheckFitFlag(lead, {1, 0, 0, 2}, Pair{}, result));
    EXPECT_EQ(result.flagIdx, 4);
    EXPECT_FALSE(GameLogic::CheckFitFlag(lead, {1, 1, 1}, Pair{}, result));

    // Singles only: the highest single slot.
    ThrowFitResult singles;
    EXPECT_TRUE(GameLogic::CheckFitFlag(shape({}, 0, 2), {1, 1}, Pair{}, singles));
    EXPECT_EQ(singles.flagIdx, 2);

    // Two triples: both claimed from the lowest up, the highest claimed slot decides.
    ThrowFitResult triples;
    EXPECT_TRUE(GameLogic::CheckFitFlag(shape({}, 0, 0, {}, 2), {3, 0, 3}, Pair{}, triples));
    EXPECT_EQ(triples.flagIdx, 3);

    // Triple tractor and a pair tractor: the triple run must leave a pair run behind.
    ThrowFitResult mixed;
    EXPECT_TRUE(GameLogic::CheckFitFlag(shape({2}, 0, 0, {2}), {3, 3, 2, 2}, Pair{}, mixed));
    EXPECT_EQ(mixed.flagIdx, 2);
    ThrowFitResult backtrack;
    // The lowest triple run (2, 3) leaves no pair run; the search moves up to (3, 4), leaving 1..2.
    EXPECT_TRUE(GameLogic::CheckFitFlag(shape({2}, 0, 0, {2}), {2, 3, 3, 3}, Pair{}, backtrack));
    EXPECT_EQ(backtrack.flagIdx, 4);
    EXPECT_FALSE(GameLogic::CheckFitFlag(shape({2}, 0, 0, {2}), {3, 3, 0, 2}, Pair{}, backtrack));
    EXPECT_FALSE(GameLogic::CheckFitFlag(lead, {}, Pair{}, backtrack));
}

TEST(GameLogicPoints, ScoresAndCollects)
{
    const CardList cards{S(5), H(10), C(13), BJ, RJ, D(4)};
    EXPECT_EQ(GameLogic::GetCardsScore(cards), 25);
    CardList collected{D(5)};
    GameLogic::CollectScoreCards(collected, cards);
    EXPECT_EQ(collected, (CardList{D(5), S(5), H(10), C(13)}));
    EXPECT_TRUE(GameLogic::IsScoreCard(D(13)));
    EXPECT_FALSE(GameLogic::IsScoreCard(BJ));

    CardList deck;
    for (uint8_t c : Card::_cardData)
        deck.push_back(c);
    EXPECT_EQ(GameLogic::GetCardsScore(deck), 100);
}

TEST(GameLogicPoints, GetSameCard)
{
    GameLogic logic = makeLogic(0x30, 5);
    CardList out{S(2)};
    logic.GetSameCard({H(9), S(9), S(5), S(3)}, LOGIC_CARD_COLOR_HEI_TAO, out);
    EXPECT_EQ(out, (CardList{S(2), S(9), S(3)}));
    logic.GetSameCard({H(9)}, LOGIC_CARD_COLOR_NULL, out);
    EXPECT_TRUE(out.empty());
}

TEST(GameLogicThrowFit, ThreePacksLevelAceSmallJokersLinkToTheTrumpAce)
{
    // Level ace, spades trump: small jokers (16) and the spades ace (15) make a pair tractor, as
    // they do with two packs, so they must sit on neighbouring slots.
    for (int packs : {2, 3}) {
        GameLogic logic = makeLogic(0x40, 1, packs);
        EXPECT_EQ(logic.GetCardsType({BJ, BJ, S(1), S(1)}), CARD_TYPE_TRACTOR_2);
        EXPECT_EQ(logic.GetCardFitValue(BJ), logic.GetCardFitValue(S(1)) + 1);
        ThrowFitResult result;
        EXPECT_TRUE(logic.CheckAllThrowCardTypeFit({H(13), H(13), H(12), H(12), H(10)}, {BJ, BJ, S(1), S(1), S(3)},
                                                   result))
            << packs << " packs";
        EXPECT_EQ(result.flagValue, BJ) << packs << " packs";
    }
}
