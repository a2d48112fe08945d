// Play checks, hints, automatic play and the bury suggestion, answered from the client's state.
#include "GameClientFixture.h"

#include "sim/table/TableRequestReader.h"

#include <algorithm>

namespace TrelMoor {
namespace {

using namespace testing;

class GameClientHints : public GameClientFixture {
protected:
    // Hearts trump, level 2, chair 1 the banker and first to lead; the own chair holds the hand.
    void playing(uint16_t me, Bytes hand)
    {
        // A fresh client for each call lets one test ask the same question from two seats.
        makeClient(me);
        openGate();
        TrelMoor::msg::GameStart start;
        start.banker = 1;
        send(GameOpcode::SUB_S_GAME_START, start);
        send(GameOpcode::SUB_S_DISPATCH_CARDS, TrelMoor::msg::DispatchCards{std::move(hand)});
        send(GameOpcode::SUB_S_CALL_CARD, TrelMoor::msg::CallCard{1, {0x32}, 1});
        send(GameOpcode::SUB_S_GAME_PLAY, TrelMoor::msg::GamePlay{});
        events.clear();
    }

    void lead(uint16_t chair, Bytes cards, uint8_t type)
    {
        // The turn wraps from chair 3 to chair 0. The cast is needed because the sum is an int and
        // braces refuse to narrow it. The type is taken from the caller and not worked out from
        // the cards.
        send(GameOpcode::SUB_S_OUT_CARD, TrelMoor::msg::OutCard{chair, type, std::move(cards), uint16_t((chair + 1) % 4), std::nullopt});
    }
};

TEST_F(GameClientHints, LeadingNeedsTheTurnAndOneLogicColour)
{
    playing(1, {0x41, 0x4D, 0x21, 0x5F});
    EXPECT_TRUE(client->CanOutCards({0x41, 0x4D}));
    EXPECT_FALSE(client->CanOutCards({0x41, 0x21}));
    EXPECT_FALSE(client->CanOutCards({}));
    playing(2, {0x41, 0x4D});
    EXPECT_FALSE(client->CanOutCards({0x41})); // chair 1 leads
}

TEST_F(GameClientHints, FollowingAPairWithAPairHeld)
{
    playing(2, {0x29, 0x29, 0x2C, 0x2B, 0x41});
    lead(1, {0x24, 0x24}, GameShare::CARD_TYPE_SAME_2);
    // The hand holds a pair in the led colour, so two singles of that colour are refused.
    EXPECT_FALSE(client->CanOutCards({0x2C, 0x2B}));
    EXPECT_TRUE(client->CanOutCards({0x29, 0x29}));
    std::vector<Bytes> hints = client->TipCards();
    ASSERT_FALSE(hints.empty());
    // A hint has to pass the client's own play check, or automatic play would send something the
    // client itself refuses.
    EXPECT_TRUE(client->CanOutCards(hints.front()));
}

TEST_F(GameClientHints, AutomaticPlaySendsTheFirstCandidate)
{
    playing(2, {0x29, 0x29, 0x2C, 0x2B, 0x41});
    lead(1, {0x24, 0x24}, GameShare::CARD_TYPE_SAME_2);
    Bytes first = client->TipCards().front();
    // The candidate is sorted first because the request is expected to carry the type and the card
    // order of the sorted play.
    logic->SortCards(first, false);
    client->AutoOutCard();
    uint16_t sub = 0;
    Bytes body = lastRequest(&sub);
    EXPECT_EQ(sub, GameOpcode::SUB_C_OUT_CARD);
    auto request = sim::ReadPlayRequest(host::ClientPacket(sub, body));
    ASSERT_TRUE(request);
    EXPECT_EQ(request->cardType, logic->GetCardsType(first));
    Bytes played;
    // The request names cards by their position in the hand, so the positions are turned back into
    // cards through the unchanged hand. at() throws for a position outside it.
    for (uint8_t at : request->positions)
        played.push_back(state()._handCards[2].at(at));
    EXPECT_EQ(played, first);
    EXPECT_EQ(state()._handCards[2].size(), 5u); // the hand waits for the server's answer
}

TEST_F(GameClientHints, AutomaticPlayWithoutAChairSendsNothing)
{
    // With 0xFFFF the player is not seated, so automatic play has no hand to choose from and must
    // not send a request.
    makeClient(0xFFFF);
    openGate();
    client->AutoOutCard();
    EXPECT_EQ(requestCount(), 0u);
    EXPECT_FALSE(client->CanOutCards({0x21}));
}

TEST_F(GameClientHints, BurySuggestionComesFromTheHand)
{
    Bytes hand;
    // Steps of 3 through 54 entries visit 18 positions and then start over: i = 18 gives 54 % 54 =
    // 0. So 15 of the 33 cards come from a position already used.
    for (int i = 0; i < 33; ++i)
        hand.push_back(Card::_cardData[size_t(i * 3) % 54]);
    for (uint16_t burier : {1, 2}) {
        SCOPED_TRACE(burier);
        makeClient(burier);
        openGate();
        TrelMoor::msg::GameStart start;
        start.banker = 1;
        send(GameOpcode::SUB_S_GAME_START, start);
        send(GameOpcode::SUB_S_DISPATCH_CARDS, TrelMoor::msg::DispatchCards{hand});
        // The bottom is empty, so the hand stays at the 33 cards dealt. The loop tries the banker,
        // chair 1, and a chair that is not the banker.
        send(GameOpcode::SUB_S_HIDE_CARDS, TrelMoor::msg::HideCards{burier, {}});
        Bytes bury = client->TipHideCard();
        EXPECT_EQ(bury.size(), 8u);
        Bytes left = hand;
        for (uint8_t card : bury) {
            auto it = std::find(left.begin(), left.end(), card);
            ASSERT_NE(it, left.end());
            // Erasing each match counts copies: a card suggested twice must also be in the hand
            // twice.
            left.erase(it);
        }
    }
}

} // namespace
} // namespace TrelMoor
