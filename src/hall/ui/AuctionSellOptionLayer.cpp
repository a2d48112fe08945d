/*
 * Collects a count and a price for one package item and puts it up for sale. m_count and m_price
 * hold the values that are sent; each is emptied when typing in its edit box begins, and the step
 * buttons and confirm refuse to work with an empty one. The edit boxes only take input and are
 * cleared afterwards, as separate text nodes show the values. On success the dialog gives way to
 * the success layer; after a failed answer it stays open.
 */
#include "hall/ui/AuctionSellOptionLayer.h"

#include <nlohmann/json_fwd.hpp>

#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "hall/common/GameClientLibUtil.h"
#include "hall/common/NodeDisplay.h"
#include "hall/config/ClientString.h"
#include "hall/config/HallConstants.h"
#include "hall/core/AuctionAnswers.h"
#include "hall/core/TmApiRequest.h"
#include "hall/ui/AuctionRules.h"
#include "hall/ui/AuctionSellSuccessLayer.h"
#include "hall/ui/ToastLayer.h"
#include "host/MessageBoxLayer.h"
#include "host/WaitingLayer.h"

namespace hall {

namespace {

namespace R = AuctionRules;
using engine::EditBox;

std::string shown(const std::optional<int64_t>& value) { return value ? std::to_string(*value) : std::string(); }

} // namespace

AuctionSellOptionLayer::AuctionSellOptionLayer(Key key, AuctionPackageItem item, AuctionHouseLink house)
    : TextFieldDialog(key), m_item(std::move(item)), m_house(std::move(house))
{
    setName("AuctionSellOptionLayer");
}

std::shared_ptr<AuctionSellOptionLayer> AuctionSellOptionLayer::createWithData(AuctionPackageItem item, AuctionHouseLink house)
{
    return make<AuctionSellOptionLayer>(std::move(item), std::move(house));
}

void AuctionSellOptionLayer::onCreate()
{
    loadLayout(kLayout);
    m_countText = find<engine::Text>("count_text");
    m_priceText = find<engine::Text>("price_text");
    m_addBtn = find<engine::Widget>("add_btn");
    m_reduceBtn = find<engine::Widget>("reduce_btn");
    bindButtons();
    makeBoxes();
    // The first values are shown last, because showCount and showPrice write to the nodes found
    // above.
    fill();
}

void AuctionSellOptionLayer::fill()
{
    if (auto icon = find<engine::ImageView>("item_icon"))
        icon->loadTexture(theGameClientLibUtil().getRewardIconPathAndName(2, m_item.ItemId).icon);
    setNodeText(find("item_name"), m_item.ItemName);
    m_count = 1;
    m_price = R::kStartPrice;
    showCount();
    showPrice();
}

void AuctionSellOptionLayer::bindButtons()
{
    const std::pair<const char*, std::function<void()>> buttons[] = {
        {"close_btn", [this] { onClose(); }},
        {"confirm_btn", [this] { confirm(); }},
        {"add_btn", [this] { changeCount(1); }},
        {"reduce_btn", [this] { changeCount(-1); }},
    };
    // Each listener copies its action, because the buttons array is gone once this method returns.
    for (const auto& [name, action] : buttons)
        if (auto button = find<engine::Widget>(name))
            button->addClickEventListener([action = action](engine::Widget&) { action(); });
    // The three price buttons share one handler, which tells them apart by the tag that priceStep
    // looks up.
    for (const char* name : {"price_btn_1", "price_btn_2", "price_btn_3"})
        if (auto button = find<engine::Widget>(name))
            button->addClickEventListener([this](engine::Widget& pressed) { addToPrice(pressed.getTag()); });
}

void AuctionSellOptionLayer::makeBoxes()
{
    Field count = field(R::kCountDigits, 0, EditBox::InputMode::Numeric);
    // An empty count blanks the text node and holds back the step buttons and confirm until the
    // typing ends.
    count.onBegin = [this](EditBox&) {
        m_count.reset();
        showCount();
    };
    count.onEnd = [this](EditBox& box) {
        // With 5 held, typing 12 gives 5 and typing nothing gives 1, so the count is set again
        // whatever was typed.
        m_count = R::typedCount(box.getText(), m_item.ItemCount);
        box.setText("");
        showCount();
    };
    m_countBox = makeEditBox("count_edit", count);

    Field price = field(R::kPriceDigits, kIosLift, EditBox::InputMode::Numeric);
    price.onBegin = [this](EditBox&) {
        m_price.reset();
        showPrice();
    };
    price.onReturn = [this](EditBox& box) {
        // A box of anything but digits counts as empty.
        m_price = R::digits(box.getText()).value_or(R::kStartPrice);
        box.setText("");
        showPrice();
    };
    m_priceBox = makeEditBox("price_edit", price);
    for (const auto& box : {m_countBox, m_priceBox})
        if (box)
            box->setText("");
}

void AuctionSellOptionLayer::onEnter() { showEnterAnimation(_rootNode); }

void AuctionSellOptionLayer::showCount()
{
    if (m_countText)
        m_countText->setString(shown(m_count));
    // While the count is empty the buttons keep their last state; changeCount itself turns the
    // presses away.
    if (!m_count)
        return;
    // With 150 held the limit is 99, so the add button goes off at 99, and the reduce button at 1.
    if (m_addBtn)
        m_addBtn->setEnabled(*m_count < R::countLimit(m_item.ItemCount));
    if (m_reduceBtn)
        m_reduceBtn->setEnabled(*m_count > 1);
}

void AuctionSellOptionLayer::showPrice()
{
    if (m_priceText)
        m_priceText->setString(shown(m_price));
}

void AuctionSellOptionLayer::changeCount(int64_t by)
{
    if (!m_count || !m_price)
        return;
    const int64_t next = *m_count + by;
    if (next < 1 || next > R::countLimit(m_item.ItemCount))
        return;
    m_count = next;
    showCount();
}

void AuctionSellOptionLayer::addToPrice(int tag)
{
    const auto step = R::priceStep(tag);
    if (!step || !m_count || !m_price)
        return;
    // From the starting price of 100000, tag 12 leads to 1100000.
    m_price = *m_price + *step;
    showPrice();
}

void AuctionSellOptionLayer::confirm()
{
    if (isClosing())
        return;
    host::WaitingLayer::show(true);
    if (!m_count || !m_price) {
        host::WaitingLayer::show(false);
        ToastLayer::show(ClientString::STRING_AUCTION_WRONG_PARAM);
        return;
    }
    // onClose reads this to know whether the overlay is this dialog's to take down.
    m_putting = true;
    theTmApiRequest().requestAuctionItem(m_item.ItemId, *m_price, *m_count,
                                         {lifetime(), [this](bool ok, const nlohmann::json& data) { onPutUp(ok, data); }});
}

void AuctionSellOptionLayer::onPutUp(bool ok, const nlohmann::json& data)
{
    m_putting = false;
    host::WaitingLayer::show(false);
    const auto answer = AuctionAnswers::putUpOf(ok, data);
    // Without an answer the dialog stays open with its count and price, so the player can confirm
    // again.
    if (!answer.arrived)
        return;
    if (!answer.isSuccess) {
        host::MessageBoxLayer::show(answer.message.value_or(""), HallConstants::MSGBOX_TYPE_OK);
        return;
    }
    // The success layer goes to the parent, because this dialog is about to close and would take a
    // child of its own with it. The parent has to be asked for before closeOnce.
    if (auto* house = getParent())
        house->addChild(AuctionSellSuccessLayer::createWithData(answer.record.ItemAuctionCode, m_house));
    // The overlay is already down and m_putting cleared, so no cleanup needs to be passed.
    closeOnce(false);
}

void AuctionSellOptionLayer::onClose()
{
    closeOnce(true, [this] {
        // The answer will find the dialog gone: the overlay it put up goes now.
        if (m_putting)
            host::WaitingLayer::show(false);
        m_putting = false;
    });
}

} // namespace hall
