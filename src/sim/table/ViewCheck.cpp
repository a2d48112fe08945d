/*
 * Compares a table client's state with a ChairView, one group of fields at a time, and returns the
 * name of the first group that differs, so one answer can hide later differences.
 */
#include "sim/table/ViewCheck.h"

#include "cardgame/models/core/GameClient.h"

namespace sim {

std::string ViewDifference(const TrelMoor::GameClient& c, const ChairView& v)
{
    const uint16_t me = c.myChair();
    if (c.GetGameScene() != v.phase)
        return "phase";
    if (c.GetBankerChairID() != v.banker)
        return "banker";
    if (c.GetMainCardValue() != v.levels)
        return "levels";
    if (c.logic().GetMainColor() != v.trumpColor)
        return "trump";
    // A negative levelRank means the view makes no claim about the rank, so whatever the client
    // holds passes here.
    if (v.levelRank >= 0 && c.logic().GetMainValue() != v.levelRank)
        return "level rank";
    if (c.GetHandCards(me) != v.hand)
        return "hand";
    if (c.GetCallCardChairID() != v.caller || c.GetCallCards() != v.callCards)
        return "call";
    if (c.GetFirstOutCardChairId() != v.leader || c.GetTurnOutChairId() != v.turn || c.GetOutCards() != v.trick)
        return "trick";
    if (c.GetWinScore() != v.points || c.GetWinScoreCards() != v.pointCards)
        return "points";
    if (c.GetPunishScore() != v.penalty)
        return "penalty";
    return {};
}

} // namespace sim
