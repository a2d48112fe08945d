// The rank answers kept whole in the store, read as records, and the two changes the rank
// dialogs make to them: the own signature and the own take-part status.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "hall/common/RankRecords.h"

namespace hall {

class RawJson;
class WebAnswer;

namespace RankAnswers {

enum class List { Active, Score };

// A good answer: arrived, IsSuccess true, a non-empty Rank and a non-empty Self.
bool isGood(const WebAnswer& answer);
// The stored answer holds something and expires later than `now`.
bool isUsable(const RawJson& stored, int64_t now);
ActiveRank active(const RawJson& stored);
ScoreRank score(const RawJson& stored);
void setSignature(RawJson& stored, const std::string& text);
// 0 becomes 1, anything else 0.
void turnStatusOver(RawJson& stored, List list);

} // namespace RankAnswers
} // namespace hall
