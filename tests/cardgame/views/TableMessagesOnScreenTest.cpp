// Table messages as bytes on the wire, handed to the host where the simulated table server hands
// them over (its table link), and what the card table then shows: the whole way from the bytes
// through the client's decoder, the client, the store and the bus to the rows and panels. The
// bytes are written out by hand, independently of the message records.
#include "DealEndFixture.h"
#include "PlayTableFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace TrelMoor::testing {
namespace {

using ::testing::ElementsAre;
namespace E = GameEvents;

// The bytes as the server's table link delivers them to the session.
template <typename Fixture>
class FromTheWire : public Fixture {
protected:
    void arrive(uint16_t sub, Bytes body)
    {
        this->session->Connect(0); // the link is up, as when the server sends
        this->session->deliverGamePacket(host::ClientPacket(sub, std::move(body)));
        this->pump();
    }
    // A single card of a chair, with the next chair: chair, type, count, card, next.
    void single(uint16_t chair, uint8_t card, uint16_t next)
    {
        arrive(GameOpcode::SUB_S_OUT_CARD, {uint8_t(chair), 0, GS::CARD_TYPE_SINGLE, 1, 0, card, uint8_t(next), 0});
    }
};

using PlayFromTheWire = FromTheWire<PlayTableFixture>;
using DealEndFromTheWire = FromTheWire<DealEndFixture>;

// Spades trump, hearts led; the player sits on chair 0, so chair c is view c + 1.
TEST_F(PlayFromTheWire, APlayShowsItsCardsInItsRowAndTheFlagOnTheTrickWinner)
{
    openPlay(chairOneLeads({0x39, 0x35}));
    arrive(GameOpcode::SUB_S_GAME_OPTION, {GS::GAME_OPT_SHOWBIGGESTFLAG, 0, 0, 0});
    single(1, 0x3A, 2);
    EXPECT_THAT(layer->outCardView(2)->getCards(), ElementsAre(0x3A));
    EXPECT_EQ(layer->bigFlagView(), 2);

    arrive(GameOpcode::SUB_S_OUT_CARD, {2, 0, GS::CARD_TYPE_SINGLE, 1, 0, 0x31, 3, 0}); // the ace of hearts
    EXPECT_THAT(layer->outCardView(3)->getCards(), ElementsAre(0x31));
    EXPECT_THAT(layer->outCardView(2)->getCards(), ElementsAre(0x3A)) << "the lead stays";
    EXPECT_EQ(layer->bigFlagView(), 3);
    const auto* play = lastPayload(E::E_EVENT_OUT_CARD);
    ASSERT_TRUE(play);
    EXPECT_EQ(play->chair, 2);
    EXPECT_EQ(play->view, 3);
    EXPECT_THAT(play->cards, ElementsAre(0x31));
    EXPECT_EQ(play->nextChair, 3);
    EXPECT_EQ(play->trickWinnerChair, 2);
    EXPECT_EQ(play->leaderView, 2);
}

TEST_F(PlayFromTheWire, ATrickEndBlinksTheWinnersRowAndCountsItsPoints)
{
    openPlay(chairOneLeads({0x39, 0x35}));
    single(1, 0x3A, 2);
    single(2, 0x3B, 3);
    single(3, 0x3C, 0);
    single(0, 0x39, 1);
    arrive(GameOpcode::SUB_S_TURN_END, {3, 0}); // the queen takes the ten for the attackers
    EXPECT_TRUE(layer->blinkImage()->isVisible());
    const auto* end = lastPayload(E::E_EVENT_TURN_END);
    ASSERT_TRUE(end);
    EXPECT_EQ(end->view, 4);
    EXPECT_EQ(end->points, 10);
    EXPECT_EQ(end->winScore, 10);
    EXPECT_THAT(end->winScoreCards, ElementsAre(0x3A));
    const auto* ani = lastPayload(E::EVENT_PLAY_ANI);
    ASSERT_TRUE(ani);
    EXPECT_EQ(ani->key, "add_sub");
    EXPECT_THAT(std::any_cast<BusPayload::AniNumbers>(ani->arguments), ElementsAre(10));
    director().step(2.1);
    EXPECT_EQ(countPosts(E::EVENT_CLEAR_OUT_CARDS), 1u);
    for (uint16_t v = 1; v <= 4; ++v)
        EXPECT_EQ(layer->outCardView(v)->getCardCount(), 1) << "the finished trick stays, view " << v;
}

TEST_F(DealEndFromTheWire, ADealEndShowsTheBottomThenTheResult)
{
    openCardTable();
    const Bytes bottom = {0x15, 0x2A, 0x3D, 0x11, 0x22, 0x33, 0x44, 0x5F}; // 25 points
    Bytes body = {0,                                          // a normal end
                  0x28, 0, 0, 0, 0xD8, 0xFF, 0xFF, 0xFF,      // 40, -40
                  0x28, 0, 0, 0, 0xD8, 0xFF, 0xFF, 0xFF,      // 40, -40
                  2, 0x1E, 0, 0, 0,                           // bottom times, 30 points, no penalty
                  8, 0};                                      // the bottom's count
    body.insert(body.end(), bottom.begin(), bottom.end());
    const Bytes tail = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0,        // dealt hands and bottom, empty
                        0, 0, 0, 0, 0,                       // U8 and Single
                        0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                        2, 0, 0, 0,                          // the bottom times that count
                        0, 0, 0, 0,                          // tickets
                        0, 0,                                // no score records
                        0, 0, 0, 0, 0, 0, 0, 0};             // lose states
    body.insert(body.end(), tail.begin(), tail.end());
    arrive(GameOpcode::SUB_S_GAME_END, body);

    const auto* end = lastPayload(E::EVENT_GAME_END);
    ASSERT_TRUE(end);
    EXPECT_EQ(end->data.score, (std::array<int64_t, 4>{40, -40, 40, -40}));
    EXPECT_EQ(end->data.hideCards, bottom);
    EXPECT_EQ(end->data.hideScore, 25);
    EXPECT_EQ(end->data.hideCardsTimes, 2);
    director().advance(1.21);
    ASSERT_TRUE(endCards());
    EXPECT_THAT(endCards()->row()->getCards(), ::testing::UnorderedElementsAreArray(bottom));
    director().advance(3.05);
    ASSERT_TRUE(result());
    EXPECT_EQ(result()->outcome()->points, 30 + 2 * 25);
}

} // namespace
} // namespace TrelMoor::testing
