// The wealth and diamond panels: a product is bought with money through a pay plug-in, or with ZC
// over the lobby (an exchange). Short of ZC, the panel sells the ZC pack that covers the gap and
// waits: the first ZC balance update after it sends the exchange (unless the chooser closed or
// another exchange went out first).
#pragma once

#include <optional>
#include <string_view>

#include "hall/ui/RechargeProductPanel.h"

namespace hall {

class RechargeCurrencyPanel : public RechargeProductPanel {
public:
    // What tells the two panels apart.
    struct Kind {
        const char* nodeName;
        const nlohmann::json& (*list)();
        // The start event: its name, after the price's text when `afterPrice`.
        std::string_view startEvent;
        bool afterPrice;
        // Logged, after the price, when the one-channel confirmation is cancelled; empty: none.
        std::string_view cancelEvent;
        std::string_view exchangeError;
    };

    void onRechargeBtnClick(const RechargeProduct& product) override;
    void onIAPPluginCallback(int code, const PayMessage& message, const std::string& plugin) override;
    void excharge(const RechargeProduct& product);
    void recharge(const RechargeProduct& product);
    void onBuyMallCallback(int result);
    void onUserUpdate();
    void onPayLayerClose() { _paying = false; }

    bool isPaying() const { return _paying; }
    const std::optional<RechargeProduct>& rememberedItem() const { return _rechargeItem; }

protected:
    RechargeCurrencyPanel(Key key, const Kind& kind, engine::Size size)
        : RechargeProductPanel(key, kind.nodeName, size), m_kind(kind)
    {
    }
    void onBuild() override;
    void fillPrice(const engine::NodePtr& tile, const RechargeProduct& product) override;

private:
    void showExchangeBox(const RechargeProduct& product);
    void showPaymentBox(const RechargeProduct& product);
    void payWithFirstPlugin(const RechargeProduct& product);
    std::string startEventName(const RechargeProduct& product) const;

    const Kind& m_kind;
    std::optional<RechargeProduct> _rechargeItem;
    bool _paying = false;
    engine::NodePtr _msgBox;
    engine::NodePtr _rechargeMsgBox;
    // The product each box's OK acts on.
    RechargeProduct m_boxProduct;
};

} // namespace hall
