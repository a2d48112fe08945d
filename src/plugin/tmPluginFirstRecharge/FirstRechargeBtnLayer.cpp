#include "plugin/tmPluginFirstRecharge/FirstRechargeBtnLayer.h"

#include <nlohmann/json.hpp>

#include "engine/base/JsonText.h"
#include "engine/platform/UserDefault.h"
#include "engine/ui/Button.h"
#include "hall/config/HallConstants.h"
#include "hall/config/HallResourceReaders.h"
#include "hall/core/TmApiRequest.h"
#include "hall/common/WebAnswer.h"
#include "hall/mgrs/HallEventMgr.h"
#include "hall/mgrs/HallEventType.h"

namespace plugin {

namespace {

const auto kSwitch = PluginBtnLayer::switchSet(hall::HallConstants::SWITCH_OPT_FIRST_RECHARGE);

} // namespace

FirstRechargeBtnLayer::FirstRechargeBtnLayer(Key key, Setup setup) : PluginBtnLayer(key, std::move(setup)) {}

std::shared_ptr<FirstRechargeBtnLayer> FirstRechargeBtnLayer::create()
{
    return make<FirstRechargeBtnLayer>(Setup{.name = "FirstRecharge", .look = Look::TopBig, .image = "first_recharge_btn.png",
                                            .open = [] { openHallScreen("ui.FirstRechargeLayer"); }, .wobble = true});
}

bool FirstRechargeBtnLayer::used() { return engine::UserDefault::instance().getBoolForKey(kUsedKey, false); }

bool FirstRechargeBtnLayer::isShowBtn()
{
    if (!kSwitch() || used()) {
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
    listen(hall::HallEventType::EVENT_CHECK_VIRGIN_RECHARGE, [this](const hall::WebAnswer& answer) {
        const nlohmann::json& data = answer.payload();
        if (!answer.arrived || !data.is_object() || data.empty() || !kSwitch() || used() || !m_btn)
            return;
        if (auto success = data.find("IsSuccess"); success != data.end() && success->is_boolean())
            m_btn->setVisible(success->get<bool>());
    });
}

void FirstRechargeBtnLayer::onEnter()
{
    PluginBtnLayer::onEnter();
    const nlohmann::json& product = hall::theHallResourceReaders().getFirstRechargeJson();
    const auto id = product.is_object() ? product.find("id") : product.end();
    hall::theTmApiRequest().requestUserPurchaseCountCheck(id == product.end() ? 0 : engine::jsonInteger(*id, 0));
}

} // namespace plugin
