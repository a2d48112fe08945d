// A user in a room or at a table, as room sessions, frames and tables hand it out.
#pragma once

#include "host/HostEnums.h"
#include "host/HostRecord.h"

#include <cstdint>
#include <memory>
#include <set>
#include <string>

namespace host {

// Declared only, because the user merely holds a shared_ptr to it; this keeps the match header out
// of every file that includes this one.
class MatchInstance;

// A snapshot of one user that the code filling it writes field by field. Nothing here keeps
// related fields in step: whoever changes status or chairId must also set lastStatus, lastChairId
// and updatedFields where readers depend on them.
class RoomUser : public HostRecord {
public:
    uint32_t id = 0;
    // Starts at the invalid marker, not 0, so a user without a seat can't be mistaken for one in
    // chair 0.
    uint16_t chairId = INVALID_CHAIR_ID;
    uint16_t lastChairId = INVALID_CHAIR_ID;
    uint32_t tableId = 0;
    std::string nickName;
    GenderType gender = GenderType::UNKNOWN;
    int32_t faceId = 0;
    std::string customFace;
    int64_t wealth = 0;
    int64_t score = 0;
    int64_t charm = 0;
    int64_t ticket = 0;
    uint32_t winRound = 0;
    // A value of 5250 means 52.50 percent; divide by 100 to show it as a percentage.
    uint32_t winRate = 0; // hundredths of a percent
    uint32_t playRound = 0;
    // A bit set, so several states can hold at once. Test it with a mask, as the In* methods do,
    // and not by comparing the whole value.
    uint32_t status = GameDefine::ROOM_US_FREE; // ROOM_US_* bits
    uint32_t lastStatus = 0;
    uint32_t matchFlags = 0;
    uint32_t matchRank = 0;
    std::shared_ptr<MatchInstance> matchInstance;
    uint16_t matchInstIndex = INVALID_MATCH_INST_INDEX;
    std::set<int> updatedFields; // UserGameFields of the last update

    uint32_t GetId() const { return id; }
    uint16_t GetChairId() const { return chairId; }
    uint16_t GetLastChairId() const { return lastChairId; }
    uint32_t GetTableId() const { return tableId; }
    const std::string& GetNickName() const { return nickName; }
    GenderType GetGender() const { return gender; }
    int32_t GetFaceId() const { return faceId; }
    const std::string& GetCustomFace() const { return customFace; }
    int64_t GetWealth() const { return wealth; }
    int64_t GetScore() const { return score; }
    int64_t GetCharm() const { return charm; }
    int64_t GetTicket() const { return ticket; }
    uint32_t GetWinRound() const { return winRound; }
    uint32_t GetWinRate() const { return winRate; }
    uint32_t GetPlayRound() const { return playRound; }
    // This and the tests below each look at one bit of the current status and ignore lastStatus.
    // They are independent, so a user can be both playing and offline.
    bool InLookon() const { return (status & GameDefine::ROOM_US_LOOKON) != 0; }
    bool InFree() const { return (status & GameDefine::ROOM_US_FREE) != 0; }
    bool InSit() const { return (status & GameDefine::ROOM_US_SIT) != 0; }
    bool InReady() const { return (status & GameDefine::ROOM_US_READY) != 0; }
    bool InPlay() const { return (status & GameDefine::ROOM_US_PLAY) != 0; }
    bool IsOffLine() const { return (status & GameDefine::ROOM_US_OFFLINE) != 0; }
    bool IsMatchingTable() const { return (status & GameDefine::ROOM_US_MATCHING_TABLE) != 0; }
    uint32_t GetStatus() const { return status; }
    uint32_t GetLastStatus() const { return lastStatus; }
    // Tells whether the last update touched the field, not whether its value differs from before.
    bool IsFieldUpdate(int field) const { return updatedFields.count(field) > 0; }
    // True only when all the bits asked for are set: with matchFlags 5, a flag of 4 matches but 6
    // does not, since 5 & 6 is 4. The extra test makes 0 answer false, as the mask comparison
    // alone would hold for it.
    bool HasMatchFlags(uint32_t flag) const { return (matchFlags & flag) == flag && flag != 0; }
    uint32_t GetMatchFlags() const { return matchFlags; }
    uint32_t GetMatchRank() const { return matchRank; }
    std::shared_ptr<MatchInstance> GetMatchInstance() const { return matchInstance; }
    uint16_t GetMatchInstIndex() const { return matchInstIndex; }

    std::string_view recordKind() const override { return "RoomUser"; }
};

} // namespace host
