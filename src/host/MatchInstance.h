// One running instance of a tournament.
#pragma once

#include "host/HostEnums.h"
#include "host/HostRecord.h"

#include <cstdint>
#include <memory>
#include <set>
#include <vector>

namespace host {

class MatchInfo;
class RoomUser;

// Holds the state of one instance in public fields that an updater fills and readers take through
// the getters. Nothing here ties the fields together, so whoever changes one must keep the others
// in step.
class MatchInstance : public HostRecord {
public:
    uint16_t index = 0;
    // Weak because MatchInfo holds its instances by shared pointer; a strong link back would keep
    // both alive for good.
    std::weak_ptr<MatchInfo> match;
    int32_t matchStage = MATCH_STATUS_STAGE_NOTOPEN;
    int64_t stageRemainSeconds = 0;
    uint32_t matchingUserCount = 0;
    // A stored number, not the size of matchers; the two can differ.
    uint32_t matcherCount = 0;
    uint8_t matchingStageIndex = INVALID_MATCHING_STAGE_INDEX;
    int64_t loseScore = 0;
    std::vector<std::shared_ptr<RoomUser>> matchers;
    std::set<int> updatedFields; // MatchInstanceFields of the last update

    uint16_t GetIndex() const { return index; }
    // Null when the link was not set or the tournament is gone.
    std::shared_ptr<MatchInfo> GetMatch() const { return match.lock(); }
    int32_t GetMatchStage() const { return matchStage; }
    int64_t GetMatchStageRemainSeconds() const { return stageRemainSeconds; }
    uint32_t GetMatchingUserCount() const { return matchingUserCount; }
    uint32_t GetMatcherCount() const { return matcherCount; }
    uint8_t GetMatchingStageIndex() const { return matchingStageIndex; }
    int64_t GetLoseScore() const { return loseScore; }
    const std::vector<std::shared_ptr<RoomUser>>& GetMatcherList() const { return matchers; }
    bool IsFieldUpdate(int field) const { return updatedFields.count(field) > 0; }

    std::string_view recordKind() const override { return "MatchInstance"; }
};

} // namespace host
