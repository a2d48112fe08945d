/*
 * Gives the shared currency panel its diamond product list, click event and exchange error text.
 */
#include "hall/ui/RechargeDiamondPanel.h"

#include "hall/config/AnalyticsEventIds.h"
#include "hall/config/ClientString.h"
#include "hall/config/HallResourceReaders.h"

namespace hall {

namespace {

// Panels keep only a reference to this, so it must outlive them; static storage sees to that.
const RechargeCurrencyPanel::Kind kDiamond{
    "RechargeDiamondPanel",
    []() -> const nlohmann::json& { return theHallResourceReaders().getDiamondJson(); },
    ANALYTICS_EVENT_ID_RECHARGE_BTN_CLICKED,
    false,
    "",
    ClientString::STRING_EXCHANGE_DIAMOND_ERROR,
};

} // namespace

RechargeDiamondPanel::RechargeDiamondPanel(Key key, engine::Size size) : RechargeCurrencyPanel(key, kDiamond, size) {}

} // namespace hall
