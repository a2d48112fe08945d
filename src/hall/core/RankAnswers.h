// The rank answers as the rank dialogs keep them: whether an answer is good and whether the kept
// one is still usable, and the two changes the dialogs make to it: the own signature and the own
// take-part status.
#pragma once

#include <cstdint>
#include <string>

#include "hall/common/RankRecords.h"

namespace hall {

class WebAnswer;

namespace RankAnswers {

// A good answer: arrived, IsSuccess true, a non-empty Rank and a non-empty Self.
bool isGood(const WebAnswer& answer);
// The kept answer expires later than `now` (one never kept expires at 0).
template <class Row, class Self>
bool isUsable(const RankAnswer<Row, Self>& kept, int64_t now)
{
    return kept.ExpirationTime > now;
}
void setSignature(ActiveRank& kept, const std::string& text);
// 0 becomes 1, anything else 0.
void turnStatusOver(ActiveRank& kept);
void turnStatusOver(ScoreRank& kept);

} // namespace RankAnswers
} // namespace hall
