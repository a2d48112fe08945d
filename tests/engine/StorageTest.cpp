/*
 * Checks file lookup, plain and atomic writes, and the key-value store, using real files in a
 * temporary folder. FileUtils and UserDefault are singletons, so the fixture resets both around
 * each test and points the writable path into its own folder. Stored values reach the disk only
 * through flush(); restart() then drops what is in memory, so later reads show what was really
 * saved. The damage tests write the store's file directly and restart to have it loaded.
 */
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <random>

using namespace engine;
namespace fs = std::filesystem;

namespace {

// A private folder for each test, used as the writable folder and as search-path roots.
class StorageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The random suffix keeps test processes running at the same time out of each other's
        // folders.
        root = fs::temp_directory_path() / ("tm_storage_" + std::to_string(std::random_device{}()));
        fs::create_directories(root);
        FileUtils::instance().reset();
        FileUtils::instance().setWritablePath((root / "writable").string());
        UserDefault::instance().reset();
    }
    void TearDown() override
    {
        // Both singletons outlive the test, so they are reset before the folder they point into is
        // deleted.
        UserDefault::instance().reset();
        FileUtils::instance().reset();
        fs::remove_all(root);
    }
    void put(const fs::path& rel, const std::string& text)
    {
        // An output stream does not create folders, so the parents must exist first.
        fs::create_directories((root / rel).parent_path());
        // Binary mode keeps line ends as given. The temporary stream closes at the end of the
        // statement, so the text is on disk when put() returns.
        std::ofstream(root / rel, std::ios::binary) << text;
    }
    static UserDefault& store() { return UserDefault::instance(); }
    // What a new process would read.
    static void restart() { UserDefault::instance().reset(); }

    fs::path root;
};

TEST_F(StorageTest, SearchPathsResolveInOrderFirstHitWins)
{
    put("down/src/a.json", "downloaded");
    put("pack/src/a.json", "packaged");
    put("pack/res/b.png", "image");
    auto& files = FileUtils::instance();
    // a.json exists under both down and pack, so the order of these calls decides which one is
    // read.
    files.addSearchPath((root / "down/src").string());
    // This folder is never created; a search path that does not exist must not stop the lookup
    // from reaching the later ones.
    files.addSearchPath((root / "down/res").string());
    files.addSearchPath((root / "pack/src").string());
    files.addSearchPath((root / "pack/res").string());

    EXPECT_EQ(files.getStringFromFile("a.json"), "downloaded");
    EXPECT_EQ(files.fullPathForFilename("b.png"), (root / "pack/res/b.png").string());
    EXPECT_TRUE(files.isFileExist("b.png"));
    // A name that is not found gives an empty path, not the name itself.
    EXPECT_EQ(files.fullPathForFilename("missing.png"), "");
    EXPECT_FALSE(files.isFileExist("items/img/001.png"));
    EXPECT_FALSE(files.getDataFromFile("missing.png").has_value());

    std::string full = (root / "pack/res/b.png").string();
    EXPECT_EQ(files.fullPathForFilename(full), full) << "a full path is used as it is";
    EXPECT_EQ(files.fullPathForFilename(full + "x"), "");
}

TEST_F(StorageTest, BinaryReadsAndTextWrites)
{
    // The length is passed because the first byte is zero: without it the string would end there
    // and be empty. The \r\n would show any translation of line ends.
    std::string bytes("\x00\x01\xff\r\n", 5);
    put("bin/replay.qrv", bytes);
    FileUtils::instance().addSearchPath(root.string());
    auto data = FileUtils::instance().getDataFromFile("bin/replay.qrv");
    ASSERT_TRUE(data.has_value());
    EXPECT_EQ(std::string(data->begin(), data->end()), bytes);

    std::string log = FileUtils::instance().getWritablePath() + "debug.log";
    EXPECT_TRUE(FileUtils::instance().writeStringToFile("one\n", log));
    EXPECT_TRUE(FileUtils::instance().appendStringToFile("two\n", log));
    EXPECT_EQ(FileUtils::instance().getStringFromFile(log), "one\ntwo\n");
    // A plain write does not create missing folders; it fails.
    EXPECT_FALSE(FileUtils::instance().writeStringToFile("x", (root / "no/such/dir/f").string()));
}

TEST_F(StorageTest, TypedValuesWithDefaultsSurviveARestart)
{
    EXPECT_TRUE(store().getBoolForKey("sound-bg-switch", true));
    EXPECT_EQ(store().getIntegerForKey("sound-bg", 50), 50);
    EXPECT_EQ(store().getStringForKey("GuestSerial"), "");

    store().setBoolForKey("sound-bg-switch", false);
    // Zero here and false above are stored values that must win over the defaults 90 and true, so
    // a value that looks empty is not taken for a missing one.
    store().setIntegerForKey("sound-ef", 0);
    store().setStringForKey("mobile-number", "13800000000");
    store().setStringForKey("MODEL", "文字 and \"quotes\"");
    ASSERT_TRUE(store().flush());
    restart();

    EXPECT_FALSE(store().getBoolForKey("sound-bg-switch", true));
    EXPECT_EQ(store().getIntegerForKey("sound-ef", 90), 0);
    EXPECT_EQ(store().getStringForKey("mobile-number"), "13800000000");
    EXPECT_EQ(store().getStringForKey("MODEL"), "文字 and \"quotes\"");
    EXPECT_EQ(store().getIntegerForKey("mobile-number", 7), 7) << "a string is not an integer";
}

TEST_F(StorageTest, HandEditedValuesOfOtherTypesOrRangesAreRead)
{
    std::string path = store().getFilePath();
    std::ofstream(path) << R"({"big": 1e300, "huge": 30000000000, "neg": -5.7, "flag": 1, "text": 7, "on": true})";
    // Makes the store read the file just written.
    restart();
    // 1e300 and 30000000000 do not fit an int and are held at its maximum instead of wrapping
    // round.
    EXPECT_EQ(store().getIntegerForKey("big"), std::numeric_limits<int>::max());
    EXPECT_EQ(store().getIntegerForKey("huge"), std::numeric_limits<int>::max());
    // The fraction is cut towards zero: -5.7 gives -5, not -6.
    EXPECT_EQ(store().getIntegerForKey("neg"), -5);
    EXPECT_TRUE(store().getBoolForKey("flag"));
    EXPECT_EQ(store().getIntegerForKey("on"), 1);
    // Numbers and booleans convert into each other, but a number is not turned into text, so the
    // default comes back.
    EXPECT_EQ(store().getStringForKey("text", "def"), "def");
}

TEST_F(StorageTest, UnflushedValuesAreNotOnDisk)
{
    store().setIntegerForKey("TrelMoor_Tip3_Cnt", 3);
    restart();
    EXPECT_EQ(store().getIntegerForKey("TrelMoor_Tip3_Cnt", 0), 0);
}

TEST_F(StorageTest, CrashMidWriteKeepsThePreviousValues)
{
    store().setIntegerForKey("sound-bg", 40);
    store().setStringForKey("GuestSerial", "G-1");
    ASSERT_TRUE(store().flush());

    // Both values change, so a mix of old and new would show as well as a lost file.
    store().setIntegerForKey("sound-bg", 10);
    store().setStringForKey("GuestSerial", "G-2");
    // Arms the failure for the next atomic write only; the flush after the restart goes through.
    FileUtils::instance().simulateCrashInNextAtomicWrite(12);
    EXPECT_FALSE(store().flush());
    restart(); // the process died; a new one starts

    EXPECT_EQ(store().getIntegerForKey("sound-bg", 0), 40);
    EXPECT_EQ(store().getStringForKey("GuestSerial"), "G-1");

    // Only one value is set again. GuestSerial must still be G-1 afterwards, because a save also
    // writes the values loaded from the earlier file.
    store().setIntegerForKey("sound-bg", 10);
    EXPECT_TRUE(store().flush()) << "the half-written temporary file does not get in the way";
    restart();
    EXPECT_EQ(store().getIntegerForKey("sound-bg", 0), 10);
    EXPECT_EQ(store().getStringForKey("GuestSerial"), "G-1");
}

TEST_F(StorageTest, UnreadableFileIsKeptAsideNotOverwritten)
{
    std::string path = store().getFilePath();
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path) << "{ broken";
    restart();
    // Unreadable content counts as no content, so the default is returned and the store stays
    // usable.
    EXPECT_EQ(store().getIntegerForKey("sound-bg", 50), 50);
    store().setIntegerForKey("sound-bg", 60);
    EXPECT_TRUE(store().flush());
    std::ifstream aside(path + ".bad");
    std::string kept((std::istreambuf_iterator<char>(aside)), std::istreambuf_iterator<char>());
    EXPECT_EQ(kept, "{ broken");
}

TEST_F(StorageTest, DeeplyNestedFileIsKeptAsideAndSavesStaySmall)
{
    // Parses as JSON, but copying or writing it back recurses once per level.
    const std::string path = store().getFilePath();
    fs::create_directories(fs::path(path).parent_path());
    // The brackets match, so this is valid JSON 10000 levels deep and about 20 kB long. It is
    // refused for its depth, not for a syntax error.
    const std::string deep = "{\"x\":" + std::string(10000, '[') + std::string(10000, ']') + "}";
    std::ofstream(path, std::ios::binary) << deep;
    restart();
    store().setIntegerForKey("sound-bg", 60);
    ASSERT_TRUE(store().flush());
    // Room for the one new value only; the nested one must not be carried into the new file.
    EXPECT_LT(fs::file_size(path), 100u);
    std::ifstream aside(path + ".bad");
    const std::string kept((std::istreambuf_iterator<char>(aside)), std::istreambuf_iterator<char>());
    EXPECT_EQ(kept, deep);
}

TEST_F(StorageTest, EveryDamagedFileGetsItsOwnCopyUpToABound)
{
    const std::string path = store().getFilePath();
    fs::create_directories(fs::path(path).parent_path());
    auto read = [](const std::string& file) {
        // A missing file reads as an empty string, so an absent copy fails the comparison below.
        std::ifstream in(file, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    // Seven damaged files for five places: 1 to 4 fill .bad and .bad.2 to .bad.4, while 5, 6 and 7
    // each take .bad.5 in turn.
    for (int i = 1; i <= 7; ++i) {
        std::ofstream(path, std::ios::binary) << "{ broken " << i;
        restart();
        EXPECT_EQ(store().getIntegerForKey("sound-bg", 50), 50);
    }
    EXPECT_EQ(read(path + ".bad"), "{ broken 1") << "the first damaged copy is never overwritten";
    for (int n = 2; n <= 4; ++n)
        EXPECT_EQ(read(path + ".bad." + std::to_string(n)), "{ broken " + std::to_string(n));
    EXPECT_EQ(read(path + ".bad.5"), "{ broken 7") << "the newest takes the last place";
    EXPECT_FALSE(fs::exists(path + ".bad.6"));
    // The damaged file is moved, not copied, and nothing was flushed since, so no file is left at
    // the path.
    EXPECT_FALSE(fs::exists(path));
}

TEST_F(StorageTest, AtomicSavesNeverShareATemporaryFile)
{
    // Another process's save of the same file, still being written.
    const std::string path = (root / "shared.txt").string();
    std::ofstream(path + ".tmp", std::ios::binary) << "half of another";
    // Must pick a temporary name other than the taken .tmp and must not touch that file.
    ASSERT_TRUE(FileUtils::instance().writeFileAtomically("mine", path));
    std::ifstream other(path + ".tmp", std::ios::binary);
    const std::string left((std::istreambuf_iterator<char>(other)), std::istreambuf_iterator<char>());
    EXPECT_EQ(left, "half of another");
    std::ifstream saved(path, std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(saved)), std::istreambuf_iterator<char>()), "mine");
    // The save's own temporary file must be gone too. The other process's file has no dot after
    // .tmp, so it does not match.
    for (const auto& entry : fs::directory_iterator(root))
        EXPECT_EQ(entry.path().filename().string().find("shared.txt.tmp."), std::string::npos) << entry.path();
}

} // namespace
