/*
 * Checks which cards the logic suggests for the bottom, along with some tractor and list helpers.
 * The fixture's two wrappers add the same high cards to a test's hand, sort it and return the
 * suggestion for the banker's side or for the player. GoogleTest builds the fixture anew for each
 * test, so no state passes between tests. Where a test compares sorted copies only the choice of
 * cards counts; elsewhere the order of the suggestion counts too.
 */
#include "CardTestHelpers.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace TrelMoor;
using namespace TrelMoor::test;
using namespace TrelMoor::GameShare;

namespace {

// Hearts trump, level 2: plain cards up to the queen are low.
class GameLogicHide : public ::testing::Test {
protected:
    GameLogic logic = makeLogic(0x30, 2);
    // Trumps and plain aces never go first.
    const CardList kHigh{RJ, BJ, H(1), H(1), H(13), S(1), D(1), C(1)};

    CardList banker(CardList hand)
    {
        hand.insert(hand.end(), kHigh.begin(), kHigh.end());
        logic.SortCards(hand);
        CardList result;
        logic.BankerSideTipHideCard(hand, result);
        return result;
    }
    CardList player(CardList hand)
    {
        hand.insert(hand.end(), kHigh.begin(), kHigh.end());
        logic.SortCards(hand);
        CardList result;
        logic.PlayerTipHideCard(hand, result);
        return result;
    }
};

} // namespace

TEST_F(GameLogicHide, LowestPlainSinglesFirst)
{
    // Nine low singles compete for eight places. The choice climbs by rank across both suits, so
    // the spade 9 is left out.
    const CardList result = banker({S(3), S(4), S(6), S(7), S(8), S(9), D(3), D(4), D(6)});
    EXPECT_EQ(sorted(result), sorted({D(3), S(3), D(4), S(4), D(6), S(6), S(7), S(8)}));
}

TEST_F(GameLogicHide, SinglesThenAPair)
{
    // Six singles and the pair make exactly eight. With the diamond 3 added, seven singles leave
    // one place, so the pair is split and one diamond 7 stays in the hand.
    EXPECT_EQ(sorted(banker({S(3), S(4), S(6), S(7), S(8), S(9), D(7), D(7)})),
              sorted({S(3), S(4), S(6), S(7), S(8), S(9), D(7), D(7)}));
    EXPECT_EQ(sorted(banker({S(3), S(4), S(6), S(7), S(8), S(9), D(3), D(7), D(7)})),
              sorted({S(3), S(4), S(6), S(7), S(8), S(9), D(3), D(7)}));
}

TEST_F(GameLogicHide, PointsWeighOnlyForTheBankerSide)
{
    // The result is searched unsorted because its order is the point: the 5 scores, so the
    // banker's side gives up the 6 before it.
    const CardList bankerPick = banker({S(5), S(6)});
    const auto bankerFive = std::find(bankerPick.begin(), bankerPick.end(), S(5));
    const auto bankerSix = std::find(bankerPick.begin(), bankerPick.end(), S(6));
    // A missing card would leave end() in the comparison, and the order check could then pass by
    // accident.
    ASSERT_TRUE(bankerFive != bankerPick.end() && bankerSix != bankerPick.end());
    EXPECT_LT(bankerSix, bankerFive);

    const CardList playerPick = player({S(5), S(6)});
    const auto playerFive = std::find(playerPick.begin(), playerPick.end(), S(5));
    const auto playerSix = std::find(playerPick.begin(), playerPick.end(), S(6));
    ASSERT_TRUE(playerFive != playerPick.end() && playerSix != playerPick.end());
    EXPECT_LT(playerFive, playerSix);
}

TEST_F(GameLogicHide, TractorsOnlyToppedUpFromTheEnd)
{
    // Each card belongs to a tractor, so no loose single or pair can go first. The eight cards are
    // the tail of the descending hand read backwards.
    CardList hand{S(9), S(9), S(8), S(8), S(7), S(7), S(6), S(6), D(9), D(9), D(8), D(8)};
    logic.SortCards(hand);
    CardList result;
    logic.BankerSideTipHideCard(hand, result);
    EXPECT_EQ(result, (CardList{D(8), D(8), D(9), D(9), S(6), S(6), S(7), S(7)}));
}

TEST(GameLogicHideThreePacks, FillsTheWholeBottom)
{
    // With three packs the bottom takes ten cards instead of eight. Only the count is checked, not
    // the choice.
    GameLogic logic = makeLogic(0x30, 2, 3);
    CardList hand{S(3), S(4), S(6), S(7), S(8), S(9), D(3), D(4), D(6), D(7), D(8), D(9), RJ, BJ};
    logic.SortCards(hand);
    CardList result;
    logic.BankerSideTipHideCard(hand, result);
    EXPECT_EQ(result.size(), 10u);
}

TEST(GameLogicIsTractor, OnePairTractorExactly)
{
    GameLogic logic = makeLogic(0x30, 2, 3);
    EXPECT_TRUE(logic.isTractor({S(9), S(9), S(8), S(8)}));
    EXPECT_FALSE(logic.isTractor({S(9), S(9), S(8), S(8), S(3)}));
    EXPECT_FALSE(logic.isTractor({S(9), S(9), S(7), S(7)}));
    // Consecutive triples do not qualify: the run must consist of pairs.
    EXPECT_FALSE(logic.isTractor({S(9), S(9), S(9), S(8), S(8), S(8)}));
    EXPECT_FALSE(logic.isTractor());
    // Rank 13 stays as it is, while 14 wraps round to 1, the ace's number.
    EXPECT_EQ(GameLogic::CalcuStepValue(13), 13);
    EXPECT_EQ(GameLogic::CalcuStepValue(14), 1);
}

TEST(GameLogicHideFill, StopsAtTheBottomSize)
{
    GameLogic logic = makeLogic(0x30, 2);
    CardList result{S(3), S(4), S(5), S(6), S(7), S(8)};
    // Six cards plus three offered would make nine, so filling stops at eight. A list that is
    // already full takes nothing more.
    logic.FillHideCard({D(3), D(4), D(6)}, result);
    EXPECT_EQ(result.size(), 8u);
    logic.FillHideCard({D(7)}, result);
    EXPECT_EQ(result.size(), 8u);
    CardList list{S(3)};
    GameLogic::InserTable(list, {S(4)});
    EXPECT_EQ(list, (CardList{S(3), S(4)}));
}
