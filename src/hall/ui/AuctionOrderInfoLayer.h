// The details of a finished auction: the other side of the deal (the buyer of what the player
// sold, else the seller), when it was dealt, the lot and what was paid. Filled once; only its
// buttons and the back key close it.
#pragma once

#include <memory>

#include "hall/common/AuctionRecords.h"
#include "hall/common/DialogBase.h"
#include "hall/common/HallScreens.h"

namespace hall {

class AuctionOrderInfoLayer : public DialogBase, public AuctionOrderInfoScreen {
public:
    static constexpr const char* kLayout = "ui/ui_3/auction_order_info_ui.csb";

    AuctionOrderInfoLayer(Key key, AuctionOrder order);
    static std::shared_ptr<AuctionOrderInfoLayer> createWithData(AuctionOrder order);

    void onClose() override;

protected:
    void onCreate() override;
    void onEnter() override;

private:
    void fill();

    AuctionOrder m_order;
};

} // namespace hall
