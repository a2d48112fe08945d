// The limited offer: one product of "recharge/gameLimitRecharge/gameLimitRecharge.json", a
// picture that buys it, and a countdown of the 30-minute window that the card game started. A
// purchase is written into the window record (its flag), which retires the hall's offer button.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "hall/common/DialogBase.h"
#include "hall/common/OfferRecords.h"
#include "hall/common/HallScreens.h"
#include "hall/mgrs/PayMessage.h"

namespace engine {
class Text;
}

namespace hall {

class RechargePayLayer;

class GameLimitRechargeLayer : public DialogBase, public GameLimitRechargeScreen {
public:
    static constexpr const char* kLayout = "ui/ui_3/game_limit_recharge_layer.csb";
    static constexpr const char* kOfferFile = "recharge/gameLimitRecharge/gameLimitRecharge.json";
    static constexpr int64_t kWindowSeconds = 1800;
    static constexpr int kChooserZOrder = 6;
    static constexpr int kRewardsZOrder = 7;

    explicit GameLimitRechargeLayer(Key key);
    static std::shared_ptr<GameLimitRechargeLayer> create();

    void setTipText(const std::string& text) override;
    void onImgClick();
    void onIAPPluginCallback(int code, const PayMessage& message, const std::string& plugin);
    void onClose() override;

    // Minutes and seconds of the time left, "MM:SS" (hours are not shown).
    static std::string clockText(int64_t remaining);
    std::optional<int64_t> remaining() const { return m_remaining; }

protected:
    void onCreate() override;
    void onEnter() override;
    void onEnterTransitionFinish() override;

private:
    void tick();
    void scheduleTick();
    void onPaySuccess();
    static void markBought();

    LimitedOffer m_offer;
    std::optional<RechargeProduct> m_product;
    std::optional<int64_t> m_remaining;
    std::shared_ptr<engine::Text> _timeText;
    std::weak_ptr<RechargePayLayer> _rechargePayLayer;
};

} // namespace hall
