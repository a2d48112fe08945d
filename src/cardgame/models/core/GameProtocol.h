// Table messages from the server, decoded into plain records before the client applies them.
// A record holds exactly what its message carries; fields the client does not keep are read past
// and not stored.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace TrelMoor::msg {

using Cards = std::vector<uint8_t>;
template <typename T>
using PerChair = std::array<T, 4>;

struct SignalKing {
    Cards cards;
    bool bigOnTop = false;
    bool flowerOnTop = false;
};

struct ScoreRecord {
    uint32_t userId = 0;
    uint32_t currentRound = 0;
    int32_t score = 0;
    int32_t compensationScore = 0;
    uint16_t bankChair = 0;
    std::string nickName; // only in the running-score message
};

// SUB_S_SCENE_HEAD 129.
struct SceneHead {
    uint32_t baseScore = 0;
    bool randStepValue = false;
    std::optional<std::pair<uint8_t, uint8_t>> levels; // only when randStepValue
    bool chaoDiMode = false;
    uint16_t chaoDiTime = 0;
    uint8_t maxTurnLevelUp = 0;
    bool isTvLive = false;
    bool is510K1 = false;
    bool is510K2 = false;
    std::vector<uint32_t> toolIds;
    PerChair<std::vector<std::pair<uint32_t, bool>>> toolUsed;
    PerChair<Cards> userAllOutCards;
    std::vector<std::pair<uint32_t, bool>> toolUsable;
    uint16_t lastHideChair = 0;
    uint32_t taxOption = 0;
    uint32_t taxValue = 0;
    bool playWithShuffledCards = false;
    uint16_t maxRound = 0;
    int16_t initStepValue = 0;
    int16_t mustFinishStepValue = 0;
    bool boxMode = false;
    uint32_t payRule = 0;
    size_t scoreRecordCount = 0; // read past, not kept
};

// SUB_S_ROOM_CONFI_INFO 144.
struct RoomConfigInfo {
    uint32_t frozenMoney = 0;
    uint32_t timeoutDelegateTimes = 0;
    bool playLevelContinueMode = false;
};

// SUB_S_LEVEL_BANK_INFO 145.
struct LevelBankInfo {
    bool bankerContinue = false;
    uint16_t lastWinChair = 0;
};

// SUB_S_GAME_OPTION 125.
struct GameOption {
    uint32_t option = 0;
};

// SUB_S_NEXT_OUTCARD_TIME 209.
struct NextOutCardTime {
    uint16_t outCardTime = 0;
};

// SUB_S_GAME_START 100.
struct GameStart {
    uint16_t banker = 0;
    uint8_t level1 = 0;
    uint8_t level2 = 0;
    PerChair<Cards> signalDirect;
    bool callCardWithKing = false;
    bool signalEnabled = false;
    PerChair<SignalKing> signalKing;
    bool randStepValue = false;
    bool randBanker = false;
    uint32_t gameOption = 0;
    uint32_t baseScore = 0;
};

// SUB_S_DISPATCH_CARDS 101.
struct DispatchCards {
    Cards cards;
};

// SUB_S_CALL_CARD 102.
struct CallCard {
    uint16_t caller = 0;
    Cards cards;
    uint32_t gameTimes = 0;
};

// SUB_S_SYSTEM_CALL_CARD 112.
struct SystemCallCard {
    uint8_t cardIndex = 0;
    uint8_t card = 0;
    uint16_t banker = 0;
};

// The scene message: what the reader must know to follow the conditional fields.
struct SceneContext {
    uint16_t phase = 0;
    bool lookerOnWithBottom = false; // looker-on at a table with the four-card view
};

struct ScenePlayPart {
    std::optional<Cards> bottom; // absent when the looker-on bottom was sent earlier
    PerChair<Cards> outCards;
    uint16_t firstOutChair = 0;
    uint16_t turnOutChair = 0;
    uint16_t winScore = 0;
    int16_t punishScore = 0;
    Cards winScoreCards;
    uint8_t turnSecondsPassed = 0;
};

struct Scene {
    uint16_t phase = 0;
    uint8_t readyTime = 0;
    uint8_t fanZhuTime = 0;
    uint8_t hideCardTime = 0;
    uint8_t outCardTime = 0;
    uint8_t packCount = 0;
    PerChair<Cards> signalDirect;
    bool callCardWithKing = false;

    // Free phase.
    bool showStartBtn = false;
    bool signalEnabled = false;
    PerChair<SignalKing> signalKing; // in other phases the cards stay empty

    // Other phases.
    uint16_t banker = 0;
    uint8_t level1 = 0;
    uint8_t level2 = 0;
    uint8_t mainColor = 0;
    PerChair<bool> delegated{};
    PerChair<uint16_t> handCardCount{};
    PerChair<Cards> handCards;
    std::optional<Cards> lookerOnBottom;
    uint16_t callCardChair = 0;
    Cards callCards;
    uint32_t sceneTimerPassed = 0; // milliseconds
    uint16_t curChaoDiChair = 0;   // chao-di phase
    uint16_t lastHideChair = 0;    // chao-di phase
    std::optional<uint16_t> chaoDiCaller;
    std::optional<ScenePlayPart> play;

    int32_t timeoutDelegateTimes = 0;
    int32_t teamOutCardTimeLimit = 0;
    std::optional<std::pair<int32_t, int32_t>> teamTimes; // play phase with a limit
};

// SUB_S_HIDE_CARDS 103.
struct HideCards {
    uint16_t chair = 0;
    Cards cards;
};

// SUB_S_PUT_HIDECARD 133.
struct PutHideCard {
    uint16_t chair = 0;
    Cards cards;
};

// SUB_S_GAME_PLAY 104.
struct GamePlay {
    Cards bottom;
};

// SUB_S_OUT_CARD 105.
struct OutCard {
    uint16_t chair = 0;
    uint8_t cardType = 0;
    Cards cards;
    uint16_t nextChair = 0;
    bool linkFirst = false;
};

// SUB_S_TRUSTEE 108.
struct Trustee {
    uint16_t chair = 0;
    bool on = false;
};

// SUB_S_TURN_END 111.
struct TurnEnd {
    uint16_t winner = 0;
    std::optional<std::pair<int32_t, int32_t>> teamTimes;
};

// SUB_S_GAME_END 107.
struct GameEnd {
    uint8_t reason = 0;
    uint16_t leftChair = 0xFFFF;
    PerChair<int32_t> score{};
    uint32_t hideCardsTimes = 0; // the U32 near the end, which replaces the U8 of the normal block
    uint16_t gameScore = 0;
    int16_t punishScore = 0;
    Cards hideCards;
    PerChair<Cards> originalHandCards;
    Cards originalHideCards;
    PerChair<uint8_t> awardTicket{};
    PerChair<uint16_t> userLoseState{};
};

// SUB_S_THROW_CARDS_ERROR 106.
struct ThrowCardsError {
    uint16_t chair = 0;
    Cards triedCards;
    Cards playedCards;
    uint16_t nextChair = 0;
    int16_t punishScore = 0;
};

// SUB_S_OUT_CARD_ERROR 130.
struct OutCardError {
    uint16_t chair = 0;
    Cards cards;
    int16_t punishScore = 0;
};

// SUB_S_CUR_CHAODI_CHAIR 132.
struct ChaoDiPlayer {
    uint16_t chair = 0;
};

// SUB_S_CHAODI 134.
struct ChaoDi {
    uint16_t chair = 0;
    Cards cards;
    uint32_t gameTimes = 0;
};

// SUB_S_SHORT_MSG 135.
struct ShortMsg {
    uint16_t chair = 0;
    uint8_t msgId = 0;
};

// SUB_S_DOUBLE_TIMES_RESULT 136.
struct DoubleTimesResult {
    bool final = false;
    bool playWithDoubleTimes = false;
    uint16_t doubleTimesTime = 0;
    PerChair<uint16_t> flag{};
    PerChair<uint32_t> gameTimes{};
    PerChair<bool> mask{};
    uint32_t handGameTimes = 0;
    uint32_t leftTime = 0;
};

// SUB_S_DOUBLE_TIME_TIMES 142.
struct DoubleTimeTimes {
    bool playWithDoubleTimes = false;
    uint16_t doubleTimesTime = 0;
    int32_t minDoubleMoney = 0;
};

// SUB_S_ASK_DOUBLE_MONEY_CARD 139.
struct AskDoubleMoneyCard {
    uint16_t price = 0;
};

// SUB_S_DOUBLE_CARD_RESULT 140.
struct DoubleCardResult {
    bool success = false;
};

// SUB_S_LIMIT_PRESENT 141.
struct LimitPresent {
    int32_t most = 0;
    int32_t notWon = 0;
};

// SUB_S_USE_TOOL 205.
struct UseTool {
    uint32_t toolId = 0;
    uint16_t count = 0;
    uint16_t chair = 0;
    std::optional<PerChair<Cards>> userAllOutCards; // only for the card counter
};

struct SlotTool {
    uint32_t slotId = 0;
    uint32_t toolId = 0;
    uint32_t expiredTime = 0;
    uint16_t toolCount = 0;
};

// SUB_S_ALL_USE_TOOL 206.
struct AllUseTool {
    PerChair<std::vector<SlotTool>> slots;
    uint32_t serverTime = 0;
};

// SUB_S_USER_MONEY_BROKEN 207.
struct MoneyBroken {
    PerChair<bool> broken{};
};

// SUB_S_TOTAL_ROUND_SCORE 208.
struct TotalRoundScore {
    std::vector<ScoreRecord> records;
};

// SUB_S_BAOPEI_INFO 146.
struct BaoPeiInfo {
    uint8_t throwThreshold = 0;
    PerChair<uint8_t> throwCounts{};
    int32_t delegateThreshold = 0;
    PerChair<int32_t> delegateCounts{};
    PerChair<bool> winLimited{};
};

// SUB_S_DELEGATE_RATE 147.
struct DelegateRate {
    PerChair<int32_t> playRounds{};
    PerChair<int32_t> delegateRounds{};
};

} // namespace TrelMoor::msg
