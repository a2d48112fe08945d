/*
 * Pins down card ordering and suit logic by exact numbers. A test sets a level rank and a trump
 * colour on a fresh logic object, and the sort values and sorted hands follow from both. The
 * static helpers take what they need as arguments, so the last test uses no object at all.
 */
#include "cardgame/models/core/RePlayGameLogic.h"

#include <gtest/gtest.h>

namespace TrelMoor {
namespace {

using Cards = std::vector<uint8_t>;

TEST(RePlayGameLogic, SortsLevelTwoWithSpadesAsTrump)
{
    RePlayGameLogic logic;
    logic.SetMainValue(2);
    logic.SetMainColor(0x40);
    // With spades trump the values are 235 and 234 for 0x5F and 0x5E, then the level cards 0x42
    // and 0x32, then the trump ace 0x41 at 160 + 14 = 174, and the heart king 0x3D at 120 + 13 =
    // 133 last.
    Cards hand = {0x3D, 0x41, 0x5E, 0x32, 0x42, 0x5F};
    logic.SortCards(hand, false);
    EXPECT_EQ(hand, (Cards{0x5F, 0x5E, 0x42, 0x32, 0x41, 0x3D}));
    logic.SortCards(hand, true);
    EXPECT_EQ(hand, (Cards{0x3D, 0x41, 0x32, 0x42, 0x5E, 0x5F}));
}

TEST(RePlayGameLogic, SuitWeightsByTrumpColour)
{
    // Sort values of the four kings give the suit weights plus 13.
    struct Case {
        int trump;
        int diamonds, clubs, hearts, spades;
    };
    // In each row the suits alternate red and black by weight; trump 0x30 gives hearts 160, spades
    // 120, diamonds 80, clubs 40.
    const Case cases[] = {
        {0x00, 40, 80, 120, 160}, {0x50, 40, 80, 120, 160}, {0x10, 160, 40, 80, 120},
        {0x20, 40, 160, 120, 80}, {0x30, 80, 40, 160, 120}, {0x40, 40, 80, 120, 160},
    };
    RePlayGameLogic logic;
    logic.SetMainValue(2);
    for (const auto& c : cases) {
        logic.SetMainColor(c.trump);
        EXPECT_EQ(logic.GetCardSortValue(0x1D), c.diamonds + 13) << c.trump;
        EXPECT_EQ(logic.GetCardSortValue(0x2D), c.clubs + 13) << c.trump;
        EXPECT_EQ(logic.GetCardSortValue(0x3D), c.hearts + 13) << c.trump;
        EXPECT_EQ(logic.GetCardSortValue(0x4D), c.spades + 13) << c.trump;
        EXPECT_EQ(logic.GetCardSortValue(0x5E), 234);
        EXPECT_EQ(logic.GetCardSortValue(0x5F), 235);
    }
}

TEST(RePlayGameLogic, LevelCardsAboveTrumpSuitAndBelowJokers)
{
    RePlayGameLogic logic;
    logic.SetMainValue(5);
    logic.SetMainColor(0x50);  // no trump suit
    EXPECT_EQ(logic.GetCardSortValue(0x45), 4 + 14 + 200);
    logic.SetMainColor(0);
    EXPECT_EQ(logic.GetCardSortValue(0x15), 1 + 14 + 200);
    logic.SetMainColor(0x30);
    EXPECT_EQ(logic.GetCardSortValue(0x35), 4 + 14 + 160);  // trump suit's own level card
    EXPECT_EQ(logic.GetCardSortValue(0x25), 1 + 14 + 160);
    EXPECT_EQ(logic.GetCardSortValue(0x31), 14 + 160);  // ace of trump below any level card
}

TEST(RePlayGameLogic, SetMainColorRecomputesEvenWhenUnchanged)
{
    RePlayGameLogic logic;
    logic.MainColor = 0x10;  // set without weights
    // Writing the field leaves the suit weights at zero, so the king counts its bare rank. A
    // setter that returned early on an equal colour would keep 13 instead of 160 + 13.
    EXPECT_EQ(logic.GetCardSortValue(0x1D), 13);
    logic.SetMainColor(0x10);
    EXPECT_EQ(logic.GetCardSortValue(0x1D), 173);
}

TEST(RePlayGameLogic, StepValuesLogicColoursAndRemoval)
{
    EXPECT_EQ(RePlayGameLogic::CalcuStepValue(14), 1);
    EXPECT_EQ(RePlayGameLogic::CalcuStepValue(2), 2);
    EXPECT_EQ(RePlayGameLogic::CalcuStepValue(13), 13);
    // Ranks wrap by 13 with the king staying 13: 27 - 2 * 13 = 1.
    EXPECT_EQ(RePlayGameLogic::CalcuStepValue(27), 1);

    EXPECT_EQ(RePlayGameLogic::GetLogicColor(0x5E, 0x40, 2), 5);
    EXPECT_EQ(RePlayGameLogic::GetLogicColor(0x4A, 0x40, 2), 5);
    EXPECT_EQ(RePlayGameLogic::GetLogicColor(0x12, 0x40, 2), 5);
    EXPECT_EQ(RePlayGameLogic::GetLogicColor(0x13, 0x40, 2), 1);
    EXPECT_EQ(RePlayGameLogic::GetLogicColor(0x33, 0, 0), 3);
    EXPECT_EQ(RePlayGameLogic::GetLogicColor(0x00, 0, 0), 0);

    Cards list = {0x11, 0x22, 0x11, 0x33};
    // One copy goes per listed byte, the first found, and the absent 0x44 is skipped.
    RePlayGameLogic::RemoveCards(list, {0x11, 0x44});
    EXPECT_EQ(list, (Cards{0x22, 0x11, 0x33}));
    RePlayGameLogic::RemoveCards(list, {});
    EXPECT_EQ(list.size(), 3u);
}

} // namespace
} // namespace TrelMoor
