// The auction answers that come back to a caller's callback, as records, read once where they
// arrive.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include "hall/common/AuctionRecords.h"
#include "hall/core/WebAnswer.h"

namespace hall::AuctionAnswers {

// A sale's answer: the envelope, and the new auction's code when the payload carries one.
WebAnswerOf<AuctionPutUpAnswer> putUpOf(bool arrived, const nlohmann::json& data);

} // namespace hall::AuctionAnswers
