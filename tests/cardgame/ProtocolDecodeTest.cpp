// The decoders against packets made by the simulated server's independent writers: every field lands
// where its layout says, conditional fields follow their conditions, and malformed bodies are refused.
#include "ProtocolPackets.h"

#include "cardgame/models/core/GameOpcode.h"

#include <gtest/gtest.h>

#include <functional>

namespace TrelMoor {
namespace {

using namespace testing;
namespace sim = sim;
using Bytes = std::vector<uint8_t>;

TEST(ProtocolDecode, SceneHeadFields)
{
    sim::SceneHeadBody b;
    b.reservedList1 = {1, -2, 3};
    b.baseScore = 250;
    b.randomLevels = std::make_pair(uint8_t(6), uint8_t(11));
    b.chaoDi = true;
    b.chaoDiSeconds = 25;
    b.maxLevelsPerHand = 4;
    b.tvLive = true;
    b.flag510K1 = true;
    b.flag510K2 = true;
    b.toolIds = {2003, 7, 9, 11, 2010};
    b.usedTools[2] = {{2003, true}, {7, false}};
    b.playedCards[3] = {0x11, 0x21};
    b.usableTools = {{2003, true}, {9, false}};
    b.lastBurier = sim::kNoChair;
    b.taxOption = 2;
    b.taxValue = 40;
    b.boxRounds = 16;
    b.boxStartLevel = -1;
    b.boxFinishLevel = 14;
    b.box = true;
    b.payRule = 3;
    b.scores = {sim::RoundScore{1, 1, 2, 3, 0}, sim::RoundScore{2, 1, -2, 0, 1}};

    msg::SceneHead m;
    auto result = decodePacket(makePacket(GameOpcode::SUB_S_SCENE_HEAD, sim::WriteSceneHead, b), m);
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
    EXPECT_EQ(m.scoreRecordCount, 2u);
}

TEST(ProtocolDecode, SceneHeadWithoutRandomLevelsReadsNoLevelBytes)
{
    sim::SceneHeadBody b;
    b.baseScore = 9;
    b.chaoDi = true;
    b.payRule = 77;
    msg::SceneHead m;
    ASSERT_TRUE(decodePacket(makePacket(129, sim::WriteSceneHead, b), m).ok);
    EXPECT_FALSE(m.randStepValue);
    EXPECT_FALSE(m.levels);
    EXPECT_TRUE(m.chaoDiMode);
    EXPECT_EQ(m.payRule, 77u);
}

TEST(ProtocolDecode, StartDealCallAndSystemCall)
{
    sim::GameStartBody start;
    start.banker = sim::kNoChair;
    start.levelTeam1 = 7;
    start.levelTeam2 = 9;
    start.directSignals[1] = {0x31, 0x32};
    start.kingCall = true;
    start.signalsEnabled = true;
    start.kingSignals[2] = {{0x5E}, true, false};
    start.randomBanker = true;
    start.optionBits = 128;
    start.baseScore = 500;
    msg::GameStart s;
    ASSERT_TRUE(decodePacket(makePacket(100, sim::WriteGameStart, start), s).ok);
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
    ASSERT_TRUE(decodePacket(makePacket(101, sim::WriteDeal, sim::DealBody{{0x11, 0x11, 0x5F}}), d).ok);
    EXPECT_EQ(d.cards, (Bytes{0x11, 0x11, 0x5F}));

    msg::CallCard c;
    ASSERT_TRUE(decodePacket(makePacket(102, sim::WriteCall, sim::CallBody{3, {0x5E, 0x5E}, 2}), c).ok);
    EXPECT_EQ(c.caller, 3);
    EXPECT_EQ(c.cards, (Bytes{0x5E, 0x5E}));
    EXPECT_EQ(c.gameTimes, 2u);

    msg::SystemCallCard sc;
    ASSERT_TRUE(decodePacket(makePacket(112, sim::WriteSystemCall, sim::SystemCallBody{12, 0x37, 2}), sc).ok);
    EXPECT_EQ(sc.cardIndex, 12);
    EXPECT_EQ(sc.card, 0x37);
    EXPECT_EQ(sc.banker, 2);
}

TEST(ProtocolDecode, SmallSettingsMessages)
{
    msg::RoomConfigInfo rc;
    ASSERT_TRUE(decodePacket(makePacket(144, sim::WriteRoomConfig, sim::RoomConfigBody{1000, 3, true}), rc).ok);
    EXPECT_EQ(rc.frozenMoney, 1000u);
    EXPECT_EQ(rc.timeoutDelegateTimes, 3u);
    EXPECT_TRUE(rc.playLevelContinueMode);

    msg::LevelBankInfo lb;
    ASSERT_TRUE(decodePacket(makePacket(145, sim::WriteLevelBank, sim::LevelBankBody{true, 1}), lb).ok);
    EXPECT_TRUE(lb.bankerContinue);
    EXPECT_EQ(lb.lastWinChair, 1);

    msg::GameOption go;
    ASSERT_TRUE(decodePacket(makePacket(125, sim::WriteGameOption, sim::GameOptionBody{0x80}), go).ok);
    EXPECT_EQ(go.option, 0x80u);

    msg::NextOutCardTime nt;
    ASSERT_TRUE(decodePacket(makePacket(209, sim::WriteNextOutCardTime, sim::NextOutCardTimeBody{15}), nt).ok);
    EXPECT_EQ(nt.outCardTime, 15);
}

sim::SceneBody sceneBody(uint16_t phase)
{
    sim::SceneBody b;
    b.phase = phase;
    b.readySeconds = 20;
    b.overCallSeconds = 8;
    b.burySeconds = 45;
    b.playSeconds = 25;
    b.packs = 3;
    b.directSignals[0] = {0x41};
    b.kingCall = true;
    b.showStart = true;
    b.signalsEnabled = true;
    b.kingSignals[1] = {{0x5F, 0x5E}, true, true};
    b.kingSignalCounts = {2, 2, 2, 2};
    b.banker = 2;
    b.levelTeam1 = 4;
    b.levelTeam2 = 6;
    b.trumpColor = 0x20;
    b.trustee = {false, false, true, false};
    b.handCounts = {25, 25, 25, 25};
    b.hands[0] = {0x21, 0x22};
    b.caller = 2;
    b.callCards = {0x26};
    b.timeoutsBeforeTrustee = 3;
    return b;
}

msg::Scene decodeScene(const sim::SceneBody& body, bool lookerOnWithBottom = false)
{
    msg::Scene m;
    msg::SceneContext context{body.phase, lookerOnWithBottom};
    auto result = decodePacket(makePacket(0, sim::WriteScene, body), m, context);
    EXPECT_TRUE(result.ok) << result.error;
    return m;
}

TEST(ProtocolDecode, SceneFreePhaseEndsAfterTeamLimit)
{
    sim::SceneBody b = sceneBody(0);
    b.teamTimeLimit = 900;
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
    EXPECT_FALSE(m.teamTimes);
}

TEST(ProtocolDecode, ScenePhaseParts)
{
    struct Case {
        uint16_t phase;
        uint32_t expectedTimer;
    };
    for (Case c : {Case{100, 0}, Case{101, 800}, Case{102, 3000}, Case{103, 5000}, Case{106, 0}}) {
        SCOPED_TRACE(c.phase);
        sim::SceneBody b = sceneBody(c.phase);
        b.dealMilliseconds = 800;
        b.phaseSeconds = c.phase == 102 ? 3 : 5;
        b.teamTimeLimit = 60;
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
    sim::SceneBody b = sceneBody(105);
    b.chaoDi = sim::SceneChaoDiBody{6, 3, 1, 0};
    msg::Scene m = decodeScene(b);
    EXPECT_EQ(m.sceneTimerPassed, 6000u);
    EXPECT_EQ(m.curChaoDiChair, 3);
    EXPECT_EQ(m.lastHideChair, 1);
    ASSERT_TRUE(m.chaoDiCaller);
    EXPECT_EQ(*m.chaoDiCaller, 0);
}

TEST(ProtocolDecode, ScenePlayPhaseBottomOnceForLookerOn)
{
    sim::ScenePlayBody play;
    play.trick[2] = {0x33, 0x33};
    play.leader = 2;
    play.turn = 3;
    play.points = 35;
    play.penalty = 5;
    play.pointCards = {0x15, 0x1A, 0x2D};
    play.turnSeconds = 4;

    for (bool lookerOn : {false, true}) {
        SCOPED_TRACE(lookerOn);
        sim::SceneBody b = sceneBody(104);
        b.play = play;
        if (lookerOn)
            b.lookerOnBottom = sim::CardBytes{0x11, 0x12};
        else
            b.play->bottom = sim::CardBytes{0x11, 0x12};
        b.teamTimeLimit = 300;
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
    auto result = decodePacket(makePacket(0, sim::WriteScene, sceneBody(0)), m, msg::SceneContext{107, false});
    EXPECT_FALSE(result.ok);
}

// Every message is refused when cut short anywhere, and decoded normally with bytes after its layout.
struct LayoutCase {
    const char* name;
    host::ClientPacket packet;
    std::function<bool(host::ClientPacket)> decode;
};

template <typename Message, typename... Context>
std::function<bool(host::ClientPacket)> decoderOf(Context... context)
{
    return [=](host::ClientPacket packet) {
        Message m;
        return decodePacket(std::move(packet), m, context...).ok;
    };
}

std::vector<LayoutCase> layoutCases()
{
    DecodeContext threePacksWithLimits;
    threePacksWithLimits.packCount = 3;
    threePacksWithLimits.teamOutCardTimeLimit = 100;
    threePacksWithLimits.isTvLive = true;
    threePacksWithLimits.cardCounterToolId = 2003;

    sim::SceneHeadBody head;
    head.toolIds = {1};
    head.scores = {sim::RoundScore{}};
    sim::SceneBody play = sceneBody(104);
    play.play = sim::ScenePlayBody{};
    play.play->bottom = sim::CardBytes{0x11};
    play.play->leader = 1;
    play.teamTimeLimit = 5;
    sim::HandEndBody end;
    end.reason = 0;
    end.normal = sim::HandEndNormal{};
    end.tvLive = sim::TvLiveBlock{};
    sim::UseToolBody counter{2003, 1, 2, sim::FourChairs<sim::CardBytes>{}};
    sim::RoundScoresBody scores;
    scores.scores.push_back({});
    scores.scores.back().nickName = "a";

    return {
        {"header", makePacket(129, sim::WriteSceneHead, head), decoderOf<msg::SceneHead>()},
        {"room config", makePacket(144, sim::WriteRoomConfig, sim::RoomConfigBody{}), decoderOf<msg::RoomConfigInfo>()},
        {"level bank", makePacket(145, sim::WriteLevelBank, sim::LevelBankBody{}), decoderOf<msg::LevelBankInfo>()},
        {"start", makePacket(100, sim::WriteGameStart, sim::GameStartBody{}), decoderOf<msg::GameStart>()},
        {"deal", makePacket(101, sim::WriteDeal, sim::DealBody{{1, 2}}), decoderOf<msg::DispatchCards>()},
        {"call", makePacket(102, sim::WriteCall, sim::CallBody{1, {0x22}, 1}), decoderOf<msg::CallCard>()},
        {"system call", makePacket(112, sim::WriteSystemCall, sim::SystemCallBody{}), decoderOf<msg::SystemCallCard>()},
        {"scene play", makePacket(0, sim::WriteScene, play), decoderOf<msg::Scene>(msg::SceneContext{104, false})},
        {"bottom given", makePacket(103, sim::WriteBottomGiven, sim::BottomGivenBody{1, {3}}), decoderOf<msg::HideCards>()},
        {"buried", makePacket(133, sim::WriteBuried, sim::BuriedBody{1, {3}}), decoderOf<msg::PutHideCard>()},
        {"play begin", makePacket(104, sim::WritePlayBegin, sim::PlayBeginBody{{3}}), decoderOf<msg::GamePlay>()},
        {"linked throw", makePacket(105, sim::WritePlay, sim::PlayBody{0, 8, {1, 2}, 1, true}),
            decoderOf<msg::OutCard>(threePacksWithLimits)},
        {"trustee", makePacket(108, sim::WriteTrustee, sim::TrusteeBody{}), decoderOf<msg::Trustee>()},
        {"trick end", makePacket(111, sim::WriteTrickEnd, sim::TrickEndBody{0, std::make_pair(1, 2)}),
            decoderOf<msg::TurnEnd>(threePacksWithLimits)},
        {"hand end", makePacket(107, sim::WriteHandEnd, end), decoderOf<msg::GameEnd>(threePacksWithLimits)},
        {"throw failed", makePacket(106, sim::WriteThrowFailed, sim::ThrowFailedBody{}), decoderOf<msg::ThrowCardsError>()},
        {"play error", makePacket(130, sim::WritePlayError, sim::PlayErrorBody{}), decoderOf<msg::OutCardError>()},
        {"chao di", makePacket(134, sim::WriteChaoDi, sim::ChaoDiBody{}), decoderOf<msg::ChaoDi>()},
        {"short msg", makePacket(135, sim::WriteShortMsg, sim::ShortMsgBody{}), decoderOf<msg::ShortMsg>()},
        {"double result", makePacket(136, sim::WriteDoubleResult, sim::DoubleResultBody{}), decoderOf<msg::DoubleTimesResult>()},
        {"double settings", makePacket(142, sim::WriteDoubleSettings, sim::DoubleSettingsBody{}), decoderOf<msg::DoubleTimeTimes>()},
        {"limit present", makePacket(141, sim::WriteLimitPresent, sim::LimitPresentBody{}), decoderOf<msg::LimitPresent>()},
        {"card counter", makePacket(205, sim::WriteUseTool, counter), decoderOf<msg::UseTool>(threePacksWithLimits)},
        {"all tools", makePacket(206, sim::WriteAllTools, sim::AllToolsBody{}), decoderOf<msg::AllUseTool>()},
        {"money broken", makePacket(207, sim::WriteMoneyBroken, sim::MoneyBrokenBody{}), decoderOf<msg::MoneyBroken>()},
        {"round scores", makePacket(208, sim::WriteRoundScores, scores), decoderOf<msg::TotalRoundScore>()},
        {"compensation", makePacket(146, sim::WriteCompensation, sim::CompensationBody{}), decoderOf<msg::BaoPeiInfo>()},
        {"trustee rate", makePacket(147, sim::WriteTrusteeRate, sim::TrusteeRateBody{}), decoderOf<msg::DelegateRate>()},
    };
}

TEST(ProtocolDecode, TruncatedBodiesAreRefusedLongerOnesAccepted)
{
    for (const auto& c : layoutCases()) {
        SCOPED_TRACE(c.name);
        const Bytes& full = c.packet.body();
        EXPECT_TRUE(c.decode(c.packet));
        Bytes longer = full;
        longer.insert(longer.end(), {0xAB, 0xCD, 0xEF});
        EXPECT_TRUE(c.decode(withBody(c.packet.GetSubOpcode(), longer)));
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
    cases[5].body = start;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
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
        body.resize(2 + c.count, 0x11);
        EXPECT_EQ(c.decode(withBody(1, body)), c.ok);
    }

    // A count larger than the bytes left is refused before anything is read or allocated.
    msg::SceneHead head;
    Bytes huge(9, 0);
    huge.insert(huge.end(), {0xFF, 0xFF, 0xFF, 0x7F});
    EXPECT_FALSE(decodePacket(withBody(129, huge), head).ok);

    msg::CallCard call;
    EXPECT_FALSE(decodePacket(withBody(102, {1, 0, 0xFF, 0xFF, 0, 0, 0, 0}), call).ok); // negative count
    EXPECT_FALSE(decodePacket(withBody(102, {1, 0, 9, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0}), call).ok);
}

TEST(ProtocolDecode, ConditionalFieldsFollowTheirConditions)
{
    DecodeContext twoPacks;
    DecodeContext threePacks;
    threePacks.packCount = 3;

    msg::OutCard play;
    auto throwPacket = makePacket(105, sim::WritePlay, sim::PlayBody{1, 8, {0x3D, 0x3C}, 2, true});
    ASSERT_TRUE(decodePacket(throwPacket, play, threePacks).ok);
    EXPECT_TRUE(play.linkFirst);
    auto twoPackThrow = makePacket(105, sim::WritePlay, sim::PlayBody{1, 8, {0x3D, 0x3C}, 2, std::nullopt});
    ASSERT_TRUE(decodePacket(twoPackThrow, play, twoPacks).ok);
    EXPECT_FALSE(play.linkFirst);

    msg::TurnEnd end;
    ASSERT_TRUE(decodePacket(makePacket(111, sim::WriteTrickEnd, sim::TrickEndBody{2, std::nullopt}), end, twoPacks).ok);
    EXPECT_FALSE(end.teamTimes);

    msg::UseTool other;
    DecodeContext counter;
    counter.cardCounterToolId = 2003;
    ASSERT_TRUE(decodePacket(makePacket(205, sim::WriteUseTool, sim::UseToolBody{9, 1, 0, std::nullopt}), other, counter).ok);
    EXPECT_FALSE(other.userAllOutCards);
}

} // namespace
} // namespace TrelMoor
