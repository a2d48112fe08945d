// Byte-exact bodies of a few table messages: a change of byte order, Boolean width or count width in
// the writers (or in the byte archive under them) shows up here.
#include "host/ByteArchive.h"
#include "sim/table/TableMessageWriter.h"

#include <gtest/gtest.h>

namespace sim {

using host::ByteArchive;
using host::ClientPacket;
namespace {

using Bytes = std::vector<uint8_t>;

// Builds a fresh packet, lets one writer fill it through an archive, and returns the raw body.
// Both template types are deduced from the arguments, so a test passes just the writer and its
// struct. Since the packet is new each time, the result holds the bytes of that one call and
// nothing from an earlier message.
template <typename Body, typename Write>
Bytes bodyOf(Write write, const Body& body)
{
    ClientPacket packet(0, 0, 0);
    // The encoding matters for text fields alone. The one string written in these tests is "ab",
    // whose bytes are the same in ASCII and GB2312, so the expected bytes do not depend on a
    // conversion.
    ByteArchive archive(packet, ByteArchive::ENCODE_GB2312);
    write(archive, body);
    return packet.body();
}

// Joins the pieces in the order given, so an expected body can be laid out one row per group of
// fields. When a field is added to a message, its row must go at the position where the writer
// emits it.
Bytes concat(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Covers the whole scene head, including the stretches the client reads past. Those are plain
// zeros at the front (4 + 3 + 2 bytes, then two 4-byte counts, then 3 bytes) and one zero byte
// after the usable tools. They must stay, because a missing byte would shift every later field.
TEST(TableMessageWriter, SceneHeadBytes)
{
    SceneHeadBody b;
    b.baseScore = 100;
    // Comes out as 1, 5, 7: a byte of 1 ahead of the two levels, one byte each.
    b.randomLevels = std::make_pair(uint8_t(5), uint8_t(7));
    b.chaoDi = true;
    b.chaoDiSeconds = 30;
    b.maxLevelsPerHand = 2;
    b.flag510K1 = true;
    // Lists carry a 16-bit count, low byte first, and tool ids take four bytes. 2003 is 0x07D3, so
    // the first entry after the count 2, 0 is D3 07 00 00.
    b.toolIds = {2003, 2004};
    // Just chair 1 has an entry, which proves that the writer still emits a zero count for the
    // other chairs. Chair 0 gives 0, 0; chair 1 gives 1, 0, the four id bytes and a one-byte
    // Boolean; chairs 2 and 3 give 0, 0 each, 13 bytes in all.
    b.usedTools[1] = {{2003, true}};
    b.playedCards[0] = {0x11};
    b.usableTools = {{2003, false}};
    b.lastBurier = 3;
    b.taxOption = 1;
    b.taxValue = 50;
    b.shuffledDeal = true;
    // The box fields are written as 16-bit values in the order rounds, start level, finish level.
    // The one-byte box flag follows them, although it is assigned after them only by coincidence
    // of this listing: 8, 0, 2, 0, 0x0E, 0, 1.
    b.boxRounds = 8;
    b.boxStartLevel = 2;
    b.boxFinishLevel = 14;
    b.box = true;
    b.payRule = 7;
    // The record takes 18 bytes here: four 32-bit values and a 16-bit one. The score -30 is
    // 0xFFFFFFE2 and is sent as E2 FF FF FF. This record has no nickname, unlike the one
    // WriteRoundScores sends.
    b.scores = {RoundScore{1001, 2, -30, 5, 1}};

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
    EXPECT_EQ(bodyOf(WriteSceneHead, b), expected);
}

// A deal is just a counted card list. A call puts a 16-bit field before its list and a 32-bit
// field after it, so the trailing 4 becomes 4, 0, 0, 0.
TEST(TableMessageWriter, DealAndCallBytes)
{
    EXPECT_EQ(bodyOf(WriteDeal, DealBody{{0x11, 0x5F, 0x3C}}), (Bytes{3, 0, 0x11, 0x5F, 0x3C}));
    CallBody call{2, {0x35, 0x35}, 4};
    EXPECT_EQ(bodyOf(WriteCall, call), (Bytes{2, 0, 2, 0, 0x35, 0x35, 4, 0, 0, 0}));
}

// Fills the fields that every scene message starts with, whatever the phase. The phase itself is
// not among the bytes WriteScene emits; it decides which parts follow the common head. The values
// set here and the bytes in kSceneCommon belong together and must be changed together.
SceneBody sceneCommon(uint16_t phase)
{
    SceneBody b;
    b.phase = phase;
    b.readySeconds = 30;
    b.overCallSeconds = 10;
    b.burySeconds = 60;
    b.playSeconds = 30;
    b.packs = 2;
    return b;
}

// The four clocks of sceneCommon take one byte each (30, 10, 60, 30), then come the 2 packs. The
// nine zeros after them belong to the head as well, so a phase's own fields start at byte 14.
const Bytes kSceneCommon = {0x1E, 0x0A, 0x3C, 0x1E, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0};

// Phase 101 is the one that carries the dealing time. After the common head come banker, levels,
// trump colour, trustee flags, hand counts, hands and the call. Then follows the part that depends
// on the phase, and after it the start button, king signals and limits.
TEST(TableMessageWriter, SceneDealPhaseBytes)
{
    SceneBody b = sceneCommon(101);
    b.banker = kNoChair;
    b.levelTeam1 = 3;
    b.levelTeam2 = 4;
    b.trumpColor = 0x30;
    b.trustee = {false, true, false, false};
    // The counts are written from this field as 16-bit values and not taken from the lists in
    // hands. Chairs 1 to 3 therefore show 25 (0x19, 0) while their card lists are empty.
    b.handCounts = {2, 25, 25, 25};
    b.hands[0] = {0x11, 0x12};
    b.caller = 1;
    b.callCards = {0x33};
    // 800 is 0x0320 and takes four bytes, 20 03 00 00.
    b.dealMilliseconds = 800;
    // Each chair's king signal is a 16-bit card count, the cards and two flag bytes. With no cards
    // that is 4 bytes per chair, so chair 2 starts at byte 8 and its first flag, bigOnTop, is byte
    // 10 of the 16.
    b.kingSignals[2].bigOnTop = true;
    b.timeoutsBeforeTrustee = 3;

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
    EXPECT_EQ(bodyOf(WriteScene, b), expected);
}

// Phase 105 has the same frame as the dealing phase, with a chao-di part of seven bytes where the
// dealing time would be: one byte of seconds, then three 16-bit chairs.
TEST(TableMessageWriter, SceneChaoDiPhaseBytes)
{
    SceneBody b = sceneCommon(105);
    b.banker = 0;
    b.levelTeam1 = 5;
    b.levelTeam2 = 5;
    b.trumpColor = 0x40;
    b.caller = 2;
    b.callCards = {0x45, 0x45};
    b.chaoDi = SceneChaoDiBody{4, 1, 0, 3};
    // 600 is 0x0258, sent as 58 02 00 00. A limit by itself does not bring the two team times into
    // the message; in this phase the body ends right after it.
    b.teamTimeLimit = 600;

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
    EXPECT_EQ(bodyOf(WriteScene, b), expected);
}

// Phase 104 puts the bottom, the running trick, leader, turn, points, penalty, point cards and
// clock between the call and the start button. It is also the case here that ends with the two
// team times.
TEST(TableMessageWriter, ScenePlayPhaseBytes)
{
    SceneBody b = sceneCommon(104);
    b.banker = 1;
    b.levelTeam1 = 2;
    b.levelTeam2 = 9;
    b.trumpColor = 0x10;
    b.handCounts = {1, 1, 1, 1};
    b.hands[0] = {0x21};
    b.caller = 1;
    b.callCards = {0x12};
    ScenePlayBody play;
    play.bottom = CardBytes{0x22, 0x23};
    // Chair 1 has led and chair 2 has followed, so chair 3 is the one to play. The trick is still
    // written for all four chairs, with zero counts for chairs 0 and 3.
    play.trick[1] = {0x15};
    play.trick[2] = {0x1A};
    play.leader = 1;
    play.turn = 3;
    play.points = 20;
    // Points and penalty are 16-bit here and the penalty is signed: -10 is 0xFFF6, sent as F6 FF.
    play.penalty = -10;
    play.pointCards = {0x1D, 0x2A};
    play.turnSeconds = 7;
    // This copies the play part into the scene, so everything in play has to be filled in before
    // this line.
    b.play = play;
    b.timeoutsBeforeTrustee = 2;
    b.teamTimeLimit = 300;
    // The times follow the limit as 32-bit values: 300 gives 2C 01 00 00, then 120 gives 78 00 00
    // 00 and 90 gives 5A 00 00 00.
    b.teamTimes = {120, 90};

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
    EXPECT_EQ(bodyOf(WriteScene, b), expected);
}

// Both messages are shown with their optional tail present: the flag byte of a play and the pair
// of signed 32-bit team values of a trick end. The shorter forms without the tail are in
// EveryOtherMessageBytes.
TEST(TableMessageWriter, PlayAndTrickEndBytes)
{
    PlayBody play{2, 8, {0x4D, 0x4C}, 3, true};
    EXPECT_EQ(bodyOf(WritePlay, play), (Bytes{2, 0, 8, 2, 0, 0x4D, 0x4C, 3, 0, 1}));
    TrickEndBody end{1, std::make_pair(100, -5)};
    EXPECT_EQ(bodyOf(WriteTrickEnd, end), (Bytes{1, 0, 0x64, 0, 0, 0, 0xFB, 0xFF, 0xFF, 0xFF}));
}

// A hand end starts with the reason byte, then a block that depends on the reason, then a part
// common to all reasons. Here reason 0 brings four 32-bit scores, a one-byte multiplier, 16-bit
// points and penalty, and the counted bottom.
TEST(TableMessageWriter, HandEndBytes)
{
    HandEndBody b;
    b.reason = 0;
    b.normal = HandEndNormal{{10, -10, 10, -10}, 2, 85, 0, {0x15, 0x1A}};
    b.dealtBottom = {0x15};
    // A value whose bytes differ makes the order visible: 1.5 as a 32-bit float is 0x3FC00000,
    // sent as 00 00 C0 3F. A zero would look the same in any order.
    b.reserved7 = 1.5f;
    b.bottomMultiplier = 4;
    // Tickets and lose states look alike in the struct but differ in width: one byte per chair for
    // tickets, two bytes per chair for lose states.
    b.tickets = {1, 0, 2, 0};
    b.loseStates = {0, 1, 0, 1};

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
    EXPECT_EQ(bodyOf(WriteHandEnd, b), expected);
}

// The remaining messages, each with values that tell apart order, width and signedness of its fields.
struct BodyCase {
    // Goes into the trace, so a mismatch is reported under the message's name.
    const char* name;
    // Filled while the table of cases is being built, so every writer has run before the first
    // comparison is made.
    Bytes written;
    Bytes expected;
};

// Bodies with nested lists are prepared by name first and the flat ones are built in place. Each
// row then pairs a writer's real output with its bytes, and one loop compares them all.
TEST(TableMessageWriter, EveryOtherMessageBytes)
{
    GameStartBody start;
    start.banker = 3;
    start.levelTeam1 = 4;
    start.levelTeam2 = 6;
    start.directSignals[1] = {0x41};
    start.kingCall = true;
    start.signalsEnabled = true;
    // Only chair 2 holds a signal: count 1, card 0x5F, flags 1 and 0. The card sits between the
    // count and the flags, so the flags of a chair have no fixed offset in the message.
    start.kingSignals[2] = KingSignal{{0x5F}, true, false};
    start.randomLevels = true;
    // A bit in the second byte is used on purpose: 0x100 must come out as 00 01 00 00, which a
    // reversed or narrower write would not produce.
    start.optionBits = 0x100;
    start.baseScore = 200;

    AllToolsBody tools;
    // The old slot list drops the last number of each slot, so an entry takes 12 bytes. The newer
    // list below appends it as a 16-bit value and takes 14; both are written one after the other,
    // each chair by chair.
    tools.oldSlots[0] = {ToolSlot{1, 2003, 99, 0}};
    tools.slots[3] = {ToolSlot{5, 2010, 1000, 2}};
    tools.serverTime = 500;

    RoundScoresBody scores;
    scores.scores.push_back({});
    scores.scores.back().userId = 7;
    scores.scores.back().currentRound = 3;
    scores.scores.back().score = -5;
    scores.scores.back().compensationScore = 2;
    scores.scores.back().bankChair = 1;
    // Text is written as a 32-bit length and its bytes, so this ends the record with 2, 0, 0, 0,
    // 'a', 'b'.
    scores.scores.back().nickName = "ab";

    // With the per-chair cards present, four counted lists follow the id and the two 16-bit
    // numbers. The "other tool" case passes std::nullopt and ends after eight bytes, without even
    // empty counts.
    UseToolBody counter{2003, 1, 2, FourChairs<CardBytes>{CardBytes{0x11}, {}, {}, CardBytes{0x21, 0x22}}};

    HandEndBody left;
    // Reason 2 brings its own block after the reason byte: a 16-bit chair, four 32-bit scores and
    // the bottom.
    left.reason = 2;
    left.userLeft = HandEndUserLeft{1, {5, -5, 0, 0}, {0x1A}};
    // When set, these four bytes are placed between the dealt bottom and the bytes read past. The
    // other two hand-end bodies leave it unset and have nothing there.
    left.tvLive = TvLiveBlock{0x0102, 3, 4};
    left.bottomMultiplier = 2;
    HandEndBody dismissed;
    // Reason 1 has no block of its own, so the dealt hands follow directly after the reason byte.
    dismissed.reason = 1;
    dismissed.dealtHands[3] = {0x4D};

    std::vector<BodyCase> cases = {
        {"room config", bodyOf(WriteRoomConfig, RoomConfigBody{1000, 3, true}),
            {0xE8, 0x03, 0, 0, 3, 0, 0, 0, 1}},
        {"level bank", bodyOf(WriteLevelBank, LevelBankBody{true, 2}), {1, 2, 0}},
        {"game option", bodyOf(WriteGameOption, GameOptionBody{0x280}), {0x80, 0x02, 0, 0}},
        {"next play time", bodyOf(WriteNextOutCardTime, NextOutCardTimeBody{25}), {25, 0}},
        {"game start", bodyOf(WriteGameStart, start),
            concat({{3, 0, 4, 6},
                {0, 0, 1, 0, 0x41, 0, 0, 0, 0},           // direct signals per chair
                {1, 1},                                   // king call, signals enabled
                {0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0x5F, 1, 0, 0, 0, 0, 0}, // king signals and flags per chair
                {1, 0, 0x00, 0x01, 0, 0, 0xC8, 0, 0, 0}})},
        {"system call", bodyOf(WriteSystemCall, SystemCallBody{7, 0x37, 2}), {7, 0x37, 2, 0}},
        {"bottom given", bodyOf(WriteBottomGiven, BottomGivenBody{1, {0x11, 0x5E}}), {1, 0, 2, 0, 0x11, 0x5E}},
        {"buried", bodyOf(WriteBuried, BuriedBody{2, {0x13}}), {2, 0, 1, 0, 0x13}},
        {"play begin", bodyOf(WritePlayBegin, PlayBeginBody{{0x22}}), {1, 0, 0x22}},
        {"two-pack throw", bodyOf(WritePlay, PlayBody{0, 8, {0x1D, 0x1C}, 1, std::nullopt}),
            {0, 0, 8, 2, 0, 0x1D, 0x1C, 1, 0}},
        {"trustee", bodyOf(WriteTrustee, TrusteeBody{3, true}), {3, 0, 1}},
        {"trick end without team times", bodyOf(WriteTrickEnd, TrickEndBody{2, std::nullopt}), {2, 0}},
        {"throw failed", bodyOf(WriteThrowFailed, ThrowFailedBody{1, {0x1D, 0x1C}, {0x1C}, 2, -20}),
            {1, 0, 2, 0, 0x1D, 0x1C, 1, 0, 0x1C, 2, 0, 0xEC, 0xFF}},
        {"play error", bodyOf(WritePlayError, PlayErrorBody{0, {0x11}, 5}), {0, 0, 1, 0, 0x11, 5, 0}},
        {"chao-di turn", bodyOf(WriteChaoDiTurn, ChaoDiTurnBody{3}), {3, 0}},
        {"chao di", bodyOf(WriteChaoDi, ChaoDiBody{1, {0x5E, 0x5E}, 4}), {1, 0, 2, 0, 0x5E, 0x5E, 4, 0, 0, 0}},
        {"short msg", bodyOf(WriteShortMsg, ShortMsgBody{2, 101}), {2, 0, 101}},
        {"double result",
            bodyOf(WriteDoubleResult,
                DoubleResultBody{true, true, 5, {0, 1, 2, 0}, {1, 2, 4, 1}, {false, false, true, false}, 8, 3}),
            concat({{1, 1, 5, 0},
                {0, 0, 1, 0, 2, 0, 0, 0},
                {1, 0, 0, 0, 2, 0, 0, 0, 4, 0, 0, 0, 1, 0, 0, 0},
                {0, 0, 1, 0},
                {8, 0, 0, 0, 3, 0, 0, 0}})},
        {"double settings", bodyOf(WriteDoubleSettings, DoubleSettingsBody{true, 5, -2}),
            {1, 5, 0, 0xFE, 0xFF, 0xFF, 0xFF}},
        {"double card offer", bodyOf(WriteDoubleCardOffer, DoubleCardOfferBody{300}), {0x2C, 0x01}},
        {"double card result", bodyOf(WriteDoubleCardResult, DoubleCardResultBody{true}), {1}},
        {"limit present", bodyOf(WriteLimitPresent, LimitPresentBody{1000, -50}),
            {0xE8, 0x03, 0, 0, 0xCE, 0xFF, 0xFF, 0xFF}},
        {"card counter", bodyOf(WriteUseTool, counter),
            {0xD3, 0x07, 0, 0, 1, 0, 2, 0, 1, 0, 0x11, 0, 0, 0, 0, 2, 0, 0x21, 0x22}},
        {"other tool", bodyOf(WriteUseTool, UseToolBody{9, 3, 1, std::nullopt}), {9, 0, 0, 0, 3, 0, 1, 0}},
        {"all tools", bodyOf(WriteAllTools, tools),
            concat({{1, 0, 1, 0, 0, 0, 0xD3, 0x07, 0, 0, 99, 0, 0, 0}, {0, 0, 0, 0, 0, 0}, // slots without count
                {0, 0, 0, 0, 0, 0, 1, 0, 5, 0, 0, 0, 0xDA, 0x07, 0, 0, 0xE8, 0x03, 0, 0, 2, 0}, // with count
                {0xF4, 0x01, 0, 0}})},
        {"money broken", bodyOf(WriteMoneyBroken, MoneyBrokenBody{{false, true, false, true}}), {0, 1, 0, 1}},
        {"round scores", bodyOf(WriteRoundScores, scores),
            {1, 0, 7, 0, 0, 0, 3, 0, 0, 0, 0xFB, 0xFF, 0xFF, 0xFF, 2, 0, 0, 0, 1, 0, 2, 0, 0, 0, 'a', 'b'}},
        {"compensation", bodyOf(WriteCompensation, CompensationBody{2, {1, 2, 3, 0}, 3, {0, 3, 1, 4}, {true, false, false, false}}),
            concat({{2, 1, 2, 3, 0}, {3, 0, 0, 0}, {0, 0, 0, 0, 3, 0, 0, 0, 1, 0, 0, 0, 4, 0, 0, 0}, {1, 0, 0, 0}})},
        {"trustee rate", bodyOf(WriteTrusteeRate, TrusteeRateBody{{10, 0, 4, 2}, {1, 0, 4, 0}}),
            concat({{10, 0, 0, 0, 1, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0}, {4, 0, 0, 0, 4, 0, 0, 0},
                {2, 0, 0, 0, 0, 0, 0, 0}})}, // played, then on automatic play, chair by chair
        {"hand end, a player left, broadcast table", bodyOf(WriteHandEnd, left),
            concat({{2, 1, 0},
                {5, 0, 0, 0, 0xFB, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0},
                {1, 0, 0x1A},                             // bottom
                {0, 0, 0, 0, 0, 0, 0, 0, 0, 0},           // dealt hands, dealt bottom
                {0x02, 0x01, 3, 4},                       // broadcast block
                {0, 0, 0, 0, 0},
                {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
                {2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}})},
        {"hand end, dismissed", bodyOf(WriteHandEnd, dismissed),
            concat({{1},
                {0, 0, 0, 0, 0, 0, 1, 0, 0x4D, 0, 0},
                {0, 0, 0, 0, 0},
                {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
                {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A non-fatal check, so one wrong message does not hide the results of those after it.
        EXPECT_EQ(c.written, c.expected);
    }
}

// Phase 0 has a much shorter body: the common head, the start button and signal flag, the king
// signals and the two limits, with no banker, hands or call. The timed phases use the long frame
// with default contents.
TEST(TableMessageWriter, SceneFreeAndTimedPhasesBytes)
{
    SceneBody free = sceneCommon(0);
    free.showStart = true;
    free.kingSignals[1] = KingSignal{{0x5E}, true, true};
    free.timeoutsBeforeTrustee = 2;
    free.teamTimeLimit = 100;
    EXPECT_EQ(bodyOf(WriteScene, free), concat({kSceneCommon,
        {1, 0},
        {0, 0, 0, 0, 1, 0, 0x5E, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0}, // king signals with their cards
        {2, 0, 0, 0, 0x64, 0, 0, 0}}));

    // Phases 102 and 103 carry one byte of remaining seconds, while 100 and 106 carry none.
    // phaseSeconds is set to 3 for all four, so the last two prove that the phase decides and not
    // the value.
    for (uint16_t phase : {uint16_t(102), uint16_t(103), uint16_t(100), uint16_t(106)}) {
        SCOPED_TRACE(phase);
        SceneBody b = sceneCommon(phase);
        b.banker = 2;
        b.phaseSeconds = 3;
        Bytes phasePart = phase == 102 || phase == 103 ? Bytes{3} : Bytes{};
        // Bytes(4, 0) with round brackets is four zero bytes, whereas braces would make the
        // two-byte list 4, 0. The fills stand for trustee flags, hand counts and hands, and later
        // for king signals and limits.
        EXPECT_EQ(bodyOf(WriteScene, b), concat({kSceneCommon,
            {2, 0, 2, 2, 0}, Bytes(4, 0), Bytes(8, 0), Bytes(8, 0),
            {0xFF, 0xFF, 0, 0},                       // no caller, no call
            phasePart,
            {0, 0}, Bytes(16, 0), Bytes(8, 0)}));
    }
}

} // namespace
} // namespace sim
