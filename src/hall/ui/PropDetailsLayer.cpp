/*
 * Fills the dialog from one item, keeps the chosen count within range and turns a purchase answer
 * into a pop-up, a shop offer or a close. The buttons and the count box all change the count
 * through setCount, which redraws the label, the button states and the prices together. A purchase
 * runs from onPurchaseBtnClick, which puts up the waiting layer and sends the packet, to
 * handlePurchaseResult, which takes the layer down and picks the outcome by result code. The item
 * is set at construction and stays the same, so the buttons are placed only once.
 */
#include "hall/ui/PropDetailsLayer.h"

#include <charconv>
#include <cstdio>

#include "engine/base/Director.h"
#include "engine/base/JsonText.h"
#include "engine/nodes/Scene.h"
#include "engine/platform/FileUtils.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "hall/mgrs/GameClientLibUtil.h"
#include "hall/common/HallLog.h"
#include "hall/config/AnalyticsEventIds.h"
#include "hall/config/ClientString.h"
#include "hall/config/HallConstants.h"
#include "hall/config/HallResourceReaders.h"
#include "hall/config/ServiceString.h"
#include "hall/common/ModuleRegistry.h"
#include "hall/mgrs/HallEventMgr.h"
#include "hall/mgrs/HallEventType.h"
#include "hall/ui/RechargePropPanel.h"
#include "hall/ui/RechargeScene.h"
#include "hall/ui/RewardsPopUp.h"
#include "hall/ui/ToastLayer.h"
#include "host/HostObjects.h"
#include "host/ItemPrototype.h"
#include "host/MessageBoxLayer.h"
#include "host/WaitingLayer.h"

namespace hall {

namespace {

namespace BuyItemResult = ServiceString::BuyItemResult;

// refreshPrices loads these at run time because the first price slot may hold either currency.
constexpr const char* kWealthIcon = "images/Misc3/wealth_img.png";
constexpr const char* kZcIcon = "images/Misc3/zc_img.png";

// Places `piece` right after the end of `before` on its line (same parent, left-anchored
// pieces); returns `piece` for the next one.
engine::Node* after(const engine::Node* before, engine::Node* piece, float gap = 6)
{
    // A missing or hidden piece is skipped and the line goes on from `before`, so it leaves no
    // hole.
    if (!piece || !piece->isVisible())
        return const_cast<engine::Node*>(before);
    // Position x refers to the anchor, hence the added share of the width: after a piece ending at
    // 100, one 40 wide with anchor 0.5 goes to 100 + 6 + 20 = 126, and its left edge is at 106.
    // With no `before` the piece keeps its place from the layout.
    if (before)
        piece->setPositionX(before->getBoundingBox().maxX() + gap + piece->getContentSize().width * piece->getAnchorPoint().x);
    return piece;
}

} // namespace

PropDetailsLayer::PropDetailsLayer(Key key, std::optional<engine::Color4B> mask, std::shared_ptr<host::ItemPrototype> item)
    : TextFieldDialog(key, mask), _item(std::move(item))
{
    setName("PropDetailsLayer");
}

std::shared_ptr<PropDetailsLayer> PropDetailsLayer::create(std::shared_ptr<host::ItemPrototype> item,
                                                           std::optional<engine::Color4B> mask)
{
    return make<PropDetailsLayer>(mask, std::move(item));
}

// The order matters: the nodes are looked up first, because fillItem, setCount and placeButtons
// work on them, and the first setCount draws the label, the button states and the prices.
void PropDetailsLayer::onCreate()
{
    loadLayout(kLayout);
    _panel = find<engine::Widget>("bg_img");
    if (auto close = find<engine::Widget>("close_btn"))
        close->addClickEventListener([this](engine::Widget&) { onClose(); });
    _countText = find<engine::Text>("count_text");
    _minusBtn = find<engine::Button>("minus_btn");
    _plusBtn = find<engine::Button>("plus_btn");
    _wealthBtn = find<engine::Button>("wealth_buy_btn");
    _zcBtn = find<engine::Button>("zc_buy_btn");
    _firstPrice = find<engine::Text>("first_price");
    _secondPrice = find<engine::Text>("second_price");
    _orText = find<engine::Text>("or_text");
    _firstIcon = find<engine::ImageView>("first_icon");
    _secondIcon = find<engine::ImageView>("second_icon");
    // Both handlers may ask for a count out of range, since setCount limits it.
    if (_minusBtn)
        _minusBtn->addClickEventListener([this](engine::Widget&) { setCount(m_count - 1); });
    if (_plusBtn)
        _plusBtn->addClickEventListener([this](engine::Widget&) { setCount(m_count + 1); });
    if (_wealthBtn)
        _wealthBtn->addClickEventListener([this](engine::Widget&) { onPurchaseBtnClick(kPayWealth); });
    if (_zcBtn)
        _zcBtn->addClickEventListener([this](engine::Widget&) { onPurchaseBtnClick(kPayZc); });
    // Two characters are enough for the largest count, 99. The label is emptied when editing
    // begins, so that the old count does not stand beside the typed one; onCountEdited brings it
    // back through setCount.
    Field countField = field(2, 0, engine::EditBox::InputMode::Numeric);
    countField.onBegin = [this](engine::EditBox&) {
        if (_countText)
            _countText->setString("");
    };
    if ((_countBox = makeEditBox("count_textfield", countField)))
        _countBox->onEditingDidEnd = [this](engine::EditBox& box) { onCountEdited(box.getText()); };
    fillItem();
    setCount(1);
    placeButtons();
    // Both purchase events end in the same handler, as the request can go out as either of two
    // packets and the result codes are read alike.
    listen(HallEventType::EVENT_BUY_MALL, [this](int result) { handlePurchaseResult(result); });
    listen(HallEventType::EVENT_BUY_ITEM, [this](int result) { handlePurchaseResult(result); });
}

void PropDetailsLayer::onEnter() { showEnterAnimation(_rootNode); }

// Without an item the texts and the picture stay as the layout has them, and only a warning is
// logged.
void PropDetailsLayer::fillItem()
{
    if (!_item) {
        hallWarn("PropDetailsLayer: no item to show");
        return;
    }
    if (auto name = find<engine::Text>("name_text"))
        name->setString(_item->name);
    if (auto intro = find<engine::Text>("intro_text"))
        intro->setString(_item->intro);
    char path[64];
    // The image id is padded to three digits: 7 gives items/img/007.png, while 1234 keeps its
    // four. If the file does not exist, the layout's own picture stays.
    std::snprintf(path, sizeof path, "items/img/%03u.png", _item->imageId);
    if (engine::FileUtils::instance().isFileExist(path))
        if (auto picture = find<engine::ImageView>("item_img"))
            picture->loadTexture(path);
}

// The one place that changes m_count after construction, so the label, both buttons and the prices
// cannot drift apart. The count is clamped first: 0 becomes 1 and 120 becomes 99. At either end
// the button that would lead further is disabled.
void PropDetailsLayer::setCount(int count)
{
    m_count = std::clamp(count, 1, kMaxCount);
    if (_countText)
        _countText->setString(std::to_string(m_count));
    if (_plusBtn)
        _plusBtn->setEnabled(m_count < kMaxCount);
    if (_minusBtn)
        _minusBtn->setEnabled(m_count > 1);
    refreshPrices();
}

// The whole text must be a number, otherwise the count falls back to 1. "12" gives 12; an empty
// text fails to parse and "1a" stops before its end, so both give 1; "0" parses but is raised to 1
// by setCount.
void PropDetailsLayer::onCountEdited(const std::string& typed)
{
    int typedCount = 0;
    const auto [end, error] = std::from_chars(typed.data(), typed.data() + typed.size(), typedCount);
    setCount(error == std::errc() && end == typed.data() + typed.size() ? typedCount : 1);
    // The box is only for typing; the accepted count is shown by the label.
    if (_countBox)
        _countBox->setText("");
}

// A price above 0 means the item is sold in that currency. Wealth takes the first slot when it has
// a price, otherwise ZC does; the second slot and the "or" text appear only when both are priced.
// With a wealth price of 500, no ZC price and a count of 3, the first slot shows 1500 and the
// second is hidden.
void PropDetailsLayer::refreshPrices()
{
    if (!_item)
        return;
    const bool wealth = _item->price > 0;
    const bool zc = _item->zcPrice > 0;
    auto& me = host::theMyself();
    const auto show = [](const std::shared_ptr<engine::Text>& text, const std::shared_ptr<engine::ImageView>& icon,
                         int64_t total, int64_t balance, const char* image) {
        if (text) {
            text->setVisible(true);
            text->setString(std::to_string(total));
            // A total equal to the balance is still affordable and keeps the normal colour. Red is
            // only a hint: the purchase buttons stay enabled and the answer to the request
            // decides.
            text->setTextColor(total > balance ? kTooDear : kNormalPrice);
        }
        if (icon) {
            icon->setVisible(true);
            icon->loadTexture(image);
        }
    };
    if (wealth)
        show(_firstPrice, _firstIcon, _item->price * m_count, me.GetWealth(), kWealthIcon);
    else
        show(_firstPrice, _firstIcon, _item->zcPrice * m_count, me.GetGold(), kZcIcon);
    const bool both = wealth && zc;
    if (both)
        show(_secondPrice, _secondIcon, _item->zcPrice * m_count, me.GetGold(), kZcIcon);
    for (const engine::NodePtr& piece : {engine::NodePtr(_orText), engine::NodePtr(_secondPrice), engine::NodePtr(_secondIcon)})
        if (piece && !both)
            piece->setVisible(false);
    if (_orText && both)
        _orText->setVisible(true);
    // Runs last because after() needs the final visibility and the widths of the new texts. The
    // first icon stays where it is and starts the line; each visible piece then follows the one
    // before it.
    engine::Node* line = after(nullptr, _firstIcon.get());
    for (engine::Node* piece : {static_cast<engine::Node*>(_firstPrice.get()), static_cast<engine::Node*>(_orText.get()),
                                static_cast<engine::Node*>(_secondIcon.get()), static_cast<engine::Node*>(_secondPrice.get())})
        line = after(line, piece);
}

void PropDetailsLayer::placeButtons()
{
    const bool wealth = _item && _item->price > 0;
    const bool zc = _item && _item->zcPrice > 0;
    if (_wealthBtn)
        _wealthBtn->setVisible(wealth);
    if (_zcBtn)
        _zcBtn->setVisible(zc);
    // With both buttons or neither there is nothing to centre. A single button moves to half the
    // panel's width, for example 300 in a panel 600 wide.
    if (wealth == zc || !_panel)
        return;
    if (auto alone = wealth ? _wealthBtn : _zcBtn)
        alone->setPositionX(_panel->getContentSize().width / 2);
}

// The local refusals come first, so they show a toast without putting up the waiting layer or
// sending anything, and the dialog stays open.
void PropDetailsLayer::onPurchaseBtnClick(int currencyFlag)
{
    if (!_item)
        return;
    auto& me = host::theMyself();
    // The minimum wealth for this item applies whichever button was pressed and whatever the count
    // is.
    if (_item->itemId == HallConstants::ITEM_BIG_HORN && me.GetWealth() < HallConstants::BUY_BIG_HORN_MIN_WEALITH) {
        ToastLayer::show(ClientString::STRING_NO_ENOUGH_WEALTH_BUY_BIG_HORN);
        return;
    }
    // All three conditions must hold; on another platform, or with another kind of login, the
    // request goes out.
    if (_item->itemId == HallConstants::ITEM_RENAME_CARD && host::hostPlatform() == host::Platform::Android &&
        RechargePropPanel::isThirdLogin()) {
        ToastLayer::show(ClientString::STRING_WECHAT_USER_BUY_RENAME_CARD);
        return;
    }
    showWaiting(true);
    const auto count = static_cast<uint32_t>(m_count);
    // An item without a mall id is bought by its item id, and that packet carries no currency
    // flag; the mall packet passes on the flag of the pressed button.
    if (_item->mallid == 0)
        host::thePlazaSession().SendBuyItemPacket(_item->itemId, count, false);
    else
        host::thePlazaSession().SendBuyMallItem(_item->mallid, count, currencyFlag);
}

// The old layer is removed before a new one is made, so at most one exists and repeated calls in
// either direction do no harm.
void PropDetailsLayer::showWaiting(bool on)
{
    if (_waiting) {
        _waiting->removeFromParent();
        _waiting.reset();
    }
    if (!on || !_panel)
        return;
    _waiting = host::WaitingLayer::create();
    _panel->addChild(_waiting, 10);
}

// The waiting layer goes first, whatever the result. A code not listed here closes the dialog
// without a message.
void PropDetailsLayer::handlePurchaseResult(int result)
{
    showWaiting(false);
    switch (result) {
    case BuyItemResult::BUY_ITEM_ERR_SUCCESS: showReward(); return;
    case BuyItemResult::BUY_ITEM_ERR_NOT_ENOUGH_WEALTH:
        offerShop(ClientString::STRING_WEALTH_NOT_ENOUGH_RECHARGE, &showRechargeSceneWithWealth);
        return;
    case BuyItemResult::BUY_ITEM_ERR_NOT_ENOUGH_ZC: {
        // The ZC tab is offered only if the configuration lists at least one pack; with an empty
        // list the player is led to the wealth tab instead.
        const bool hasPacks = engine::jsonArraySize(theHallResourceReaders().getZCJson()) > 0;
        offerShop(ClientString::STRING_ZC_NOT_ENOUGH_RECHARGE, hasPacks ? &showRechargeSceneWithZC : &showRechargeSceneWithWealth);
        return;
    }
    case BuyItemResult::BUY_ITEM_ERR_CANT_FIND: closeAfterToast(ClientString::STRING_ITEM_NO_FIND); return;
    case BuyItemResult::BUY_ITEM_ERR_WEALTH_LOCKED: closeAfterToast(ClientString::STRING_DEPOSIT_WEALTH_ERR_LOCKED); return;
    case BuyItemResult::BUY_ITEM_ERR_DENYED: closeAfterToast(ClientString::STRING_AUCTION_BUY_PROPS_FAIL); return;
    default: onClose(); return;
    }
}

void PropDetailsLayer::offerShop(std::string_view text, void (*open)())
{
    // The box may be answered after this dialog has gone, so the callback holds only a weak
    // reference. `open` is a plain function and works without the dialog. Cancel skips the shop
    // but closes the dialog just the same.
    std::weak_ptr<engine::Node> alive = self();
    host::MessageBoxLayer::show(std::string(text), HallConstants::MSGBOX_TYPE_OK_CANCEL,
                                [alive, open](host::MessageBoxLayer& box) {
                                    if (box.getResult() == HallConstants::MSGBOX_RESULT_OK)
                                        open();
                                    if (auto dialog = std::dynamic_pointer_cast<PropDetailsLayer>(alive.lock()))
                                        dialog->onClose();
                                });
}

void PropDetailsLayer::closeAfterToast(std::string_view text)
{
    ToastLayer::show(text);
    onClose();
}

// Reports the success to analytics, with the numbers turned into text because the map holds
// strings, then shows the item with its count as a reward.
void PropDetailsLayer::showReward()
{
    const host::StrStrMap values{{"ItemId", std::to_string(_item->itemId)},
                                 {"ItemName", _item->name},
                                 {"result", std::to_string(BuyItemResult::BUY_ITEM_ERR_SUCCESS)},
                                 {"msg", ""}};
    host::theAnalyticsMgr().LogEvent(std::string(ANALYTICS_EVENT_ID_BUY_ITEM_RESULT), &values, "pro_details_layer", 0);
    RewardList rewards;
    GameClientLibUtil::rewardConfig(rewards, m_count, RechargePropPanel::itemImage(_item->imageId), _item->name, false);
    showRewardsPopUp(rewards);
}

// Static and without arguments, like its ZC counterpart, so that offerShop can take it as a plain
// function pointer.
void PropDetailsLayer::showRechargeSceneWithWealth() { RechargeScene::showOnTab(RechargeScene::kShowWealth); }

void PropDetailsLayer::showRechargeSceneWithZC() { RechargeScene::showOnTab(RechargeScene::kShowZC); }

// The waiting layer is taken down as part of closing, so a request still unanswered does not leave
// it behind.
void PropDetailsLayer::onClose() { closeOnce(true, [this] { showWaiting(false); }); }

} // namespace hall
