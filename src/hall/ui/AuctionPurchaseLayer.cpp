/*
 * Confirms and sends the purchase of one auction. A press on the buy button first compares the
 * price with the player's wealth: a shortfall leads to a message box and perhaps the shop,
 * otherwise the request goes out under the waiting indicator. onBought takes the answer, tells the
 * auction house through m_house on success and closes the dialog in either case.
 */
#include "hall/ui/AuctionPurchaseLayer.h"

#include <nlohmann/json_fwd.hpp>

#include "engine/base/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/ui/Widget.h"
#include "hall/common/NodeDisplay.h"
#include "hall/common/TextUtil.h"
#include "hall/config/ClientString.h"
#include "hall/config/HallConstants.h"
#include "hall/core/TmApiRequest.h"
#include "hall/core/WebAnswer.h"
#include "hall/init/HallStartup.h"
#include "hall/ui/ToastLayer.h"
#include "host/HostObjects.h"
#include "host/MessageBoxLayer.h"
#include "host/Myself.h"

namespace hall {

namespace {

// The shop is added to the running scene and not to the dialog, which closes right after this
// call. If there is no shop node or no scene, nothing opens.
void openShop()
{
    auto shop = theModuleRegistry().create<RechargeSceneScreen>(std::string(UIBehave) + ".ui.RechargeScene");
    auto scene = engine::Director::instance().getRunningScene();
    if (auto node = nodeOf(shop); node && scene)
        scene->addChild(node);
}

} // namespace

AuctionPurchaseLayer::AuctionPurchaseLayer(Key key, AuctionOrder order, AuctionHouseLink house)
    : DialogBase(key), m_order(std::move(order)), m_house(std::move(house))
{
    setName("AuctionPurchaseLayer");
}

std::shared_ptr<AuctionPurchaseLayer> AuctionPurchaseLayer::createWithData(AuctionOrder order, AuctionHouseLink house)
{
    return make<AuctionPurchaseLayer>(std::move(order), std::move(house));
}

void AuctionPurchaseLayer::onCreate()
{
    loadLayout(kLayout);
    m_panel = find("bg_img");
    fill();
    if (auto buy = find<engine::Widget>("confirm_btn"))
        buy->addClickEventListener([this](engine::Widget&) { confirm(); });
    if (auto exit = find<engine::Widget>("exit_btn"))
        exit->addClickEventListener([this](engine::Widget&) { onClose(); });
}

void AuctionPurchaseLayer::fill()
{
    const TextUtil::WealthDisplay price = TextUtil::wealthConvertion(m_order.AuctionPrice);
    setNodeText(find("amount_text"), price.text());
    showNode(find("wan_img"), price.unit == 0);
    showNode(find("yi_img"), price.unit == 1);
    setNodeText(find("item_info"), m_order.ItemAuctionName);
    setNodeText(find("count_text"), std::to_string(m_order.AuctionCount));
    setNodeText(find("nickname_text"), m_order.AuctioneerNickname);
    setNodeText(find("seller_id_text"), std::to_string(m_order.AuctioneerId));
}

void AuctionPurchaseLayer::onEnter() { showEnterAnimation(_rootNode); }

void AuctionPurchaseLayer::confirm()
{
    // A second press while the indicator is up would send the same purchase again.
    if (isWaiting() || isClosing())
        return;
    // Without a host the wealth counts as 0, so any positive price leads to the recharge offer. A
    // price equal to the wealth passes.
    const int64_t wealth = host::hostExists() ? host::theMyself().GetWealth() : 0;
    if (m_order.AuctionPrice > wealth) {
        offerRecharge();
        return;
    }
    if (m_panel)
        m_waiting.show(*m_panel);
    theTmApiRequest().requestAuctionBuyProps(
        m_order.ItemAuctionId, {lifetime(), [this](bool ok, const nlohmann::json& data) { onBought(WebAnswer::decode(ok, data)); }});
}

void AuctionPurchaseLayer::offerRecharge()
{
    std::weak_ptr<engine::Node> alive = self();
    host::MessageBoxLayer::show(std::string(ClientString::STRING_WEALTH_NOT_ENOUGH_RECHARGE), HallConstants::MSGBOX_TYPE_OK_CANCEL,
                                [alive](host::MessageBoxLayer& box) {
                                    // Either choice closes the dialog; only OK opens the shop
                                    // first. The box can outlast the dialog, so the dialog is held
                                    // weakly and locked here.
                                    if (box.getResult() == HallConstants::MSGBOX_RESULT_OK)
                                        openShop();
                                    if (auto dialog = std::dynamic_pointer_cast<AuctionPurchaseLayer>(alive.lock()))
                                        dialog->onClose();
                                });
}

void AuctionPurchaseLayer::onBought(const WebAnswer& answer)
{
    m_waiting.remove();
    if (answer.arrived && answer.isSuccess) {
        // The link may be empty or its layer gone; the success toast still shows and the dialog
        // still closes.
        if (auto house = m_house.lock())
            house->onPaySuccessCallback();
        ToastLayer::show(ClientString::STRING_AUCTION_BUY_PROPS_SUCCESS);
    } else {
        ToastLayer::show(answer.messageOr(ClientString::STRING_AUCTION_BUY_PROPS_FAIL));
    }
    onClose();
}

void AuctionPurchaseLayer::onClose()
{
    // The dialog may close before the answer comes, when onBought has not yet removed the
    // indicator.
    closeOnce(true, [this] { m_waiting.remove(); });
}

} // namespace hall
