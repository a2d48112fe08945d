// The prize exchange and the prize detail dialog, on the hall UI fixture with the web API behind a
// scripted server: paging per tab, the tiles, the exchange flows by prize kind and the records.
#include "hall/ui/ExchangeLayer.h"
#include "hall/ui/ExchangeRules.h"
#include "hall/ui/PrizeDetailLayer.h"
#include "hall/ui/ReceiveRewardsLayer.h"

#include "LoginFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "hall/mgrs/GameClientLibUtil.h"
#include "hall/common/TextUtil.h"
#include "hall/config/ClientString.h"
#include "hall/core/TmClientLogic.h"
#include "hall/mgrs/UiHandlerOwner.h"
#include "host/MessageBoxLayer.h"
#include "host/fake/FakeMyself.h"
#include "support/GoldenPicture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace hall {
namespace {

namespace E = HallEventType;
using testsupport::ScriptedWebServer;
using Json = nlohmann::json;
using Tab = ExchangeLayer::Tab;

constexpr const char* kAwardPath = "/v2/Prize/PrizeTemplateList";
constexpr const char* kPrizePath = "/v2/Prize/MyPrizeList";
constexpr const char* kRecordPath = "/v2/Prize/PrizeExchangeLogList";

// The defaults describe an award that can be exchanged now. Passing 1, 0 gives one that is out of
// stock, and 0, 1 gives one that is in stock but not exchangeable at the moment.
Json award(int64_t id, const std::string& name, int64_t type, int64_t price, int allow = 1, int stock = 1)
{
    // The nested braces become a JSON object because each inner list is a pair that starts with a
    // string; nlohmann::json would build an array otherwise.
    return {{"PrizeTemplateId", id}, {"PrizeName", name}, {"PrizeType", type}, {"ExchangePrice", price},
            {"AllowDraw", allow},    {"StockStatus", stock}};
}

// A page answer of `rows` rows numbered from `first`.
Json pageOf(int64_t page, int64_t total, int rows, int64_t first = 1)
{
    // `total` is reported as given and is not tied to `rows`, so a test can announce 60 rows and
    // deliver 20. Passing `first` as 21 for page 2 keeps its ids and names apart from those of
    // page 1.
    Json items = Json::array();
    for (int i = 0; i < rows; ++i)
        items.push_back(award(first + i, "奖品" + std::to_string(first + i), 1, 100));
    return {{"IsSuccess", true}, {"Items", items}, {"TotalNum", total}, {"CurrentPageIndex", page}};
}

// Sets up a known user and holds the exchange dialog under test, with helpers to open it, find its
// nodes and read what the scripted server was asked. The id and session key set here reappear
// literally in the expected request strings, so changing them means changing those too.
class ExchangeTest : public testing::LoginFixture {
protected:
    void SetUp() override
    {
        LoginFixture::SetUp();
        auto& me = host().myself();
        me.id = 4242;
        me.sessionKey = "sk42";
        // Enough for the awards bought in the flow tests, the dearest of which costs 450. Tests
        // about a shortage lower it first.
        me.awardTicket = 1000;
    }
    // The delay lets a test hold an answer back until the player has moved on to another tab.
    static ScriptedWebServer::Answer json(const Json& body, int delayMs = 0)
    {
        return {200, body.dump(), std::chrono::milliseconds(delayMs)};
    }
    // Picks the tab before the dialog joins the scene, then steps past the pop-in and lets the
    // first page arrive, so callers start with a filled list. With nullopt no show operation is
    // called. The member is replaced on each call, but an earlier dialog stays in the scene.
    std::shared_ptr<ExchangeLayer> openExchange(std::optional<Tab> tab)
    {
        exchange = ExchangeLayer::create();
        if (tab == ExchangeLayer::kAwardTab)
            exchange->showWithAward();
        else if (tab == ExchangeLayer::kPrizeTab)
            exchange->showWithPrize();
        else if (tab == ExchangeLayer::kRecordTab)
            exchange->showWithRecord();
        scene->addChild(exchange);
        step(0.3);
        settleWeb();
        return exchange;
    }
    // Goes by path because the panels use the same name, item_list, for their lists; a search by
    // that name alone could find another tab's list. The result is null if the path is missing or
    // leads to another type.
    std::shared_ptr<engine::ScrollView> list(const char* panel)
    {
        return std::dynamic_pointer_cast<engine::ScrollView>(exchange->findDescendantByPath(std::string(panel) + "/item_list"));
    }
    // The pointers lead into the server's own request log, so read them before web->clear() or
    // further traffic changes that log.
    std::vector<const ScriptedWebServer::Request*> sentTo(const std::string& path) const
    {
        std::vector<const ScriptedWebServer::Request*> out;
        for (const auto& r : web->requests())
            if (r.path == path)
                out.push_back(&r);
        return out;
    }
    // Where the list stands, in percent of its vertical range (0 the top).
    static float scrolled(const engine::ScrollView& view)
    {
        // The range is negative when the rows are taller than the view, and the inner position
        // runs from `range` at the top to 0 at the bottom. With a view of 400 and rows of 1000 the
        // range is -600: a position of -600 gives 0, -300 gives 50 and 0 gives 100. If everything
        // fits, the early 0 also avoids dividing by zero.
        const float range = view.getContentSize().height - view.getInnerContainerSize().height;
        return range >= 0 ? 0.f : (1 - view.getInnerContainerPosition().y / range) * 100;
    }
    static std::string text(const engine::NodePtr& under, std::string_view name)
    {
        auto label = std::dynamic_pointer_cast<engine::Text>(GameClientLibUtil::seekChildByName(under, name));
        // A node that is absent or not a Text yields "(missing)", so a wrong name shows up as a
        // readable mismatch instead of a crash.
        return label ? label->getString() : "(missing)";
    }
    static bool visible(const engine::NodePtr& under, std::string_view name)
    {
        auto node = GameClientLibUtil::seekChildByName(under, name);
        // An absent node counts as not visible, so a negative check does not tell a hidden node
        // from one that isn't there.
        return node && node->isVisible();
    }
    void press(const engine::NodePtr& under, std::string_view name) { tapOn(GameClientLibUtil::seekChildByName(under, name)); }
    template <class Event>
    std::shared_ptr<int> count(Event event)
    {
        auto n = std::make_shared<int>(0);
        theHallEventMgr().registerUiHandler(event, m_listener, [n] { ++*n; });
        return n;
    }
    // Taps the top message box's OK.
    static bool confirm(const std::string& text)
    {
        auto box = host::MessageBoxLayer::top();
        // The wording is compared before anything is pressed. A missing or different box is left
        // alone and gives false, so ASSERT_TRUE(confirm(...)) checks the message and answers it in
        // one go.
        if (!box || box->getText() != text)
            return false;
        box->press(HallConstants::MSGBOX_RESULT_OK);
        return true;
    }

    // Looks by type among the direct children of the exchange dialog and returns the first match,
    // or null. It needs openExchange() to have run, since it dereferences `exchange`.
    std::shared_ptr<ReceiveRewardsLayer> rewardsShown() const
    {
        for (const auto& child : exchange->getChildren())
            if (auto pop = std::dynamic_pointer_cast<ReceiveRewardsLayer>(child))
                return pop;
        return nullptr;
    }

    std::shared_ptr<ExchangeLayer> exchange;
    UiHandlerOwner m_listener{"ExchangeTest"};
};

TEST(ExchangeRulesTest, PagesAndScrollJumps)
{
    using namespace ExchangeRules;
    // Pages hold 20 rows and a started page counts as a whole one: 20 rows make 1 page, 41 make 3,
    // and none make 0.
    for (auto [total, pages] : {std::pair<int64_t, int64_t>{0, 0}, {1, 1}, {20, 1}, {40, 2}, {41, 3}})
        EXPECT_EQ(pageCount(total), pages) << total;
    // The arguments are the rows on the newest page and its number. The result is the share of
    // rows that came before that page: 7 rows on page 2 give 20 of 27, about 74 percent, and a
    // full page 2 gives 20 of 40. Page 1 has nothing before it and stays at 0.
    EXPECT_FLOAT_EQ(scrollPercent(7, 2), 20.f / 27 * 100);
    EXPECT_FLOAT_EQ(scrollPercent(20, 2), 50.f);
    EXPECT_FLOAT_EQ(scrollPercent(20, 1), 0.f);
    EXPECT_FLOAT_EQ(scrollPercent(5, 1), 0.f);
    // Kinds 0 and 5 need a bound phone, while 1 and 6 don't. ExchangeFlowsByKind relies on this
    // split when it picks its three awards.
    EXPECT_TRUE(needsBoundPhone(0));
    EXPECT_TRUE(needsBoundPhone(5));
    EXPECT_FALSE(needsBoundPhone(1));
    EXPECT_FALSE(needsBoundPhone(6));
}

TEST_F(ExchangeTest, ListRequestsCarryTheUserAndThePage)
{
    openExchange(ExchangeLayer::kPrizeTab);
    auto prizes = sentTo(kPrizePath);
    ASSERT_EQ(prizes.size(), 1u);
    EXPECT_EQ(prizes[0]->method, "POST");
    // The whole string is compared, so the order of the parameters matters as well as their
    // values. The owned prizes are asked for by POST with the parameters in the body; the records
    // below carry the same ones in the query of a GET.
    EXPECT_EQ(prizes[0]->body, "Uid=4242&Key=sk42&PageIndex=1&PageSize=20&AppId=1&PrizeExchangeType=1");
    tapOn(exchange->find("award_label"));
    settleWeb();
    tapOn(exchange->find("exchange_record_label"));
    settleWeb();
    ASSERT_EQ(sentTo(kAwardPath).size(), 1u);
    EXPECT_EQ(sentTo(kAwardPath)[0]->target, std::string(kAwardPath) + "?Uid=4242&Key=sk42&PageIndex=1&PageSize=20&AppId=1&PrizeExchangeType=1");
    ASSERT_EQ(sentTo(kRecordPath).size(), 1u);
    EXPECT_EQ(sentTo(kRecordPath)[0]->method, "GET");
    EXPECT_EQ(sentTo(kRecordPath)[0]->target, std::string(kRecordPath) + "?Uid=4242&Key=sk42&PageIndex=1&PageSize=20&AppId=1&PrizeExchangeType=1");
    // The caption of the shown tab does nothing.
    web->clear();
    tapOn(exchange->find("exchange_record_label"));
    settleWeb();
    EXPECT_TRUE(web->requests().empty());
    // No show operation: no tab, nothing asked.
    web->clear();
    // Opens a second dialog without a tab; the log was cleared just before, so a request found now
    // would have to come from it.
    openExchange(std::nullopt);
    EXPECT_TRUE(web->requests().empty());
}

TEST_F(ExchangeTest, PagesOfTheAwardShop)
{
    // The route captures this by reference, so the later assignments of 40 and 0 change the
    // answers without setting the route again.
    int64_t total = 27;
    web->route(kAwardPath, [&](const ScriptedWebServer::Request& r) {
        const int64_t page = std::stoll(r.params.at("PageIndex"));
        // With 27 rows, page 1 gets min(20, 27) = 20 and page 2 gets min(20, 7) = 7. A page past
        // the end would come out negative, such as -13 for page 3, which is why the next line
        // clamps it to 0.
        const int rows = int(std::min<int64_t>(20, total - (page - 1) * 20));
        return json(pageOf(page, total, std::max(rows, 0), (page - 1) * 20 + 1));
    });
    openExchange(ExchangeLayer::kAwardTab);
    auto shop = list("award_panel");
    ASSERT_EQ(shop->getChildren().size(), 20u);
    EXPECT_FLOAT_EQ(scrolled(*shop), 0.f) << "page 1 at the top";
    // The data manager mirrors the paging of the shown tab: 27 rows make 2 pages, and the first
    // has just arrived.
    EXPECT_EQ(theHallDataMgr().TotalPageIndex, std::optional<int64_t>(2));
    EXPECT_EQ(theHallDataMgr().CurPageIndex, std::optional<int64_t>(1));

    exchange->onListBottom(ExchangeLayer::kAwardTab);
    // Checked before settleWeb(), while the request for page 2 is still unanswered.
    EXPECT_TRUE(exchange->isWaiting());
    settleWeb();
    EXPECT_FALSE(exchange->isWaiting());
    EXPECT_EQ(shop->getChildren().size(), 27u) << "appended";
    // After appending, the list jumps to where the new rows begin: 20 of 27 rows lie above them,
    // about 74 percent.
    EXPECT_NEAR(scrolled(*shop), 20.f / 27 * 100, 0.01);
    EXPECT_EQ(theHallDataMgr().BefPageIndex, std::optional<int64_t>(1));
    EXPECT_EQ(theHallDataMgr().CurPageIndex, std::optional<int64_t>(2));
    web->clear();
    exchange->onListBottom(ExchangeLayer::kAwardTab);
    settleWeb();
    EXPECT_TRUE(web->requests().empty()) << "the last page";

    // A full second page stands at half the range.
    total = 40;
    // Choosing the tab that is already shown does nothing, so the detour through the prize tab is
    // what makes the shop start over at page 1. The old 27 rows must go as well, or the count
    // below would not be 40.
    exchange->chooseTab(ExchangeLayer::kPrizeTab);
    exchange->chooseTab(ExchangeLayer::kAwardTab);
    settleWeb();
    exchange->onListBottom(ExchangeLayer::kAwardTab);
    settleWeb();
    EXPECT_EQ(shop->getChildren().size(), 40u);
    EXPECT_NEAR(scrolled(*shop), 50.f, 0.01);

    // No rows at all: no next page, ever.
    total = 0;
    // The same detour loads the shop again, this time with a total of 0 and therefore 0 pages.
    exchange->chooseTab(ExchangeLayer::kPrizeTab);
    exchange->chooseTab(ExchangeLayer::kAwardTab);
    settleWeb();
    web->clear();
    exchange->onListBottom(ExchangeLayer::kAwardTab);
    settleWeb();
    EXPECT_TRUE(web->requests().empty());
}

TEST_F(ExchangeTest, ALatePageFillsItsOwnTabAndLeavesTheShownTabsPaging)
{
    web->route(kAwardPath, [](const ScriptedWebServer::Request& r) {
        const int64_t page = std::stoll(r.params.at("PageIndex"));
        // 45 rows make 3 pages. Page 1 is answered at once and page 2 after 2000 ms, which leaves
        // time to switch tabs while it is under way.
        return json(pageOf(page, 45, 20, (page - 1) * 20 + 1), page == 2 ? 2000 : 0);
    });
    web->answer(kPrizePath, json({{"IsSuccess", true}, {"Items", Json::array()}, {"TotalNum", 0}, {"CurrentPageIndex", 1}}));
    openExchange(ExchangeLayer::kAwardTab);
    exchange->onListBottom(ExchangeLayer::kAwardTab);
    // The switch comes straight after page 2 was asked for, so its answer arrives when another tab
    // is shown.
    exchange->chooseTab(ExchangeLayer::kPrizeTab);
    settleWeb();
    ASSERT_EQ(exchange->shownTab(), ExchangeLayer::kPrizeTab);
    // The prize answer is in, with 0 pages, while the delayed award page is still outstanding.
    EXPECT_EQ(theHallDataMgr().TotalPageIndex, std::optional<int64_t>(0));
    step(2.5); // the award shop's second page arrives now
    EXPECT_EQ(list("award_panel")->getChildren().size(), 40u) << "it fills its own list";
    // Paging is kept per tab: the award tab moves on to page 2 although it isn't shown, while the
    // values mirrored in the data manager stay those of the prize tab.
    EXPECT_EQ(exchange->paging(ExchangeLayer::kAwardTab).current, std::optional<int64_t>(2));
    EXPECT_EQ(theHallDataMgr().TotalPageIndex, std::optional<int64_t>(0)) << "the shown tab's paging is unchanged";
    EXPECT_EQ(theHallDataMgr().CurPageIndex, std::optional<int64_t>(1));
    EXPECT_EQ(theHallDataMgr().BefPageIndex, std::nullopt);
    EXPECT_TRUE(visible(exchange->find("prize_panel"), "tip_text")) << "no prizes";
}

TEST_F(ExchangeTest, FailedPagesToastAndStopPaging)
{
    // An HTTP failure brings the client's fixed text. An answer that arrives but says IsSuccess
    // false, as for the records below, brings the server's own message.
    web->answer(kAwardPath, {500, "{}"});
    openExchange(ExchangeLayer::kAwardTab);
    EXPECT_EQ(toasts().back(), ClientString::STRING_REQUEST_PRIZE_DETAIL_FAID);
    web->answer(kRecordPath, json({{"IsSuccess", false}, {"Message", "服务器维护中"}}));
    tapOn(exchange->find("exchange_record_label"));
    settleWeb();
    EXPECT_EQ(toasts().back(), "服务器维护中");

    // Page 1 succeeds and announces 60 rows, hence 3 pages, and page 2 fails. The lack of a
    // further request at the end therefore comes from the failure and not from having reached the
    // last page.
    web->route(kAwardPath, [](const ScriptedWebServer::Request& r) {
        if (r.params.at("PageIndex") == "2")
            return ScriptedWebServer::Answer{500, "{}"};
        return json(pageOf(1, 60, 20));
    });
    tapOn(exchange->find("award_label"));
    settleWeb();
    exchange->onListBottom(ExchangeLayer::kAwardTab);
    settleWeb();
    EXPECT_EQ(list("award_panel")->getChildren().size(), 20u) << "the earlier rows stay";
    web->clear();
    exchange->onListBottom(ExchangeLayer::kAwardTab);
    settleWeb();
    EXPECT_TRUE(web->requests().empty()) << "paging stops until the tab is chosen again";
}

TEST_F(ExchangeTest, AwardTiles)
{
    // The order matters, as the checks go by index: 0 is an ordinary award, 1 is out of stock, 2
    // can't be exchanged now, and 3 to 6 are ids that award.json lacks, with kinds 1, 5, 6 and 0.
    Json items = Json::array({award(101, "话费10元", 5, 100), award(113, "雨伞", 0, 300, 1, 0), award(114, "U盘", 0, 900, 0, 1),
                              award(121, "金币", 1, 50000), award(122, "话费", 5, 100), award(123, "钻石", 6, 100),
                              award(124, "音箱", 0, 100)});
    web->answer(kAwardPath, json({{"IsSuccess", true}, {"Items", items}, {"TotalNum", 7}, {"CurrentPageIndex", 1}}));
    openExchange(ExchangeLayer::kAwardTab);
    const auto& tiles = list("award_panel")->getChildren();
    ASSERT_EQ(tiles.size(), 7u);
    auto icon = [&](size_t i) {
        return std::dynamic_pointer_cast<engine::ImageView>(GameClientLibUtil::seekChildByName(tiles[i], "icon_img"))->getRenderFile().name();
    };
    auto buy = [&](size_t i) { return std::dynamic_pointer_cast<engine::Button>(GameClientLibUtil::seekChildByName(tiles[i], "buy_btn")); };
    auto background = [&](size_t i) { return std::dynamic_pointer_cast<engine::Widget>(GameClientLibUtil::seekChildByName(tiles[i], "item_bg")); };

    EXPECT_EQ(text(tiles[0], "name_text"), "话费10元");
    EXPECT_EQ(icon(0), "prize/telephone_fare.png") << "award.json's image";
    EXPECT_TRUE(visible(tiles[0], "label_img")) << "hot in award.json";
    EXPECT_TRUE(buy(0)->isEnabled());
    EXPECT_TRUE(background(0)->isTouchEnabled());
    EXPECT_EQ(text(tiles[0], "price_text"), "100");

    // Out of stock: no price, the low-stock look, an inert background.
    EXPECT_FALSE(buy(1)->isEnabled());
    EXPECT_FALSE(visible(tiles[1], "price_text"));
    EXPECT_FALSE(visible(tiles[1], "shop_img"));
    EXPECT_FALSE(background(1)->isTouchEnabled());
    // Both disabled tiles have an inert button, but the one without stock also swaps in its own
    // disabled picture.
    EXPECT_EQ(buy(1)->getDisabledImage().name(), ExchangeLayer::kLowStocksImage);
    EXPECT_FALSE(visible(tiles[1], "label_img")) << "not hot in award.json";
    // Not exchangeable now, in stock: the price with a disabled button.
    EXPECT_FALSE(buy(2)->isEnabled());
    EXPECT_TRUE(visible(tiles[2], "price_text"));
    EXPECT_FALSE(background(2)->isTouchEnabled());

    // Missing from award.json: the hot label and the kind's fallback.
    const auto wealth = TextUtil::wealthConvertion(50000);
    EXPECT_EQ(text(tiles[3], "price_text"), wealth.text());
    EXPECT_EQ(visible(tiles[3], "wan_img"), wealth.unit == 0);
    EXPECT_FALSE(visible(tiles[3], "yi_img"));
    const char* fallbacks[] = {"images/Misc3/wealth_img.png", "prize/telephone_fare.png", "images/Misc3/diamond_img.png", ""};
    // The offset i - 3 lines up the four fallback pictures with tiles 3 to 6, in the order of
    // their kinds.
    for (size_t i = 3; i < 7; ++i) {
        EXPECT_EQ(icon(i), fallbacks[i - 3]) << i;
        EXPECT_TRUE(visible(tiles[i], "label_img")) << i;
    }

    // A tile opens the award's detail with its price.
    tapOn(background(0));
    auto detail = std::dynamic_pointer_cast<PrizeDetailLayer>(exchange->getChildByName("PrizeDetailLayer"));
    ASSERT_TRUE(detail);
    // Mode 1 is the award side, with a ticket panel and a price. The claim of an owned prize opens
    // the same dialog in mode 0.
    EXPECT_EQ(detail->mode(), 1);
    EXPECT_TRUE(detail->find("ticket_panel")->isVisible());
    EXPECT_EQ(text(detail, "price_text"), "/100");
}

TEST_F(ExchangeTest, OwnedPrizesAndRecords)
{
    // The second prize has no PrizeId on purpose: it still gets a tile, but pressing its button
    // must open nothing.
    Json prizes = Json::array({{{"PrizeId", 901}, {"PrizeTemplateId", 109}, {"PrizeName", "蓝牙音箱"}, {"PrizeNum", 2}},
                               {{"PrizeTemplateId", 999}, {"PrizeName", "无号奖品"}, {"PrizeNum", 1}}});
    web->answer(kPrizePath, json({{"IsSuccess", true}, {"Items", prizes}, {"TotalNum", 2}, {"CurrentPageIndex", 1}}));
    openExchange(ExchangeLayer::kPrizeTab);
    const auto& tiles = list("prize_panel")->getChildren();
    ASSERT_EQ(tiles.size(), 2u);
    EXPECT_FALSE(visible(exchange->find("prize_panel"), "tip_text"));
    EXPECT_EQ(text(tiles[0], "number_text"), "/2");
    EXPECT_EQ(std::dynamic_pointer_cast<engine::ImageView>(GameClientLibUtil::seekChildByName(tiles[0], "icon_img"))->getRenderFile().name(),
              "prize/goods.png");
    press(tiles[1], "exchange_btn");
    EXPECT_FALSE(exchange->getChildByName("PrizeDetailLayer")) << "no prize id, nothing opens";
    press(tiles[0], "exchange_btn");
    auto detail = std::dynamic_pointer_cast<PrizeDetailLayer>(exchange->getChildByName("PrizeDetailLayer"));
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->mode(), 0);
    // Pressing the button stores the ids of the chosen prize in the data manager, so both are
    // checked against the first row.
    EXPECT_EQ(theHallDataMgr().PrizeId, std::optional<int64_t>(901));
    EXPECT_EQ(theHallDataMgr().PrizeTempId, std::optional<int64_t>(109));

    // The records are one second apart, so each row must show its own time. The expected text is
    // made by localTimeText as well, which keeps the test independent of the machine's time zone.
    const int64_t at = 1'766'880'000;
    Json records = Json::array();
    for (int i = 0; i < 3; ++i)
        records.push_back({{"PrizeName", "话费" + std::to_string(i)}, {"PrizeExchangeTime", at + i}, {"PrizeStatus", i == 1 ? 1 : 0}});
    web->answer(kRecordPath, json({{"IsSuccess", true}, {"Items", records}, {"TotalNum", 3}, {"CurrentPageIndex", 1}}));
    // The detail is a child of the exchange dialog and lies over it, so it is taken away before
    // the caption is tapped.
    detail->removeFromParent();
    tapOn(exchange->find("exchange_record_label"));
    settleWeb();
    const auto& rows = list("record_panel")->getChildren();
    ASSERT_EQ(rows.size(), 3u);
    for (size_t i = 0; i < rows.size(); ++i) {
        // Rows are striped by hiding the background of the odd ones: row 0 has opacity 255, row 1
        // has 0 and row 2 has 255.
        EXPECT_EQ(GameClientLibUtil::seekChildByName(rows[i], "item_bg")->getOpacity(), i % 2 == 1 ? 0 : 255) << i;
        EXPECT_EQ(text(rows[i], "exchange_time_text"), TextUtil::localTimeText(at + int64_t(i), "%Y-%m-%d %X"));
    }
    auto result = [&](size_t i) {
        return std::dynamic_pointer_cast<engine::ImageView>(GameClientLibUtil::seekChildByName(rows[i], "examine_result_img"))->getRenderFile().name();
    };
    // The middle record is the one with PrizeStatus 1 and shows the grant picture; status 0 must
    // show a different one.
    EXPECT_EQ(result(1), ExchangeLayer::kGrantImage);
    EXPECT_NE(result(0), ExchangeLayer::kGrantImage);
}

TEST_F(ExchangeTest, ExchangeFlowsByKind)
{
    Json items = Json::array({award(105, "金币10万", 1, 450), award(109, "蓝牙音箱", 0, 300), award(102, "话费20元", 5, 200)});
    web->answer(kAwardPath, json({{"IsSuccess", true}, {"Items", items}, {"TotalNum", 3}, {"CurrentPageIndex", 1}}));
    openExchange(ExchangeLayer::kAwardTab);
    // Held by value, so the tiles stay valid through all the flows, even if the list were filled
    // anew in between.
    const auto tiles = list("award_panel")->getChildren();
    // Goes through the detail as a player would: open it from the tile, wait out the pop-in, press
    // exchange. An ASSERT inside a lambda leaves the lambda and not the test, so the callers' own
    // checks still run after a failure here.
    auto chooseAndExchange = [&](size_t i) {
        press(tiles[i], "buy_btn");
        auto detail = std::dynamic_pointer_cast<PrizeDetailLayer>(exchange->getChildByName("PrizeDetailLayer"));
        ASSERT_TRUE(detail);
        step(0.3);
        press(detail, "exchange_btn");
        EXPECT_FALSE(detail->getParent()) << "the detail goes at once";
    };

    // Too few tickets.
    host().myself().awardTicket = 100;
    // 100 tickets against a price of 450: the refusal is a toast, and the confirmation box must
    // not appear.
    chooseAndExchange(0);
    EXPECT_EQ(toasts().back(), ClientString::STRING_AWARD_TICKET_NOT_ENOUGH);
    EXPECT_FALSE(host::MessageBoxLayer::top());

    // Wealth needs nothing: the box, then the template alone.
    host().myself().awardTicket = 1000;
    web->clear();
    chooseAndExchange(0);
    ASSERT_TRUE(confirm("是否花费450奖券兑换金币10万？"));
    settleWeb();
    // The log was cleared before this flow, so exactly one exchange request means that confirming
    // once sends once.
    auto sent = sentTo("/v2/Prize/PrizeTicketExchange");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]->body, "Uid=4242&Key=sk42&PrizeTemplateId=105&ExchangeAmount=1&AppId=1");

    // A physical award with a bound phone goes through the address form.
    host().myself().bindMobile = true;
    chooseAndExchange(1);
    ASSERT_TRUE(confirm("是否花费300奖券兑换蓝牙音箱？"));
    // The price is confirmed first and the address is asked for afterwards. The form is removed
    // without being submitted, which ends this flow before an exchange is sent.
    auto form = exchange->getChildByName("AddresseeInfoLayer");
    ASSERT_TRUE(form);
    form->removeFromParent();

    // Without one, through the binding first; its confirmed success resumes the same award.
    host().myself().bindMobile = false;
    // Kind 5 needs a bound phone, so the binding prompt comes before the price is mentioned.
    chooseAndExchange(2);
    ASSERT_TRUE(confirm(std::string(ClientString::STRING_TIP_BIND_MOBILE)));
    auto bind = scene->getChildByName("BindMobileLayer");
    ASSERT_TRUE(bind) << "over the running scene";
    EXPECT_EQ(text(bind, "tip_text"), ClientString::STRING_EXCHANGE_BIND_PHONE);
    bind->removeFromParent();
    // The number has to be in place before the event is raised, because the dialog reacts during
    // the send: the price box is confirmed on the next line without a step in between.
    theHallDataMgr().mobilePhone = "13800138000";
    web->clear();
    theHallEventMgr().sendUiHandler(E::EVENT_BINDED_MOBILE_CLICKED);
    ASSERT_TRUE(confirm("是否花费200奖券兑换话费20元？"));
    settleWeb();
    // The resumed award is 102, the one chosen before the binding, and unlike the physical award
    // it is sent without an address form.
    ASSERT_EQ(sentTo("/v2/Prize/PrizeTicketExchange").size(), 1u);
    EXPECT_EQ(sentTo("/v2/Prize/PrizeTicketExchange")[0]->params.at("PrizeTemplateId"), "102");
}

TEST_F(ExchangeTest, ExchangeAnswersAndTheOfferOfMyPrizes)
{
    Json items = Json::array({award(109, "蓝牙音箱", 0, 300)});
    web->answer(kAwardPath, json({{"IsSuccess", true}, {"Items", items}, {"TotalNum", 1}, {"CurrentPageIndex", 1}}));
    host().myself().bindMobile = true;
    openExchange(ExchangeLayer::kAwardTab);
    press(list("award_panel")->getChildren()[0], "buy_btn");
    auto detail = exchange->getChildByName("PrizeDetailLayer");
    step(0.3);
    press(detail, "exchange_btn");
    // Choosing and confirming comes first because the dialog must remember the award: its name
    // turns up in the congratulation further down. The answers themselves are then injected as
    // events and don't come from the server.
    ASSERT_TRUE(confirm("是否花费300奖券兑换蓝牙音箱？"));
    exchange->getChildByName("AddresseeInfoLayer")->removeFromParent();

    // Three outcomes follow. An answer with IsSuccess false shows the server's message, a failed
    // request shows the fixed text, and neither brings up the reward pop-up; success shows both a
    // toast and the pop-up.
    LoginFixture::webEvent(E::EVENT_AWARD_TICKET_EXCHANGE, true, {{"IsSuccess", false}, {"Message", "库存不足"}});
    EXPECT_EQ(toasts().back(), "库存不足");
    LoginFixture::webEvent(E::EVENT_AWARD_TICKET_EXCHANGE, false, {});
    EXPECT_EQ(toasts().back(), ClientString::STRING_REQUEST_AWARD_FAID);
    EXPECT_FALSE(rewardsShown());

    LoginFixture::webEvent(E::EVENT_AWARD_TICKET_EXCHANGE, true, {{"IsSuccess", true}});
    EXPECT_EQ(toasts().back(), ClientString::STRING_EXCHANGE_SUCCEED);
    auto rewards = rewardsShown();
    ASSERT_TRUE(rewards) << "the reward pop-up";
    rewards->removeFromParent();
    web->clear();
    // Raised by hand after the pop-up was removed, so the offer to visit the prizes depends on the
    // event and not on the pop-up still being there.
    theHallEventMgr().sendUiHandler(E::EVENT_RECEIVE_REWARD_BTN_CLICK);
    ASSERT_TRUE(confirm("恭喜您兑换了蓝牙音箱！"));
    settleWeb();
    EXPECT_EQ(exchange->shownTab(), ExchangeLayer::kPrizeTab);
    // Counted from the clear() above: accepting the offer switches to the prize tab and loads its
    // list once.
    EXPECT_EQ(sentTo(kPrizePath).size(), 1u);
}

TEST_F(ExchangeTest, ClaimEventsSwitchTabsAndTheTipBubbleTakesTheFirstTouch)
{
    openExchange(ExchangeLayer::kAwardTab);
    theHallEventMgr().sendUiHandler(E::EVENT_EXCHANGE_PRIZE_SUCCEED);
    // Checked without settling the web, since the tab changes during the event and doesn't wait
    // for its list.
    EXPECT_EQ(exchange->shownTab(), ExchangeLayer::kPrizeTab);
    theHallEventMgr().sendUiHandler(E::EVENT_EXCHANGE_RECORD_TEXT_CLICKED);
    EXPECT_EQ(exchange->shownTab(), ExchangeLayer::kRecordTab);
    settleWeb();
    tapOn(exchange->find("tip_btn"));
    EXPECT_TRUE(exchange->find("tip_border")->isVisible());
    // A point near the screen's corner, outside both the bubble and the dialog. While the bubble
    // is open the touch merely hides it; the second tap at the same point closes the dialog, and
    // the 0.3 s step lets it pop out.
    tap({5, 5});
    EXPECT_FALSE(exchange->find("tip_border")->isVisible());
    EXPECT_TRUE(exchange->getParent()) << "only the bubble closes";
    tap({5, 5});
    step(0.3);
    EXPECT_FALSE(exchange->getParent());
}

TEST_F(ExchangeTest, TheUrlCommandOpensTheRecordTab)
{
    ASSERT_TRUE(theTmClientLogic().processAppUrl("tmgame://goto_exchange?showLayer=record"));
    step(0.3);
    settleWeb();
    // The command creates its own dialog on the running scene, so the fixture's `exchange` stays
    // null and helpers that use it, such as list(), can't be called here.
    auto opened = std::dynamic_pointer_cast<ExchangeLayer>(director().getRunningScene()->getChildByName("ExchangeLayer"));
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->shownTab(), ExchangeLayer::kRecordTab);
    EXPECT_EQ(sentTo(kRecordPath).size(), 1u);
}

TEST_F(ExchangeTest, AwardTabLooksAsStored)
{
    // Covers kinds 5, 1, 6 and 0, with the last award out of stock, so the picture holds both the
    // ordinary and the disabled look of a tile.
    Json items = Json::array({award(101, "话费10元", 5, 100), award(104, "金币1万", 1, 50), award(107, "钻石10个", 6, 80),
                              award(109, "蓝牙音箱", 0, 3000), award(113, "雨伞", 0, 300, 1, 0)});
    web->answer(kAwardPath, json({{"IsSuccess", true}, {"Items", items}, {"TotalNum", 5}, {"CurrentPageIndex", 1}}));
    openExchange(ExchangeLayer::kAwardTab);
    step(0.5);
    // The last argument works out to 5237 in integer arithmetic, one two-hundredth of 682 * 384 *
    // 4 = 1047552.
    testsupport::expectLooksLikeGolden(testsupport::halfSizePicture(*scene, {0, 0, 0, 255}),
                                       std::string(TM_TEST_DATA_DIR) + "/hall/screens/exchange_award_tab.png", 6,
                                       size_t(682 * 384 * 4 / 200));
}

// --- the prize detail ---

class PrizeDetailTest : public ExchangeTest {
protected:
    // A price turns the dialog to its award side; without one it stays on the owned prize given by
    // `prizeId`. Mode and price are set before the dialog joins the scene. An earlier detail isn't
    // removed here, so callers make sure it is gone.
    std::shared_ptr<PrizeDetailLayer> openDetail(std::optional<int64_t> prizeId, int64_t templateId, std::optional<int64_t> price = {})
    {
        detail = PrizeDetailLayer::create(prizeId, templateId);
        if (price) {
            detail->showWithAward();
            detail->setPrizeTicket(*price);
        }
        scene->addChild(detail);
        step(0.3);
        settleWeb();
        return detail;
    }
    std::shared_ptr<PrizeDetailLayer> detail;
};

TEST_F(PrizeDetailTest, OwnedPrizeExpiryAndClaim)
{
    // Pins the clock at 1,800,000,000, later than the prize's ExpireTime of 1,700,000,000, so the
    // prize counts as expired whenever the test runs.
    theGameClientLibUtil().now = [] { return int64_t(1'800'000'000); };
    web->answer("/v2/Prize/PrizeDetail", json({{"IsSuccess", true}, {"PrizeName", "蓝牙音箱"}, {"PrizeNum", 1}, {"PrizeType", 0},
                                               {"ExpireTime", 1'700'000'000}, {"PrizeDetail", "实物奖品"}}));
    openDetail(901, 109);
    auto asked = sentTo("/v2/Prize/PrizeDetail");
    ASSERT_EQ(asked.size(), 1u);
    // An owned prize is asked for by its PrizeId; the template id 109 isn't sent.
    EXPECT_EQ(asked[0]->body, "Uid=4242&Key=sk42&PrizeId=901&AppId=1");
    EXPECT_EQ(text(detail, "name_text"), "蓝牙音箱");
    EXPECT_EQ(text(detail, "expire_text"), TextUtil::localTimeText(1'700'000'000, "%Y.%m.%d"));
    auto expiry = detail->find<engine::Text>("expire_text");
    EXPECT_EQ(expiry->getTextColor(), PrizeDetailLayer::kRed) << "expired";
    // Expiry does more than turn the date red: the prize can no longer be claimed.
    EXPECT_FALSE(detail->find<engine::Button>("exchange_btn")->isEnabled());
    EXPECT_EQ(text(detail, "detail_text"), "实物奖品");
    EXPECT_FALSE(visible(detail, "ticket_panel"));

    // Leaves out ExpireTime and PrizeDetail. A missing expiry shows the fixed no-expiry text and
    // keeps the button enabled, while a missing description hides its label.
    web->answer("/v2/Prize/PrizeDetail", json({{"IsSuccess", true}, {"PrizeName", "话费20元"}, {"PrizeNum", 1}, {"PrizeType", 5}}));
    detail->removeFromParent();
    openDetail(903, 102);
    EXPECT_EQ(text(detail, "expire_text"), PrizeDetailLayer::kNoExpiry);
    EXPECT_FALSE(visible(detail, "detail_text"));
    ASSERT_TRUE(detail->find<engine::Button>("exchange_btn")->isEnabled());
    host().myself().bindMobile = true;
    press(detail, "exchange_btn");
    EXPECT_FALSE(detail->getParent());
    // The claim dialog is attached to the scene, because the detail has just left it. With a bound
    // phone it opens on the confirm panel, and below, without one, on the tip panel.
    auto claim = scene->getChildByName("BindTipLayer");
    ASSERT_TRUE(claim);
    EXPECT_TRUE(claim->findDescendantByName("confirm_panel")->isVisible());
    EXPECT_EQ(text(claim, "name_text"), "话费20元");
    claim->removeFromParent();

    host().myself().bindMobile = false;
    // The detail closed itself when its button was pressed, so a new one is opened; the server
    // still gives the same answer.
    openDetail(903, 102);
    press(detail, "exchange_btn");
    claim = scene->getChildByName("BindTipLayer");
    ASSERT_TRUE(claim);
    EXPECT_TRUE(claim->findDescendantByName("tip_panel")->isVisible());
}

TEST_F(PrizeDetailTest, AFailedAnswerLeavesTheFieldsHidden)
{
    web->answer("/v2/Prize/PrizeDetail", json({{"IsSuccess", false}, {"PrizeName", "x"}}));
    // Clears the stored detail first, so that one left over from an earlier answer can't make the
    // button work. The rejected answer does carry a name, which must not be shown.
    theHallDataMgr().PrizeDetail.reset();
    openDetail(901, 109);
    EXPECT_FALSE(visible(detail, "name_text"));
    press(detail, "exchange_btn");
    EXPECT_TRUE(detail->getParent()) << "no detail: nothing happens";
}

TEST_F(PrizeDetailTest, AwardModeStockTicketsAndExchange)
{
    web->answer("/v2/Prize/PrizeTemplateDetail", json({{"IsSuccess", true}, {"PrizeName", "金币10万"}, {"StockQty", 37}}));
    host().myself().awardTicket = 100;
    // Award 105 at a price of 450 with 100 tickets in hand. Without a prize id the dialog asks for
    // the template's detail instead, which brings a stock count and hides the expiry.
    openDetail(std::nullopt, 105, 450);
    auto asked = sentTo("/v2/Prize/PrizeTemplateDetail");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0]->body, "Uid=4242&Key=sk42&PrizeTemplateId=105&AppId=1");
    EXPECT_EQ(text(detail, "number_text"), "1");
    EXPECT_EQ(text(detail, "stock_text"), "37");
    EXPECT_TRUE(visible(detail, "stock_label"));
    EXPECT_FALSE(visible(detail, "expire_label"));
    EXPECT_FALSE(visible(detail, "tip_btn"));
    EXPECT_EQ(text(detail, "ticket_text"), "100");
    EXPECT_EQ(detail->find<engine::Text>("ticket_text")->getTextColor(), PrizeDetailLayer::kRed) << "short of tickets";
    // Starts at 0 so that an event that was never raised can't be mistaken for award 105.
    int64_t raised = 0;
    theHallEventMgr().registerUiHandler(E::EVENT_EXCHANGE_PRIZE_TEMPLATE_DETAIL_EXCHANGE_BTN_CLICKED, m_listener,
                                        [&](const int64_t& id) { raised = id; });
    // Being short of tickets colours the amount but doesn't block the button: the event goes out
    // with the template id and the detail closes.
    press(detail, "exchange_btn");
    EXPECT_EQ(raised, 105) << "the exchange dialog refuses it there";
    EXPECT_FALSE(detail->getParent());

    // The limit case: 450 tickets for a price of 450 are enough, so the amount keeps its normal
    // colour.
    host().myself().awardTicket = 450;
    openDetail(std::nullopt, 105, 450);
    EXPECT_EQ(detail->find<engine::Text>("ticket_text")->getTextColor(), PrizeDetailLayer::kTicketColor);
}

TEST_F(PrizeDetailTest, ATouchOutsideTheBubbleHidesOnlyTheBubble)
{
    openDetail(901, 109);
    press(detail, "tip_btn");
    EXPECT_TRUE(visible(detail, "tip_bubble"));
    // The open bubble uses up this touch, so it takes a second tap at the same point to close the
    // dialog.
    tap({5, 5});
    EXPECT_FALSE(visible(detail, "tip_bubble"));
    EXPECT_TRUE(detail->getParent());
    tap({5, 5});
    step(0.3);
    EXPECT_FALSE(detail->getParent());
}

} // namespace
} // namespace hall
