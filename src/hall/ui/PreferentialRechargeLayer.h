// The preferential offer for a player short of money: one picture that is the whole offer and
// its buy button. A bought offer ends with its rewards; one closed unbought hands the player on
// (in a game EVENT_PREFERENTIAL_RECHAREGE_LAYER_CLOSE, in the hall the relief dialog while relief
// is left). Any successful payment heard while it is open counts as its purchase.
#pragma once

#include <memory>
#include <optional>

#include "hall/common/DialogBase.h"
#include "hall/common/OfferRecords.h"
#include "hall/common/HallScreens.h"
#include "hall/mgrs/PayMessage.h"

namespace hall {

class RechargePayLayer;

class PreferentialRechargeLayer : public DialogBase, public PreferentialRechargeScreen {
public:
    static constexpr const char* kLayout = "ui/ui_3/preferential_recharge_layer.csb";
    static constexpr int kChooserZOrder = 4;

    using Offer = OfferFiles::Read<PreferentialOffer>;

    // `offer`: an entry of the offer list; none gives an empty offer.
    PreferentialRechargeLayer(Key key, std::optional<engine::Color4B> mask, std::optional<Offer> offer);
    static std::shared_ptr<PreferentialRechargeLayer> create(std::optional<Offer> offer,
                                                             std::optional<engine::Color4B> mask = std::nullopt);

    void setInGame(bool inGame) override { _inGame = inGame; }
    void onImgClick();
    void onIAPPluginCallback(int code, const PayMessage& message, const std::string& plugin);
    void onClose() override;

    bool hasRecharged() const { return _hasRecharged; }
    // The offer's rewards: its wealth (else its diamonds), then one entry per item.
    static RewardList rewardsOf(const PreferentialOffer& offer);

protected:
    void onCreate() override;
    void onEnter() override;

private:
    void onPaySuccess();
    static bool reliefLeft();

    PreferentialOffer _recharge;
    std::optional<RechargeProduct> m_product;
    bool _hasRecharged = false;
    bool _inGame = false;
    std::weak_ptr<RechargePayLayer> _rechargePayLayer;
};

} // namespace hall
