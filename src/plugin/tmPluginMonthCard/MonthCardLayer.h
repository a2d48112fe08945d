// The month-card page: for a player who holds a card, the card with its daily reward and the
// collect button; for one who holds none, the cards on sale with their buy buttons. A card is
// bought with money through a pay plug-in (directly with exactly one, else through the channel
// chooser) and the page then asks for the state again, as it does after any reward pop-up.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "hall/common/DialogBase.h"
#include "hall/common/MonthCardRecords.h"
#include "hall/common/WebAnswer.h"
#include "hall/common/HallScreens.h"
#include "hall/mgrs/PayMessage.h"

namespace engine {
class Button;
class ImageView;
class ScrollView;
class Text;
} // namespace engine

namespace plugin {

class MonthCardLayer : public hall::DialogBase, public hall::Screen {
public:
    static constexpr const char* kLayout = "ui/ui_3/monthcard_layer.csb";
    static constexpr const char* kCardAnimation = "animation/monthcard_ani2.csb";
    static constexpr float kCellGap = 50;
    static constexpr float kRewardRowY = 120;

    enum class View { Loading, Collect, Purchase, Message };

    explicit MonthCardLayer(Key key);
    static std::shared_ptr<MonthCardLayer> create();

    struct CardPictures {
        std::string title;
        std::string content;
        bool operator==(const CardPictures&) const = default;
    };
    // By the card's name against the three card names; any other name: the plain pictures.
    static CardPictures cardPictures(std::string_view name);
    // The picture of a reward by its kind (an item's by its prototype's image).
    static std::string giftPicture(int itemType, int64_t itemParam);
    // Wealth in ten-thousands rounded up, with the unit: 10000 "1万", 10001 "2万".
    static std::string wealthText(int64_t wealth);
    // The daily text with "$daily$" filled in, then "+Name" "x" "Num" per item.
    static std::string rewardLine(std::string_view dailyText, int64_t daily, const std::vector<hall::MonthCardGift>& items);
    // The x of each cell of a centred row with gaps of kCellGap; none when the cells do not fit.
    static std::optional<std::vector<float>> rowPositions(size_t count, float cellWidth, float viewWidth);
    // Places the view's cells: a still, centred row at height y when they fit, else one row that
    // scrolls sideways.
    static void layoutScrollView(engine::ScrollView& view, const engine::Node& cellTemplate, float y);

    // Switches to the cards on sale and asks for them.
    void requestMonthCardList();
    void onReceiveMonthCardClick();
    void onMonthCardItemClick(const hall::MonthCardInfo& card);
    void onClose() override;

    View view() const { return m_view; }
    bool isPaying() const { return m_paying; }

protected:
    void onCreate() override;
    void onEnter() override;
    void onExit() override;

private:
    void findWidgets();
    void takeTemplates();
    void listenToAnswers();
    void show(View view);
    void showWaiting(bool show);
    void requestState();

    void handleMonthCardState(const hall::WebAnswerOf<hall::MonthCardStateAnswer>& answer);
    void handleMonthCardReceive(const hall::WebAnswerOf<hall::MonthCardReceiveAnswer>& answer);
    void handleMonthCardList(const hall::WebAnswerOf<hall::MonthCardListAnswer>& answer);
    void handleReceiveReward();
    void handleIAPPlugin(int code, const hall::PayMessage& message, const std::string& plugin);

    void showCard(const hall::MonthCardStateAnswer& state);
    void addCardCell(const hall::MonthCardInfo& card);
    void showMessage(const std::string& text);
    void pay(const hall::RechargeProduct& product);
    void removeChooser();

    std::shared_ptr<engine::Node> m_panel;
    std::shared_ptr<engine::Node> m_purchaseView;
    std::shared_ptr<engine::Node> m_collectView;
    std::shared_ptr<engine::Text> m_message;
    std::shared_ptr<engine::ScrollView> m_cardList;
    std::shared_ptr<engine::ScrollView> m_rewardList;
    std::shared_ptr<engine::Text> m_rewardLine;
    std::shared_ptr<engine::ImageView> m_cardTitle;
    std::shared_ptr<engine::Text> m_days;
    std::shared_ptr<engine::Button> m_receiveBtn;
    std::shared_ptr<engine::Node> m_receivedText;
    std::shared_ptr<engine::Node> m_cardTemplate;
    std::shared_ptr<engine::Node> m_rewardTemplate;
    std::weak_ptr<engine::Node> m_chooser;
    View m_view = View::Loading;
    bool m_paying = false;
};

} // namespace plugin
