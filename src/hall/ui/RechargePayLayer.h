// The pay channel chooser: a product's name and price, a tip when the payment tops up ZC for
// another product, and one button per usable pay plug-in (with only one, it pays at once). It
// hears no results; whoever opened it removes it, or the player closes it. Closing raises
// EVENT_CLOSE_PAY_LAYER as the close starts and again as it leaves the scene.
#pragma once

#include <memory>
#include <optional>

#include "hall/common/DialogBase.h"
#include "hall/common/HallScreens.h"

namespace host {
class PayPlugin;
}

namespace engine {
class ListView;
class Widget;
} // namespace engine

namespace hall {

class RechargePayLayer : public DialogBase, public RechargePayScreen {
public:
    static constexpr const char* kLayout = "ui/recharge_pay_ui.csb";
    static constexpr int kZOrder = 4;

    RechargePayLayer(Key key, std::optional<engine::Color4B> mask, RechargeProduct product,
                     std::optional<RechargeProduct> chained);

    // `chained`: the ZC-priced product this payment tops up for.
    static std::shared_ptr<RechargePayLayer> create(RechargeProduct product,
                                                    std::optional<RechargeProduct> chained = std::nullopt,
                                                    std::optional<engine::Color4B> mask = std::nullopt);

    void createOrder(const std::shared_ptr<host::PayPlugin>& plugin);
    void onClose() override;

    // The tip of a top-up for `chained`: "（" + the quick-recharge text filled in + "）".
    static std::string topUpTip(const RechargeProduct& chained);
    // A channel button's two images for the plug-in's name.
    static std::string buttonImage(const std::string& plugin);
    static std::string titleImage(const std::string& plugin);

protected:
    void onCreate() override;
    void onEnter() override;
    void onExit() override;
    void onTouchEnded(engine::Touch& touch, engine::Event& event) override;

private:
    void fillProduct();
    void addChannelButtons();
    void fitList(size_t count);

    RechargeProduct _recharge;
    bool _showTip = false;
    std::optional<RechargeProduct> _recharge2;
    std::shared_ptr<engine::Widget> _payBg;
    std::shared_ptr<engine::ListView> _payList;
    engine::NodePtr _buttonModel;
};

} // namespace hall
