/*
 * Builds recorded games in memory, loads them through RePlayGameClient and checks the status, the
 * parsed header and the snapshot kept for each step. A load fills GameDataStep, and NextStep and
 * PrvStep then move a position through it. Other tests cut, corrupt or oversize the same short
 * game to tell apart files that are refused whole from files that load up to the first bad record.
 * One reader often serves several loads, so each load has to replace what the last one left. The
 * closing tests cover the paths it may open and the rules it shares through the module loader.
 */
#include "RePlayFileWriter.h"

#include "cardgame/models/core/RePlayGameClient.h"
#include "cardgame/CardGameModules.h"
#include "cardgame/Print.h"

#include "engine/base/Director.h"
#include "engine/platform/FileUtils.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <random>

namespace TrelMoor {
namespace {

using testing::RePlayFileWriter;
using Cards = std::vector<uint8_t>;

// A whole short game: deal, a pass and a call, burying, one trick, a refused throw, the end.
RePlayFileWriter shortGame()
{
    // Thirteen records, so the snapshot indices used below are: 0 start, 1 deal, 2 pass, 3 call, 4
    // bottom taken up, 5 burying, 6 to 9 the trick, 10 its end, 11 the refused throw, 12 the
    // game's end.
    RePlayFileWriter w;
    // 65535 means no chair, so there is no banker until the call by chair 2.
    w.gameStart(65535, 3, 2, 10, false);
    w.dispatch({{0x13, 0x42, 0x5F}, {0x14, 0x31, 0x22}, {0x32, 0x3D, 0x5E}, {0x4C, 0x1A, 0x2B}}, {0x21, 0x33});
    w.chairAndCards(102, 1, {});
    w.chairAndCards(102, 2, {0x32});
    w.chairAndCards(103, 2, {0x21, 0x33});
    // The same two cards that were taken up, in the other order, so that the hidden cards show
    // which record they came from.
    w.gamePlay({0x33, 0x21});
    w.outCard(2, 1, {0x5E}, 3);
    w.outCard(3, 1, {0x1A}, 0);
    w.outCard(0, 1, {0x5F}, 1);
    w.outCard(1, 1, {0x14}, 2);
    w.turnEnd(0, {0x1A}, 10);
    w.step(106);
    w.gameEnd(0, {30, -30, 30, -30});
    return w;
}

// Collects printed lines for as long as it lives. The installed lambda captures this, so the
// object must stay where it was built.
class SilentPrint {
public:
    SilentPrint() { _previous = setPrintFunction([this](std::string_view l) { lines.emplace_back(l); }); }
    ~SilentPrint() { setPrintFunction(std::move(_previous)); }
    std::vector<std::string> lines;

private:
    PrintFunction _previous;
};

class RePlayGameClientTest : public ::testing::Test {
protected:
    // Declared ahead of the reader, so the print function is in place before the reader is built
    // and until it is gone.
    SilentPrint printed;
    RePlayGameClient reader;

    RePlayLoadResult load(const RePlayFileWriter& w) { return reader.LoadRePlayData(w.bytes()); }
};

TEST_F(RePlayGameClientTest, ReadsTheHeaderTableAndPlayers)
{
    engine::Director::instance().reset();  // the manual clock, in UTC+8
    auto result = load(shortGame());
    ASSERT_EQ(result.status, RePlayLoadStatus::Loaded) << result.reason;
    EXPECT_EQ(reader.Header.magic, "TMQRV");
    EXPECT_EQ(reader.Header.headerSize, 68u);
    EXPECT_EQ(reader.Header.guid, "0123456789abcdef0123456789abcdef");
    EXPECT_EQ(reader.Header.crc32, 0xDEADBEEFu);
    EXPECT_EQ(reader.CommonData.gameId, 230u);
    EXPECT_EQ(reader.CommonData.roomName, "好友房");
    EXPECT_EQ(reader.CommonData.tableId, 12);
    EXPECT_EQ(reader.CommonData.chairCount, 4);
    // 1700000000 is 22:13:20 UTC on 14 November 2023, and eight hours more give 06:13:20 the next
    // day. The end time is 600 seconds later, hence 06:23:20.
    EXPECT_EQ(reader.CommonData.beginTime, "2023-11-15-06-13-20");
    EXPECT_EQ(reader.CommonData.endTime, "2023-11-15-06-23-20");
    EXPECT_EQ(reader.CommonData.curRound, 1u);
    ASSERT_EQ(reader.Players.size(), 4u);
    EXPECT_EQ(reader.Players[2].nickName, "西家");
    EXPECT_EQ(reader.Players[1].score, -20);
    EXPECT_EQ(reader.TotalStepCount, 13u);
    EXPECT_EQ(reader.GameDataStep.size(), 13u);
    // Loading leaves the position before the first step: the step number is 0 and there is no
    // current snapshot until NextStep is called.
    EXPECT_EQ(reader.GetCurStep(), 0u);
    EXPECT_EQ(reader.GetCurStepData(), nullptr);
}

TEST_F(RePlayGameClientTest, SnapshotsFollowTheGame)
{
    ASSERT_EQ(load(shortGame()).status, RePlayLoadStatus::Loaded);
    const auto& s = reader.GameDataStep;

    EXPECT_EQ(s[0].Cmd, 100);
    EXPECT_EQ(s[0].BankerChairId, 65535);
    EXPECT_EQ(s[0].MainValue, (std::array<int, 2>{3, 2}));
    EXPECT_EQ(s[0].BaseScore, 10u);

    // Dealt hands sorted with no trump colour at level 2 (the banker's team is the second).
    EXPECT_EQ(s[1].HandCards[0], (Cards{0x5F, 0x42, 0x13}));
    // 0x22 was dealt last but comes first as a level card; 0x31 and 0x14 follow by suit.
    EXPECT_EQ(s[1].HandCards[1], (Cards{0x22, 0x31, 0x14}));
    EXPECT_EQ(s[1].HandCards[3], (Cards{0x4C, 0x2B, 0x1A}));
    // The bottom keeps the order of the record; it is not sorted like the hands.
    EXPECT_EQ(s[1].HideCards, (Cards{0x21, 0x33}));

    // A pass changes the actor only.
    EXPECT_EQ(s[2].ChairId, 1);
    EXPECT_TRUE(s[2].CardList.empty());
    EXPECT_EQ(s[2].MainColor, 0);
    EXPECT_EQ(s[2].HandCards, s[1].HandCards);

    // The call in the first deal names the banker and re-sorts by hearts.
    EXPECT_EQ(s[3].ChairId, 2);
    EXPECT_EQ(s[3].BankerChairId, 2);
    EXPECT_EQ(s[3].MainColor, 0x30);
    EXPECT_EQ(s[3].LastCallCards, (Cards{0x32}));
    // Chair 3 holds no heart, yet its hand changes: with hearts as trump 0x1A moves ahead of 0x2B,
    // so a call re-sorts hands other than the caller's.
    EXPECT_EQ(s[3].HandCards[3], (Cards{0x4C, 0x1A, 0x2B}));

    // The bottom 0x21, 0x33 joins the banker's three cards. 0x32 sorts behind the joker as the
    // trump level card, while 0x33 stays an ordinary heart behind 0x3D, so the level in use is
    // still 2 after the call.
    EXPECT_EQ(s[4].HandCards[2], (Cards{0x5E, 0x32, 0x3D, 0x33, 0x21}));
    EXPECT_EQ(s[4].HideCards, (Cards{0x21, 0x33}));
    EXPECT_EQ(s[5].HandCards[2], (Cards{0x5E, 0x32, 0x3D}));
    // The burying record names no chair, so 2 comes from the banker set by the call.
    EXPECT_EQ(s[5].ChairId, 2);
    EXPECT_EQ(s[5].HideCards, (Cards{0x33, 0x21}));

    // The chair that played, not the next chair, which the record gives as 3.
    EXPECT_EQ(s[6].CurChairId, 2);
    EXPECT_EQ(s[6].OutCardType, 1);
    EXPECT_EQ(s[6].OutCards[2], (Cards{0x5E}));
    EXPECT_EQ(s[6].HandCards[2], (Cards{0x32, 0x3D}));
    // Cards played earlier in the trick stay on the table until the trick ends; chair 2's joker is
    // still there three plays later.
    EXPECT_EQ(s[9].OutCards[1], (Cards{0x14}));
    EXPECT_EQ(s[9].OutCards[2], (Cards{0x5E}));

    EXPECT_EQ(s[10].ChairId, 0);
    EXPECT_EQ(s[10].ScoreCards, (Cards{0x1A}));
    EXPECT_EQ(s[10].WinScore, 10);
    // The end of a trick clears the play type and the four lists on the table, while the winner,
    // score cards and points are filled in.
    EXPECT_EQ(s[10].OutCardType, 0);
    for (const auto& out : s[10].OutCards)
        EXPECT_TRUE(out.empty());

    // The refused throw has an empty body, so its snapshot must equal the one before it in all but
    // the message kind.
    RePlayGameData copy = s[10];
    copy.Cmd = 106;
    EXPECT_EQ(s[11], copy);

    EXPECT_EQ(s[12].Score, (std::vector<int32_t>{30, -30, 30, -30}));
    // The end of the game belongs to no chair, so the actor goes back to 65535.
    EXPECT_EQ(s[12].ChairId, 65535);
    // Chair 0 was dealt three cards and played 0x5F in the trick, which leaves two.
    EXPECT_EQ(s[12].HandCards[0], (Cards{0x42, 0x13}));
}

TEST_F(RePlayGameClientTest, StepsForwardAndBack)
{
    ASSERT_EQ(load(shortGame()).status, RePlayLoadStatus::Loaded);
    // Nothing lies before the start position, so stepping back gives null and moves nothing.
    EXPECT_EQ(reader.PrvStep(), nullptr);
    const RePlayGameData* first = reader.NextStep();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Cmd, 100);
    EXPECT_TRUE(reader.IsFirstStep());
    EXPECT_EQ(reader.GetPreStepData(), nullptr);
    // Step 1 is the lowest position that can be reached again: stepping back from it gives null
    // and the number stays 1, not 0.
    EXPECT_EQ(reader.PrvStep(), nullptr);
    EXPECT_EQ(reader.GetCurStep(), 1u);

    for (int i = 2; i <= 13; ++i) {
        ASSERT_NE(reader.NextStep(), nullptr);
        // Step numbers count from 1 and indices from 0, so the step before number i is at i - 2;
        // for i = 2 that is index 0. Comparing addresses shows that the reader hands out the
        // stored snapshot itself, so such pointers must not be kept across another load.
        EXPECT_EQ(reader.GetPreStepData(), &reader.GameDataStep[i - 2]);
    }
    EXPECT_TRUE(reader.IsEndStep());
    EXPECT_EQ(reader.NextStep(), nullptr);
    EXPECT_EQ(reader.GetCurStep(), 13u);

    // From step 13 back to step 12, which is index 11, the refused throw.
    const RePlayGameData* back = reader.PrvStep();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->Cmd, 106);
    EXPECT_EQ(reader.GetCurStep(), 12u);
    EXPECT_FALSE(reader.IsEndStep());
}

TEST_F(RePlayGameClientTest, ZeroStepsAndGameEndReasons)
{
    RePlayFileWriter empty;
    ASSERT_EQ(load(empty).status, RePlayLoadStatus::Loaded);
    // With no steps the start is also the end, so loops over NextStep finish at once.
    EXPECT_TRUE(reader.IsEndStep());
    EXPECT_EQ(reader.NextStep(), nullptr);
    EXPECT_EQ(reader.PrvStep(), nullptr);

    RePlayFileWriter ends;
    ends.gameEnd(1, {});
    ends.gameEnd(2, {5, 6, 7, 8});
    ends.gameEnd(1, {});
    ASSERT_EQ(load(ends).status, RePlayLoadStatus::Loaded);
    EXPECT_EQ(reader.GameDataStep[0].Score, (std::vector<int32_t>{0, 0, 0, 0}));
    EXPECT_EQ(reader.GameDataStep[1].Score, (std::vector<int32_t>{5, 6, 7, 8}));
    // Reason 1 carries no scores. The result is four zeros even right after 5, 6, 7, 8, so scores
    // are not carried over from the previous snapshot.
    EXPECT_EQ(reader.GameDataStep[2].Score, (std::vector<int32_t>{0, 0, 0, 0}));
}

TEST_F(RePlayGameClientTest, LaterDealsAndChaoDiTables)
{
    RePlayFileWriter w;
    w.curRound = 2;
    // Chair 1 is banker from the start and its team plays level 5, so the call by chair 3 must
    // leave the banker alone.
    w.gameStart(1, 2, 5, 10, true);
    w.dispatch({{}, {0x15, 0x25, 0x11}, {}, {}}, {0x31, 0x41});
    w.chairAndCards(102, 3, {0x25});
    w.chairAndCards(103, 1, {0x31, 0x41});
    w.gamePlay({0x11, 0x41});
    w.step(132, [](host::ByteArchive& out) { out.WriteUInt16(3); });
    w.chairAndCards(133, 1, {0x11, 0x41});
    w.chairAndCards(134, 3, {0x5E, 0x5E});
    w.chairAndCards(134, 0, {});
    ASSERT_EQ(load(w).status, RePlayLoadStatus::Loaded);
    const auto& s = reader.GameDataStep;

    EXPECT_TRUE(s[0].ChaoDiMode);
    EXPECT_EQ(s[2].BankerChairId, 1) << "a call in a later deal keeps the banker";
    // The trump colour is the high half of the called card: 0x25 gives 0x20.
    EXPECT_EQ(s[2].MainColor, 0x20);
    // Level 5 from the banker's team; clubs trump.
    EXPECT_EQ(s[2].HandCards[1], (Cards{0x25, 0x15, 0x11}));
    // Three dealt cards and the two of the bottom make five. In this mode record 104 does not take
    // the buried cards out.
    EXPECT_EQ(s[4].HandCards[1].size(), 5u) << "the chao-di bottom stays in the hand";
    EXPECT_EQ(s[4].ChairId, 65535);
    EXPECT_EQ(s[5].ChairId, 3);
    // Record 133 removes 0x11 and 0x41 from those five cards, and the three left stay in sorted
    // order.
    EXPECT_EQ(s[6].HandCards[1], (Cards{0x25, 0x15, 0x31}));
    EXPECT_EQ(s[6].HideCards, (Cards{0x11, 0x41}));
    // A pair of 0x5E gives the colour 0x50, by the same high half.
    EXPECT_EQ(s[7].MainColor, 0x50);
    EXPECT_EQ(s[7].LastCallCards, (Cards{0x5E, 0x5E}));
    EXPECT_EQ(s[8].ChairId, 0);
    // The empty list from chair 0 is a pass: the actor changes and the colour stays.
    EXPECT_EQ(s[8].MainColor, 0x50);
}

TEST_F(RePlayGameClientTest, EveryTruncatedCopyGivesAPrefixOfTheSnapshots)
{
    const RePlayFileWriter w = shortGame();
    const auto full = w.bytes();
    ASSERT_EQ(reader.LoadRePlayData(full).status, RePlayLoadStatus::Loaded);
    // A copy, because each load in the loop below replaces the reader's own list.
    const auto snapshots = reader.GameDataStep;
    // Cuts before this offset lose part of the header, tables or initial block and are refused;
    // from here on the steps that are whole must load.
    const std::size_t stepsStart = w.stepsOffset();

    for (std::size_t n = 0; n < full.size(); ++n) {
        auto result = reader.LoadRePlayData(std::span(full.data(), n));
        if (n < stepsStart) {
            EXPECT_EQ(result.status, RePlayLoadStatus::BadHeader) << n;
            EXPECT_FALSE(result.reason.empty());
            EXPECT_TRUE(reader.GameDataStep.empty());
            continue;
        }
        // A cut exactly between two records counts as partly loaded too, since the file still
        // announces thirteen steps.
        EXPECT_EQ(result.status, RePlayLoadStatus::LoadedPartly) << n;
        // Has to stop the test on failure, because the loop below uses the same index into
        // snapshots.
        ASSERT_LT(reader.GameDataStep.size(), snapshots.size()) << n;
        for (std::size_t i = 0; i < reader.GameDataStep.size(); ++i)
            EXPECT_EQ(reader.GameDataStep[i], snapshots[i]) << n << " step " << i;
    }
}

TEST_F(RePlayGameClientTest, RefusesBadHeaders)
{
    struct Case {
        const char* what;
        std::function<void(RePlayFileWriter&)> change;
    };
    const Case cases[] = {
        {"no magic", [](RePlayFileWriter& w) { w.magic = ""; }},
        {"header size too small", [](RePlayFileWriter& w) { w.headerSize = 20; }},
        {"header size past the end", [](RePlayFileWriter& w) { w.headerSize = 1u << 30; }},
        {"player name longer than the file", [](RePlayFileWriter& w) { w.players[1].nickName = std::string(70000, 'x'); }},
    };
    for (const auto& c : cases) {
        RePlayFileWriter w = shortGame();
        c.change(w);
        auto bytes = w.bytes();
        // The long name makes the file over 70000 bytes, and half of it ends in the middle of that
        // name, so the announced length reaches past the end.
        if (std::string(c.what) == "player name longer than the file")
            bytes.resize(bytes.size() / 2);
        auto result = reader.LoadRePlayData(bytes);
        EXPECT_EQ(result.status, RePlayLoadStatus::BadHeader) << c.what;
        EXPECT_FALSE(result.usable()) << c.what;
    }

    // Counts beyond the bytes left: player records and the initial block.
    auto bytes = shortGame().bytes();
    auto withPlayers = bytes;
    // Header, game and room ids, the room name (three characters, two bytes each in GB2312),
    // score type and table id.
    const std::size_t chairCountAt = 68 + 4 + 4 + 4 + 6 + 1 + 2;
    // The sum above is 89, where the third 4 is the length in front of the room name. Bytes 89 and
    // 90 hold the number of player records, which becomes 65535.
    withPlayers[chairCountAt] = 0xFF;
    withPlayers[chairCountAt + 1] = 0xFF;
    EXPECT_EQ(reader.LoadRePlayData(withPlayers).status, RePlayLoadStatus::BadHeader);
    // The reason has to name the part that did not fit, not just the status.
    EXPECT_NE(reader.LoadRePlayData(withPlayers).reason.find("player records"), std::string::npos);
}

TEST_F(RePlayGameClientTest, StopsAtTheFirstBadStepRecord)
{
    struct Case {
        const char* what;
        std::function<void(RePlayFileWriter&)> bad;
    };
    const Case cases[] = {
        {"card count past the record", [](RePlayFileWriter& w) {
             // The list announces 50 cards and the record ends there, although the file itself
             // goes on.
             w.step(105, [](host::ByteArchive& out) {
                 out.WriteUInt16(1);
                 out.WriteUInt8(1);
                 out.WriteUInt16(50);
             });
         }},
        {"chair off the table", [](RePlayFileWriter& w) { w.outCard(9, 1, {0x11}, 0); }},
        {"hidden cards for no chair", [](RePlayFileWriter& w) { w.chairAndCards(103, 65535, {0x11}); }},
        {"body cut short", [](RePlayFileWriter& w) { w.step(100, [](host::ByteArchive& out) { out.WriteUInt16(0); }); }},
        {"no message kind", [](RePlayFileWriter& w) { w.steps.push_back("ab"); }},
    };
    // The bad record is always the third, between two good ones and a valid game end. Two
    // snapshots therefore show both that the good ones are kept and that reading does not resume
    // after the bad one.
    for (const auto& c : cases) {
        RePlayFileWriter w;
        w.gameStart(0, 2, 2, 10, false);
        w.dispatch({{0x11}, {0x12}, {0x13}, {0x14}}, {});
        c.bad(w);
        w.gameEnd(0, {1, 2, 3, 4});
        auto result = load(w);
        EXPECT_EQ(result.status, RePlayLoadStatus::LoadedPartly) << c.what;
        EXPECT_NE(result.reason.find("step 3"), std::string::npos) << c.what << ": " << result.reason;
        EXPECT_EQ(reader.GameDataStep.size(), 2u) << c.what;
    }

    RePlayFileWriter noBanker;
    noBanker.gameStart(65535, 2, 2, 10, false);
    // The record is well formed, but with no banker there is no hand to take the cards from, so
    // reading stops after the start.
    noBanker.gamePlay({0x11});
    EXPECT_EQ(load(noBanker).status, RePlayLoadStatus::LoadedPartly);
    EXPECT_EQ(reader.GameDataStep.size(), 1u);

    RePlayFileWriter moreAnnounced = shortGame();
    // Forty steps are announced and thirteen are there: all thirteen are kept, and the status
    // tells that the file ended early.
    moreAnnounced.stepCountOverride = 40;
    auto result = load(moreAnnounced);
    EXPECT_EQ(result.status, RePlayLoadStatus::LoadedPartly);
    EXPECT_EQ(reader.GameDataStep.size(), 13u);
}

TEST_F(RePlayGameClientTest, CorruptedCopiesNeverBreakTheReader)
{
    const auto full = shortGame().bytes();
    // A fixed seed gives the same 3000 files in each run, so a failure can be repeated.
    std::mt19937 rng(8);
    for (int round = 0; round < 3000; ++round) {
        auto bytes = full;
        // One to four bytes are overwritten. A new byte can equal the old one, so some rounds may
        // load in full.
        const int flips = 1 + static_cast<int>(rng() % 4);
        for (int f = 0; f < flips; ++f)
            bytes[rng() % bytes.size()] = static_cast<uint8_t>(rng());
        auto result = reader.LoadRePlayData(bytes);
        if (!result.usable()) {
            // A refused file must not leave the snapshots of the round before.
            EXPECT_TRUE(reader.GameDataStep.empty());
            continue;
        }
        for (const auto& s : reader.GameDataStep)
            for (const auto& hand : s.HandCards)
                EXPECT_LE(hand.size(), full.size());
        // Walks the snapshots to the end, which also shows that stepping stops however the file
        // was damaged.
        while (reader.NextStep()) {
        }
        EXPECT_TRUE(reader.IsEndStep());
    }
}

// A downloaded file may announce far more than a game records; it is refused whole, with one
// line, before its snapshots can take memory.
TEST_F(RePlayGameClientTest, RefusesFilesBeyondARecordedGame)
{
    // One card above the limit of 60.
    const Cards tooMany(61, 0x11);
    struct Case {
        const char* what;
        std::function<void(RePlayFileWriter&)> change;
        const char* reason;
    };
    const Case cases[] = {
        {"a hand of more cards than the protocol carries",
         [&](RePlayFileWriter& w) { w.dispatch({tooMany, {}, {}, {}}, {}); }, "61 cards"},
        {"a played list of more cards", [&](RePlayFileWriter& w) { w.outCard(0, 1, tooMany, 1); }, "61 cards"},
        {"more score cards", [&](RePlayFileWriter& w) { w.turnEnd(0, tooMany, 5); }, "61 cards"},
        {"a bottom that grows a hand past the cap",
         [](RePlayFileWriter& w) {
             // Each list of 8 is allowed by itself. Seven of them bring the hand to 56, and the
             // eighth would make 64.
             for (int i = 0; i < 8; ++i)
                 w.chairAndCards(103, 1, Cards(8, 0x21));
         },
         "past 60"},
        {"more steps than a game has",
         [](RePlayFileWriter& w) {
             // The start record is counted too, so the file announces MaxSteps + 2 steps.
             for (uint32_t i = 0; i <= RePlayGameClient::MaxSteps; ++i)
                 w.step(112);
         },
         "steps announced"},
    };
    for (const auto& c : cases) {
        RePlayFileWriter w;
        w.gameStart(0, 2, 2, 10, false);
        c.change(w);
        // Emptied before each load, so that the count below covers this case alone.
        printed.lines.clear();
        const auto result = load(w);
        EXPECT_EQ(result.status, RePlayLoadStatus::TooLarge) << c.what;
        EXPECT_NE(result.reason.find(c.reason), std::string::npos) << c.what << ": " << result.reason;
        EXPECT_TRUE(reader.GameDataStep.empty()) << c.what;
        ASSERT_EQ(printed.lines.size(), 1u) << c.what;
        EXPECT_NE(printed.lines[0].find("refused"), std::string::npos) << printed.lines[0];
    }

    // The bytes alone: a file larger than any game is not parsed, nor read from disk.
    std::vector<uint8_t> huge = shortGame().bytes();
    // The added bytes are zeros behind a complete game, and the size is one byte over the limit.
    huge.resize(RePlayGameClient::MaxFileBytes + 1);
    EXPECT_EQ(reader.LoadRePlayData(huge).status, RePlayLoadStatus::TooLarge);

    // A whole game at the limits still loads.
    RePlayFileWriter full;
    full.gameStart(0, 2, 2, 10, false);
    // The deal gives chair 0 52 cards and the next record adds 8, which is exactly the 60 allowed.
    full.dispatch({Cards(52, 0x11), Cards(52, 0x12), Cards(52, 0x13), Cards(52, 0x14)}, Cards(8, 0x21));
    full.chairAndCards(103, 0, Cards(8, 0x21));
    // Fills the file up to the step limit. The chairs take turns whether or not they were dealt
    // 0x11, and the file still loads in full.
    while (full.steps.size() < RePlayGameClient::MaxSteps)
        full.outCard(static_cast<uint16_t>(full.steps.size() % 4), 1, Cards(1, 0x11), 0);
    EXPECT_EQ(load(full).status, RePlayLoadStatus::Loaded);
    EXPECT_EQ(reader.GameDataStep.size(), RePlayGameClient::MaxSteps);
}

TEST_F(RePlayGameClientTest, SnapshotsShareTheListsAStepLeavesAlone)
{
    ASSERT_EQ(load(shortGame()).status, RePlayLoadStatus::Loaded);
    const auto& s = reader.GameDataStep;
    // Step 7 is chair 2's play: the other hands and the bottom are those of step 6.
    for (std::size_t chair : {0u, 1u, 3u})
        EXPECT_TRUE(s[6].HandCards[chair].sharesWith(s[5].HandCards[chair])) << chair;
    EXPECT_TRUE(s[6].HideCards.sharesWith(s[5].HideCards));
    // Only the hand that changes gets a list of its own. If the play were written into a shared
    // list, the earlier snapshot would lose 0x5E as well.
    EXPECT_FALSE(s[6].HandCards[2].sharesWith(s[5].HandCards[2]));
    EXPECT_EQ(s[5].HandCards[2], (Cards{0x5E, 0x32, 0x3D})) << "the earlier snapshot keeps its own hand";
    EXPECT_EQ(s[6].HandCards[2], (Cards{0x32, 0x3D}));
    // A refused throw changes nothing, so it shares every list.
    EXPECT_TRUE(s[11].HandCards[0].sharesWith(s[10].HandCards[0]));
}

TEST_F(RePlayGameClientTest, OpensOnlyFilesOfTheReplayFolder)
{
    const auto dir = std::filesystem::temp_directory_path() / ("tm_replay_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "GameReplay" / "230");
    {
        // The inner block closes the stream, so the file is complete before the reader opens it.
        std::ofstream out(dir / "GameReplay" / "230" / "R-2024_01.qrv", std::ios::binary);
        const auto bytes = shortGame().bytes();
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // A file that does exist beside the replay folder, so the refusals below that point to it are
    // not about a missing file.
    std::ofstream(dir / "secret.qrv") << "x";
    reader.setWritableDir(dir.string() + "/");

    // The same recording reached in three ways: by game id and key, by a path relative to the
    // writable folder, and by a full path.
    EXPECT_EQ(reader.LoadRePlayFile(230, "R-2024_01").status, RePlayLoadStatus::Loaded);
    EXPECT_EQ(reader.LoadRePlayFile("GameReplay/230/R-2024_01.qrv").status, RePlayLoadStatus::Loaded);
    EXPECT_EQ(reader.LoadRePlayFile((dir / "GameReplay/230/R-2024_01.qrv").string()).status, RePlayLoadStatus::Loaded);
    // A well-formed key without a file is Unreadable, which callers can tell from RefusedPath.
    EXPECT_EQ(reader.LoadRePlayFile(230, "missing").status, RePlayLoadStatus::Unreadable);

    // A key is a bare name: the accepted one uses letters, digits, a hyphen and an underscore,
    // while slashes, dots and spaces are refused. The reader adds the extension itself, so x.qrv
    // is no key either.
    for (const char* refused : {"../secret", "a/b", "..", "", "x.qrv", "R 1"})
        EXPECT_EQ(reader.LoadRePlayFile(230, refused).status, RePlayLoadStatus::RefusedPath) << refused;
    // Paths have to match the folder layout as written. The one through x/.. would lead back to
    // the good recording and is still refused, and 99999999999 does not fit a 32-bit game id.
    for (const char* refused : {"GameReplay/230/../../secret.qrv", "/etc/passwd", "secret.qrv",
                                "GameReplay/230/x/../R-2024_01.qrv", "GameReplay/abc/R-2024_01.qrv",
                                "GameReplay/230/R-2024_01.txt", "GameReplay/99999999999/R.qrv"}) {
        EXPECT_EQ(reader.LoadRePlayFile(std::string_view(refused)).status, RePlayLoadStatus::RefusedPath) << refused;
        EXPECT_TRUE(reader.GameDataStep.empty());
    }
    std::filesystem::remove_all(dir);
}

TEST(RePlayGameClientStringSplit, SplitsAtEverySeparator)
{
    using V = std::vector<std::string>;
    // Three separators give four parts: empty parts are kept, and a separator at the end adds one
    // more.
    EXPECT_EQ(RePlayGameClient::StringSplit("a,b,,c", ','), (V{"a", "b", "", "c"}));
    EXPECT_EQ(RePlayGameClient::StringSplit("a,", ','), (V{"a", ""}));
    EXPECT_EQ(RePlayGameClient::StringSplit("abc", ','), (V{"abc"}));
}

} // namespace
} // namespace TrelMoor

namespace TrelMoor {
namespace {

TEST(RePlayGameClientModule, SharesTheReplayRulesAndReadsTheWritableDirectory)
{
    engine::FileUtils::instance().reset();
    // Set before the reader is requested from the loader, and without a closing slash; replayPath
    // puts the separator in.
    engine::FileUtils::instance().setWritablePath("/tmp/tm_replay_module");
    Loader loader;
    auto modules = defineCardGameModules(loader);
    auto reader = loader.require<RePlayGameClient>(ModuleName::RePlayGameClient);
    ASSERT_TRUE(reader);
    EXPECT_EQ(reader->writableDir(), "/tmp/tm_replay_module");
    EXPECT_EQ(*reader->replayPath(230, "abc"), "/tmp/tm_replay_module/GameReplay/230/abc.qrv");

    std::vector<std::string> lines;
    auto previous = setPrintFunction([&](std::string_view l) { lines.emplace_back(l); });
    ASSERT_TRUE(reader->LoadRePlayData(shortGame().bytes()).usable());
    setPrintFunction(std::move(previous));
    // Requested after the load, yet it already holds the replay's trump 0x30 and level 2, so the
    // reader works on the loader's shared rules object and not on one of its own.
    auto rules = loader.require<RePlayGameLogic>(ModuleName::RePlayGameLogic);
    EXPECT_EQ(rules->GetMainColor(), 0x30);
    EXPECT_EQ(rules->GetMainValue(), 2);
    // FileUtils is shared by the whole process, so the path set here must not reach later tests.
    engine::FileUtils::instance().reset();
}

} // namespace
} // namespace TrelMoor
