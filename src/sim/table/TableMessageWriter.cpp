/*
 * Turns the table server's message bodies into bytes, field by field, in a ByteArchive. Each Write
 * function wraps the archive in an Out, whose methods fix the width of every value and the form of
 * lists and per-chair groups. Out adds no names or tags, so the order of the calls is the format:
 * moving, widening or dropping one shifts everything behind it for the reader. Optional parts
 * mostly go without a marker, so the reader has to know from the context whether they are there.
 */
#include "sim/table/TableMessageWriter.h"

#include "host/ByteArchive.h"


namespace sim {
namespace {

// Phases that choose which sections a scene carries. WriteScene does not write the phase itself,
// so the reader must already know it to find its way through the rest.
constexpr uint16_t kFree = 0;
constexpr uint16_t kDeal = 101;
constexpr uint16_t kOverCall = 102;
constexpr uint16_t kBury = 103;
constexpr uint16_t kPlay = 104;
constexpr uint16_t kChaoDi = 105;

// The method called, not the field's type, sets the width in the message; a wider value converts
// silently to it. It holds only a reference, so a temporary Out works as well as a named one.
class Out {
public:
    explicit Out(ByteArchive& archive) : archive_(archive) {}

    void u8(uint8_t v) { archive_.WriteUInt8(v); }
    void i8(int8_t v) { archive_.WriteInt8(v); }
    void u16(uint16_t v) { archive_.WriteUInt16(v); }
    void i16(int16_t v) { archive_.WriteInt16(v); }
    void u32(uint32_t v) { archive_.WriteUInt32(v); }
    void i32(int32_t v) { archive_.WriteInt32(v); }
    void boolean(bool v) { archive_.WriteBoolean(v); }
    void single(float v) { archive_.WriteSingle(v); }
    void string(const std::string& v) { archive_.WriteString(v); }

    // A 16-bit count, then one byte a card: three cards give the count 3 and three bytes. An empty
    // list still writes its count of 0. Lists must stay within 65535 cards, the most the count can
    // tell.
    void cards(const CardBytes& list)
    {
        u16(uint16_t(list.size()));
        for (uint8_t card : list)
            u8(card);
    }

    // Writes no count, because the number of chairs is fixed; the values go out in index order.
    template <typename T, typename F>
    void each(const FourChairs<T>& values, F&& write)
    {
        for (const T& value : values)
            write(value);
    }

    void kingSignal(const KingSignal& signal)
    {
        cards(signal.cards);
        boolean(signal.bigOnTop);
        boolean(signal.flowerOnTop);
    }

    void toolFlags(const std::vector<std::pair<uint32_t, bool>>& flags)
    {
        u16(uint16_t(flags.size()));
        for (const auto& [id, flag] : flags) {
            u32(id);
            boolean(flag);
        }
    }

    // Leaves out the nickname, which only WriteRoundScores adds after each record.
    void roundScore(const RoundScore& s)
    {
        u32(s.userId);
        u32(s.currentRound);
        i32(s.score);
        i32(s.compensationScore);
        u16(s.bankChair);
    }

    void roundScores(const std::vector<RoundScore>& scores)
    {
        u16(uint16_t(scores.size()));
        for (const auto& s : scores)
            roundScore(s);
    }

private:
    ByteArchive& archive_;
};

void WriteScenePlayPart(Out& o, const ScenePlayBody& play)
{
    // No flag tells whether the bottom follows; a reader that expects it wrongly takes the first
    // trick list for it.
    if (play.bottom)
        o.cards(*play.bottom);
    o.each(play.trick, [&](const CardBytes& c) { o.cards(c); });
    o.u16(play.leader);
    o.u16(play.turn);
    o.u16(play.points);
    o.i16(play.penalty);
    o.cards(play.pointCards);
    o.u8(play.turnSeconds);
}

// Writes the one section that belongs to the phase. A phase not listed adds no bytes, so a new
// phase with its own data needs a case here and a matching reader.
void WriteScenePhasePart(Out& o, const SceneBody& body)
{
    switch (body.phase) {
    case kDeal:
        o.u32(body.dealMilliseconds);
        break;
    case kOverCall:
    case kBury:
        o.u8(body.phaseSeconds);
        break;
    case kChaoDi: {
        // A missing body is replaced by a default one, so the section keeps its length and the
        // fields after it stay in place.
        SceneChaoDiBody chaoDi = body.chaoDi.value_or(SceneChaoDiBody{});
        o.u8(chaoDi.seconds);
        o.u16(chaoDi.turn);
        o.u16(chaoDi.lastBurier);
        o.u16(chaoDi.caller);
        break;
    }
    case kPlay:
        // As with chao di, an absent play body is written with its defaults rather than skipped.
        WriteScenePlayPart(o, body.play.value_or(ScenePlayBody{}));
        break;
    default:
        break;
    }
}

} // namespace

// The reserved fields are written like the others, since they hold the places of what follows.
void WriteSceneHead(ByteArchive& out, const SceneHeadBody& b)
{
    Out o(out);
    o.u32(b.reserved1);
    o.u8(b.reserved2);
    o.u8(b.reserved3);
    o.u8(b.reserved4);
    o.i16(b.reserved5);
    // These two lists carry 32-bit counts, unlike the 16-bit count that cards and toolFlags write.
    o.u32(uint32_t(b.reservedList1.size()));
    for (int8_t v : b.reservedList1)
        o.i8(v);
    o.u32(uint32_t(b.reservedList2.size()));
    for (int8_t v : b.reservedList2)
        o.i8(v);
    o.boolean(b.reserved8);
    o.boolean(b.reserved9);
    o.u8(b.reserved10);
    o.u32(b.baseScore);
    // Here the presence is written: the flag comes first, and the two levels follow only when it
    // is true.
    o.boolean(b.randomLevels.has_value());
    if (b.randomLevels) {
        o.u8(b.randomLevels->first);
        o.u8(b.randomLevels->second);
    }
    o.boolean(b.chaoDi);
    o.u16(b.chaoDiSeconds);
    o.u8(b.maxLevelsPerHand);
    o.boolean(b.tvLive);
    o.boolean(b.flag510K1);
    o.boolean(b.flag510K2);
    o.u16(uint16_t(b.toolIds.size()));
    for (uint32_t id : b.toolIds)
        o.u32(id);
    // One counted list of id and flag pairs for each chair, so a chair without tools still takes
    // up a count of 0.
    o.each(b.usedTools, [&](const auto& flags) { o.toolFlags(flags); });
    o.each(b.playedCards, [&](const CardBytes& c) { o.cards(c); });
    o.toolFlags(b.usableTools);
    o.boolean(b.reserved24);
    o.u16(b.lastBurier);
    o.u32(b.taxOption);
    o.u32(b.taxValue);
    o.boolean(b.shuffledDeal);
    o.u16(b.boxRounds);
    o.i16(b.boxStartLevel);
    o.i16(b.boxFinishLevel);
    o.boolean(b.box);
    o.u32(b.payRule);
    o.roundScores(b.scores);
}

// The settings at the top are common to all scenes. A free table then gets a short ending and
// returns; any other phase gets the banker, hands and call, the phase's own section and a closing
// block.
void WriteScene(ByteArchive& out, const SceneBody& b)
{
    Out o(out);
    o.u8(b.readySeconds);
    o.u8(b.overCallSeconds);
    o.u8(b.burySeconds);
    o.u8(b.playSeconds);
    o.u8(b.packs);
    o.each(b.directSignals, [&](const CardBytes& c) { o.cards(c); });
    o.boolean(b.kingCall);
    // Only this branch sends the king signals with their cards; the longer scene gives a count for
    // each chair instead.
    if (b.phase == kFree) {
        o.boolean(b.showStart);
        o.boolean(b.signalsEnabled);
        o.each(b.kingSignals, [&](const KingSignal& s) { o.kingSignal(s); });
        o.i32(b.timeoutsBeforeTrustee);
        o.i32(b.teamTimeLimit);
        return;
    }
    o.u16(b.banker);
    o.u8(b.levelTeam1);
    o.u8(b.levelTeam2);
    o.u8(b.trumpColor);
    o.each(b.trustee, [&](bool on) { o.boolean(on); });
    // The counts go out apart from the card lists, so a hand can be sent as an empty list while
    // its real size is still told.
    o.each(b.handCounts, [&](uint16_t n) { o.u16(n); });
    o.each(b.hands, [&](const CardBytes& c) { o.cards(c); });
    // Sent without a marker, so whether it is present must follow from something the reader knows,
    // or the caller is misread.
    if (b.lookerOnBottom)
        o.cards(*b.lookerOnBottom);
    o.u16(b.caller);
    o.cards(b.callCards);
    // The phase section sits in the middle, so any change to its length moves the flags, signals
    // and limits below.
    WriteScenePhasePart(o, b);
    o.boolean(b.showStart);
    o.boolean(b.signalsEnabled);
    // Goes chair by chair, count and both flags for chair 0, then the same for chair 1. Three
    // calls of each would write all counts first and break the layout.
    for (int chair = 0; chair < 4; ++chair) {
        o.u16(b.kingSignalCounts[chair]);
        o.boolean(b.kingSignals[chair].bigOnTop);
        o.boolean(b.kingSignals[chair].flowerOnTop);
    }
    o.i32(b.timeoutsBeforeTrustee);
    o.i32(b.teamTimeLimit);
    // The times are sent only with a limit set and during play; the limit just written tells the
    // reader half of that condition, the phase the other half.
    if (b.teamTimeLimit > 0 && b.phase == kPlay) {
        o.i32(b.teamTimes.first);
        o.i32(b.teamTimes.second);
    }
}

void WriteRoomConfig(ByteArchive& out, const RoomConfigBody& b)
{
    Out o(out);
    o.u32(b.frozenMoney);
    o.u32(b.timeoutsBeforeTrustee);
    o.boolean(b.levelContinueMode);
}

void WriteLevelBank(ByteArchive& out, const LevelBankBody& b)
{
    Out o(out);
    o.boolean(b.bankerContinue);
    o.u16(b.lastWinner);
}

void WriteGameOption(ByteArchive& out, const GameOptionBody& b)
{
    Out(out).u32(b.optionBits);
}

void WriteNextOutCardTime(ByteArchive& out, const NextOutCardTimeBody& b)
{
    Out(out).u16(b.seconds);
}

void WriteGameStart(ByteArchive& out, const GameStartBody& b)
{
    Out o(out);
    o.u16(b.banker);
    o.u8(b.levelTeam1);
    o.u8(b.levelTeam2);
    o.each(b.directSignals, [&](const CardBytes& c) { o.cards(c); });
    o.boolean(b.kingCall);
    o.boolean(b.signalsEnabled);
    o.each(b.kingSignals, [&](const KingSignal& s) { o.kingSignal(s); });
    o.boolean(b.randomLevels);
    o.boolean(b.randomBanker);
    o.u32(b.optionBits);
    o.u32(b.baseScore);
}

void WriteDeal(ByteArchive& out, const DealBody& b)
{
    Out(out).cards(b.hand);
}

void WriteCall(ByteArchive& out, const CallBody& b)
{
    Out o(out);
    o.i16(b.caller);
    // The count is a signed 16-bit value here, so the list is written by hand instead of through
    // cards.
    o.i16(int16_t(b.cards.size()));
    for (uint8_t card : b.cards)
        o.u8(card);
    o.u32(b.multiplier);
}

void WriteSystemCall(ByteArchive& out, const SystemCallBody& b)
{
    Out o(out);
    o.u8(b.cardIndex);
    o.u8(b.card);
    o.u16(b.banker);
}

void WriteBottomGiven(ByteArchive& out, const BottomGivenBody& b)
{
    Out o(out);
    o.u16(b.chair);
    o.cards(b.cards);
}

void WriteBuried(ByteArchive& out, const BuriedBody& b)
{
    Out o(out);
    o.u16(b.chair);
    o.cards(b.cards);
}

void WritePlayBegin(ByteArchive& out, const PlayBeginBody& b)
{
    Out(out).cards(b.bottom);
}

void WritePlay(ByteArchive& out, const PlayBody& b)
{
    Out o(out);
    o.u16(b.chair);
    o.u8(b.cardType);
    o.cards(b.cards);
    o.u16(b.next);
    // Being last, the flag can be left out without moving another field.
    if (b.linked)
        o.boolean(*b.linked);
}

void WriteTrustee(ByteArchive& out, const TrusteeBody& b)
{
    Out o(out);
    o.u16(b.chair);
    o.boolean(b.on);
}

void WriteTrickEnd(ByteArchive& out, const TrickEndBody& b)
{
    Out o(out);
    o.u16(b.winner);
    // The same holds for the team times: they close the message, so leaving them out only makes it
    // shorter.
    if (b.teamTimes) {
        o.i32(b.teamTimes->first);
        o.i32(b.teamTimes->second);
    }
}

void WriteHandEnd(ByteArchive& out, const HandEndBody& b)
{
    Out o(out);
    o.u8(b.reason);
    // The reason picks the section: 2 for a user who left, 0 for a normal end, and no section for
    // other values. As the reason is written first, the reader can choose the same way.
    if (b.reason == 2) {
        HandEndUserLeft left = b.userLeft.value_or(HandEndUserLeft{});
        o.u16(left.chair);
        o.each(left.scores, [&](int32_t s) { o.i32(s); });
        o.cards(left.bottom);
    } else if (b.reason == 0) {
        // The default stands in for a missing body, so a message with reason 0 has its scores,
        // bottom and points in every case.
        HandEndNormal normal = b.normal.value_or(HandEndNormal{});
        o.each(normal.scores, [&](int32_t s) { o.i32(s); });
        o.u8(normal.bottomMultiplier);
        o.u16(normal.points);
        o.i16(normal.penalty);
        o.cards(normal.bottom);
    }
    o.each(b.dealtHands, [&](const CardBytes& c) { o.cards(c); });
    o.cards(b.dealtBottom);
    // This optional part lies in the middle of the message without a marker, so sender and reader
    // must agree on it beforehand, or the fields below are read from the wrong place.
    if (b.tvLive) {
        o.u16(b.tvLive->a);
        o.u8(b.tvLive->b);
        o.u8(b.tvLive->c);
    }
    o.u8(b.reserved6);
    o.single(b.reserved7);
    o.each(b.reserved8, [&](int32_t v) { o.i32(v); });
    // A 32-bit multiplier for every reason, separate from the 8-bit one in the normal section;
    // both have to be filled.
    o.u32(b.bottomMultiplier);
    o.each(b.tickets, [&](uint8_t t) { o.u8(t); });
    o.roundScores(b.scores);
    o.each(b.loseStates, [&](uint16_t s) { o.u16(s); });
}

// Carries both the cards tried and the cards played in their place, in that order; both are
// counted lists, so swapping them would still read without an error.
void WriteThrowFailed(ByteArchive& out, const ThrowFailedBody& b)
{
    Out o(out);
    o.u16(b.chair);
    o.cards(b.tried);
    o.cards(b.played);
    o.u16(b.next);
    o.i16(b.penaltyTotal);
}

void WritePlayError(ByteArchive& out, const PlayErrorBody& b)
{
    Out o(out);
    o.u16(b.chair);
    o.cards(b.cards);
    o.i16(b.penaltyTotal);
}

void WriteChaoDiTurn(ByteArchive& out, const ChaoDiTurnBody& b)
{
    Out(out).u16(b.chair);
}

void WriteChaoDi(ByteArchive& out, const ChaoDiBody& b)
{
    Out o(out);
    o.u16(b.chair);
    o.cards(b.cards);
    o.u32(b.multiplier);
}

void WriteShortMsg(ByteArchive& out, const ShortMsgBody& b)
{
    Out o(out);
    o.u16(b.chair);
    o.u8(b.id);
}

void WriteDoubleResult(ByteArchive& out, const DoubleResultBody& b)
{
    Out o(out);
    o.boolean(b.final);
    o.boolean(b.doubling);
    o.u16(b.seconds);
    // Three whole groups one after another, four choices, then four multipliers, then four masks,
    // not one record for each chair.
    o.each(b.choices, [&](uint16_t v) { o.u16(v); });
    o.each(b.multipliers, [&](uint32_t v) { o.u32(v); });
    o.each(b.masked, [&](bool v) { o.boolean(v); });
    o.u32(b.handMultiplier);
    o.u32(b.secondsLeft);
}

void WriteDoubleSettings(ByteArchive& out, const DoubleSettingsBody& b)
{
    Out o(out);
    o.boolean(b.doubling);
    o.u16(b.seconds);
    o.i32(b.minMoney);
}

void WriteDoubleCardOffer(ByteArchive& out, const DoubleCardOfferBody& b)
{
    Out(out).u16(b.price);
}

void WriteDoubleCardResult(ByteArchive& out, const DoubleCardResultBody& b)
{
    Out(out).boolean(b.success);
}

void WriteLimitPresent(ByteArchive& out, const LimitPresentBody& b)
{
    Out o(out);
    o.i32(b.most);
    o.i32(b.notWon);
}

void WriteUseTool(ByteArchive& out, const UseToolBody& b)
{
    Out o(out);
    o.u32(b.toolId);
    o.u16(b.count);
    o.u16(b.chair);
    // Only some uses carry the played cards; they come last, so the fixed part reads the same with
    // or without them.
    if (b.playedCards)
        o.each(*b.playedCards, [&](const CardBytes& c) { o.cards(c); });
}

void WriteAllTools(ByteArchive& out, const AllToolsBody& b)
{
    Out o(out);
    // The slots go out in two forms. This first group has no item count in its entries, while the
    // second adds a 16-bit one to each, so the two loops cannot be merged.
    for (const auto& slots : b.oldSlots) {
        o.u16(uint16_t(slots.size()));
        for (const auto& s : slots) {
            o.u32(s.slotId);
            o.u32(s.toolId);
            o.u32(s.expiry);
        }
    }
    for (const auto& slots : b.slots) {
        o.u16(uint16_t(slots.size()));
        for (const auto& s : slots) {
            o.u32(s.slotId);
            o.u32(s.toolId);
            o.u32(s.expiry);
            o.u16(s.count);
        }
    }
    o.u32(b.serverTime);
}

void WriteMoneyBroken(ByteArchive& out, const MoneyBrokenBody& b)
{
    Out o(out);
    o.each(b.broken, [&](bool v) { o.boolean(v); });
}

void WriteRoundScores(ByteArchive& out, const RoundScoresBody& b)
{
    Out o(out);
    o.u16(uint16_t(b.scores.size()));
    // Written by hand rather than through roundScores, because each record is followed at once by
    // its nickname.
    for (const auto& s : b.scores) {
        o.roundScore(s);
        o.string(s.nickName);
    }
}

// Each threshold precedes the counters of the four chairs that go with it; throws are counted in 8
// bits, trustee plays in 32.
void WriteCompensation(ByteArchive& out, const CompensationBody& b)
{
    Out o(out);
    o.u8(b.throwThreshold);
    o.each(b.throws, [&](uint8_t v) { o.u8(v); });
    o.i32(b.trusteeThreshold);
    o.each(b.trusteePlays, [&](int32_t v) { o.i32(v); });
    o.each(b.capped, [&](bool v) { o.boolean(v); });
}

void WriteTrusteeRate(ByteArchive& out, const TrusteeRateBody& b)
{
    Out o(out);
    // Pairs the two numbers chair by chair: played 0, trustee 0, played 1, trustee 1 and so on.
    // Writing one array after the other would keep the length but mix up the values.
    for (int chair = 0; chair < 4; ++chair) {
        o.i32(b.played[chair]);
        o.i32(b.trustee[chair]);
    }
}

} // namespace sim
