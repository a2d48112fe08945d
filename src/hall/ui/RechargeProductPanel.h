// What the wealth, diamond and ZC panels share: a tile per product of their list, the analytics
// of a purchase, the pay channel chooser they open, and the payment results they hear while
// they are shown.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "hall/mgrs/PayMessage.h"
#include "hall/common/RechargeProduct.h"
#include "hall/ui/RechargeListPanel.h"

namespace hall {

class RechargePayLayer;

class RechargeProductPanel : public RechargeListPanel {
public:
    static constexpr const char* kAnalyticsLabel = "recharge_layer";

    virtual void onRechargeBtnClick(const RechargeProduct& product) = 0;
    virtual void onIAPPluginCallback(int code, const PayMessage& message, const std::string& plugin) = 0;

    const std::vector<RechargeProduct>& products() const { return m_products; }
    // The chooser this panel opened last, while it is shown.
    std::shared_ptr<RechargePayLayer> payLayer() const { return _rechargePayLayer.lock(); }

protected:
    RechargeProductPanel(Key key, std::string_view nodeName, engine::Size size) : RechargeListPanel(key, nodeName, size) {}

    // The template, then one tile per product of `list` in list order; the payment results.
    void buildProducts(const nlohmann::json& list);
    // The tile's price: "/" and the money price, no currency icon (ZC-priced panels override).
    virtual void fillPrice(const engine::NodePtr& tile, const RechargeProduct& product);
    void showMoneyPrice(const engine::NodePtr& tile, const RechargeProduct& product);

    // The chooser on the running scene at its z-order, remembered.
    void openChooser(const RechargeProduct& product, const std::optional<RechargeProduct>& chained);
    void removeChooser();

    static void logEvent(const std::string& name, const RechargeProduct* item = nullptr);
    // The success toast: a re-delivered order says so.
    static void toastPaySuccess();

private:
    void fillTile(const engine::NodePtr& tile, const RechargeProduct& product);

    std::vector<RechargeProduct> m_products;
    std::weak_ptr<RechargePayLayer> _rechargePayLayer;
};

} // namespace hall
