/*
 * Decodes a page answer through one shared template, with each public reader choosing the row
 * type.
 */
#include "hall/core/PrizeAnswers.h"

#include "hall/common/WebRecordDecode.h"
#include "hall/core/WebAnswer.h"

namespace hall::PrizeAnswers {

namespace {

template <class Row>
PrizePage<Row> pageOf(const WebAnswer& answer)
{
    PrizePage<Row> page;
    // A failed decode is not reported here, and the caller gets the page as it stands.
    decodeWebRecord(answer.payload(), page);
    return page;
}

} // namespace

PrizePage<AwardTemplate> awardPageOf(const WebAnswer& answer) { return pageOf<AwardTemplate>(answer); }
PrizePage<OwnedPrize> prizePageOf(const WebAnswer& answer) { return pageOf<OwnedPrize>(answer); }
PrizePage<ExchangeRecord> recordPageOf(const WebAnswer& answer) { return pageOf<ExchangeRecord>(answer); }

} // namespace hall::PrizeAnswers
