/*
 * Decides in two stages whether the first-recharge button is seen. isShowBtn() answers from the
 * switch and the flag stored on the device; the inner button, hidden by onBuilt(), then waits for
 * the purchase check that onEnter() requests. The answer comes back as an event, not as a return
 * value.
 */
#include "plugin/tmPluginFirstRecharge/FirstRechargeBtnLayer.h"

#include "engine/platform/UserDefault.h"
#include "hall/common/HallEntryRecords.h"
#include "hall/common/JsonRecords.h"
#include "engine/ui/Button.h"
#include "hall/config/HallConstants.h"
#include "hall/config/HallResourceReaders.h"
#include "hall/core/TmApiRequest.h"
#include "hall/common/WebAnswer.h"
#include "hall/mgrs/HallEventMgr.h"
#include "hall/mgrs/HallEventType.h"

namespace plugin {

namespace {

// A callable, not a stored result: the checks below call it at the time they run.
const auto kSwitch = PluginBtnLayer::switchSet(hall::HallConstants::SWITCH_OPT_FIRST_RECHARGE);

} // namespace

FirstRechargeBtnLayer::FirstRechargeBtnLayer(Key key, Setup setup) : PluginBtnLayer(key, std::move(setup)) {}

std::shared_ptr<FirstRechargeBtnLayer> FirstRechargeBtnLayer::create()
{
    return make<FirstRechargeBtnLayer>(Setup{.name = "FirstRecharge", .look = Look::TopBig, .image = "first_recharge_btn.png",
                                            .open = [] { openHallScreen("ui.FirstRechargeLayer"); }, .wobble = true});
}

// A device without the key counts as not used.
bool FirstRechargeBtnLayer::used() { return engine::UserDefault::instance().getBoolForKey(kUsedKey, false); }

bool FirstRechargeBtnLayer::isShowBtn()
{
    if (!kSwitch() || used()) {
        // Later events can then no longer change a button that is not listed.
        stopListening();
        return false;
    }
    return true;
}

void FirstRechargeBtnLayer::onBuilt()
{
    if (m_btn)
        m_btn->setVisible(false); // until the server's check allows it
    listen(hall::HallEventType::EVENT_REFRESH_FIRST_RECHARGE, [this] {
        if (m_btn)
            m_btn->setVisible(!used());
    });
    listen(hall::HallEventType::EVENT_CHECK_VIRGIN_RECHARGE, [this](const hall::WebAnswerOf<hall::PurchaseCountCheck>& answer) {
        // The switch and the flag are tested again, as either may have changed while the request
        // was under way.
        if (!answer.arrived || !kSwitch() || used() || !m_btn)
            return;
        // IsSuccess is optional: an answer without it leaves the button as it was.
        if (const auto& open = answer.record.IsSuccess)
            m_btn->setVisible(*open);
    });
}

void FirstRechargeBtnLayer::onEnter()
{
    PluginBtnLayer::onEnter();
    // The product id comes from the hall's resource file, and the check is requested again on each
    // entry.
    const auto product = hall::recordOf<hall::FirstRechargeProduct>(hall::theHallResourceReaders().getFirstRechargeJson());
    hall::theTmApiRequest().requestUserPurchaseCountCheck(product.id);
}

} // namespace plugin
