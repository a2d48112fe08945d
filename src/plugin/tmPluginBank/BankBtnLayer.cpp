/*
 * Describes the bank button as a Setup and leaves building and taps to PluginBtnLayer; the tap's
 * action is the hall's own function, so no bank logic lives here.
 */
#include "plugin/tmPluginBank/BankBtnLayer.h"

#include "hall/config/AnalyticsEventIds.h"
#include "hall/ui/BankEntry.h"

namespace plugin {

BankBtnLayer::BankBtnLayer(Key key, Setup setup) : PluginBtnLayer(key, std::move(setup)) {}

std::shared_ptr<BankBtnLayer> BankBtnLayer::create()
{
    return make<BankBtnLayer>(Setup{.name = "Bank", .image = "bank_btn.png", .analytics = hall::ANALYTICS_EVENT_ID_BANK_BTN_CLICKED,
                                   .open = &hall::BankEntry::enter, .raisesMoreClick = true});
}

} // namespace plugin
