// Entries of the hall's own files that screens and plug-in buttons show, as records: the home
// page's adverts ("hallAds/ads.json"), the activities list, the extra activity and the
// first-recharge product; and the first-recharge check's answer.
#pragma once

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

#include "hall/common/WebRecord.h"

namespace hall {

// An advert's picture and its one action: the first of urlEvent, event, moduleEvent, webUrl set.
struct Advert {
    std::string imgName;
    std::string urlEvent;
    std::string event;
    std::string moduleEvent;
    std::string webUrl;

    static constexpr auto fields()
    {
        return std::tuple{webField("imgName", &Advert::imgName), webField("urlEvent", &Advert::urlEvent),
                          webField("event", &Advert::event), webField("moduleEvent", &Advert::moduleEvent),
                          webField("webUrl", &Advert::webUrl)};
    }
};

struct ActivityEntry {
    std::optional<std::string> timeRange; // "begin~end"; without "~" the entry is always due
    std::string itemName;
    std::optional<double> activityIdNumber; // the id as the file writes it
    std::optional<int64_t> activityIdWhole;

    // The id as a whole number; none for a fraction, a number past int64_t or anything else.
    std::optional<int64_t> activityId() const
    {
        if (!activityIdNumber || !activityIdWhole || std::trunc(*activityIdNumber) != *activityIdNumber ||
            static_cast<double>(*activityIdWhole) != *activityIdNumber)
            return std::nullopt;
        return activityIdWhole;
    }

    static constexpr auto fields()
    {
        return std::tuple{webField("timeRange", &ActivityEntry::timeRange), webField("itemName", &ActivityEntry::itemName),
                          webField("activityId", &ActivityEntry::activityIdNumber),
                          webField("activityId", &ActivityEntry::activityIdWhole)};
    }
};

// The extra activity of the top bar: its picture and page.
struct ExtraActivity {
    std::string imgPath;
    std::string url;

    static constexpr auto fields()
    {
        return std::tuple{webField("imgPath", &ExtraActivity::imgPath), webField("url", &ExtraActivity::url)};
    }
};

struct FirstRechargeProduct {
    int64_t id = 0;

    static constexpr auto fields() { return std::tuple{webField("id", &FirstRechargeProduct::id)}; }
};

// The first-recharge check (POST /v2/Recharge/UserPurchaseCountCheck): IsSuccess true while the
// first recharge is still open; a check without a boolean says nothing.
struct PurchaseCountCheck {
    std::optional<bool> IsSuccess;

    static constexpr auto fields() { return std::tuple{webField("IsSuccess", &PurchaseCountCheck::IsSuccess)}; }
};

} // namespace hall
