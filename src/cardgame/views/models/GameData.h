// The card table's one state holder. It owns the link to the table client, binds by name every
// room-session, game-frame, client and hall event the table needs, keeps the table state by seat
// view (1 the player, 2 the next chair, 3 the partner, 4 the chair before) and announces every
// change as one event on the card game's bus. Only its handlers change the state (a private base,
// GameDataState); views read it through the named queries below, never the host or the client's
// events themselves. One instance per start of the card game, kept across a room change.
#pragma once

#include "cardgame/models/core/GameClientEvent.h"
#include "cardgame/models/core/GameClientState.h"
#include "cardgame/views/GameEventPayloads.h"
#include "cardgame/views/models/GameDataState.h"
#include "cardgame/views/models/TableHostRecords.h"
#include "cardgame/views/models/TableSender.h"

#include "hall/common/WebAnswer.h"
#include "hall/mgrs/UiHandlerOwner.h"
#include "host/HostEnums.h"
#include "host/HostValue.h"
#include "host/Myself.h"

#include <nlohmann/json_fwd.hpp>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace host {
class GameRoom;
class GameTable;
class MatchInstance;
class RoomInfo;
class RoomSession;
class RoomUser;
class UserItem;
} // namespace host

namespace TrelMoor {

class GameClient;
class GameCore;
class GameLogic;
class GameManager;
class Loader;
class TaskManager;

namespace GameRegs {
struct Reg;
}

class GameData : private GameDataState {
public:
    using GameDataState::Cards;
    using GameDataState::UserPtr;
    using MatchPtr = std::shared_ptr<host::MatchInstance>;
    using GameDataState::INVALID_VIEW;
    using GameDataState::INVALID_CHAIR;
    using GameDataState::SLOT_THEME;
    using GameDataState::SLOT_HEAD_FRAME;
    using GameDataState::SLOT_CARD_FRAME;
    using GameDataState::Source;
    using GameDataState::UserData;
    using GameDataState::ScriptHandlers;

    explicit GameData(Loader& loader);
    ~GameData();
    GameData(const GameData&) = delete;
    GameData& operator=(const GameData&) = delete;

    // --- life ---
    // Makes the client, reads the room and resets everything, then init.
    void create();
    // The player, the table fields, tasks, texts and contacts; posts EVENT_DATA_INIT_COMPLETE.
    void init();
    // The deal reset: every per-deal field back to its start value; posts EVENT_GAP_STATE.
    void resetGameData();
    void setUserData(uint16_t view, const UserPtr& user);
    void clearUserData(uint16_t view);
    // Copies the client's hand of a seat again, after the client changed it outside a message.
    void reloadHand(uint16_t view);
    // Whether the table's game options hold that bit.
    bool hasGameOption(uint32_t bit) const;

    // Unbinds whatever is still bound, then binds every pair of the four name tables.
    void registerScriptHandler();
    void unregisterScriptHandler();
    // Binds one source's {event id, handler name} pairs; a handler name the store lacks is
    // logged and skipped.
    void bind(Source source, const std::vector<GameRegs::Reg>& regs);

    // Leaves the table and the card game; nothing during a room change.
    void destory();
    // Leaves this room for another of the same game; nothing during a deal.
    void switchRoom();

    // The host object's member of that name is there ("CHARM", "UserGameFields"); a missing one
    // is logged with a trace.
    static bool checkCppConst(std::string_view name, std::string_view object);

    // --- seats ---
    // The view of a chair; 65535 for the invalid chair, a chair past 3, or no own chair.
    uint16_t viewOfChair(uint16_t chair) const;
    // The chair of a view 1 to 4; 65535 otherwise.
    uint16_t chairOfView(uint16_t view) const;

    // --- queries ---
    std::shared_ptr<GameClient> getClient() const { return _client; }

    // --- the table, for views: they read it here and send through sender(), never the client ---
    const TableSender& sender() const { return _sender; }
    // The client's table state; null without a client.
    const GameClientState* tableState() const;
    // A client whose room session has its table.
    bool isAtTable() const;
    // The client's scene; GAME_SCENE_FREE without a client.
    int gameScene() const;
    // A client in that scene.
    bool inGameScene(int scene) const;
    // The client's own chair; INVALID_CHAIR_ID without a client or a seat.
    uint16_t myChair() const;
    const GameLogic* logic() const;
    UserPtr tableMyself() const;
    const Cards* firstOutCards() const;
    bool canOutCards(const Cards& cards) const;
    // The rules' comparison of `cards` with what wins the trick so far (1: they win it); none
    // without a comparison.
    std::optional<int> compareWithTrick(const Cards& cards) const;
    // The host's table the player sits at; null away from one.
    std::shared_ptr<host::GameTable> table() const;
    // The games played at this table so far; 0 away from one.
    uint32_t currentRound() const;
    Cards tipHideCard() const;
    bool isDoubleMasked(uint16_t chair) const;
    std::vector<Cards> tipCards() const;
    bool isAutoMatchTable() const;
    bool isGameEnding() const { return _isGameEnding; }
    bool getGameEndUI() const { return _isGameEndUI; }
    bool isStartAniPlaying() const { return _startAniPlaying; }
    bool isBankruptcy(uint16_t view) const { return seatFlag(_isBankruptcy, view); }
    bool isWinLimitedFlag(uint16_t view) const { return seatFlag(_isWinLimitedFlag, view); }
    bool isThrowCardBaopei(uint16_t view) const { return seatFlag(_isThrowCardBaopei, view); }
    bool isDelegateOutCardBaopei(uint16_t view) const { return seatFlag(_isDelegateOutCardBaopei, view); }
    bool isRoundComplete() const;
    bool isLevelComplete() const;
    // The level of the player's side (true) or of the other side (false).
    int GetMainCardValue(bool mine) const;
    std::optional<int> GetUserLoseState() const;
    bool isUserLeftTable() const;
    bool isCustomChat() const { return _bCustomChat; }
    bool isContinueMode() const;
    bool isFirstTaifei() const { return _isfirsttipTaifei; }
    bool isReMatchTbl() const { return _isReMatchTbl; }
    bool isSwapSit() const { return bSwapSit.value_or(false); }
    uint32_t getBuyToolId() const { return _buyToolID; }
    int64_t getMiniScore() const { return _roomMiniScore; }
    const host::Myself::ItemMap& getItemList() const;
    std::shared_ptr<host::UserItem> getItemInfo(uint32_t itemId) const;
    std::shared_ptr<host::ContactUser> getFriendById(uint32_t userId) const;
    std::vector<std::shared_ptr<host::ContactUser>> getInviteList() const;
    bool isMorvelGame() const;
    // Reads every view's doubling flag and multiplier from the client, posts
    // E_EVENT_RESULT_TIME_INFO and answers the player's multiplier times the opponents' mean.
    double getDoubleTimesResult();

    // --- setters ---
    void setStartAniPlaying(bool on) { _startAniPlaying = on; }
    void setGameEnding(bool on) { _isGameEnding = on; }
    void setGameEndUI(bool on) { _isGameEndUI = on; }
    // Only a Boolean changes the flag.
    template <class T>
    void setFirstTaifei(const T& value)
    {
        if constexpr (std::is_same_v<T, bool>)
            _isfirsttipTaifei = value;
    }
    void setReMatchTbl(bool on) { _isReMatchTbl = on; }
    void setSwapSit(bool on) { bSwapSit = on; }
    void setBuyToolsState(int state) { _buyToolsState = state; }
    void setBuyToolId(uint32_t itemId) { _buyToolID = itemId; }
    void setHelpCardState(bool on) { _usedHelpCardState = on; }
    void setGameCurrentLayer(std::string name) { _actitiveCurentLayer.push_back(std::move(name)); }
    // The player's void-suit note of a suit (0 to 4) on a view 2 to 4 turns over; another is refused.
    void toggleGapSign(uint16_t view, size_t suit);
    // The chat line the player left unsent, for the next opening.
    void setChatEdit(std::string text) { _chatEdit = std::move(text); }

    // --- the table state, by name ---
    const std::shared_ptr<host::RoomSession>& roomSession() const { return _roomSession; }
    const UserPtr& myself() const { return _myself; }
    host::ScoreType scoreType() const { return _scoreType; }
    const ScriptHandlers& scriptHandlers() const { return _scriptHandlers; }
    const Seats<UserData>& userData() const { return _userData; }
    uint32_t theme() const { return _theme; }
    bool isChaoDiMode() const { return _isChaoDiMode; }
    int maxLevelUp() const { return _maxLevelUp; }
    bool canUseJiPaiQi() const { return _canUseJiPaiQi; }
    bool isUsedJiPaiQi() const { return _isUsedJiPaiQi; }
    const std::optional<uint32_t>& taxValue() const { return _taxValue; }
    bool playWithShulffCard() const { return _playWithShulffCard; }
    int maxRound() const { return _maxRound; }
    int mustFinishStepValue() const { return _mustFinishStepValue; }
    int curRound() const { return _curRound; }
    int boxRound() const { return _boxRound; }
    const std::vector<UserScore>& scoreList() const { return _scoreList; }
    uint16_t ownerViewid() const { return _ownerViewid; }
    uint16_t ownerChairId() const { return _ownerChairId; }
    int64_t baseScore() const { return _baseScore; }
    int64_t frozenMoney() const { return _frozenMoney; }
    int64_t gameTimes() const { return _gameTimes; }
    uint16_t bankerViewId() const { return _bankerViewId; }
    uint16_t callCardViewId() const { return _callCardViewId; }
    const Cards& callCards() const { return _callCards; }
    int64_t winScore() const { return _winScore; }
    const Cards& winCards() const { return _winCards; }
    int64_t punishScore() const { return _punishScore; }
    int bankerMainValue() const { return _bankerMainValue; }
    int playerMainValue() const { return _playerMainValue; }
    int mainValue() const { return _mainValue; }
    const std::array<int, 2>& lastMainValue() const { return _lastMainValue; }
    const std::optional<bool>& bankContinue() const { return _bankContinue; }
    bool isRandValue() const { return _isRandValue; }
    const Cards& hideCards() const { return _hideCards; }
    uint16_t lastHideViewId() const { return _lastHideViewId; }
    uint16_t chaodiViewId() const { return _chaodiViewId; }
    const Seats<Cards>& handCards() const { return _handCards; }
    const Seats<bool>& isDelegate() const { return _isDelegate; }
    const std::vector<double>& delegateRate() const { return _delegateRate; }
    uint16_t turnOutViewId() const { return _turnOutViewId; }
    uint16_t turnWinViewId() const { return _turnWinViewId; }
    uint16_t oldTurnWinViewId() const { return _oldTurnWinViewId; }
    uint16_t firstOutViewId() const { return _firstOutViewId; }
    uint16_t lastFirstOutViewId() const { return _lastFirstOutViewId; }
    const Seats<Cards>& outCards() const { return _outCards; }
    const Seats<Cards>& lastOutCards() const { return _lastOutCards; }
    const Seats<Cards>& userAllOutCards() const { return _userAllOutCards; }
    const Seats<int>& doubleTimesFlag() const { return _doubleTimesFlag; }
    const Seats<int>& doubleTimesGameTimes() const { return _doubleTimesGameTimes; }
    const Seats<int>& userLoseState() const { return _userLoseState; }
    const std::optional<GameResult>& gameResult() const { return _gameResult; }
    int64_t awardTicket() const { return _awardTicket; }
    bool bDoubleMoney() const { return _bDoubleMoney; }
    int64_t buyDoubleCardPrice() const { return _buyDoubleCardPrice; }
    uint32_t buyDoubleCardID() const { return _buyDoubleCardID; }
    int buyToolsState() const { return _buyToolsState; }
    bool usedHelpCardState() const { return _usedHelpCardState; }
    const std::vector<std::string>& actitiveCurentLayer() const { return _actitiveCurentLayer; }
    const std::vector<std::string>& chatMsg() const { return _chatMsg; }
    const std::string& chatEdit() const { return _chatEdit; }
    const Seats<std::array<bool, 5>>& signGapDate() const { return _signGapDate; }
    const host::Myself::ContactMap& friendList() const { return _friendList; }

    // The owner of the store's hall event registrations.
    hall::UiHandlerOwner& hallOwner() { return _hallOwner; }

    // The tournament and automatic-matching state: kept across tables and room changes of the
    // same entry (neither create nor init resets it).
    using RewardList = std::vector<std::vector<std::string>>; // {icon path, amount, ...} each
    struct MatchTable {
        bool isMatcher = false;
        bool isWaitRank = false;
        int matchStage = 0;
        uint32_t rank = 0;
        uint32_t matchingCount = 0;
        int stageCount = 0;
        int stageIndex = 255; // 255: none
        int stageMode = 255;
        uint32_t winnerCount = 0;
        int64_t loseScore = 0;
        std::string matchDetail;
        std::optional<RewardList> rewardsTb;
    };
    const MatchTable& getMatchTb() const { return _matchTb; }
    // "kind|amount|..." rewards separated by ","; the kind becomes its icon, empty fields drop.
    static RewardList createRewardsTable(std::string_view text);

    // Every handler name the store answers to, for the name tables.
    static std::vector<std::string_view> handlerNames();

    // One entry of the store's handler table (opaque outside the store).
    struct Handler;

private:
    // Tests arrange the state through it.
    friend struct GameDataProbe;
    static const std::map<std::string_view, Handler, std::less<>>& handlerTable();
    template <int Id, class... Args>
    friend struct HallBinder;
    template <int Id, class Payload>
    friend struct ClientBinder;
    template <class... Args>
    friend struct HostBinder;

    bool bindOne(Source source, int id, const Handler& handler);
    static bool seatFlag(const Seats<bool>& flags, uint16_t view);
    GameCore* core();
    TaskManager* taskManager();
    GameManager* gameManager();
    // A UI text, or entry `index` of a numbered list of texts; "" when missing.
    std::string uiText(std::string_view key, std::optional<int> index = std::nullopt);
    void readPlayerItems();

    // --- copies from the client, by view ---
    uint16_t clientView(uint16_t chair) const;
    const Cards& handOfView(uint16_t view) const;
    void copyAllOutCards();
    void applyLevels(const GameClientEvent::Levels& levels);
    void applyHand(uint16_t chair, const Cards& hand);
    // The hand, trick cards and card-counter list of the chair that played.
    void applyPlay(uint16_t chair, const Cards& cards, const Cards& hand, const Cards& allOut);
    bool playerInPlay() const;

    // --- seats and user updates ---
    bool isPlayer(const UserPtr& user) const;
    bool isBoxTable() const;
    uint16_t viewOfUser(const UserPtr& user) const;
    void clearOtherViews(bool announce);
    void userUpdate(const UserPtr& user);
    void readContacts();
    // The tournament part of the player's own user update.
    void matchUserUpdate(const UserPtr& user);
    void initMatchTable();
    bool readStage(const host::MatchInstance& instance);
    std::shared_ptr<host::RoomUser> matchUser() const;
    void matchEnded(int64_t reason);
    void matchStatus(const std::shared_ptr<host::MatchInstance>& instance);

    // --- room-session handlers ---
    void handleUserSitdown(const int64_t& code);
    void handleUpdateQuestProgress(const int64_t& questType, const int64_t& questId, const int64_t& progress, const QuestCount& count);
    void handleUserNotifyMsg();
    void handleUserItemTotalCostResult(const int64_t& cost, const int64_t& result);
    void handleUserItemBuyResult(const int64_t& code);
    void handleUserStatusUpdated(const UserPtr& user);
    void handleMatchResult(const host::UserMatchResult& result, const MatchReward& reward);
    void handleMatchInstanceUpdated(const MatchPtr& instance);
    void handleMatchLoseScoreUpdate(const MatchPtr& instance);
    void handleUserMatchTable();
    void handleUserCancelMatchTable();
    void handleMatchUserCountUpdate(const int64_t& count);
    void handleMatchTableAgain(const int64_t& reason);
    void handleDissmisBox();
    void handleJoinBox(const int64_t& code);
    void handleAchProgress(const int64_t& achievementId, const int64_t& done);
    void handleRoomMsg();
    void handleUserUpdate(const UserPtr& user);
    void handleSignMatch();
    void handleQuitMatch();
    void handleMatchEnded(const int64_t& reason);
    void handleMatchStatus(const MatchPtr& instance);

    // --- game-frame handlers ---
    void handleFrameInitComplete();
    void handleUserCome(const UserPtr& user);
    void handleUserSit(const UserPtr& user);
    void handleUserReady(const UserPtr& user);
    void handleUserLeft(const UserPtr& user);
    void handleUserChat(const ChatLine& chat);
    void handleUserOffLine(const UserPtr& user);
    void handleUserReconnnected(const UserPtr& user);
    void handleGameDismiss();
    void handleStandUpReq(const UserPtr& user, const std::string& text, const int64_t& leftSeconds,
                          const host::HostValue& answers);
    void handleStandUpAns(const bool& agreed, const UserPtr& disagreeing);
    void handleSafeStandUp(const bool& done);
    void handleKickedBySystem(const int64_t& reason);
    void handleKickedByMaster();
    void handleKickedByUser();
    void handleReset();
    void handleReInit();
    void handleInteractiveItem(const UserPtr& sender, const host::HostValue& second, const host::HostValue& third);
    void handleInteractiveItem2(const int64_t& code, const UserPtr& sender, const UserPtr& target, const int64_t& itemId);
    void handleSysMsg(const int64_t& type, const int64_t& flags, const std::string& text);
    void handleSeatExchangeReq();
    void handleSeatExchangeAns(const bool& done, const int64_t& fromChair, const int64_t& toChair);
    void handleBuyItem(const int64_t& code);
    void handleUseItem(const int64_t& code, const int64_t& itemId);

    // --- client handlers ---
    void handleSceneHead();
    void handleGameStart(const GameClientEvent::GameStart& e);
    void handleGameEnd(const GameClientEvent::GameEnd& e);
    void handleGamePause();
    void handleGameContinue();
    void handleShortMsg(const GameClientEvent::ShortMsg& e);
    void handleDispatchCards(const GameClientEvent::DispatchCards& e);
    void handleCallCard(const GameClientEvent::CallCard& e);
    void handleBeginFanzhu();
    void handleHideCards(const GameClientEvent::HideCards& e);
    void handleTrustee(const GameClientEvent::Trustee& e);
    void handleChangebankcallcard(const GameClientEvent::ChangeBankCallCard& e);
    void handleGamePlay(const GameClientEvent::GamePlay& e);
    void handleTurnEnd(const GameClientEvent::TurnEnd& e);
    void handleThrowCardsError(const GameClientEvent::ThrowCardsError& e);
    void handleOutCardError(const GameClientEvent::OutCardError& e);
    void handleOutCard(const GameClientEvent::OutCard& e);
    void handleSysCallCard(const GameClientEvent::SystemCallCard& e);
    void handlePunishScoreChanged();
    void handlePutHidecard(const GameClientEvent::PutHideCard& e);
    void handleChaodi(const GameClientEvent::ChaoDi& e);
    void handleCurChaodiChair();
    void handleUseTool(const GameClientEvent::UseTool& e);
    void handleAllUseTool(const GameClientEvent::AllUseTool& e);
    void handleMoneyBroken(const GameClientEvent::MoneyBroken& e);
    void handleChaodiPlayer(const GameClientEvent::ChairOnly& e);
    void handleDoubleTimesSingle();
    void handleDoubleTimesStart();
    void handleDoubleTimesResult(const GameClientEvent::DoubleTimesResult& e);
    void handleStartBuyDoubleCard(const GameClientEvent::StartBuyDoubleCard& e);
    void handleBuyDoubleCardResult(const GameClientEvent::BuyDoubleCardResult& e);
    void handleLastPresent(const GameClientEvent::LastPresent& e);
    void handleBaopeiInfo(const GameClientEvent::BaoPeiInfo& e);
    void handleReturnDoubleMoney();

    // --- hall handlers (the room relays carry the room id last) ---
    void handleRoomMsg(const int& type, const int& flags, const std::string& text, const int64_t& roomId);
    void handleRoomUserUpdate(const UserPtr& user, const int64_t& roomId);
    void handleRoomSignMatch(const int& result, const int64_t& roomId);
    void handleRoomQuitMatch(const int& result, const int64_t& roomId);
    void handleRoomMatchStatus(const std::shared_ptr<host::MatchInstance>& instance, const int64_t& roomId);
    void handleRoomMatchEnded(const int& reason, const int64_t& roomId);
    void handleTask(const hall::WebAnswer& answer, const std::optional<int>& type);
    void handleTaskOneKeyCollection(const hall::WebAnswer& answer);
    void handleLotteryCount(const hall::WebAnswer& answer);
    void handleLotteryMessage(const hall::WebAnswer& answer);
    void handleContactUserUpdate();
    void handleContactUserRemove();
    void handleAchItemInfo(const hall::WebAnswer& answer);
    void handleGameRecharge();

    Loader& _loader;
    MatchTable _matchTb;
    // Owns every binding: hall, room session, frame and client.
    hall::UiHandlerOwner _hallOwner{"GameData"};
    // How to end each binding, in binding order.
    std::vector<std::function<void()>> _unbind;
};

} // namespace TrelMoor
