/*
 * Checks which cards a player may put down, leading or following, and how the logic recognises
 * their shapes. The table of follow cases runs through one parameterised test, which derives the
 * led colour and type and compares the verdict with the expected one. Later tests use harder hands
 * and hold the validation against the hint and required-card functions, which have to agree with
 * it. Each test builds its own logic from a trump colour, a level and sometimes a pack count, so
 * the tests share only constant hands.
 */
#include "CardTestHelpers.h"

#include <gtest/gtest.h>

using namespace TrelMoor;
using namespace TrelMoor::test;
using namespace TrelMoor::GameShare;

namespace {

CardList join(std::initializer_list<CardList> parts)
{
    CardList out;
    for (const CardList& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

struct FollowCase {
    // Becomes part of the test's name in GoogleTest, so it must be unique, not empty and made of
    // letters and digits.
    const char* name;
    int packs;
    CardList hand;
    CardList lead;
    CardList play;
    bool accepted;
};

class GameLogicCanOutCards : public ::testing::TestWithParam<FollowCase> {};

// Hearts trump, level 5; chair 1 follows chair 0.
TEST_P(GameLogicCanOutCards, Follow)
{
    const FollowCase& c = GetParam();
    GameLogic logic = makeLogic(0x30, 5, c.packs);
    CardList lead = c.lead;
    // Colour and type are derived from the sorted lead instead of being written in the table, so a
    // case may list its lead in any order.
    logic.SortCards(lead);
    const int colour = logic.GetLogicColor(lead.front());
    const int type = logic.GetCardsType(lead);
    EXPECT_EQ(logic.CanOutCards(c.play, c.hand, lead, 1, 1, 0, colour, type), c.accepted);
}

// One spade pair and two loose spades: after a pair lead the 9s are the only legal answer, and
// playing 8 and 7 is refused.
const CardList kPairHand{S(9), S(9), S(8), S(7), D(3)};
// The spade 9, 8 and 7 pairs form a run and the 3s stand apart. The hand can answer a two-pair
// tractor with 9-9-8-8, so it may not dodge it with 9-9-7-7.
const CardList kRunHand{S(9), S(9), S(8), S(8), S(7), S(7), S(3), S(3), D(2)};
// Only one pair is held against a two-pair tractor: the pair must go and singles fill the other
// two places. Keeping back a 9 breaks the pair and is refused.
const CardList kPairAndSingles{S(9), S(9), S(7), S(3), S(2), D(4)};
// Three spades cannot fill a four-card spade lead, so all three must go before a diamond may fill
// the gap.
const CardList kShortHand{S(9), S(7), S(3), D(4), D(6), H(2)};

// With three packs the duty steps down by shape: a held triple first, and without one a pair.
// Against a tractor of two triples, a hand with triples of 9 and 7 owes both although they are not
// consecutive. A hand with one triple still owes a pair for the second: 9-9-9-7-7-4 passes,
// 9-9-9-7-4-2 does not. GoogleTest puts "Cases/" before this suite's name, which keeps it apart
// from the plain tests of the same name below; one suite may not mix fixtures.
INSTANTIATE_TEST_SUITE_P(
    Cases, GameLogicCanOutCards,
    ::testing::Values(
        FollowCase{"PairLeadTwoDifferentWhilePairHeld", 2, kPairHand, {S(12), S(12)}, {S(8), S(7)}, false},
        FollowCase{"PairLeadPair", 2, kPairHand, {S(12), S(12)}, {S(9), S(9)}, true},
        FollowCase{"PairLeadNoPairHeld", 2, {S(9), S(8), S(7), D(3), D(3)}, {S(12), S(12)}, {S(8), S(7)}, true},
        FollowCase{"PairLeadVoidTwoTrumps", 2, {H(9), H(2), D(3), D(4)}, {S(12), S(12)}, {H(9), H(2)}, true},
        FollowCase{"PairLeadTrumpsWhileSuitHeld", 2, kPairHand, {S(12), S(12)}, {D(3), S(7)}, false},
        FollowCase{"TractorLeadNonConsecutivePairsWhileRunHeld", 2, kRunHand, {S(13), S(13), S(12), S(12)},
                   {S(9), S(9), S(7), S(7)}, false},
        FollowCase{"TractorLeadTractor", 2, kRunHand, {S(13), S(13), S(12), S(12)}, {S(9), S(9), S(8), S(8)}, true},
        FollowCase{"TractorLeadPairAndTwoSingles", 2, kPairAndSingles, {S(13), S(13), S(12), S(12)},
                   {S(9), S(9), S(7), S(3)}, true},
        FollowCase{"TractorLeadBreaksThePair", 2, kPairAndSingles, {S(13), S(13), S(12), S(12)},
                   {S(9), S(7), S(3), S(2)}, false},
        FollowCase{"ShortOfSuitKeepsOne", 2, kShortHand, {S(13), S(12), S(11), S(10)}, {S(9), S(7), D(4), D(6)}, false},
        FollowCase{"ShortOfSuitPlaysAll", 2, kShortHand, {S(13), S(12), S(11), S(10)}, {S(9), S(7), S(3), D(4)}, true},
        FollowCase{"SizeDiffers", 2, kShortHand, {S(13), S(12)}, {S(9)}, false},
        FollowCase{"ThrowPairIgnored", 2, {S(9), S(9), S(8), S(7), D(2)}, {S(1), S(1), S(13)}, {S(9), S(8), S(7)},
                   false},
        FollowCase{"ThrowPairAnswered", 2, {S(9), S(9), S(8), S(7), D(2)}, {S(1), S(1), S(13)}, {S(9), S(9), S(7)},
                   true},
        FollowCase{"ThrowTractorIgnored", 2, {S(10), S(10), S(9), S(9), S(3), S(3), S(2), D(6)},
                   {S(1), S(1), S(13), S(13), S(7)}, {S(3), S(3), S(2), S(10), S(9)}, false},
        FollowCase{"ThrowTractorAnswered", 2, {S(10), S(10), S(9), S(9), S(3), S(3), S(2), D(6)},
                   {S(1), S(1), S(13), S(13), S(7)}, {S(10), S(10), S(9), S(9), S(2)}, true},
        // Three packs: triple leads follow the pattern of pair leads.
        FollowCase{"ThrowTripleBrokenWhileHeld", 3, join({times(S(9), 3), {S(8), S(7), D(4)}}),
                   join({times(S(1), 3), {S(12)}}), {S(9), S(9), S(8), S(7)}, false},
        FollowCase{"ThrowTripleAnswered", 3, join({times(S(9), 3), {S(8), S(7), D(4)}}),
                   join({times(S(1), 3), {S(12)}}), join({times(S(9), 3), {S(8)}}), true},
        FollowCase{"TripleLeadPairAndSingleWhileTripleHeld", 3, join({times(S(9), 3), {S(8), S(8), S(7), D(4)}}),
                   times(S(13), 3), {S(8), S(8), S(7)}, false},
        FollowCase{"TripleLeadTriple", 3, join({times(S(9), 3), {S(8), S(8), S(7), D(4)}}), times(S(13), 3),
                   times(S(9), 3), true},
        FollowCase{"TripleLeadPairAndSingle", 3, {S(9), S(9), S(8), S(7), D(4)}, times(S(13), 3), {S(9), S(9), S(8)},
                   true},
        FollowCase{"TripleLeadSinglesWhilePairHeld", 3, {S(9), S(9), S(8), S(7), D(4)}, times(S(13), 3),
                   {S(9), S(8), S(7)}, false},
        FollowCase{"TripleTractorLeadTractor", 3, join({times(S(9), 3), times(S(8), 3), {S(7), S(6), D(2)}}),
                   join({times(S(13), 3), times(S(12), 3)}), join({times(S(9), 3), times(S(8), 3)}), true},
        FollowCase{"TripleTractorLeadBreaksHeldTractor", 3, join({times(S(9), 3), times(S(8), 3), {S(7), S(6), D(2)}}),
                   join({times(S(13), 3), times(S(12), 3)}), join({times(S(9), 3), {S(8), S(7), S(6)}}), false},
        FollowCase{"TripleTractorLeadTwoTriples", 3, join({times(S(9), 3), times(S(7), 3), {S(4), S(4), D(2)}}),
                   join({times(S(13), 3), times(S(12), 3)}), join({times(S(9), 3), times(S(7), 3)}), true},
        FollowCase{"TripleTractorLeadOneOfTwoTriples", 3, join({times(S(9), 3), times(S(7), 3), {S(4), S(4), D(2)}}),
                   join({times(S(13), 3), times(S(12), 3)}), join({times(S(9), 3), {S(4), S(4), S(7)}}), false},
        FollowCase{"TripleTractorLeadTripleAndPair", 3, join({times(S(9), 3), {S(7), S(7), S(4), S(4), S(2)}}),
                   join({times(S(13), 3), times(S(12), 3)}), join({times(S(9), 3), {S(7), S(7), S(4)}}), true},
        FollowCase{"TripleTractorLeadTripleWithoutPair", 3, join({times(S(9), 3), {S(7), S(7), S(4), S(4), S(2)}}),
                   join({times(S(13), 3), times(S(12), 3)}), join({times(S(9), 3), {S(7), S(4), S(2)}}), false}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

TEST(GameLogicCanOutCards, Leading)
{
    GameLogic logic = makeLogic(0x30, 5);
    const CardList hand{S(1), S(13), S(7), H(2)};
    // A leader may throw unlike cards of one logic colour, here three spades. The heart 2 in the
    // next play is a trump, so that lead mixes colours and is refused.
    EXPECT_TRUE(logic.CanOutCards({S(1), S(13), S(7)}, hand, {}, 0, 0, 0, 0, CARD_TYPE_NULL));
    EXPECT_FALSE(logic.CanOutCards({S(1), H(2)}, hand, {}, 0, 0, 0, 0, CARD_TYPE_NULL));
    EXPECT_FALSE(logic.CanOutCards({S(1)}, hand, {}, 0, 1, 1, 0, CARD_TYPE_NULL)); // not the own turn
    // An empty play is refused even when it is the player's turn.
    EXPECT_FALSE(logic.CanOutCards({}, hand, {}, 0, 0, 0, 0, CARD_TYPE_NULL));
}

TEST(GameLogicCheckCardsType, Shapes)
{
    GameLogic logic = makeLogic(0x30, 5);
    EXPECT_TRUE(logic.CheckCardsType({S(9), S(9), S(8), S(8)}, CARD_TYPE_TRACTOR_2));
    // With 5 as the level, the 5s leave their plain suits. That makes 6 and 4 neighbours, and
    // their pairs a tractor.
    EXPECT_TRUE(logic.CheckCardsType({S(6), S(6), S(4), S(4)}, CARD_TYPE_TRACTOR_2));
    // A two-pair tractor needs its whole second pair, so three cards fail just as one pair does.
    EXPECT_FALSE(logic.CheckCardsType({S(9), S(9), S(8)}, CARD_TYPE_TRACTOR_2));
    EXPECT_FALSE(logic.CheckCardsType({S(9), S(9)}, CARD_TYPE_TRACTOR_2));
    // The first two cards must be a pair as well.
    EXPECT_FALSE(logic.CheckCardsType({S(5), D(5), H(1), H(1)}, CARD_TYPE_TRACTOR_2));
    EXPECT_TRUE(logic.CheckCardsType({S(9), S(9)}, CARD_TYPE_SAME_2));
    EXPECT_TRUE(logic.CheckCardsType({S(9)}, CARD_TYPE_SINGLE));
    // The null type accepts even two cards of different suits.
    EXPECT_TRUE(logic.CheckCardsType({S(9), D(9)}, CARD_TYPE_NULL));
    // A throw needs more than one card, so the lone 9 below fails.
    EXPECT_TRUE(logic.CheckCardsType({S(9), S(2)}, CARD_TYPE_THROW_CARD));
    EXPECT_FALSE(logic.CheckCardsType({S(9)}, CARD_TYPE_THROW_CARD));
    // This logic is built without a pack count and refuses a triple; the table above uses triples
    // only with three packs.
    EXPECT_FALSE(logic.CheckCardsType({S(9), S(9), S(9)}, CARD_TYPE_SAME_3));
    EXPECT_FALSE(logic.CheckCardsType({}, CARD_TYPE_SINGLE));
}

TEST(GameLogicTableRease, RemovesFromTheFront)
{
    // The number of cards removed is the last argument minus the one before it, taken from the
    // front: 3 - 1 = 2 drops the first two and leaves 3 and 4. Equal arguments drop nothing, and 9
    // - 1 = 8 exceeds the two cards left, so the list stays whole.
    CardList list{1, 2, 3, 4};
    GameLogic::TableRease(list, 1, 3);
    EXPECT_EQ(list, (CardList{3, 4}));
    GameLogic::TableRease(list, 2, 2);
    EXPECT_EQ(list, (CardList{3, 4}));
    GameLogic::TableRease(list, 1, 9);
    EXPECT_EQ(list, (CardList{3, 4}));
}

TEST(GameLogicCanOutCards, ThrowWithALongerTractorThanAnyHeldCanBeFollowed)
{
    // Lead: a tractor of three pairs and a pair. The follower's only pairs of the suit are a tractor of
    // two; once that tractor answers the lead's, the hand has no pair left that the play withholds.
    for (int packs : {2, 3}) {
        GameLogic logic = makeLogic(0x30, 2, packs);
        // Nine spades are held against eight led cards, so one spade may stay back. The legal play
        // keeps the ace and gives both pairs; the refused one plays the ace and keeps a 13.
        CardList hand{S(1), S(13), S(13), S(12), S(12), S(8), S(7), S(4), S(3), D(6)};
        logic.SortCards(hand);
        const CardList lead{S(11), S(11), S(10), S(10), S(9), S(9), S(5), S(5)};
        const int colour = LOGIC_CARD_COLOR_HEI_TAO;
        EXPECT_TRUE(logic.CanOutCards({S(13), S(13), S(12), S(12), S(8), S(7), S(4), S(3)}, hand, lead, 1, 1, 0,
                                      colour, CARD_TYPE_THROW_CARD))
            << packs << " packs";
        // Without the tractor the play still breaks the rules.
        EXPECT_FALSE(logic.CanOutCards({S(1), S(13), S(12), S(12), S(8), S(7), S(4), S(3)}, hand, lead, 1, 1, 0,
                                       colour, CARD_TYPE_THROW_CARD))
            << packs << " packs";
        // The hint function has to find a play for this position too, or a player with a legal
        // answer would be offered none.
        std::vector<CardList> hints;
        CardList leadCopy = lead;
        EXPECT_NE(logic.GetSimpleOutCards(hints, hand, leadCopy, 1, 0, colour, CARD_TYPE_THROW_CARD), 0)
            << packs << " packs";
        EXPECT_FALSE(hints.empty()) << packs << " packs";
    }
}

TEST(GameLogicCanOutCards, ThrowTractorAnsweredByAShorterOneStillAsksForPairs)
{
    // Diamonds trump, level 3: a throw of a three-pair tractor and a single. The follower's spades
    // 3 pair and diamonds ace pair are a tractor of two; the rest of the lead's tractor asks for
    // the diamonds 9 pair as well, as the required cards say.
    for (int packs : {2, 3}) {
        GameLogic logic = makeLogic(0x10, 3, packs);
        // Under diamonds trump at level 3 the spade 3s are trumps standing directly above the
        // diamond ace, which is why the two pairs are consecutive.
        CardList hand{BJ, S(3), S(3), D(1), D(1), D(10), D(9), D(9), C(4), C(8), H(2), H(9)};
        logic.SortCards(hand);
        CardList lead{D(7), D(7), D(6), D(6), D(5), D(5), D(4)};
        logic.SortCards(lead);
        // The verdicts must not change with the last argument, so both of its values are tried.
        for (bool link : {false, true}) {
            const auto accepts = [&](const CardList& play) {
                return logic.CanOutCards(play, hand, lead, 1, 1, 0, LOGIC_CARD_COLOR_MAIN, CARD_TYPE_THROW_CARD, link);
            };
            // Eight trumps are held against seven led cards, so exactly one stays back. Keeping a
            // diamond 9 breaks a pair that is still owed; keeping BJ, as in the next play, leaves
            // all three pairs in.
            EXPECT_FALSE(accepts({BJ, S(3), S(3), D(1), D(1), D(10), D(9)})) << packs << " packs, link " << link;
            EXPECT_TRUE(accepts({S(3), S(3), D(1), D(1), D(10), D(9), D(9)})) << packs << " packs, link " << link;
        }
        CardList required;
        CardList allowed;
        CardList leadCopy = lead;
        logic.GetUniqueoutCards(hand, leadCopy, required, allowed);
        // Three pairs make six forced cards. The seventh place is open to either remaining trump,
        // so neither is listed as required.
        EXPECT_EQ(sorted(required), sorted({S(3), S(3), D(1), D(1), D(9), D(9)})) << packs << " packs";
    }
}

TEST(GameLogicCanOutCards, TractorLeadWithALoneCardBetweenTheHeldPairs)
{
    // Spades trump, level 7: hearts 7 pair and spades ace pair are a tractor; a lone clubs or
    // diamonds 7 sorts between them and must not hide it.
    GameLogic logic = makeLogic(0x40, 7);
    const CardList lead{S(13), S(13), S(12), S(12)};
    ASSERT_EQ(logic.GetCardsType(lead), CARD_TYPE_TRACTOR_2);
    // Both suits are tried because each lone 7 has its own sort value, and so its own place
    // between the two pairs.
    for (uint8_t lone : {C(7), D(7)}) {
        CardList hand{S(1), S(1), H(7), H(7), lone, S(9), S(9), D(3)};
        logic.SortCards(hand);
        // Two separate pairs are not enough while the hearts 7s and the spade aces can answer as a
        // tractor.
        EXPECT_FALSE(logic.CanOutCards({S(1), S(1), S(9), S(9)}, hand, lead, 1, 1, 0, LOGIC_CARD_COLOR_MAIN,
                                       CARD_TYPE_TRACTOR_2))
            << hex(hand);
        EXPECT_TRUE(logic.CanOutCards({H(7), H(7), S(1), S(1)}, hand, lead, 1, 1, 0, LOGIC_CARD_COLOR_MAIN,
                                      CARD_TYPE_TRACTOR_2))
            << hex(hand);
        CardList required;
        CardList allowed;
        // The lead serves both rounds of the loop, so the call gets a copy of its own.
        CardList leadCopy = lead;
        logic.GetUniqueoutCards(hand, leadCopy, required, allowed);
        EXPECT_EQ(sorted(required), sorted({H(7), H(7), S(1), S(1)})) << hex(hand);
    }
}

TEST(GameLogicCanOutCards, HandOfAsManyCardsAsThreePacksAllOfTheLedColour)
{
    // 162 spades (more copies than any table deals) on its eleven highest places, none on the
    // lowest: the most a hand counted in place can hold, with an empty place after the last card.
    GameLogic logic = makeLogic(0x30, 5);
    CardList hand;
    // Ranks from high to low. The 5 is left out because level cards are trumps, and the 2 because
    // the lowest place has to stay empty. Eight ranks with 15 copies and three with 14 give 120 +
    // 42 = 162 cards, as many as three packs of 54.
    const int places[] = {1, 13, 12, 11, 10, 9, 8, 7, 6, 4, 3};
    for (std::size_t i = 0; i < std::size(places); ++i)
        hand.insert(hand.end(), i < 8 ? 15 : 14, S(places[i]));
    ASSERT_EQ(hand.size(), 162u);
    struct Follow {
        CardList lead;
        CardList play;
        bool accepted;
    };
    // The rows come in twos with the same lead. A pair lead wants a pair, and a tractor lead wants
    // consecutive pairs, so aces with 12s fail. The throw of a pair and a single wants a pair of
    // any height, so even the 3s will do.
    const Follow follows[] = {
        {{S(13), S(13)}, {S(1), S(1)}, true},
        {{S(13), S(13)}, {S(13), S(12)}, false},
        {{S(13), S(13), S(12), S(12)}, {S(1), S(1), S(13), S(13)}, true},
        {{S(13), S(13), S(12), S(12)}, {S(1), S(1), S(12), S(12)}, false},
        {{S(13), S(13), S(12)}, {S(3), S(3), S(4)}, true},
        {{S(13), S(13), S(12)}, {S(3), S(4), S(6)}, false},
    };
    for (const Follow& f : follows) {
        const int type = logic.GetCardsType(f.lead);
        // The hand is built from high to low. Its reversed copy checks that the verdict does not
        // rely on that order.
        for (const CardList& held : {hand, [&] {
                 CardList reversed(hand.rbegin(), hand.rend());
                 return reversed;
             }()})
            EXPECT_EQ(logic.CanOutCards(f.play, held, f.lead, 1, 1, 0, LOGIC_CARD_COLOR_HEI_TAO, type), f.accepted)
                << "lead " << hex(f.lead) << " play " << hex(f.play);
    }
}
