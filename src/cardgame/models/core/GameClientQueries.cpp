// The read side of the table client: play checks, hints, the level forecast, seats and getters.
#include "cardgame/models/core/GameClient.h"

#include "cardgame/Print.h"
#include "cardgame/conf/GameShare.h"
#include "cardgame/models/core/GameLogic.h"

#include <algorithm>

namespace TrelMoor {

using namespace GameShare;

namespace {

// One empty list that lives for the whole run. The getters below return references, and a
// temporary made for a chair outside the table would dangle.
const std::vector<uint8_t>& emptyCards()
{
    static const std::vector<uint8_t> empty;
    return empty;
}

} // namespace

GameClient::Cards GameClient::myHandCopy() const
{
    uint16_t me = myChair();
    return me < GAME_PLAYER ? state_._handCards[me] : Cards{};
}

// Points into the state rather than at a copy, so later changes to _outCards show through it. Null
// while _firstOutChairId names no seat, as with its initial 0xFFFF.
const GameClient::Cards* GameClient::GetFirstOutCards() const
{
    uint16_t leader = state_._firstOutChairId;
    return leader < GAME_PLAYER ? &state_._outCards[leader] : nullptr;
}

// Gives 1 when the cards beat the trick's winning card and -1 when they don't. The rules' 0,
// returned for an empty play, another card type or a throw they can't rank, becomes nullopt.
std::optional<int> GameClient::compareCards(const Cards& cards) const
{
    const Cards* lead = GetFirstOutCards();
    // A copy, because SortCards reorders in place and the lead in the state must keep its own
    // order.
    Cards sortedLead = lead ? *lead : Cards{};
    logic_->SortCards(sortedLead, false);
    int result = logic_->compareCards(cards, state_._turnWinCard, state_._turnCardType, sortedLead, state_._linkFirst);
    return result == 0 ? std::nullopt : std::optional<int>(result);
}

// Levels the hand's points give: the banker's side climbs on few points, the other side on many.
void GameClient::CalculateLevel(const GameEndResult& result)
{
    GameClientState& s = state_;
    int64_t points = int64_t(result.gameScore) + int64_t(result.punishScore)
        + int64_t(result.hideScore) * int64_t(result.hideCardsTimes);
    // Limits only the climb from 80 points up; the banker's side gets its 1 to 3 levels without
    // it.
    int64_t cap = s._chaoDiMode ? s._maxTurnLevelUp : 3;
    // The division rounds down: 119 points give 0 levels, 120 give 1 and 200 give 3.
    int64_t gained = 0;
    if (points <= 0)
        gained = 3;
    else if (points < 40)
        gained = 2;
    else if (points < 80)
        gained = 1;
    else
        gained = std::min<int64_t>((points - 80) / 40, cap);
    if (gained <= 0)
        return;
    uint16_t banker = s._bankerChairId;
    // Partners sit on chairs of equal parity and share a slot. With the banker on chair 3, 60
    // points raise slot 1 and 120 points raise slot 0.
    size_t slot = points < 80 ? banker % 2 : (banker + 1) % 2;
    uint8_t& level = s._mainCardValue[slot];
    if (s._is510KMode) {
        // 10 -> K -> 5 -> 10, one step whatever was gained; any other value has no successor.
        if (level == 10)
            level = 13;
        else if (level == 13)
            level = 5;
        else if (level == 5)
            level = 10;
        return;
    }
    // Held at 255 so the byte can't wrap. Levels above 13 stay as they are here;
    // GameLogic::CalcuStepValue turns 14 into rank 1 and 15 into rank 2.
    level = uint8_t(std::min<int64_t>(int64_t(level) + gained, 255));
}

// Rotates the table so that the player's own chair is view 0. From chair 3, chair 1 becomes (1 - 3
// + 4) % 4 = 2; the added 4 keeps the remainder from going negative.
uint16_t GameClient::chairToView(uint16_t chair) const
{
    if (chair == INVALID_CHAIR_ID)
        return INVALID_VIEW_ID;
    uint16_t me = myChair();
    if (me >= GAME_PLAYER) {
        printText("GameClient:chairToView invalid chairId");
        return INVALID_VIEW_ID;
    }
    return uint16_t((chair - me + 4) % 4);
}

// Undoes chairToView: from chair 3, view 2 becomes (2 + 3 + 4) % 4 = 1.
uint16_t GameClient::viewToChair(uint16_t view) const
{
    uint16_t me = myChair();
    if (view == INVALID_VIEW_ID || me >= GAME_PLAYER)
        return INVALID_CHAIR_ID;
    return uint16_t((view + me + 4) % 4);
}

// Appends to everything the chair has played, repeats included. The tool is looked up for the
// player's own chair, whichever chair played the cards.
void GameClient::CalLeftCards(const Cards& cards, uint16_t chair)
{
    if (chair >= GAME_PLAYER || !IsUseJipaiqi(myChair()))
        return;
    Cards& played = state_._userAllOutCards[chair];
    played.insert(played.end(), cards.begin(), cards.end());
}

SignalDataTag GameClient::GetSignalData(uint16_t chair) const
{
    return chair < GAME_PLAYER ? state_._signalData[chair] : GameLogic::CreateSignalDataTable();
}

const GameClient::Cards& GameClient::GetHandCards(uint16_t chair) const
{
    return chair < GAME_PLAYER ? state_._handCards[chair] : emptyCards();
}

uint16_t GameClient::GetHandCardCount(uint16_t chair) const
{
    return chair < GAME_PLAYER ? state_._handCardCount[chair] : 0;
}

const GameClient::Cards& GameClient::GetOriHandCards(uint16_t chair) const
{
    return chair < GAME_PLAYER ? state_._orignalHandCards[chair] : emptyCards();
}

const GameClient::Cards& GameClient::GetLastOutCards(uint16_t chair) const
{
    return chair < GAME_PLAYER ? state_._lastOutCards[chair] : emptyCards();
}

// Bounded by the vector's own size, since the list can be shorter than the table.
uint8_t GameClient::GetAwardTicket(uint16_t chair) const
{
    return chair < state_._awardTicket.size() ? state_._awardTicket[chair] : 0;
}

// The index counts from 1: 1 reads the first entry, while 0 and 5 give 0.
uint16_t GameClient::GetUserLoseState(size_t index) const
{
    return index >= 1 && index <= 4 ? state_._userLoseState[index - 1] : 0;
}

std::vector<SlotToolInfo> GameClient::GetUserSlotToolInfo(uint16_t chair) const
{
    return chair < GAME_PLAYER ? state_._allUserToolSlotInfo[chair] : std::vector<SlotToolInfo>{};
}

GameClient::Cards GameClient::GetUserAllOutCards(uint16_t chair) const
{
    return chair < GAME_PLAYER ? state_._userAllOutCards[chair] : Cards{};
}

// Only the first id in _toolIdVec counts. A tool without an entry for the chair is off, and find
// keeps the lookup from adding one.
bool GameClient::IsUseJipaiqi(uint16_t chair) const
{
    if (state_._toolIdVec.empty() || chair >= GAME_PLAYER)
        return false;
    const auto& tools = state_._toolStateMap[chair];
    auto it = tools.find(state_._toolIdVec.front());
    return it != tools.end() && it->second;
}

// A tool without an entry counts as usable.
bool GameClient::IsCanUseTool(uint32_t toolId) const
{
    auto it = state_._toolIsCanUseMap.find(toolId);
    return it == state_._toolIsCanUseMap.end() || it->second;
}

// Here a missing entry means not usable, the opposite of IsCanUseTool.
bool GameClient::IsCanUseJipaiqiTool() const
{
    if (state_._toolIdVec.empty())
        return false;
    auto it = state_._toolIsCanUseMap.find(state_._toolIdVec.front());
    return it != state_._toolIsCanUseMap.end() && it->second;
}

int64_t GameClient::GetUserTotalCompensationScore(uint32_t userId) const
{
    int64_t total = 0;
    for (const auto& record : state_._totalUserScoreVec)
        if (record.userId == userId)
            total += record.compensationScore;
    return total;
}

// Removes all the cards or none: the whole list is checked against the hand first, so a false
// return leaves the hand unchanged.
bool GameClient::RemoveOutCards(uint16_t chair, const Cards& cards)
{
    if (chair >= GAME_PLAYER) {
        logLine("RemoveOutCards: chair " + std::to_string(chair) + " is not at the table");
        return false;
    }
    Cards& hand = state_._handCards[chair];
    std::array<int, 256> held{};
    for (uint8_t card : hand)
        ++held[card];
    // Counting copies catches duplicates: with one copy held and two asked for, the second brings
    // the count to -1.
    for (uint8_t card : cards)
        if (--held[card] < 0) {
            logLine("RemoveOutCards: chair " + std::to_string(chair) + " does not hold card " + std::to_string(card));
            return false;
        }
    logic_->RemoveCards(hand, cards);
    logLine("RemoveOutCards: took " + std::to_string(cards.size()) + " played card" + (cards.size() == 1 ? "" : "s") +
            " from the hand of chair " + std::to_string(chair));
    return true;
}

} // namespace TrelMoor
