/*
 * Checks the utility object that supplies reward icons and names, timed recharge offers and
 * achievement boxes, and its search for a node by name. The fixture points resources at test data,
 * gives the user configuration a fresh directory, and replaces clock, date and item lookup with
 * its own. Time therefore moves only when a test changes `clock` or `day`. Whether a setting was
 * really saved is checked by loading a second HallConfigMgr from the same directory.
 */
#include "hall/mgrs/GameClientLibUtil.h"

#include <nlohmann/json.hpp>

#include "engine/nodes/Node.h"
#include "engine/base/Log.h"
#include "hall/common/HallLog.h"
#include "engine/platform/FileUtils.h"
#include "hall/config/ClientString.h"
#include "hall/config/HallConfigMgr.h"
#include "hall/config/HallResourceReaders.h"
#include "hall/mgrs/HallDataMgr.h"
#include "support/StartedHall.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <unistd.h>

namespace hall {
namespace {

namespace fs = std::filesystem;
using IconAndName = GameClientLibUtil::IconAndName;

// The configuration manager, resource readers, search paths and log sink are shared by the whole
// process, so whatever SetUp changes in them has to be put back in TearDown.
class GameClientLibUtilTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // setLogSink hands back the sink it replaces; it is kept so that TearDown can restore it.
        previousLog = engine::setLogSink([](std::string_view) {});
        engine::FileUtils::instance().setSearchPaths({TM_TEST_DATA_DIR "/hall/res"});
        theHallResourceReaders().reset();
        // The process id and test name keep parallel runs apart. Removing the directory first
        // clears what an earlier process with the same id may have left.
        dir = fs::temp_directory_path() /
              ("hall-util-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        auto& cfg = theHallConfigMgr();
        // The host side has to be set before the load below, because its first function names the
        // directory the user configuration is kept in.
        cfg.setHostSide({[this] { return dir.string() + "/"; }, {}});
        cfg.loadUserConfigValue();
        // Both functions read the fixture's members at each call, so a test can move time on by
        // assigning to them.
        util.now = [this] { return clock; };
        util.today = [this] { return day; };
        util.setItemLookup([](int64_t id) -> std::optional<GameClientLibUtil::ItemPrototypeInfo> {
            if (id == 27)
                return GameClientLibUtil::ItemPrototypeInfo{"改名卡", 7};
            // Item 28 is known but its picture is not in the test data, which separates a missing
            // picture from an unknown item.
            if (id == 28)
                return GameClientLibUtil::ItemPrototypeInfo{"无图", 8};
            return std::nullopt;
        });
    }
    void TearDown() override
    {
        // The function set in SetUp captures this fixture, and the manager outlives it, so it must
        // be dropped here.
        theHallConfigMgr().setHostSide({});
        theHallResourceReaders().reset();
        engine::FileUtils::instance().setSearchPaths(savedSearchPaths);
        engine::setLogSink(previousLog);
        fs::remove_all(dir);
    }

    std::unique_ptr<HallStartup> hall = testing::startHall();
    // Members are initialised before SetUp runs, so this holds the paths as they were before the
    // test data replaced them.
    std::vector<std::string> savedSearchPaths = engine::FileUtils::instance().getSearchPaths();
    GameClientLibUtil util;
    int64_t clock = 1'700'000'000;
    std::string day = "11/14/23";
    fs::path dir;
    engine::LogSink previousLog;
};

TEST_F(GameClientLibUtilTest, BothNamesAreOneObject)
{
    // Addresses are compared because state set through one name has to be seen through the other.
    EXPECT_EQ(&theGameClientLibUtil(), &thePUtil());
}

TEST_F(GameClientLibUtilTest, RewardIconsAndNames)
{
    const std::string reward(ClientString::STRING_SCORE_TYPE_REWARD);
    const std::string dflt = "images/Package3/default.png";
    // Icon and name fall back separately. Item 28 keeps its own name beside the default picture,
    // item 99 loses both, and for the unknown type 99 a name passed in is used before the general
    // reward text.
    struct Case {
        int type;
        int64_t id;
        std::string name;
        IconAndName expected;
    };
    const std::vector<Case> cases{
        {11, 0, "", {"images/Task3/diamond.png", std::string(ClientString::STRING_SCORE_TYPE_DIAMOND)}},
        {4, 0, "", {"images/Task3/ticket.png", std::string(ClientString::STRING_SCORE_TYPE_TICKET)}},
        {0, 0, "", {"images/Task3/wealth.png", std::string(ClientString::STRING_SCORE_TYPE_WEALTH)}},
        {13, 0, "", {"images/Task3/star.png", std::string(ClientString::STRING_SCORE_TYPE_ACTIVITYSCORE)}},
        {2, 27, "", {"items/img/007.png", "改名卡"}},
        {2, 28, "", {dflt, "无图"}},    // icon file missing
        {2, 99, "", {dflt, reward}},    // unknown prototype
        {12, 5, "", {"prize/5.png", "充电宝"}},
        {12, 6, "", {dflt, reward}},    // malformed entry fields
        {12, 77, "", {dflt, reward}},
        {99, 0, "自定义", {dflt, "自定义"}},
        {99, 0, "", {dflt, reward}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(util.getRewardIconPathAndName(c.type, c.id, c.name), c.expected) << c.type << "/" << c.id;

    // Package types are numbered differently from the reward types above: 4 means diamonds here
    // but tickets there, items are 1 instead of 2, and prizes 6 instead of 12.
    EXPECT_EQ(util.getPackagesIconAndName(4, 0).icon, "images/Task3/diamond.png");
    EXPECT_EQ(util.getPackagesIconAndName(2, 0).icon, "images/Task3/ticket.png");
    EXPECT_EQ(util.getPackagesIconAndName(1, 27).name, "改名卡");
    EXPECT_EQ(util.getPackagesIconAndName(6, 5).name, "充电宝");
    EXPECT_EQ(util.getPackagesIconAndName(13, 0).icon, dflt); // no activity-score row
}

TEST_F(GameClientLibUtilTest, LimitRechargeWindow)
{
    // An empty switch text stands for an offer that was never started, so both answers are false.
    theHallConfigMgr()._gameLimitRechargeSwitch.clear();
    EXPECT_FALSE(util.getGameLimitRechargeBool().inWindow);
    EXPECT_FALSE(util.getGameLimitRechargeBool().bought);
    util.resetGameRechargeTime();
    clock += 1;
    EXPECT_TRUE(util.getGameLimitRechargeBool().inWindow);
    EXPECT_FALSE(util.getGameLimitRechargeBool().bought);
    EXPECT_EQ(util.getGameLimitTime(), 1'700'000'000);
    // The clock is now 1801 seconds past the start, and the window has closed.
    clock += 1800;
    EXPECT_FALSE(util.getGameLimitRechargeBool().inWindow);

    // A second manager shares nothing in memory with the first, so the value can only come from
    // disk. The text holds the start time, then 0 while nothing has been bought.
    HallConfigMgr reread;
    reread.setHostSide({[this] { return dir.string() + "/"; }, {}});
    reread.loadUserConfigValue();
    EXPECT_EQ(reread._gameLimitRechargeSwitch, "1700000000_0");
}

TEST_F(GameClientLibUtilTest, PreferentialOfferPerDay)
{
    std::vector<std::string> shown;
    std::vector<bool> inGame;
    // This double only records its arguments. It returns an empty pointer, so the caller must cope
    // with having no dialog to place.
    util.setOfferDialogs({[&](const nlohmann::json& offer, bool game) {
                              shown.push_back(offer["id"]);
                              inGame.push_back(game);
                              return std::shared_ptr<engine::Node>();
                          },
                          {}});
    // The first call of a day brings the first offer and later calls stay at the second. The
    // in-game flag is passed on without restarting the sequence; the new date does restart it.
    util.showPreRechargeLayer(false);
    util.showPreRechargeLayer(false);
    util.showPreRechargeLayer(true);
    day = "11/15/23";
    util.showPreRechargeLayer(false);
    EXPECT_EQ(shown, (std::vector<std::string>{"first", "second", "second", "first"}));
    EXPECT_EQ(inGame, (std::vector<bool>{false, false, true, false}));

    HallConfigMgr reread;
    reread.setHostSide({[this] { return dir.string() + "/"; }, {}});
    reread.loadUserConfigValue();
    EXPECT_EQ(reread._preferentialRechargeDate, "11/15/23");
    // The count belongs to the saved date: one call on the new day gives 1, not 4.
    EXPECT_EQ(reread._preferentialRechargeCount, 1);
}

TEST_F(GameClientLibUtilTest, AchievementBoxes)
{
    AchievementBox first, second;
    first.Id.value = 1;
    second.Id.value = 2;
    second.ReqPoint.value = 30;
    theHallDataMgr().achievementBoxReward = {first, second};
    // The argument is an Id, not an index: 2 finds the box at index 1, recognisable by its 30
    // points.
    ASSERT_TRUE(util.getAcPtRewardInfo(2));
    EXPECT_EQ(util.getAcPtRewardInfo(2)->ReqPoint.value, 30);
    EXPECT_FALSE(util.getAcPtRewardInfo(3));
    util.setAcPtRewardInfo(1, true);
    // Opening an unknown Id must neither add a box nor mark another one.
    util.setAcPtRewardInfo(3, true);
    EXPECT_TRUE(theHallDataMgr().achievementBoxReward[0].IsOpened);
    EXPECT_FALSE(theHallDataMgr().achievementBoxReward[1].IsOpened);
    EXPECT_EQ(theHallDataMgr().achievementBoxReward.size(), 2u);
    // The data manager is shared too, so the two boxes are cleared for the tests that follow.
    theHallDataMgr().clean();
}

TEST(SeekChildByName, DepthFirstInChildOrderRootIncluded)
{
    auto root = engine::Node::create();
    root->setName("root");
    auto a = engine::Node::create();
    a->setName("a");
    auto deep = engine::Node::create();
    deep->setName("target");
    auto b = engine::Node::create();
    b->setName("target");
    a->addChild(deep);
    root->addChild(a);
    // Two nodes are called "target". The one below `a` is found first because that whole branch is
    // searched before its sibling `b`, although `b` is nearer to the root.
    root->addChild(b);
    EXPECT_EQ(GameClientLibUtil::seekChildByName(root, "root"), root);
    EXPECT_EQ(GameClientLibUtil::seekChildByName(root, "target"), deep);
    EXPECT_EQ(GameClientLibUtil::seekChildByName(root, "none"), nullptr);
    EXPECT_EQ(GameClientLibUtil::seekChildByName(nullptr, "a"), nullptr);
}

} // namespace
} // namespace hall
