// The claim of an owned prize: a tip that the phone must be bound first, or the confirmation of
// the prize with the bound number, then the success notice. A physical prize is claimed through
// the delivery address form, any other kind directly; every claim answer tells the prize
// exchange (which reloads my prizes).
#pragma once

#include <memory>
#include <optional>

#include "hall/common/AccountRecords.h"
#include "hall/common/DialogBase.h"
#include "hall/common/PrizeRecords.h"
#include "hall/common/WebAnswer.h"
#include "hall/common/HallScreens.h"

namespace engine {
class Button;
}

namespace hall {

class WebAnswer;

class BindTipLayer : public DialogBase, public BindTipScreen {
public:
    static constexpr const char* kLayout = "ui/ui_3/bind_tip_layer.csb";
    static constexpr const char* kTipTitle = "images/Exchange/tip_title.png";
    static constexpr const char* kConfirmTitle = "images/Exchange/confirm_title.png";
    static constexpr const char* kSuccessTitle = "images/Exchange/exhcange_title.png";
    static constexpr int kWaitingZ = 10;

    BindTipLayer(Key key, std::optional<PrizeDetailInfo> detail, std::optional<int64_t> prizeId);
    static std::shared_ptr<BindTipLayer> create(std::optional<PrizeDetailInfo> detail, std::optional<int64_t> prizeId);

    void showTipPanel() override;
    void showConfirmPanel() override;
    void showSuccessPanel();
    bool isWaiting() const { return m_waiting != nullptr; }
    void onClose() override;

protected:
    void onCreate() override;
    void onEnter() override;

private:
    void showPanel(const char* panel, const char* title);
    void onEnterAnimationDone();
    void showPhone(const std::string& number);
    void onBoundNumber(const WebAnswerOf<BoundMobileAnswer>& answer);
    void onExchangeAnswer(const WebAnswer& answer);
    void onBindClick();
    void onSubmitClick();
    void onRecordClick();
    void setWaiting(bool on);
    void removeAtOnce();

    std::optional<PrizeDetailInfo> m_detail;
    std::optional<int64_t> m_prizeId;
    engine::NodePtr m_background;
    std::shared_ptr<engine::Button> m_submit;
    engine::NodePtr m_waiting;
};

} // namespace hall
