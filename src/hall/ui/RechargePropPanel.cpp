/*
 * Lists the catalogue items that are on sale and opens the details dialog for the one tapped.
 * onBuild walks the host's item map, skips what is not to be offered, and fills a tile per
 * remaining item; the grid is laid out once at the end. The helpers turn item data into what a
 * tile can show: a picture path and a shortened price with its unit image. A tap is logged before
 * the dialog opens.
 */
#include "hall/ui/RechargePropPanel.h"

#include <cstdio>

#include "engine/base/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/ui/TextAtlas.h"
#include "engine/render/TextMetrics.h"
#include "engine/platform/FileUtils.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "hall/mgrs/GameClientLibUtil.h"
#include "hall/config/AnalyticsEventIds.h"
#include "hall/config/HallConstants.h"
#include "hall/config/ServiceString.h"
#include "hall/common/RechargeProduct.h"
#include "hall/ui/PropDetailsLayer.h"
#include "host/HostObjects.h"
#include "host/ItemPrototype.h"
#include "host/UserPlugin.h"

namespace hall {

namespace {

constexpr const char* kWealthIcon = "images/Misc3/wealth_img.png";
constexpr const char* kZcIcon = "images/Misc3/zc_img.png";
constexpr const char* kDefaultImage = "images/Package3/default.png";

} // namespace

// True needs three things: a user plug-in, a third-platform login and the plug-in name "Weixin".
// On Windows the plug-in is not asked for at all.
bool RechargePropPanel::isThirdLogin()
{
    if (host::hostPlatform() == host::Platform::Windows)
        return false;
    auto plugin = host::thePluginMgr().getUserPlugin();
    return plugin && host::thePlazaController().getLoginType() == ServiceString::GlobalDef::LOGIN_T_THIRD_PLATFORM &&
           plugin->getPluginName() == "Weixin";
}

std::string RechargePropPanel::itemImage(uint32_t imageId)
{
    char path[64];
    // Pads to three digits: 7 gives items/img/007.png, while 1234 stays 1234. The largest 32-bit
    // id has ten digits, so 64 bytes are enough.
    std::snprintf(path, sizeof path, "items/img/%03u.png", imageId);
    return engine::FileUtils::instance().isFileExist(path) ? path : kDefaultImage;
}

RechargePropPanel::Price RechargePropPanel::priceDisplay(int64_t amount)
{
    const auto shown = GameClientLibUtil::wealthConvertion(amount);
    // A negative unit keeps the text as it came. Otherwise it is read as a number and written
    // again by numberText; std::stod throws on text that does not start with a number.
    const std::string text = shown.unit < 0 ? shown.text() : numberText(std::stod(shown.text()));
    switch (shown.unit) {
    case 0: return {text, "images/RechargeFull3/wan.png"};
    case 1: return {text, "images/RechargeFull3/yi.png"};
    default: return {text, {}};
    }
}

void RechargePropPanel::onBuild()
{
    buildTemplate();
    const bool thirdLogin = isThirdLogin();
    const bool renameShown = host::theConfigMgr().HasSwitchOption(HallConstants::SWITCH_OPT_RENAMW_HIDE);
    for (const auto& [id, item] : host::theObjectMgr().GetItemPrototypeMap()) {
        if (!item || !item->onsale)
            continue;
        if (item->itemId == HallConstants::ITEM_RENAME_CARD && thirdLogin && !renameShown)
            continue;
        // The handler shares ownership of the prototype, so a later tap still has it even if the
        // catalogue drops it.
        if (auto tile = addTile([this, item = item] { onBuyBtnClick(item); }))
            fillTile(tile, *item);
    }
    layOutTiles();
}

void RechargePropPanel::fillTile(const engine::NodePtr& tile, const host::ItemPrototype& item)
{
    if (auto title = find<engine::Text>(tile, "item_title")) {
        title->setString(item.name);
        if (engine::TextMetrics::characterCount(item.name) > kLongName)
            title->setFontSize(kLongNameSize);
    }
    if (auto hot = find(tile, "label_img"))
        hot->setVisible(item.hotFlag != 0);
    if (auto icon = find<engine::ImageView>(tile, "icon_img")) {
        icon->ignoreContentAdaptWithSize(true);
        icon->loadTexture(itemImage(item.imageId));
    }
    if (auto bonus = find(tile, "extra_label"))
        bonus->setVisible(false);
    // Wealth wins when both prices are set; zcPrice counts only when price is zero or less.
    const bool inWealth = item.price > 0;
    if (auto currency = find<engine::ImageView>(tile, "zc_img")) {
        currency->setVisible(true);
        currency->loadTexture(inWealth ? kWealthIcon : kZcIcon);
    }
    const Price price = priceDisplay(inWealth ? item.price : item.zcPrice);
    auto text = find<engine::TextAtlas>(tile, "price_text");
    if (text)
        text->setString(price.text);
    if (auto unit = find<engine::ImageView>(tile, "wan_img")) {
        unit->setVisible(!price.unitImage.empty());
        if (!price.unitImage.empty()) {
            unit->loadTexture(price.unitImage);
            // Puts the unit's left edge at the right end of the price, so the text and the texture
            // must be set first. Text ending at 120, a unit 30 wide and an anchor of 0.5 give 120
            // + 30 * 0.5 = 135.
            if (text)
                unit->setPositionX(text->getBoundingBox().maxX() + unit->getContentSize().width * unit->getAnchorPoint().x);
        }
    }
}

void RechargePropPanel::onBuyBtnClick(const std::shared_ptr<host::ItemPrototype>& item)
{
    if (!item)
        return;
    const host::StrStrMap values{{"ItemId", std::to_string(item->itemId)}, {"ItemName", item->name}};
    host::theAnalyticsMgr().LogEvent(std::string(ANALYTICS_EVENT_ID_BUY_ITEM_BTN_CLICKED), &values, "recharge_layer", 0);
    auto scene = engine::Director::instance().getRunningScene();
    if (scene)
        scene->addChild(PropDetailsLayer::create(item));
}

} // namespace hall
