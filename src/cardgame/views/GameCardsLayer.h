// The layer on which a deal is handled: the player's hand, the four trick rows, the call rows, the
// face-down bottom, the bury, hint and play buttons, the phase clocks and the calling and doubling
// panels. It keeps no game state: every handler reads the store (and the table state it holds)
// when it runs, and every request goes out through the store's sender; the hand changes when the
// server's answer comes back through the store.
//
// The handlers live in one source file per concern: this file's skeleton (GameCardsLayer.cpp),
// dealing to doubling (GameCardsLayerPrePlay.cpp), the player's turn (GameCardsLayerTurn.cpp),
// plays and tricks (GameCardsLayerPlay.cpp) and the deal end (GameCardsLayerDealEnd.cpp).
#pragma once

#include "cardgame/models/CardView.h"
#include "cardgame/views/GameEventPayloads.h"

#include "engine/base/Rect.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "hall/common/WindowBase.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Button;
class ImageView;
class Scale9Sprite;
class TextAtlas;
class Widget;
} // namespace engine

namespace TrelMoor {

class ClockUI;
class GameData;
class GameLogic;
class GameManager;
class Loader;
struct TrelMoorTable;
namespace ConstDef {
class Data;
}

class GameCardsLayer : public hall::WindowBase<engine::Layer> {
public:
    using Cards = std::vector<uint8_t>;

    static constexpr const char* kModuleName = "TrelMoor.views.GameCardsLayer";
    static constexpr const char* kLayout = "TrelMoor/ui/GameCardsLayer.csb";
    static constexpr const char* kBlinkImage = "TrelMoor/images/blink.png";

    // Slots: children found and removed by tag, one node each.
    enum Slot : int {
        TAG_UI_CALLCOLOR = 12000,
        TAG_UI_DOUBLE = 12001,
        TAG_CLOCK_FANZHU = 12002,
        TAG_CLOCK_HIDECARD = 12003,
        TAG_CLOCK_CHAODI = 12004,
        TAG_CLOCK_OUTCARD = 12005,
        TAG_CLOCK_DOUBLE = 12006,
        // Marks the delayed clearing actions of the trick rows.
        TAG_DELAY_CLEAR = 12007,
    };
    static constexpr std::array<int, 5> kClockSlots = {TAG_CLOCK_FANZHU, TAG_CLOCK_HIDECARD, TAG_CLOCK_CHAODI,
                                                       TAG_CLOCK_OUTCARD, TAG_CLOCK_DOUBLE};
    static constexpr uint16_t kInvalidView = 65535;

    // Takes the store, the table flags, the configuration and the shared positions from the loader.
    static std::shared_ptr<GameCardsLayer> create(Loader& loader);
    GameCardsLayer(Key key, Loader& loader);

    // --- operations the phase handlers share ---
    void setHandCardStyle(bool bury);
    void showHandCards(bool bury);
    void removeClock(int slot);
    void removeAllClock();
    double getSceneTimePass();
    void timerClearTable(double delay);
    void showJiaoZhuUI(bool show, bool dealing = false);
    void showDoubleUI(bool show);
    void showUnknownCards(bool show);
    void updateFrame(uint16_t view, uint32_t cardFrameId);
    // Raises, for each card given, the first copy in the hand not raised by this call.
    void raiseCards(const Cards& cards);

    // --- what the player sees (tests and the other table layers read these) ---
    CardView* handCardView() const { return _handCardView.get(); }
    CardView* unknownCardView() const { return _unknownCardView.get(); }
    CardView* outCardView(uint16_t view) const;
    CardView* callCardView(uint16_t view) const;
    engine::Node* cardsNode() const { return _cardsNode.get(); }
    engine::Node* rootNode() const { return _rootNode.get(); }
    engine::Node* blinkImage() const;
    engine::Node* slot(int tag) const;
    ClockUI* clock(int slot) const;
    engine::Button* button(std::string_view name) const;
    engine::Node* widget(std::string_view name) const;
    engine::Node* chaoDiMark(uint16_t view) const;
    engine::ImageView* doubleImage(uint16_t view) const;
    // The row carrying the biggest-card flag; 65535 for none.
    uint16_t bigFlagView() const { return _bigFlagView; }
    engine::Node* fingerGuide() const { return _guideFiger.lock().get(); }

    // Per-user counters of the novice guides.
    static constexpr const char* kTurnEndKey = "GameTurnEnd";
    static constexpr const char* kPlayCountKey = "PlayGameCount";
    static constexpr const char* kTouchGuideKey = "touchGuide";
    int counter(std::string_view key) const;
    void setCounter(std::string_view key, int value);

    // --- fields (reset when the layer is made) ---
    double interval_dispatchCard = 0.4;
    double delaytime_clean = 2;
    bool _isFirstUse = true;
    bool _canOutcard = false;
    bool _isTurnEnd = true;
    bool _isOnlyCards = false;
    std::vector<Cards> _tipCardsTab;
    int _tipIndex = 1;
    std::optional<std::vector<Cards>> _autotips;
    std::optional<int> _autotipidx;
    int _preshoots = 0;
    std::optional<bool> _tractorTips = true;
    std::array<Cards, 4> _cloneOutCards{}; // by view - 1
    int _outZorder = 0;
    uint16_t _hideCardViewID = kInvalidView;
    std::function<void()> _aniDispatchCard;
    bool _timerDispatchCard = false; // the dealing tick is scheduled
    int64_t _costNum = 0;
    uint32_t _toolId = 0;
    bool _hadDepositEgg = false;
    std::string _lastPresentText;
    engine::WeakNode _guideFiger;

    // --- dealing, calling, burying, chao di and doubling ---
    void showGameSceneFanZhu();
    void showGameSceneHideCards();
    void showGameSceneChaoDiPi();
    void showGameSceneDouble(bool showPanel, double seconds);
    void callCard(uint16_t previousCallerView);
    void showCallCards(uint16_t previousCallerView);
    void turnToChaoDiPi(uint16_t view);
    void showFanZhuClock();
    void resetFanZhuClock();
    void showHideCardClock();
    void showChaoDiPiClock(uint16_t view);
    void showDoubleClock(double seconds);
    bool isCanDouble() const;

    // --- the player's turn ---
    void turnToOutCard();
    void onOutCardsSellectChange(bool byPlayer);
    void showOutCardClock(uint16_t view, bool forced, bool hideAlarm);
    void onOutCardInterval();
    void onOutCardTimeOut();
    void onBtnTip();
    void onBtnOutCard();
    void onTouchTip();
    void onTouchDesk();
    void onBtnCancelAuto();

    // --- plays and tricks ---
    void showGameScenePlay();
    void showOutCards();
    void playBlinkAni(uint16_t view);
    void afterThrownErrorAni();

protected:
    void onCreate() override;

    GameData& store() const { return *_data; }
    GameManager& manager() const { return *_manager; }
    // The rules of the current client; null without one.
    const GameLogic* logic() const;
    engine::Size screen() const { return _screen; }
    engine::Vec2 centre() const { return {_screen.width / 2, _screen.height / 2}; }
    bool isPlayerView(uint16_t view) const { return view == 1; }

    // Shows cards in a row with the trump stars.
    void setRowCards(CardView& row, const Cards& cards);
    // The store's hand of the player, sorted.
    Cards sortedHand() const;
    // The cards the hand shows now, sorted.
    Cards sortedShownHand() const;
    void sortCards(Cards& cards) const;
    // Clears a trick row and its pair and tractor labels.
    void clearOutRow(uint16_t view);
    void hideButtons(std::initializer_list<std::string_view> names);
    void setShown(engine::Node* node, bool shown);
    void setButtonShown(std::string_view name, bool shown, std::optional<bool> enabled = std::nullopt);
    // Runs fn after `seconds` as an action on the layer (tagged when a tag is given).
    void after(double seconds, std::function<void()> fn, int tag = -1);
    // Makes a clock in its slot, gives it its seconds and callbacks and starts it.
    ClockUI* startClock(int slot, double seconds, engine::Vec2 position, std::function<void()> onTimeOut = {},
                        std::function<void()> onInterval = {}, bool hideAlarm = false, int z = 0);
    // The bottom-card marks on the hand's copies of the bottom.
    void showHideMarks(bool show);
    void playEffect(std::string_view name);
    void playVoice(std::string_view name, uint16_t view);
    uint16_t myChairOrInvalid() const;

    // --- reads of the turn ---
    bool isMyTurn() const;
    // The cards the leader played in this trick; empty while the player leads.
    Cards leadCards() const;
    int logicColourCount(const Cards& cards) const;
    std::string tableText(std::string_view key) const;
    bool isFriendRoom() const;
    void switchCompletion();
    void showFingerGuide();
    // A layer of another module, made by its name; null when it is not registered.
    engine::NodePtr makeModuleLayer(const char* name) const;
    void removeFingerGuide();
    // Shows (or only drops) the real cards waiting after a failed throw; false when none waited.
    bool showWaitingThrowCards(bool show);

    // --- decorations of the rows ---
    bool hasBiggestFlag() const;
    void setBigFlag(uint16_t view);
    void showCountBadge(uint16_t view);
    void markRowSplit(uint16_t view);
    void markHandPairs();
    void clearHandPairs();
    void flyCardsToRow(const Cards& cards);

private:
    void buildLayout();
    void buildCardRows();
    void buildBlink();
    void subscribe();
    void installHandCallback(bool bury);

    // --- this file's handlers ---
    void onDataInitComplete();
    void onUserCome(const BusPayload::View& p);
    void onUserLeft(const BusPayload::View& p);
    void onAllUseTool();
    void onGameStart();
    void onUserReady(const BusPayload::View& p);
    void onCleanResult();
    void onFrameInitComplete();
    void applyFrameOf(uint16_t view);

    // --- dealing to doubling ---
    void onDispatchCards();
    void onPlayDispatchAni();
    void dispatchTick();
    void stopDispatch();
    void onCallCard(const BusPayload::View& p);
    void onChangeBankCallCard(const BusPayload::BankerChange& p);
    void onSystemCallCard(const BusPayload::SystemCall& p);
    void onBeginFanZhu();
    void onBuJiaoZhu();
    void onHideCards();
    void onHideCardsSelectChange();
    void onBtnHideCard();
    void onBtnAutoHideCard();
    void onPutHideCard(const BusPayload::View& p);
    void onChaoDi(const BusPayload::ChaoDi& p);
    void onDoubleTimesStart();
    void onDoubleTimesSingle();
    void onDoubleTimesResult(const BusPayload::DoubleResult& p);
    void onBuJiaBei();

    // --- the player's turn ---
    void onTrustee(const BusPayload::ViewFlag& p);

    // --- plays and tricks ---
    void onGamePlay();
    void onOutCard(const BusPayload::OutCard& p);
    void onKingOutCard(const BusPayload::View& p);
    void onTurnEnd(const BusPayload::TurnEnd& p);
    void onThrowCardsError(const BusPayload::PlayError& p);
    void onOutCardError(const BusPayload::PlayError& p);

    // --- deal end and the offers after it ---
    void onGameEnd(const GameResult& p);
    void onKoudiBoxDisappear();
    void onStartBuyDoubleCard(const BusPayload::PriceItem& p);
    void onBuyDoubleCardResult(const BusPayload::Ok& p);
    void onLastPresent(const BusPayload::Amounts& p);
    void onResultClose();

    Loader* _loader = nullptr;
    std::shared_ptr<GameData> _data;
    std::shared_ptr<GameManager> _manager;
    std::shared_ptr<TrelMoorTable> _table;
    std::shared_ptr<ConstDef::Data> _shared;
    engine::Size _screen;
    bool _pokerAnimation = false;
    int _dealTotal = 0;
    uint16_t _bigFlagView = kInvalidView;

    engine::NodePtr _cardsNode;
    std::shared_ptr<engine::Scale9Sprite> _blink;
    CardViewPtr _handCardView;
    CardViewPtr _unknownCardView;
    std::array<CardViewPtr, 4> _outCardViews{};
    std::array<CardViewPtr, 4> _callCardViews{};
    // The hand's step bounds as made, for the normal layout.
    float _handMinHori = 0, _handMaxHori = 0, _handMinVert = 0, _handMaxVert = 0;
};

using GameCardsLayerPtr = std::shared_ptr<GameCardsLayer>;

} // namespace TrelMoor
