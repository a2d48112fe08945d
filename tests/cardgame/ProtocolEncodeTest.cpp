// Byte-exact bodies of the table messages as the records' field lists write them: a change of byte
// order, Boolean width or count width (or in the byte archive under them) shows up here. The bytes
// are written out by hand, independently of the field lists.
#include "cardgame/models/core/GameProtocolDecoder.h"
#include "host/ByteArchive.h"

#include <gtest/gtest.h>

namespace TrelMoor::msg {

using host::ByteArchive;
using host::ClientPacket;
namespace {

using Bytes = std::vector<uint8_t>;

// Runs one message through the same path in each test: Encode writes through an archive built over
// a fresh packet, and the bytes are read back from that packet with no closing step between. The
// result holds just the body, so expected arrays carry no header bytes.
template <typename Message>
Bytes bodyOf(const Message& message)
{
    ClientPacket packet(0, 0, 0);
    // The text encoding matters just for strings. The one text written in these tests is "ab",
    // whose GB2312 bytes equal its ASCII bytes.
    ByteArchive archive(packet, ByteArchive::ENCODE_GB2312);
    Encode(archive, message);
    return packet.body();
}

// Joins the parts in order with nothing between them, so an expected body can be laid out one
// field group per row. An empty part adds nothing, which lets a test switch an optional group off.
Bytes concat(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Numbers are expected low byte first: 2003 is 0x07D3 and appears as D3 07 00 00. Lists start with
// a two-byte count, apart from the two skipped lists near the front, which have four-byte counts.
TEST(ProtocolEncode, SceneHeadBytes)
{
    SceneHead b;
    b.baseScore = 100;
    b.randStepValue = true;
    b.levels = std::make_pair(uint8_t(5), uint8_t(7));
    b.chaoDiMode = true;
    b.chaoDiTime = 30;
    b.maxTurnLevelUp = 2;
    b.is510K1 = true;
    b.toolIds = {2003, 2004};
    // Chair 1 alone has a used tool, so its entry must sit between one empty count for chair 0 and
    // two for chairs 2 and 3. Moving the value to another chair shifts the bytes.
    b.toolUsed[1] = {{2003, true}};
    b.userAllOutCards[0] = {0x11};
    b.toolUsable = {{2003, false}};
    b.lastHideChair = 3;
    b.taxOption = 1;
    b.taxValue = 50;
    b.playWithShuffledCards = true;
    b.maxRound = 8;
    b.initStepValue = 2;
    b.mustFinishStepValue = 14;
    b.boxMode = true;
    b.payRule = 7;
    // The score of -30 becomes E2 FF FF FF, which fixes the field as a signed four-byte number.
    // The record ends here with the two-byte 1, while the record in the "round scores" case goes
    // on with a nickname.
    b.scores = {ScoreRecord{1001, 2, -30, 5, 1, {}}};

    Bytes expected = concat({
        {0, 0, 0, 0, 0, 0, 0, 0, 0},            // U32, three U8, I16 read past
        {0, 0, 0, 0, 0, 0, 0, 0},               // two empty I8 lists with U32 counts
        {0, 0, 0},                              // two Booleans and a U8 read past
        {0x64, 0, 0, 0},                        // base score 100
        {1, 5, 7},                              // random levels, team 1 and team 2
        {1, 0x1E, 0, 2},                        // chao di, 30 s, 2 levels a hand
        {0, 1, 0},                              // broadcast, 510K flags
        {2, 0, 0xD3, 0x07, 0, 0, 0xD4, 0x07, 0, 0},  // tool ids 2003, 2004
        {0, 0, 1, 0, 0xD3, 0x07, 0, 0, 1, 0, 0, 0, 0}, // used tools per chair
        {1, 0, 0x11, 0, 0, 0, 0, 0, 0},         // played cards per chair
        {1, 0, 0xD3, 0x07, 0, 0, 0},            // usable tools
        {0},                                    // Boolean read past
        {3, 0},                                 // last burier
        {1, 0, 0, 0, 0x32, 0, 0, 0},            // tax option and value
        {1, 8, 0, 2, 0, 0x0E, 0, 1},            // shuffled, rounds, start and finish level, box
        {7, 0, 0, 0},                           // pay rule
        {1, 0, 0xE9, 0x03, 0, 0, 2, 0, 0, 0, 0xE2, 0xFF, 0xFF, 0xFF, 5, 0, 0, 0, 1, 0}, // one score record
    });
    // Vector equality compares length as well as content, so a field missing from the end or added
    // there fails too.
    EXPECT_EQ(bodyOf(b), expected);
}

// Cards take one byte each after a two-byte count. In the call, the chair and the count are both 2
// but the final 4 takes four bytes, so a changed width there is visible.
TEST(ProtocolEncode, DealAndCallBytes)
{
    EXPECT_EQ(bodyOf(DispatchCards{{0x11, 0x5F, 0x3C}}), (Bytes{3, 0, 0x11, 0x5F, 0x3C}));
    CallCard call{2, {0x35, 0x35}, 4};
    EXPECT_EQ(bodyOf(call), (Bytes{2, 0, 2, 0, 0x35, 0x35, 4, 0, 0, 0}));
}

// Gives each scene test the same opening values, so that the bodies differ just in what follows.
// The values set here must agree with kSceneCommon: changing a time or the pack count means
// changing both.
Scene sceneCommon(uint16_t phase)
{
    Scene b;
    // The phase number itself appears in none of the expected bodies. It decides which fields
    // Encode writes after the common part, for example how the elapsed time is sent.
    b.phase = phase;
    b.readyTime = 30;
    b.fanZhuTime = 10;
    b.hideCardTime = 60;
    b.outCardTime = 30;
    b.packCount = 2;
    return b;
}

// The first four bytes are the times 30, 10, 60 and 30 and the fifth is the pack count 2. The
// remaining bytes are zero because sceneCommon leaves their fields unset.
const Bytes kSceneCommon = {0x1E, 0x0A, 0x3C, 0x1E, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0};

// In phase 101 the elapsed time goes out in milliseconds as four bytes: 800 is 0x0320, so 20 03 00
// 00. The phases 102, 103 and 105 send it as one byte of whole seconds instead.
TEST(ProtocolEncode, SceneDealPhaseBytes)
{
    Scene b = sceneCommon(101);
    b.banker = NO_CHAIR;
    b.level1 = 3;
    b.level2 = 4;
    b.mainColor = 0x30;
    b.delegated = {false, true, false, false};
    // Hand counts are written separately from the card lists. The other chairs report 25 cards,
    // yet their lists stay empty, so a count must not be derived from the list beside it.
    b.handCardCount = {2, 25, 25, 25};
    b.handCards[0] = {0x11, 0x12};
    b.callCardChair = 1;
    b.callCards = {0x33};
    b.sceneTimerPassed = 800;
    // Each chair without king cards takes four bytes, a two-byte count and two flags. Chair 2
    // therefore starts at offset 8 of that row and this flag lands at offset 10.
    b.signalKing[2].bigOnTop = true;
    b.timeoutDelegateTimes = 3;

    Bytes expected = concat({
        kSceneCommon,
        {0xFF, 0xFF, 3, 4, 0x30},               // no banker yet, levels, trump colour
        {0, 1, 0, 0},                           // trustee per chair
        {2, 0, 0x19, 0, 0x19, 0, 0x19, 0},      // hand counts
        {2, 0, 0x11, 0x12, 0, 0, 0, 0, 0, 0},   // hands
        {1, 0, 1, 0, 0x33},                     // caller and its call
        {0x20, 0x03, 0, 0},                     // 800 ms spent
        {0, 0},                                 // start button, signals
        {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0}, // king signal count and flags per chair
        {3, 0, 0, 0, 0, 0, 0, 0},               // time-outs, no team limit
    });
    EXPECT_EQ(bodyOf(b), expected);
}

// Phase 105 adds three chairs after the elapsed time. They are set to 1, 0 and 3, all different,
// so swapping any two of them changes the bytes.
TEST(ProtocolEncode, SceneChaoDiPhaseBytes)
{
    Scene b = sceneCommon(105);
    b.banker = 0;
    b.level1 = 5;
    b.level2 = 5;
    b.mainColor = 0x40;
    b.callCardChair = 2;
    b.callCards = {0x45, 0x45};
    // 4000 ms must come out as the single byte 4, divided down to seconds, not as the four-byte
    // value of phase 101.
    b.sceneTimerPassed = 4000;
    b.curChaoDiChair = 1;
    b.lastHideChair = 0;
    b.chaoDiCaller = 3;
    b.teamOutCardTimeLimit = 600;

    Bytes expected = concat({
        kSceneCommon,
        {0, 0, 5, 5, 0x40},
        {0, 0, 0, 0},
        {0, 0, 0, 0, 0, 0, 0, 0},
        {0, 0, 0, 0, 0, 0, 0, 0},
        {2, 0, 2, 0, 0x45, 0x45},
        {4, 1, 0, 0, 0, 3, 0},                  // 4 s, turn, last burier, caller
        {0, 0},
        {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {0, 0, 0, 0, 0x58, 0x02, 0, 0},         // team limit 600, no team times outside play
    });
    EXPECT_EQ(bodyOf(b), expected);
}

// Phase 104 replaces the elapsed scene time with the play part: bottom, the current trick, leader
// and turn, points, and the seconds spent on this turn.
TEST(ProtocolEncode, ScenePlayPhaseBytes)
{
    Scene b = sceneCommon(104);
    b.banker = 1;
    b.level1 = 2;
    b.level2 = 9;
    b.mainColor = 0x10;
    b.handCardCount = {1, 1, 1, 1};
    b.handCards[0] = {0x21};
    b.callCardChair = 1;
    b.callCards = {0x12};
    ScenePlayPart play;
    play.bottom = Cards{0x22, 0x23};
    play.outCards[1] = {0x15};
    play.outCards[2] = {0x1A};
    play.firstOutChair = 1;
    play.turnOutChair = 3;
    play.winScore = 20;
    // -10 is expected as F6 FF, two bytes, so the penalty is a signed 16-bit field here, unlike
    // the four-byte scores at the end of a hand.
    play.punishScore = -10;
    play.winScoreCards = {0x1D, 0x2A};
    play.turnSecondsPassed = 7;
    b.play = play;
    b.timeoutDelegateTimes = 2;
    b.teamOutCardTimeLimit = 300;
    // The two team times are appended at the very end as four bytes each, 120 as 78 00 00 00. No
    // flag announces them, so a reader has to know from elsewhere whether they follow.
    b.teamTimes = std::make_pair(120, 90);

    Bytes expected = concat({
        kSceneCommon,
        {1, 0, 2, 9, 0x10},
        {0, 0, 0, 0},
        {1, 0, 1, 0, 1, 0, 1, 0},
        {1, 0, 0x21, 0, 0, 0, 0, 0, 0},
        {1, 0, 1, 0, 0x12},
        {2, 0, 0x22, 0x23},                     // bottom
        {0, 0, 1, 0, 0x15, 1, 0, 0x1A, 0, 0},   // trick per chair
        {1, 0, 3, 0, 0x14, 0, 0xF6, 0xFF},      // leader, turn, points, penalty -10
        {2, 0, 0x1D, 0x2A, 7},                  // point cards, 7 s on this turn
        {0, 0},
        {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {2, 0, 0, 0, 0x2C, 0x01, 0, 0},
        {0x78, 0, 0, 0, 0x5A, 0, 0, 0},         // team times
    });
    EXPECT_EQ(bodyOf(b), expected);
}

// Both messages end in an optional part that is present here. The matching cases without it are
// "two-pack throw" and "trick end without team times", where the body simply stops earlier.
TEST(ProtocolEncode, PlayAndTrickEndBytes)
{
    OutCard play{2, 8, {0x4D, 0x4C}, 3, true};
    EXPECT_EQ(bodyOf(play), (Bytes{2, 0, 8, 2, 0, 0x4D, 0x4C, 3, 0, 1}));
    TurnEnd end{1, std::make_pair(100, -5)};
    EXPECT_EQ(bodyOf(end), (Bytes{1, 0, 0x64, 0, 0, 0, 0xFB, 0xFF, 0xFF, 0xFF}));
}

// Covers the form for reason 0, which has scores, multiplier and points ahead of the bottom.
// Reasons 1 and 2 lead to different layouts and are checked in EveryOtherMessageBytes.
TEST(ProtocolEncode, HandEndBytes)
{
    GameEnd b;
    b.reason = 0;
    b.score = {10, -10, 10, -10};
    b.normalHideCardsTimes = 2;
    b.gameScore = 85;
    b.hideCards = {0x15, 0x1A};
    b.originalHideCards = {0x15};
    // 1.5 has an exact binary form, 0x3FC00000, so the four bytes 00 00 C0 3F can be compared
    // without rounding.
    b.reserved7 = 1.5f;
    // Differs from normalHideCardsTimes, which is 2 and takes one byte near the front. This one
    // takes four bytes close to the end, so mixing up the two fields fails the test.
    b.hideCardsTimes = 4;
    b.awardTicket = {1, 0, 2, 0};
    b.userLoseState = {0, 1, 0, 1};

    Bytes expected = concat({
        {0},
        {0x0A, 0, 0, 0, 0xF6, 0xFF, 0xFF, 0xFF, 0x0A, 0, 0, 0, 0xF6, 0xFF, 0xFF, 0xFF},
        {2, 0x55, 0, 0, 0, 2, 0, 0x15, 0x1A},   // multiplier, 85 points, no penalty, bottom
        {0, 0, 0, 0, 0, 0, 0, 0},               // dealt hands
        {1, 0, 0x15},                           // dealt bottom
        {0, 0, 0, 0xC0, 0x3F},                  // U8 and Single 1.5 read past
        {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {4, 0, 0, 0},                           // final bottom multiplier
        {1, 0, 2, 0},                           // tickets
        {0, 0},                                 // no score records
        {0, 0, 1, 0, 0, 0, 1, 0},               // lose states
    });
    EXPECT_EQ(bodyOf(b), expected);
}

// The remaining messages, each with values that tell apart order, width and signedness of its fields.
struct BodyCase {
    // Shown in the failure trace to identify the case. It points at a string literal, so nothing
    // has to own it.
    const char* name;
    Bytes written;
    Bytes expected;
};

// The larger messages are filled in first and the small ones are built in place inside the table.
// Fields that a message leaves unset are expected as zeros.
TEST(ProtocolEncode, EveryOtherMessageBytes)
{
    GameStart start;
    start.banker = 3;
    start.level1 = 4;
    start.level2 = 6;
    start.signalDirect[1] = {0x41};
    start.callCardWithKing = true;
    start.signalEnabled = true;
    start.signalKing[2] = SignalKing{{0x5F}, true, false};
    start.randStepValue = true;
    start.gameOption = 0x100;
    start.baseScore = 200;

    AllUseTool tools;
    // The old slots write three four-byte numbers and drop the fourth, while the new slots add it
    // as two bytes. The 2 given to chair 3 below must therefore appear, and the 0 here must leave
    // no bytes.
    tools.oldSlots[0] = {SlotTool{1, 2003, 99, 0}};
    tools.slots[3] = {SlotTool{5, 2010, 1000, 2}};
    tools.serverTime = 500;

    TotalRoundScore scores;
    scores.records.push_back({});
    scores.records.back().userId = 7;
    scores.records.back().currentRound = 3;
    scores.records.back().score = -5;
    scores.records.back().compensationScore = 2;
    scores.records.back().bankChair = 1;
    scores.records.back().nickName = "ab";

    // The per-chair cards follow the tool number and two chairs with no presence flag. The "other
    // tool" case passes nullopt and its body ends after eight bytes.
    UseTool counter{2003, 1, 2, PerChair<Cards>{Cards{0x11}, {}, {}, Cards{0x21, 0x22}}};

    // With reason 2 the chair that left comes right after the reason, and the multiplier and
    // points of the reason 0 form are absent. The broadcast block is written after the dealt
    // bottom because tvLive is set.
    GameEnd left;
    left.reason = 2;
    left.leftChair = 1;
    left.score = {5, -5, 0, 0};
    left.hideCards = {0x1A};
    left.tvLive = TvLiveBlock{0x0102, 3, 4};

    left.hideCardsTimes = 2;
    // With reason 1 the body goes from the reason straight to the dealt hands: neither scores nor
    // the bottom are written. The card for chair 3 follows three empty counts.
    GameEnd dismissed;
    dismissed.reason = 1;
    dismissed.originalHandCards[3] = {0x4D};

    // Every body is encoded while this list is being built, before the loop compares any of them,
    // so the objects above must be complete by this point.
    std::vector<BodyCase> cases = {
        {"room config", bodyOf(RoomConfigInfo{1000, 3, true}),
            {0xE8, 0x03, 0, 0, 3, 0, 0, 0, 1}},
        {"level bank", bodyOf(LevelBankInfo{true, 2}), {1, 2, 0}},
        {"game option", bodyOf(GameOption{0x280}), {0x80, 0x02, 0, 0}},
        {"next play time", bodyOf(NextOutCardTime{25}), {25, 0}},
        {"game start", bodyOf(start),
            concat({{3, 0, 4, 6},
                {0, 0, 1, 0, 0x41, 0, 0, 0, 0},           // direct signals per chair
                {1, 1},                                   // king call, signals enabled
                {0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0x5F, 1, 0, 0, 0, 0, 0}, // king signals and flags per chair
                {1, 0, 0x00, 0x01, 0, 0, 0xC8, 0, 0, 0}})},
        {"system call", bodyOf(SystemCallCard{7, 0x37, 2}), {7, 0x37, 2, 0}},
        {"bottom given", bodyOf(HideCards{1, {0x11, 0x5E}}), {1, 0, 2, 0, 0x11, 0x5E}},
        {"buried", bodyOf(PutHideCard{2, {0x13}}), {2, 0, 1, 0, 0x13}},
        {"play begin", bodyOf(GamePlay{{0x22}}), {1, 0, 0x22}},
        {"two-pack throw", bodyOf(OutCard{0, 8, {0x1D, 0x1C}, 1, std::nullopt}),
            {0, 0, 8, 2, 0, 0x1D, 0x1C, 1, 0}},
        {"trustee", bodyOf(Trustee{3, true}), {3, 0, 1}},
        {"trick end without team times", bodyOf(TurnEnd{2, std::nullopt}), {2, 0}},
        {"throw failed", bodyOf(ThrowCardsError{1, {0x1D, 0x1C}, {0x1C}, 2, -20}),
            {1, 0, 2, 0, 0x1D, 0x1C, 1, 0, 0x1C, 2, 0, 0xEC, 0xFF}},
        {"play error", bodyOf(OutCardError{0, {0x11}, 5}), {0, 0, 1, 0, 0x11, 5, 0}},
        {"chao-di turn", bodyOf(ChaoDiPlayer{3}), {3, 0}},
        {"chao di", bodyOf(ChaoDi{1, {0x5E, 0x5E}, 4}), {1, 0, 2, 0, 0x5E, 0x5E, 4, 0, 0, 0}},
        {"short msg", bodyOf(ShortMsg{2, 101}), {2, 0, 101}},
        {"double result",
            bodyOf(DoubleTimesResult{true, true, 5, {0, 1, 2, 0}, {1, 2, 4, 1}, {false, false, true, false}, 8, 3}),
            concat({{1, 1, 5, 0},
                {0, 0, 1, 0, 2, 0, 0, 0},
                {1, 0, 0, 0, 2, 0, 0, 0, 4, 0, 0, 0, 1, 0, 0, 0},
                {0, 0, 1, 0},
                {8, 0, 0, 0, 3, 0, 0, 0}})},
        {"double settings", bodyOf(DoubleTimeTimes{true, 5, -2}),
            {1, 5, 0, 0xFE, 0xFF, 0xFF, 0xFF}},
        {"double card offer", bodyOf(AskDoubleMoneyCard{300}), {0x2C, 0x01}},
        {"double card result", bodyOf(DoubleCardResult{true}), {1}},
        {"limit present", bodyOf(LimitPresent{1000, -50}),
            {0xE8, 0x03, 0, 0, 0xCE, 0xFF, 0xFF, 0xFF}},
        {"card counter", bodyOf(counter),
            {0xD3, 0x07, 0, 0, 1, 0, 2, 0, 1, 0, 0x11, 0, 0, 0, 0, 2, 0, 0x21, 0x22}},
        {"other tool", bodyOf(UseTool{9, 3, 1, std::nullopt}), {9, 0, 0, 0, 3, 0, 1, 0}},
        {"all tools", bodyOf(tools),
            concat({{1, 0, 1, 0, 0, 0, 0xD3, 0x07, 0, 0, 99, 0, 0, 0}, {0, 0, 0, 0, 0, 0}, // slots without count
                {0, 0, 0, 0, 0, 0, 1, 0, 5, 0, 0, 0, 0xDA, 0x07, 0, 0, 0xE8, 0x03, 0, 0, 2, 0}, // with count
                {0xF4, 0x01, 0, 0}})},
        {"money broken", bodyOf(MoneyBroken{{false, true, false, true}}), {0, 1, 0, 1}},
        {"round scores", bodyOf(scores),
            {1, 0, 7, 0, 0, 0, 3, 0, 0, 0, 0xFB, 0xFF, 0xFF, 0xFF, 2, 0, 0, 0, 1, 0, 2, 0, 0, 0, 'a', 'b'}},
        {"compensation", bodyOf(BaoPeiInfo{2, {1, 2, 3, 0}, 3, {0, 3, 1, 4}, {true, false, false, false}}),
            concat({{2, 1, 2, 3, 0}, {3, 0, 0, 0}, {0, 0, 0, 0, 3, 0, 0, 0, 1, 0, 0, 0, 4, 0, 0, 0}, {1, 0, 0, 0}})},
        {"trustee rate", bodyOf(DelegateRate{{10, 0, 4, 2}, {1, 0, 4, 0}}),
            concat({{10, 0, 0, 0, 1, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0}, {4, 0, 0, 0, 4, 0, 0, 0},
                {2, 0, 0, 0, 0, 0, 0, 0}})}, // played, then on automatic play, chair by chair
        {"hand end, a player left, broadcast table", bodyOf(left),
            concat({{2, 1, 0},
                {5, 0, 0, 0, 0xFB, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0},
                {1, 0, 0x1A},                             // bottom
                {0, 0, 0, 0, 0, 0, 0, 0, 0, 0},           // dealt hands, dealt bottom
                {0x02, 0x01, 3, 4},                       // broadcast block
                {0, 0, 0, 0, 0},
                {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
                {2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}})},
        {"hand end, dismissed", bodyOf(dismissed),
            concat({{1},
                {0, 0, 0, 0, 0, 0, 1, 0, 0x4D, 0, 0},
                {0, 0, 0, 0, 0},
                {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
                {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}})},
    };
    // EXPECT_EQ does not stop the test, so one run reports every message whose bytes differ, each
    // under its own name.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.written, c.expected);
    }
}

// In phase 0 the start button follows the common part directly, with no banker, levels, hands or
// call in between. The loop then covers the phases that do carry those fields but have no play
// part.
TEST(ProtocolEncode, SceneFreeAndTimedPhasesBytes)
{
    Scene free = sceneCommon(0);
    free.showStartBtn = true;
    free.signalKing[1] = SignalKing{{0x5E}, true, true};
    free.timeoutDelegateTimes = 2;
    free.teamOutCardTimeLimit = 100;
    EXPECT_EQ(bodyOf(free), concat({kSceneCommon,
        {1, 0},
        {0, 0, 0, 0, 1, 0, 0x5E, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0}, // king signals with their cards
        {2, 0, 0, 0, 0x64, 0, 0, 0}}));

    for (uint16_t phase : {uint16_t(102), uint16_t(103), uint16_t(100), uint16_t(106)}) {
        SCOPED_TRACE(phase);
        Scene b = sceneCommon(phase);
        b.banker = 2;
        b.sceneTimerPassed = 3000;
        // Phases 102 and 103 send 3000 ms as the byte 3, while 100 and 106 send no elapsed time at
        // all. The braces matter: Bytes{3} is one byte of value 3, whereas Bytes(3) would be three
        // zeros.
        Bytes phasePart = phase == 102 || phase == 103 ? Bytes{3} : Bytes{};
        // Here Bytes(n, 0) with parentheses means n zero bytes. The levels 2 and 2 and the missing
        // caller FF FF come from the defaults of Scene, so changing those defaults breaks this
        // test.
        EXPECT_EQ(bodyOf(b), concat({kSceneCommon,
            {2, 0, 2, 2, 0}, Bytes(4, 0), Bytes(8, 0), Bytes(8, 0),
            {0xFF, 0xFF, 0, 0},                       // no caller, no call
            phasePart,
            {0, 0}, Bytes(16, 0), Bytes(8, 0)}));
    }
}

} // namespace
} // namespace TrelMoor::msg
