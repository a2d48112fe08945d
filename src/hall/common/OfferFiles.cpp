/*
 * Turns one JSON object into an offer record and the product it sells. readOf() reads both from
 * the same object, each on its own, so the record is filled even when no product comes out.
 */
#include "hall/common/OfferFiles.h"

#include <nlohmann/json.hpp>

#include "hall/common/ResourceReads.h"
#include "hall/common/WebRecordDecode.h"

namespace hall::OfferFiles {

namespace {

template <class Offer>
Read<Offer> readOf(const nlohmann::json& file)
{
    Read<Offer> read;
    decodeWebRecord(file, read.offer);
    read.product = RechargeProduct::fromJson(file);
    return read;
}

} // namespace

Read<FirstRechargeOffer> firstRecharge(const nlohmann::json& file) { return readOf<FirstRechargeOffer>(file); }

Read<PreferentialOffer> preferential(const nlohmann::json& entry) { return readOf<PreferentialOffer>(entry); }

Read<LimitedOffer> limited(std::string_view path) { return readOf<LimitedOffer>(readResourceJson(path)); }

} // namespace hall::OfferFiles
