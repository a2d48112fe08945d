/*
 * Lets the player choose how to pay for one product and hands the order to the pay event manager.
 * On creation it fills in the product, takes the first entry of the list as the model for the
 * channel buttons, and then looks at the plug-ins: a single one gets the order at once, several
 * get a button each. Both routes end in createOrder, which puts up the waiting layer and starts
 * the payment. Closing and leaving the scene each send the close event, so listeners must accept
 * hearing it twice.
 */
#include "hall/ui/RechargePayLayer.h"

#include "engine/base/TextReplace.h"
#include "engine/base/Touch.h"
#include "engine/ui/NodeCloner.h"
#include "engine/ui/TextAtlas.h"
#include "engine/platform/FileUtils.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "hall/common/TextUtil.h"
#include "hall/config/ClientString.h"
#include "hall/mgrs/HallEventMgr.h"
#include "hall/mgrs/HallEventType.h"
#include "hall/mgrs/PayEventMgr.h"
#include "host/HostObjects.h"
#include "host/PayPlugin.h"
#include "host/WaitingLayer.h"

namespace hall {

namespace {

bool fileExists(const std::string& path) { return engine::FileUtils::instance().isFileExist(path); }

} // namespace

RechargePayLayer::RechargePayLayer(Key key, std::optional<engine::Color4B> mask, RechargeProduct product,
                                   std::optional<RechargeProduct> chained)
    : DialogBase(key, mask), _recharge(std::move(product)), _showTip(chained.has_value()), _recharge2(std::move(chained))
{
    setName("RechargePayLayer");
}

std::shared_ptr<RechargePayLayer> RechargePayLayer::create(RechargeProduct product,
                                                           std::optional<RechargeProduct> chained,
                                                           std::optional<engine::Color4B> mask)
{
    return make<RechargePayLayer>(mask, std::move(product), std::move(chained));
}

// Both placeholders are filled from the chained product, the one the ZC is for, not from the pack
// being paid for now.
std::string RechargePayLayer::topUpTip(const RechargeProduct& chained)
{
    std::string text(ClientString::STRING_QUICK_RECHARGE_TIP_RECHARGE);
    engine::replaceAll(text, "$ZCCount$", chained.zc);
    engine::replaceAll(text, "$itemName$", chained.name);
    return "（" + text + "）";
}

std::string RechargePayLayer::buttonImage(const std::string& plugin) { return "plugins/" + plugin + "/btn_img.png"; }
std::string RechargePayLayer::titleImage(const std::string& plugin) { return "plugins/" + plugin + "/btn_title.png"; }

void RechargePayLayer::onCreate()
{
    loadLayout(kLayout);
    _payBg = find<engine::Widget>("pay_bg");
    if (auto close = find<engine::Widget>("close_btn"))
        close->addClickEventListener([this](engine::Widget&) { onClose(); });
    fillProduct();
    if ((_payList = find<engine::ListView>("pay_listview"))) {
        // The model is cloned before the list is emptied; without a first entry there is no model
        // and addChannelButtons adds nothing.
        if (auto model = _payList->getItem(0))
            _buttonModel = engine::NodeCloner::clone(*model);
        _payList->removeAllItems();
        _payList->setScrollBarEnabled(false);
    }
    // On Windows the set-up stops here: the dialog shows the product but offers no channel and
    // starts no order.
    if (host::hostPlatform() == host::Platform::Windows)
        return;
    const auto& plugins = thePayEventMgr().getIAPPlugins();
    if (plugins.size() == 1)
        createOrder(plugins[0]);
    else if (plugins.size() > 1)
        addChannelButtons();
}

void RechargePayLayer::fillProduct()
{
    // A product for which hasZcPrice holds is shown as its ZC amount plus the unit text, others by
    // name.
    if (auto name = find<engine::Text>("name_info_text"))
        name->setString(_recharge.hasZcPrice() ? _recharge.zc + std::string(ClientString::STRING_ZC) : _recharge.name);
    if (auto price = find<engine::TextAtlas>("price_num_atlas"))
        price->setString(_recharge.priceText());
    if (_showTip && _recharge2)
        if (auto tip = find<engine::Text>("tip"))
            tip->setString(topUpTip(*_recharge2));
}

void RechargePayLayer::addChannelButtons()
{
    if (!_payList || !_buttonModel)
        return;
    const auto& plugins = thePayEventMgr().getIAPPlugins();
    for (size_t i = 0; i < plugins.size(); ++i) {
        // A copy of the shared pointer, which the click handler below keeps, so the plug-in lives
        // as long as its button can be tapped.
        const auto plugin = plugins[i];
        const std::string name = plugin ? plugin->getPluginName() : std::string();
        auto item = engine::NodeCloner::clone(*_buttonModel);
        auto button = find<engine::Button>(item, "default_btn");
        if (!button)
            button = std::dynamic_pointer_cast<engine::Button>(item);
        auto image = find<engine::ImageView>(item, "btn_img");
        auto title = find<engine::ImageView>(item, "title");
        // Either image file is enough to count as art. With neither, both views are hidden and the
        // button shows its index, "0" for the first.
        const bool hasArt = fileExists(buttonImage(name)) || fileExists(titleImage(name));
        if (button)
            button->setTitleText(hasArt ? std::string() : std::to_string(i));
        for (const auto& [view, path] : {std::pair{image, buttonImage(name)}, std::pair{title, titleImage(name)}}) {
            if (!view)
                continue;
            view->setVisible(hasArt);
            if (hasArt)
                view->loadTexture(path);
        }
        if (button)
            button->addClickEventListener([this, plugin](engine::Widget&) { createOrder(plugin); });
        _payList->pushBackCustomItem(item);
    }
    fitList(plugins.size());
}

// Fits the list to exactly one or two buttons; with more it keeps the layout's width. Two buttons
// 200 wide with a margin of 10 give 200 * 2 + 10 * 1 = 410.
void RechargePayLayer::fitList(size_t count)
{
    if (!_payList || !_buttonModel || count == 0 || count > 2)
        return;
    const float width = _buttonModel->getContentSize().width;
    const float n = static_cast<float>(count);
    _payList->setContentSize({width * n + _payList->getItemsMargin() * (n - 1), _payList->getContentSize().height});
}

void RechargePayLayer::createOrder(const std::shared_ptr<host::PayPlugin>& plugin)
{
    if (!plugin)
        return;
    // Up before the payment starts, so a reply that arrives during the call finds it already
    // shown.
    host::WaitingLayer::show(true);
    thePayEventMgr().payInPlugin(_recharge, plugin);
}

void RechargePayLayer::onEnter()
{
    DialogBase::onEnter();
    showEnterAnimation(_rootNode);
}

void RechargePayLayer::onExit()
{
    DialogBase::onExit();
    theHallEventMgr().sendUiHandler(HallEventType::EVENT_CLOSE_PAY_LAYER);
}

void RechargePayLayer::onTouchEnded(engine::Touch& touch, engine::Event&)
{
    if (!_payBg || !_payBg->getWorldBoundingBox().containsPoint(touch.getLocation()))
        onClose();
}

void RechargePayLayer::onClose()
{
    // A second tap during the close would otherwise send the event again.
    if (isClosing())
        return;
    theHallEventMgr().sendUiHandler(HallEventType::EVENT_CLOSE_PAY_LAYER);
    closeOnce(false);
}

} // namespace hall
