/*
 * Shows one auction as a read-only dialog. It keeps its own copy of the order, and onCreate loads
 * the layout, writes the texts once through fill and then ties both buttons to onClose.
 */
#include "hall/ui/AuctionOrderInfoLayer.h"

#include "engine/ui/Widget.h"
#include "hall/common/NodeDisplay.h"
#include "hall/common/TextUtil.h"
#include "hall/config/ClientString.h"
#include "hall/config/HallConstants.h"
#include "host/HostObjects.h"
#include "host/Myself.h"

namespace hall {

AuctionOrderInfoLayer::AuctionOrderInfoLayer(Key key, AuctionOrder order) : DialogBase(key), m_order(std::move(order))
{
    setName("AuctionOrderInfoLayer");
}

std::shared_ptr<AuctionOrderInfoLayer> AuctionOrderInfoLayer::createWithData(AuctionOrder order)
{
    return make<AuctionOrderInfoLayer>(std::move(order));
}

void AuctionOrderInfoLayer::onCreate()
{
    loadLayout(kLayout);
    fill();
    for (const char* name : {"close_btn", "confirm_btn"})
        if (auto button = find<engine::Widget>(name))
            button->addClickEventListener([this](engine::Widget&) { onClose(); });
}

void AuctionOrderInfoLayer::fill()
{
    // Without a host the id is 0, so the texts can still be filled.
    const int64_t me = host::hostExists() ? int64_t(host::theMyself().GetId()) : 0;
    // Only a sold auction of the player's own names the dealer; any other order names the
    // auctioneer. With AuctioneerId 7 and DealerId 9, player 7 sees 9 and player 9 sees 7.
    const bool iSold = m_order.AuctionStatus == HallConstants::AUCTION_ITEM_STATE_SOLD && m_order.AuctioneerId == me;
    const std::string side(iSold ? ClientString::STRING_AUCTION_TRADER_PURCHASER : ClientString::STRING_AUCTION_TRADER_SELLER);
    setNodeText(find("seller_tip"), side + "：");
    setNodeText(find("seller_id_tip"), side + "ID：");
    setNodeText(find("seller_text"), iSold ? m_order.DealerNickName : m_order.AuctioneerNickname);
    setNodeText(find("seller_id_text"), std::to_string(iSold ? m_order.DealerId : m_order.AuctioneerId));
    setNodeText(find("buy_time_text"), m_order.DealTime);
    setNodeText(find("buy_item_text"), m_order.ItemAuctionName);
    setNodeText(find("buy_count_text"), std::to_string(m_order.AuctionCount));
    const TextUtil::WealthDisplay paid = TextUtil::wealthConvertion(m_order.AuctionPrice);
    setNodeText(find("pay_amount_text"), paid.text());
    // The amount's text carries no unit, so a picture gives it: wan_img for unit 0, yi_img for
    // unit 1, and neither for another unit.
    showNode(find("wan_img"), paid.unit == 0);
    showNode(find("yi_img"), paid.unit == 1);
}

void AuctionOrderInfoLayer::onEnter() { showEnterAnimation(_rootNode); }

void AuctionOrderInfoLayer::onClose() { closeOnce(true); }

} // namespace hall
