/*
 * Turns the loose values of host events into typed records, looking up the fields of a chat line
 * or reward by their keys.
 */
#include "cardgame/views/models/TableHostRecords.h"

#include "host/HostValue.h"
#include "host/RoomUser.h"

namespace TrelMoor {

ChatLine ChatLine::read(const host::HostValue& value)
{
    return {value["msg"].toText(), value["sendUser"].object<host::RoomUser>()};
}

MatchReward MatchReward::read(const host::HostValue& value)
{
    return {value["rewardId"].toInt(), value["rewardName"].toText()};
}

QuestCount QuestCount::read(const host::HostValue& value)
{
    // A list such as [3, 7] gives 3.
    return {value.isList() ? value.at(0).toInt() : value.toInt()};
}

} // namespace TrelMoor
