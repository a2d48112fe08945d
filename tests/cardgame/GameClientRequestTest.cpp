// The player's requests, byte for byte as the host stand-in records them, and the preconditions that
// silently send nothing.
#include "GameClientFixture.h"

#include "sim/table/TableRequestReader.h"

namespace TrelMoor {
namespace {

using namespace testing;
using GameShare::CALL_CARD_COLOR_BJOKER;
using GameShare::CALL_CARD_COLOR_FANG_KUAI;
using GameShare::CALL_CARD_COLOR_HONG_TAO;
using GameShare::CALL_CARD_COLOR_MEI_HUA;
using GameShare::CALL_CARD_COLOR_RJOKER;

// The helpers play the server's side: they put the client into a known state with messages, and
// the tests then compare the last recorded request body. In the bodies checked here, numbers wider
// than a byte go low byte first.
class GameClientRequest : public GameClientFixture {
protected:
    // Dealing phase at level 5 with the given hand.
    void deal(Bytes hand, bool kingCall = false)
    {
        openGate();
        TrelMoor::msg::GameStart start;
        // Both teams stand at 5, so the fives are the level cards whoever the banker is: 0x15
        // diamonds, 0x25 clubs, 0x35 hearts, 0x45 spades.
        start.level1 = 5;
        start.level2 = 5;
        start.callCardWithKing = kingCall;
        send(GameOpcode::SUB_S_GAME_START, start);
        // The order of this hand matters, because call, play and bury requests name cards by their
        // position in it.
        send(GameOpcode::SUB_S_DISPATCH_CARDS, TrelMoor::msg::DispatchCards{std::move(hand)});
    }

    void call(uint16_t chair, Bytes cards)
    {
        send(GameOpcode::SUB_S_CALL_CARD, TrelMoor::msg::CallCard{chair, std::move(cards), 1});
    }

    // EXPECT_EQ does not stop on a wrong opcode, so the body is still returned and compared by the
    // caller.
    Bytes sent(uint16_t expectedSub)
    {
        uint16_t sub = 0;
        Bytes body = lastRequest(&sub);
        EXPECT_EQ(sub, expectedSub);
        return body;
    }
};

TEST_F(GameClientRequest, SuitCallCountsFollowTheStandingCall)
{
    deal({0x15, 0x15, 0x25});
    client->SendCallCard(CALL_CARD_COLOR_FANG_KUAI);
    // A 16-bit count followed by one position byte per card: one card, at position 0.
    EXPECT_EQ(sent(GameOpcode::SUB_C_CALL_CARD), (Bytes{1, 0, 0}));
    call(1, {0x35});
    // A single heart now stands, so the same button has to offer two diamonds, found at positions
    // 0 and 1.
    client->SendCallCard(CALL_CARD_COLOR_FANG_KUAI);
    EXPECT_EQ(sent(GameOpcode::SUB_C_CALL_CARD), (Bytes{2, 0, 0, 1}));
    call(2, {0x45, 0x45});
    // lastRequest() would still show the earlier call, so only an unchanged count proves that
    // nothing was sent.
    size_t before = requestCount();
    client->SendCallCard(CALL_CARD_COLOR_FANG_KUAI); // three copies needed, two held
    EXPECT_EQ(requestCount(), before);
}

TEST_F(GameClientRequest, JokerButtonsBuildTwoOrThree)
{
    // The hand stays empty on purpose: BuildCallCards() forms the cards a button stands for
    // without asking whether they are held.
    deal({});
    call(1, {0x5E, 0x5E});
    EXPECT_EQ(client->BuildCallCards(CALL_CARD_COLOR_RJOKER), (Bytes{0x5F, 0x5F}));
    // Against a pair of small jokers a pair of big ones is enough, but the small joker itself
    // needs a third copy.
    EXPECT_EQ(client->BuildCallCards(CALL_CARD_COLOR_BJOKER), (Bytes{0x5E, 0x5E, 0x5E}));
    call(2, {0x5F, 0x5F});
    EXPECT_EQ(client->BuildCallCards(CALL_CARD_COLOR_RJOKER), (Bytes{0x5F, 0x5F, 0x5F}));
    EXPECT_TRUE(client->BuildCallCards(9).empty());
}

TEST_F(GameClientRequest, KingCallSuitCallsAreSent)
{
    // With king calls on, a suit call is a joker followed by the level card, and hearts go with
    // the big joker.
    deal({0x35, 0x11, 0x5F, 0x35, 0x5E, 0x25}, true);
    EXPECT_EQ(client->BuildCallCards(CALL_CARD_COLOR_HONG_TAO), (Bytes{0x5F, 0x35}));
    client->SendCallCard(CALL_CARD_COLOR_HONG_TAO);
    // Two cards: the big joker at position 2, then the first heart 5 at position 0. The second
    // heart 5 at position 3 is not needed.
    EXPECT_EQ(sent(GameOpcode::SUB_C_CALL_CARD), (Bytes{2, 0, 2, 0}));
    // The simulated table server reads the positions back and takes the same form.
    auto request = sim::ReadCallRequest(*host.calls().last("GameFrame", "SendGamePacket")->args.obj<host::ClientPacket>(0));
    ASSERT_TRUE(request);
    // The request holds only positions, so they are turned back into cards through the dealt hand
    // before the form is judged.
    Bytes called;
    for (uint8_t at : request->positions)
        called.push_back(state()._handCards[0].at(at));
    EXPECT_TRUE(sim::IsCallForm(called, true, 5));
    client->SendCallCard(GameShare::CALL_CARD_COLOR_HEI_TAO); // small joker and the spades 5, which is not held
    EXPECT_EQ(requestCount(), 1u);
    // A joker before cards that are not equal level cards is still no call.
    size_t before = requestCount();
    // Every card in both packs is in the hand, so it is the form that stops them and not a missing
    // card.
    client->SendCallCardPack({0x5F, 0x35, 0x25});
    client->SendCallCardPack({0x5F, 0x11});
    EXPECT_EQ(requestCount(), before);
}

TEST_F(GameClientRequest, ReGrabOnASuitTakesAtMostTwo)
{
    deal({0x25, 0x25, 0x25});
    call(1, {0x35, 0x35});
    // Three level clubs are held, yet the re-grab takes two, which is enough in a higher suit
    // order position to be sent over the pair of hearts.
    EXPECT_EQ(client->BuildChaoDiCards(CALL_CARD_COLOR_MEI_HUA), (Bytes{0x25, 0x25}));
    client->SendChaoDi(CALL_CARD_COLOR_MEI_HUA);
    // Unlike a call, a re-grab carries the card values themselves after the count, not their
    // positions.
    EXPECT_EQ(sent(GameOpcode::SUB_C_CHAODI), (Bytes{2, 0, 0x25, 0x25}));
    // An empty pack is a pass and still goes out, as a bare count of zero.
    client->SendChaoDiPack({});
    EXPECT_EQ(sent(GameOpcode::SUB_C_CHAODI), (Bytes{0, 0}));
}

TEST_F(GameClientRequest, EmptyCallIsAPassOnlyWhileCalling)
{
    deal({});
    client->SendCallCardPack({});
    EXPECT_EQ(sent(GameOpcode::SUB_C_CALL_CARD), (Bytes{0, 0}));
    // Only the phase changes between the two empty calls, so the phase alone decides whether a
    // pass is sent.
    client->SetGameScene(GameShare::GAME_SCENE_PLAY);
    client->SendCallCardPack({});
    EXPECT_EQ(requestCount(), 1u);
}

TEST_F(GameClientRequest, PlayPositionsFollowTheSortedSelectionAndDuplicates)
{
    deal({0x23, 0x11, 0x5F, 0x23});
    // The body is a type byte, a 16-bit count and the positions. The joker gives 2 and the two
    // clubs give 0 and 3; a used position is not given out twice.
    client->SendOutCards({0x23, 0x5F, 0x23});
    // Sorted: the big joker first, then both clubs 3, each at its own position; mixed colours: type 0.
    EXPECT_EQ(sent(GameOpcode::SUB_C_OUT_CARD), (Bytes{0, 3, 0, 2, 0, 3}));
    // Here the caller names the type, and it is sent as the first byte.
    client->SendOutCardsPacket({0x11}, GameShare::CARD_TYPE_SINGLE);
    EXPECT_EQ(sent(GameOpcode::SUB_C_OUT_CARD), (Bytes{1, 1, 0, 1}));
    size_t before = requestCount();
    client->SendOutCards({});
    client->SendOutCards({0x23, 0x23, 0x23}); // only two held
    EXPECT_EQ(requestCount(), before);
    EXPECT_EQ(state()._handCards[0].size(), 4u); // requests never change the hand
}

TEST_F(GameClientRequest, BuryRecordsTheBottomEvenWhenNothingIsSent)
{
    deal({0x11, 0x12, 0x12});
    client->SendHideCards({0x12, 0x12});
    EXPECT_EQ(sent(GameOpcode::SUB_C_HIDE_CARDS), (Bytes{2, 0, 1, 2}));
    size_t before = requestCount();
    // 0x4D is not in the hand, so no request leaves, but the bottom is stored all the same. A
    // filled _hideCards therefore does not prove that a bury request went out.
    client->SendHideCards({0x11, 0x4D});
    EXPECT_EQ(requestCount(), before);
    EXPECT_EQ(state()._hideCards, (Bytes{0x11, 0x4D}));
}

TEST_F(GameClientRequest, SimpleRequests)
{
    openGate();
    client->SendGameDelegate(true);
    EXPECT_EQ(sent(GameOpcode::SUB_C_TRUSTEE), (Bytes{1}));
    client->SendShortMsg(101);
    EXPECT_EQ(sent(GameOpcode::SUB_C_SHORT_MSG), (Bytes{101}));
    client->SendUseTool(2003, 1);
    // 2003 is 0x07D3, sent as four bytes with the low one first, then the count as two bytes.
    EXPECT_EQ(sent(GameOpcode::SUB_C_USE_TOOL), (Bytes{0xD3, 0x07, 0, 0, 1, 0}));
    client->SendBuyDoubleMoneyCard(true);
    EXPECT_EQ(sent(GameOpcode::SUB_C_BUY_DOUBLE_CARD), (Bytes{1}));

    // This message moves the client into the doubling phase, without which the next calls would
    // send nothing.
    sendBody(GameOpcode::SUB_S_START_DOUBLE_TIMES);
    client->sendDoubleTimes(1);
    EXPECT_EQ(sent(GameOpcode::SUB_C_DOUBLE_TIMES), (Bytes{1, 0}));
    // The longer form adds a 32-bit 34 and a 16-bit 1 after the 16-bit choice.
    client->sendDoubleTimes(2, 34, 1);
    EXPECT_EQ(sent(GameOpcode::SUB_C_DOUBLE_TIMES), (Bytes{2, 0, 34, 0, 0, 0, 1, 0}));
    size_t before = requestCount();
    // The client is still in the doubling phase here, so the purchase that went out earlier is now
    // dropped.
    client->SendBuyDoubleMoneyCard(true); // only between hands
    client->SetGameScene(GameShare::GAME_SCENE_PLAY);
    client->sendDoubleTimes(1); // only while doubling
    EXPECT_EQ(requestCount(), before);
}

TEST_F(GameClientRequest, FrameInitCarriesTheProtocolVersion)
{
    client->sendInit();
    // The frame init leaves through its own host call, so the call record is read directly instead
    // of through lastRequest().
    const host::CallRecord* call = host.calls().last("GameFrame", "SendFrameInit");
    ASSERT_TRUE(call);
    EXPECT_FALSE(call->args.b(0));
    auto packet = call->args.obj<host::ClientPacket>(1);
    ASSERT_TRUE(packet);
    EXPECT_EQ(packet->GetSubOpcode(), 1000);
    EXPECT_EQ(packet->body(), (Bytes{1}));
}

TEST_F(GameClientRequest, WithoutAChairNoCardRequestIsSent)
{
    makeClient(0xFFFF);
    openGate();
    // In this phase a seated player's empty call would go out as a pass, so the missing chair is
    // what holds it back.
    client->SetGameScene(GameShare::GAME_SCENE_SENDCARDS);
    client->SendCallCardPack({});
    client->SendChaoDiPack({});
    client->SendHideCards({});
    client->SendOutCardsPacket({}, 0);
    EXPECT_EQ(requestCount(), 0u);
    // The trustee request does not depend on a chair and is sent even now.
    client->SendGameDelegate(false);
    EXPECT_EQ(requestCount(), 1u);
}

} // namespace
} // namespace TrelMoor
