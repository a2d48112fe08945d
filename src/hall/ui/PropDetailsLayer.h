// One catalogue item with its description and prices: the player picks a count (1 to 99, by
// the buttons or the count box) and buys it over the lobby in wealth or in ZC. A success keeps
// the dialog open with the reward pop-up; a refusal closes it (after offering the shop when the
// player lacks wealth or ZC). It takes every purchase answer that arrives while it is open.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "hall/common/TextFieldDialog.h"
#include "hall/common/HallScreens.h"

namespace engine {
class Button;
class ImageView;
class Text;
class Widget;
} // namespace engine

namespace host {
class ItemPrototype;
class WaitingLayer;
} // namespace host

namespace hall {

class PropDetailsLayer : public TextFieldDialog, public PropDetailsScreen {
public:
    static constexpr const char* kLayout = "ui/ui_3/props_details_layer.csb";
    static constexpr int kMaxCount = 99;
    // The currency flags of the two purchase buttons.
    static constexpr int kPayZc = 0, kPayWealth = 1;
    static constexpr engine::Color4B kNormalPrice{162, 90, 44, 255};
    static constexpr engine::Color4B kTooDear{255, 0, 0, 255};

    PropDetailsLayer(Key key, std::optional<engine::Color4B> mask, std::shared_ptr<host::ItemPrototype> item);
    static std::shared_ptr<PropDetailsLayer> create(std::shared_ptr<host::ItemPrototype> item,
                                                    std::optional<engine::Color4B> mask = std::nullopt);

    void onPurchaseBtnClick(int currencyFlag);
    void handlePurchaseResult(int result);
    void setCount(int count);
    int count() const { return m_count; }
    void onClose() override;

    static void showRechargeSceneWithWealth();
    static void showRechargeSceneWithZC();

protected:
    void onCreate() override;
    void onEnter() override;

private:
    void fillItem();
    void refreshPrices();
    void placeButtons();
    void onCountEdited(const std::string& typed);
    void showWaiting(bool on);
    void offerShop(std::string_view text, void (*open)());
    void closeAfterToast(std::string_view text);
    void showReward();

    std::shared_ptr<host::ItemPrototype> _item;
    int m_count = 1;
    std::shared_ptr<engine::Widget> _panel;
    std::shared_ptr<engine::Text> _countText;
    std::shared_ptr<engine::Button> _minusBtn, _plusBtn, _wealthBtn, _zcBtn;
    std::shared_ptr<engine::Text> _firstPrice, _secondPrice, _orText;
    std::shared_ptr<engine::ImageView> _firstIcon, _secondIcon;
    engine::EditBoxPtr _countBox;
    std::shared_ptr<host::WaitingLayer> _waiting;
};

} // namespace hall
