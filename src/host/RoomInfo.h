// A room of the lobby, with the tournament fields of match rooms.
#pragma once

#include "host/HostEnums.h"
#include "host/HostRecord.h"

#include <cstdint>
#include <memory>
#include <string>

namespace host {

// A forward declaration is enough here, since a shared_ptr member may point to an incomplete type;
// code that reads the record needs the full definition.
class MatchInfo;

// A plain record: the fields are public and can be written directly, while the getters return them
// unchanged, with no checks or conversion. The defaults describe an open room scored by wealth,
// with no score limits and no match, so a room that isn't a tournament can leave the match fields
// alone.
class RoomInfo : public HostRecord {
public:
    uint32_t id = 0;
    std::string name;
    uint32_t gameId = 0;
    bool opened = true;
    ScoreType scoreType = ScoreType::WEALTH;
    int64_t minScore = 0;
    // Test for 0 before comparing: with maxScore 0, a plain "score <= maxScore" would turn away a
    // player with 500.
    int64_t maxScore = 0; // 0 = no upper bound
    std::string displayField1;
    std::string displayField2;
    uint32_t roomOption = 0;
    // Tournament rooms. The lobby's tournament record, which a session of the room carries.
    std::shared_ptr<MatchInfo> match;
    std::string matchName;
    MatchMode matchMode = MatchMode::MATCH_MODE_NONE;
    int32_t matchStage = MATCH_STATUS_STAGE_NOTOPEN;
    uint32_t matcherCount = 0;
    int32_t matchFeeType = 0;
    int64_t matchFeeValue = 0;
    uint32_t matchFeeCount = 0;
    int32_t matchSignMode = MATCH_SIGN_MODE_NONE;
    int64_t matchSignValue = 0;
    int64_t validTime = 0;
    int64_t invalidTime = 0;
    std::string rewardDetail;
    std::string matchDetail;

    uint32_t GetId() const { return id; }
    // The text getters return references into this record, so a caller that keeps the text longer
    // than the room lives must copy it.
    const std::string& GetName() const { return name; }
    uint32_t GetGameId() const { return gameId; }
    bool IsOpened() const { return opened; }
    ScoreType GetScoreType() const { return scoreType; }
    int64_t GetMinScore() const { return minScore; }
    // Hands out the raw value, so 0 still means no upper bound and the caller has to handle it.
    int64_t GetMaxScore() const { return maxScore; }
    const std::string& GetDisplayField1() const { return displayField1; }
    const std::string& GetDisplayField2() const { return displayField2; }
    uint32_t GetRoomOption() const { return roomOption; }
    const std::string& GetMatchName() const { return matchName; }
    MatchMode GetMatchMode() const { return matchMode; }
    int32_t GetMatchStage() const { return matchStage; }
    uint32_t GetMatcherCount() const { return matcherCount; }
    int32_t GetMatchFeeType() const { return matchFeeType; }
    int64_t GetMatchFeeValue() const { return matchFeeValue; }
    uint32_t GetMatchFeeCount() const { return matchFeeCount; }
    int32_t GetMatchSignMode() const { return matchSignMode; }
    int64_t GetMatchSignValue() const { return matchSignValue; }
    int64_t GetValidTime() const { return validTime; }
    int64_t GetInvalidTime() const { return invalidTime; }
    const std::string& GetRewardDetail() const { return rewardDetail; }
    const std::string& GetMatchDetail() const { return matchDetail; }

    // The view refers to a string literal, so it stays valid after the record is gone.
    std::string_view recordKind() const override { return "RoomInfo"; }
};

} // namespace host
