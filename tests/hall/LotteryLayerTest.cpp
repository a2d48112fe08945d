// The prize wheel: its arithmetic (slot angles, the stop that lands the drawn slot under the
// pointer, the daily count, the winners list), and the dialog on the scripted web server: what it
// asks, how it turns and lands, what it refuses, the ticker, the panels and closing.
#include "SocialDialogFixture.h"

#include "engine/platform/AudioEngine.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "hall/common/TextUtil.h"
#include "hall/config/ClientString.h"
#include "hall/config/ConfigIds.h"
#include "hall/config/HallConfigMgr.h"
#include "hall/config/HallConstants.h"
#include "hall/config/HallResourceReaders.h"
#include "hall/common/WebAnswer.h"
#include "hall/common/HallScreens.h"
#include "hall/common/ModuleRegistry.h"
#include "hall/mgrs/HallEventType.h"
#include "hall/ui/ExchangeLayer.h"
#include "hall/ui/LotteryLayer.h"
#include "hall/ui/LotteryRules.h"
#include "hall/ui/ReceiveRewardsLayer.h"
#include "hall/ui/RechargeScene.h"
#include "host/fake/FakeConfigMgr.h"
#include "host/fake/FakeMyself.h"
#include "support/GoldenPicture.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>

namespace hall {
namespace {

using Json = nlohmann::json;
namespace R = LotteryRules;

// Builds a slot from the three fields that order and angle depend on. A nullopt sortId makes the
// rules fall back to itemId.
LotterySlot slot(int64_t id, std::optional<int64_t> sortId, int64_t itemId = 0)
{
    LotterySlot s;
    s.LotteryItemId = id;
    s.SortId = sortId;
    s.ItemId = itemId;
    return s;
}

// Brings an angle into 0 up to but not including 360. fmod keeps the sign of its argument, so one
// call is not enough: -35.5 stays -35.5, becomes 324.5 after adding 360, and the outer fmod
// handles sums of 360 or more.
double mod360(double degrees) { return std::fmod(std::fmod(degrees, 360) + 360, 360); }

TEST(LotteryRulesTest, SlotOrderAndAngles)
{
    const auto bySort = R::sortSlots({slot(1, 3), slot(2, 1), slot(3, 2)});
    EXPECT_EQ(bySort[0].LotteryItemId, 2);
    EXPECT_EQ(bySort[2].LotteryItemId, 1);
    // The first slot decides the key for the whole list. It has no SortId, so the ItemIds 5, 2 and
    // 3 give the order 2, 3, 1, and the SortId 9 of the second slot is ignored.
    const auto byItem = R::sortSlots({slot(1, std::nullopt, 5), slot(2, 9, 2), slot(3, std::nullopt, 3)});
    EXPECT_EQ(byItem[0].LotteryItemId, 2) << "by ItemId when the first slot has no SortId";

    struct Case {
        size_t slots;
        LotterySlot slot;
        int step, angle;
    };
    // The step is 360 divided by the slot count in whole degrees, and a slot's angle is its
    // position less one times that step. Seven slots give 51, so SortId 7 stands at 6 * 51 = 306;
    // without a SortId, ItemId 2 gives 51. No slots give 0 and do not divide by zero.
    for (const Case& c : {Case{8, slot(0, 1), 45, 0}, Case{8, slot(0, 3), 45, 90}, Case{7, slot(0, 7), 51, 306},
                          Case{7, slot(0, std::nullopt, 2), 51, 51}, Case{0, slot(0, 1), 0, 0}}) {
        EXPECT_EQ(R::angleStep(c.slots), c.step) << c.slots;
        EXPECT_EQ(R::slotAngle(c.slot, c.slots), c.angle) << c.slots;
    }
}

// Start rotations cover rest, fractions, just under a turn, several turns and a negative angle,
// since a landing can begin wherever the wheel happens to stand.
TEST(LotteryRulesTest, TheStopEndsUnderThePointerFromAnyRotation)
{
    for (double r : {0.0, 0.4, 123.6, 359.9, 1800.7, 7777.2, -35.5})
        for (int angle : {0, 45, 90, 270, 306}) {
            const R::StopPlan plan = R::stopPlan(r, angle);
            // A landing makes at least five full turns (1800 degrees) plus what is needed to reach
            // the slot, and at most 2157.
            EXPECT_GE(plan.total(), 1800) << r << " " << angle;
            EXPECT_LE(plan.total(), 2157) << r << " " << angle;
            // A slot at angle a is under the pointer when the wheel's rotation is 360 - a. From
            // 123.6 towards a slot at 90 the target is 270: a total of 1944 would leave the wheel
            // at 267.6, which is 2.4 short and passes. Going past the target wraps to nearly 360
            // and fails.
            const double under = mod360(360 - angle - mod360(r + plan.total()));
            EXPECT_LT(under, 3) << "at most 3 degrees short of the slot, from " << r << " to " << angle;
        }
}

TEST(LotteryRulesTest, TheDailyCountAndItsDecision)
{
    struct Case {
        const char* day;
        int64_t count, max, chances;
        R::DailyRefusal expected;
    };
    // A count stored for another day does not matter: 9 draws on 20251231 still allow one on
    // 20260101. On the same day 2 of 3 passes and 3 of 3 is capped whatever the chances. A maximum
    // of 0 refuses even a fresh day, and no chances refuse a draw below the cap.
    for (const Case& c : {Case{"20251231", 9, 3, 1, R::DailyRefusal::None}, Case{"20260101", 2, 3, 1, R::DailyRefusal::None},
                          Case{"20260101", 3, 3, 5, R::DailyRefusal::Capped}, Case{"", 0, 0, 5, R::DailyRefusal::Capped},
                          Case{"20260101", 0, 3, 0, R::DailyRefusal::NoChance}})
        EXPECT_EQ(R::dailyCheck(c.day, c.count, "20260101", c.max, c.chances), c.expected) << c.day << " " << c.count;

    // The first draw of a new day starts the count again at 1 instead of adding to the 9 of the
    // day before; a second call on the same day adds one.
    const R::DailyCount fresh = R::afterDraw("20251231", 9, "20260101");
    EXPECT_EQ(fresh.day, "20260101");
    EXPECT_EQ(fresh.count, 1);
    EXPECT_TRUE(fresh.dayChanged);
    const R::DailyCount again = R::afterDraw("20260101", 2, "20260101");
    EXPECT_EQ(again.count, 3);
    EXPECT_FALSE(again.dayChanged);
}

TEST(LotteryRulesTest, ItemGuideKeysAndTheWinnersList)
{
    using Key = std::optional<std::pair<int, int64_t>>;
    // The first pair alone decides the key: {1, 2003} gives {2, 2003} and the following {6, 1} is
    // not used. The pair {2, 77} loses its id and gives {4, 0}. A leading 0 or an empty list gives
    // no key.
    EXPECT_EQ(R::guideKey({{2, 77}}), (Key{{4, 0}}));
    EXPECT_EQ(R::guideKey({{1, 2003}, {6, 1}}), (Key{{2, 2003}}));
    EXPECT_EQ(R::guideKey({{6, 31}}), (Key{{12, 31}}));
    EXPECT_EQ(R::guideKey({{0, 31}}), Key{});
    EXPECT_EQ(R::guideKey({}), Key{});

    // Twenty rows of 40 with 19 gaps of 4 make 876, taller than the view of 240, so the rows are
    // listed twice and the wrap point lies one copy down at -876.
    const R::WinListPlan tall = R::winListPlan(20, 40, 4, 240);
    EXPECT_EQ(tall.rows, 40u);
    EXPECT_FLOAT_EQ(tall.copyHeight, 20 * 40 + 19 * 4);
    EXPECT_FLOAT_EQ(tall.wrap, -tall.copyHeight);
    const R::WinListPlan shortList = R::winListPlan(3, 40, 4, 240);
    EXPECT_EQ(shortList.rows, 3u);
    // Three rows and two gaps make 3 * 40 + 2 * 4 = 128, which fits the view: one copy, starting
    // 128 below its resting place.
    EXPECT_FLOAT_EQ(shortList.start, -128);
    EXPECT_EQ(R::winListPlan(0, 40, 4, 240).rows, 0u);

    // Each step raises the list by one point until it reaches 0. There a looping list jumps back
    // to the wrap point and a short one stays.
    EXPECT_FLOAT_EQ(R::tickerStep(-5, true, -100), -4);
    EXPECT_FLOAT_EQ(R::tickerStep(0, true, -100), -100) << "a tall list loops";
    EXPECT_FLOAT_EQ(R::tickerStep(0, false, -100), 0) << "a short list stays";
}

// The wheel on the scripted web server, on the sample wheel files (lottery id 7, eight slots 101 to
// 108 in SortId order, not-hit slot 102) unless a test writes its own.
class LotteryLayerTest : public testing::SocialDialogFixture {
protected:
    void SetUp() override
    {
        // The base fixture comes first, as the lines below use its host and its web server.
        SocialDialogFixture::SetUp();
        // The process id in the name keeps test processes running side by side out of each other's
        // files.
        m_dir = std::filesystem::temp_directory_path() / ("trelmoor-lottery-" + std::to_string(::getpid()));
        std::filesystem::remove_all(m_dir);
        host().myself().id = 10001;
        host().myself().sessionKey = "key";
        host().setNow(int64_t(engine::ManualWallClock::kDefaultStart)); // the lobby's time: 20260101 here
        // Standard answers for the requests a wheel makes on opening. A test that needs others
        // sets them for the same path before it calls open. Wheel 8 has its own count so that
        // reading the wrong entry shows.
        web->answer("/v2/Lottery/DrawResults", {200, R"({"IsSuccess":true,"Records":[]})", {}});
        web->answer("/v2/Activity/CurrentFeeValue", {200, R"({"IsSuccess":true,"FeeValue":1,"FeeType":0})", {}});
        web->answer("/v2/Login/UserInfo", {200, R"({"IsSuccess":true,"Lottery":[{"Id":7,"Count":2},{"Id":8,"Count":9}]})", {}});
        engine::AudioEngine::instance().reset();
        theAudioMgr().setEffectSwitch(true);
        // The daily count is kept in the user config, which outlives a single test, so it is
        // cleared before and after each one.
        storeDailyCount("", 0);
    }
    void TearDown() override
    {
        storeDailyCount("", 0);
        SocialDialogFixture::TearDown();
        std::filesystem::remove_all(m_dir);
    }
    // The dialog is held here and not in the base fixture, so this override lets go of it.
    void releaseDialog() override { dialog.reset(); }

    // A wheel file of the test's own, read before the sample ones.
    void writeFile(const std::string& name, const Json& content)
    {
        std::filesystem::create_directories((m_dir / name).parent_path());
        std::ofstream(m_dir / name) << content.dump();
        // The test's directory stands first, so its file wins, while anything it does not hold
        // still comes from the sample resources. The readers are then reset so the new file is
        // read; call this before open.
        engine::FileUtils::instance().setSearchPaths({m_dir.string(), TM_RES_DIR});
        theHallResourceReaders().reset();
    }
    // Items get the ids 101, 102 and so on, with ItemId and SortId equal to their position. Item 2
    // alone has ItemType 0 and is the NotHitItem. A nullopt maxCount or a false withId leaves the
    // key out of the file altogether, which is not the same as writing 0.
    static Json wheelFile(size_t slots, std::optional<int64_t> maxCount, bool withId = true)
    {
        Json items = Json::array();
        for (size_t i = 1; i <= slots; ++i)
            items.push_back({{"LotteryItemId", 100 + i}, {"ItemId", i}, {"SortId", i}, {"ItemName", "奖品" + std::to_string(i)},
                             {"ItemCount", 1}, {"ItemType", i == 2 ? 0 : 1}});
        Json file{{"LotteryItems", items}, {"NotHitItem", 102}};
        if (withId)
            file["LotteryId"] = 7;
        if (maxCount)
            file["MaxCount"] = *maxCount;
        return file;
    }

    // Type 0 is the daily wheel, 1 the collection wheel. The half second lets the opening requests
    // be answered before a test looks at the texts.
    void open(int type = 0)
    {
        dialog = LotteryLayer::create(std::nullopt, type);
        scene->addChild(dialog);
        step(0.5);
    }
    void answerDraws(const std::vector<std::string>& bodies, std::chrono::milliseconds delay = {})
    {
        // Each draw request takes the next body in order, and once they are used up the answer is
        // a plain failure, so an unexpected extra draw cannot win. The delay applies to each
        // answer. The route captures this because the bodies live in the fixture.
        m_draws = bodies;
        web->route("/v2/Lottery/DrawResult", [this, delay](const testsupport::ScriptedWebServer::Request&) {
            const std::string body = m_draws.empty() ? R"({"IsSuccess":false})" : m_draws.front();
            if (!m_draws.empty())
                m_draws.erase(m_draws.begin());
            return testsupport::ScriptedWebServer::Answer{200, body, delay};
        });
    }
    size_t requestsTo(std::string_view path) const
    {
        // The whole path is compared, so the winners request to DrawResults is not counted as a
        // DrawResult.
        return size_t(std::ranges::count_if(web->requests(), [&](const auto& r) { return r.path == path; }));
    }
    // Gives null both when the name is not in the dialog and when the widget is of another type.
    template <class T = engine::Node>
    std::shared_ptr<T> widget(const std::string& name) const
    {
        return std::dynamic_pointer_cast<T>(dialog->findDescendantByName(name));
    }
    void tapWidget(const std::string& name) { tap(centreOf(*widget(name))); }
    std::string text(const std::string& name) const { return widget<engine::Text>(name)->getString(); }
    bool drawEnabled() const { return widget<engine::Button>("lottery_btn")->isEnabled(); }
    double rotation() const { return dialog->wheel()->getRotation(); }
    // Looks at the dialog's direct children only, which is where pop-ups opened over the wheel are
    // found.
    template <class T>
    std::shared_ptr<T> childOf() const
    {
        for (const auto& child : dialog->getChildren())
            if (auto typed = std::dynamic_pointer_cast<T>(child))
                return typed;
        return nullptr;
    }
    // The lottery loop's starts ("playMusic") and the stops of those loops ("stopMusic").
    size_t audioCalls(std::string_view op) const
    {
        // The log is read in order, so a stop counts only if its id was noted by an earlier
        // lottery loop; stops of other effects are passed over.
        std::vector<uint32_t> loops;
        size_t stops = 0;
        for (const auto& c : engine::AudioEngine::instance().callLog()) {
            if (c.op == "playEffect" && c.loop && c.path.find("lottery") != std::string::npos)
                loops.push_back(c.id);
            if (c.op == "stopEffect" && std::ranges::find(loops, c.id) != loops.end())
                ++stops;
        }
        return op == "playMusic" ? loops.size() : stops;
    }
    void storeDailyCount(const std::string& day, int64_t count)
    {
        auto& config = theHallConfigMgr();
        // The load comes first because it would otherwise overwrite the two fields set below. Each
        // field is then written out, so memory and stored config agree.
        config.loadUserConfigValue();
        config._lotteryTime = day;
        config._lotteryCount = count;
        config.writeStringUserConfig(ConfigStringValues::CONFIG_STRING_LOTTERY_TIME);
        config.writeIntUserConfig(ConfigUInt32Values::CONFIG_UINT32_LOTTERY_COUNT);
    }

    std::shared_ptr<LotteryLayer> dialog;
    std::filesystem::path m_dir;
    std::vector<std::string> m_draws;
};

TEST_F(LotteryLayerTest, ItAsksForWinnersCostAndChancesAndShowsTheSlots)
{
    open();
    EXPECT_EQ(theHallDataMgr().lotteryId, 7);
    // The order is fixed: winners, cost, then the player's chances. The indexes below rely on it.
    ASSERT_EQ(web->requests().size(), 3u);
    EXPECT_EQ(web->requests()[0].target, "/v2/Lottery/DrawResults?LotteryId=7&PageSize=30&PageIndex=1&AppId=1");
    EXPECT_EQ(web->requests()[1].target, "/v2/Activity/CurrentFeeValue?LotteryId=7");
    EXPECT_EQ(web->requests()[2].target, "/v2/Login/UserInfo?Uid=10001&Key=key&AppId=1");
    EXPECT_TRUE(host().calls().last("PlazaSession", "SendSysSync")) << "the lobby's time";
    EXPECT_EQ(text("item_text_1"), "金币500");
    EXPECT_EQ(text("item_text_8"), "精美水杯");
    EXPECT_EQ(text("lottery_total_num"), "2") << "the chances of wheel 7";
    EXPECT_EQ(text("cost_num"), "/1");
    EXPECT_EQ(widget<engine::ImageView>("cost_img")->getRenderFile().name(), "images/Lottery3/lucky_bag_img.png");
    EXPECT_FALSE(widget("rule_panel")->isVisible());
    EXPECT_FALSE(widget("approach_panel")->isVisible());
    EXPECT_FALSE(widget("lottery_inner_ani")->isVisible());
}

TEST_F(LotteryLayerTest, ADailyDrawLandsOnTheSlotTheServerNamedAndIsCounted)
{
    // A full count from the day before: it must neither block this draw nor be added to, so the
    // count ends at 1.
    storeDailyCount("20251231", 9);
    answerDraws({R"({"IsSuccess":true,"ItemId":103,"Opportunities":1})"});
    open();
    tapWidget("lottery_btn");
    EXPECT_FALSE(drawEnabled());
    EXPECT_FALSE(widget<engine::Button>("rule_btn")->isEnabled());
    // Draw and rules are locked while the wheel turns, but the dialog can still be closed.
    EXPECT_TRUE(widget<engine::Button>("close_btn")->isEnabled());
    EXPECT_TRUE(widget("lottery_inner_ani")->isVisible());
    EXPECT_EQ(audioCalls("playMusic"), 1u);
    step(0.05); // the answer, well within the 3 s wait
    EXPECT_EQ(requestsTo("/v2/Lottery/DrawResult"), 1u);
    EXPECT_EQ(web->requests().back().body, "Uid=10001&Key=key&LotteryId=7&AppId=1");
    EXPECT_EQ(text("lottery_total_num"), "1");
    EXPECT_EQ(theHallConfigMgr()._lotteryTime, dialog->today());
    EXPECT_EQ(theHallConfigMgr()._lotteryCount, 1);
    // The bound is about 25.7 degrees, what a wheel making one turn in 0.7 s covers in the 0.05 s
    // just stepped. A higher value would mean the wheel was already moving before the answer.
    EXPECT_LT(rotation(), 360.0 / 0.7 / 20) << "landing from rest: the wheel never turned slowly";
    const double start = 0;
    // The two steps bracket the end of the landing: still turning 6.25 s after the tap, at rest by
    // 6.45 s.
    step(6.2);
    EXPECT_TRUE(dialog->isSpinning());
    step(0.2);
    EXPECT_FALSE(dialog->isSpinning());
    EXPECT_GE(rotation() - start, 1800);
    EXPECT_LE(rotation() - start, 2157);
    // Item 103 is third of eight, at 2 * 45 = 90 degrees, so the wheel should rest at 360 - 90 =
    // 270 or less than 3 degrees short of it.
    EXPECT_GT(mod360(rotation()), 267);
    EXPECT_LE(mod360(rotation()), 270) << "slot 3 under the pointer";
    EXPECT_TRUE(drawEnabled());
    EXPECT_EQ(audioCalls("stopMusic"), 1u);
    EXPECT_TRUE(childOf<ReceiveRewardsLayer>()) << "a slot that hands something over";
}

TEST_F(LotteryLayerTest, ALateAnswerLandsFromWhereTheSlowTurnsLeftTheWheel)
{
    // Five seconds is longer than the 3 s the wheel waits at rest, so it has begun its slow turn
    // when the answer comes.
    answerDraws({R"({"IsSuccess":true,"ItemId":101,"Opportunities":1})"}, std::chrono::milliseconds(5000));
    open();
    dialog->onLotteryBtnClick();
    step(2.9);
    EXPECT_LT(std::abs(rotation()), 1) << "still for 3 s";
    step(2.05);
    EXPECT_GT(rotation(), 300) << "a slow turn by the time the answer came";
    step(6.4);
    EXPECT_FALSE(dialog->isSpinning());
    // The landing adds its own degrees to the rotation already reached; it does not start again
    // from 0. The lower bound is 360 + 1800 = 2160, with one degree of slack.
    EXPECT_GE(rotation(), 360 + 1800 - 1) << "from one slow turn, the landing's 1800 to 2157 degrees";
    EXPECT_LE(rotation(), 360 + 2157 + 1);
    // Slot 101 stands at angle 0, so its window of 3 degrees ends at a full turn: the wheel reads
    // either just under 360 or, when exact, 0.
    EXPECT_TRUE(mod360(rotation()) > 357 || mod360(rotation()) < 0.001) << rotation();
}

TEST_F(LotteryLayerTest, NothingWonLandsOnTheNotHitSlotWithoutAPopUp)
{
    // ItemId 0 means no prize. The file's not-hit slot is used instead, at 45 degrees, so the
    // wheel rests at 360 - 45 = 315 or just before.
    answerDraws({R"({"IsSuccess":true,"ItemId":0,"Opportunities":1})"});
    open();
    dialog->onLotteryBtnClick();
    step(7);
    EXPECT_GT(mod360(rotation()), 312);
    EXPECT_LE(mod360(rotation()), 315) << "slot 102 sits second";
    EXPECT_FALSE(childOf<ReceiveRewardsLayer>());
}

TEST_F(LotteryLayerTest, ASlotNotOnTheWheelDrawsAgainAtOnceWhileTheWheelTurns)
{
    // Item 999 has no slot to land on. The first answer comes after 4 s and brings a second
    // request, whose answer needs another 4 s, so there is time to watch the wheel turn on between
    // them.
    answerDraws({R"({"IsSuccess":true,"ItemId":999,"Opportunities":1})", R"({"IsSuccess":true,"ItemId":105,"Opportunities":0})"},
                std::chrono::milliseconds(4000));
    open();
    dialog->onLotteryBtnClick();
    step(4.1);
    EXPECT_EQ(requestsTo("/v2/Lottery/DrawResult"), 2u) << "exactly one new draw";
    EXPECT_TRUE(dialog->isSpinning());
    // The count goes up only with an answer the wheel can land on, so one tap costs one draw of
    // the day even though two requests went out.
    EXPECT_EQ(theHallConfigMgr()._lotteryCount, 0) << "not counted";
    const double turning = rotation();
    step(1);
    EXPECT_GT(rotation(), turning) << "the wheel turns on";
    step(10);
    EXPECT_FALSE(dialog->isSpinning());
    EXPECT_GT(mod360(rotation()), 177);
    // Item 105 is fifth of eight, at 4 * 45 = 180 degrees, and 360 - 180 is again 180.
    EXPECT_LE(mod360(rotation()), 180);
    EXPECT_EQ(theHallConfigMgr()._lotteryCount, 1);
}

TEST_F(LotteryLayerTest, ADrawAnswerThisWheelDidNotAskForIsIgnored)
{
    open();
    // The table's quest widget draws through the same answer event.
    theHallEventMgr().sendUiHandler(HallEventType::EVENT_LOTTERY_BTN_CLICK,
                                    WebAnswer::decode(true, Json::parse(R"({"IsSuccess":true,"ItemId":103,"Opportunities":0})")));
    step(7);
    EXPECT_FALSE(dialog->isSpinning());
    EXPECT_FLOAT_EQ(rotation(), 0);
    EXPECT_EQ(dialog->chances(), 2);
    EXPECT_EQ(theHallConfigMgr()._lotteryCount, 0);
    EXPECT_FALSE(childOf<ReceiveRewardsLayer>());
}

TEST_F(LotteryLayerTest, TheDailyCapAndTheChancesRefuseADraw)
{
    writeFile("lottery/lottery.json", wheelFile(8, 3));
    web->answer("/v2/Login/UserInfo", {200, R"({"IsSuccess":true,"Lottery":[{"Id":7,"Count":5}]})", {}});
    // Both the file with MaxCount 3 and the stored count are in place before the dialog opens.
    // Five chances remain, so only the cap can be the reason for the refusal.
    storeDailyCount("20260101", 3);
    open();
    dialog->onLotteryBtnClick();
    EXPECT_EQ(toasts, std::vector<std::string>{std::string(ClientString::STRING_NO_LOTTERY_TORROW_AGAIN)})
        << "the fourth draw of the day, with chances left";
    EXPECT_EQ(requestsTo("/v2/Lottery/DrawResult"), 0u);

    // Now the count is below the cap, 2 of 3, and the chances are 0, so the other refusal is
    // reached. The user info is asked for again to bring the new chances to the open dialog.
    storeDailyCount("20260101", 2);
    web->answer("/v2/Login/UserInfo", {200, R"({"IsSuccess":true,"Lottery":[{"Id":7,"Count":0}]})", {}});
    theTmApiRequest().requestUserLoginInfo();
    step(0.1);
    dialog->onLotteryBtnClick();
    EXPECT_EQ(toasts.back(), ClientString::STRING_NO_LOTTERY_PALY_GAME_AGAIN);
    EXPECT_EQ(requestsTo("/v2/Lottery/DrawResult"), 0u);
}

TEST_F(LotteryLayerTest, AWheelWithoutMaxCountRefusesEveryDailyDraw)
{
    // A missing MaxCount acts like the maximum of 0 in the rules test: refused on the first draw,
    // with the cap's message and no request.
    writeFile("lottery/lottery.json", wheelFile(8, std::nullopt));
    open();
    dialog->onLotteryBtnClick();
    EXPECT_EQ(toasts.back(), ClientString::STRING_NO_LOTTERY_TORROW_AGAIN);
    EXPECT_EQ(requestsTo("/v2/Lottery/DrawResult"), 0u);
}

TEST_F(LotteryLayerTest, AFailedDrawStopsTheWheelAndLeavesTheCount)
{
    storeDailyCount("20260101", 1);
    answerDraws({R"({"IsSuccess":false,"Message":"抽奖次数不足"})"}, std::chrono::milliseconds(3500));
    open();
    dialog->onLotteryBtnClick();
    // The failure comes at 3.5 s, after the slow turn has begun at 3 s, so there is a moving wheel
    // to stop.
    step(3.6);
    const double stopped = rotation();
    EXPECT_EQ(toasts.back(), "抽奖次数不足");
    EXPECT_TRUE(drawEnabled());
    EXPECT_FALSE(widget("lottery_inner_ani")->isVisible());
    EXPECT_EQ(audioCalls("stopMusic"), 1u);
    step(1);
    // No landing follows a failure: a second later the rotation is unchanged, and the stored count
    // is still the 1 set at the start.
    EXPECT_FLOAT_EQ(rotation(), stopped) << "stopped where it stood";
    EXPECT_EQ(theHallConfigMgr()._lotteryCount, 1);
}

TEST_F(LotteryLayerTest, TodayFollowsTheServerTimeThenTheSignInThenTheDevice)
{
    host().disable("PlazaSession", "SendSysSync"); // no time answer
    open();
    EXPECT_FALSE(dialog->serverTime());
    EXPECT_EQ(dialog->today(), "20260101") << "the device clock before any answer";
    // The sign-in day is used while no server time has come. It is set to one day before the
    // device's date so that the two sources cannot be confused.
    theHallDataMgr().signInInfo.Today = 1767225600 - 86400;
    EXPECT_EQ(dialog->today(), "20251231");
    // The sign-in day is still set and points to 20251231, so the result 20260102 shows that the
    // server's time goes first.
    theHallEventMgr().sendUiHandler(HallEventType::EVENT_SERVER_TIME, int64_t(1767225600 + 86400));
    EXPECT_EQ(dialog->serverTime(), 1767225600 + 86400);
    EXPECT_EQ(dialog->today(), "20260102");
    director().getManualWallClock()->advance(3 * 86400);
    EXPECT_EQ(dialog->today(), "20260102") << "today moves only with a time answer";
}

TEST_F(LotteryLayerTest, TheCollectionWheelChargesItsFeeInWealth)
{
    host().myself().wealth = 123456;
    // The fee of 200000 is above the wealth of 123456, so the first draw is refused with an offer
    // to recharge and no request is sent.
    web->answer("/v2/Activity/CurrentFeeValue", {200, R"({"IsSuccess":true,"FeeValue":200000,"FeeType":1})", {}});
    open(1);
    // This wheel is paid for in wealth, so it shows the player's wealth where the daily wheel
    // shows chances and has no need to ask for them.
    EXPECT_EQ(requestsTo("/v2/Login/UserInfo"), 0u);
    EXPECT_EQ(web->requests()[0].target, "/v2/Lottery/DrawResults?LotteryId=8&PageSize=30&PageIndex=1&AppId=1");
    EXPECT_FALSE(widget("approach_panel")) << "the ways to earn belong to the daily wheel";
    EXPECT_EQ(text("lottery_total_num"), TextUtil::wealthConvertion(123456).text());
    EXPECT_TRUE(widget("wan_img")->isVisible());
    EXPECT_FALSE(widget("yi_img")->isVisible());
    EXPECT_EQ(widget<engine::ImageView>("cost_img")->getRenderFile().name(), "images/Misc3/wealth_img.png");

    dialog->onLotteryBtnClick();
    auto box = host::MessageBoxLayer::top();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->getText(), ClientString::STRING_WEALTH_NOT_ENOUGH_RECHARGE);
    EXPECT_EQ(requestsTo("/v2/Lottery/DrawResult"), 0u);
    box->press(HallConstants::MSGBOX_RESULT_OK);
    step(0.1);
    EXPECT_TRUE(childOf<RechargeScene>()) << "the shop over the wheel";

    // Raising the wealth alone does not refresh the dialog; the user update event does. The larger
    // amount also changes the unit picture from wan_img to yi_img.
    host().myself().wealth = 300000000;
    theHallEventMgr().sendUiHandler(HallEventType::EVENT_USER_UPDATE);
    EXPECT_EQ(text("lottery_total_num"), TextUtil::wealthConvertion(300000000).text());
    EXPECT_TRUE(widget("yi_img")->isVisible());
    answerDraws({R"({"IsSuccess":true,"ItemId":205})"});
    dialog->onLotteryBtnClick();
    step(7);
    EXPECT_EQ(requestsTo("/v2/Lottery/DrawResult"), 1u);
    // The window is that of a slot at 180 degrees, as 360 - 180 = 180.
    EXPECT_GT(mod360(rotation()), 177);
    EXPECT_LE(mod360(rotation()), 180);
}

TEST_F(LotteryLayerTest, AKindTwoPrizeOffersTheExchangeAfterItsPopUp)
{
    answerDraws({R"({"IsSuccess":true,"ItemId":108,"Opportunities":1})"});
    open();
    dialog->onLotteryBtnClick();
    step(7);
    ASSERT_TRUE(childOf<ReceiveRewardsLayer>());
    // The exchange is offered only once the reward pop-up is acknowledged; this event stands for
    // the press of its button.
    theHallEventMgr().sendUiHandler(HallEventType::EVENT_RECEIVE_REWARD_BTN_CLICK);
    auto box = host::MessageBoxLayer::top();
    ASSERT_TRUE(box);
    EXPECT_THAT(box->getText(), ::testing::HasSubstr("精美水杯"));
    // The message is a template, so the prize name must appear in it and its placeholder must be
    // gone.
    EXPECT_THAT(box->getText(), ::testing::Not(::testing::HasSubstr("$prizeName$")));
    box->press(HallConstants::MSGBOX_RESULT_OK);
    step(0.1);
    EXPECT_TRUE(childOf<ExchangeLayer>());
}

TEST_F(LotteryLayerTest, WinnersOfATallListAreListedTwiceAndLoop)
{
    Json records = Json::array();
    // The first nickname has six characters, to show shortening to four and two dots; the numbered
    // ones show which row is which.
    for (int i = 0; i < 20; ++i)
        records.push_back({{"Nickname", i == 0 ? "一二三四五六" : "玩家" + std::to_string(i)}, {"ItemName", "金币500"}});
    web->answer("/v2/Lottery/DrawResults", {200, Json{{"IsSuccess", true}, {"Records", records}}.dump(), {}});
    open();
    // The rows are added over time and not all on opening, so the list is counted after a second
    // more.
    EXPECT_TRUE(dialog->isFillingWinners());
    EXPECT_FALSE(widget("waiting_ani")->isVisible());
    step(1);
    auto list = widget<engine::ListView>("win_list");
    ASSERT_EQ(list->getItemCount(), 40u);
    EXPECT_FALSE(dialog->isFillingWinners());
    const auto name = [&](size_t i) {
        return std::dynamic_pointer_cast<engine::Text>(list->getItem(i)->findDescendantByName("nickname"))->getString();
    };
    EXPECT_EQ(name(0), "一二三四..");
    EXPECT_EQ(name(21), "玩家1") << "the second copy";
    // The height of one copy, 20 rows and 19 gaps, worked out from the real row height and margin.
    // It is also how far the list jumps back.
    const float h = 20 * list->getItem(0)->getContentSize().height + 19 * list->getItemsMargin();
    float last = list->getInnerContainerPosition().y;
    bool jumped = false;
    // At 50 points a second each step of 0.1 s moves the list 5 points, so h / 5 steps cover one
    // copy and 20 more leave room to see the jump.
    for (int i = 0; i < int(h / 5) + 20; ++i) {
        step(0.1);
        const float y = list->getInnerContainerPosition().y;
        if (y < last - 10) {
            // After the jump to -h the list may rise up to 5 points within the same 0.1 s, hence
            // the bound. The other branch allows one extra point for a tick falling on either side
            // of a step.
            EXPECT_LE(y, -h + 5.01f) << "the loop point";
            jumped = true;
        }
        else
            EXPECT_LE(y - last, 6.01f) << "50 points a second";
        last = y;
    }
    EXPECT_TRUE(jumped);
}

TEST_F(LotteryLayerTest, AShortWinnersListRisesOnceAndStays)
{
    web->answer("/v2/Lottery/DrawResults",
                {200, R"({"IsSuccess":true,"Records":[{"Nickname":"a","ItemName":"x"},{"Nickname":"b","ItemName":"y"},{"Nickname":"c","ItemName":"z"}]})", {}});
    open();
    auto list = widget<engine::ListView>("win_list");
    step(0.1);
    ASSERT_EQ(list->getItemCount(), 3u);
    EXPECT_LT(list->getInnerContainerPosition().y, -100);
    // Ten seconds at 50 points a second is far more than three rows need, so the list has reached
    // 0; one second more shows that it does not loop.
    step(10);
    EXPECT_FLOAT_EQ(list->getInnerContainerPosition().y, 0);
    step(1);
    EXPECT_FLOAT_EQ(list->getInnerContainerPosition().y, 0);
}

TEST_F(LotteryLayerTest, WithoutALotteryIdNothingIsAskedOrDrawn)
{
    writeFile("lottery/lottery.json", wheelFile(7, 3, false));
    open();
    EXPECT_EQ(requestsTo("/v2/Lottery/DrawResults"), 0u);
    EXPECT_EQ(requestsTo("/v2/Activity/CurrentFeeValue"), 0u);
    EXPECT_TRUE(widget("waiting_ani")->isVisible());
    dialog->onLotteryBtnClick();
    EXPECT_EQ(requestsTo("/v2/Lottery/DrawResult"), 0u);
    // The slots are still read and shown. The missing id stops only what would have to name the
    // wheel to the server.
    EXPECT_EQ(dialog->slots().size(), 7u);
}

TEST_F(LotteryLayerTest, RulesAndWaysToEarnComeFromTheirModules)
{
    int approached = 0;
    struct Approach : LotteryApproachModule {
        int& count;
        explicit Approach(int& c) : count(c) {}
        void approachTo() override { ++count; }
    };
    theModuleRegistry().addModule<LotteryApproachModule>("lottery.approach_rule_1",
                                                         [&] { return std::make_shared<Approach>(approached); });
    open();
    dialog->onActivityRuleBtnClick();
    EXPECT_TRUE(widget("rule_panel")->isVisible());
    // Without a rule module the panel still opens and the gap is only logged. Registering one
    // afterwards is enough for the next click, as the module is looked up at click time.
    EXPECT_EQ(logged("no this rule"), 1u);
    theModuleRegistry().addModule<LotteryRuleModule>("lottery.rule", [] {
        auto rule = std::make_shared<LotteryRuleModule>();
        rule->info = "每天登录可获得1次抽奖机会。";
        return rule;
    });
    dialog->onActivityRuleBtnClick();
    EXPECT_EQ(text("rule_text"), "每天登录可获得1次抽奖机会。");

    dialog->onRightTopBtnClick();
    auto view = widget<engine::ScrollView>("approach_scrollView");
    ASSERT_EQ(view->getChildrenCount(), 3u);
    const auto row = [&](size_t i) { return view->getChildren()[i]; };
    EXPECT_EQ(std::dynamic_pointer_cast<engine::Text>(row(0)->findDescendantByName("way_text"))->getString(), "每日登录");
    EXPECT_FALSE(row(0)->findDescendantByName("approach_btn")->isVisible());
    // y grows upwards, so the first way to earn has the greater y.
    EXPECT_GT(row(0)->getPositionY(), row(1)->getPositionY()) << "top down";
    // The second row leads to the module registered under approach_rule_1. The third has no module
    // here, so its tap is logged like the missing rule, which brings that log count to 2.
    tap(centreOf(*row(1)->findDescendantByName("approach_btn")));
    EXPECT_EQ(approached, 1);
    tap(centreOf(*row(2)->findDescendantByName("approach_btn")));
    EXPECT_EQ(logged("no this rule"), 2u) << "approach 2 is not registered here";
}

TEST_F(LotteryLayerTest, ClosingMidSpinTellsThePopUpQueueAndDropsTheAnswer)
{
    answerDraws({R"({"IsSuccess":true,"ItemId":103,"Opportunities":1})"}, std::chrono::milliseconds(1000));
    host().configMgr().switchOptions = HallConstants::SWITCH_OPT_POPUP_HIDE;
    host().configMgr().setBoolConfigDefault(static_cast<int>(ConfigBoolValues::CONFIG_BOOL_SHOW_LOTTERY), true);
    theHallEventMgr().registerPopUpHandler();
    // Makes sure the queue does hold "lottery" beforehand; otherwise its absence after closing
    // would prove nothing.
    ASSERT_THAT(theHallEventMgr().popUpEvents(), ::testing::Contains("lottery"));
    open();
    dialog->onLotteryBtnClick();
    // The dialog is closed well before the answer, which is due 1 s after the click. The last step
    // runs past that moment, so the answer arrives with the dialog gone.
    step(0.2);
    pressBack();
    step(0.5);
    EXPECT_FALSE(dialog->getParent());
    EXPECT_THAT(theHallEventMgr().popUpEvents(), ::testing::Not(::testing::Contains("lottery")));
    EXPECT_EQ(audioCalls("stopMusic"), 1u);
    step(2);
    EXPECT_EQ(theHallConfigMgr()._lotteryCount, 0) << "an answer after closing is dropped";
}

TEST_F(LotteryLayerTest, Screenshot)
{
    web->answer("/v2/Lottery/DrawResults",
                {200, R"({"IsSuccess":true,"Records":[{"Nickname":"牌友甲","ItemName":"金币500"},{"Nickname":"牌友乙","ItemName":"钻石2"}]})", {}});
    open();
    // Gives the winners time to arrive and be listed, so the picture is taken of a filled dialog.
    step(1);
    testsupport::expectLooksLikeGolden(testsupport::halfSizePicture(*scene, {0, 0, 0, 255}),
                                       std::string(TM_TEST_DATA_DIR) + "/hall/screens/lottery_layer.png", 6,
                                       682 * 384 * 4 / 200);
}

} // namespace
} // namespace hall
