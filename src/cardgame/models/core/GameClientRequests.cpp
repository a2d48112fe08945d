// The player's requests to the table server. None changes the hand: that waits for the server's answer.
#include "cardgame/models/core/GameClient.h"

#include "cardgame/conf/Card.h"
#include "cardgame/conf/GameShare.h"
#include "cardgame/models/core/GameLogic.h"
#include "cardgame/models/core/GameOpcode.h"

namespace TrelMoor {

using namespace GameShare;

namespace {

constexpr uint16_t kFrameInitSubOpcode = 1000;

// True for an empty list: the lambda never runs, so front() is not read.
bool allEqualToFirst(const std::vector<uint8_t>& cards)
{
    return std::all_of(cards.begin(), cards.end(), [&](uint8_t card) { return card == cards.front(); });
}

bool isJoker(uint8_t card)
{
    return card == Card::CARD_BJOKER || card == Card::CARD_RJOKER;
}

} // namespace

// Finds each card's index in the player's own hand, in the order the cards were given. The indexes
// hold only for the hand's present order, so they are worked out right before a send. One card
// that isn't held, or no seat, gives nullopt for the whole list.
std::optional<std::vector<uint8_t>> GameClient::handPositions(const Cards& cards) const
{
    uint16_t me = myChair();
    if (me >= GAME_PLAYER)
        return std::nullopt;
    const Cards& hand = state_._handCards[me];
    // Marks used places so that equal cards get different ones: for a hand of X, Y, X, asking for
    // X twice gives 0 and 2.
    std::vector<bool> taken(hand.size(), false);
    std::vector<uint8_t> positions;
    positions.reserve(cards.size());
    for (uint8_t card : cards) {
        size_t at = 0;
        while (at < hand.size() && (taken[at] || hand[at] != card))
            ++at;
        if (at == hand.size())
            return std::nullopt;
        taken[at] = true;
        positions.push_back(uint8_t(at));
    }
    return positions;
}

// The archive writes into the packet, so the write callback must have run before the packet is
// sent.
void GameClient::sendPacket(uint16_t sub, const std::function<void(host::ByteArchive&)>& write)
{
    host::ClientPacket packet(0, 0, sub);
    host::ByteArchive archive(packet, host::ByteArchive::ENCODE_GB2312);
    write(archive);
    SendGamePacket(packet);
}

// On king-call tables a suit call is a joker followed by equal level cards; elsewhere every card of a
// call is the same.
bool GameClient::isCallForm(const Cards& cards) const
{
    if (allEqualToFirst(cards))
        return true;
    // Equal cards have passed by now, on either kind of table. What remains needs the king-call
    // rule, a joker in front and at least one card after it.
    if (!logic_->IsCallCardWithKing() || cards.size() < 2 || !isJoker(cards.front()))
        return false;
    // With level 5, a joker and two spade fives pass, while a joker, a spade five and a heart five
    // fail. Which joker leads is not checked here; buildButtonCards chooses it.
    uint8_t level = cards[1];
    if (isJoker(level) || Card::value(level) != logic_->GetMainValue())
        return false;
    return std::all_of(cards.begin() + 1, cards.end(), [&](uint8_t card) { return card == level; });
}

// Builds the cards a button stands for from the standing call, the trump colour and the level. It
// doesn't look at the hand, so the cards may not be held; the senders check that.
GameClient::Cards GameClient::buildButtonCards(uint8_t button, bool regrab) const
{
    const Cards& call = state_._callCards;
    int n = int(call.size());
    uint8_t trump = logic_->GetMainColor();
    bool king = logic_->IsCallCardWithKing();
    // Size of the standing call without its leading joker, which is there only for a suit call on
    // king-call tables. A joker and two level cards give 2.
    int m = (trump < Card::CARD_COLOR_JOKER && king) ? n - 1 : n;
    switch (button) {
    case CALL_CARD_COLOR_RJOKER: {
        // Two big jokers are enough unless the standing call has three suit cards or is itself
        // made of big jokers.
        bool three = m >= 3 || (trump == Card::CARD_COLOR_JOKER && n > 0 && call.front() == Card::CARD_RJOKER);
        return Cards(three ? 3 : 2, Card::CARD_RJOKER);
    }
    case CALL_CARD_COLOR_BJOKER: {
        int k = king ? n - 1 : n;
        bool three = m >= 3 || (trump == Card::CARD_COLOR_JOKER && k == 2);
        return Cards(three ? 3 : 2, Card::CARD_BJOKER);
    }
    case CALL_CARD_COLOR_FANG_KUAI:
    case CALL_CARD_COLOR_MEI_HUA:
    case CALL_CARD_COLOR_HONG_TAO:
    case CALL_CARD_COLOR_HEI_TAO: {
        // A suit button's number is also its colour index, so times 16 it gives the colour part of
        // the card byte.
        uint8_t card = Card::make(uint8_t(button * 16), uint8_t(logic_->GetMainValue()));
        // One card more than the standing call. A first call takes one level card, or two cards
        // where a joker must lead.
        int count = n > 0 ? n + 1 : (king ? 2 : 1);
        // A regrab is limited to two cards: over a standing call of three, the 4 worked out above
        // becomes 2.
        if (regrab && n > 0)
            count = std::min(count, 2);
        Cards cards(size_t(count), card);
        // The count is at least 2 on these tables, so replacing the first card still leaves a
        // level card. Black suits take the small joker and red suits the big one.
        if (king) {
            bool black = button == CALL_CARD_COLOR_HEI_TAO || button == CALL_CARD_COLOR_MEI_HUA;
            cards.front() = black ? Card::CARD_BJOKER : Card::CARD_RJOKER;
        }
        return cards;
    }
    default:
        return {};
    }
}

GameClient::Cards GameClient::BuildCallCards(uint8_t button) const
{
    return buildButtonCards(button, false);
}

GameClient::Cards GameClient::BuildChaoDiCards(uint8_t button) const
{
    return buildButtonCards(button, true);
}

void GameClient::SendCallCard(uint8_t button)
{
    SendCallCardPack(BuildCallCards(button));
}

// Drops the call silently if its form, the scene or the hand doesn't allow it. The packet carries
// hand positions, not card bytes. An empty list passes the form check and goes out with a count of
// zero.
void GameClient::SendCallCardPack(const Cards& cards)
{
    if (!isCallForm(cards))
        return;
    int phase = GetGameScene();
    if (phase != GAME_SCENE_SENDCARDS && phase != GAME_SCENE_FANZHU)
        return;
    auto positions = handPositions(cards);
    if (!positions)
        return;
    sendPacket(GameOpcode::SUB_C_CALL_CARD, [&](host::ByteArchive& out) {
        out.WriteUInt16(uint16_t(positions->size()));
        for (uint8_t at : *positions)
            out.WriteUInt8(at);
    });
}

void GameClient::SendChaoDi(uint8_t button)
{
    SendChaoDiPack(BuildChaoDiCards(button));
}

// Unlike a call, this sends the card bytes themselves, and it doesn't check the scene.
void GameClient::SendChaoDiPack(const Cards& cards)
{
    if (!holdsAll(cards))
        return;
    sendPacket(GameOpcode::SUB_C_CHAODI, [&](host::ByteArchive& out) {
        out.WriteUInt16(uint16_t(cards.size()));
        for (uint8_t card : cards)
            out.WriteUInt8(card);
    });
}

void GameClient::SendHideCards(const Cards& cards)
{
    state_._hideCards = cards; // recorded as the bottom even when nothing is sent
    auto positions = handPositions(cards);
    if (!positions)
        return;
    sendPacket(GameOpcode::SUB_C_HIDE_CARDS, [&](host::ByteArchive& out) {
        out.WriteUInt16(uint16_t(positions->size()));
        for (uint8_t at : *positions)
            out.WriteUInt8(at);
    });
}

// The type is worked out on a sorted copy, and the positions then follow that sorted order. The
// caller's list stays as it was.
void GameClient::SendOutCards(const Cards& cards)
{
    if (cards.empty())
        return;
    Cards sorted = cards;
    logic_->SortCards(sorted, false);
    SendOutCardsPacket(sorted, uint8_t(logic_->GetCardsType(sorted)));
}

// Sends the type as given, without comparing it with the cards. Nothing is sent if a card isn't in
// the hand.
void GameClient::SendOutCardsPacket(const Cards& cards, uint8_t cardType)
{
    auto positions = handPositions(cards);
    if (!positions)
        return;
    sendPacket(GameOpcode::SUB_C_OUT_CARD, [&](host::ByteArchive& out) {
        out.WriteUInt8(cardType);
        out.WriteUInt16(uint16_t(positions->size()));
        for (uint8_t at : *positions)
            out.WriteUInt8(at);
    });
}

void GameClient::SendGameDelegate(bool on)
{
    sendPacket(GameOpcode::SUB_C_TRUSTEE, [&](host::ByteArchive& out) { out.WriteBoolean(on); });
}

void GameClient::SendShortMsg(uint8_t msgId)
{
    sendPacket(GameOpcode::SUB_C_SHORT_MSG, [&](host::ByteArchive& out) { out.WriteUInt8(msgId); });
}

void GameClient::SendUseTool(uint32_t toolId, uint16_t count)
{
    sendPacket(GameOpcode::SUB_C_USE_TOOL, [&](host::ByteArchive& out) {
        out.WriteUInt32(toolId);
        out.WriteUInt16(count);
    });
}

// The packet's length depends on the choice: only choice 2 is followed by the item's id and count.
// Outside the doubling scene nothing is sent.
void GameClient::sendDoubleTimes(uint16_t choice, uint32_t itemId, uint16_t itemCount)
{
    if (GetGameScene() != GAME_SCENE_DOUBLE_TIMES)
        return;
    sendPacket(GameOpcode::SUB_C_DOUBLE_TIMES, [&](host::ByteArchive& out) {
        out.WriteUInt16(choice);
        if (choice == 2) {
            out.WriteUInt32(itemId);
            out.WriteUInt16(itemCount);
        }
    });
}

void GameClient::SendBuyDoubleMoneyCard(bool buy)
{
    if (GetGameScene() != GAME_SCENE_FREE)
        return;
    sendPacket(GameOpcode::SUB_C_BUY_DOUBLE_CARD, [&](host::ByteArchive& out) { out.WriteBoolean(buy); });
}

// Goes out through SendFrameInit instead of SendGamePacket, so it builds its packet without
// sendPacket.
void GameClient::sendInit()
{
    host::ClientPacket packet(0, 0, kFrameInitSubOpcode);
    host::ByteArchive archive(packet, host::ByteArchive::ENCODE_GB2312);
    archive.WriteUInt8(uint8_t(MOBILE_PROTO_GAME_VER_0));
    SendFrameInit(false, packet);
}

} // namespace TrelMoor
