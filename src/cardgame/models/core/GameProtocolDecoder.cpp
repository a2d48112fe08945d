#include "cardgame/models/core/GameProtocolDecoder.h"

#include "cardgame/models/core/GameProtocolLimits.h"

namespace TrelMoor {
namespace {

using Rule = GameProtocolReader::ChairRule;
using namespace protocol_limits;

constexpr size_t kBoolBytes = 1;
constexpr size_t kScoreRecordBytes = 4 + 4 + 4 + 4 + 2;
constexpr size_t kToolFlagBytes = 4 + kBoolBytes;
constexpr size_t kSlotBytes = 4 + 4 + 4;
constexpr size_t kSlotWithCountBytes = kSlotBytes + 2;

void ReadSignalKing(GameProtocolReader& in, msg::SignalKing& out)
{
    out.cards = in.Cards(MAX_SIGNALCARD_COUNT, "king signal cards");
    out.bigOnTop = in.Bool();
    out.flowerOnTop = in.Bool();
}

std::vector<std::pair<uint32_t, bool>> ReadToolFlags(GameProtocolReader& in, const char* what)
{
    std::vector<std::pair<uint32_t, bool>> flags;
    size_t count = in.Count16(MAX_TOOL_COUNT, kToolFlagBytes, what);
    for (size_t i = 0; i < count && in.ok(); ++i) {
        uint32_t id = in.U32();
        flags.emplace_back(id, in.Bool());
    }
    return flags;
}

// Score records of the header and the end message: the same record without a nick name, not kept.
size_t SkipScoreRecords(GameProtocolReader& in)
{
    size_t count = in.Count16(MAX_SCORE_RECORD_COUNT, kScoreRecordBytes, "score records");
    for (size_t i = 0; i < count && in.ok(); ++i) {
        in.U32();
        in.U32();
        in.I32();
        in.I32();
        in.U16();
    }
    return count;
}

void SkipI8List(GameProtocolReader& in, const char* what)
{
    size_t count = in.Count32(MAX_PACKET_BYTES, 1, what);
    for (size_t i = 0; i < count && in.ok(); ++i)
        in.I8();
}

bool IsKnownPhase(uint16_t phase)
{
    return phase == GAME_SCENE_FREE || (phase >= GAME_SCENE_PLAYBEGIN && phase <= GAME_SCENE_DOUBLE_TIMES);
}

void ReadPhasePart(GameProtocolReader& in, const msg::SceneContext& context, msg::Scene& out)
{
    switch (out.phase) {
    case GAME_SCENE_SENDCARDS:
        out.sceneTimerPassed = in.U32();
        break;
    case GAME_SCENE_FANZHU:
    case GAME_SCENE_HIDECARD:
        out.sceneTimerPassed = uint32_t(in.U8()) * 1000;
        break;
    case GAME_SCENE_CHAODI:
        out.sceneTimerPassed = uint32_t(in.U8()) * 1000;
        out.curChaoDiChair = in.Chair(Rule::SeatedOrNone, "chao-di chair");
        out.lastHideChair = in.Chair(Rule::SeatedOrNone, "last burier");
        out.chaoDiCaller = in.Chair(Rule::SeatedOrNone, "chao-di caller");
        break;
    case GAME_SCENE_PLAY: {
        msg::ScenePlayPart play;
        if (!context.lookerOnWithBottom)
            play.bottom = in.Cards(MAX_HIDE_CARD_COUNT, "bottom");
        for (auto& cards : play.outCards)
            cards = in.Cards(MAX_HAND_COUNT, "trick cards");
        play.firstOutChair = in.Chair(Rule::SeatedOrNone, "trick leader");
        play.turnOutChair = in.Chair(Rule::SeatedOrNone, "turn chair");
        play.winScore = in.U16();
        play.punishScore = in.I16();
        play.winScoreCards = in.Cards(MAX_SCORECARD_COUNT, "point cards");
        play.turnSecondsPassed = in.U8();
        out.play = std::move(play);
        break;
    }
    default: // the start and doubling phases carry no phase part
        break;
    }
}

} // namespace

bool Decode(GameProtocolReader& in, msg::SceneHead& out)
{
    in.U32();
    in.U8();
    in.U8();
    in.U8();
    in.I16();
    SkipI8List(in, "first header list");
    SkipI8List(in, "second header list");
    in.Bool();
    in.Bool();
    in.U8();
    out.baseScore = in.U32();
    out.randStepValue = in.Bool();
    if (out.randStepValue) {
        uint8_t level1 = in.U8();
        out.levels = std::make_pair(level1, in.U8());
    }
    out.chaoDiMode = in.Bool();
    out.chaoDiTime = in.U16();
    out.maxTurnLevelUp = in.U8();
    out.isTvLive = in.Bool();
    out.is510K1 = in.Bool();
    out.is510K2 = in.Bool();
    size_t toolCount = in.Count16(MAX_TOOL_COUNT, 4, "tool ids");
    for (size_t i = 0; i < toolCount && in.ok(); ++i)
        out.toolIds.push_back(in.U32());
    for (auto& used : out.toolUsed)
        used = ReadToolFlags(in, "used tools");
    for (auto& cards : out.userAllOutCards)
        cards = in.Cards(MAX_HAND_COUNT, "played cards");
    out.toolUsable = ReadToolFlags(in, "usable tools");
    in.Bool();
    out.lastHideChair = in.Chair(Rule::SeatedOrNone, "last burier");
    out.taxOption = in.U32();
    out.taxValue = in.U32();
    out.playWithShuffledCards = in.Bool();
    out.maxRound = in.U16();
    out.initStepValue = in.I16();
    out.mustFinishStepValue = in.I16();
    out.boxMode = in.Bool();
    out.payRule = in.U32();
    out.scoreRecordCount = SkipScoreRecords(in);
    return in.ok();
}

bool Decode(GameProtocolReader& in, msg::RoomConfigInfo& out)
{
    out.frozenMoney = in.U32();
    out.timeoutDelegateTimes = in.U32();
    out.playLevelContinueMode = in.Bool();
    return in.ok();
}

bool Decode(GameProtocolReader& in, msg::LevelBankInfo& out)
{
    out.bankerContinue = in.Bool();
    out.lastWinChair = in.Chair(Rule::SeatedOrNone, "last winner");
    return in.ok();
}

bool Decode(GameProtocolReader& in, msg::GameOption& out)
{
    out.option = in.U32();
    return in.ok();
}

bool Decode(GameProtocolReader& in, msg::NextOutCardTime& out)
{
    out.outCardTime = in.U16();
    return in.ok();
}

bool Decode(GameProtocolReader& in, msg::GameStart& out)
{
    out.banker = in.Chair(Rule::SeatedOrNone, "banker");
    out.level1 = in.U8();
    out.level2 = in.U8();
    for (auto& cards : out.signalDirect)
        cards = in.Cards(MAX_SIGNALCARD_COUNT, "direct signal cards");
    out.callCardWithKing = in.Bool();
    out.signalEnabled = in.Bool();
    for (auto& king : out.signalKing)
        ReadSignalKing(in, king);
    out.randStepValue = in.Bool();
    out.randBanker = in.Bool();
    out.gameOption = in.U32();
    out.baseScore = in.U32();
    return in.ok();
}

bool Decode(GameProtocolReader& in, msg::DispatchCards& out)
{
    out.cards = in.Cards(MAX_HAND_COUNT, "dealt cards");
    return in.ok();
}

bool Decode(GameProtocolReader& in, msg::CallCard& out)
{
    int16_t caller = in.I16();
    if (in.ok() && (caller < 0 || caller > 3))
        in.Fail("caller " + std::to_string(caller) + " is not a chair");
    out.caller = uint16_t(caller);
    out.cards = in.CardsI16Count(MAX_CALLCARD_COUNT, "call cards");
    out.gameTimes = in.U32();
    return in.ok();
}

bool Decode(GameProtocolReader& in, msg::SystemCallCard& out)
{
    out.cardIndex = in.U8();
    out.card = in.U8();
    out.banker = in.Chair(Rule::Seated, "banker");
    return in.ok();
}

bool Decode(GameProtocolReader& in, const msg::SceneContext& context, msg::Scene& out)
{
    out.phase = context.phase;
    if (!IsKnownPhase(out.phase)) {
        in.Fail("unknown phase " + std::to_string(out.phase));
        return false;
    }
    out.readyTime = in.U8();
    out.fanZhuTime = in.U8();
    out.hideCardTime = in.U8();
    out.outCardTime = in.U8();
    out.packCount = in.U8();
    for (auto& cards : out.signalDirect)
        cards = in.Cards(MAX_SIGNALCARD_COUNT, "direct signal cards");
    out.callCardWithKing = in.Bool();

    if (out.phase == GAME_SCENE_FREE) {
        out.showStartBtn = in.Bool();
        out.signalEnabled = in.Bool();
        for (auto& king : out.signalKing)
            ReadSignalKing(in, king);
        out.timeoutDelegateTimes = in.I32();
        out.teamOutCardTimeLimit = in.I32();
        return in.ok();
    }

    out.banker = in.Chair(Rule::SeatedOrNone, "banker");
    out.level1 = in.U8();
    out.level2 = in.U8();
    out.mainColor = in.U8();
    for (auto& on : out.delegated)
        on = in.Bool();
    for (auto& count : out.handCardCount) {
        count = in.U16();
        if (in.ok() && count > MAX_HAND_COUNT)
            in.Fail("hand count " + std::to_string(count) + " over the limit");
    }
    for (auto& cards : out.handCards)
        cards = in.Cards(MAX_HAND_COUNT, "hand");
    if (context.lookerOnWithBottom)
        out.lookerOnBottom = in.Cards(MAX_HIDE_CARD_COUNT, "bottom");
    out.callCardChair = in.Chair(Rule::SeatedOrNone, "caller");
    out.callCards = in.Cards(MAX_CALLCARD_COUNT, "call cards");
    ReadPhasePart(in, context, out);
    out.showStartBtn = in.Bool();  // read past: only the free phase keeps them
    out.signalEnabled = in.Bool();
    for (auto& king : out.signalKing) {
        in.U16(); // no card bytes follow this count
        king.bigOnTop = in.Bool();
        king.flowerOnTop = in.Bool();
    }
    out.timeoutDelegateTimes = in.I32();
    out.teamOutCardTimeLimit = in.I32();
    if (out.teamOutCardTimeLimit > 0 && out.phase == GAME_SCENE_PLAY) {
        int32_t first = in.I32();
        out.teamTimes = std::make_pair(first, in.I32());
    }
    return in.ok();
}

bool Decode(GameProtocolReader& in, msg::HideCards& out)
{
    out.chair = in.Chair(Rule::Seated, "receiver");
    out.cards = in.Cards(MAX_HIDE_CARD_COUNT, "bottom");
    return in.ok();
}

bool Decode(GameProtocolReader& in, msg::PutHideCard& out)
{
    // A burier of 65535 is handled by the client (bottom kept, no hand change), so it is allowed here.
    out.chair = in.Chair(Rule::SeatedOrNone, "burier");
    out.cards = in.Cards(MAX_HIDE_CARD_COUNT, "buried cards");
    return in.ok();
}

bool Decode(GameProtocolReader& in, msg::GamePlay& out)
{
    out.bottom = in.Cards(MAX_HIDE_CARD_COUNT, "bottom");
    return in.ok();
}

bool Decode(GameProtocolReader& in, const DecodeContext& context, msg::OutCard& out)
{
    out.chair = in.Chair(Rule::Seated, "player");
    out.cardType = in.U8();
    out.cards = in.Cards(MAX_HAND_COUNT, "played cards");
    out.nextChair = in.Chair(Rule::SeatedOrNone, "next player");
    out.linkFirst = false;
    if (out.cardType == CARD_TYPE_THROW_CARD && context.packCount >= 3)
        out.linkFirst = in.Bool();
    return in.ok();
}

bool Decode(GameProtocolReader& in, msg::Trustee& out)
{
    out.chair = in.Chair(Rule::Seated, "player");
    out.on = in.Bool();
    return in.ok();
}

bool Decode(GameProtocolReader& in, const DecodeContext& context, msg::TurnEnd& out)
{
    out.winner = in.Chair(Rule::Seated, "trick winner");
    if (context.teamOutCardTimeLimit > 0) {
        int32_t first = in.I32();
        out.teamTimes = std::make_pair(first, in.I32());
    }
    return in.ok();
}

bool Decode(GameProtocolReader& in, const DecodeContext& context, msg::GameEnd& out)
{
    out.reason = in.U8();
    if (out.reason == GER_USER_LEFT) {
        out.leftChair = in.Chair(Rule::SeatedOrNone, "chair that left");
        for (auto& score : out.score)
            score = in.I32();
        out.hideCards = in.Cards(MAX_HIDE_CARD_COUNT, "bottom");
    } else if (out.reason == GER_NORMAL) {
        for (auto& score : out.score)
            score = in.I32();
        out.hideCardsTimes = in.U8();
        out.gameScore = in.U16();
        out.punishScore = in.I16();
        out.hideCards = in.Cards(MAX_HIDE_CARD_COUNT, "bottom");
    }
    for (auto& cards : out.originalHandCards)
        cards = in.Cards(MAX_HAND_COUNT, "dealt hand");
    out.originalHideCards = in.Cards(MAX_HIDE_CARD_COUNT, "dealt bottom");
    if (context.isTvLive) {
        in.U16();
        in.U8();
        in.U8();
    }
    in.U8();
    in.Single();
    for (int chair = 0; chair < 4; ++chair)
        in.I32();
    out.hideCardsTimes = in.U32();
    for (auto& tickets : out.awardTicket)
        tickets = in.U8();
    SkipScoreRecords(in);
    for (auto& state : out.userLoseState)
        state = in.U16();
    return in.ok();
}

bool Decode(GameProtocolReader& in, msg::ThrowCardsError& out)
{
    out.chair = in.Chair(Rule::Seated, "player");
    out.triedCards = in.Cards(MAX_HAND_COUNT, "tried cards");
    out.playedCards = in.Cards(MAX_HAND_COUNT, "played cards");
    out.nextChair = in.Chair(Rule::SeatedOrNone, "next player");
    out.punishScore = in.I16();
    return in.ok();
}

bool Decode(GameProtocolReader& in, msg::OutCardError& out)
{
    out.chair = in.Chair(Rule::Seated, "player");
    out.cards = in.Cards(MAX_HAND_COUNT, "cards");
    out.punishScore = in.I16();
    return in.ok();
}

bool Decode(GameProtocolReader& in, msg::ChaoDiPlayer& out)
{
    out.chair = in.Chair(Rule::SeatedOrNone, "chao-di chair");
    return in.ok();
}

bool Decode(GameProtocolReader& in, msg::ChaoDi& out)
{
    out.chair = in.Chair(Rule::Seated, "player");
    out.cards = in.Cards(MAX_CALLCARD_COUNT, "chao-di cards");
    out.gameTimes = in.U32();
    return in.ok();
}

bool Decode(GameProtocolReader& in, msg::ShortMsg& out)
{
    out.chair = in.Chair(Rule::Seated, "sender");
    out.msgId = in.U8();
    return in.ok();
}

bool Decode(GameProtocolReader& in, msg::DoubleTimesResult& out)
{
    out.final = in.Bool();
    out.playWithDoubleTimes = in.Bool();
    out.doubleTimesTime = in.U16();
    for (auto& flag : out.flag)
        flag = in.U16();
    for (auto& times : out.gameTimes)
        times = in.U32();
    for (auto& mask : out.mask)
        mask = in.Bool();
    out.handGameTimes = in.U32();
    out.leftTime = in.U32();
    return in.ok();
}

bool Decode(GameProtocolReader& in, msg::DoubleTimeTimes& out)
{
    out.playWithDoubleTimes = in.Bool();
    out.doubleTimesTime = in.U16();
    out.minDoubleMoney = in.I32();
    return in.ok();
}

bool Decode(GameProtocolReader& in, msg::AskDoubleMoneyCard& out)
{
    out.price = in.U16();
    return in.ok();
}

bool Decode(GameProtocolReader& in, msg::DoubleCardResult& out)
{
    out.success = in.Bool();
    return in.ok();
}

bool Decode(GameProtocolReader& in, msg::LimitPresent& out)
{
    out.most = in.I32();
    out.notWon = in.I32();
    return in.ok();
}

bool Decode(GameProtocolReader& in, const DecodeContext& context, msg::UseTool& out)
{
    out.toolId = in.U32();
    out.count = in.U16();
    out.chair = in.Chair(Rule::Seated, "user");
    if (in.ok() && context.cardCounterToolId && out.toolId == *context.cardCounterToolId) {
        msg::PerChair<msg::Cards> played;
        for (auto& cards : played)
            cards = in.Cards(MAX_HAND_COUNT, "played cards");
        out.userAllOutCards = std::move(played);
    }
    return in.ok();
}

bool Decode(GameProtocolReader& in, msg::AllUseTool& out)
{
    for (int chair = 0; chair < 4; ++chair) {
        size_t count = in.Count16(MAX_TOOL_COUNT, kSlotBytes, "old tool slots");
        for (size_t i = 0; i < count && in.ok(); ++i) {
            in.U32();
            in.U32();
            in.U32();
        }
    }
    for (auto& slots : out.slots) {
        size_t count = in.Count16(MAX_TOOL_COUNT, kSlotWithCountBytes, "tool slots");
        for (size_t i = 0; i < count && in.ok(); ++i) {
            msg::SlotTool slot;
            slot.slotId = in.U32();
            slot.toolId = in.U32();
            slot.expiredTime = in.U32();
            slot.toolCount = in.U16();
            slots.push_back(slot);
        }
    }
    out.serverTime = in.U32();
    return in.ok();
}

bool Decode(GameProtocolReader& in, msg::MoneyBroken& out)
{
    for (auto& broken : out.broken)
        broken = in.Bool();
    return in.ok();
}

bool Decode(GameProtocolReader& in, msg::TotalRoundScore& out)
{
    size_t count = in.Count16(MAX_SCORE_RECORD_COUNT, kScoreRecordBytes + 4, "score records");
    for (size_t i = 0; i < count && in.ok(); ++i) {
        msg::ScoreRecord record;
        record.userId = in.U32();
        record.currentRound = in.U32();
        record.score = in.I32();
        record.compensationScore = in.I32();
        record.bankChair = in.U16();
        record.nickName = in.String();
        out.records.push_back(std::move(record));
    }
    return in.ok();
}

bool Decode(GameProtocolReader& in, msg::BaoPeiInfo& out)
{
    out.throwThreshold = in.U8();
    for (auto& count : out.throwCounts)
        count = in.U8();
    out.delegateThreshold = in.I32();
    for (auto& count : out.delegateCounts)
        count = in.I32();
    for (auto& limited : out.winLimited)
        limited = in.Bool();
    return in.ok();
}

bool Decode(GameProtocolReader& in, msg::DelegateRate& out)
{
    for (int chair = 0; chair < 4; ++chair) {
        out.playRounds[chair] = in.I32();
        out.delegateRounds[chair] = in.I32();
    }
    return in.ok();
}

} // namespace TrelMoor
