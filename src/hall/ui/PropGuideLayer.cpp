/*
 * Picks one of two hint panels for a received item, fills it and records the hint as seen.
 * onCreate hides both panels, so nothing shows until setPropInfo has chosen one and stored the app
 * URL for the use button. The hint is recorded when it is shown, not when the button is pressed,
 * so dismissing it counts too.
 */
#include "hall/ui/PropGuideLayer.h"

#include "engine/base/Touch.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "hall/mgrs/GameClientLibUtil.h"
#include "hall/common/HallLog.h"
#include "hall/config/ConfigIds.h"
#include "hall/config/HallConfigMgr.h"
#include "hall/core/TmClientLogic.h"

namespace hall {

PropGuideLayer::PropGuideLayer(Key) : WindowBase("PropGuideLayer") {}

std::shared_ptr<PropGuideLayer> PropGuideLayer::create() { return make<PropGuideLayer>(); }

void PropGuideLayer::onCreate()
{
    setKeyboardEnabled(false);
    loadLayout(kLayout);
    _normalPanel = find<engine::Widget>("normal_panel");
    _rechargePanel = find<engine::Widget>("recharge_panel");
    for (const auto& panel : {_normalPanel, _rechargePanel}) {
        if (!panel)
            continue;
        panel->setVisible(false);
        if (auto use = find<engine::Widget>(panel, "use_btn"))
            use->addClickEventListener([this](engine::Widget&) { onUseBtnClick(); });
    }
}

void PropGuideLayer::setPropInfo(int type, int64_t itemId)
{
    const auto icon = theGameClientLibUtil().getRewardIconPathAndName(type, itemId);
    const auto entry = TmClientLogic::propGuideOf(type, itemId);
    // Without an entry the URL is empty, which leaves the use button without effect.
    m_scheme = entry ? entry->scheme : std::string();
    const std::string instruction = entry ? entry->propInstruction : std::string();
    const bool recharge = type == kRechargeType && itemId == kRechargeItemId;
    const auto& shown = recharge ? _rechargePanel : _normalPanel;
    if (shown) {
        shown->setVisible(true);
        if (auto tip = find<engine::Text>(shown, "tip_text"))
            tip->setString(instruction);
        // The recharge panel keeps the picture from its layout; only the normal one loads the
        // item's icon, at the icon's own size.
        if (!recharge)
            if (auto picture = find<engine::ImageView>(shown, "item_img")) {
                picture->ignoreContentAdaptWithSize(true);
                picture->loadTexture(icon.icon);
            }
    }
    // A key without an entry has no hint to remember (and an empty id would stand for every one).
    if (entry)
        remember(entry->propUniqueId);
}

void PropGuideLayer::remember(const std::string& uniqueId)
{
    if (uniqueId.empty())
        return;
    auto& config = theHallConfigMgr();
    // Ids are joined by semicolons with none in front: "a", then "a;b".
    config._propGuideConfig += (config._propGuideConfig.empty() ? "" : ";") + uniqueId;
    config.writeStringUserConfig(ConfigStringValues::CONFIG_STRING_PROP_GUIDE_CONFIG);
}

void PropGuideLayer::onUseBtnClick()
{
    // Holds the layer alive until the handler ends, as removal may drop the last other reference.
    auto keep = self();
    // The hint stays open if the URL was not handled.
    if (!m_scheme.empty() && theTmClientLogic().processAppUrl(m_scheme))
        removeFromParent();
}

void PropGuideLayer::onTouchEnded(engine::Touch& touch, engine::Event&)
{
    // At most one panel is visible; if neither is, any touch removes the layer.
    const auto& panel = _rechargePanel && _rechargePanel->isVisible() ? _rechargePanel : _normalPanel;
    if (!panel || !panel->isVisible() || !panel->getWorldBoundingBox().containsPoint(touch.getLocation()))
        removeFromParent();
}

} // namespace hall
