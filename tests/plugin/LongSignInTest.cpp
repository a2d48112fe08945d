/*
 * Drives the 28-day sign-in page against a scripted web server, where a GET on the player's path
 * answers the state and a POST on the same path signs in. The fixture sets the player id, session
 * key and app id that go into the requests, and records reward pop-ups instead of showing them. A
 * test scripts an answer, opens the page, lets time step, then checks widgets, toasts, analytics
 * and request counts. Both requests share one path and the latest scripted answer counts, so the
 * state must have arrived before the sign-in answer is scripted.
 */
#include "engine/base/WallClock.h"
#include "engine/network/HttpClient.h"
#include "engine/actions/Timeline.h"
#include "engine/ui/TextAtlas.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "hall/HallUiFixture.h"
#include "hall/mgrs/GameClientLibUtil.h"
#include "hall/core/TmApiRequest.h"
#include "hall/core/TmClientLogic.h"
#include "hall/common/WebAnswer.h"
#include "hall/common/ModuleRegistry.h"
#include "hall/mgrs/HallEventType.h"
#include "hall/mgrs/UiHandlerOwner.h"
#include "hall/ui/PropGuideLayer.h"
#include "hall/ui/ToastLayer.h"
#include "hall/config/HallConfigMgr.h"
#include "hall/mgrs/HallDataMgr.h"
#include "host/fake/FakeAnalyticsMgr.h"
#include "host/fake/FakeConfigMgr.h"
#include "host/fake/FakeMyself.h"
#include "plugin/PluginModules.h"
#include "plugin/tmPluginLongSignIn/CountRange.h"
#include "plugin/tmPluginLongSignIn/LongSignInLayer.h"
#include "plugin/tmPluginLongSignIn/SignInGiftModule.h"
#include "support/GoldenPicture.h"
#include "support/ScriptedWebServer.h"

#include <nlohmann/json.hpp>

namespace plugin {
namespace {

using Json = nlohmann::json;
using Server = testsupport::ScriptedWebServer;

constexpr int64_t kDay = 24 * 3600;
// The 1001 must equal the player id given in SetUp, or the scripted answers and the request counts
// would miss the page's requests.
constexpr const char* kPath = "/v2/SignIn/ClassId/28/UserId/1001";

// The test clock's start, 2026-01-01 08:00 local (UTC+8), and days before it.
int64_t daysAgo(int n) { return static_cast<int64_t>(engine::ManualWallClock::kDefaultStart) - n * kDay; }

// Builds one daily gift per day whose count is 100 times the day, so a label shows which day it
// came from: day 14 gives 1400.
Json rewards(int days = 28)
{
    Json list = Json::array();
    for (int d = days; d >= 1; --d) // out of order: the page sorts them
        list.push_back({{"Param", d}, {"TriggerType", 3}, {"Gifts", {{{"Type", 0}, {"ItemId", 0}, {"Count", 100 * d}}}}});
    // A second entry for day 1 with another trigger type. It must not be taken for the daily gift:
    // on day 1 the tile is expected to show 100, not 9.
    list.push_back({{"Param", 1}, {"TriggerType", 1}, {"Gifts", {{{"Type", 11}, {"ItemId", 0}, {"Count", 9}}}}});
    return list;
}

// A state answer with `signed` dates, the last `lastToday` days ago... : dates oldest first.
std::string stateAnswer(int signedDays, bool lastToday)
{
    Json dates = Json::array();
    // The dates are consecutive and end today or yesterday. Three signed days give 3, 2 and 1 days
    // ago without today, or 2, 1 and 0 days ago with it.
    for (int i = 0; i < signedDays; ++i)
        dates.push_back(daysAgo(signedDays - i - (lastToday ? 1 : 0)));
    return Json{{"IsSuccess", true}, {"Message", ""}, {"SignInDates", dates}, {"Today", daysAgo(0)},
                {"TotalSignInTimes", signedDays}, {"Rewards", rewards()}}
        .dump();
}

class LongSignInTest : public hall::testing::HallUiFixture {
protected:
    void SetUp() override
    {
        HallUiFixture::SetUp();
        m_server = std::make_unique<Server>();
        hall::theTmApiRequest().load(m_server->baseUrl(), m_server->url("/update"));
        host().myself().id = 1001;
        host().myself().sessionKey = "k1";
        host().configMgr().appId = 7;
        plugin::registerModules(hall::theModuleRegistry());
        // The rewards screen is registered as a recorder: it keeps the list it is given and
        // returns no screen, so tests can read what would have been shown.
        hall::theModuleRegistry().addScreen<hall::RewardsScreen>(
            std::string(hall::UIBehave) + ".ui.ReceiveRewardsLayer",
            [this](hall::RewardList list, std::optional<engine::Color4B>) {
                m_rewards.push_back(list);
                return std::shared_ptr<hall::RewardsScreen>();
            });
        // By default nothing has been signed yet, which makes today day 1.
        m_server->answer(kPath, {200, stateAnswer(0, false)});
    }
    void TearDown() override
    {
        // The page leaves the scene and is released first, while the hall and the server it talks
        // to still exist. The HTTP client is reset last, after the server is gone.
        if (m_page)
            m_page->removeFromParent();
        m_page.reset();
        HallUiFixture::TearDown();
        m_server.reset();
        engine::HttpClient::instance().reset();
    }
    std::shared_ptr<LongSignInLayer> open()
    {
        // Any earlier page is dropped, so each call gives a new page. The cached state survives
        // this because it is kept in the hall data manager's signInInfo, not in the page.
        if (m_page)
            m_page->removeFromParent();
        m_page = std::dynamic_pointer_cast<LongSignInLayer>(hall::GameClientLibUtil::requireSignIn());
        EXPECT_TRUE(m_page);
        if (!m_page)
            return nullptr;
        scene->addChild(m_page);
        step(0.5);
        return m_page;
    }
    size_t requestsTo(const std::string& method) const
    {
        size_t n = 0;
        for (const auto& r : m_server->requests())
            n += r.method == method && r.path == kPath;
        return n;
    }
    std::vector<std::string> analytics()
    {
        std::vector<std::string> names;
        for (const auto& e : host().analyticsMgr().events)
            if (e.label == LongSignInLayer::kAnalyticsLabel)
                names.push_back(e.name);
        return names;
    }
    template <class T = engine::Node>
    std::shared_ptr<T> widget(const std::string& path) const
    {
        // Searches below m_page, so a page must have been opened first. The result is null when
        // the path is missing or the widget has another type.
        return std::dynamic_pointer_cast<T>(m_page->findDescendantByPath(path));
    }
    // True only for a visible node with a running timeline, so a hidden frame whose animation
    // still runs counts as not playing. A null node gives false.
    static bool playing(const std::shared_ptr<engine::Node>& node)
    {
        auto timeline = node ? engine::Timeline::embeddedIn(*node) : nullptr;
        return node && node->isVisible() && timeline && timeline->isPlaying();
    }
    static std::string lastToast(engine::Scene& on)
    {
        std::string text;
        for (const auto& child : on.getChildren())
            if (auto toast = std::dynamic_pointer_cast<hall::ToastLayer>(child))
                text = toast->text();
        return text;
    }

    std::unique_ptr<Server> m_server;
    std::shared_ptr<LongSignInLayer> m_page;
    std::vector<hall::RewardList> m_rewards;
};

TEST_F(LongSignInTest, RequestAddressesAndBodies)
{
    EXPECT_EQ(LongSignInModule::address("https://api.test", "9", 1001) + "?" + LongSignInModule::credentials("k1", 7),
              "https://api.test/v2/SignIn/ClassId/9/UserId/1001?SessionKey=k1&AppId=7");
    EXPECT_EQ(LongSignInModule::credentials("k1", 7), "SessionKey=k1&AppId=7");
    EXPECT_EQ(LongSignInModule::address("https://api.test", "a/b", 1001), "https://api.test/v2/SignIn/ClassId/a%2Fb/UserId/1001")
        << "a class id stays one path segment";
    // The "&" and "=" inside the key become %26 and %3D; unescaped, the key would split into a
    // further form field.
    EXPECT_EQ(LongSignInModule::credentials("k&y=1", 7), "SessionKey=k%26y%3D1&AppId=7");

    // As they go over the wire, and without the five-day dialog's hub events.
    int fiveDay = 0;
    hall::UiHandlerOwner listener{"test"};
    // Both handlers raise one counter, which must stay 0: the page makes its requests without
    // sending the events that the five-day dialog listens for.
    hall::theHallEventMgr().registerUiHandler(hall::HallEventType::EVENT_SIGNININFO, listener, [&](const hall::WebAnswer&) { ++fiveDay; });
    hall::theHallEventMgr().registerUiHandler(hall::HallEventType::EVENT_SIGNIN, listener, [&](const hall::WebAnswer&) { ++fiveDay; });
    auto page = open();
    m_server->answer(kPath, {200, R"({"IsSuccess":true,"Message":""})"});
    tap(centreOf(*widget("main_bg/sign_btn")));
    step(0.5);
    ASSERT_EQ(m_server->requests().size(), 2u);
    EXPECT_EQ(m_server->requests()[0].method, "GET");
    // The GET carries the credentials in its query, while the POST goes to the bare path and
    // carries the same text in its body.
    EXPECT_EQ(m_server->requests()[0].target, std::string(kPath) + "?SessionKey=k1&AppId=7");
    EXPECT_EQ(m_server->requests()[1].method, "POST");
    EXPECT_EQ(m_server->requests()[1].target, kPath);
    EXPECT_EQ(m_server->requests()[1].body, "SessionKey=k1&AppId=7");
    EXPECT_EQ(fiveDay, 0);
    EXPECT_EQ(logged("SessionKey=k1"), 0u) << "the key is never logged";
}

TEST_F(LongSignInTest, TheCacheHoldsForAnHourOfOneLocalDay)
{
    // The state needs at least one signed date here, since an empty list is not served from the
    // cache, as the end of the test shows.
    m_server->answer(kPath, {200, stateAnswer(3, false)});
    open();
    open();
    EXPECT_EQ(requestsTo("GET"), 1u) << "the same day within the hour";
    // Exactly 3600 seconds is already too old, so the cache holds for less than a full hour.
    director().getManualWallClock()->advance(3600);
    open();
    EXPECT_EQ(requestsTo("GET"), 2u) << "an hour later";
    // 23:59:50 local, then past midnight.
    director().getManualWallClock()->set(engine::ManualWallClock::kDefaultStart + 16 * 3600 - 10);
    open();
    EXPECT_EQ(requestsTo("GET"), 3u);
    // Only 20 seconds pass, far less than the hour, so the new request can come only from the
    // change of local day.
    director().getManualWallClock()->advance(20);
    open();
    EXPECT_EQ(requestsTo("GET"), 4u) << "past local midnight";

    m_server->answer(kPath, {200, stateAnswer(0, false)});
    // This makes the fourth answer expire. Both pages opened next then ask for themselves, which
    // takes the count from 4 to 6.
    director().getManualWallClock()->advance(3600);
    open();
    open();
    EXPECT_EQ(requestsTo("GET"), 6u) << "an empty date list always asks";
}

TEST_F(LongSignInTest, RangesChooseTheGiftsPicture)
{
    struct Case {
        const char* range;
        double count;
        bool in;
    };
    // A square bracket includes its end and a round one leaves it out: 10 is outside [1,10) but
    // inside [10,+∞). [2,2] still holds the single value 2.
    for (const Case& c : {Case{"[1,10)", 9, true}, Case{"[1,10)", 10, false}, Case{"[10,+∞)", 10, true},
                          Case{"(0,5]", 0, false}, Case{"(0,5]", 5, true}, Case{"(-∞,+∞)", -3, true},
                          Case{"[2,2]", 2, true}, Case{"(2,3)", 2, false}}) {
        auto range = CountRange::parse(c.range);
        ASSERT_TRUE(range) << c.range;
        EXPECT_EQ(range->contains(c.count), c.in) << c.range << " " << c.count;
    }
    // These lack the comma, have a lower end that is no number, are empty, or stop before the
    // upper end; each must fail to parse instead of giving a partial range.
    for (const char* bad : {"[1 10)", "[a,3]", "", "[1,"})
        EXPECT_FALSE(CountRange::parse(bad)) << bad;

    SignInGiftModule gifts;
    gifts.initModule();
    const auto wealth = [](int64_t count) { return SignInGift{0, 0, count}; };
    // 999 and 1000 lie on either side of the border between two pictures, so a bracket of the
    // wrong kind in the table would show here.
    EXPECT_EQ(gifts.getGiftShowImage(wealth(999)), "plugin/tmPluginLongSignIn/res/gifts/wealth_1.png");
    EXPECT_EQ(gifts.getGiftShowImage(wealth(1000)), "plugin/tmPluginLongSignIn/res/gifts/wealth_2.png");
    EXPECT_EQ(gifts.getGiftAnimImage(wealth(0)), SignInGiftModule::kDefaultImage) << "no range holds 0";
    EXPECT_EQ(gifts.getGiftShowImage({11, 0, 3}), "plugin/tmPluginLongSignIn/res/gifts/diamond.png");
    EXPECT_EQ(gifts.getGiftName({11, 0, 3}), "钻石");
    // A gift missing from the table still gets a name, built from its type and item id as "2.15",
    // and the default picture.
    const SignInGift unknown{2, 15, 1};
    EXPECT_EQ(gifts.getGiftName(unknown), "未知物品2.15");
    EXPECT_EQ(gifts.getGiftShowImage(unknown), SignInGiftModule::kDefaultImage);
    // Type and item id are packed into one number: 2 × 100000000 + 15 = 200000015.
    EXPECT_EQ(SignInGiftModule::keyOf(2, 15), 200000015);
}

TEST_F(LongSignInTest, TheDayAndTheWeekFollowTheSignedDates)
{
    struct Case {
        int dates;
        bool lastToday;
        int current;
        bool signedToday;
    };
    // The current day is the number of signed dates, plus one if today is not among them, and at
    // most 28. So 6 dates without today give day 7, 7 with today also give 7, and both 28 without
    // and 29 with today stay at 28.
    for (const Case& c : {Case{0, false, 1, false}, Case{6, false, 7, false}, Case{7, true, 7, true},
                          Case{28, false, 28, false}, Case{29, true, 28, true}, Case{13, false, 14, false}}) {
        m_server->answer(kPath, {200, stateAnswer(c.dates, c.lastToday)});
        // Six advances of an hour move the clock from 08:00 to 14:00, so the local day remains the
        // one stateAnswer reports as today. More cases must not push it past midnight.
        director().getManualWallClock()->advance(3600); // past the cache
        auto page = open();
        ASSERT_TRUE(page);
        const std::string what = std::to_string(c.dates) + (c.lastToday ? ", the last today" : ", none today");
        EXPECT_EQ(page->module().getCurrentSignInDay(), c.current) << what;
        EXPECT_EQ(page->module().isTodaySignIn(), c.signedToday) << what;
        EXPECT_EQ(page->shownWeek(), LongSignInModule::weekOf(c.current)) << what;
        auto button = widget<engine::Button>("main_bg/sign_btn");
        EXPECT_EQ(button->isEnabled(), !c.signedToday) << what;
        EXPECT_EQ(playing(widget("main_bg/sign_btn_ani")), !c.signedToday) << what;
        // The seventh day of a week has its own larger frame, so exactly one of the two frames
        // plays while today is unsigned and neither once it is signed.
        const bool seventh = c.current % 7 == 0;
        EXPECT_EQ(playing(widget("main_bg/today_frame_big")), !c.signedToday && seventh) << what;
        EXPECT_EQ(playing(widget("main_bg/today_frame")), !c.signedToday && !seventh) << what;
        // Tiles are numbered 1 to 7 within the shown week. Day 14 lies in week 2, so its tile is
        // 14 - 7 × 1 = 7.
        const int tile = c.current - 7 * (LongSignInModule::weekOf(c.current) - 1);
        const auto today = widget("main_bg/day_" + std::to_string(tile));
        EXPECT_EQ(today->findDescendantByName("signed_img")->isVisible(), c.signedToday) << what;
        EXPECT_NE(today->findDescendantByName("sparkle_img")->isVisible(), c.signedToday) << what;
        auto count = std::dynamic_pointer_cast<engine::TextAtlas>(today->findDescendantByName("count_label"));
        // Day 1 expects ".100" and day 14 ".1400". This holds only if the rewards, sent in falling
        // order, were matched to their days.
        EXPECT_EQ(count->getString(), "." + std::to_string(100 * c.current)) << "day " << c.current << "'s gift";
    }
}

TEST_F(LongSignInTest, AWeekTileShowsItsWeek)
{
    m_server->answer(kPath, {200, stateAnswer(9, false)});
    auto page = open();
    // Nine signed dates without today make this day 10, which lies in week 2.
    EXPECT_EQ(page->shownWeek(), 2);
    tap(centreOf(*widget("main_bg/week_4")));
    EXPECT_EQ(page->shownWeek(), 4);
    // Week 4 begins after 3 × 7 = 21 days, so its first tile is day 22.
    EXPECT_EQ(widget<engine::Text>("main_bg/day_1/day_label")->getString(), "22");
    EXPECT_FALSE(widget("main_bg/day_1/signed_img")->isVisible());
    EXPECT_FALSE(playing(widget("main_bg/today_frame"))) << "today is in another week";
    // A week's tile shows the gift of its seventh day, here day 28 with 28 × 100.
    EXPECT_EQ(widget<engine::TextAtlas>("main_bg/week_4/count_label")->getString(), ".2800");
    EXPECT_EQ(widget("main_bg/week_marker")->getPositionX(), widget("main_bg/week_4")->getPositionX());
    tap(centreOf(*widget("main_bg/week_1")));
    EXPECT_TRUE(widget("main_bg/day_7/signed_img")->isVisible());
}

TEST_F(LongSignInTest, ASignInShowsTheGiftsReceivedAndTheDaySigned)
{
    m_server->answer(kPath, {200, stateAnswer(2, false)});
    open();
    // The answer holds gifts but no dates, so the page itself has to add today to its state. With
    // two dates before, that is day 3.
    m_server->answer(kPath, {200, R"({"IsSuccess":true,"Message":"","HasGivenReward":[{"Gifts":[{"Type":0,"ItemId":0,"Count":300},{"Type":2,"ItemId":15,"Count":1}]}]})"});
    tap(centreOf(*widget("main_bg/sign_btn")));
    step(0.5);
    ASSERT_EQ(m_rewards.size(), 1u);
    ASSERT_EQ(m_rewards[0].size(), 2u);
    EXPECT_EQ(m_rewards[0][0].wealth, 300);
    EXPECT_EQ(m_rewards[0][0].name, "游戏币");
    EXPECT_EQ(m_rewards[0][0].img, "plugin/tmPluginLongSignIn/res/gifts/wealth_1.png");
    EXPECT_EQ(m_rewards[0][1].name, "未知物品2.15");
    EXPECT_TRUE(m_page->module().isTodaySignIn());
    EXPECT_FALSE(widget<engine::Button>("main_bg/sign_btn")->isEnabled());
    EXPECT_TRUE(widget("main_bg/day_3/signed_img")->isVisible());
    EXPECT_EQ(requestsTo("GET"), 1u) << "the state is not asked again";
    // The events come in this order: opening the page, tapping the button, and the answer that
    // reports success.
    EXPECT_EQ(analytics(), (std::vector<std::string>{"28day_signin_popop", "28day_signin_signed", "28day_signin_success"}));

    // The next page the same day shows the day signed from the cache.
    open();
    // Still one GET, although the page is new: the sign-in updated the cached state as well, not
    // just the widgets of the old page.
    EXPECT_EQ(requestsTo("GET"), 1u);
    EXPECT_TRUE(widget("main_bg/day_3/signed_img")->isVisible());
    tap(centreOf(*widget("main_bg/close_btn")));
    EXPECT_FALSE(m_page->getParent());
    EXPECT_EQ(analytics().back(), "28day_signin_close");
}

// The first gift received leads to its item guide once: a gift whose hint was seen, or one the
// guide knows nothing of, opens none.
TEST_F(LongSignInTest, TheFirstGiftLeadsToItsItemGuideOnce)
{
    auto guides = [&] {
        size_t n = 0;
        for (const auto& child : scene->getChildren())
            n += std::dynamic_pointer_cast<hall::PropGuideLayer>(child) != nullptr;
        return n;
    };
    const char* horn = R"({"IsSuccess":true,"Message":"","HasGivenReward":[{"Gifts":[{"Type":2,"ItemId":2,"Count":1},{"Type":0,"ItemId":0,"Count":300}]}]})";
    struct Case {
        const char* what;
        const char* answer;
        size_t guides;
    };
    const Case cases[] = {
        {"a horn, not seen yet", horn, 1},
        {"the same horn again", horn, 0},
        {"wealth first: no hint for it",
         R"({"IsSuccess":true,"Message":"","HasGivenReward":[{"Gifts":[{"Type":0,"ItemId":0,"Count":300},{"Type":2,"ItemId":2,"Count":1}]}]})", 0},
    };
    // The cases run in this order on purpose: the second expects no guide because the first has
    // already shown the horn's.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this the next page would take today as signed from the cache, and the sign
        // button would be disabled.
        hall::theHallDataMgr().signInInfo = {}; // the next page asks again
        m_server->answer(kPath, {200, stateAnswer(2, false)});
        open();
        // The guide from the first case stays in the scene, so only the increase counts.
        const size_t before = guides();
        m_server->answer(kPath, {200, c.answer});
        tap(centreOf(*widget("main_bg/sign_btn")));
        step(0.5);
        EXPECT_EQ(guides() - before, c.guides);
    }
    std::shared_ptr<hall::PropGuideLayer> guide;
    for (const auto& child : scene->getChildren())
        if (auto g = std::dynamic_pointer_cast<hall::PropGuideLayer>(child))
            guide = g;
    ASSERT_TRUE(guide);
    EXPECT_EQ(guide->scheme(), "tmgame://goto_plazaMessage?from=guide");
    // The horn's item id is what remains recorded after the three cases; the wealth gift left
    // nothing.
    EXPECT_EQ(hall::theHallConfigMgr()._propGuideConfig, "2");
}

TEST_F(LongSignInTest, ASignInWithoutGrantShowsAnEmptyPopUp)
{
    open();
    // A success without HasGivenReward still asks for the pop-up once, with an empty list.
    m_server->answer(kPath, {200, R"({"IsSuccess":true,"Message":""})"});
    tap(centreOf(*widget("main_bg/sign_btn")));
    step(0.5);
    ASSERT_EQ(m_rewards.size(), 1u);
    EXPECT_TRUE(m_rewards[0].empty());
}

TEST_F(LongSignInTest, AFailedSignInToastsAndLeavesTheButtonOn)
{
    open();
    m_server->answer(kPath, {200, R"({"IsSuccess":false,"Message":"签到失败"})"});
    tap(centreOf(*widget("main_bg/sign_btn")));
    step(0.5);
    EXPECT_EQ(lastToast(*scene), "签到失败");
    // The button stays enabled so the player can try again; today is not marked as signed and no
    // pop-up is asked for.
    EXPECT_TRUE(widget<engine::Button>("main_bg/sign_btn")->isEnabled());
    EXPECT_TRUE(m_rewards.empty());
    EXPECT_FALSE(m_page->module().isTodaySignIn());
    EXPECT_EQ(analytics().back(), "28day_signin_fail");
}

TEST_F(LongSignInTest, AFailedStateLeavesThePageReset)
{
    // With no state the page keeps its blank look: the button is off, the week marker is hidden,
    // and shownWeek stays 0 even when a week is tapped.
    m_server->answer(kPath, {500, ""});
    open();
    EXPECT_EQ(lastToast(*scene), "获取数据失败，请稍后再试！");
    EXPECT_FALSE(widget<engine::Button>("main_bg/sign_btn")->isEnabled());
    EXPECT_FALSE(widget("main_bg/week_marker")->isVisible());
    tap(centreOf(*widget("main_bg/week_2")));
    EXPECT_EQ(m_page->shownWeek(), 0) << "no week before the state is in";
}

TEST_F(LongSignInTest, TheWaitingLayerShowsOnlyAfterAFifthOfASecond)
{
    m_server->answer(kPath, {200, stateAnswer(3, false), std::chrono::milliseconds(500)});
    // The page is opened by hand, because open() steps half a second and would pass the moments
    // checked here. It is stored in m_page so that TearDown removes it.
    auto page = std::dynamic_pointer_cast<LongSignInLayer>(hall::GameClientLibUtil::requireSignIn());
    m_page = page;
    scene->addChild(page);
    // The answer takes 500 ms. The checks fall at 0.1 s, before the waiting layer is due, at 0.3
    // s, while it shows, and at 0.8 s, after the answer.
    step(0.1);
    EXPECT_FALSE(page->isWaitingShown());
    step(0.2);
    EXPECT_TRUE(page->isWaitingShown());
    step(0.5);
    EXPECT_FALSE(page->isWaitingShown()) << "the answer takes it down";
    // From the cache: never shown.
    open();
    EXPECT_FALSE(m_page->isWaitingShown());
}

TEST_F(LongSignInTest, TheAppUrlOpensThePage)
{
    // The address adds the page to the scene within the call, so no step is needed. The page is
    // found by its type, as m_page is not set here.
    hall::theTmClientLogic().processAppUrl("tmgame://goto_signIn?");
    bool found = false;
    for (const auto& child : scene->getChildren())
        found = found || std::dynamic_pointer_cast<LongSignInLayer>(child) != nullptr;
    EXPECT_TRUE(found);
}

TEST_F(LongSignInTest, ThePageOnTheNinthDay)
{
    // Eight signed dates make today day 9, the second tile of week 2.
    m_server->answer(kPath, {200, stateAnswer(8, false)});
    open();
    const auto picture = testsupport::halfSizePicture(*scene, {0, 0, 0, 255});
    std::filesystem::create_directories(std::string(TM_TEST_DATA_DIR) + "/plugin/screens");
    // The limit is a 200th of the size of the picture's pixel data, so it grows with the picture.
    testsupport::expectLooksLikeGolden(picture, std::string(TM_TEST_DATA_DIR) + "/plugin/screens/long_sign_in.png", 6,
                                       picture.rgba().size() / 200);
}

} // namespace
} // namespace plugin
