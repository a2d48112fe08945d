// The prize wheel: a wheel of prize slots that turns while the server draws and lands on the
// slot it names, a ticker of recent winners, the draw chances (the daily wheel, type 0) or the
// player's wealth (the collection wheel, type 1), the draw cost, a rules panel and, for the daily
// wheel, the ways to earn draws. The daily wheel also caps the draws of a calendar day locally.
// The card game opens it at the table; the hall's lottery plug-in page is the same wheel on its
// own layout with a few options of its own (Options).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "hall/common/DialogBase.h"
#include "hall/common/LotteryRecords.h"
#include "hall/common/HallScreens.h"

namespace engine {
class Button;
class ImageView;
class ListView;
class ScrollView;
class Text;
} // namespace engine

namespace hall {

class WebAnswer;

class LotteryLayer : public DialogBase, public LotteryScreen {
public:
    static constexpr const char* kLayout = "ui/ui_3/lottery_layer";
    static constexpr int kWheelTag = 0x1070;
    static constexpr double kWaitBeforeTurning = 3;
    static constexpr double kSlowTurn = 2;
    static constexpr unsigned kSlowTurns = 100;
    static constexpr double kFastTurn = 0.7;
    static constexpr double kEasedTurn = 1.4;
    static constexpr double kTickerStep = 0.02;
    static constexpr int kWinnersPage = 30;

    // What the two wheels do differently.
    struct Options {
        std::string name = "LotteryLayer";
        std::string layout = kLayout;
        // Asks for the lobby's time only when the session offers the operation (else always).
        bool syncTimeOnlyWhenOffered = false;
        // The item guide after a hit that hands something over.
        bool itemGuide = false;
        // The collection wheel's reward picture at its natural size (else fitted like the daily one).
        bool naturalCollectionReward = true;
    };

    LotteryLayer(Key key, std::optional<engine::Color4B> mask, int lotteryType, Options options);
    static std::shared_ptr<LotteryLayer> create(std::optional<engine::Color4B> mask = std::nullopt, int lotteryType = 0);

    void onLotteryBtnClick();
    void onRightTopBtnClick();
    void onActivityRuleBtnClick();
    void onClose() override;

    int lotteryType() const { return m_type; }
    const std::vector<LotterySlot>& slots() const { return m_slots; }
    std::optional<int64_t> chances() const { return m_chances; }
    std::optional<int64_t> feeValue() const { return m_fee; }
    std::optional<int64_t> serverTime() const { return m_serverTime; }
    bool isSpinning() const { return m_spinning; }
    // Sent a draw and has no answer yet.
    bool isWaitingForDraw() const { return m_waiting; }
    const engine::NodePtr& wheel() const { return m_wheel; }
    // Today as the daily count sees it ("%Y%m%d").
    std::string today() const;
    // The slot with this LotteryItemId, or none.
    const LotterySlot* slotWithId(int64_t lotteryItemId) const;
    // Whether this wheel's winners fill is the class's one running fill.
    bool isFillingWinners() const;

protected:
    void onCreate() override;
    void onEnter() override;
    void onEnterTransitionFinish() override;
    void onExit() override;

private:
    void loadConfig();
    void loadUI();
    void findWidgets();
    void fillSlots();
    void applyImages();
    void listenAll();
    void requestAfterPopIn();
    void syncTime();

    void handleLotteryMessage(const WebAnswer& answer);
    void handleLotteryDrawResults(const WebAnswer& answer);
    void handleLotteryFeeType(const WebAnswer& answer);
    void handleLotteryCount(const WebAnswer& answer);
    void handleGetServerTime(int64_t time);

    bool dailyDrawAllowed();
    bool collectionDrawAllowed();
    void startDraw();
    void failDraw(const WebAnswer& answer);
    void countDailyDraw();
    void land(const LotterySlot& slot);
    void landed(LotterySlot slot);
    void showRewardLayer(const LotterySlot& slot);
    void showPropGuideLayer();
    void showPrizeTipLayer();
    void enableLotteryBtns(bool on);
    void iniLotteryCount();

    void iniWinList(const std::vector<LotteryWinner>& records);
    void fillNextWinner();
    void startTicker();
    void stopWinnersFill();

    void iniApproachLayer();
    void onToApproachBtnClick(const std::string& approachId);
    void iniActivityRule();
    void openRecharge();

    const int m_type;
    const Options m_options;
    std::optional<int64_t> m_lotteryId;
    std::vector<LotterySlot> m_slots;
    int64_t m_maxCount = 0;
    int64_t m_noHitItem = 0;
    std::string m_costImgPath, m_rightTopBtnImg, m_titleImg;
    std::optional<int64_t> m_chances = 0; // none when a draw answer lacked them
    std::optional<int64_t> m_fee;
    std::optional<int64_t> m_serverTime;
    std::optional<LotterySlot> m_lastHit;
    std::vector<LotteryGift> m_lastGifts;
    std::vector<LotteryWinner> m_records;
    std::vector<LotteryWinner> m_pendingRows;
    size_t m_nextRow = 0;
    float m_wrap = 0;
    bool m_ruleLoaded = false;
    bool m_spinning = false;
    bool m_waiting = false; // for the answer of this wheel's own draw

    engine::NodePtr m_bg;
    engine::NodePtr m_wheel;
    std::shared_ptr<engine::Button> m_lotteryBtn, m_ruleBtn, m_rightTopBtn;
    engine::NodePtr m_rulePanel, m_approachPanel;
    std::shared_ptr<engine::ScrollView> m_ruleView, m_approachView;
    std::shared_ptr<engine::Text> m_ruleText;
    std::shared_ptr<engine::ListView> m_winList;
    engine::NodePtr m_winTemplate, m_approachTemplate;
    std::shared_ptr<engine::Text> m_totalNum, m_costNum;
    engine::NodePtr m_wanImg, m_yiImg;
    std::shared_ptr<engine::ImageView> m_title, m_luckyBag, m_costImg, m_rightTopLabel;
    engine::NodePtr m_outerAni, m_innerAni, m_waitingAni;
};

} // namespace hall
