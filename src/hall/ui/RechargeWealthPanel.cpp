/*
 * Sets up the shared currency panel for wealth: kWealth supplies the product source, analytics ids
 * and error text, and the base class does the work.
 */
#include "hall/ui/RechargeWealthPanel.h"

#include "hall/config/AnalyticsEventIds.h"
#include "hall/config/ClientString.h"
#include "hall/config/HallResourceReaders.h"

namespace hall {

namespace {

// The lambda fetches the JSON when it is called, not during static initialisation.
const RechargeCurrencyPanel::Kind kWealth{
    "RechargeWealthPanel",
    []() -> const nlohmann::json& { return theHallResourceReaders().getRechargeJson(); },
    ANALYTICS_EVENT_ID_WEALTH_RECHARGE,
    true,
    ANALYTICS_EVENT_ID_WEALTH_RECHARGE_CANCEL,
    ClientString::STRING_EXCHANGE_WEALTH_ERROR,
};

} // namespace

RechargeWealthPanel::RechargeWealthPanel(Key key, engine::Size size) : RechargeCurrencyPanel(key, kWealth, size) {}

} // namespace hall
