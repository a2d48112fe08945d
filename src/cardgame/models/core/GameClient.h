// The card game's table client: it extends the host's game frame, reads every table message into its
// protocol state, applies the rules engine to hands and tricks, raises typed client events, and
// sends the player's requests.
#pragma once

#include "cardgame/models/core/GameClientEvent.h"
#include "cardgame/models/core/GameClientState.h"
#include "cardgame/models/core/GameEventOwner.h"
#include "cardgame/models/core/GameEventRegistry.h"
#include "cardgame/models/core/GameProtocolDecoder.h"

#include "host/ByteArchive.h"
#include "host/GameFrame.h"

#include <array>
#include <concepts>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

namespace TrelMoor {

class GameLogic;

class GameClient : public host::GameFrame, public std::enable_shared_from_this<GameClient> {
public:
    using Cards = std::vector<uint8_t>;
    using Packet = host::ClientPacket;

    static std::shared_ptr<GameClient> create(std::shared_ptr<host::RoomSession> session,
        std::shared_ptr<GameLogic> logic);
    ~GameClient() override;

    GameLogic& logic() const { return *logic_; }
    const GameClientState& state() const { return state_; }

    void Reset();

    // Client events. Each owner (any engine::Lifetime) holds at most one handler per event (a
    // later registration replaces it); several owners may listen to one event, and are called in
    // the order they registered. A handler takes the event's record, or nothing for an event that
    // carries none; one of another shape does not compile. Registrations end with their owner.
    template <int Id, typename Payload, typename Handler>
        requires GameClientEvent::HandlerOf<Handler, Payload>
    void registerGameEventHandler(GameEvent<Id, Payload>, const GameEventOwner& owner, Handler handler)
    {
        _sigGameEvent.add(Id, owner, wrapHandler<Payload>(std::move(handler)));
    }
    // The same by a plain number (a binding made by name): false, with nothing registered, for a
    // number that is no event's or a handler that does not take that event's record. A declared
    // event is not taken as a number here, so a wrong handler for it still does not compile.
    template <std::same_as<int> EventId, typename Handler>
    bool registerGameEventHandler(EventId eventId, const GameEventOwner& owner, Handler handler)
    {
        bool registered = false;
        GameClientEvent::visit(eventId, [&](auto event) {
            if constexpr (GameClientEvent::HandlerOf<Handler, typename decltype(event)::Payload>) {
                registerGameEventHandler(event, owner, handler);
                registered = true;
            }
        });
        return registered;
    }
    void unregisterGameEventHandler(const GameEventOwner& owner, int eventId);
    // Ends every registration of the owner on this client.
    void unregisterGameEventHandler(const GameEventOwner& owner);
    // The handlers in force for the event.
    std::size_t gameEventHandlerCount(int eventId) const { return _sigGameEvent.count(eventId); }

    // Host callbacks.
    void handleGameOpcode(Packet& packet);
    void handleFrameGameSceneOpcode(Packet& packet);

    // Player requests. A failed precondition sends nothing and reports nothing.
    void SendCallCard(uint8_t button);
    void SendCallCardPack(const Cards& cards);
    void SendChaoDi(uint8_t button);
    void SendChaoDiPack(const Cards& cards);
    void SendHideCards(const Cards& cards);
    void SendOutCards(const Cards& cards);
    void SendOutCardsPacket(const Cards& cards, uint8_t cardType);
    void SendGameDelegate(bool on);
    void SendShortMsg(uint8_t msgId);
    void SendUseTool(uint32_t toolId, uint16_t count);
    void sendDoubleTimes(uint16_t choice, uint32_t itemId = 0, uint16_t itemCount = 0);
    void SendBuyDoubleMoneyCard(bool buy);
    void sendInit();

    // The lists the call and re-grab buttons build.
    Cards BuildCallCards(uint8_t button) const;
    Cards BuildChaoDiCards(uint8_t button) const;

    // Queries and hints.
    bool CanOutCards(const Cards& cards) const;
    std::optional<int> compareCards(const Cards& cards) const;
    bool HasGameOption(uint32_t option) const { return (state_._gameOption & option) != 0; }
    Cards TipHideCard() const;
    std::vector<Cards> TipCards() const;
    void AutoOutCard();
    void CalculateLevel(const GameEndResult& result);
    uint16_t chairToView(uint16_t chair) const;
    uint16_t viewToChair(uint16_t view) const;
    void CalLeftCards(const Cards& cards, uint16_t chair);
    // Takes a played set out of a chair's hand where the table let a wrong play stand: that
    // message leaves the hand as it was. Logged; false, changing nothing, for a chair off the
    // table or a card the hand does not hold.
    bool RemoveOutCards(uint16_t chair, const Cards& cards);

    // Getters: lists are the client's own unless the name says copy.
    const Cards& GetCallCards() const { return state_._callCards; }
    uint16_t GetCallCardChairID() const { return state_._callCardChairId; }
    uint16_t GetBankerChairID() const { return state_._bankerChairId; }
    const std::array<uint8_t, 2>& GetMainCardValue() const { return state_._mainCardValue; }
    uint8_t GetBankerMainCardValue() const { return state_._mainCardValue[state_._bankerChairId % 2]; }
    uint8_t GetPlayerMainCardValue() const { return state_._mainCardValue[(state_._bankerChairId + 1) % 2]; }
    bool GetRandStepValue() const { return state_._randStepValue; }
    bool GetRandBanker() const { return state_._randBanker; }
    uint32_t GetBaseScore() const { return state_._baseScore; }
    uint8_t GetReadyTime() const { return state_._readyTime; }
    uint8_t GetFanZhuTime() const { return state_._fanZhuTime; }
    uint8_t GetHideCardTime() const { return state_._hideCardTime; }
    uint16_t GetOutCardTime() const { return state_._outCardTime; }
    uint16_t GetChaoDiTime() const { return state_._chaoDiTime; }
    uint16_t GetDoubleTimesTime() const { return state_._doubleTimesTime; }
    uint32_t GetSceneTimerPassed() const { return state_._sceneTimerPassed; }
    bool GetShowStartBtn() const { return state_._showStartBtn; }
    bool GetSignalEnabled() const { return state_._signalEnabled; }
    int64_t GetTimeoutDelegateTimes() const { return state_._timeoutDelegateTimes; }
    int32_t GetTeamOutCardTimeLimit() const { return state_._teamOutCardTimeLimit; }
    int32_t GetTeamTime0() const { return state_._teamTime0; }
    int32_t GetTeamTime1() const { return state_._teamTime1; }
    SignalDataTag GetSignalData(uint16_t chair) const;
    const Cards& GetHandCards(uint16_t chair) const;
    uint16_t GetHandCardCount(uint16_t chair) const;
    const Cards& GetOriHandCards(uint16_t chair) const;
    const Cards& getOriHideCards() const { return state_._oriHideCards; }
    const Cards& GetHideCards() const { return state_._hideCards; }
    uint16_t GetLastHideChirId() const { return state_._lastHideChairId; }
    bool GetChaoDiMode() const { return state_._chaoDiMode; }
    uint8_t GetMaxLevelUp() const { return state_._maxTurnLevelUp; }
    uint16_t GetCurChaoDiChairId() const { return state_._curChaoDiChairId; }
    uint16_t GetCurChaoDiChairid() const { return state_._curChaoDiChairId; }
    uint16_t GetTurnOutChairId() const { return state_._turnOutChairId; }
    uint16_t GetFirstOutCardChairId() const { return state_._firstOutChairId; }
    uint16_t GetLastFirstOutCardChairId() const { return state_._lastFirstOutChairId; }
    uint16_t GetTurnWinChairId() const { return state_._turnWinChairId; }
    uint16_t GetOldTurnWinChairId() const { return state_._turnOldWinChairId; }
    uint16_t GetOldBankChairId() const { return state_._oldBankerChairId; }
    const std::array<Cards, 4>& GetOutCards() const { return state_._outCards; }
    const Cards* GetFirstOutCards() const;
    const Cards& GetLastOutCards(uint16_t chair) const;
    uint8_t GetTurnCardType() const { return state_._turnCardType; }
    uint8_t GetTurnCardColor() const { return state_._turnLogicColor; }
    uint8_t GetTurnLogicColor() const { return state_._turnLogicColor; }
    uint8_t GetTurnWinCard() const { return state_._turnWinCard; }
    uint16_t GetWinScore() const { return state_._winScore; }
    const Cards& GetWinScoreCards() const { return state_._winScoreCards; }
    int16_t GetPunishScore() const { return state_._punishScore; }
    uint32_t GetGameTimes() const { return state_._gameTimes; }
    const std::array<double, 4>& GetDelegatedRate() const { return state_._delegateRate; }
    bool GetDelegatedChairid(uint16_t chair) const { return chair < 4 && state_._delegated[chair]; }
    bool GetWinLimitedFlag(uint16_t chair) const { return chair < 4 && state_._winLimitedFlag[chair]; }
    bool GetThrowCardBaopei(uint16_t chair) const { return chair < 4 && state_._throwCardBaoPeiFlag[chair]; }
    bool GetDelegateOutCardBaopei(uint16_t chair) const { return chair < 4 && state_._delegateOutCardBaoPeiFlag[chair]; }
    uint32_t GetDoubleGameTimes(uint16_t chair) const { return chair < 4 ? state_._doubleTimesGameTimes[chair] : 0; }
    uint16_t GetDoubleGameFlag(uint16_t chair) const { return chair < 4 ? state_._doubleTimesFlag[chair] : 0; }
    bool getMaskDoubleTime(uint16_t chair) const { return chair < 4 && state_._maskDoubleTime[chair]; }
    uint32_t getDoubleLeftTime() const { return state_._leftDoubleTime; }
    uint8_t GetAwardTicket(uint16_t chair) const;
    // The lose state at a 1-based index (callers pass chair + 1).
    uint16_t GetUserLoseState(size_t index) const;
    std::vector<SlotToolInfo> GetUserSlotToolInfo(uint16_t chair) const;
    Cards GetUserAllOutCards(uint16_t chair) const;
    bool Is510KMode() const { return state_._is510KMode; }
    bool IsUseJipaiqi() const { return IsUseJipaiqi(myChair()); }
    bool IsUseJipaiqi(uint16_t chair) const;
    bool IsCanUseTool(uint32_t toolId) const;
    bool IsCanUseJipaiqiTool() const;
    uint32_t GetTaxValue() const { return state_._taxValue; }
    uint32_t GetTaxOption() const { return state_._taxOption; }
    bool GetPlayWithShulffCard() const { return state_._playWithShulffCard; }
    uint16_t GetMaxRound() const { return state_._maxRound; }
    int16_t GetInitStepValue() const { return state_._initStepValue; }
    int16_t GetMustFinishStepValue() const { return state_._mustFinishStepValue; }
    bool GetBoxMode() const { return state_._boxMode; }
    uint32_t GetPayRule() const { return state_._payRule; }
    const std::vector<UserScore>& getUserScoreVec() const { return state_._totalUserScoreVec; }
    int64_t GetUserTotalCompensationScore(uint32_t userId) const;
    bool getBankerContinue() const { return state_._bankerContinue; }

    uint16_t myChair() const;

private:
    // Message handlers, called by handleGameOpcode only.
    void HandSceneHeadOpcode(Packet& packet);
    void HandleRoomConfiInfo(Packet& packet);
    void HandleLevelBankerContinueLevel(Packet& packet);
    void HandleGameOption(Packet& packet);
    void HandleNextOutCardTime(Packet& packet);
    void HandGameStartOpcode(Packet& packet);
    void HandDispatchCardOpcode(Packet& packet);
    void HandleCallCardOpcode(Packet& packet);
    void HandleSystemCallCardOpcode(Packet& packet);
    void HandleBeginFanZhuOpcode(Packet& packet);
    void HandleChangeBankerCallCardOpcode(Packet& packet);
    void HandleHideCardsOpcode(Packet& packet);
    void HandlePutHideCards(Packet& packet);
    void HandleGamePlayOpcode(Packet& packet);
    void HandleOutCardOpcode(Packet& packet);
    void HandleDelegateChangedOpcode(Packet& packet);
    void HandleTurnEndOpcode(Packet& packet);
    void HandleGameEndOpcode(Packet& packet);
    void HandleThrowCardsErrorOpcode(Packet& packet);
    void HandleOutCardErrorOpcode(Packet& packet);
    void HandleChaoDiPlayer(Packet& packet);
    void HandleChaoDiOpcode(Packet& packet);
    void HandleShortMsgOpcode(Packet& packet);
    void HandleDoubleTimesResultOpcode(Packet& packet);
    void HandleDoubleTimesSingleOpcode(Packet& packet);
    void HandleDoubleTimesStartOpcode(Packet& packet);
    void HandleDoubleTimesTimeOpcode(Packet& packet);
    void HandleStartBuyDoubleMoneyCardOpcode(Packet& packet);
    void HandleBuyDoubleMoneyCardResult(Packet& packet);
    void HandleLastPresent(Packet& packet);
    void HandleReturnMoneyOpcode(Packet& packet);
    void HandleGameUseTool(Packet& packet);
    void HandleGameAllUserToolInfo(Packet& packet);
    void HandleGameMoneyBroken(Packet& packet);
    void HandlePlayerTotalScoreOpcode(Packet& packet);
    void HandleBaoPeiInfo(Packet& packet);
    void HandleDelegateRate(Packet& packet);

    GameClient(std::shared_ptr<host::RoomSession> session, std::shared_ptr<GameLogic> logic);
    void registerFrameHandlers();

    template <typename Payload, typename Handler>
    static GameEventRegistry::Callback wrapHandler(Handler handler)
    {
        if constexpr (std::is_invocable_v<Handler&, const Payload&>)
            return [handler = std::move(handler)](const void* record) mutable {
                handler(*static_cast<const Payload*>(record));
            };
        else
            return [handler = std::move(handler)](const void*) mutable { handler(); };
    }

    template <int Id, typename Payload>
    void raise(GameEvent<Id, Payload>, const Payload& record = {})
    {
        raiseRecord(Id, &record);
    }
    void raiseRecord(int eventId, const void* record);
    DecodeContext decodeContext() const;

    // Decodes the packet into a message record; logs and answers false when it is malformed.
    template <typename Message, typename... Context>
    bool decode(Packet& packet, const char* name, Message& out, const Context&... context)
    {
        host::ByteArchive archive(packet, host::ByteArchive::ENCODE_GB2312);
        GameProtocolReader reader(archive);
        if (Decode(reader, context..., out))
            return true;
        logLine(std::string("dropped ") + name + ": " + reader.error());
        return false;
    }
    static void logLine(const std::string& line);

    void applyScene(const msg::Scene& scene);
    void applyScenePlay(const msg::ScenePlayPart& play);
    void setLevelOfTeamOf(uint16_t chair);
    GameClientEvent::Levels levels() const;
    const Cards& handOf(uint16_t chair) const { return GetHandCards(chair); }
    void closeTrick(uint16_t winner, int64_t& points);

    // Hand positions of the cards, each card taking the first free position of an equal byte.
    std::optional<std::vector<uint8_t>> handPositions(const Cards& cards) const;
    bool holdsAll(const Cards& cards) const { return handPositions(cards).has_value(); }
    bool isCallForm(const Cards& cards) const;
    Cards buildButtonCards(uint8_t button, bool regrab) const;
    void sendPacket(uint16_t sub, const std::function<void(host::ByteArchive&)>& write);
    Cards myHandCopy() const;

    std::shared_ptr<GameLogic> logic_;
    GameClientState state_;
    GameEventRegistry _sigGameEvent;
};

} // namespace TrelMoor
