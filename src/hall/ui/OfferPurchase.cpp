/*
 * Carries an offer's purchase from the choice of payment plug-in to the removal of the dialog. It
 * keeps no state of its own: the caller holds the chooser that buy returns, passes it back to
 * removeChooser, and supplies the success steps. Results go through PayResultPresenter with
 * analytics added around them.
 */
#include "hall/ui/OfferPurchase.h"

#include "engine/actions/Actions.h"
#include "engine/base/Director.h"
#include "engine/nodes/Scene.h"
#include "hall/common/DialogBase.h"
#include "hall/config/AnalyticsEventIds.h"
#include "hall/config/ClientString.h"
#include "hall/mgrs/PayEventMgr.h"
#include "hall/ui/RechargePayLayer.h"
#include "hall/ui/ToastLayer.h"
#include "host/HostObjects.h"

namespace hall {

namespace {

void logResult(std::string_view name) { host::theAnalyticsMgr().LogEvent(std::string(name), OfferPurchase::kAnalyticsLabel, 0); }

} // namespace

std::shared_ptr<RechargePayLayer> OfferPurchase::buy(const std::optional<RechargeProduct>& product, int chooserZ)
{
    // Null comes back in every case but an opened chooser, so it doesn't tell a payment that was
    // started from one that wasn't.
    const auto& plugins = thePayEventMgr().getIAPPlugins();
    if (plugins.empty()) {
        ToastLayer::show(ClientString::STRING_FAILED_TO_GET_DATA);
        return nullptr;
    }
    if (plugins.size() == 1) {
        // The optional product is passed on unchecked here; only the chooser path tests that it
        // has a value.
        thePayEventMgr().payInPlugin(product, plugins[0]);
        return nullptr;
    }
    auto scene = engine::Director::instance().getRunningScene();
    if (!scene || !product)
        return nullptr;
    auto chooser = RechargePayLayer::create(*product);
    scene->addChild(chooser, chooserZ);
    return chooser;
}

void OfferPurchase::present(int code, const PayMessage& message, const std::string& plugin, PayResultPresenter::Show show,
                            const std::function<void()>& success)
{
    PayResultPresenter::present(code, message, plugin, show,
                                {.success =
                                     [&success] {
                                         logResult(ANALYTICS_EVENT_ID_RECHARGE_SUCCESS);
                                         // The success step is optional, and calling an empty
                                         // std::function would throw.
                                         if (success)
                                             success();
                                     },
                                 .failed = [] { logResult(ANALYTICS_EVENT_ID_RECHARGE_FAILED); }});
}

void OfferPurchase::finishAfterDelay(DialogBase& dialog, std::function<void()> then)
{
    // The action dies with the dialog, so the dialog is there when it runs.
    dialog.runAction(engine::Sequence::of(engine::DelayTime::create(kRewardDelay),
                                          engine::CallFunc::create([&dialog, then = std::move(then)] {
                                              if (then)
                                                  then();
                                              // The dialog goes after the caller's step, so that
                                              // step can still use it.
                                              dialog.removeAtOnce();
                                          })));
}

void OfferPurchase::removeChooser(const std::weak_ptr<RechargePayLayer>& chooser)
{
    // The weak pointer doesn't keep the chooser alive; if it has already been destroyed, the lock
    // gives null and nothing is done.
    if (auto shown = chooser.lock())
        shown->removeFromParent();
}

} // namespace hall
