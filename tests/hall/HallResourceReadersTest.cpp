/*
 * Checks how the hall's resource readers turn JSON files into lists: choosing between a plain and
 * an Ex file, filtering by channel or time, sorting, caching, and giving empty results for damaged
 * files. The main fixture puts a temporary directory in front of the test data, so a test can
 * replace single files, and it supplies the channel, game name and clock itself. Results are
 * cached, so a change of file or channel counts after a reset, which useChannel does. Further
 * tests cover XML loading and the packaged files, the latter through the shared readers.
 */
#include "hall/config/HallResourceReaders.h"

#include "HallUiFixture.h"

#include <nlohmann/json.hpp>

#include "hall/mgrs/GameClientLibUtil.h"
#include "engine/base/Log.h"
#include "hall/common/HallLog.h"
#include "engine/platform/FileUtils.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace hall {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Gives one string per entry. A value that is not a string is written as JSON, so the number 1 and
// the text "1" compare alike. The key must be present in each entry, since the const operator[]
// cannot add it.
std::vector<std::string> names(const nlohmann::json& list, const char* key)
{
    std::vector<std::string> out;
    for (const auto& e : list)
        out.push_back(e[key].is_string() ? e[key].get<std::string>() : e[key].dump());
    return out;
}

class HallResourceReadersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Process id and test name give each test its own directory; a leftover from an aborted
        // run is removed before use.
        overlay = fs::temp_directory_path() /
                  ("hallres-" + std::to_string(::getpid()) + "-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(overlay);
        fs::create_directories(overlay);
        // The first search path wins, so a file in the overlay hides the one of the same name in
        // the test data, and the others still come from there.
        engine::FileUtils::instance().setSearchPaths({overlay.string(), TM_TEST_DATA_DIR "/hall/res"});
        // The sink writes into this fixture, so it has to be taken out in TearDown before logLines
        // goes away.
        previousLog = engine::setLogSink([this](std::string_view l) { logLines.emplace_back(l); });
        useChannel("release");
    }
    void TearDown() override
    {
        engine::setLogSink(previousLog);
        engine::FileUtils::instance().setSearchPaths(savedSearchPaths);
        fs::remove_all(overlay);
    }

    // Starts over for another channel: the reset drops cached results, and the new source holds
    // its own copy of the channel. The clock source reads nowSeconds through the fixture instead,
    // so a test can move time without clearing the cache.
    void useChannel(std::string channel)
    {
        readers.reset();
        readers.setSources({[channel] { return channel; }, [] { return std::string("升级"); },
                            [this] { return nowSeconds; }});
    }
    void overlayFile(const std::string& path, const std::string& text)
    {
        fs::create_directories((overlay / path).parent_path());
        std::ofstream(overlay / path) << text;
    }

    // Read by the initialiser, before SetUp replaces the paths, so TearDown can restore the real
    // ones.
    std::vector<std::string> savedSearchPaths = engine::FileUtils::instance().getSearchPaths();
    fs::path overlay;
    HallResourceReaders readers;
    std::vector<std::string> logLines;
    engine::LogSink previousLog;
    int64_t nowSeconds = 1'700'000'000; // November 2023
};

TEST_F(HallResourceReadersTest, RechargeOnReleaseReadsOnlyThePlainFile)
{
    EXPECT_THAT(names(readers.getRechargeJson(), "name"),
                ElementsAre("plain-any", "plain-all"));
}

TEST_F(HallResourceReadersTest, RechargeOnOtherChannelPrefersExAndFiltersA)
{
    useChannel("XiaoMi");
    // Nothing from the plain file appears here: the Ex list replaces the plain one and is not
    // merged with it.
    EXPECT_THAT(names(readers.getRechargeJson(), "name"), ElementsAre("ex-any", "ex-xiaomi"));
    // zc has no Ex file: the plain one is used
    EXPECT_THAT(names(readers.getZCJson(), "name"), ElementsAre("zc-plain"));
}

TEST_F(HallResourceReadersTest, ChannelElementsArePlainText)
{
    // Treated as a pattern, the dot in "vivo.oppo-1" would match any character. The dotted entry
    // must therefore show for exactly that channel and not for this similar name.
    useChannel("vivoXoppo");
    // An Ex list without entries counts like a missing one, so the plain file is used.
    overlayFile("recharge/newRechargeEx.json", R"({"recharges":[]})");
    EXPECT_THAT(names(readers.getRechargeJson(), "name"), ElementsAre("plain-any", "plain-all"));
    useChannel("vivo.oppo-1");
    EXPECT_THAT(names(readers.getRechargeJson(), "name"),
                ElementsAre("plain-any", "plain-all", "plain-dotted"));
}

TEST_F(HallResourceReadersTest, FiltersAAndBTable)
{
    const nlohmann::json absent = {{"x", 1}};
    const nlohmann::json all = {{"channels", "all"}};
    const nlohmann::json empty = {{"channels", nlohmann::json::array()}};
    const nlohmann::json xiaomi = {{"channels", {"XiaoMi"}}};
    EXPECT_TRUE(HallResourceReaders::passesFilterA(absent, "XiaoMi"));
    // The one case where the two filters part: an entry without a channel list passes A but not B.
    // With "all", an empty list or named channels they agree.
    EXPECT_FALSE(HallResourceReaders::passesFilterB(absent, "XiaoMi"));
    EXPECT_TRUE(HallResourceReaders::passesFilterA(all, "XiaoMi"));
    EXPECT_TRUE(HallResourceReaders::passesFilterB(all, "XiaoMi"));
    EXPECT_FALSE(HallResourceReaders::passesFilterA(empty, "XiaoMi"));
    EXPECT_FALSE(HallResourceReaders::passesFilterB(empty, "XiaoMi"));
    EXPECT_TRUE(HallResourceReaders::passesFilterA(xiaomi, "XiaoMi"));
    EXPECT_TRUE(HallResourceReaders::passesFilterB(xiaomi, "XiaoMi"));
    EXPECT_FALSE(HallResourceReaders::passesFilterB(xiaomi, "release"));
}

TEST_F(HallResourceReadersTest, PluginButtonsSortedAndTopFallsBackToPlainFile)
{
    EXPECT_THAT(names(readers.getTopBtnsJson(), "pluginName"), ElementsAre("t1", "t2", "t3"));
    // The bottom buttons do have a usable Ex file, so theirs comes first, while the top ones above
    // come from the plain file.
    EXPECT_THAT(names(readers.getBottomBtnsJson(), "pluginName"), ElementsAre("ex-b1", "ex-b2"));
}

TEST_F(HallResourceReadersTest, SortedListsAndActivityFilterB)
{
    EXPECT_THAT(names(readers.getPopupJson(), "event"), ElementsAre("signin", "guide", "task"));
    EXPECT_THAT(names(readers.getApproachJson(), "way"), ElementsAre("a", "b"));
    EXPECT_THAT(names(readers.getActivityJson(), "activityId"), ElementsAre("1"));
    useChannel("XiaoMi");
    // The second activity appears on this channel and not on release; ids may be numbers or text,
    // which names() evens out.
    EXPECT_THAT(names(readers.getActivityJson(), "activityId"), ElementsAre("1", "2"));
}

TEST_F(HallResourceReadersTest, AdsAreFilteredByTimeOnEveryReadAndTheListStaysWhole)
{
    EXPECT_THAT(names(readers.getAdsJson(), "imgName"), ElementsAre("always", "now"));
    // The clock moves without a reset, so the time filter has to run on the cached list at each
    // read.
    nowSeconds = 4'100'000'000; // December 2099: "now" is over, "later" has begun
    EXPECT_THAT(names(readers.getAdsJson(), "imgName"), ElementsAre("always", "later"));
    nowSeconds = 1'700'000'000;
    EXPECT_THAT(names(readers.getAdsJson(), "imgName"), ElementsAre("always", "now")) << "nothing was dropped for good";
}

TEST_F(HallResourceReadersTest, ExtraActivityChoosesByChannel)
{
    EXPECT_EQ(readers.getExtraActivityJson()["imgPath"], "a.png");
    useChannel("XiaoMi");
    EXPECT_EQ(readers.getExtraActivityJson()["imgPath"], "x.png");
    overlayFile("images/addin/hall/extra_activity/extra_activity.json",
                R"({"extraActivity":[{"channel":"all","url":"u"}]})");
    // Has to come after the overlay file is written: the reset inside makes the reader open the
    // new file instead of answering from its cache.
    useChannel("release");
    EXPECT_TRUE(readers.getExtraActivityJson().empty());
}

TEST_F(HallResourceReadersTest, ShareInfoFillsGameNameAndDefaultImage)
{
    const auto& info = readers.getShareInfo();
    // The game name from the fixture's source is filled in at both places in the text.
    EXPECT_EQ(info["text"], "来玩升级吧，升级！");
    // The default picture comes back as a full path, found through the search paths, and not as
    // the relative name.
    EXPECT_EQ(info["imagePath"], TM_TEST_DATA_DIR "/hall/res/images/addin/game/logo/icon.png");
}

TEST_F(HallResourceReadersTest, WholeObjectsAndScalars)
{
    EXPECT_EQ(readers.getFaceJson(), 12);
    EXPECT_EQ(readers.getSignInJson()["SignInClassId"], "7");
    EXPECT_EQ(readers.getAwardJson().size(), 1u);
    EXPECT_THAT(names(readers.getActivityRechargeJson(), "id"), ElementsAre("first", "second"));
    EXPECT_TRUE(readers.getDiamondJson().empty()); // file missing
    EXPECT_TRUE(readers.getLotteryJson().empty());
}

TEST_F(HallResourceReadersTest, ResultsAreCachedForTheRun)
{
    EXPECT_EQ(readers.getFaceJson(), 12);
    // This file would win if it were read, so getting 12 again proves that the second call was
    // answered from the cache.
    overlayFile("config/face.json", R"({"face":3})");
    EXPECT_EQ(readers.getFaceJson(), 12);
}

TEST_F(HallResourceReadersTest, CorruptOrMissingFilesGiveEmptyResultsAndOneLogLine)
{
    // The four files are damaged in different ways: JSON cut short, no JSON, an empty file, and
    // valid JSON with an array where an object is expected.
    overlayFile("hallAds/ads.json", "{\"ads\": [ {");
    overlayFile("config/face.json", "not json at all");
    overlayFile("plugin/pluginlist.json", "");
    overlayFile("plugin/pluginlistEx.json", "[1,2]");
    EXPECT_TRUE(readers.getAdsJson().empty());
    // A scalar reader falls back to 0, where the list readers give an empty list.
    EXPECT_EQ(readers.getFaceJson(), 0);
    EXPECT_TRUE(readers.getTopBtnsJson().empty());
    // No file was laid down for this reader, so it takes the path for a file that cannot be
    // opened, which has its own log text.
    EXPECT_TRUE(readers.getGeographyJson().empty());
    EXPECT_THAT(logLines, ::testing::Contains(HasSubstr("hallAds/ads.json")));
    EXPECT_THAT(logLines, ::testing::Contains(HasSubstr("config/face.json")));
    EXPECT_THAT(logLines, ::testing::Contains(HasSubstr("config/Geography.json open field")));
}

TEST_F(HallResourceReadersTest, EntriesWithoutSortKeyGoLastInsteadOfFailing)
{
    // One entry has no sort key and one is not even an object. Both stay in the list, hence four
    // entries, but behind a and b, which are put in order by 1 and 2.
    overlayFile("config/popup.json",
                R"({"popups":[{"event":"x"},{"event":"b","sortId":2},{"event":"a","sortId":1},"junk"]})");
    const auto& popups = readers.getPopupJson();
    ASSERT_EQ(popups.size(), 4u);
    EXPECT_EQ(popups[0]["event"], "a");
    EXPECT_EQ(popups[1]["event"], "b");
}

TEST(ReadXml, ParsesOrGivesEmptyDocument)
{
    // There is no fixture here, so search paths and log sink are saved and restored by hand.
    const auto savedSearchPaths = engine::FileUtils::instance().getSearchPaths();
    engine::FileUtils::instance().setSearchPaths({TM_TEST_DATA_DIR "/hall/res"});
    auto previous = engine::setLogSink([](std::string_view) {});
    auto doc = GameClientLibUtil::loadXml("config/activities.xml");
    EXPECT_TRUE(doc->child("activities").child("activity"));
    auto missing = GameClientLibUtil::loadXml("config/none.xml");
    // A missing file and a file that is not XML both give a document that can be asked for
    // children and simply has none, so callers can check the content instead of the pointer.
    EXPECT_FALSE(missing->first_child());
    auto broken = GameClientLibUtil::loadXml("config/face.json");
    EXPECT_FALSE(broken->first_child());
    engine::setLogSink(previous);
    engine::FileUtils::instance().setSearchPaths(savedSearchPaths);
}

} // namespace
} // namespace hall


namespace hall {
namespace {

// The resource files the hall reads at every start are packaged, with a fresh install's content.
class PackagedResourcesTest : public testing::HallUiFixture {};

TEST_F(PackagedResourcesTest, TheFilesReadAtStartUpArePackagedWithAFreshInstallsContent)
{
    auto& readers = theHallResourceReaders();
    // The readers are shared, so results cached by an earlier test are dropped first. The reset at
    // the end does the same for the tests that follow.
    readers.reset();
    const auto& signIn = readers.getSignInJson();
    ASSERT_TRUE(signIn.is_object());
    EXPECT_TRUE(signIn.contains("SignInClassId")) << "the sign-in request needs its class";
    // A missing key gives a null value, so the check fails with a message instead of throwing.
    EXPECT_TRUE(signIn.value("SignInDisplayInfo", nlohmann::json()).is_array());
    const auto& blocked = readers.getBlackPayChannelJson();
    ASSERT_TRUE(blocked.is_object());
    EXPECT_EQ(blocked.value("BlackPayChannel", nlohmann::json()), nlohmann::json::array()) << "no payment channel left out";
    ASSERT_EQ(readers.getActivityRechargeJson().size(), 1u) << "the sample offer";
    EXPECT_EQ(readers.getActivityRechargeJson()[0].value("id", 0), 801);
    // Counts log lines about files that could not be opened; none may have turned up for the files
    // read above.
    EXPECT_EQ(logged("open field"), 0u);
    readers.reset();
}

} // namespace
} // namespace hall
