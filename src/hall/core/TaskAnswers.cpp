/*
 * Turns quest and claim answers into records. Lists go through one template, and a claim-all keeps
 * a refusal apart from its claims.
 */
#include "hall/core/TaskAnswers.h"

#include "hall/common/WebRecordDecode.h"
#include "hall/common/WebAnswer.h"

namespace hall::TaskAnswers {

namespace {

template <class Record>
std::vector<Record> listOf(const nlohmann::json& list)
{
    std::vector<Record> out;
    for (const auto& element : list) {
        Record record;
        // An element that does not decode still adds a record, so the list keeps its length.
        decodeWebRecord(element, record);
        out.push_back(std::move(record));
    }
    return out;
}

} // namespace

std::optional<std::vector<QuestRecord>> questsOf(const WebAnswer& answer)
{
    const nlohmann::json& data = answer.payload();
    if (!answer.arrived || !data.is_array())
        return std::nullopt;
    return listOf<QuestRecord>(data);
}

std::optional<ClaimAnswer> claimOf(const WebAnswer& answer)
{
    const nlohmann::json& data = answer.payload();
    ClaimAnswer claim;
    if (!answer.arrived || !decodeWebRecord(data, claim) || data.empty())
        return std::nullopt;
    return claim;
}

std::optional<ClaimAll> claimsOf(const WebAnswer& answer)
{
    const nlohmann::json& data = answer.payload();
    // Only null is refused here, because an empty array is a valid claim-all that claimed nothing.
    if (!answer.arrived || data.is_null())
        return std::nullopt;
    ClaimAll all;
    if (data.is_array()) {
        all.claims = listOf<ClaimAnswer>(data);
        return all;
    }
    ClaimAnswer refusal;
    // An object that does not decode leaves both members empty, so a caller cannot count on
    // refusal being set when there are no claims.
    if (decodeWebRecord(data, refusal))
        all.refusal = refusal;
    return all;
}

} // namespace hall::TaskAnswers
