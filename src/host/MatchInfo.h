// The tournament of a match room: its instances and matching stages.
#pragma once

#include "host/HostEnums.h"
#include "host/HostRecord.h"
#include "host/MatchInstance.h"
#include "host/MatchStage.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace host {

// Keeps a tournament's data in public fields, with getters that add nothing but bounds checks. It
// shares ownership of its instances, while each MatchInstance points back weakly, so dropping the
// last outside pointer to the tournament frees it.
class MatchInfo : public HostRecord {
public:
    std::vector<std::shared_ptr<MatchInstance>> instances;
    // Null until set, and kept apart from the list: setting it does not add it to instances.
    std::shared_ptr<MatchInstance> prepareInstance;
    uint32_t minSignStageEndingMins = 0;
    std::vector<MatchStage> stages;
    std::string rewardDetail;
    MatchMode mode = MatchMode::MATCH_MODE_NORMAL;

    // Null past the end: with two instances, GetInstance(2) gives null, so check before use.
    std::shared_ptr<MatchInstance> GetInstance(size_t i) const { return i < instances.size() ? instances[i] : nullptr; }
    size_t GetInstanceCount() const { return instances.size(); }
    std::shared_ptr<MatchInstance> GetPrepareInstance() const { return prepareInstance; }
    uint32_t GetMinSignStageEndingMins() const { return minSignStageEndingMins; }
    size_t GetMatchingStagesCount() const { return stages.size(); }
    // A copy; an index out of range gives a default stage.
    MatchStage GetMatchingStageByIndex(size_t i) const { return i < stages.size() ? stages[i] : MatchStage{}; }
    const std::string& GetRewardDetail() const { return rewardDetail; }
    MatchMode GetMode() const { return mode; }

    std::string_view recordKind() const override { return "MatchInfo"; }
};

} // namespace host
