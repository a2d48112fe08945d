/*
 * Sells products for ZC or for money, and chains the two when the player's ZC is short. A click
 * leads to the exchange box, to a money payment, or to a ZC pack bought first while the wanted
 * item waits in _rechargeItem. _paying marks a payment under way: the next gold update then sends
 * the waiting item's exchange, and EVENT_BUY_MALL brings its result. Both confirm boxes act on
 * m_boxProduct, the product last put into a box.
 */
#include "hall/ui/RechargeCurrencyPanel.h"

#include "engine/nodes/TextAtlas.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "hall/config/AnalyticsEventIds.h"
#include "hall/config/ClientString.h"
#include "hall/config/HallConstants.h"
#include "hall/config/ServiceString.h"
#include "hall/core/TmClientLogic.h"
#include "hall/mgrs/HallEventMgr.h"
#include "hall/mgrs/HallEventType.h"
#include "hall/mgrs/PayEventMgr.h"
#include "hall/ui/PayResultPresenter.h"
#include "hall/ui/ToastLayer.h"
#include "host/HostObjects.h"
#include "host/MessageBoxLayer.h"
#include "host/WaitingLayer.h"

namespace hall {

namespace {

// Places each shown piece right after the end of the one before it (same parent).
void lineUp(std::initializer_list<engine::NodePtr> pieces)
{
    const engine::Node* before = nullptr;
    for (const auto& piece : pieces) {
        // A hidden piece takes no room and does not become the reference for the next one.
        if (!piece || !piece->isVisible())
            continue;
        if (before && before->getParent() == piece->getParent()) {
            float end = before->getBoundingBox().maxX();
            // A visible child may reach past its parent's own box. Child boxes are in the parent's
            // space, so for an unscaled piece from 10 to 60 whose child ends at 80, the end is 90.
            for (const auto& child : before->getChildren())
                if (child->isVisible())
                    end = std::max(end, before->getBoundingBox().minX() + child->getBoundingBox().maxX());
            const float width = piece->getContentSize().width * piece->getScaleX();
            // The anchor share of the width turns a left edge into a position: after an end of 90,
            // a piece 40 wide with anchor 0.5 goes to 110.
            piece->setPositionX(end + width * piece->getAnchorPoint().x);
        }
        before = piece.get();
    }
}

// A piece inside another one, placed right after its parent's own end.
void follow(const engine::NodePtr& parent, const engine::NodePtr& piece)
{
    if (parent && piece)
        piece->setPositionX(parent->getContentSize().width + piece->getContentSize().width * piece->getAnchorPoint().x);
}

void setText(const engine::NodePtr& box, const char* name, const std::string& text)
{
    if (!box)
        return;
    if (auto label = std::dynamic_pointer_cast<engine::Text>(box->findDescendantByName(name)))
        label->setString(text);
}

} // namespace

void RechargeCurrencyPanel::onBuild()
{
    buildProducts(m_kind.list());
    _msgBox = find("confirm_msg");
    _rechargeMsgBox = find("confirm_recharge_msg");
    // The listeners read m_boxProduct at the click, not here, so they serve whichever product the
    // box shows by then.
    const std::pair<engine::NodePtr, std::function<void()>> buttons[] = {
        {_msgBox, [this] { excharge(m_boxProduct); }},
        {_rechargeMsgBox, [this] { payWithFirstPlugin(m_boxProduct); }},
    };
    for (const auto& [box, ok] : buttons) {
        if (!box)
            continue;
        // The function is copied into the listener because the buttons array is gone once onBuild
        // returns.
        if (auto okBtn = find<engine::Widget>(box, "ok_btn"))
            okBtn->addClickEventListener([ok = ok](engine::Widget&) { ok(); });
        // The box is held as a raw pointer; a shared one, kept by a listener on the box's own
        // descendant, would form a cycle and keep the box alive.
        if (auto cancel = find<engine::Widget>(box, "cancel_btn"))
            cancel->addClickEventListener([this, box = box.get()](engine::Widget&) {
                if (box == _rechargeMsgBox.get() && !m_kind.cancelEvent.empty())
                    logEvent(m_boxProduct.priceText() + std::string(m_kind.cancelEvent));
                box->setVisible(false);
            });
    }
    listen(HallEventType::EVENT_BUY_MALL, [this](int result) { onBuyMallCallback(result); });
    listen(HallEventType::EVENT_USER_UPDATE, [this] { onUserUpdate(); });
    listen(HallEventType::EVENT_CLOSE_PAY_LAYER, [this] { onPayLayerClose(); });
}

void RechargeCurrencyPanel::fillPrice(const engine::NodePtr& tile, const RechargeProduct& product)
{
    if (!product.hasZcPrice()) {
        showMoneyPrice(tile, product);
        return;
    }
    if (auto price = find<engine::TextAtlas>(tile, "price_text"))
        price->setString(product.zc);
    if (auto icon = find(tile, "zc_img"))
        icon->setVisible(true);
}

void RechargeCurrencyPanel::onRechargeBtnClick(const RechargeProduct& product)
{
    // Forgets the item of an earlier click, which would otherwise be exchanged after a plain money
    // purchase.
    _rechargeItem.reset();
    if (!product.hasZcPrice()) {
        recharge(product);
        return;
    }
    // An exact match is enough: with 100 gold a price of 100 goes straight to the exchange box.
    if (product.zcPrice() <= host::theMyself().GetGold()) {
        showExchangeBox(product);
        return;
    }
    // The pack is sought for the full price, not for the missing part: at a price of 100 with 40
    // gold, it is asked for 100.
    const auto packProduct = RechargeProduct::zcPackFor(product.zcPrice());
    if (!packProduct) {
        // With no fitting pack the exchange is requested anyway, without a confirm box, and
        // onBuyMallCallback reports the outcome.
        excharge(product);
        return;
    }
    // Must be set before recharge, which passes it to the chooser or lets the payment box name it.
    _rechargeItem = product;
    recharge(*packProduct);
}

void RechargeCurrencyPanel::showExchangeBox(const RechargeProduct& product)
{
    if (!_msgBox)
        return;
    m_boxProduct = product;
    setText(_msgBox, "tip_zc", product.zc + std::string(ClientString::STRING_ZC));
    setText(_msgBox, "tip_item", product.name);
    lineUp({_msgBox->findDescendantByName("tip_zc"), _msgBox->findDescendantByName("tip_2"),
            _msgBox->findDescendantByName("tip_item")});
    _msgBox->setVisible(true);
}

void RechargeCurrencyPanel::excharge(const RechargeProduct& product)
{
    if (_msgBox)
        _msgBox->setVisible(false);
    // Stays up until onBuyMallCallback takes it down, whatever the result.
    host::WaitingLayer::show(true);
    _rechargeItem = product;
    // Ends the payment state, so a gold change that follows the exchange does not start another
    // one in onUserUpdate.
    _paying = false;
    host::thePlazaSession().SendBuyMallItem(static_cast<uint32_t>(product.id), 1, 0);
}

void RechargeCurrencyPanel::onBuyMallCallback(int result)
{
    host::WaitingLayer::show(false);
    if (result == ServiceString::BuyItemResult::BUY_ITEM_ERR_SUCCESS)
        ToastLayer::show(ClientString::STRING_EXCHANGE_SUCCEED);
    else
        host::MessageBoxLayer::show(std::string(m_kind.exchangeError), HallConstants::MSGBOX_TYPE_OK);
}

std::string RechargeCurrencyPanel::startEventName(const RechargeProduct& product) const
{
    // With afterPrice set, a price text of 6 and a start event of "_start" give "6_start";
    // otherwise the event stands alone.
    return (m_kind.afterPrice ? product.priceText() : std::string()) + std::string(m_kind.startEvent);
}

void RechargeCurrencyPanel::recharge(const RechargeProduct& product)
{
    if (_msgBox)
        _msgBox->setVisible(false);
    const int count = thePayEventMgr().getIAPCount();
    if (count <= 0) {
        ToastLayer::show(ClientString::STRING_FAILED_TO_GET_DATA);
        return;
    }
    logEvent(startEventName(product), &product);
    // A single payment plugin needs no chooser, only a confirmation; _paying is then set on OK, in
    // payWithFirstPlugin, so a cancelled box leaves no payment marked.
    if (count == 1) {
        showPaymentBox(product);
        return;
    }
    openChooser(product, _rechargeItem);
    _paying = true;
}

void RechargeCurrencyPanel::showPaymentBox(const RechargeProduct& product)
{
    if (!_rechargeMsgBox)
        return;
    m_boxProduct = product;
    auto piece = [this](const char* name) { return _rechargeMsgBox->findDescendantByName(name); };
    setText(_rechargeMsgBox, "tip_zc", product.name + "(￥" + product.priceText() + ")");
    // Only a pack bought for a waiting item has the second part of the message, naming the item's
    // ZC price and the item itself.
    const bool topUp = _rechargeItem.has_value();
    if (topUp) {
        setText(_rechargeMsgBox, "tip_item", _rechargeItem->zc + std::string(ClientString::STRING_ZC));
        setText(_rechargeMsgBox, "tip_wealth", _rechargeItem->name);
    }
    // Texts and visibility come before the lining up, which measures widths and skips hidden
    // pieces.
    for (const char* name : {"tip_item", "tip_wealth"})
        if (auto node = piece(name))
            node->setVisible(topUp);
    lineUp({piece("tip_zc"), piece("tip_2")});
    // tip_1 is placed before tip_item is lined up, because lineUp counts visible children when it
    // looks for the end of a piece.
    follow(piece("tip_item"), piece("tip_1"));
    lineUp({piece("tip_item"), piece("tip_wealth")});
    _rechargeMsgBox->setVisible(true);
}

void RechargeCurrencyPanel::payWithFirstPlugin(const RechargeProduct& product)
{
    if (_rechargeMsgBox)
        _rechargeMsgBox->setVisible(false);
    const auto& plugins = thePayEventMgr().getIAPPlugins();
    // Guards the index below, as the list is read afresh at the click on OK.
    if (plugins.empty())
        return;
    // Set before the payment starts, so a gold update arriving during the call is already taken as
    // its result.
    _paying = true;
    thePayEventMgr().payInPlugin(product, plugins[0]);
}

void RechargeCurrencyPanel::onIAPPluginCallback(int code, const PayMessage& message, const std::string& plugin)
{
    // Only reports and logs the outcome. The exchange of a waiting item hangs on the gold update,
    // not on this callback.
    PayResultPresenter::present(code, message, plugin, PayResultPresenter::Show::Box,
                                {.success =
                                     [] {
                                         logEvent(std::string(ANALYTICS_EVENT_ID_RECHARGE_SUCCESS));
                                         toastPaySuccess();
                                     },
                                 .failed = [] { logEvent(std::string(ANALYTICS_EVENT_ID_RECHARGE_FAILED)); }});
}

void RechargeCurrencyPanel::onUserUpdate()
{
    // Gold changes outside a payment are ignored, as are updates of other fields during one.
    if (!host::theMyself().IsFieldUpdate(ServiceString::UpdateDefine::USER_FIELD_GOLD) || !_paying)
        return;
    // Works on a copy because excharge assigns its argument to _rechargeItem, which would
    // otherwise be that same object. After a plain money purchase it is empty, and just the
    // payment state and the chooser are cleared.
    const auto item = _rechargeItem;
    if (item)
        excharge(*item);
    _paying = false;
    removeChooser();
}

} // namespace hall
