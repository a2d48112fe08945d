// The quest answers as records, read once where they reach a screen: the quest list (a list, or
// an envelope that refuses), one claim, and the list of claims of a claim-all.
#pragma once

#include <optional>
#include <vector>

#include "hall/common/QuestRecords.h"

namespace hall {

class WebAnswer;

namespace TaskAnswers {

// The quests of a list answer; none for an answer that did not arrive, refused or is no list.
std::optional<std::vector<QuestRecord>> questsOf(const WebAnswer& answer);
// One claim's answer; none when nothing usable arrived.
std::optional<ClaimAnswer> claimOf(const WebAnswer& answer);
// The claims of a claim-all answer (none when nothing usable arrived); a refusal or an object
// gives an empty list with `refusal` set to its envelope.
struct ClaimAll {
    std::vector<ClaimAnswer> claims;
    std::optional<ClaimAnswer> refusal;
};
std::optional<ClaimAll> claimsOf(const WebAnswer& answer);

} // namespace TaskAnswers
} // namespace hall
