/*
 * Shows a new auction's order code and lets the player copy it inside a share text. The code and
 * the auction house link come in through createWithData, and onCreate fills the layout and wires
 * the buttons. Copying ends in onClose, the same exit the close buttons take, which asks the house
 * to refresh its package page.
 */
#include "hall/ui/AuctionSellSuccessLayer.h"

#include "engine/ui/Widget.h"
#include "hall/common/NodeDisplay.h"
#include "hall/config/ClientString.h"
#include "hall/ui/AuctionRules.h"
#include "hall/ui/ToastLayer.h"
#include "host/AppDelegateBase.h"
#include "host/ConfigMgr.h"
#include "host/GameInfo.h"
#include "host/HostObjects.h"
#include "host/ObjectMgr.h"

namespace hall {

namespace {

// The app's main game, or the hall's own name when it has none.
std::string mainGameName()
{
    // No host, a game id of 0 and an id that finds no game all fall through to the client name
    // below.
    if (host::hostExists())
        if (const uint32_t id = host::theConfigMgr().GetGameId(); id != 0)
            if (auto game = host::theObjectMgr().GetGame(id))
                return game->GetName();
    return std::string(ClientString::STRING_CLIENT_NAME);
}

} // namespace

AuctionSellSuccessLayer::AuctionSellSuccessLayer(Key key, std::string code, AuctionHouseLink house)
    : DialogBase(key), m_code(std::move(code)), m_house(std::move(house))
{
    setName("AuctionSellSuccessLayer");
}

std::shared_ptr<AuctionSellSuccessLayer> AuctionSellSuccessLayer::createWithData(std::string code, AuctionHouseLink house)
{
    return make<AuctionSellSuccessLayer>(std::move(code), std::move(house));
}

void AuctionSellSuccessLayer::onCreate()
{
    loadLayout(kLayout);
    setNodeText(find("order_text"), m_code);
    for (const char* name : {"close_btn", "exit_btn"})
        if (auto button = find<engine::Widget>(name))
            button->addClickEventListener([this](engine::Widget&) { onClose(); });
    if (auto copy = find<engine::Widget>("copy_order_btn"))
        copy->addClickEventListener([this](engine::Widget&) { copyOrder(); });
}

void AuctionSellSuccessLayer::onEnter() { showEnterAnimation(_rootNode); }

std::string AuctionSellSuccessLayer::shareText() const
{
    return AuctionRules::shareText(std::string(ClientString::STRING_AUCTION_ITEM_TEXT), mainGameName(), m_code);
}

void AuctionSellSuccessLayer::copyOrder()
{
    // A tap that lands while the dialog is already closing must not copy and toast again.
    if (isClosing())
        return;
    if (host::hostExists())
        host::theAppDelegateBase().copyToClipboard(shareText());
    ToastLayer::show(ClientString::STRING_COPY_RIGHT);
    onClose();
}

void AuctionSellSuccessLayer::onClose()
{
    // The link does not keep the house alive, so it is locked first and the refresh is skipped if
    // the house has gone.
    closeOnce(true, [this] {
        if (auto house = m_house.lock())
            house->refreshMinePackage();
    });
}

} // namespace hall
