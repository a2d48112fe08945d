// The hall's prize wheel page: made through the module registry in both builds and both types,
// and what it does unlike the card game's wheel (the time sync only where offered, the item
// guide after a hit, reward pictures fitted to their box), on the scripted web server.
#include "hall/SocialDialogFixture.h"

#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "hall/mgrs/GameClientLibUtil.h"
#include "hall/config/ConfigIds.h"
#include "hall/config/HallConfigMgr.h"
#include "hall/config/HallConstants.h"
#include "hall/config/HallResourceReaders.h"
#include "hall/common/HallScreens.h"
#include "hall/common/ModuleRegistry.h"
#include "hall/mgrs/HallEventType.h"
#include "hall/ui/PropGuideLayer.h"
#include "hall/ui/ReceiveRewardsLayer.h"
#include "host/GameRoom.h"
#include "host/RoomInfo.h"
#include "host/fake/FakeGameAppRuntime.h"
#include "host/fake/FakeMyself.h"
#include "host/fake/FakePlazaController.h"
#include "host/fake/FakeRoomSession.h"
#include "plugin/PluginModules.h"
#include "plugin/tmPluginNewLottery/NewLotteryLayer.h"
#include "support/GoldenPicture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace plugin {
namespace {

// The inner fmod keeps the sign of its argument, so 360 is added and the result reduced again to
// land in [0, 360): -90 becomes 270, and 1000.5 becomes 280.5.
double mod360(double degrees) { return std::fmod(std::fmod(degrees, 360) + 360, 360); }

// Holds one wheel page at a time. A test scripts its web answers first, then calls open(), and
// only then draw(), which presses the button of the page that open() made.
class NewLotteryLayerTest : public hall::testing::SocialDialogFixture {
protected:
    void SetUp() override
    {
        SocialDialogFixture::SetUp();
        hall::theHallResourceReaders().reset();
        plugin::registerModules(hall::theModuleRegistry());
        host().myself().id = 10001;
        host().myself().sessionKey = "key";
        host().setNow(int64_t(engine::ManualWallClock::kDefaultStart));
        // Default answers for the requests a test does not care about. A test that needs another
        // answer scripts the same path again before open().
        web->answer("/v2/Lottery/DrawResults", {200, R"({"IsSuccess":true,"Records":[]})", {}});
        web->answer("/v2/Activity/CurrentFeeValue", {200, R"({"IsSuccess":true,"FeeValue":1,"FeeType":0})", {}});
        web->answer("/v2/Login/UserInfo", {200, R"({"IsSuccess":true,"Lottery":[{"Id":7,"Count":5}]})", {}});
        // The draw count and its time live in the user config, so a count left by an earlier test
        // would otherwise carry over into this one.
        resetDailyCount();
    }
    void TearDown() override
    {
        resetDailyCount();
        SocialDialogFixture::TearDown();
    }
    // Drops the test's own strong reference, which would keep the page alive after the scene has
    // let go of it.
    void releaseDialog() override { page.reset(); }
    static void resetDailyCount()
    {
        auto& config = hall::theHallConfigMgr();
        // The stored values are loaded first, then the two lottery fields are cleared and each is
        // written back, so that memory and storage agree.
        config.loadUserConfigValue();
        config._lotteryTime.clear();
        config._lotteryCount = 0;
        config.writeStringUserConfig(hall::ConfigStringValues::CONFIG_STRING_LOTTERY_TIME);
        config.writeIntUserConfig(hall::ConfigUInt32Values::CONFIG_UINT32_LOTTERY_COUNT);
    }

    // Type 0 is the daily wheel and type 1 the collection wheel. The half second afterwards gives
    // the page time to enter and take its first answers.
    void open(int type = 0)
    {
        page = std::dynamic_pointer_cast<NewLotteryLayer>(hall::nodeOf(hall::theModuleRegistry().create<hall::LotteryScreen>(
            "plugin.tmPluginNewLottery.src.64bit.NewLotteryLayer", std::nullopt, type)));
        // The cast gives null if the registry made another class. ASSERT_TRUE returns from this
        // helper only, not from the test that called it.
        ASSERT_TRUE(page);
        scene->addChild(page, 10);
        step(0.5);
    }
    void draw(const std::string& answer)
    {
        // The answer must be in place before the press that sends the request. The 7.5 seconds
        // outlast the spin, so callers can check the resting angle and the pop-up at once.
        web->answer("/v2/Lottery/DrawResult", {200, answer, {}});
        page->onLotteryBtnClick();
        step(7.5);
    }
    // Looks at the scene's direct children only and returns the first match. Null means none,
    // which the tests use to show that no guide opened.
    template <class T>
    std::shared_ptr<T> sceneChild() const
    {
        for (const auto& child : scene->getChildren())
            if (auto typed = std::dynamic_pointer_cast<T>(child))
                return typed;
        return nullptr;
    }
    // The reward pop-up hangs on the page itself, not on the scene as the item guide does, so it
    // needs its own search.
    std::shared_ptr<hall::ReceiveRewardsLayer> rewards() const
    {
        for (const auto& child : page->getChildren())
            if (auto typed = std::dynamic_pointer_cast<hall::ReceiveRewardsLayer>(child))
                return typed;
        return nullptr;
    }

    std::shared_ptr<NewLotteryLayer> page;
};

TEST_F(NewLotteryLayerTest, TheOpenersGetThePageInBothBuildsAndBothTypes)
{
    for (bool wide : {false, true}) {
        host().plazaController().sixtyFourBit = wide;
        auto daily = std::dynamic_pointer_cast<NewLotteryLayer>(hall::GameClientLibUtil::requireLottery());
        ASSERT_TRUE(daily) << wide;
        EXPECT_EQ(daily->lotteryType(), 0);
        EXPECT_EQ(daily->getName(), "NewLotteryLayer");
        // The wide build only adds "64bit." before the class name:
        // "plugin.tmPluginNewLottery.src.64bit.NewLotteryLayer" against
        // "plugin.tmPluginNewLottery.src.NewLotteryLayer".
        const std::string name = std::string("plugin.tmPluginNewLottery.src.") + (wide ? "64bit." : "") + "NewLotteryLayer";
        auto collection = std::dynamic_pointer_cast<NewLotteryLayer>(
            hall::nodeOf(hall::theModuleRegistry().create<hall::LotteryScreen>(name, std::nullopt, 1)));
        ASSERT_TRUE(collection) << name;
        EXPECT_EQ(collection->lotteryType(), 1);
    }
}

TEST_F(NewLotteryLayerTest, TheTimeIsAskedForOnlyWhereTheSessionOffersIt)
{
    // Has to be switched off before open(), because the page asks for the time while it is being
    // opened.
    host().disable("PlazaSession", "SendSysSync");
    open();
    EXPECT_FALSE(host().calls().last("PlazaSession", "SendSysSync")) << "this host has no time sync";
    EXPECT_FALSE(page->serverTime());
    // open() overwrites the page pointer, so the first page is taken off the scene here or it
    // would stay beside the second.
    page->removeFromParent();
    host().enable("PlazaSession", "SendSysSync");
    open();
    EXPECT_TRUE(host().calls().last("PlazaSession", "SendSysSync"));
    EXPECT_EQ(page->serverTime(), int64_t(engine::ManualWallClock::kDefaultStart));
    EXPECT_TRUE(page->findDescendantByName("lottery_items")) << "the package's own layout";
}

TEST_F(NewLotteryLayerTest, AHitLandsFromAnyRotationAndOpensTheItemGuide)
{
    open();
    // 1000.5 is two full turns and 280.5 degrees, so the wheel starts neither at zero nor on a
    // whole turn. The landing angle must still fall in (267, 270].
    page->wheel()->setRotation(1000.5f);
    draw(R"({"IsSuccess":true,"ItemId":103,"Opportunities":4,"GiftPkgModel":[{"Type":1,"Id":2}]})");
    EXPECT_GT(mod360(page->wheel()->getRotation()), 267);
    EXPECT_LE(mod360(page->wheel()->getRotation()), 270);
    ASSERT_TRUE(rewards());
    auto guide = sceneChild<hall::PropGuideLayer>();
    ASSERT_TRUE(guide) << "an item the guide knows (key 2, 2)";
    EXPECT_EQ(guide->scheme(), "tmgame://goto_plazaMessage?from=guide");
}

TEST_F(NewLotteryLayerTest, NoItemGuideWithoutAGiftPackageForAnUnknownOneOrAtATable)
{
    open();
    draw(R"({"IsSuccess":true,"ItemId":101,"Opportunities":4})");
    // Proves that the draw itself succeeded, so the absent guide is due to the absent gift
    // package.
    EXPECT_TRUE(rewards()) << "the reward pop-up still shows";
    EXPECT_FALSE(sceneChild<hall::PropGuideLayer>());
    draw(R"({"IsSuccess":true,"ItemId":101,"Opportunities":3,"GiftPkgModel":[{"Type":6,"Id":31}]})");
    EXPECT_FALSE(sceneChild<hall::PropGuideLayer>()) << "no guide for prize 31";

    // Builds a running game: a session with a game room, and a game app started on it.
    // checkInGame() is asserted before the draw so that the last case really runs at a table.
    auto room = std::make_shared<host::RoomInfo>();
    room->id = 5;
    auto session = std::make_shared<host::FakeRoomSession>(host(), room);
    session->setGameRoom(std::make_shared<host::GameRoom>());
    auto entry = host().runtime().registerGameEntry(230, [](const host::GameAppStart&) {});
    host().runtime().startAppOnSession(230, session, false);
    step(0.1);
    ASSERT_TRUE(hall::GameClientLibUtil::checkInGame());
    draw(R"({"IsSuccess":true,"ItemId":101,"Opportunities":2,"GiftPkgModel":[{"Type":2,"Id":0}]})");
    EXPECT_FALSE(sceneChild<hall::PropGuideLayer>()) << "none at a table";
}

TEST_F(NewLotteryLayerTest, TheCollectionPageChargesAMissingFeeAsNothingAndFitsItsRewardPicture)
{
    host().myself().wealth = 0;
    // FeeValue is left out on purpose. With a wealth of 0 as well, the single draw request below
    // shows that a missing fee counts as 0 and does not stop a player who has nothing.
    web->answer("/v2/Activity/CurrentFeeValue", {200, R"({"IsSuccess":true,"FeeType":1})", {}});
    open(1);
    EXPECT_EQ(page->feeValue(), 0);
    draw(R"({"IsSuccess":true,"ItemId":201})");
    EXPECT_EQ(std::ranges::count_if(web->requests(), [](const auto& r) { return r.path == "/v2/Lottery/DrawResult"; }), 1);
    ASSERT_TRUE(rewards());
    step(1);
    auto picture = std::dynamic_pointer_cast<engine::ImageView>(rewards()->findDescendantByName("wealth_img"));
    ASSERT_TRUE(picture);
    EXPECT_FALSE(picture->isIgnoreContentAdaptWithSize()) << "fitted, unlike the card game's collection wheel";
}

TEST_F(NewLotteryLayerTest, ClosingDuringASpinEndsCleanly)
{
    // The answer takes 1 second. The page closes at 0.3 and is gone by 0.8, so the answer comes
    // during the last 3 seconds, when it must not raise the count that SetUp cleared.
    web->answer("/v2/Lottery/DrawResult", {200, R"({"IsSuccess":true,"ItemId":103,"Opportunities":4})", std::chrono::milliseconds(1000)});
    open();
    page->onLotteryBtnClick();
    step(0.3);
    page->onClose();
    step(0.5);
    EXPECT_FALSE(page->getParent());
    step(3);
    EXPECT_EQ(hall::theHallConfigMgr()._lotteryCount, 0) << "the late answer finds no page";
}

TEST_F(NewLotteryLayerTest, Screenshot)
{
    host().myself().wealth = 1234567;
    web->answer("/v2/Activity/CurrentFeeValue", {200, R"({"IsSuccess":true,"FeeValue":50000,"FeeType":1})", {}});
    web->answer("/v2/Lottery/DrawResults",
                {200, R"({"IsSuccess":true,"Records":[{"Nickname":"牌友甲","ItemName":"金币5000"},{"Nickname":"牌友乙","ItemName":"精美水杯"}]})", {}});
    open(1);
    step(1);
    // The last argument is one two-hundredth of the bytes in a 682 by 384 RGBA picture: 1047552 /
    // 200 gives 5237 in integer division.
    testsupport::expectLooksLikeGolden(testsupport::halfSizePicture(*scene, {0, 0, 0, 255}),
                                       std::string(TM_TEST_DATA_DIR) + "/plugin/screens/new_lottery_layer.png", 6,
                                       682 * 384 * 4 / 200);
}

} // namespace
} // namespace plugin
