// The prize exchange's page answers as records, read once where they reach the screen.
#pragma once

#include "hall/common/PrizeRecords.h"

namespace hall {

class WebAnswer;

namespace PrizeAnswers {

// A page of each list; a page of defaults (no rows) for an answer that is no object.
PrizePage<AwardTemplate> awardPageOf(const WebAnswer& answer);
PrizePage<OwnedPrize> prizePageOf(const WebAnswer& answer);
PrizePage<ExchangeRecord> recordPageOf(const WebAnswer& answer);

} // namespace PrizeAnswers
} // namespace hall
