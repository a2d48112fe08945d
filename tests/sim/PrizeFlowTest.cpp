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
#include "hall/ui/BindMobileLayer.h"
#include "hall/ui/ToastLayer.h"
#include "hall/ui/UserInfoLayer.h"
#include "host/MessageBoxLayer.h"
#include "host/fake/FakeMyself.h"
#include "sim/lobby/LobbyFixture.h"
#include "sim/web/PrizeWebRoutes.h"
#include "sim/web/WebApiServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

namespace sim::testing {
namespace {

using Json = nlohmann::json;
using Params = std::map<std::string, std::string>;

LobbyFixture lobbyFixture() { return LobbyFixture::fromFile(std::string(TM_RES_DIR) + "/sim/lobby.json"); }

TEST(PrizeWebRoutesTest, AnswersDependOnTheRequest)
{
    const LobbyFixture fixture = lobbyFixture();
    WebApiServer web(fixture.webAnswers);
    PrizeWebRoutes::install(web, fixture);
    const std::string code = fixture.verificationCode;
    ASSERT_FALSE(code.empty());

    EXPECT_EQ(web.answerFor("POST", "/v2/Sms", {{"UserId", "7"}, {"Tel", "13800138000"}})["IsSucceed"], true);
    EXPECT_EQ(web.answerFor("POST", "/v2/Sms", {{"UserId", "7"}, {"Tel", "1380013800"}})["IsSucceed"], false);

    EXPECT_EQ(web.answerFor("GET", "/v2/User/UserBindMobile", {{"Uid", "7"}})["IsSuccess"], false) << "nothing bound yet";
    const Json wrong = web.answerFor("POST", "/v2/BindMobile", {{"UserId", "7"}, {"Code", "000000"}, {"Tel", "13800138000"}});
    EXPECT_EQ(wrong["IsSuccess"], false);
    EXPECT_EQ(wrong["Message"], "验证码错误");
    EXPECT_EQ(web.answerFor("POST", "/v2/BindMobile", {{"UserId", "7"}, {"Code", code}, {"Tel", "13800138000"}})["IsSuccess"], true);
    const Json bound = web.answerFor("GET", "/v2/User/UserBindMobile", {{"Uid", "7"}});
    EXPECT_EQ(bound["IsSuccess"], true);
    EXPECT_EQ(bound["MobileNum"], "13800138000");
    EXPECT_EQ(web.answerFor("GET", "/v2/User/UserBindMobile", {{"Uid", "8"}})["IsSuccess"], false) << "per user";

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
    for (const Row& r : rows)
        EXPECT_EQ(web.answerFor("POST", r.path, r.params)["IsSuccess"], r.accepted) << r.path << " " << Json(r.params).dump();
}

class PhoneBindFlowTest : public hall::testing::HallUiFixture {
protected:
    void SetUp() override
    {
        HallUiFixture::SetUp();
        engine::HttpClient::instance().setTransport(std::make_shared<engine::CurlHttpTransport>());
        m_web = std::make_unique<WebApiServer>(m_fixture.webAnswers);
        PrizeWebRoutes::install(*m_web, m_fixture);
        ASSERT_TRUE(m_web->start());
        hall::theTmApiRequest().load(m_web->baseUrl(), m_web->baseUrl() + "/update");
        auto& me = host().myself();
        me.id = 5151;
        me.sessionKey = "sk-5151";
        m_web->setSession(5151, "sk-5151");
    }
    void TearDown() override
    {
        HallUiFixture::TearDown();
        m_web.reset();
        engine::HttpClient::instance().reset();
    }
    // Runs frames until the condition holds (answers come over a real socket, from the server's
    // own thread); the driven clock stands still meanwhile, so a loaded machine cannot run the
    // requests into their time-out.
    static bool until(const std::function<bool()>& done)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            director().step(0);
            std::this_thread::yield();
        }
        return true;
    }
    static std::string lastToast()
    {
        std::string text;
        for (const auto& child : director().getRunningScene()->getChildren())
            if (auto toast = std::dynamic_pointer_cast<hall::ToastLayer>(child))
                text = toast->text();
        return text;
    }
    void press(const engine::NodePtr& node)
    {
        ASSERT_TRUE(node);
        tap(centreOf(*node));
    }

    LobbyFixture m_fixture = lobbyFixture();
    std::unique_ptr<WebApiServer> m_web;
};

TEST_F(PhoneBindFlowTest, AWrongCodeIsRefusedTheFixturesCodeBindsAndTheUserCentreShowsTheNumber)
{
    auto centre = hall::UserInfoLayer::create();
    centre->showWithUserCenter();
    scene->addChild(centre);
    step(0.3);
    press(centre->findDescendantByPath("userinfo_panel/bind_mobile_btn"));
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
    step(0.5);
    EXPECT_FALSE(bind->getParent());
    // The server remembers the number for the bound-number query.
    EXPECT_EQ(m_web->answerFor("GET", "/v2/User/UserBindMobile", {{"Uid", "5151"}})["MobileNum"], "13912345678");
}

} // namespace
} // namespace sim::testing
