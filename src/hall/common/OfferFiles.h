// The offers' resource files read into their records at once: what the dialog shows and the
// product it sells.
#pragma once

#include <optional>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "hall/common/OfferRecords.h"
#include "hall/common/RechargeProduct.h"

namespace hall::OfferFiles {

template <class Offer>
struct Read {
    Offer offer;                            // defaults for what the file lacks
    std::optional<RechargeProduct> product; // none without id, name or price
};

Read<FirstRechargeOffer> firstRecharge(const nlohmann::json& file);
// An entry of the preferential offer list.
Read<PreferentialOffer> preferential(const nlohmann::json& entry);
// Reads the file itself (a missing or broken file reads as empty).
Read<LimitedOffer> limited(std::string_view path);

} // namespace hall::OfferFiles
