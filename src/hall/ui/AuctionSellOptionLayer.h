// Putting a package item up for sale: how many (plus, minus or typed, from 1 to what the player
// holds and at most 99) and at what price (typed, or raised by the three step buttons). A refusal
// keeps the dialog open with the server's message; a sale opens the sell-success dialog in the
// auction house in its place.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "engine/ui/EditBox.h"
#include "hall/common/AuctionRecords.h"
#include "hall/common/TextFieldDialog.h"
#include "hall/common/HallScreens.h"

namespace engine {
class Text;
class Widget;
} // namespace engine

namespace hall {

class AuctionSellOptionLayer : public TextFieldDialog, public AuctionSellOptionScreen {
public:
    static constexpr const char* kLayout = "ui/ui_3/auction_sell_ui.csb";
    static constexpr float kIosLift = 40;

    AuctionSellOptionLayer(Key key, AuctionPackageItem item, AuctionHouseLink house);
    static std::shared_ptr<AuctionSellOptionLayer> createWithData(AuctionPackageItem item, AuctionHouseLink house = {});

    void onClose() override;

    // What the dialog shows (none while its box is being edited).
    std::optional<int64_t> count() const { return m_count; }
    std::optional<int64_t> price() const { return m_price; }

protected:
    void onCreate() override;
    void onEnter() override;

private:
    void fill();
    void bindButtons();
    void makeBoxes();
    void changeCount(int64_t by);
    void addToPrice(int tag);
    void showCount();
    void showPrice();
    void confirm();
    void onPutUp(bool ok, const nlohmann::json& data);

    AuctionPackageItem m_item;
    AuctionHouseLink m_house;
    std::optional<int64_t> m_count;
    std::optional<int64_t> m_price;
    bool m_putting = false; // the put-up request is out, under the global waiting layer
    std::shared_ptr<engine::Text> m_countText;
    std::shared_ptr<engine::Text> m_priceText;
    std::shared_ptr<engine::Widget> m_addBtn;
    std::shared_ptr<engine::Widget> m_reduceBtn;
    engine::EditBoxPtr m_countBox;
    engine::EditBoxPtr m_priceBox;
};

} // namespace hall
