// The prize wheels' files and web answers read into their records, in one place: the wheel of a
// lottery type (0 the daily wheel, 1 the collection wheel), the ways to earn draws, and the
// winners, fee, draw and login-info answers. An answer gives none when nothing usable arrived
// (a failed request or an empty answer); its envelope (IsSuccess, Message) stays on the
// WebAnswer.
#pragma once

#include <optional>
#include <vector>

#include "hall/common/LotteryRecords.h"

namespace hall {

class WebAnswer;

namespace LotteryAnswers {

// A missing or broken file reads as an empty configuration.
LotteryConfig config(int lotteryType);
// In sortId order.
std::vector<LotteryApproach> approaches();

std::optional<LotteryWinnersAnswer> winnersOf(const WebAnswer& answer);
std::optional<LotteryFeeAnswer> feeOf(const WebAnswer& answer);
std::optional<LotteryDrawAnswer> drawOf(const WebAnswer& answer);
std::optional<LotteryLoginInfo> loginInfoOf(const WebAnswer& answer);

} // namespace LotteryAnswers
} // namespace hall
