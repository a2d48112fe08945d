// What the offer dialogs share about a purchase: the pay rule by the number of usable plug-ins
// (none: a toast; one: it pays at once; several: the channel chooser), the analytics of a
// result, and the end of a bought offer (half a second later, the dialog goes at once).
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "hall/mgrs/PayMessage.h"
#include "hall/common/RechargeProduct.h"
#include "hall/ui/PayResultPresenter.h"

namespace hall {

class DialogBase;
class RechargePayLayer;

class OfferPurchase {
public:
    static constexpr const char* kAnalyticsLabel = "recharge_layer";
    static constexpr double kRewardDelay = 0.5;

    // Pays for the product; the chooser when several plug-ins opened one on the running scene
    // at `chooserZ`.
    static std::shared_ptr<RechargePayLayer> buy(const std::optional<RechargeProduct>& product, int chooserZ);
    // A payment result as an offer presents it: "recharge_success" before `success`, and
    // "recharge_failed" before a failure's text.
    static void present(int code, const PayMessage& message, const std::string& plugin, PayResultPresenter::Show show,
                        const std::function<void()>& success);
    // Runs `then` after kRewardDelay (an action on the dialog), then removes the dialog at once.
    static void finishAfterDelay(DialogBase& dialog, std::function<void()> then);
    // Takes the chooser down when it is still shown.
    static void removeChooser(const std::weak_ptr<RechargePayLayer>& chooser);
};

} // namespace hall
