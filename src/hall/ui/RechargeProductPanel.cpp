/*
 * Builds the tiles of a shop panel and carries the steps its purchases share. buildProducts makes
 * the tiles, whose taps go to the subclass's onRechargeBtnClick, and then subscribes to payment
 * results, which go to its onIAPPluginCallback. Between the two the subclass may open the channel
 * chooser, which belongs to the scene while the panel holds only a weak link to it.
 */
#include "hall/ui/RechargeProductPanel.h"

#include "engine/base/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/TextAtlas.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "hall/common/HallLog.h"
#include "hall/config/ClientString.h"
#include "hall/mgrs/HallDataMgr.h"
#include "hall/mgrs/HallEventMgr.h"
#include "hall/mgrs/HallEventType.h"
#include "hall/ui/RechargePayLayer.h"
#include "hall/ui/ToastLayer.h"
#include "host/HostObjects.h"

namespace hall {

void RechargeProductPanel::buildProducts(const nlohmann::json& list)
{
    buildTemplate();
    size_t dropped = 0;
    for (auto& product : RechargeProduct::listOf(list, &dropped))
        m_products.push_back(std::move(product));
    // listOf only counts what it left out, so the log gets one identical line per dropped product.
    for (size_t i = 0; i < dropped; ++i)
        hallWarn(getName() + ": a product without id, name or price is left out");
    for (const auto& product : m_products)
        if (auto tile = addTile([this, product] { onRechargeBtnClick(product); }))
            fillTile(tile, product);
    layOutTiles();
    listen(HallEventType::EVENT_IAP_PLUGIN_CALL_BACK,
           [this](int code, const PayMessage& message, const std::string& plugin) {
               onIAPPluginCallback(code, message, plugin);
           });
}

void RechargeProductPanel::fillTile(const engine::NodePtr& tile, const RechargeProduct& product)
{
    if (auto title = find<engine::Text>(tile, "item_title"))
        title->setString(product.name);
    // An empty image path leaves the icon of the template in place.
    if (auto icon = find<engine::ImageView>(tile, "icon_img"); icon && !product.image.empty()) {
        icon->ignoreContentAdaptWithSize(true);
        icon->loadTexture(product.image);
    }
    if (auto bonus = find(tile, "extra_label")) {
        bonus->setVisible(product.hasBonus());
        if (product.hasBonus())
            setExtarCount(tile, product.extraCount2);
    }
    fillPrice(tile, product);
    if (auto hot = find(tile, "label_img"))
        hot->setVisible(product.hot);
}

void RechargeProductPanel::fillPrice(const engine::NodePtr& tile, const RechargeProduct& product)
{
    showMoneyPrice(tile, product);
}

void RechargeProductPanel::showMoneyPrice(const engine::NodePtr& tile, const RechargeProduct& product)
{
    if (auto price = find<engine::TextAtlas>(tile, "price_text"))
        price->setString("/" + product.priceText());
    if (auto icon = find(tile, "zc_img"))
        icon->setVisible(false);
}

void RechargeProductPanel::openChooser(const RechargeProduct& product, const std::optional<RechargeProduct>& chained)
{
    // With no running scene nothing opens, and the link to an earlier chooser stays as it was.
    auto scene = engine::Director::instance().getRunningScene();
    if (!scene)
        return;
    auto chooser = RechargePayLayer::create(product, chained);
    scene->addChild(chooser, RechargePayLayer::kZOrder);
    _rechargePayLayer = chooser;
}

void RechargeProductPanel::removeChooser()
{
    // The chooser may be gone already, closed by the player; the lock then gives null and only the
    // link is cleared.
    if (auto chooser = _rechargePayLayer.lock())
        chooser->removeFromParent();
    _rechargePayLayer.reset();
}

// Without an item only the event name and the label are logged; with one, its name and price go
// along as values.
void RechargeProductPanel::logEvent(const std::string& name, const RechargeProduct* item)
{
    if (!item) {
        host::theAnalyticsMgr().LogEvent(name, kAnalyticsLabel, 0);
        return;
    }
    const host::StrStrMap values{{"ItemName", item->name}, {"ItemPrice", item->priceText()}};
    host::theAnalyticsMgr().LogEvent(name, &values, kAnalyticsLabel, 0);
}

void RechargeProductPanel::toastPaySuccess()
{
    ToastLayer::show(theHallDataMgr().replaceOrder ? ClientString::STRING_REPLACE_ORDER_SUCCESS : ClientString::STRING_PAY_SUCCESS);
}

} // namespace hall
