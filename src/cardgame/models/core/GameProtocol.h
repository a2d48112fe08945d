// Table messages from the server, declared once: each record lists its fields in wire order in
// `Fields`, and that one list is what both the client's decoder and the simulated server's encoder
// walk (see GameProtocolDecoder.h). A record holds every field its message carries; the client
// leaves unused the ones it has no use for.
//
// A field list takes an IO (a reader or a writer with the same calls) and the record (const when
// writing). Conditions on earlier fields of the same record hold on both sides. Parts that the
// client expects from its own state (the context) are read when the context says so and written
// when the record holds them.
#pragma once

#include "cardgame/models/core/GameProtocolLimits.h"
#include "cardgame/models/core/GameProtocolReader.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace TrelMoor {

// Client state that decides the conditional fields of some layouts.
struct DecodeContext {
    // OutCard only tests whether this is at least 3, so 1 and 2 packs lead to the same layout.
    uint8_t packCount = 2;                      // the rules engine's pack count (link flag of a throw)
    // TurnEnd carries two more 32-bit values when this is positive; zero or a negative value means
    // that the message stops after the winner.
    int32_t teamOutCardTimeLimit = 0;           // team times at a trick end
    bool isTvLive = false;                      // broadcast block of the end message
    // Compared with UseTool::toolId. While it is empty, no use-tool message is taken to carry the
    // played cards.
    std::optional<uint32_t> cardCounterToolId;  // first tool id of the table, if any
};

namespace msg {

using Cards = std::vector<uint8_t>;
// Always four entries, walked in index order with no count on the wire. Per-chair data of varying
// length therefore needs a count inside each entry, not around the array.
template <typename T>
using PerChair = std::array<T, 4>;
using Rule = GameProtocolReader::ChairRule;
using ToolFlags = std::vector<std::pair<uint32_t, bool>>;
using namespace protocol_limits;

// Stands for "nobody" in chair fields. Fields under Rule::SeatedOrNone accept it, fields under
// Rule::Seated do not, so test for it before using such a field as an index.
inline constexpr uint16_t NO_CHAIR = GameProtocolReader::NO_CHAIR;
inline constexpr size_t kBoolBytes = 1;
// Size on the wire, 18 bytes, not sizeof: the struct also holds a string and may be padded. Keep
// the sum in step with ScoreRecord::Fields.
inline constexpr size_t kScoreRecordBytes = 4 + 4 + 4 + 4 + 2;
inline constexpr size_t kToolFlagBytes = 4 + kBoolBytes;
// Slot id, tool id and expiry time, 12 bytes. The newer slot list adds 2 for its count, which
// makes 14.
inline constexpr size_t kSlotBytes = 4 + 4 + 4;

struct SignalKing {
    Cards cards;
    bool bigOnTop = false;
    bool flowerOnTop = false;

    // Self is deduced, so this one body binds to a plain record when reading and to a const one
    // when writing. Naming the concrete type here would need two copies of the list, which could
    // drift apart.
    template <typename IO, typename Self>
    static void Fields(IO& io, Self& m)
    {
        io.cards(m.cards, MAX_SIGNALCARD_COUNT, "king signal cards");
        io.boolean(m.bigOnTop);
        io.boolean(m.flowerOnTop);
    }
};

template <typename IO, typename Self>
void ToolFlagFields(IO& io, Self& flags, const char* what)
{
    // Each entry takes 4 + 1 = 5 bytes. The entries form a plain sequence of pairs, so order is
    // kept and an id that occurs twice is not merged here.
    io.list16(flags, MAX_TOOL_COUNT, kToolFlagBytes, what, [&](auto& flag) {
        io.u32(flag.first);
        io.boolean(flag.second);
    });
}

struct ScoreRecord {
    uint32_t userId = 0;
    uint32_t currentRound = 0;
    int32_t score = 0;
    int32_t compensationScore = 0;
    // Walked as a plain u16 and not through chair(), so no seat rule is applied to it here; check
    // the range before indexing with it.
    uint16_t bankChair = 0;
    std::string nickName; // only in the running-score message

    // Stops before nickName on purpose. Header and end messages have no name in their records, and
    // TotalRoundScore adds it after calling this.
    template <typename IO, typename Self>
    static void Fields(IO& io, Self& m)
    {
        io.u32(m.userId);
        io.u32(m.currentRound);
        io.i32(m.score);
        io.i32(m.compensationScore);
        io.u16(m.bankChair);
    }
};

// Score records of the header and the end message: the same record without a nick name.
template <typename IO, typename Self>
void ScoreRecordsFields(IO& io, Self& records)
{
    io.list16(records, MAX_SCORE_RECORD_COUNT, kScoreRecordBytes, "score records",
        [&](auto& r) { ScoreRecord::Fields(io, r); });
}

// A message with no body (the start of over-calls, of doubling, one chair's doubling).
struct Empty {
    // Touches neither argument, which lets messages without a body go through the same calls as
    // the others.
    template <typename IO, typename Self>
    static void Fields(IO&, Self&) {}
};

// SUB_S_SCENE_HEAD 129.
struct SceneHead {
    // The reserved fields must stay in the list although they have no meaning here: the wire has
    // no field tags, so leaving one out would shift everything after it.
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
    bool randStepValue = false;
    std::optional<std::pair<uint8_t, uint8_t>> levels; // only when randStepValue
    bool chaoDiMode = false;
    uint16_t chaoDiTime = 0;
    uint8_t maxTurnLevelUp = 0;
    // GameEnd tests the flag of the same name in DecodeContext, not this one, so whoever maintains
    // the context has to keep it up to date.
    bool isTvLive = false;
    bool is510K1 = false;
    bool is510K2 = false;
    std::vector<uint32_t> toolIds;
    PerChair<ToolFlags> toolUsed;
    PerChair<Cards> userAllOutCards;
    ToolFlags toolUsable;
    bool reserved24 = false;
    uint16_t lastHideChair = NO_CHAIR;
    uint32_t taxOption = 0;
    uint32_t taxValue = 0;
    bool playWithShuffledCards = false;
    uint16_t maxRound = 0;
    int16_t initStepValue = 0;
    int16_t mustFinishStepValue = 0;
    bool boxMode = false;
    uint32_t payRule = 0;
    std::vector<ScoreRecord> scores;

    template <typename IO, typename Self>
    static void Fields(IO& io, Self& m)
    {
        io.u32(m.reserved1);
        io.u8(m.reserved2);
        io.u8(m.reserved3);
        io.u8(m.reserved4);
        io.i16(m.reserved5);
        // An entry is one byte, so a list can never have more entries than a packet has bytes;
        // that is why the packet size serves as the limit on the count.
        io.list32(m.reservedList1, MAX_PACKET_BYTES, 1, "first header list", [&](auto& v) { io.i8(v); });
        io.list32(m.reservedList2, MAX_PACKET_BYTES, 1, "second header list", [&](auto& v) { io.i8(v); });
        io.boolean(m.reserved8);
        io.boolean(m.reserved9);
        io.u8(m.reserved10);
        io.u32(m.baseScore);
        io.boolean(m.randStepValue);
        // Must come after randStepValue, which decides it. With true, two level bytes follow; with
        // false, the next byte is already chaoDiMode and `levels` stays without a value.
        io.optional(m.levels, m.randStepValue, [&](auto& levels) {
            io.u8(levels.first);
            io.u8(levels.second);
        });
        io.boolean(m.chaoDiMode);
        io.u16(m.chaoDiTime);
        io.u8(m.maxTurnLevelUp);
        io.boolean(m.isTvLive);
        io.boolean(m.is510K1);
        io.boolean(m.is510K2);
        io.list16(m.toolIds, MAX_TOOL_COUNT, 4, "tool ids", [&](auto& id) { io.u32(id); });
        // Data is grouped by kind and not by chair: first the used tools of all four chairs, then
        // the played cards of all four. Merging the two loops would change the wire order.
        for (auto& used : m.toolUsed)
            ToolFlagFields(io, used, "used tools");
        for (auto& cards : m.userAllOutCards)
            io.cards(cards, MAX_HAND_COUNT, "played cards");
        ToolFlagFields(io, m.toolUsable, "usable tools");
        io.boolean(m.reserved24);
        io.chair(m.lastHideChair, Rule::SeatedOrNone, "last burier");
        io.u32(m.taxOption);
        io.u32(m.taxValue);
        io.boolean(m.playWithShuffledCards);
        io.u16(m.maxRound);
        io.i16(m.initStepValue);
        io.i16(m.mustFinishStepValue);
        io.boolean(m.boxMode);
        io.u32(m.payRule);
        ScoreRecordsFields(io, m.scores);
    }
};

// SUB_S_ROOM_CONFI_INFO 144.
struct RoomConfigInfo {
    uint32_t frozenMoney = 0;
    uint32_t timeoutDelegateTimes = 0;
    bool playLevelContinueMode = false;

    template <typename IO, typename Self>
    static void Fields(IO& io, Self& m)
    {
        io.u32(m.frozenMoney);
        io.u32(m.timeoutDelegateTimes);
        io.boolean(m.playLevelContinueMode);
    }
};

// SUB_S_LEVEL_BANK_INFO 145.
struct LevelBankInfo {
    bool bankerContinue = false;
    uint16_t lastWinChair = NO_CHAIR;

    template <typename IO, typename Self>
    static void Fields(IO& io, Self& m)
    {
        io.boolean(m.bankerContinue);
        // There may be no last winner, so NO_CHAIR is a legal value here.
        io.chair(m.lastWinChair, Rule::SeatedOrNone, "last winner");
    }
};

// SUB_S_GAME_OPTION 125.
struct GameOption {
    uint32_t option = 0;

    template <typename IO, typename Self>
    static void Fields(IO& io, Self& m) { io.u32(m.option); }
};

// SUB_S_NEXT_OUTCARD_TIME 209.
struct NextOutCardTime {
    uint16_t outCardTime = 0;

    template <typename IO, typename Self>
    static void Fields(IO& io, Self& m) { io.u16(m.outCardTime); }
};

// SUB_S_GAME_START 100.
struct GameStart {
    uint16_t banker = NO_CHAIR;
    uint8_t level1 = 2;
    uint8_t level2 = 2;
    PerChair<Cards> signalDirect;
    bool callCardWithKing = false;
    bool signalEnabled = false;
    PerChair<SignalKing> signalKing;
    bool randStepValue = false;
    bool randBanker = false;
    uint32_t gameOption = 0;
    uint32_t baseScore = 0;

    template <typename IO, typename Self>
    static void Fields(IO& io, Self& m)
    {
        io.chair(m.banker, Rule::SeatedOrNone, "banker");
        io.u8(m.level1);
        io.u8(m.level2);
        for (auto& cards : m.signalDirect)
            io.cards(cards, MAX_SIGNALCARD_COUNT, "direct signal cards");
        io.boolean(m.callCardWithKing);
        io.boolean(m.signalEnabled);
        // The king signals come after both flags but do not depend on them: all four are on the
        // wire even when signalEnabled is false.
        for (auto& king : m.signalKing)
            SignalKing::Fields(io, king);
        io.boolean(m.randStepValue);
        io.boolean(m.randBanker);
        io.u32(m.gameOption);
        io.u32(m.baseScore);
    }
};

// SUB_S_DISPATCH_CARDS 101.
struct DispatchCards {
    // The message names no chair, so the receiver has to know from elsewhere whose hand this is.
    Cards cards;

    template <typename IO, typename Self>
    static void Fields(IO& io, Self& m) { io.cards(m.cards, MAX_HAND_COUNT, "dealt cards"); }
};

// SUB_S_CALL_CARD 102.
struct CallCard {
    uint16_t caller = 0;
    Cards cards;
    uint32_t gameTimes = 1;

    template <typename IO, typename Self>
    static void Fields(IO& io, Self& m)
    {
        // This message uses signedChair and cardsI16 where ChaoDi, with the same three members,
        // uses chair and cards. The two lists are therefore not interchangeable.
        io.signedChair(m.caller, "caller");
        io.cardsI16(m.cards, MAX_CALLCARD_COUNT, "call cards");
        io.u32(m.gameTimes);
    }
};

// SUB_S_SYSTEM_CALL_CARD 112.
struct SystemCallCard {
    uint8_t cardIndex = 0;
    uint8_t card = 0;
    uint16_t banker = 0;

    template <typename IO, typename Self>
    static void Fields(IO& io, Self& m)
    {
        io.u8(m.cardIndex);
        io.u8(m.card);
        // Rule::Seated rejects NO_CHAIR, so after a successful read this can be used as a chair
        // index, unlike the banker of GameStart.
        io.chair(m.banker, Rule::Seated, "banker");
    }
};

// The scene message: what the reader must know to follow the conditional fields.
struct SceneContext {
    uint16_t phase = 0;
    // Decides where the bottom cards travel in the play phase: true puts them in
    // Scene::lookerOnBottom, false in ScenePlayPart::bottom.
    bool lookerOnWithBottom = false; // looker-on at a table with the four-card view
};

// The part of a scene that exists only in the play phase. It is a type of its own so that Scene
// can hold it as one optional, absent in the other phases.
struct ScenePlayPart {
    std::optional<Cards> bottom; // absent when the looker-on bottom was sent earlier
    PerChair<Cards> outCards;
    uint16_t firstOutChair = NO_CHAIR;
    uint16_t turnOutChair = NO_CHAIR;
    uint16_t winScore = 0;
    int16_t punishScore = 0;
    Cards winScoreCards;
    // Counted in seconds, unlike Scene::sceneTimerPassed, which is held in milliseconds and is not
    // filled in the play phase.
    uint8_t turnSecondsPassed = 0;

    template <typename IO, typename Self>
    static void Fields(IO& io, Self& m, const SceneContext& context)
    {
        // The negation pairs this with lookerOnBottom in Scene::Fields, so exactly one of the two
        // places carries the cards in the play phase. The body has no marker for it; a wrong
        // context makes every later field start at the wrong byte.
        io.byContext(m.bottom, !context.lookerOnWithBottom,
            [&](auto& cards) { io.cards(cards, MAX_HIDE_CARD_COUNT, "bottom"); });
        for (auto& cards : m.outCards)
            io.cards(cards, MAX_HAND_COUNT, "trick cards");
        io.chair(m.firstOutChair, Rule::SeatedOrNone, "trick leader");
        io.chair(m.turnOutChair, Rule::SeatedOrNone, "turn chair");
        io.u16(m.winScore);
        io.i16(m.punishScore);
        io.cards(m.winScoreCards, MAX_SCORECARD_COUNT, "point cards");
        io.u8(m.turnSecondsPassed);
    }
};

// The phase travels as the frame's scene id, not in the body.
struct Scene {
    uint16_t phase = 0;
    uint8_t readyTime = 30;
    uint8_t fanZhuTime = 10;
    uint8_t hideCardTime = 60;
    uint8_t outCardTime = 30;
    // OutCard tests the pack count of the context, not this field.
    uint8_t packCount = 2;
    PerChair<Cards> signalDirect;
    bool callCardWithKing = false;

    // Free phase; in other phases the two flags and the king flags are sent at the end.
    bool showStartBtn = false;
    bool signalEnabled = false;
    // Outside the free phase only bigOnTop and flowerOnTop are filled; the cards stay empty and
    // the count goes to signalKingCounts.
    PerChair<SignalKing> signalKing; // cards only in the free phase
    // The braces zero the array. Arrays of plain numbers or bools would otherwise start with
    // indeterminate values, while arrays of vectors start out empty by themselves.
    PerChair<uint16_t> signalKingCounts{}; // other phases: a count with no cards after it

    // Other phases.
    uint16_t banker = NO_CHAIR;
    uint8_t level1 = 2;
    uint8_t level2 = 2;
    uint8_t mainColor = 0;
    PerChair<bool> delegated{};
    // Sent for all chairs apart from handCards, whose lists have their own lengths. Nothing here
    // requires the two to agree, so an empty hand list does not mean that the chair has no cards.
    PerChair<uint16_t> handCardCount{};
    PerChair<Cards> handCards;
    std::optional<Cards> lookerOnBottom;
    uint16_t callCardChair = NO_CHAIR;
    Cards callCards;
    uint32_t sceneTimerPassed = 0; // milliseconds; whole seconds on the wire outside the deal
    uint16_t curChaoDiChair = NO_CHAIR; // chao-di phase
    uint16_t lastHideChair = NO_CHAIR;  // chao-di phase
    // Has two levels of absence: no value means that the scene is not in the chao-di phase, and
    // NO_CHAIR means that it is but names no caller.
    std::optional<uint16_t> chaoDiCaller;
    std::optional<ScenePlayPart> play;

    int32_t timeoutDelegateTimes = 0;
    int32_t teamOutCardTimeLimit = 0;
    std::optional<std::pair<int32_t, int32_t>> teamTimes; // play phase with a limit

    template <typename IO, typename Self>
    static void Fields(IO& io, Self& m, const SceneContext& context)
    {
        // The phase comes from the context, as the body does not hold it. It has to be settled
        // before any field because the layout below branches on m.phase; on failure the walk ends
        // with nothing read or written.
        if (!io.phase(m.phase, context.phase))
            return;
        io.u8(m.readyTime);
        io.u8(m.fanZhuTime);
        io.u8(m.hideCardTime);
        io.u8(m.outCardTime);
        io.u8(m.packCount);
        for (auto& cards : m.signalDirect)
            io.cards(cards, MAX_SIGNALCARD_COUNT, "direct signal cards");
        io.boolean(m.callCardWithKing);
        // The free phase has a shorter layout of its own and returns early. The two limits at the
        // end are repeated here for that reason, so a field added to the common tail has to be
        // added to this branch as well.
        if (m.phase == GAME_SCENE_FREE) {
            io.boolean(m.showStartBtn);
            io.boolean(m.signalEnabled);
            for (auto& king : m.signalKing)
                SignalKing::Fields(io, king);
            io.i32(m.timeoutDelegateTimes);
            io.i32(m.teamOutCardTimeLimit);
            return;
        }
        io.chair(m.banker, Rule::SeatedOrNone, "banker");
        io.u8(m.level1);
        io.u8(m.level2);
        io.u8(m.mainColor);
        for (auto& on : m.delegated)
            io.boolean(on);
        // Only a number is on the wire here, with no cards after it, but it gets the same upper
        // limit as a real hand.
        for (auto& count : m.handCardCount)
            io.atMost(count, MAX_HAND_COUNT, "hand count");
        for (auto& cards : m.handCards)
            io.cards(cards, MAX_HAND_COUNT, "hand");
        // The counterpart of the bottom in ScenePlayPart. It is tied to the looker-on and not to
        // the phase, so it also appears in the deal or the burying phase.
        io.byContext(m.lookerOnBottom, context.lookerOnWithBottom,
            [&](auto& cards) { io.cards(cards, MAX_HIDE_CARD_COUNT, "bottom"); });
        io.chair(m.callCardChair, Rule::SeatedOrNone, "caller");
        io.cards(m.callCards, MAX_CALLCARD_COUNT, "call cards");
        // The phase part sits in the middle of the message, with the common tail after it, so a
        // wrong length in one phase also spoils the flags and limits below.
        PhaseFields(io, m, context);
        io.boolean(m.showStartBtn);
        io.boolean(m.signalEnabled);
        // SignalKing::Fields cannot be used here: it would take the number as the length of a card
        // list and consume the following bytes as cards. Each chair has just a 16-bit count and
        // two flags.
        for (size_t chair = 0; chair < 4; ++chair) {
            io.u16(m.signalKingCounts[chair]);
            io.boolean(m.signalKing[chair].bigOnTop);
            io.boolean(m.signalKing[chair].flowerOnTop);
        }
        io.i32(m.timeoutDelegateTimes);
        io.i32(m.teamOutCardTimeLimit);
        // Needs the limit read on the line before. With a limit of 600, the play phase carries two
        // 32-bit times, 8 bytes, while the burying phase carries none; with a limit of 0 the play
        // phase has none either.
        io.optional(m.teamTimes, m.teamOutCardTimeLimit > 0 && m.phase == GAME_SCENE_PLAY, [&](auto& times) {
            io.i32(times.first);
            io.i32(times.second);
        });
    }

    // The start and doubling phases carry no phase part.
    template <typename IO, typename Self>
    static void PhaseFields(IO& io, Self& m, const SceneContext& context)
    {
        switch (m.phase) {
        case GAME_SCENE_SENDCARDS:
            // The deal is timed in milliseconds on the wire, so the value is taken as it is.
            io.u32(m.sceneTimerPassed);
            break;
        case GAME_SCENE_FANZHU:
        case GAME_SCENE_HIDECARD:
            // The wire holds whole seconds and the record milliseconds: 5 on the wire stands for
            // 5000 in the record. Using u32 here would leave a value a thousand times too small.
            io.secondsAsMs(m.sceneTimerPassed);
            break;
        case GAME_SCENE_CHAODI:
            io.secondsAsMs(m.sceneTimerPassed);
            io.chair(m.curChaoDiChair, Rule::SeatedOrNone, "chao-di chair");
            io.chair(m.lastHideChair, Rule::SeatedOrNone, "last burier");
            // The condition is the constant true because the phase alone decides: in this phase
            // the field is always on the wire, and the optional only tells users of the record
            // that it was.
            io.optional(m.chaoDiCaller, true,
                [&](auto& chair) { io.chair(chair, Rule::SeatedOrNone, "chao-di caller"); });
            break;
        case GAME_SCENE_PLAY:
            io.optional(m.play, true, [&](auto& play) { ScenePlayPart::Fields(io, play, context); });
            break;
        default:
            break;
        }
    }
};

// SUB_S_HIDE_CARDS 103.
struct HideCards {
    uint16_t chair = 0;
    Cards cards;

    template <typename IO, typename Self>
    static void Fields(IO& io, Self& m)
    {
        // The receiver must be a real seat. PutHideCard has the same two members but also accepts
        // NO_CHAIR, so the two records are kept apart.
        io.chair(m.chair, Rule::Seated, "receiver");
        io.cards(m.cards, MAX_HIDE_CARD_COUNT, "bottom");
    }
};

// SUB_S_PUT_HIDECARD 133.
struct PutHideCard {
    uint16_t chair = 0;
    Cards cards;

    template <typename IO, typename Self>
    static void Fields(IO& io, Self& m)
    {
        // A burier of 65535 is handled by the client (bottom kept, no hand change), so it is allowed.
        io.chair(m.chair, Rule::SeatedOrNone, "burier");
        io.cards(m.cards, MAX_HIDE_CARD_COUNT, "buried cards");
    }
};

// SUB_S_GAME_PLAY 104.
struct GamePlay {
    Cards bottom;

    template <typename IO, typename Self>
    static void Fields(IO& io, Self& m) { io.cards(m.bottom, MAX_HIDE_CARD_COUNT, "bottom"); }
};

// SUB_S_OUT_CARD 105.
struct OutCard {
    uint16_t chair = 0;
    uint8_t cardType = 0;
    Cards cards;
    uint16_t nextChair = NO_CHAIR;
    // No value differs from false: it means that the message had no link flag at all, either
    // because it was no throw or because fewer than three packs are in play.
    std::optional<bool> linkFirst; // three-pack throws only

    template <typename IO, typename Self>
    static void Fields(IO& io, Self& m, const DecodeContext& context)
    {
        io.chair(m.chair, Rule::Seated, "player");
        io.u8(m.cardType);
        io.cards(m.cards, MAX_HAND_COUNT, "played cards");
        io.chair(m.nextChair, Rule::SeatedOrNone, "next player");
        // Half of the condition comes from this message and half from the context, so cardType
        // must be walked first. A throw with 3 packs has the flag; a throw with 2 packs, or
        // another card type with 3, ends after nextChair.
        io.byContext(m.linkFirst, m.cardType == CARD_TYPE_THROW_CARD && context.packCount >= 3,
            [&](auto& linked) { io.boolean(linked); });
    }
};

// SUB_S_TRUSTEE 108.
struct Trustee {
    uint16_t chair = 0;
    bool on = false;

    template <typename IO, typename Self>
    static void Fields(IO& io, Self& m)
    {
        io.chair(m.chair, Rule::Seated, "player");
        io.boolean(m.on);
    }
};

// SUB_S_TURN_END 111.
struct TurnEnd {
    uint16_t winner = 0;
    std::optional<std::pair<int32_t, int32_t>> teamTimes;

    template <typename IO, typename Self>
    static void Fields(IO& io, Self& m, const DecodeContext& context)
    {
        io.chair(m.winner, Rule::Seated, "trick winner");
        // Nothing in the body says whether the times follow. If the context holds an outdated
        // limit, the reader is off by 8 bytes from what was sent.
        io.byContext(m.teamTimes, context.teamOutCardTimeLimit > 0, [&](auto& times) {
            io.i32(times.first);
            io.i32(times.second);
        });
    }
};

// Has no Fields of its own; GameEnd walks its members directly, 2 + 1 + 1 = 4 bytes.
struct TvLiveBlock {
    uint16_t a = 0;
    uint8_t b = 0;
    uint8_t c = 0;
};

// SUB_S_GAME_END 107.
struct GameEnd {
    // Selects the first part of the message, and with it which of the members up to hideCards are
    // filled; the others keep their defaults.
    uint8_t reason = 0;
    uint16_t leftChair = NO_CHAIR;  // a player left
    PerChair<int32_t> score{};      // a player left, or a normal end
    uint8_t normalHideCardsTimes = 0; // normal end; the U32 below is the one that counts
    uint16_t gameScore = 0;
    int16_t punishScore = 0;
    Cards hideCards;
    PerChair<Cards> originalHandCards;
    Cards originalHideCards;
    std::optional<TvLiveBlock> tvLive;
    uint8_t reserved6 = 0;
    float reserved7 = 0;
    PerChair<int32_t> reserved8{};
    uint32_t hideCardsTimes = 0;
    PerChair<uint8_t> awardTicket{};
    std::vector<ScoreRecord> scores;
    PerChair<uint16_t> userLoseState{};

    template <typename IO, typename Self>
    static void Fields(IO& io, Self& m, const DecodeContext& context)
    {
        io.u8(m.reason);
        // A departure sends the chair, four scores and the bottom; a normal end sends four scores,
        // the times, the points, the penalty and the bottom. With another reason nothing is sent
        // here and the dealt hands follow directly.
        if (m.reason == GER_USER_LEFT) {
            io.chair(m.leftChair, Rule::SeatedOrNone, "chair that left");
            for (auto& score : m.score)
                io.i32(score);
            io.cards(m.hideCards, MAX_HIDE_CARD_COUNT, "bottom");
        } else if (m.reason == GER_NORMAL) {
            for (auto& score : m.score)
                io.i32(score);
            io.u8(m.normalHideCardsTimes);
            io.u16(m.gameScore);
            io.i16(m.punishScore);
            io.cards(m.hideCards, MAX_HIDE_CARD_COUNT, "bottom");
        }
        for (auto& cards : m.originalHandCards)
            io.cards(cards, MAX_HAND_COUNT, "dealt hand");
        io.cards(m.originalHideCards, MAX_HIDE_CARD_COUNT, "dealt bottom");
        // Lies in the middle of the message without a marker, so a wrong isTvLive in the context
        // shifts the hideCardsTimes, tickets and score records that follow by 4 bytes.
        io.byContext(m.tvLive, context.isTvLive, [&](auto& tv) {
            io.u16(tv.a);
            io.u8(tv.b);
            io.u8(tv.c);
        });
        io.u8(m.reserved6);
        io.single(m.reserved7);
        for (auto& v : m.reserved8)
            io.i32(v);
        // Sent for every reason, unlike the 8-bit normalHideCardsTimes, which exists only for a
        // normal end.
        io.u32(m.hideCardsTimes);
        for (auto& tickets : m.awardTicket)
            io.u8(tickets);
        ScoreRecordsFields(io, m.scores);
        for (auto& state : m.userLoseState)
            io.u16(state);
    }
};

// SUB_S_THROW_CARDS_ERROR 106.
struct ThrowCardsError {
    uint16_t chair = 0;
    Cards triedCards;
    // Kept apart from triedCards because a failed throw can end with other cards on the table than
    // the ones the player chose.
    Cards playedCards;
    uint16_t nextChair = NO_CHAIR;
    int16_t punishScore = 0;

    template <typename IO, typename Self>
    static void Fields(IO& io, Self& m)
    {
        io.chair(m.chair, Rule::Seated, "player");
        io.cards(m.triedCards, MAX_HAND_COUNT, "tried cards");
        io.cards(m.playedCards, MAX_HAND_COUNT, "played cards");
        io.chair(m.nextChair, Rule::SeatedOrNone, "next player");
        io.i16(m.punishScore);
    }
};

// SUB_S_OUT_CARD_ERROR 130.
struct OutCardError {
    uint16_t chair = 0;
    Cards cards;
    int16_t punishScore = 0;

    template <typename IO, typename Self>
    static void Fields(IO& io, Self& m)
    {
        io.chair(m.chair, Rule::Seated, "player");
        io.cards(m.cards, MAX_HAND_COUNT, "cards");
        io.i16(m.punishScore);
    }
};

// SUB_S_CUR_CHAODI_CHAIR 132.
struct ChaoDiPlayer {
    // NO_CHAIR is accepted, so check for it before treating the value as a seat.
    uint16_t chair = NO_CHAIR;

    template <typename IO, typename Self>
    static void Fields(IO& io, Self& m) { io.chair(m.chair, Rule::SeatedOrNone, "chao-di chair"); }
};

// SUB_S_CHAODI 134.
struct ChaoDi {
    uint16_t chair = 0;
    Cards cards;
    uint32_t gameTimes = 1;

    template <typename IO, typename Self>
    static void Fields(IO& io, Self& m)
    {
        io.chair(m.chair, Rule::Seated, "player");
        io.cards(m.cards, MAX_CALLCARD_COUNT, "chao-di cards");
        io.u32(m.gameTimes);
    }
};

// SUB_S_SHORT_MSG 135.
struct ShortMsg {
    uint16_t chair = 0;
    uint8_t msgId = 0;

    template <typename IO, typename Self>
    static void Fields(IO& io, Self& m)
    {
        io.chair(m.chair, Rule::Seated, "sender");
        io.u8(m.msgId);
    }
};

// SUB_S_DOUBLE_TIMES_RESULT 136.
struct DoubleTimesResult {
    // `final` is a keyword only in certain places of a class declaration, so it is a valid member
    // name.
    bool final = false;
    bool playWithDoubleTimes = false;
    uint16_t doubleTimesTime = 0;
    PerChair<uint16_t> flag{};
    PerChair<uint32_t> gameTimes{};
    PerChair<bool> mask{};
    uint32_t handGameTimes = 1;
    uint32_t leftTime = 0;

    template <typename IO, typename Self>
    static void Fields(IO& io, Self& m)
    {
        io.boolean(m.final);
        io.boolean(m.playWithDoubleTimes);
        io.u16(m.doubleTimesTime);
        // Sent array by array: the flags of all chairs, then all multipliers, then all masks.
        // DelegateRate does the opposite and goes chair by chair.
        for (auto& flag : m.flag)
            io.u16(flag);
        for (auto& times : m.gameTimes)
            io.u32(times);
        for (auto& mask : m.mask)
            io.boolean(mask);
        io.u32(m.handGameTimes);
        io.u32(m.leftTime);
    }
};

// SUB_S_DOUBLE_TIME_TIMES 142.
struct DoubleTimeTimes {
    bool playWithDoubleTimes = false;
    uint16_t doubleTimesTime = 0;
    int32_t minDoubleMoney = 0;

    template <typename IO, typename Self>
    static void Fields(IO& io, Self& m)
    {
        io.boolean(m.playWithDoubleTimes);
        io.u16(m.doubleTimesTime);
        io.i32(m.minDoubleMoney);
    }
};

// SUB_S_ASK_DOUBLE_MONEY_CARD 139.
struct AskDoubleMoneyCard {
    uint16_t price = 0;

    template <typename IO, typename Self>
    static void Fields(IO& io, Self& m) { io.u16(m.price); }
};

// SUB_S_DOUBLE_CARD_RESULT 140.
struct DoubleCardResult {
    bool success = false;

    template <typename IO, typename Self>
    static void Fields(IO& io, Self& m) { io.boolean(m.success); }
};

// SUB_S_LIMIT_PRESENT 141.
struct LimitPresent {
    int32_t most = 0;
    int32_t notWon = 0;

    template <typename IO, typename Self>
    static void Fields(IO& io, Self& m)
    {
        io.i32(m.most);
        io.i32(m.notWon);
    }
};

// SUB_S_USE_TOOL 205.
struct UseTool {
    uint32_t toolId = 0;
    uint16_t count = 0;
    uint16_t chair = 0;
    // One optional around all four lists, so the message has either every chair's played cards or
    // none.
    std::optional<PerChair<Cards>> userAllOutCards; // only for the card counter

    template <typename IO, typename Self>
    static void Fields(IO& io, Self& m, const DecodeContext& context)
    {
        io.u32(m.toolId);
        io.u16(m.count);
        io.chair(m.chair, Rule::Seated, "user");
        // The order of the tests matters. After a failed read toolId may not hold the sent id, so
        // it is not compared, and the optional is checked for a value before it is dereferenced.
        const bool counter = io.ok() && context.cardCounterToolId && m.toolId == *context.cardCounterToolId;
        io.byContext(m.userAllOutCards, counter, [&](auto& played) {
            for (auto& cards : played)
                io.cards(cards, MAX_HAND_COUNT, "played cards");
        });
    }
};

struct SlotTool {
    uint32_t slotId = 0;
    uint32_t toolId = 0;
    uint32_t expiredTime = 0;
    uint16_t toolCount = 0; // not in the old slot list

    // withCount selects between two wire forms of one record. It must match the element size given
    // to list16: 12 bytes without the count, 14 with it.
    template <typename IO, typename Self>
    static void Fields(IO& io, Self& m, bool withCount)
    {
        io.u32(m.slotId);
        io.u32(m.toolId);
        io.u32(m.expiredTime);
        if (withCount)
            io.u16(m.toolCount);
    }
};

// SUB_S_ALL_USE_TOOL 206.
struct AllUseTool {
    PerChair<std::vector<SlotTool>> oldSlots;
    PerChair<std::vector<SlotTool>> slots;
    uint32_t serverTime = 0;

    template <typename IO, typename Self>
    static void Fields(IO& io, Self& m)
    {
        // The old lists of all four chairs come before any of the new ones. The old form has no
        // count, so toolCount stays 0 in these records.
        for (auto& slots : m.oldSlots)
            io.list16(slots, MAX_TOOL_COUNT, kSlotBytes, "old tool slots",
                [&](auto& slot) { SlotTool::Fields(io, slot, false); });
        for (auto& slots : m.slots)
            io.list16(slots, MAX_TOOL_COUNT, kSlotBytes + 2, "tool slots",
                [&](auto& slot) { SlotTool::Fields(io, slot, true); });
        io.u32(m.serverTime);
    }
};

// SUB_S_USER_MONEY_BROKEN 207.
struct MoneyBroken {
    PerChair<bool> broken{};

    template <typename IO, typename Self>
    static void Fields(IO& io, Self& m)
    {
        for (auto& broken : m.broken)
            io.boolean(broken);
    }
};

// SUB_S_TOTAL_ROUND_SCORE 208.
struct TotalRoundScore {
    std::vector<ScoreRecord> records;

    template <typename IO, typename Self>
    static void Fields(IO& io, Self& m)
    {
        // The name follows the 18 fixed bytes of each record. Its length varies, so 18 + 4 = 22 is
        // no exact size for a record, unlike the sizes given for the other lists.
        io.list16(m.records, MAX_SCORE_RECORD_COUNT, kScoreRecordBytes + 4, "score records", [&](auto& r) {
            ScoreRecord::Fields(io, r);
            io.string(r.nickName);
        });
    }
};

// SUB_S_BAOPEI_INFO 146.
struct BaoPeiInfo {
    uint8_t throwThreshold = 0;
    PerChair<uint8_t> throwCounts{};
    int32_t delegateThreshold = 0;
    PerChair<int32_t> delegateCounts{};
    PerChair<bool> winLimited{};

    template <typename IO, typename Self>
    static void Fields(IO& io, Self& m)
    {
        // Each threshold comes directly before the four counts it belongs to. The throw values are
        // 8 bits wide and the delegate values 32, so the two groups cannot share a loop.
        io.u8(m.throwThreshold);
        for (auto& count : m.throwCounts)
            io.u8(count);
        io.i32(m.delegateThreshold);
        for (auto& count : m.delegateCounts)
            io.i32(count);
        for (auto& limited : m.winLimited)
            io.boolean(limited);
    }
};

// SUB_S_DELEGATE_RATE 147.
struct DelegateRate {
    PerChair<int32_t> playRounds{};
    PerChair<int32_t> delegateRounds{};

    template <typename IO, typename Self>
    static void Fields(IO& io, Self& m)
    {
        // Both values of a chair are next to each other on the wire: chair 0 rounds, chair 0
        // delegated rounds, chair 1 rounds and so on, 4 x 8 = 32 bytes. Splitting this into two
        // loops would reorder them.
        for (size_t chair = 0; chair < 4; ++chair) {
            io.i32(m.playRounds[chair]);
            io.i32(m.delegateRounds[chair]);
        }
    }
};

} // namespace msg
} // namespace TrelMoor
