// The decoders against packets made by the simulated server's independent writers: every field lands
// where its layout says, conditional fields follow their conditions, and malformed bodies are refused.
#include "ProtocolPackets.h"

#include "cardgame/models/core/GameOpcode.h"

#include <gtest/gtest.h>

#include <functional>

namespace TrelMoor {
namespace {

using namespace testing;
using Bytes = std::vector<uint8_t>;

TEST(ProtocolDecode, SceneHeadFields)
{
    TrelMoor::msg::SceneHead b;
    // These three entries are not compared themselves; their part is to give the list a length,
    // since a list read at the wrong length would shift the fields after it.
    b.reservedList1 = {1, -2, 3};
    b.baseScore = 250;
    b.randStepValue = true;
    // Travels only together with randStepValue; the next test leaves both out.
    b.levels = std::make_pair(uint8_t(6), uint8_t(11));
    b.chaoDiMode = true;
    b.chaoDiTime = 25;
    b.maxTurnLevelUp = 4;
    b.isTvLive = true;
    b.is510K1 = true;
    b.is510K2 = true;
    b.toolIds = {2003, 7, 9, 11, 2010};
    // Only chair 2 gets entries here and only chair 3 gets cards below, so data landing under the
    // wrong chair is noticed.
    b.toolUsed[2] = {{2003, true}, {7, false}};
    b.userAllOutCards[3] = {0x11, 0x21};
    b.toolUsable = {{2003, true}, {9, false}};
    b.lastHideChair = msg::NO_CHAIR;
    b.taxOption = 2;
    b.taxValue = 40;
    b.maxRound = 16;
    // A negative value shows that the field is read as signed.
    b.initStepValue = -1;
    b.mustFinishStepValue = 14;
    b.boxMode = true;
    b.payRule = 3;
    b.scores = {TrelMoor::msg::ScoreRecord{1, 1, 2, 3, 0, {}}, TrelMoor::msg::ScoreRecord{2, 1, -2, 0, 1, {}}};

    msg::SceneHead m;
    auto result = decodePacket(makePacket(GameOpcode::SUB_S_SCENE_HEAD, b), m);
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(m.baseScore, 250u);
    EXPECT_TRUE(m.randStepValue);
    ASSERT_TRUE(m.levels);
    EXPECT_EQ(m.levels->first, 6);
    EXPECT_EQ(m.levels->second, 11);
    EXPECT_TRUE(m.chaoDiMode);
    EXPECT_EQ(m.chaoDiTime, 25);
    EXPECT_EQ(m.maxTurnLevelUp, 4);
    EXPECT_TRUE(m.isTvLive);
    EXPECT_TRUE(m.is510K1 && m.is510K2);
    EXPECT_EQ(m.toolIds, (std::vector<uint32_t>{2003, 7, 9, 11, 2010}));
    EXPECT_EQ(m.toolUsed[2].size(), 2u);
    EXPECT_EQ(m.toolUsed[2][0], std::make_pair(uint32_t(2003), true));
    EXPECT_EQ(m.userAllOutCards[3], (Bytes{0x11, 0x21}));
    EXPECT_EQ(m.toolUsable.size(), 2u);
    EXPECT_EQ(m.lastHideChair, 0xFFFF);
    EXPECT_EQ(m.taxOption, 2u);
    EXPECT_EQ(m.taxValue, 40u);
    EXPECT_EQ(m.maxRound, 16);
    EXPECT_EQ(m.initStepValue, -1);
    EXPECT_EQ(m.mustFinishStepValue, 14);
    EXPECT_TRUE(m.boxMode);
    EXPECT_EQ(m.payRule, 3u);
    EXPECT_EQ(m.scores.size(), 2u);
}

TEST(ProtocolDecode, SceneHeadWithoutRandomLevelsReadsNoLevelBytes)
{
    TrelMoor::msg::SceneHead b;
    b.baseScore = 9;
    b.chaoDiMode = true;
    // With no level bytes in the packet, a decoder that still took two would shift what follows,
    // and this value would not come out as 77.
    b.payRule = 77;
    msg::SceneHead m;
    ASSERT_TRUE(decodePacket(makePacket(129, b), m).ok);
    EXPECT_FALSE(m.randStepValue);
    EXPECT_FALSE(m.levels);
    EXPECT_TRUE(m.chaoDiMode);
    EXPECT_EQ(m.payRule, 77u);
}

TEST(ProtocolDecode, StartDealCallAndSystemCall)
{
    TrelMoor::msg::GameStart start;
    start.banker = msg::NO_CHAIR;
    start.level1 = 7;
    start.level2 = 9;
    start.signalDirect[1] = {0x31, 0x32};
    start.callCardWithKing = true;
    start.signalEnabled = true;
    start.signalKing[2] = {{0x5E}, true, false};
    start.randBanker = true;
    start.gameOption = 128;
    start.baseScore = 500;
    msg::GameStart s;
    ASSERT_TRUE(decodePacket(makePacket(100, start), s).ok);
    EXPECT_EQ(s.banker, 0xFFFF);
    EXPECT_EQ(s.level1, 7);
    EXPECT_EQ(s.level2, 9);
    EXPECT_EQ(s.signalDirect[1], (Bytes{0x31, 0x32}));
    EXPECT_TRUE(s.callCardWithKing);
    EXPECT_TRUE(s.signalEnabled);
    EXPECT_EQ(s.signalKing[2].cards, (Bytes{0x5E}));
    EXPECT_TRUE(s.signalKing[2].bigOnTop);
    EXPECT_FALSE(s.randStepValue);
    EXPECT_TRUE(s.randBanker);
    EXPECT_EQ(s.gameOption, 128u);
    EXPECT_EQ(s.baseScore, 500u);

    msg::DispatchCards d;
    // The repeated 0x11 must arrive twice: with more than one pack, equal cards are separate
    // cards.
    ASSERT_TRUE(decodePacket(makePacket(101, TrelMoor::msg::DispatchCards{{0x11, 0x11, 0x5F}}), d).ok);
    EXPECT_EQ(d.cards, (Bytes{0x11, 0x11, 0x5F}));

    msg::CallCard c;
    ASSERT_TRUE(decodePacket(makePacket(102, TrelMoor::msg::CallCard{3, {0x5E, 0x5E}, 2}), c).ok);
    EXPECT_EQ(c.caller, 3);
    EXPECT_EQ(c.cards, (Bytes{0x5E, 0x5E}));
    EXPECT_EQ(c.gameTimes, 2u);

    msg::SystemCallCard sc;
    ASSERT_TRUE(decodePacket(makePacket(112, TrelMoor::msg::SystemCallCard{12, 0x37, 2}), sc).ok);
    EXPECT_EQ(sc.cardIndex, 12);
    EXPECT_EQ(sc.card, 0x37);
    EXPECT_EQ(sc.banker, 2);
}

TEST(ProtocolDecode, SmallSettingsMessages)
{
    msg::RoomConfigInfo rc;
    ASSERT_TRUE(decodePacket(makePacket(144, TrelMoor::msg::RoomConfigInfo{1000, 3, true}), rc).ok);
    EXPECT_EQ(rc.frozenMoney, 1000u);
    EXPECT_EQ(rc.timeoutDelegateTimes, 3u);
    EXPECT_TRUE(rc.playLevelContinueMode);

    msg::LevelBankInfo lb;
    ASSERT_TRUE(decodePacket(makePacket(145, TrelMoor::msg::LevelBankInfo{true, 1}), lb).ok);
    EXPECT_TRUE(lb.bankerContinue);
    EXPECT_EQ(lb.lastWinChair, 1);

    msg::GameOption go;
    ASSERT_TRUE(decodePacket(makePacket(125, TrelMoor::msg::GameOption{0x80}), go).ok);
    EXPECT_EQ(go.option, 0x80u);

    msg::NextOutCardTime nt;
    ASSERT_TRUE(decodePacket(makePacket(209, TrelMoor::msg::NextOutCardTime{15}), nt).ok);
    EXPECT_EQ(nt.outCardTime, 15);
}

// Gives a scene body with the fields shared by the phases filled in; each test then adds what its
// own phase needs. The phase decides which of these fields go into the packet, so filling one that
// a phase does not carry does no harm.
TrelMoor::msg::Scene sceneBody(uint16_t phase)
{
    TrelMoor::msg::Scene b;
    b.phase = phase;
    b.readyTime = 20;
    b.fanZhuTime = 8;
    b.hideCardTime = 45;
    b.outCardTime = 25;
    b.packCount = 3;
    b.signalDirect[0] = {0x41};
    b.callCardWithKing = true;
    b.showStartBtn = true;
    b.signalEnabled = true;
    b.signalKing[1] = {{0x5F, 0x5E}, true, true};
    // Both forms of the king signal are filled. Phase 0 sends the cards themselves, while the
    // phases in ScenePhaseParts send just a count, here 2 for each chair, along with the flags.
    b.signalKingCounts = {2, 2, 2, 2};
    b.banker = 2;
    b.level1 = 4;
    b.level2 = 6;
    b.mainColor = 0x20;
    b.delegated = {false, false, true, false};
    b.handCardCount = {25, 25, 25, 25};
    b.handCards[0] = {0x21, 0x22};
    b.callCardChair = 2;
    b.callCards = {0x26};
    b.timeoutDelegateTimes = 3;
    return b;
}

// Takes the phase for the context from the body, so writer and decoder agree on the layout. The
// caller must pass lookerOnWithBottom to match where it put the bottom cards. A failed decode is
// only recorded, because an ASSERT cannot be used in a function that returns a value, so the
// caller's checks still run on whatever was read.
msg::Scene decodeScene(const TrelMoor::msg::Scene& body, bool lookerOnWithBottom = false)
{
    msg::Scene m;
    msg::SceneContext context{body.phase, lookerOnWithBottom};
    auto result = decodePacket(makePacket(0, body), m, context);
    EXPECT_TRUE(result.ok) << result.error;
    return m;
}

TEST(ProtocolDecode, SceneFreePhaseEndsAfterTeamLimit)
{
    TrelMoor::msg::Scene b = sceneBody(0);
    b.teamOutCardTimeLimit = 900;
    msg::Scene m = decodeScene(b);
    EXPECT_EQ(m.readyTime, 20);
    EXPECT_EQ(m.packCount, 3);
    EXPECT_EQ(m.signalDirect[0], (Bytes{0x41}));
    EXPECT_TRUE(m.callCardWithKing);
    EXPECT_TRUE(m.showStartBtn);
    EXPECT_EQ(m.signalKing[1].cards, (Bytes{0x5F, 0x5E}));
    EXPECT_TRUE(m.signalKing[1].flowerOnTop);
    EXPECT_EQ(m.timeoutDelegateTimes, 3);
    EXPECT_EQ(m.teamOutCardTimeLimit, 900);
    // The free phase carries no team times even though the limit is 900; the play phase does.
    EXPECT_FALSE(m.teamTimes);
}

TEST(ProtocolDecode, ScenePhaseParts)
{
    struct Case {
        uint16_t phase;
        uint32_t expectedTimer;
    };
    // Phases 104 and 105 have parts of their own and are tested separately. For 100 and 106 the
    // body's timer stays 0, so those cases check the other fields and not whether a timer is
    // carried.
    for (Case c : {Case{100, 0}, Case{101, 800}, Case{102, 3000}, Case{103, 5000}, Case{106, 0}}) {
        SCOPED_TRACE(c.phase);
        TrelMoor::msg::Scene b = sceneBody(c.phase);
        b.sceneTimerPassed = c.expectedTimer;
        // Comes out as 60 only if the decoder has used up exactly the bytes of the phase's own
        // part.
        b.teamOutCardTimeLimit = 60;
        msg::Scene m = decodeScene(b);
        EXPECT_EQ(m.sceneTimerPassed, c.expectedTimer);
        EXPECT_EQ(m.banker, 2);
        EXPECT_EQ(m.mainColor, 0x20);
        EXPECT_TRUE(m.delegated[2]);
        EXPECT_EQ(m.handCards[0], (Bytes{0x21, 0x22}));
        EXPECT_EQ(m.callCards, (Bytes{0x26}));
        EXPECT_TRUE(m.signalKing[1].cards.empty()); // the count of other phases carries no cards
        EXPECT_TRUE(m.signalKing[1].bigOnTop);
        EXPECT_EQ(m.teamOutCardTimeLimit, 60);
        EXPECT_FALSE(m.teamTimes);
    }
}

TEST(ProtocolDecode, SceneChaoDiPhaseReadsTurnBurierAndCaller)
{
    TrelMoor::msg::Scene b = sceneBody(105);
    b.sceneTimerPassed = 6000;
    b.curChaoDiChair = 3;
    b.lastHideChair = 1;
    b.chaoDiCaller = 0;
    msg::Scene m = decodeScene(b);
    EXPECT_EQ(m.sceneTimerPassed, 6000u);
    EXPECT_EQ(m.curChaoDiChair, 3);
    EXPECT_EQ(m.lastHideChair, 1);
    // Chair 0 is a real caller, so presence is checked apart from the value; a test for non-zero
    // would take chair 0 for no caller.
    ASSERT_TRUE(m.chaoDiCaller);
    EXPECT_EQ(*m.chaoDiCaller, 0);
}

TEST(ProtocolDecode, ScenePlayPhaseBottomOnceForLookerOn)
{
    TrelMoor::msg::ScenePlayPart play;
    play.outCards[2] = {0x33, 0x33};
    play.firstOutChair = 2;
    play.turnOutChair = 3;
    play.winScore = 35;
    play.punishScore = 5;
    play.winScoreCards = {0x15, 0x1A, 0x2D};
    play.turnSecondsPassed = 4;

    for (bool lookerOn : {false, true}) {
        SCOPED_TRACE(lookerOn);
        TrelMoor::msg::Scene b = sceneBody(104);
        // Each pass starts from the same play part without bottom cards, so the bottom is set in
        // exactly one of the two places: outside the play part for a looker-on, inside it
        // otherwise. The checks below make sure that the other place stays empty.
        b.play = play;
        if (lookerOn)
            b.lookerOnBottom = TrelMoor::msg::Cards{0x11, 0x12};
        else
            b.play->bottom = TrelMoor::msg::Cards{0x11, 0x12};
        b.teamOutCardTimeLimit = 300;
        // In the play phase both teams' times come with the limit, unlike in the free phase and
        // those of ScenePhaseParts.
        b.teamTimes = {200, 150};
        msg::Scene m = decodeScene(b, lookerOn);
        ASSERT_TRUE(m.play);
        EXPECT_EQ(m.lookerOnBottom.has_value(), lookerOn);
        EXPECT_EQ(m.play->bottom.has_value(), !lookerOn);
        EXPECT_EQ(m.play->outCards[2], (Bytes{0x33, 0x33}));
        EXPECT_EQ(m.play->firstOutChair, 2);
        EXPECT_EQ(m.play->turnOutChair, 3);
        EXPECT_EQ(m.play->winScore, 35);
        EXPECT_EQ(m.play->punishScore, 5);
        EXPECT_EQ(m.play->winScoreCards.size(), 3u);
        EXPECT_EQ(m.play->turnSecondsPassed, 4);
        ASSERT_TRUE(m.teamTimes);
        EXPECT_EQ(m.teamTimes->first, 200);
        EXPECT_EQ(m.teamTimes->second, 150);
    }
}

TEST(ProtocolDecode, SceneUnknownPhaseIsRefused)
{
    msg::Scene m;
    // The body is a well-formed one for phase 0, so the refusal comes from the 107 in the context,
    // one past the highest phase tested above.
    auto result = decodePacket(makePacket(0, sceneBody(0)), m, msg::SceneContext{107, false});
    EXPECT_FALSE(result.ok);
}

// Every message is refused when cut short anywhere, and decoded normally with bytes after its layout.
struct LayoutCase {
    const char* name;
    host::ClientPacket packet;
    // Takes the packet by value, so one case can be decoded again and again without using up its
    // packet.
    std::function<bool(host::ClientPacket)> decode;
};

// Turns a typed decode into a plain yes or no, so messages of different types fit in one table.
// The context is captured by copy, which lets the function outlive the locals it was made from,
// and each call decodes into a new Message, so nothing carries over from an earlier call.
template <typename Message, typename... Context>
std::function<bool(host::ClientPacket)> decoderOf(Context... context)
{
    return [=](host::ClientPacket packet) {
        Message m;
        return decodePacket(std::move(packet), m, context...).ok;
    };
}

// Builds one packet per message, with the context its decoder needs. The two must agree: if a
// packet held a conditional field that the context leaves unread, its bytes would count as extra
// at the end, and cutting them off would be accepted where the truncation test expects a refusal.
std::vector<LayoutCase> layoutCases()
{
    // Switches on the conditional parts together: three packs bring linkFirst of a throw, the
    // limit the team times of a trick end, isTvLive the block at the end of a hand, and tool 2003
    // the cards played per chair.
    DecodeContext threePacksWithLimits;
    threePacksWithLimits.packCount = 3;
    threePacksWithLimits.teamOutCardTimeLimit = 100;
    threePacksWithLimits.isTvLive = true;
    threePacksWithLimits.cardCounterToolId = 2003;

    TrelMoor::msg::SceneHead head;
    head.toolIds = {1};
    head.scores = {TrelMoor::msg::ScoreRecord{}};
    TrelMoor::msg::Scene play = sceneBody(104);
    play.play = TrelMoor::msg::ScenePlayPart{};
    play.play->bottom = TrelMoor::msg::Cards{0x11};
    play.play->firstOutChair = 1;
    play.teamOutCardTimeLimit = 5;
    TrelMoor::msg::GameEnd end;
    end.reason = 0;
    end.tvLive = TrelMoor::msg::TvLiveBlock{};
    // The id equals cardCounterToolId in the context, which is what makes the per-chair cards part
    // of this layout.
    TrelMoor::msg::UseTool counter{2003, 1, 2, TrelMoor::msg::PerChair<TrelMoor::msg::Cards>{}};
    TrelMoor::msg::TotalRoundScore scores;
    scores.records.push_back({});
    // One record with a one-letter name makes the cuts pass through a nested record and its text
    // as well.
    scores.records.back().nickName = "a";

    return {
        {"header", makePacket(129, head), decoderOf<msg::SceneHead>()},
        {"room config", makePacket(144, TrelMoor::msg::RoomConfigInfo{}), decoderOf<msg::RoomConfigInfo>()},
        {"level bank", makePacket(145, TrelMoor::msg::LevelBankInfo{}), decoderOf<msg::LevelBankInfo>()},
        {"start", makePacket(100, TrelMoor::msg::GameStart{}), decoderOf<msg::GameStart>()},
        {"deal", makePacket(101, TrelMoor::msg::DispatchCards{{1, 2}}), decoderOf<msg::DispatchCards>()},
        {"call", makePacket(102, TrelMoor::msg::CallCard{1, {0x22}, 1}), decoderOf<msg::CallCard>()},
        {"system call", makePacket(112, TrelMoor::msg::SystemCallCard{}), decoderOf<msg::SystemCallCard>()},
        {"scene play", makePacket(0, play), decoderOf<msg::Scene>(msg::SceneContext{104, false})},
        {"bottom given", makePacket(103, TrelMoor::msg::HideCards{1, {3}}), decoderOf<msg::HideCards>()},
        {"buried", makePacket(133, TrelMoor::msg::PutHideCard{1, {3}}), decoderOf<msg::PutHideCard>()},
        {"play begin", makePacket(104, TrelMoor::msg::GamePlay{{3}}), decoderOf<msg::GamePlay>()},
        {"linked throw", makePacket(105, TrelMoor::msg::OutCard{0, 8, {1, 2}, 1, true}),
            decoderOf<msg::OutCard>(threePacksWithLimits)},
        {"trustee", makePacket(108, TrelMoor::msg::Trustee{}), decoderOf<msg::Trustee>()},
        {"trick end", makePacket(111, TrelMoor::msg::TurnEnd{0, std::make_pair(1, 2)}),
            decoderOf<msg::TurnEnd>(threePacksWithLimits)},
        {"hand end", makePacket(107, end), decoderOf<msg::GameEnd>(threePacksWithLimits)},
        {"throw failed", makePacket(106, TrelMoor::msg::ThrowCardsError{}), decoderOf<msg::ThrowCardsError>()},
        {"play error", makePacket(130, TrelMoor::msg::OutCardError{}), decoderOf<msg::OutCardError>()},
        {"chao di", makePacket(134, TrelMoor::msg::ChaoDi{}), decoderOf<msg::ChaoDi>()},
        {"short msg", makePacket(135, TrelMoor::msg::ShortMsg{}), decoderOf<msg::ShortMsg>()},
        {"double result", makePacket(136, TrelMoor::msg::DoubleTimesResult{}), decoderOf<msg::DoubleTimesResult>()},
        {"double settings", makePacket(142, TrelMoor::msg::DoubleTimeTimes{}), decoderOf<msg::DoubleTimeTimes>()},
        {"limit present", makePacket(141, TrelMoor::msg::LimitPresent{}), decoderOf<msg::LimitPresent>()},
        {"card counter", makePacket(205, counter), decoderOf<msg::UseTool>(threePacksWithLimits)},
        {"all tools", makePacket(206, TrelMoor::msg::AllUseTool{}), decoderOf<msg::AllUseTool>()},
        {"money broken", makePacket(207, TrelMoor::msg::MoneyBroken{}), decoderOf<msg::MoneyBroken>()},
        {"round scores", makePacket(208, scores), decoderOf<msg::TotalRoundScore>()},
        {"compensation", makePacket(146, TrelMoor::msg::BaoPeiInfo{}), decoderOf<msg::BaoPeiInfo>()},
        {"trustee rate", makePacket(147, TrelMoor::msg::DelegateRate{}), decoderOf<msg::DelegateRate>()},
    };
}

TEST(ProtocolDecode, TruncatedBodiesAreRefusedLongerOnesAccepted)
{
    for (const auto& c : layoutCases()) {
        SCOPED_TRACE(c.name);
        const Bytes& full = c.packet.body();
        // The whole body must decode first; otherwise the refusals below would prove nothing.
        EXPECT_TRUE(c.decode(c.packet));
        Bytes longer = full;
        longer.insert(longer.end(), {0xAB, 0xCD, 0xEF});
        EXPECT_TRUE(c.decode(withBody(c.packet.GetSubOpcode(), longer)));
        // Runs from an empty body to one byte short. The deal of two cards is 4 bytes, a two-byte
        // count and two cards, so it is cut at 0, 1, 2 and 3; at 3 the count still says 2 but one
        // card is left.
        for (size_t cut = 0; cut < full.size(); ++cut)
            EXPECT_FALSE(c.decode(withBody(c.packet.GetSubOpcode(), Bytes(full.begin(), full.begin() + cut))))
                << "cut at " << cut;
    }
}

TEST(ProtocolDecode, ChairsOutsideTheTableAreRefused)
{
    struct Case {
        const char* name;
        Bytes body;
        std::function<bool(host::ClientPacket)> decode;
        bool ok;
    };
    // Chairs are 16-bit with the low byte first, and 0 to 3 are valid. The first body reads as
    // chair 4, no cards and a final 1, so only the chair can be the reason to refuse it. 0xFFFF
    // means no chair and passes just where nobody is a possible answer: the banker at the start,
    // the last winner and the burier.
    std::vector<Case> cases = {
        {"call by chair 4", {4, 0, 0, 0, 1, 0, 0, 0}, decoderOf<msg::CallCard>(), false},
        {"call by chair -1", {0xFF, 0xFF, 0, 0, 1, 0, 0, 0}, decoderOf<msg::CallCard>(), false},
        {"system call banker none", {0, 0x11, 0xFF, 0xFF}, decoderOf<msg::SystemCallCard>(), false},
        {"trustee chair 7", {7, 0, 1}, decoderOf<msg::Trustee>(), false},
        {"trustee chair 3", {3, 0, 1}, decoderOf<msg::Trustee>(), true},
        {"start with no banker", Bytes(40, 0), decoderOf<msg::GameStart>(), true},
        {"level report with no winner", {0, 0xFF, 0xFF}, decoderOf<msg::LevelBankInfo>(), true},
        {"level report winner 9", {0, 9, 0}, decoderOf<msg::LevelBankInfo>(), false},
        {"bottom to chair 4", {4, 0, 0, 0}, decoderOf<msg::HideCards>(), false},
        {"buried by none", {0xFF, 0xFF, 0, 0}, decoderOf<msg::PutHideCard>(), true},
        {"buried by chair 5", {5, 0, 0, 0}, decoderOf<msg::PutHideCard>(), false},
        {"trick won by none", {0xFF, 0xFF}, decoderOf<msg::TurnEnd>(DecodeContext{}), false},
        {"tool used by chair 4", {1, 0, 0, 0, 1, 0, 4, 0}, decoderOf<msg::UseTool>(DecodeContext{}), false},
    };
    Bytes start = {0xFF, 0xFF};
    start.resize(40, 0);
    // Replaces the zero-filled body of "start with no banker" with 0xFFFF followed by 38 zeros.
    // The index is the position in the table, so it has to change if a case is added or removed
    // above that one.
    cases[5].body = start;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The opcode 1 given to withBody has no bearing here, as the decoder is chosen by the
        // message type.
        EXPECT_EQ(c.decode(withBody(1, c.body)), c.ok);
    }
}

TEST(ProtocolDecode, CountsBeyondTheTableLimitsAreRefused)
{
    struct Case {
        const char* name;
        uint16_t count;
        std::function<bool(host::ClientPacket)> decode;
        bool ok;
    };
    for (const auto& c : std::vector<Case>{
             {"deal of 60", 60, decoderOf<msg::DispatchCards>(), true},
             {"deal of 61", 61, decoderOf<msg::DispatchCards>(), false},
             {"bottom of 10", 10, decoderOf<msg::GamePlay>(), true},
             {"bottom of 11", 11, decoderOf<msg::GamePlay>(), false},
         }) {
        SCOPED_TRACE(c.name);
        Bytes body = {uint8_t(c.count), uint8_t(c.count >> 8)};
        // Supplies exactly as many cards as the count says, so 61 and 11 are refused for exceeding
        // the limit and not for missing bytes.
        body.resize(2 + c.count, 0x11);
        EXPECT_EQ(c.decode(withBody(1, body)), c.ok);
    }

    // A count larger than the bytes left is refused before anything is read or allocated.
    msg::SceneHead head;
    Bytes huge(9, 0);
    // Low byte first this is 0x7FFFFFFF, or 2147483647. It is positive even as a signed number, so
    // a check for negative counts alone would let it through.
    huge.insert(huge.end(), {0xFF, 0xFF, 0xFF, 0x7F});
    EXPECT_FALSE(decodePacket(withBody(129, huge), head).ok);

    msg::CallCard call;
    EXPECT_FALSE(decodePacket(withBody(102, {1, 0, 0xFF, 0xFF, 0, 0, 0, 0}), call).ok); // negative count
    // All nine cards and the four bytes after them are present, so it is the count of 9 that a
    // call does not allow.
    EXPECT_FALSE(decodePacket(withBody(102, {1, 0, 9, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0}), call).ok);
}

TEST(ProtocolDecode, ConditionalFieldsFollowTheirConditions)
{
    DecodeContext twoPacks;
    DecodeContext threePacks;
    threePacks.packCount = 3;

    msg::OutCard play;
    auto throwPacket = makePacket(105, TrelMoor::msg::OutCard{1, 8, {0x3D, 0x3C}, 2, true});
    ASSERT_TRUE(decodePacket(throwPacket, play, threePacks).ok);
    EXPECT_EQ(play.linkFirst, std::optional<bool>(true));
    auto twoPackThrow = makePacket(105, TrelMoor::msg::OutCard{1, 8, {0x3D, 0x3C}, 2, std::nullopt});
    // Decodes into the message that still holds linkFirst from the three-pack throw, so the
    // decoder has to clear the field and not merely skip it.
    ASSERT_TRUE(decodePacket(twoPackThrow, play, twoPacks).ok);
    EXPECT_FALSE(play.linkFirst);

    msg::TurnEnd end;
    ASSERT_TRUE(decodePacket(makePacket(111, TrelMoor::msg::TurnEnd{2, std::nullopt}), end, twoPacks).ok);
    EXPECT_FALSE(end.teamTimes);

    msg::UseTool other;
    DecodeContext counter;
    counter.cardCounterToolId = 2003;
    // Tool 9 is not the counter tool 2003, so no per-chair cards are expected after the fixed
    // fields.
    ASSERT_TRUE(decodePacket(makePacket(205, TrelMoor::msg::UseTool{9, 1, 0, std::nullopt}), other, counter).ok);
    EXPECT_FALSE(other.userAllOutCards);
}

} // namespace
} // namespace TrelMoor
