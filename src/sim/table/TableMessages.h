// Bodies of the table server's messages, as the simulated table server fills them in. Every field of a
// layout is here, also those the client reads past, so a body is written exactly as a real server would.
// Optional parts are written when present; the server decides them from the table's state.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace sim {

using CardBytes = std::vector<uint8_t>;
template <typename T>
using FourChairs = std::array<T, 4>;

inline constexpr uint16_t kNoChair = 0xFFFF;

struct KingSignal {
    CardBytes cards;
    bool bigOnTop = false;
    bool flowerOnTop = false;
};

struct RoundScore {
    uint32_t userId = 0;
    uint32_t currentRound = 0;
    int32_t score = 0;
    int32_t compensationScore = 0;
    uint16_t bankChair = 0;
};

struct NamedRoundScore : RoundScore {
    std::string nickName;
};

// 129, sent first on joining or reconnecting.
struct SceneHeadBody {
    uint32_t reserved1 = 0;
    uint8_t reserved2 = 0;
    uint8_t reserved3 = 0;
    uint8_t reserved4 = 0;
    int16_t reserved5 = 0;
    std::vector<int8_t> reservedList1;
    std::vector<int8_t> reservedList2;
    bool reserved8 = false;
    bool reserved9 = false;
    uint8_t reserved10 = 0;
    uint32_t baseScore = 0;
    std::optional<std::pair<uint8_t, uint8_t>> randomLevels; // the flag is written from presence
    bool chaoDi = false;
    uint16_t chaoDiSeconds = 0;
    uint8_t maxLevelsPerHand = 0;
    bool tvLive = false;
    bool flag510K1 = false;
    bool flag510K2 = false;
    std::vector<uint32_t> toolIds;
    FourChairs<std::vector<std::pair<uint32_t, bool>>> usedTools;
    FourChairs<CardBytes> playedCards;
    std::vector<std::pair<uint32_t, bool>> usableTools;
    bool reserved24 = false;
    uint16_t lastBurier = kNoChair;
    uint32_t taxOption = 0;
    uint32_t taxValue = 0;
    bool shuffledDeal = false;
    uint16_t boxRounds = 0;
    int16_t boxStartLevel = 0;
    int16_t boxFinishLevel = 0;
    bool box = false;
    uint32_t payRule = 0;
    std::vector<RoundScore> scores;
};

struct RoomConfigBody { // 144
    uint32_t frozenMoney = 0;
    uint32_t timeoutsBeforeTrustee = 0;
    bool levelContinueMode = false;
};

struct LevelBankBody { // 145
    bool bankerContinue = false;
    uint16_t lastWinner = kNoChair;
};

struct GameOptionBody { // 125
    uint32_t optionBits = 0;
};

struct NextOutCardTimeBody { // 209
    uint16_t seconds = 0;
};

struct GameStartBody { // 100
    uint16_t banker = kNoChair;
    uint8_t levelTeam1 = 2;
    uint8_t levelTeam2 = 2;
    FourChairs<CardBytes> directSignals;
    bool kingCall = false;
    bool signalsEnabled = false;
    FourChairs<KingSignal> kingSignals;
    bool randomLevels = false;
    bool randomBanker = false;
    uint32_t optionBits = 0;
    uint32_t baseScore = 0;
};

struct DealBody { // 101
    CardBytes hand;
};

struct CallBody { // 102
    int16_t caller = 0;
    CardBytes cards; // written with an I16 count
    uint32_t multiplier = 1;
};

struct SystemCallBody { // 112
    uint8_t cardIndex = 0;
    uint8_t card = 0;
    uint16_t banker = 0;
};

struct ScenePlayBody {
    std::optional<CardBytes> bottom; // omitted for a looker-on who got the bottom earlier
    FourChairs<CardBytes> trick;
    uint16_t leader = kNoChair;
    uint16_t turn = kNoChair;
    uint16_t points = 0;
    int16_t penalty = 0;
    CardBytes pointCards;
    uint8_t turnSeconds = 0;
};

struct SceneChaoDiBody {
    uint8_t seconds = 0;
    uint16_t turn = kNoChair;
    uint16_t lastBurier = kNoChair;
    uint16_t caller = kNoChair;
};

// The scene message of a join or reconnect; its phase travels as the frame's scene id.
struct SceneBody {
    uint16_t phase = 0;
    uint8_t readySeconds = 30;
    uint8_t overCallSeconds = 10;
    uint8_t burySeconds = 60;
    uint8_t playSeconds = 30;
    uint8_t packs = 2;
    FourChairs<CardBytes> directSignals;
    bool kingCall = false;
    bool showStart = false;
    bool signalsEnabled = false;
    FourChairs<KingSignal> kingSignals; // cards are written only in the free phase
    uint16_t banker = kNoChair;
    uint8_t levelTeam1 = 2;
    uint8_t levelTeam2 = 2;
    uint8_t trumpColor = 0;
    FourChairs<bool> trustee{};
    FourChairs<uint16_t> handCounts{};
    FourChairs<CardBytes> hands;
    std::optional<CardBytes> lookerOnBottom;
    uint16_t caller = kNoChair;
    CardBytes callCards;
    uint32_t dealMilliseconds = 0;                  // phase 101
    uint8_t phaseSeconds = 0;                       // phases 102, 103
    std::optional<SceneChaoDiBody> chaoDi;          // phase 105
    std::optional<ScenePlayBody> play;              // phase 104
    FourChairs<uint16_t> kingSignalCounts{};        // other phases: a count with no cards after it
    int32_t timeoutsBeforeTrustee = 0;
    int32_t teamTimeLimit = 0;
    std::pair<int32_t, int32_t> teamTimes{};        // play phase with a limit
};

struct BottomGivenBody { // 103
    uint16_t chair = 0;
    CardBytes cards;
};

struct BuriedBody { // 133
    uint16_t chair = 0;
    CardBytes cards;
};

struct PlayBeginBody { // 104
    CardBytes bottom;
};

struct PlayBody { // 105
    uint16_t chair = 0;
    uint8_t cardType = 0;
    CardBytes cards;
    uint16_t next = kNoChair;
    std::optional<bool> linked; // three-pack throws only
};

struct TrusteeBody { // 108
    uint16_t chair = 0;
    bool on = false;
};

struct TrickEndBody { // 111
    uint16_t winner = 0;
    std::optional<std::pair<int32_t, int32_t>> teamTimes;
};

struct HandEndNormal {
    FourChairs<int32_t> scores{};
    uint8_t bottomMultiplier = 0;
    uint16_t points = 0;
    int16_t penalty = 0;
    CardBytes bottom;
};

struct HandEndUserLeft {
    uint16_t chair = kNoChair;
    FourChairs<int32_t> scores{};
    CardBytes bottom;
};

struct TvLiveBlock {
    uint16_t a = 0;
    uint8_t b = 0;
    uint8_t c = 0;
};

struct HandEndBody { // 107
    uint8_t reason = 0;
    std::optional<HandEndNormal> normal;     // reason 0
    std::optional<HandEndUserLeft> userLeft; // reason 2
    FourChairs<CardBytes> dealtHands;
    CardBytes dealtBottom;
    std::optional<TvLiveBlock> tvLive;
    uint8_t reserved6 = 0;
    float reserved7 = 0;
    FourChairs<int32_t> reserved8{};
    uint32_t bottomMultiplier = 0;
    FourChairs<uint8_t> tickets{};
    std::vector<RoundScore> scores;
    FourChairs<uint16_t> loseStates{};
};

struct ThrowFailedBody { // 106
    uint16_t chair = 0;
    CardBytes tried;
    CardBytes played;
    uint16_t next = kNoChair;
    int16_t penaltyTotal = 0;
};

struct PlayErrorBody { // 130
    uint16_t chair = 0;
    CardBytes cards;
    int16_t penaltyTotal = 0;
};

struct ChaoDiTurnBody { // 132
    uint16_t chair = kNoChair;
};

struct ChaoDiBody { // 134
    uint16_t chair = 0;
    CardBytes cards;
    uint32_t multiplier = 1;
};

struct ShortMsgBody { // 135
    uint16_t chair = 0;
    uint8_t id = 0;
};

struct DoubleResultBody { // 136
    bool final = false;
    bool doubling = false;
    uint16_t seconds = 0;
    FourChairs<uint16_t> choices{};
    FourChairs<uint32_t> multipliers{};
    FourChairs<bool> masked{};
    uint32_t handMultiplier = 1;
    uint32_t secondsLeft = 0;
};

struct DoubleSettingsBody { // 142
    bool doubling = false;
    uint16_t seconds = 0;
    int32_t minMoney = 0;
};

struct DoubleCardOfferBody { // 139
    uint16_t price = 0;
};

struct DoubleCardResultBody { // 140
    bool success = false;
};

struct LimitPresentBody { // 141
    int32_t most = 0;
    int32_t notWon = 0;
};

struct UseToolBody { // 205
    uint32_t toolId = 0;
    uint16_t count = 0;
    uint16_t chair = 0;
    std::optional<FourChairs<CardBytes>> playedCards; // card counter only
};

struct ToolSlot {
    uint32_t slotId = 0;
    uint32_t toolId = 0;
    uint32_t expiry = 0;
    uint16_t count = 0;
};

struct AllToolsBody { // 206
    FourChairs<std::vector<ToolSlot>> oldSlots; // written without the count field
    FourChairs<std::vector<ToolSlot>> slots;
    uint32_t serverTime = 0;
};

struct MoneyBrokenBody { // 207
    FourChairs<bool> broken{};
};

struct RoundScoresBody { // 208
    std::vector<NamedRoundScore> scores;
};

struct CompensationBody { // 146
    uint8_t throwThreshold = 0;
    FourChairs<uint8_t> throws{};
    int32_t trusteeThreshold = 0;
    FourChairs<int32_t> trusteePlays{};
    FourChairs<bool> capped{};
};

struct TrusteeRateBody { // 147
    FourChairs<int32_t> played{};
    FourChairs<int32_t> trustee{};
};

} // namespace sim
