// The panel that sells ZC packs for money. A pack paid from here ends with its reward pop-up and,
// once per player, the hint of what ZC is for.
#pragma once

#include <memory>
#include <optional>

#include "hall/ui/RechargeProductPanel.h"

namespace hall {

class RechargeZCPanel : public RechargeProductPanel {
public:
    static constexpr double kRewardDelay = 0.5;
    static constexpr int kPopUpZOrder = 4;

    RechargeZCPanel(Key key, engine::Size size) : RechargeProductPanel(key, "RechargeZCPanel", size) {}
    static std::shared_ptr<RechargeZCPanel> create(engine::Size size) { return make<RechargeZCPanel>(size); }

    void onRechargeBtnClick(const RechargeProduct& product) override { recharge(product); }
    void onIAPPluginCallback(int code, const PayMessage& message, const std::string& plugin) override;
    void recharge(const RechargeProduct& product);

    const std::optional<RechargeProduct>& rememberedItem() const { return _rechargeItem; }

protected:
    void onBuild() override;

private:
    void onPaySuccess();
    void showRewardsAndGuide(const RechargeProduct& pack);

    std::optional<RechargeProduct> _rechargeItem;
};

} // namespace hall
