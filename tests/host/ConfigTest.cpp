/*
 * Tests Config, which turns ini text into "Section.Key" entries, reads them with defaults and
 * writes them back. Text comes from LoadText, or from a file through SetSource; changes stay in
 * memory until Save, and Refresh reads the file again if another writer changed it. Lines it
 * cannot parse are counted, logged and kept in place on a rewrite. Tests of saved state mostly
 * load the file into a second Config, so they see what really reached the disk.
 */
#include "host/Config.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using host::Config;

namespace {

class ConfigFile : public testing::Test {
protected:
    void SetUp() override
    {
        // The process id and the test name keep runs in parallel out of each other's folder. The
        // file itself is not created here, so a test that needs one writes it first.
        dir_ = fs::temp_directory_path() / ("tm_config_" + std::to_string(::getpid()) + "_" +
                                            testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        path_ = (dir_ / "config.ini").string();
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Binary mode keeps line ends as given. The stream is a temporary, so the file is flushed and
    // closed before the next statement reads it.
    void write(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
    std::string read(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }

    fs::path dir_;
    std::string path_;
};

} // namespace

TEST(Config, DottedKeysAreSectionKeys)
{
    Config c;
    // Covers the spaces around "=" and the "\r" at the end; if that stayed in the value, "true\r"
    // would not read as a bool.
    c.LoadText("; comment\n[Hall]\nLastHallScene = 1\nName=玩家\n\n[TrelMoor]\nNoDisturbTrump=true\r\n");
    EXPECT_EQ(c.GetIntDefault("Hall.LastHallScene", 0), 1);
    EXPECT_EQ(c.GetStringDefault("Hall.Name", ""), "玩家");
    EXPECT_TRUE(c.GetBoolDefault("TrelMoor.NoDisturbTrump", false));
    EXPECT_EQ(c.GetIntDefault("Hall.Missing", 7), 7);
    EXPECT_EQ(c.GetIntDefault("LastHallScene", 9), 9); // not in the unnamed section
}

TEST(Config, MalformedValuesAndLinesFallBackToDefaults)
{
    Config c;
    // The three skipped lines are "junk line", "[broken" and "=novalue". Count and Flag are sound
    // lines whose values do not convert, so they are not counted. "[broken" does not end the
    // section, which is why Ok is still found under Hall.
    c.LoadText("[Hall]\nCount=12abc\nFlag=maybe\njunk line\n[broken\n=novalue\nOk=3\n");
    EXPECT_EQ(c.GetIntDefault("Hall.Count", -1), -1);
    EXPECT_TRUE(c.GetBoolDefault("Hall.Flag", true));
    EXPECT_EQ(c.GetIntDefault("Hall.Ok", 0), 3);
    EXPECT_EQ(c.skippedLines(), 3);
}

TEST(Config, NumbersAreRangeCheckedAndRefusalsLoggedOnce)
{
    std::vector<std::string> lines;
    // The sink captures a local vector, so the previous sink is put back before the test ends.
    const engine::LogSink previous = engine::setLogSink([&](std::string_view l) { lines.emplace_back(l); });
    Config c;
    const std::string text = "[Hall]\nScene=abc\nCount=-5\nOk=50\nTop=100\nOver=101\nnot a key\n[broken\n";
    struct Case {
        const char* key;
        int64_t expected;
    };
    // The second load meets the same faults and must add no log line.
    for (int load = 0; load < 2; ++load) {
        c.LoadText(text, "numbers-test.ini");
        // Both ends of the range are allowed: 100 is returned, while 101 and -5 give the default
        // 7. A missing key also gives 7, but without a log line.
        for (const Case& k : {Case{"Hall.Scene", 7}, Case{"Hall.Count", 7}, Case{"Hall.Ok", 50}, Case{"Hall.Top", 100},
                              Case{"Hall.Over", 7}, Case{"Hall.Missing", 7}})
            EXPECT_EQ(c.GetIntInRange(k.key, 7, 0, 100), k.expected) << k.key;
    }
    engine::setLogSink(previous);
    // The two refused lines in one, and three refused values, each once though read twice.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_NE(lines[0].find("numbers-test.ini has 2 damaged line(s), the first: line 7"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("Hall.Scene is not a whole number; 7 used"), std::string::npos) << lines[1];
    EXPECT_NE(lines[2].find("Hall.Count is out of range"), std::string::npos) << lines[2];
    EXPECT_NE(lines[3].find("Hall.Over is out of range"), std::string::npos) << lines[3];
}

// What a load reads, a write and a second load read the same: keys and values, not text.
TEST(Config, WriterKeepsEveryKeyItRead)
{
    // A byte-order mark at the very start of a text counts as the file's own, so a key made of
    // those bytes is at risk when it is written first. The \x61 is the letter a, spelled as an
    // escape because a plain "a" would be read as one more hex digit of the escape before it.
    const char* texts[] = {
        "\n\xEF\xBB\xBF=",           // a key that is a byte-order mark, written first
        "\xEF\xBB\xBF\n\xEF\xBB\xBF\x61=1", // the same after the file's own mark
        "[]\nA=1\nB=2\n",               // an empty section name
        "A=0\n[]\nA=1\n[X]\nA=2\n",       // the unnamed part, "[]" and a named section apart
        "[S]\na = 1 \n[S]\nb=2\n",        // a section met twice
    };
    for (const char* text : texts) {
        Config c;
        c.LoadText(text);
        Config again;
        again.LoadText(c.ToText());
        EXPECT_EQ(again.KeyValues(), c.KeyValues()) << text;
        // Guards the comparison above, which would also hold if both sides had lost everything.
        EXPECT_FALSE(c.KeyValues().empty()) << text;
    }
    Config empty;
    empty.LoadText("[]\nA=1\n");
    // "[]" is a section with an empty name, so its key is ".A"; plain "A" belongs to the part
    // before any section.
    EXPECT_EQ(empty.GetStringDefault(".A", ""), "1");
    EXPECT_FALSE(empty.HasKey("A"));
    EXPECT_NE(empty.ToText().find("[]\nA=1\n"), std::string::npos);
}

TEST_F(ConfigFile, RewriteKeepsDamagedLinesWhereTheyStood)
{
    // "@@garbage@@" and "[Game" are the two damaged lines. As "[Game" opens no section, NoDisturb
    // belongs to Hall and is written back there.
    const std::string damaged = "; the user's note\n[Hall]\nLastHallScene=1\n@@garbage@@\n[Game\nNoDisturb=1\n"
                                "[TrelMoor]\nX=2\n";
    write(path_, damaged);
    Config c;
    ASSERT_TRUE(c.SetSource(path_));
    EXPECT_EQ(c.skippedLines(), 2);
    c.SetInt("Hall.LastHallScene", 2);
    ASSERT_TRUE(c.Save());
    EXPECT_EQ(read(path_), "; the user's note\n\n[Hall]\nLastHallScene=2\n@@garbage@@\n[Game\nNoDisturb=1\n\n"
                           "[TrelMoor]\nX=2\n\n");
    Config again;
    ASSERT_TRUE(again.SetSource(path_));
    EXPECT_EQ(again.KeyValues(), c.KeyValues());
}

TEST_F(ConfigFile, MissingFileGivesNoKeysAndSaveCreatesIt)
{
    Config c;
    // A missing file counts as success with no keys, and the path is remembered for Save.
    EXPECT_TRUE(c.SetSource(path_));
    EXPECT_FALSE(c.HasKey("Hall.LastHallScene"));
    c.SetInt("Hall.LastHallScene", 1);
    c.SetString("Hall.LotteryTimeDate", "12/27/26");
    c.SetBool("TrelMoor.NoDisturbTrump", true);
    // A key without a dot goes to the part before the first section.
    c.SetInt("Top", -5);
    ASSERT_TRUE(c.Save());

    Config again;
    ASSERT_TRUE(again.SetSource(path_));
    EXPECT_EQ(again.GetIntDefault("Hall.LastHallScene", 0), 1);
    EXPECT_EQ(again.GetStringDefault("Hall.LotteryTimeDate", ""), "12/27/26");
    EXPECT_TRUE(again.GetBoolDefault("TrelMoor.NoDisturbTrump", false));
    EXPECT_EQ(again.GetIntDefault("Top", 0), -5);
}

TEST_F(ConfigFile, SaveKeepsKeysItDidNotChange)
{
    write(path_, "[Hall]\nA=1\nB=2\n[Other]\nC=x\n");
    Config c;
    ASSERT_TRUE(c.SetSource(path_));
    // One key is changed, but Save rewrites the whole file, so it has to carry along the keys that
    // were merely loaded.
    c.SetInt("Hall.B", 5);
    ASSERT_TRUE(c.Save());
    Config again;
    again.SetSource(path_);
    EXPECT_EQ(again.GetIntDefault("Hall.A", 0), 1);
    EXPECT_EQ(again.GetIntDefault("Hall.B", 0), 5);
    EXPECT_EQ(again.GetStringDefault("Other.C", ""), "x");
}

TEST_F(ConfigFile, ValueWithLineBreakCannotInjectKeys)
{
    Config c;
    c.SetSource(path_);
    // Written as it is, this value would become three lines, and the next load would take the last
    // for a real key.
    c.SetString("Hall.Note", "a\n[Hall]\nLastHallScene=1");
    ASSERT_TRUE(c.Save());
    Config again;
    again.SetSource(path_);
    EXPECT_FALSE(again.HasKey("Hall.LastHallScene"));
}

TEST_F(ConfigFile, InterruptedSaveLeavesTheOldFile)
{
    // A save that died while writing (or one still writing in another process) leaves a
    // partial temporary file next to the intact old one.
    write(path_, "[Hall]\nLastHallScene=1\n");
    write(path_ + ".tmp", "[Hall]\nLastHal");
    Config c;
    ASSERT_TRUE(c.SetSource(path_));
    EXPECT_EQ(c.GetIntDefault("Hall.LastHallScene", 0), 1);
    c.SetInt("Hall.LastHallScene", 0);
    ASSERT_TRUE(c.Save());
    EXPECT_EQ(read(path_), "[Hall]\nLastHallScene=0\n\n");
    EXPECT_EQ(read(path_ + ".tmp"), "[Hall]\nLastHal") << "another writer's temporary file is not taken over";
    // Looks for ".tmp." with the second dot, so the other writer's "config.ini.tmp" does not match
    // but a temporary left by this save would.
    for (const auto& entry : fs::directory_iterator(fs::path(path_).parent_path()))
        EXPECT_TRUE(entry.path().filename().string().find(".tmp.") == std::string::npos) << entry.path();
}

TEST_F(ConfigFile, FailedSaveReportsFalseAndKeepsTheOldFile)
{
    write(path_, "[Hall]\nLastHallScene=1\n");
    // Affects the next atomic write alone. The old file survives because new text takes its place
    // only once it is complete.
    engine::FileUtils::instance().simulateCrashInNextAtomicWrite(5); // the write stops part-way
    Config c;
    c.SetSource(path_);
    c.SetInt("Hall.LastHallScene", 0);
    EXPECT_FALSE(c.Save());
    EXPECT_EQ(read(path_), "[Hall]\nLastHallScene=1\n");
}

TEST(Config, SaveWithoutSourceFails)
{
    Config c;
    c.SetInt("A.B", 1);
    // Without SetSource there is no path to write to.
    EXPECT_FALSE(c.Save());
}

// A file of many damaged lines costs one log line, however often it is read.
TEST_F(ConfigFile, ManyDamagedLinesAreLoggedOnceWithTheirCount)
{
    std::string text = "[Hall]\nA=1\n";
    for (int i = 0; i < 5000; ++i)
        text += "not a key\n";
    write(path_, text);
    std::vector<std::string> lines;
    const engine::LogSink previous = engine::setLogSink([&](std::string_view l) { lines.emplace_back(l); });
    // A new Config is made in each round, so the memory of what was already logged must outlive
    // the object.
    for (int load = 0; load < 3; ++load) {
        Config c;
        ASSERT_TRUE(c.SetSource(path_));
        EXPECT_EQ(c.skippedLines(), 5000);
    }
    engine::setLogSink(previous);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("has 5000 damaged line(s), the first: line 3"), std::string::npos) << lines[0];
}

TEST_F(ConfigFile, AFilePastTheSizeCapIsRefusedAndKept)
{
    // The padding is one long comment line, so the size, eleven bytes past the cap, is the only
    // reason to refuse the text.
    const std::string text = "[Hall]\nA=1\n" + std::string(Config::kMaxFileBytes, ';');
    write(path_, text);
    std::vector<std::string> lines;
    const engine::LogSink previous = engine::setLogSink([&](std::string_view l) { lines.emplace_back(l); });
    Config c;
    EXPECT_FALSE(c.SetSource(path_));
    EXPECT_FALSE(c.Refresh()) << "it stays refused";
    engine::setLogSink(previous);
    EXPECT_FALSE(c.HasKey("Hall.A"));
    // Two refusals, by SetSource and by Refresh, share one log line.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("larger than"), std::string::npos) << lines[0];
    EXPECT_EQ(read(path_), text) << "the file is left as it is";
}

// A writer that shares the file reads it again only when someone else wrote it.
TEST_F(ConfigFile, RefreshReadsTheFileOnlyWhenAnotherWriterChangedIt)
{
    write(path_, "[Hall]\nA=1\n");
    Config mine;
    ASSERT_TRUE(mine.SetSource(path_));
    // A key that is in memory but not on disk works as a probe: reading the file again would drop
    // it.
    mine.SetInt("Hall.Unsaved", 5);
    ASSERT_TRUE(mine.Refresh());
    EXPECT_TRUE(mine.HasKey("Hall.Unsaved")) << "an unchanged file is not read again";
    ASSERT_TRUE(mine.Save());
    ASSERT_TRUE(mine.Refresh());
    EXPECT_TRUE(mine.HasKey("Hall.Unsaved")) << "nor is its own save";

    // Loaded after mine was saved, so other holds Hall.Unsaved as well and writes it back with its
    // own key. That is why the value 5 is still there after the last Refresh, while Hall.Dropped,
    // which was never saved, is gone.
    Config other;
    ASSERT_TRUE(other.SetSource(path_));
    other.SetInt("Other.B", 2);
    ASSERT_TRUE(other.Save());
    mine.SetInt("Hall.Dropped", 1);
    ASSERT_TRUE(mine.Refresh());
    EXPECT_EQ(mine.GetIntDefault("Other.B", 0), 2) << "another writer's key is read";
    EXPECT_EQ(mine.GetIntDefault("Hall.Unsaved", 0), 5);
    EXPECT_FALSE(mine.HasKey("Hall.Dropped")) << "the file as it now is wins";
}
