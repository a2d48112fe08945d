// The prize screens against the simulated web API: its request-dependent answers, and a phone
// bound from the user centre with the fixture's verification code over real loopback HTTP.
#include "engine/base/Director.h"
#include "engine/network/CurlHttpTransport.h"
#include "engine/network/HttpClient.h"
#include "engine/ui/Button.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/Text.h"
#include "hall/HallUiFixture.h"
#include "hall/config/HallConstants.h"
#include "hall/core/TmApiRequest.h"
#include "host/WaitingLayer.h"
#include "engine/ui/ScrollView.h"
#include "hall/common/GameClientLibUtil.h"
#include "hall/ui/BindMobileLayer.h"
#include "hall/ui/ExchangeLayer.h"
#include "hall/ui/ToastLayer.h"
#include "hall/ui/UserInfoLayer.h"
#include "host/MessageBoxLayer.h"
#include "host/fake/FakeMyself.h"
#include "sim/lobby/LobbyFixture.h"
#include "sim/web/PrizeWebRoutes.h"
#include "sim/web/WebApiServer.h"
#include "WebFlowFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <functional>
#include <set>
#include <thread>

namespace sim::testing {
namespace {

using Json = nlohmann::json;
using Params = std::map<std::string, std::string>;

// Reads the shipped lobby fixture afresh on a call, so a test holds its own copy and can take its
// expected values from the same data the routes are installed with.
LobbyFixture lobbyFixture() { return LobbyFixture::fromFile(std::string(TM_RES_DIR) + "/sim/lobby.json"); }

// Calls answerFor directly, with no client and no HTTP, so what is tested is how the routes read
// their parameters. One server serves the whole test because a binding made by one request has to
// show up in a later one.
TEST(PrizeWebRoutesTest, AnswersDependOnTheRequest)
{
    const LobbyFixture fixture = lobbyFixture();
    WebApiServer web(fixture.webAnswers);
    PrizeWebRoutes::install(web, fixture);
    const std::string code = fixture.verificationCode;
    // The code is posted below as the right one, so without a value the accepting case would prove
    // nothing and the test stops here.
    ASSERT_FALSE(code.empty());

    // The two numbers differ in length: eleven digits are accepted and ten are refused. This
    // answer carries IsSucceed, while the other routes here carry IsSuccess.
    EXPECT_EQ(web.answerFor("POST", "/v2/Sms", {{"UserId", "7"}, {"Tel", "13800138000"}})["IsSucceed"], true);
    EXPECT_EQ(web.answerFor("POST", "/v2/Sms", {{"UserId", "7"}, {"Tel", "1380013800"}})["IsSucceed"], false);

    // The same query runs before and after the binding, so the order of these requests is part of
    // the test: nothing bound, a wrong code refused, the right code accepted, the number returned.
    EXPECT_EQ(web.answerFor("GET", "/v2/User/UserBindMobile", {{"Uid", "7"}})["IsSuccess"], false) << "nothing bound yet";
    // This relies on the fixture's code being something other than 000000.
    const Json wrong = web.answerFor("POST", "/v2/BindMobile", {{"UserId", "7"}, {"Code", "000000"}, {"Tel", "13800138000"}});
    EXPECT_EQ(wrong["IsSuccess"], false);
    EXPECT_EQ(wrong["Message"], "验证码错误");
    EXPECT_EQ(web.answerFor("POST", "/v2/BindMobile", {{"UserId", "7"}, {"Code", code}, {"Tel", "13800138000"}})["IsSuccess"], true);
    const Json bound = web.answerFor("GET", "/v2/User/UserBindMobile", {{"Uid", "7"}});
    EXPECT_EQ(bound["IsSuccess"], true);
    EXPECT_EQ(bound["MobileNum"], "13800138000");
    EXPECT_EQ(web.answerFor("GET", "/v2/User/UserBindMobile", {{"Uid", "8"}})["IsSuccess"], false) << "per user";

    // One row is one POST and whether it is accepted. A template id passes alone or with address,
    // name and phone together, but an address without the other two is refused. A non-numeric id
    // and a missing PrizeId are refused as well.
    struct Row {
        const char* path;
        Params params;
        bool accepted;
    } rows[] = {
        {"/v2/Prize/PrizeTicketExchange", {{"PrizeTemplateId", "3"}, {"ExchangeAmount", "1"}}, true},
        {"/v2/Prize/PrizeTicketExchange",
         {{"PrizeTemplateId", "3"}, {"ReceiverAddress", "北京市"}, {"ReceiverName", "张三"}, {"ContactTel", "13800138000"}}, true},
        {"/v2/Prize/PrizeTicketExchange", {{"PrizeTemplateId", "3"}, {"ReceiverAddress", "北京市"}}, false},
        {"/v2/Prize/PrizeTicketExchange", {{"PrizeTemplateId", "x"}}, false},
        {"/v2/Prize/PrizeExchange", {{"PrizeId", "9"}}, true},
        {"/v2/Prize/PrizeExchange", {}, false},
    };
    // All rows share one expectation, so the path and the parameters are printed to tell which row
    // failed.
    for (const Row& r : rows)
        EXPECT_EQ(web.answerFor("POST", r.path, r.params)["IsSuccess"], r.accepted) << r.path << " " << Json(r.params).dump();
}

// Runs hall layers in a scene against the simulated web API. The tests tap and type like a user,
// wait with until() because answers arrive later, and then read the outcome from a toast, a child
// node or the server's own state. The routes are built from m_fixture, so expected values can be
// taken from it.
class PhoneBindFlowTest : public WebFlowFixture {
protected:
    void SetUp() override
    {
        HallUiFixture::SetUp();
        // User 5151 is the id with which the binding test finally asks the server for the bound
        // number.
        startWeb({.userId = 5151, .syncServerTime = false},
                 [this](WebApiServer& web) { PrizeWebRoutes::install(web, m_fixture); });
    }
    // Looks through the direct children of the running scene and keeps overwriting the text, so
    // with several toasts up the last in child order wins. With none up it returns an empty
    // string, which the tests read as no message shown.
    static std::string lastToast()
    {
        std::string text;
        for (const auto& child : director().getRunningScene()->getChildren())
            if (auto toast = std::dynamic_pointer_cast<hall::ToastLayer>(child))
                text = toast->text();
        return text;
    }
    // A null node fails the test, but the assertion returns from this helper alone, so the calling
    // test runs on. The tap goes to the node's centre instead of calling a handler.
    void press(const engine::NodePtr& node)
    {
        ASSERT_TRUE(node);
        tap(centreOf(*node));
    }

};

TEST_F(PhoneBindFlowTest, AWrongCodeIsRefusedTheFixturesCodeBindsAndTheUserCentreShowsTheNumber)
{
    auto centre = hall::UserInfoLayer::create();
    centre->showWithUserCenter();
    scene->addChild(centre);
    step(0.3);
    press(centre->findDescendantByPath("userinfo_panel/bind_mobile_btn"));
    // A missing child and a child of another type both end as null here, and the assertion below
    // catches either.
    auto bind = std::dynamic_pointer_cast<hall::BindMobileLayer>(centre->getChildByName("BindMobileLayer"));
    ASSERT_TRUE(bind) << "the user centre opens the binding";
    step(0.3);
    auto number = std::dynamic_pointer_cast<engine::EditBox>(bind->findDescendantByName("mobile_num_textfield"));
    auto code = std::dynamic_pointer_cast<engine::EditBox>(bind->findDescendantByName("verify_code_textfield"));
    ASSERT_TRUE(number && code);
    number->type("13912345678");
    number->pressReturn();
    press(bind->findDescendantByName("obtain_btn"));
    const size_t answered = m_web->answered();
    // A higher count shows that the server has answered, which is not yet proof that the client
    // has handled it. The waiting layer must be gone too before the toast is read.
    ASSERT_TRUE(until([&] { return m_web->answered() > answered && !host::WaitingLayer::current(); }));
    EXPECT_EQ(lastToast(), "") << "the code was sent";

    code->type("000000");
    press(bind->findDescendantByName("save_btn"));
    ASSERT_TRUE(until([&] { return lastToast() == "验证码错误"; }));
    EXPECT_TRUE(bind->getParent()) << "a wrong code keeps the dialog";

    code->setText(m_fixture.verificationCode);
    press(bind->findDescendantByName("save_btn"));
    ASSERT_TRUE(until([&] { return bind->isBound(); }));
    auto phone = std::dynamic_pointer_cast<engine::Text>(centre->findDescendantByPath("userinfo_panel/phone_text"));
    ASSERT_TRUE(phone);
    EXPECT_EQ(phone->getString(), "13912345678");
    ASSERT_TRUE(host::MessageBoxLayer::top());
    host::MessageBoxLayer::top()->press(hall::HallConstants::MSGBOX_RESULT_OK);
    // Half a second is stepped after the box is answered, so that the dialog has time to leave its
    // parent.
    step(0.5);
    EXPECT_FALSE(bind->getParent());
    // The server remembers the number for the bound-number query.
    EXPECT_EQ(m_web->answerFor("GET", "/v2/User/UserBindMobile", {{"Uid", "5151"}})["MobileNum"], "13912345678");
}

TEST_F(PhoneBindFlowTest, TheAwardShopPagesAndAWealthAwardIsExchanged)
{
    // Set by hand before the shop is created, so the exchange does not depend on what the
    // simulated user happens to hold.
    host().myself().awardTicket = 100000;
    auto exchange = hall::ExchangeLayer::create();
    exchange->showWithAward();
    scene->addChild(exchange);
    step(0.3); // the list is asked for once the dialog has popped in
    auto list = std::dynamic_pointer_cast<engine::ScrollView>(exchange->findDescendantByPath("award_panel/item_list"));
    ASSERT_TRUE(list);
    ASSERT_TRUE(until([&] { return list->getChildren().size() == 20; })) << "the first page";
    // The bottom handler is called directly instead of scrolling there. The wait below also needs
    // isWaiting() to clear, so that the tiles are counted after loading has ended.
    exchange->onListBottom(hall::ExchangeLayer::kAwardTab);
    ASSERT_TRUE(until([&] { return list->getChildren().size() > 20 && !exchange->isWaiting(); }));
    // One further page completes the list while the fixture holds 21 to 40 awards. With more than
    // that, further onListBottom calls would be needed.
    EXPECT_EQ(list->getChildren().size(), m_fixture.webAnswers.at("GET /v2/Prize/PrizeTemplateList")->at("Items").size());

    // 金币1万, a wealth award: its detail, the box, the exchange.
    list->jumpToTop();
    // Index 3 is the fourth tile in list order, and the name check further down catches a fixture
    // whose awards were reordered. The jump to the top comes first because the second page was
    // just loaded and the tap needs the tile in view.
    auto tile = list->getChildren()[3];
    auto buy = hall::GameClientLibUtil::seekChildByName(tile, "buy_btn");
    press(buy);
    auto detail = exchange->getChildByName("PrizeDetailLayer");
    ASSERT_TRUE(detail);
    step(0.3);
    auto stock = std::dynamic_pointer_cast<engine::Text>(detail->findDescendantByName("stock_text"));
    // The stock text turning visible marks the arrival of the detail answer, so the name is read
    // after this wait.
    ASSERT_TRUE(until([&] { return stock->isVisible(); })) << "the award's detail from the server";
    EXPECT_EQ(std::dynamic_pointer_cast<engine::Text>(detail->findDescendantByName("name_text"))->getString(), "金币1万");
    press(detail->findDescendantByName("exchange_btn"));
    auto box = host::MessageBoxLayer::top();
    ASSERT_TRUE(box);
    box->press(hall::HallConstants::MSGBOX_RESULT_OK);
    ASSERT_TRUE(until([&] { return lastToast() == "兑换成功！"; }));
}

TEST(PrizeWebRoutesTest, ListsComeInPagesAndDetailsFromTheirRows)
{
    const LobbyFixture fixture = lobbyFixture();
    WebApiServer web(fixture.webAnswers);
    PrizeWebRoutes::install(web, fixture);
    const size_t awards = fixture.webAnswers.at("GET /v2/Prize/PrizeTemplateList")->at("Items").size();
    ASSERT_GT(awards, 20u) << "more than one page";
    const Json first = web.answerFor("GET", "/v2/Prize/PrizeTemplateList", {{"PageIndex", "1"}, {"PageSize", "20"}});
    EXPECT_EQ(first["Items"].size(), 20u);
    EXPECT_EQ(first["TotalNum"], awards);
    EXPECT_EQ(first["CurrentPageIndex"], 1);
    const Json second = web.answerFor("GET", "/v2/Prize/PrizeTemplateList", {{"PageIndex", "2"}, {"PageSize", "20"}});
    // With 25 awards the second page would hold 5. The subtraction is right up to 40 awards, since
    // a page holds no more than 20.
    EXPECT_EQ(second["Items"].size(), awards - 20);
    EXPECT_EQ(second["CurrentPageIndex"], 2);
    // Page 2 starts at row (2 - 1) * 20 = 20 counted from zero, which is the twenty-first award.
    EXPECT_EQ(second["Items"][0], fixture.webAnswers.at("GET /v2/Prize/PrizeTemplateList")->at("Items")[20]);
    // A page past the end is an empty list, not an error.
    EXPECT_TRUE(web.answerFor("GET", "/v2/Prize/PrizeTemplateList", {{"PageIndex", "9"}})["Items"].empty());

    const Json prizes = web.answerFor("POST", "/v2/Prize/MyPrizeList", {{"PageIndex", "1"}, {"PageSize", "20"}});
    std::set<int64_t> kinds;
    for (const Json& p : prizes["Items"])
        kinds.insert(p["PrizeType"].get<int64_t>());
    // The set drops duplicates and order, so this checks which prize types occur and not how many
    // prizes there are of a type.
    EXPECT_EQ(kinds, (std::set<int64_t>{0, 1, 5}));
    EXPECT_FALSE(web.answerFor("GET", "/v2/Prize/PrizeExchangeLogList", {{"PageIndex", "1"}})["Items"].empty());

    const Json award = web.answerFor("POST", "/v2/Prize/PrizeTemplateDetail", {{"PrizeTemplateId", "104"}});
    EXPECT_EQ(award["IsSuccess"], true);
    // Award 104 has the same name as the tile that the shop test buys.
    EXPECT_EQ(award["PrizeName"], "金币1万");
    EXPECT_TRUE(award.contains("StockQty"));
    const Json prize = web.answerFor("POST", "/v2/Prize/PrizeDetail", {{"PrizeId", "901"}});
    EXPECT_EQ(prize["IsSuccess"], true);
    EXPECT_EQ(prize["PrizeType"], 0);
    EXPECT_EQ(web.answerFor("POST", "/v2/Prize/PrizeDetail", {{"PrizeId", "5"}})["IsSuccess"], false);
}

} // namespace
} // namespace sim::testing
