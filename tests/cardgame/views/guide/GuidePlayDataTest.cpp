// The tutorial script: what the hand itself must keep (the cards, the trick order, the points)
// and the cursor's answers at and past its ends.
#include "GuideFixture.h"

#include "cardgame/conf/GameShare.h"

#include <algorithm>
#include <map>

namespace TrelMoor::testing {
namespace {

// The player's 25 cards after burying, as the card table keeps them.
const CardList kHandAfterBury = {95, 95, 61, 61, 33, 33, 41, 29, 29, 27, 27, 66, 77,
                                 76, 76, 69, 69, 68, 68, 67, 67, 66, 60, 60, 41};
// Dealt and bottom cards make 33; taking kHandAfterBury's 25 from them leaves the 8 that were
// buried. A value listed twice stands for both copies of that card, so the lists must be compared
// as multisets.
const CardList kDealt = {66, 77, 76, 76, 69, 69, 68, 68, 67, 67, 95, 95, 61,
                         61, 56, 54, 54, 33, 33, 41, 40, 29, 29, 27, 27};
const CardList kBottom = {66, 60, 60, 41, 40, 22, 20, 20};

// Takes its list by value, so the caller's order survives. Comparing two sorted lists ignores the
// order of play but still counts duplicates.
CardList sorted(CardList cards)
{
    std::sort(cards.begin(), cards.end());
    return cards;
}

// A value of 5 scores 5, values 10 and 13 score 10 each, and the rest score nothing: values 5, 10,
// 13 and 2 add up to 25.
int points(const CardList& cards)
{
    int sum = 0;
    for (uint8_t c : cards) {
        const int v = Card::value(c);
        sum += v == 5 ? 5 : (v == 10 || v == 13) ? 10 : 0;
    }
    return sum;
}

class GuidePlayDataTest : public GuideFixture {};

// The 24 records are read as six tricks of four plays, so trick t (from 0) covers records t * 4 to
// t * 4 + 3.
TEST_F(GuidePlayDataTest, TheHandKeepsItsCardsTricksAndPoints)
{
    const GuidePlayData& data = script();
    ASSERT_EQ(data.rounds.size(), 24u);
    // One record may hold several cards, so the cards are gathered per chair before they are
    // counted.
    std::map<uint16_t, CardList> byChair;
    for (const auto& r : data.rounds)
        byChair[r.cid].insert(byChair[r.cid].end(), r.outcards.begin(), r.outcards.end());
    for (uint16_t chair = 0; chair < 4; ++chair)
        EXPECT_EQ(byChair[chair].size(), 25u) << "chair " << chair;
    // Chair 0 is the player, whose plays must use up exactly the hand left after burying.
    EXPECT_EQ(sorted(byChair[0]), sorted(kHandAfterBury));

    // The bots' cards, the player's dealt cards and the bottom make exactly two packs.
    CardList all = kDealt;
    // 25 dealt, 8 bottom and 3 * 25 bot cards make 108, two packs of 54. Chair 0's plays stay out,
    // since those cards are already in the first two lists.
    all.insert(all.end(), kBottom.begin(), kBottom.end());
    for (uint16_t chair = 1; chair < 4; ++chair)
        all.insert(all.end(), byChair[chair].begin(), byChair[chair].end());
    CardList packs(Card::_cardData.begin(), Card::_cardData.end());
    packs.insert(packs.end(), Card::_cardData.begin(), Card::_cardData.end());
    EXPECT_EQ(sorted(all), sorted(packs));
    // The 8 buried cards are the result's.
    CardList kept = kDealt;
    // Erasing the first match removes one copy per card, so a pair needs two passes. Each search
    // must hit, because erasing end() is undefined; kHandAfterBury lies wholly within these 33
    // cards.
    kept.insert(kept.end(), kBottom.begin(), kBottom.end());
    for (uint8_t c : kHandAfterBury)
        kept.erase(std::find(kept.begin(), kept.end(), c));
    EXPECT_EQ(sorted(kept), sorted(data.result.hidecards));

    int defenders = 0;
    for (int trick = 0; trick < 6; ++trick) {
        const auto& lead = data.rounds[static_cast<size_t>(trick * 4)];
        const auto& last = data.rounds[static_cast<size_t>(trick * 4 + 3)];
        EXPECT_EQ(lead.lastwincid, GameShare::INVALID_CHAIR_ID) << "trick " << trick + 1;
        if (trick > 0) {
            // The record just before a lead closes the previous trick, so its wincid is that
            // trick's final winner. Trick 0 has no such record, hence the guard.
            const auto& before = data.rounds[static_cast<size_t>(trick * 4 - 1)];
            EXPECT_EQ(lead.cid, before.wincid) << "trick " << trick + 1 << " opens with the winner";
            EXPECT_EQ(lead.lastBigCid, before.wincid) << "trick " << trick + 1;
        }
        int inTrick = 0;
        for (int i = 0; i < 4; ++i) {
            const auto& r = data.rounds[static_cast<size_t>(trick * 4 + i)];
            inTrick += points(r.outcards);
            EXPECT_EQ(r.firstCid, lead.cid);
            EXPECT_EQ(r.biggest, r.wincid);
            EXPECT_EQ(r.logicColor, lead.logicColor);
            // Comparing the two booleans checks both directions: each play of the player has a
            // tip, and no bot's play has one.
            EXPECT_EQ(r.tipevent.has_value(), r.cid == 0) << "record " << trick * 4 + i;
        }
        // Chairs 1 and 3 are the defenders. They take indices 2 and 3, which the messages print as
        // tricks 3 and 4.
        const bool defendersWin = last.wincid % 2 == 1;
        EXPECT_EQ(defendersWin, trick == 2 || trick == 3) << "trick " << trick + 1;
        if (defendersWin) {
            EXPECT_EQ(inTrick, 30) << "trick " << trick + 1;
            // The next lead carries the total before and after the won trick: record 12 goes from
            // 0 to 30, record 16 from 30 to 60.
            const auto& next = data.rounds[static_cast<size_t>(trick * 4 + 4)];
            EXPECT_EQ(next.prescore, defenders);
            EXPECT_EQ(next.score, defenders + inTrick);
            defenders += inTrick;
        }
    }
    EXPECT_EQ(defenders, 60);
    EXPECT_EQ(data.result.score, 60);
    EXPECT_FALSE(data.rounds[23].tractor) << "voiced, not animated";
}

TEST_F(GuidePlayDataTest, TheCursorAnswersNoneOutsideTheScript)
{
    GuidePlayData& data = script();
    data.reset();
    EXPECT_EQ(data.getRoundIdx(), -1);
    EXPECT_EQ(data.curRound(), nullptr);
    // The cursor starts at -1, so the first call yields record 0 and the 24th record 23. Standing
    // on the last record is not yet the end; only the call after it makes endRound() true, and
    // further calls keep it so.
    for (int i = 0; i < 24; ++i)
        EXPECT_EQ(data.nextRound(), &data.rounds[static_cast<size_t>(i)]);
    EXPECT_FALSE(data.endRound());
    EXPECT_EQ(data.nextRound(), nullptr);
    EXPECT_TRUE(data.endRound());
    EXPECT_EQ(data.nextRound(), nullptr);
    EXPECT_TRUE(data.endRound());
    data.reset();
    EXPECT_FALSE(data.endRound());

    EXPECT_EQ(data.getRoundByIdx(-1), nullptr);
    EXPECT_EQ(data.getRoundByIdx(24), nullptr);
    // The second argument is a chair, looked up within the trick that holds the index. Index 13
    // belongs to records 12 to 15, where chair 3 leads at 12 and chair 2 plays at 15.
    EXPECT_EQ(data.getTurnRoundByCid(13, 3), &data.rounds[12]);
    EXPECT_EQ(data.getTurnRoundByCid(17, 3), &data.rounds[16]);
    EXPECT_EQ(data.getTurnRoundByCid(13, 2), &data.rounds[15]) << "a later play of the trick";
    // An invalid chair matches no play, whether the index lies inside the script or just past
    // either end.
    for (int i : {-1, 0, 13, 23, 24})
        EXPECT_EQ(data.getTurnRoundByCid(i, GameShare::INVALID_CHAIR_ID), nullptr) << i;
}

TEST_F(GuidePlayDataTest, TheBotsWealthIsDrawnPerStartWithinItsRange)
{
    const GuidePlayData& data = script();
    // Entry 0 is a filler that lets the ranges be indexed by chair; both bounds are inclusive.
    const std::array<std::pair<int, int>, 4> ranges = {{{0, 0}, {1000, 2000}, {2300, 3000}, {4000, 5000}}};
    for (size_t chair = 1; chair < 4; ++chair) {
        EXPECT_GE(data.seats[chair].score_, ranges[chair].first);
        EXPECT_LE(data.seats[chair].score_, ranges[chair].second);
        EXPECT_FALSE(data.seats[chair].name_.empty());
        EXPECT_TRUE(data.seats[chair].gender);
    }
    EXPECT_FALSE(data.seats[0].gender) << "the player's own gender is used";
    for (const char* key : {"guide1", "guide5"})
        EXPECT_NE(data.guide(key).ctx.find("%s"), std::string::npos) << key;
    // An unknown key gives an empty tip instead of failing.
    EXPECT_TRUE(data.tip("tip99").empty());
}

} // namespace
} // namespace TrelMoor::testing
