// Buying an auction found by its order code: the lot, its price and seller, and one buy button.
// A player short of the price is offered the shop instead; otherwise the purchase is sent with
// the dialog's own spinner up, and the dialog closes after its answer (a success removes the row
// from the auction house's search list).
#pragma once

#include <memory>

#include "hall/common/AuctionRecords.h"
#include "hall/common/DialogBase.h"
#include "hall/common/LocalWaitingIndicator.h"
#include "hall/common/HallScreens.h"

namespace hall {

class WebAnswer;

class AuctionPurchaseLayer : public DialogBase, public AuctionPurchaseScreen {
public:
    static constexpr const char* kLayout = "ui/ui_3/auction_purchase_ui.csb";

    AuctionPurchaseLayer(Key key, AuctionOrder order, AuctionHouseLink house);
    static std::shared_ptr<AuctionPurchaseLayer> createWithData(AuctionOrder order, AuctionHouseLink house = {});

    void onClose() override;
    bool isWaiting() const { return m_waiting.isShown(); }

protected:
    void onCreate() override;
    void onEnter() override;

private:
    void fill();
    void confirm();
    void offerRecharge();
    void onBought(const WebAnswer& answer);

    AuctionOrder m_order;
    AuctionHouseLink m_house;
    engine::NodePtr m_panel;
    LocalWaitingIndicator m_waiting;
};

} // namespace hall
