/*
 * Decodes offer JSON through one template that reads the same object twice, once for the offer's
 * fields and once for its product.
 */
#include "hall/mgrs/OfferFiles.h"

#include <nlohmann/json.hpp>

#include "hall/common/GameClientLibUtil.h"
#include "hall/common/WebRecordDecode.h"

namespace hall::OfferFiles {

namespace {

template <class Offer>
Read<Offer> readOf(const nlohmann::json& file)
{
    Read<Offer> read;
    decodeWebRecord(file, read.offer);
    // Stays empty when id, name or price is unusable; the offer fields are still returned.
    read.product = RechargeProduct::fromJson(file);
    return read;
}

} // namespace

Read<FirstRechargeOffer> firstRecharge(const nlohmann::json& file) { return readOf<FirstRechargeOffer>(file); }

Read<LimitedOffer> limited(std::string_view path) { return readOf<LimitedOffer>(GameClientLibUtil::readJsonToTable(path)); }

} // namespace hall::OfferFiles
