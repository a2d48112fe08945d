// A new auction's order code, with a button that copies a share text carrying it (so that a
// buyer pastes it into the auction house's search). Closing reloads the house's package page.
#pragma once

#include <memory>
#include <string>

#include "hall/common/DialogBase.h"
#include "hall/common/HallScreens.h"

namespace hall {

class AuctionSellSuccessLayer : public DialogBase, public AuctionSellSuccessScreen {
public:
    static constexpr const char* kLayout = "ui/ui_3/auction_sold_success_ui.csb";

    AuctionSellSuccessLayer(Key key, std::string code, AuctionHouseLink house);
    static std::shared_ptr<AuctionSellSuccessLayer> createWithData(std::string code, AuctionHouseLink house = {});

    // The text the copy button puts on the clipboard.
    std::string shareText() const;
    void onClose() override;

protected:
    void onCreate() override;
    void onEnter() override;

private:
    void copyOrder();

    std::string m_code;
    AuctionHouseLink m_house;
};

} // namespace hall
