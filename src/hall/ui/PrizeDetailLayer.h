// The detail of one prize: an owned prize (count, expiry and its claim through the claim panels)
// or an award of the ticket shop (stock, its price against the player's tickets, and the
// exchange, which the prize exchange dialog carries on).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "hall/common/DialogBase.h"
#include "hall/common/PrizeRecords.h"
#include "hall/common/WebAnswer.h"
#include "hall/common/HallScreens.h"

namespace engine {
class Button;
class Text;
} // namespace engine

namespace hall {

class WebAnswer;

class PrizeDetailLayer : public DialogBase, public PrizeDetailScreen {
public:
    static constexpr const char* kLayout = "ui/ui_3/prize_details_layer.csb";
    static constexpr engine::Color4B kTicketColor{162, 90, 44, 255};
    static constexpr engine::Color4B kRed{255, 0, 0, 255};
    static constexpr const char* kNoExpiry = "无";

    PrizeDetailLayer(Key key, std::optional<int64_t> prizeId, int64_t templateId);
    static std::shared_ptr<PrizeDetailLayer> create(std::optional<int64_t> prizeId, int64_t templateId);

    void showWithAward() override;
    void setPrizeTicket(int64_t price) override;
    int mode() const { return m_mode; }
    void onClose() override;

protected:
    void onCreate() override;
    void onEnter() override;
    void onTouchEnded(engine::Touch& touch, engine::Event& event) override;

private:
    void requestDetail();
    void onPrizeDetailCallBack(const WebAnswerOf<PrizeDetailInfo>& answer);
    void onAwardDetailCallBack(const WebAnswerOf<AwardDetailInfo>& answer);
    void showText(const char* path, const std::string& text);
    void showDetailText(const std::optional<std::string>& text);
    void showPicture(const std::string& image);
    void onExchangeBtnClick();
    void onTipBtnClick();
    void removeAtOnce();

    int m_mode = 0; // 0 owned prize, 1 award
    std::optional<int64_t> m_prizeId;
    int64_t m_templateId;
    engine::NodePtr m_panel;
    engine::NodePtr m_tipBubble;
    std::shared_ptr<engine::Button> m_exchange;
};

} // namespace hall
