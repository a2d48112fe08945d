#include "plugin/tmPluginBank/BankBtnLayer.h"

#include "hall/config/AnalyticsEventIds.h"
#include "hall/config/ConfigIds.h"
#include "host/ConfigMgr.h"
#include "host/HostEnums.h"
#include "host/HostObjects.h"
#include "host/Myself.h"
#include "host/PlazaSession.h"
#include "host/WaitingLayer.h"

namespace plugin {

BankBtnLayer::BankBtnLayer(Key key, Setup setup) : PluginBtnLayer(key, std::move(setup)) {}

std::shared_ptr<BankBtnLayer> BankBtnLayer::create()
{
    return make<BankBtnLayer>(Setup{.name = "Bank", .image = "bank_btn.png", .analytics = hall::ANALYTICS_EVENT_ID_BANK_BTN_CLICKED,
                                   .open = &BankBtnLayer::openBank, .raisesMoreClick = true});
}

void BankBtnLayer::openBank()
{
    if (!host::hostExists())
        return;
    const bool remember = host::theConfigMgr().GetBoolConfig(static_cast<int>(hall::ConfigBoolValues::CONFIG_BOOL_RECORD_BANK_PWD));
    const std::string password = remember ? host::theMyself().GetBankPasswd() : std::string();
    if (!password.empty()) {
        host::WaitingLayer::show(true);
        host::thePlazaSession().SendLoginBank(password, host::UserDefine::BANK_VERIFY_TYPE_PWD);
        return;
    }
    openHallScreen("ui.BankLoginLayer");
}

} // namespace plugin
