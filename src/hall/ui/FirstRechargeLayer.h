// The one-time first-recharge offer: the product of "recharge/first_recharge.json" with its
// pictures, one pay button per plug-in (with only one, it pays on opening), and its rewards
// after a success, which also retires the offer on this device (First_Recharge_Used). Any
// successful payment heard while it is open counts as the offer's.
#pragma once

#include <memory>
#include <optional>

#include "hall/common/DialogBase.h"
#include "hall/common/OfferRecords.h"
#include "hall/common/HallScreens.h"
#include "hall/mgrs/PayMessage.h"

namespace host {
class PayPlugin;
}

namespace engine {
class ListView;
class Widget;
} // namespace engine

namespace hall {

class FirstRechargeLayer : public DialogBase, public Screen {
public:
    static constexpr const char* kLayout = "ui/ui_3/first_recharge_layer.csb";
    static constexpr const char* kUsedKey = "First_Recharge_Used";

    explicit FirstRechargeLayer(Key key);
    static std::shared_ptr<FirstRechargeLayer> create();

    void pay(const std::shared_ptr<host::PayPlugin>& plugin);
    void onIAPPluginCallback(int code, const PayMessage& message, const std::string& plugin);
    void onClose() override;

    // The offer's rewards by their kinds.
    static RewardList rewardsOf(const FirstRechargeOffer& offer);
    static std::string payButtonImage(const std::string& plugin) { return "plugins/" + plugin + "/pay_btn_img.png"; }

protected:
    void onCreate() override;
    void onEnter() override;
    void onTouchEnded(engine::Touch& touch, engine::Event& event) override;

private:
    void showPictures();
    void addPayButtons();
    void onPaySuccess();

    FirstRechargeOffer m_offer;
    std::optional<RechargeProduct> m_product;
    std::shared_ptr<engine::Widget> _bg;
    std::shared_ptr<engine::ListView> _payList;
    engine::NodePtr _buttonModel;
};

} // namespace hall
