// The records of the table's host events whose values come structured (a chat line, a match
// reward, a quest's count), each read once where the event enters the store. A value of another
// shape reads as the record's defaults.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace host {
class HostValue;
class RoomUser;
} // namespace host

namespace TrelMoor {

struct ChatLine {
    std::string text;                       // "msg"
    std::shared_ptr<host::RoomUser> sender; // "sendUser"; none for a line of the system
    static ChatLine read(const host::HostValue& value);
};

struct MatchReward {
    int64_t rewardId = 0;   // "rewardId"; 0: no reward
    std::string rewardName; // "rewardName": "kind|amount|..." entries separated by ","
    static MatchReward read(const host::HostValue& value);
};

// A quest's new count: the number itself, or the first of a list.
struct QuestCount {
    int64_t count = 0;
    static QuestCount read(const host::HostValue& value);
};

} // namespace TrelMoor
