/*
 * Turns the host's table packets into the client's protocol state, the rules engine's settings and
 * client events. A packet handler decodes into a message record, then copies it into state_ and
 * logic_, and raises its event last, so that listeners calling the getters see the new values. A
 * packet that fails to decode changes nothing and raises nothing. Until a scene message has been
 * applied, only a short list of opcodes gets through. The scene message restores a table in
 * progress, while a game start clears the round and begins a new one.
 */
#include "cardgame/models/core/GameClient.h"

#include "cardgame/Print.h"
#include "cardgame/conf/Card.h"
#include "cardgame/conf/GameShare.h"
#include "cardgame/models/core/GameClientLists.h"
#include "cardgame/models/core/GameLogic.h"
#include "cardgame/models/core/GameOpcode.h"
#include "cardgame/models/core/GameTrickJudge.h"

#include "engine/base/ListenerFailure.h"
#include "host/ByteArchive.h"
#include "host/ClientPacket.h"

#include <exception>

namespace TrelMoor {

using namespace GameShare;
using namespace GameClientEvent;

namespace {

// Lists the opcodes handled while _frameCompleted is still false. A message that may come ahead of
// the scene has to be added here, or handleGameOpcode logs its number and drops it.
bool passesGateBeforeScene(uint16_t sub)
{
    switch (sub) {
    case GameOpcode::SUB_S_SCENE_HEAD:
    case GameOpcode::SUB_S_DOUBLE_TIMES_RESULT:
    case GameOpcode::SUB_S_DOUBLE_TIME_TIMES:
    case GameOpcode::SUB_S_ROOM_CONFI_INFO:
    case GameOpcode::SUB_S_LEVEL_BANK_INFO:
    case GameOpcode::SUB_S_DELEGATE_RATE:
    case GameOpcode::SUB_S_ALL_USE_TOOL:
    case GameOpcode::SUB_S_TOTAL_ROUND_SCORE:
        return true;
    default:
        return false;
    }
}

} // namespace

void GameClient::logLine(const std::string& line)
{
    printText("GameClient: " + line);
}

std::shared_ptr<GameClient> GameClient::create(std::shared_ptr<host::RoomSession> session,
    std::shared_ptr<GameLogic> logic)
{
    // The constructor is private, so make_shared cannot reach it. The handlers are registered only
    // after the shared_ptr exists, because weak_from_this gives an empty pointer inside the
    // constructor.
    std::shared_ptr<GameClient> client(new GameClient(std::move(session), std::move(logic)));
    client->registerFrameHandlers();
    return client;
}

// A null logic is replaced by a fresh GameLogic, so logic_ can be used without a check. It has to
// be set in the initializer list because Reset already calls it.
GameClient::GameClient(std::shared_ptr<host::RoomSession> session, std::shared_ptr<GameLogic> logic)
    : host::GameFrame(std::move(session))
    , logic_(logic ? std::move(logic) : std::make_shared<GameLogic>())
{
    Reset();
    // Reset leaves this flag alone, so a new round does not close the gate again; that is why it
    // is set separately here.
    state_._frameCompleted = false;
}

GameClient::~GameClient() = default;

void GameClient::registerFrameHandlers()
{
    // The handlers hold the client weakly, as a shared_ptr captured here could keep the client
    // alive through its own registrations. The lock inside the handler keeps it alive while one
    // packet is processed; a client that is gone or an argument that is no packet makes the call
    // do nothing.
    std::weak_ptr<GameClient> weak = weak_from_this();
    auto packetHandler = [weak](void (GameClient::*handle)(Packet&)) {
        return [weak, handle](const host::HostArgs& args) {
            auto self = weak.lock();
            auto packet = args.obj<host::ClientPacket>(0);
            if (self && packet)
                ((*self).*handle)(*packet);
        };
    };
    RegisterScriptHandler(EventType()["EVENT_GAME_OPCODE"], packetHandler(&GameClient::handleGameOpcode));
    RegisterScriptHandler(EventType()["EVENT_GAME_SCENE_OPCODE"], packetHandler(&GameClient::handleFrameGameSceneOpcode));
}

// Clears what belongs to one round. Room settings and results that outlive it, such as
// _gameOption, _frozenMoney, _bankerContinue and _lastWinChair, are left as they are, and
// HandGameStartOpcode reads them after the call. A new per-round field has to be cleared here, or
// it leaks into the next round.
void GameClient::Reset()
{
    GameClientState& s = state_;
    s._doubleTimesTime = 0;
    s._leftDoubleTime = 0;
    s._sceneTimerPassed = 0;
    for (auto& signal : s._signalData)
        signal = GameLogic::CreateSignalDataTable();

    s._bankerChairId = INVALID_CHAIR_ID;
    s._oldBankerChairId = INVALID_CHAIR_ID;
    // Both teams fall back to level 2, which stands until a message brings other levels.
    s._mainCardValue = {Card::CARD_VALUE_2, Card::CARD_VALUE_2};
    s._randStepValue = false;
    s._randBanker = false;
    s._callCardChairId = INVALID_CHAIR_ID;
    s._callCards.clear();
    s._curChaoDiChairId = INVALID_CHAIR_ID;
    s._lastHideChairId = INVALID_CHAIR_ID;
    s._hideCards.clear();
    s._oriHideCards.clear();
    s._gameTimes = 1;

    s._firstOutChairId = INVALID_CHAIR_ID;
    s._lastFirstOutChairId = INVALID_CHAIR_ID;
    s._turnOutChairId = INVALID_CHAIR_ID;
    s._turnWinChairId = INVALID_CHAIR_ID;
    s._turnOldWinChairId = INVALID_CHAIR_ID;
    s._turnLogicColor = 0;
    s._turnWinCard = 0;
    s._winScore = 0;
    s._winScoreCards.clear();
    s._punishScore = 0;

    s._playWithDoubleTimes = false;
    s._awardTicket.clear();
    for (int chair = 0; chair < GAME_PLAYER; ++chair) {
        s._handCards[chair].clear();
        s._handCardCount[chair] = 0;
        s._orignalHandCards[chair].clear();
        s._delegated[chair] = false;
        s._outCards[chair].clear();
        s._lastOutCards[chair].clear();
        s._doubleTimesFlag[chair] = 0;
        s._doubleTimesGameTimes[chair] = 1;
        s._maskDoubleTime[chair] = false;
        s._toolStateMap[chair].clear();
        s._userAllOutCards[chair].clear();
        s._userLoseState[chair] = 0;
        s._throwCardBaoPeiFlag[chair] = false;
        s._delegateOutCardBaoPeiFlag[chair] = false;
        s._winLimitedFlag[chair] = false;
    }
    // The main colour lives in the rules engine and not in state_, so it needs its own reset. The
    // engine's main value is not touched; the game start and scene messages set it.
    logic_->SetMainColor(Card::CARD_COLOR_NULL);
}

void GameClient::unregisterGameEventHandler(const GameEventOwner& owner, int eventId)
{
    _sigGameEvent.remove(owner, eventId);
}

void GameClient::unregisterGameEventHandler(const GameEventOwner& owner)
{
    _sigGameEvent.remove(owner);
}

// A listener's failure must not stop the table: it is logged with the event and the client goes on.
void GameClient::raiseRecord(int eventId, const void* record)
{
    // The record arrives without its type, and the wrapper made at registration casts it back to
    // the payload of that event, so the id and the record must belong together. The pointer is
    // good only during the call. Each callback is guarded on its own, so the listeners after a
    // failed one still run.
    _sigGameEvent.raise(eventId, [&](const GameEventRegistry::Callback& callback) {
        const auto failure = engine::listenerFailureOf([&] { callback(record); });
        if (!failure)
            return;
        std::string line = "handler of " + std::string(GameClientEvent::nameOf(eventId)) + " (" + std::to_string(eventId)
            + ") failed: " + *failure;
        logLine(line);
        engine::reportListenerFailure(line);
    });
}

// Gives INVALID_CHAIR_ID while the frame has no own user. Callers compare the result with
// GAME_PLAYER before using it as an index.
uint16_t GameClient::myChair() const
{
    auto me = GetMyself();
    return me ? uint16_t(me->GetChairId()) : INVALID_CHAIR_ID;
}

// Collects values kept from earlier messages that a decoder needs besides the packet's bytes. The
// pack count and the time limit are set by applyScene, so a context built before it carries the
// older values.
DecodeContext GameClient::decodeContext() const
{
    DecodeContext context;
    context.packCount = uint8_t(logic_->GetPackCount());
    context.teamOutCardTimeLimit = state_._teamOutCardTimeLimit;
    context.isTvLive = state_._isTvLive;
    // The first tool id of the scene head is taken as the card counter; with an empty list the
    // context keeps its default.
    if (!state_._toolIdVec.empty())
        context.cardCounterToolId = state_._toolIdVec.front();
    return context;
}

void GameClient::handleGameOpcode(Packet& packet)
{
    uint16_t sub = packet.GetSubOpcode();
    // For example, a SUB_S_OUT_CARD that arrives before the scene is logged and dropped, while a
    // SUB_S_ALL_USE_TOOL goes on to its handler.
    if (!state_._frameCompleted && !passesGateBeforeScene(sub)) {
        logLine("--return-- " + std::to_string(sub));
        return;
    }
    switch (sub) {
    case GameOpcode::SUB_S_GAME_START: HandGameStartOpcode(packet); break;
    case GameOpcode::SUB_S_DISPATCH_CARDS: HandDispatchCardOpcode(packet); break;
    case GameOpcode::SUB_S_CALL_CARD: HandleCallCardOpcode(packet); break;
    case GameOpcode::SUB_S_SYSTEM_CALL_CARD: HandleSystemCallCardOpcode(packet); break;
    case GameOpcode::SUB_S_BEGIN_FANZHU: HandleBeginFanZhuOpcode(packet); break;
    case GameOpcode::SUB_S_CHANGEBANKCALLCARD: HandleChangeBankerCallCardOpcode(packet); break;
    case GameOpcode::SUB_S_GAME_OPTION: HandleGameOption(packet); break;
    case GameOpcode::SUB_S_SCENE_HEAD: HandSceneHeadOpcode(packet); break;
    case GameOpcode::SUB_S_ROOM_CONFI_INFO: HandleRoomConfiInfo(packet); break;
    case GameOpcode::SUB_S_LEVEL_BANK_INFO: HandleLevelBankerContinueLevel(packet); break;
    case GameOpcode::SUB_S_NEXT_OUTCARD_TIME: HandleNextOutCardTime(packet); break;
    case GameOpcode::SUB_S_HIDE_CARDS: HandleHideCardsOpcode(packet); break;
    case GameOpcode::SUB_S_GAME_PLAY: HandleGamePlayOpcode(packet); break;
    case GameOpcode::SUB_S_OUT_CARD: HandleOutCardOpcode(packet); break;
    case GameOpcode::SUB_S_THROW_CARDS_ERROR: HandleThrowCardsErrorOpcode(packet); break;
    case GameOpcode::SUB_S_GAME_END: HandleGameEndOpcode(packet); break;
    case GameOpcode::SUB_S_TRUSTEE: HandleDelegateChangedOpcode(packet); break;
    case GameOpcode::SUB_S_TURN_END: HandleTurnEndOpcode(packet); break;
    case GameOpcode::SUB_S_OUT_CARD_ERROR: HandleOutCardErrorOpcode(packet); break;
    case GameOpcode::SUB_S_CUR_CHAODI_CHAIR: HandleChaoDiPlayer(packet); break;
    case GameOpcode::SUB_S_PUT_HIDECARD: HandlePutHideCards(packet); break;
    case GameOpcode::SUB_S_CHAODI: HandleChaoDiOpcode(packet); break;
    case GameOpcode::SUB_S_SHORT_MSG: HandleShortMsgOpcode(packet); break;
    case GameOpcode::SUB_S_DOUBLE_TIMES_RESULT: HandleDoubleTimesResultOpcode(packet); break;
    case GameOpcode::SUB_S_DOUBLE_TIMES_SINGLE: HandleDoubleTimesSingleOpcode(packet); break;
    case GameOpcode::SUB_S_START_DOUBLE_TIMES: HandleDoubleTimesStartOpcode(packet); break;
    case GameOpcode::SUB_S_ASK_DOUBLE_MONEY_CARD: HandleStartBuyDoubleMoneyCardOpcode(packet); break;
    case GameOpcode::SUB_S_DOUBLE_CARD_RESULT: HandleBuyDoubleMoneyCardResult(packet); break;
    case GameOpcode::SUB_S_LIMIT_PRESENT: HandleLastPresent(packet); break;
    case GameOpcode::SUB_S_DOUBLE_TIME_TIMES: HandleDoubleTimesTimeOpcode(packet); break;
    case GameOpcode::SUB_S_RETURN_DOUBLE_MONEY: HandleReturnMoneyOpcode(packet); break;
    case GameOpcode::SUB_S_BAOPEI_INFO: HandleBaoPeiInfo(packet); break;
    case GameOpcode::SUB_S_DELEGATE_RATE: HandleDelegateRate(packet); break;
    case GameOpcode::SUB_S_USE_TOOL: HandleGameUseTool(packet); break;
    case GameOpcode::SUB_S_ALL_USE_TOOL: HandleGameAllUserToolInfo(packet); break;
    case GameOpcode::SUB_S_USER_MONEY_BROKEN: HandleGameMoneyBroken(packet); break;
    case GameOpcode::SUB_S_TOTAL_ROUND_SCORE: HandlePlayerTotalScoreOpcode(packet); break;
    default: break; // defined without a handler, or unknown
    }
}

void GameClient::HandSceneHeadOpcode(Packet& packet)
{
    msg::SceneHead m;
    if (!decode(packet, "SUB_S_SCENE_HEAD", m))
        return;
    // Comes after the decode, so a malformed head leaves the old state standing, and before the
    // copies, because it would wipe the levels, tool states, last hide chair and played cards
    // stored below.
    Reset();
    GameClientState& s = state_;
    s._baseScore = m.baseScore;
    s._randStepValue = m.randStepValue;
    // The levels are optional; without them both teams keep the 2 that Reset has just set.
    if (m.levels)
        s._mainCardValue = {m.levels->first, m.levels->second};
    s._chaoDiMode = m.chaoDiMode;
    s._chaoDiTime = m.chaoDiTime;
    s._maxTurnLevelUp = m.maxTurnLevelUp;
    s._isTvLive = m.isTvLive;
    s._is510K1 = m.is510K1;
    s._is510K2 = m.is510K2;
    // The combined mode needs both flags; one alone leaves it off.
    s._is510KMode = m.is510K1 && m.is510K2;
    s._toolIdVec = m.toolIds;
    for (int chair = 0; chair < GAME_PLAYER; ++chair) {
        s._toolStateMap[chair].clear();
        for (const auto& [id, used] : m.toolUsed[chair])
            s._toolStateMap[chair][id] = used;
        s._userAllOutCards[chair] = m.userAllOutCards[chair];
    }
    // Reset does not clear this map, so it is emptied here; otherwise tools missing from the new
    // message would keep their old entries.
    s._toolIsCanUseMap.clear();
    for (const auto& [id, usable] : m.toolUsable)
        s._toolIsCanUseMap[id] = usable;
    s._lastHideChairId = m.lastHideChair;
    s._taxOption = m.taxOption;
    s._taxValue = m.taxValue;
    s._playWithShulffCard = m.playWithShuffledCards;
    s._maxRound = m.maxRound;
    s._initStepValue = m.initStepValue;
    s._mustFinishStepValue = m.mustFinishStepValue;
    s._boxMode = m.boxMode;
    s._payRule = m.payRule;
    raise(GAME_EVENT_SCENE_HEAD);
}

// Raises no event, so the new values are seen only by whoever asks for them later. The scene
// message overwrites _timeoutDelegateTimes again.
void GameClient::HandleRoomConfiInfo(Packet& packet)
{
    msg::RoomConfigInfo m;
    if (!decode(packet, "SUB_S_ROOM_CONFI_INFO", m))
        return;
    state_._frozenMoney = m.frozenMoney;
    state_._timeoutDelegateTimes = m.timeoutDelegateTimes;
    state_._playLevelContinueMode = m.playLevelContinueMode;
}

void GameClient::HandleLevelBankerContinueLevel(Packet& packet)
{
    msg::LevelBankInfo m;
    if (!decode(packet, "SUB_S_LEVEL_BANK_INFO", m))
        return;
    state_._bankerContinue = m.bankerContinue;
    // This chair's team decides the level that the next game start or scene hands to the rules
    // engine, so the message has an effect there only if it comes first. It passes the gate for
    // messages ahead of the scene.
    state_._lastWinChair = m.lastWinChair;
}

void GameClient::HandleGameOption(Packet& packet)
{
    msg::GameOption m;
    if (!decode(packet, "SUB_S_GAME_OPTION", m))
        return;
    state_._gameOption = m.option;
}

void GameClient::HandleNextOutCardTime(Packet& packet)
{
    msg::NextOutCardTime m;
    if (!decode(packet, "SUB_S_NEXT_OUTCARD_TIME", m))
        return;
    state_._outCardTime = m.outCardTime;
}

// The level handed to the rules engine is that of the given chair's team; 65535 picks team 2.
void GameClient::setLevelOfTeamOf(uint16_t chair)
{
    // Partners sit two chairs apart: chairs 0 and 2 read entry 0, chairs 1 and 3 read entry 1.
    logic_->SetMainValue(state_._mainCardValue[chair % 2]);
}

// Banker and player levels follow from whether the banker's chair is odd or even. While the banker
// is 65535 they still give numbers, entry 1 for the banker and entry 0 for the others, so check
// the banker before relying on them.
GameClientEvent::Levels GameClient::levels() const
{
    return {GetBankerMainCardValue(), GetPlayerMainCardValue(), logic_->GetMainValue(), state_._mainCardValue};
}

void GameClient::HandGameStartOpcode(Packet& packet)
{
    msg::GameStart m;
    if (!decode(packet, "SUB_S_GAME_START", m))
        return;
    // Everything taken from the message is stored after this call, which would otherwise erase the
    // banker, levels and signals.
    Reset();
    GameClientState& s = state_;
    s._bankerChairId = m.banker;
    s._mainCardValue = {m.level1, m.level2};
    for (int chair = 0; chair < GAME_PLAYER; ++chair) {
        s._signalData[chair] = GameLogic::CreateSignalDataTable();
        s._signalData[chair].signalDirect = m.signalDirect[chair];
        s._signalData[chair].signalKing = m.signalKing[chair].cards;
        s._signalData[chair].bBigOnTop = m.signalKing[chair].bigOnTop;
        s._signalData[chair].bFlowerOnTop = m.signalKing[chair].flowerOnTop;
    }
    s._signalEnabled = m.signalEnabled;
    s._randStepValue = m.randStepValue;
    s._randBanker = m.randBanker;
    s._gameOption = m.gameOption;
    s._baseScore = m.baseScore;
    logic_->SetMainColor(Card::CARD_COLOR_NULL);
    // The round opens on the level of the last winner's team, not of the banker's. With levels {5,
    // 9} and last winner chair 3, the engine gets 9.
    setLevelOfTeamOf(s._lastWinChair);
    logic_->SetCallCardWithKing(m.callCardWithKing);
    // The scene is switched before the event so that listeners already find the dealing phase; it
    // is also the phase by which a later scene message would be decoded.
    SetGameScene(GAME_SCENE_SENDCARDS);
    raise(GAME_EVENT_GAME_START,
        {s._baseScore, s._bankerChairId, s._mainCardValue, levels(), s._frozenMoney, s._bankerContinue});
}

void GameClient::HandDispatchCardOpcode(Packet& packet)
{
    msg::DispatchCards m;
    if (!decode(packet, "SUB_S_DISPATCH_CARDS", m))
        return;
    uint16_t me = myChair();
    // Without a valid chair there is no hand to write to, and the index would run past the array.
    // The event is still raised then, with an empty list.
    if (me < GAME_PLAYER)
        overwriteFront(state_._handCards[me], m.cards);
    for (auto& count : state_._handCardCount)
        count = 25;
    raise(GAME_EVENT_DISPATCH_CARDS, {me < GAME_PLAYER ? state_._handCards[me] : Cards{}});
}

void GameClient::HandleCallCardOpcode(Packet& packet)
{
    msg::CallCard m;
    if (!decode(packet, "SUB_S_CALL_CARD", m))
        return;
    GameClientState& s = state_;
    // Read before it is overwritten, because the event reports both the earlier caller and the new
    // one.
    uint16_t previous = s._callCardChairId;
    s._callCardChairId = m.caller;
    s._callCards = m.cards;
    s._gameTimes = m.gameTimes;
    logic_->SetMainColor1(s._callCards);
    // True only after HandleChangeBankerCallCardOpcode has emptied the banker's seat and
    // remembered its chair. In an ordinary call there is no old banker, and the call does not name
    // one.
    bool bankerOpen = s._bankerChairId == INVALID_CHAIR_ID && s._oldBankerChairId != INVALID_CHAIR_ID;
    // The old banker and the partner opposite cannot take the seat back. With old banker 3 the
    // partner is (3 + 2) % 4 = 1, so a call from chair 0 or 2 makes that chair banker and one from
    // 1 or 3 leaves the seat open.
    bool otherSide = m.caller != s._oldBankerChairId && m.caller != (s._oldBankerChairId + 2) % 4;
    if (bankerOpen && otherSide)
        s._bankerChairId = m.caller;
    // The message's list can be moved away here because _callCards already holds its own copy.
    raise(GAME_EVENT_CALL_CARD, {previous, m.caller, std::move(m.cards), s._bankerChairId, s._gameTimes});
}

void GameClient::HandleSystemCallCardOpcode(Packet& packet)
{
    msg::SystemCallCard m;
    if (!decode(packet, "SUB_S_SYSTEM_CALL_CARD", m))
        return;
    GameClientState& s = state_;
    s._bankerChairId = m.banker;
    s._callCardChairId = m.banker;
    // Values from CARD_VALUE_BJOKE upwards count as jokers and select the joker colour; any other
    // card sets the main colour to its own.
    bool joker = Card::value(m.card) >= Card::CARD_VALUE_BJOKE;
    logic_->SetMainColor(joker ? Card::CARD_COLOR_JOKER : Card::color(m.card));
    // Only in this mode does the banker get the turn and the level change to the banker's team.
    // Otherwise the level set at game start stays, and the event carries whatever turn chair was
    // there before.
    if (logic_->IsCallCardWithKing()) {
        s._turnOutChairId = m.banker;
        setLevelOfTeamOf(m.banker);
    }
    raise(GAME_EVENT_SYSTEM_CALL_CARD, {m.cardIndex, m.card, s._bankerChairId, s._turnOutChairId, levels()});
}

// The opcode itself is the whole message, so the packet is not read. The scene changes first, so
// listeners see the new phase.
void GameClient::HandleBeginFanZhuOpcode(Packet&)
{
    SetGameScene(GAME_SCENE_FANZHU);
    raise(GAME_EVENT_BEGIN_FANZHU);
}

// Vacates the banker's seat and puts the other team's level in force; HandleCallCardOpcode fills
// the seat later. With banker 1 and levels {5, 9}, the engine gets entry (1 + 1) % 2 = 0, which is
// 5, and the event carries 9 as the banker's level and 5 as the other.
void GameClient::HandleChangeBankerCallCardOpcode(Packet&)
{
    GameClientState& s = state_;
    uint16_t banker = s._bankerChairId;
    logic_->SetMainValue(s._mainCardValue[(banker + 1) % 2]);
    s._oldBankerChairId = banker;
    // Both levels are read while the banker's chair is still known. The levels() in the event runs
    // after the seat is cleared, so its banker and player values no longer refer to this banker.
    uint8_t bankerLevel = s._mainCardValue[banker % 2];
    uint8_t otherLevel = s._mainCardValue[(banker + 1) % 2];
    s._bankerChairId = INVALID_CHAIR_ID;
    raise(GAME_EVENT_CHANGEBANKCALLCARD, {banker, bankerLevel, otherLevel, s._bankerChairId, levels()});
}

void GameClient::handleFrameGameSceneOpcode(Packet& packet)
{
    msg::SceneContext context;
    // The message is decoded by the phase the frame holds at this moment, so the frame's scene has
    // to be set before this handler runs.
    context.phase = uint16_t(GetGameScene());
    auto me = GetMyself();
    // The decoder is told of bottom cards only for a user who is looking on at a table with this
    // option set; a missing user counts as no.
    context.lookerOnWithBottom = me && me->InLookon() && (state_._gameOption & GAME_OPT_SHOWFOURCARDVIEW);
    msg::Scene m;
    if (!decode(packet, "scene message", m, context))
        return;
    // Opens the gate for the remaining opcodes. A scene that fails to decode leaves it as it was,
    // so a first scene that is malformed keeps table messages shut out.
    state_._frameCompleted = true;
    applyScene(m);
}

// Writes a decoded scene over the current state without a Reset and raises no event. The times,
// pack count and signal directions apply to every phase, the free phase ends early, and the others
// go on to restore cards, banker and turn.
void GameClient::applyScene(const msg::Scene& m)
{
    GameClientState& s = state_;
    s._readyTime = m.readyTime;
    s._fanZhuTime = m.fanZhuTime;
    s._hideCardTime = m.hideCardTime;
    s._outCardTime = m.outCardTime;
    s.packCount = m.packCount;
    // Three packs put 10 cards in the bottom, any other pack count 8.
    logic_->SetHideCardsCount(m.packCount == 3 ? 10 : 8);
    logic_->SetPackCount(m.packCount);
    for (int chair = 0; chair < GAME_PLAYER; ++chair) {
        // A fresh table drops signal data from before; the king signals and their flags are filled
        // in further down, according to the phase.
        s._signalData[chair] = GameLogic::CreateSignalDataTable();
        s._signalData[chair].signalDirect = m.signalDirect[chair];
    }
    logic_->SetCallCardWithKing(m.callCardWithKing);

    // Between rounds there are no cards or banker to restore, so this branch returns early. It
    // therefore stores the delegate and team time limits itself, and a field meant for every phase
    // must be set above it or in both places.
    if (m.phase == GAME_SCENE_FREE) {
        s._showStartBtn = m.showStartBtn;
        s._signalEnabled = m.signalEnabled;
        for (int chair = 0; chair < GAME_PLAYER; ++chair) {
            s._signalData[chair].signalKing = m.signalKing[chair].cards;
            s._signalData[chair].bBigOnTop = m.signalKing[chair].bigOnTop;
            s._signalData[chair].bFlowerOnTop = m.signalKing[chair].flowerOnTop;
        }
        s._timeoutDelegateTimes = m.timeoutDelegateTimes;
        s._teamOutCardTimeLimit = m.teamOutCardTimeLimit;
        return;
    }

    s._bankerChairId = m.banker;
    s._mainCardValue = {m.level1, m.level2};
    s._delegated = m.delegated;
    for (int chair = 0; chair < GAME_PLAYER; ++chair)
        overwriteFront(s._handCards[chair], m.handCards[chair]);
    uint16_t me = myChair();
    // If my hand is still empty but the message gives a count, that many CARD_NULL entries stand
    // in for the unknown cards, so the hand has the right length. A count of 12 gives 12 of them.
    if (me < GAME_PLAYER && s._handCards[me].empty())
        s._handCards[me].assign(m.handCardCount[me], Card::CARD_NULL);
    if (m.lookerOnBottom)
        overwriteFront(s._hideCards, *m.lookerOnBottom);
    s._callCardChairId = m.callCardChair;
    overwriteFront(s._callCards, m.callCards);
    logic_->SetMainColor(m.mainColor);
    // As at game start, the level follows the last winner's team, read from the levels stored a
    // few lines above.
    setLevelOfTeamOf(s._lastWinChair);

    switch (m.phase) {
    case GAME_SCENE_SENDCARDS:
    case GAME_SCENE_FANZHU:
    case GAME_SCENE_HIDECARD:
        s._sceneTimerPassed = m.sceneTimerPassed;
        break;
    case GAME_SCENE_CHAODI:
        s._sceneTimerPassed = m.sceneTimerPassed;
        s._curChaoDiChairId = m.curChaoDiChair;
        s._lastHideChairId = m.lastHideChair;
        // Replaces the caller stored above when this phase names its own, so it has to stay after
        // the general copy.
        if (m.chaoDiCaller)
            s._callCardChairId = *m.chaoDiCaller;
        break;
    case GAME_SCENE_PLAY:
        if (m.play)
            applyScenePlay(*m.play);
        break;
    default:
        break;
    }

    for (int chair = 0; chair < GAME_PLAYER; ++chair) {
        // Outside the free phase the king cards are left empty and only the two order flags are
        // taken over.
        s._signalData[chair].signalKing.clear();
        s._signalData[chair].bBigOnTop = m.signalKing[chair].bigOnTop;
        s._signalData[chair].bFlowerOnTop = m.signalKing[chair].flowerOnTop;
    }
    s._timeoutDelegateTimes = m.timeoutDelegateTimes;
    s._teamOutCardTimeLimit = m.teamOutCardTimeLimit;
    // Team times sent with the scene win. Without them, a positive limit outside the play phase
    // gives both teams the full limit, for example 300 and 300. In any other case the earlier
    // times stay.
    if (m.teamTimes) {
        s._teamTime0 = m.teamTimes->first;
        s._teamTime1 = m.teamTimes->second;
    } else if (m.teamOutCardTimeLimit > 0 && m.phase != GAME_SCENE_PLAY) {
        s._teamTime0 = m.teamOutCardTimeLimit;
        s._teamTime1 = m.teamOutCardTimeLimit;
    }
}

void GameClient::applyScenePlay(const msg::ScenePlayPart& play)
{
    GameClientState& s = state_;
    // The bottom is replaced only when the message carries it; otherwise the cards already held
    // remain.
    if (play.bottom)
        s._hideCards = *play.bottom;
    for (int chair = 0; chair < GAME_PLAYER; ++chair)
        overwriteFront(s._outCards[chair], play.outCards[chair]);
    s._firstOutChairId = play.firstOutChair;
    s._turnOutChairId = play.turnOutChair;
    s._winScore = play.winScore;
    s._punishScore = play.punishScore;
    overwriteFront(s._winScoreCards, play.winScoreCards);
    // The judge works on this state and the rules engine, so it runs only after the played cards
    // and turn chairs are in place, and after applyScene has set the main colour and level.
    GameTrickJudge(*logic_, s).rebuild();
    // The play phase counts in seconds and is stored times 1000, so 12 becomes 12000. The cast
    // makes the multiplication 32 bits wide.
    s._sceneTimerPassed = uint32_t(play.turnSecondsPassed) * 1000;
}

} // namespace TrelMoor
