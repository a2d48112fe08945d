// A screen's listeners follow its node: heard only while it is in the running scene, ended with
// it; a web answer that comes after the screen ended is dropped, and the web requests still under
// way when the catalogue or the client ends are abandoned; a second listen to one event keeps the first.
#include "engine/base/Log.h"
#include "engine/network/HttpClient.h"
#include "support/ScriptedHttpTransport.h"
#include "hall/common/DialogBase.h"
#include "hall/core/TmApiClient.h"
#include "hall/core/TmApiRequest.h"
#include "hall/mgrs/HallDataMgr.h"
#include "hall/mgrs/HallEventMgr.h"
#include "host/HostObjects.h"
#include "host/PlazaSession.h"

#include "HallUiFixture.h"

#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <vector>

namespace hall {
namespace {

// The log test below spells this id out as "hall event 16", so number and text have to change
// together.
constexpr HallEvent<16, int> kPay{};
const int kLogin = host::PlazaSessionEvent::EVENT_LOGIN_SUCCESS;

// Takes one listener from the hall hub and one from the host session and writes what arrives into
// heard, in order of arrival. A test can then tell from the list which source got through and with
// what value.
class ListeningDialog : public DialogBase {
public:
    explicit ListeningDialog(Key key) : DialogBase(key) {}
    static std::shared_ptr<ListeningDialog> create() { return make<ListeningDialog>(); }

    std::vector<std::string> heard;

protected:
    // Both handlers capture a bare this, so neither may outlive the dialog; the tests below pin
    // that down.
    void onCreate() override
    {
        listen(kPay, [this](int value) { heard.push_back("hub " + std::to_string(value)); });
        listen(host::thePlazaSession(), kLogin, [this](const host::HostArgs&) { heard.emplace_back("host"); });
    }
};

class ScreenListenTest : public testing::HallUiFixture {
protected:
    void SetUp() override
    {
        HallUiFixture::SetUp();
        // Requests stay pending until a test completes them, which leaves room to end a screen
        // between question and answer.
        transport->setAutoAnswer(false);
        engine::HttpClient::instance().setTransport(transport);
    }
    // The client is a singleton, so the transport installed above has to be taken out again here.
    void TearDown() override
    {
        engine::HttpClient::instance().reset();
        HallUiFixture::TearDown();
    }
    // The hub is sent to first and the host second, which is why the expected lists read "hub n",
    // then "host".
    void sendBoth(int value)
    {
        theHallEventMgr().sendUiHandler(kPay, value);
        host::thePlazaSession().post(kLogin, {});
        pump();
    }

    std::shared_ptr<testsupport::ScriptedHttpTransport> transport = std::make_shared<testsupport::ScriptedHttpTransport>();
};

TEST_F(ScreenListenTest, ListenersAreHeardOnlyWhileTheScreenIsInTheRunningScene)
{
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas in the table cannot capture anything.
        void (*place)(engine::Scene& scene, ListeningDialog& dialog);
        std::vector<std::string> heard;
    };
    const Case cases[] = {
        {"never added", [](engine::Scene&, ListeningDialog&) {}, {}},
        {"added", [](engine::Scene& s, ListeningDialog& d) { s.addChild(d.self()); }, {"hub 1", "host"}},
        {"added then removed",
         [](engine::Scene& s, ListeningDialog& d) {
             s.addChild(d.self());
             d.removeFromParent();
         },
         {}},
        {"removed then added again",
         [](engine::Scene& s, ListeningDialog& d) {
             s.addChild(d.self());
             d.removeFromParent();
             s.addChild(d.self());
         },
         {"hub 1", "host"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto dialog = ListeningDialog::create();
        c.place(*scene, *dialog);
        sendBoth(1);
        EXPECT_EQ(dialog->heard, c.heard);
        dialog->removeFromParent();
    }
}

TEST_F(ScreenListenTest, ListenersEndWithTheScreenAndWithItsClose)
{
    // The hall may hold subscriptions of its own, so the final count is compared with this one and
    // not with zero.
    const size_t others = host::thePlazaSession().subscriberCount(kLogin);
    auto dialog = ListeningDialog::create();
    scene->addChild(dialog);
    std::weak_ptr<ListeningDialog> weak = dialog;
    dialog->closeOnce(false);
    sendBoth(1);
    EXPECT_THAT(dialog->heard, ::testing::IsEmpty()) << "a closing dialog still pops out, deaf";
    // With the test's own reference gone, the weak pointer expires once the scene has let go too
    // and no listener keeps the dialog alive.
    dialog.reset();
    director().stepFrames(30);
    ASSERT_TRUE(weak.expired());
    sendBoth(2);
    EXPECT_EQ(host::thePlazaSession().subscriberCount(kLogin), others);
}

TEST_F(ScreenListenTest, ASecondListenToOneEventKeepsTheFirstAndIsLogged)
{
    auto dialog = ListeningDialog::create();
    scene->addChild(dialog);
    // A refused handler would add its own "second" entry, so the exact list checked below shows
    // that the first ran once and the second not at all.
    EXPECT_FALSE(dialog->listen(kPay, [&](int) { dialog->heard.emplace_back("second hub"); }));
    EXPECT_FALSE(dialog->listen(host::thePlazaSession(), kLogin,
                                [&](const host::HostArgs&) { dialog->heard.emplace_back("second host"); }));
    sendBoth(3);
    EXPECT_EQ(dialog->heard, (std::vector<std::string>{"hub 3", "host"}));
    EXPECT_EQ(logged("a second listener for hall event 16 is ignored"), 1u);
    EXPECT_EQ(logged("a second listener for PlazaSession."), 1u);
    dialog->stopListening();
    EXPECT_TRUE(dialog->listen(kPay, [&](int) { dialog->heard.emplace_back("after stop"); }));
    // Only the hub is listened to again. Had the host listener survived the stop, "host" would be
    // the last entry, since sendBoth posts it second.
    sendBoth(4);
    EXPECT_EQ(dialog->heard.back(), "after stop");
}

TEST_F(ScreenListenTest, AnAnswerAfterItsScreenEndedIsDroppedAndTheCataloguesRequestsEndWithIt)
{
    enum class Ends { Nothing, Screen, Catalogue, Client };
    for (Ends ends : {Ends::Nothing, Ends::Screen, Ends::Catalogue, Ends::Client}) {
        SCOPED_TRACE(static_cast<int>(ends));
        auto client = std::make_unique<TmApiClient>();
        HallDataMgr store;
        auto api = std::make_unique<TmApiRequest>(*client, theHallEventMgr(), store);
        api->load("http://api.test", "");
        auto dialog = ListeningDialog::create();
        scene->addChild(dialog);
        int answers = 0;
        // The callback travels with the dialog's lifetime, and that is what decides later whether
        // its answer is delivered or dropped.
        api->requestGetMails({dialog->lifetime(), [&](bool, const nlohmann::json&) { ++answers; }});
        api->requestGetReliefWealthInfo(); // an answer routed into the catalogue itself
        ASSERT_EQ(transport->pending().size(), 2u);
        if (ends == Ends::Screen)
            dialog->removeFromParent(), dialog.reset();
        if (ends == Ends::Catalogue)
            api.reset();
        // The client goes first, so the catalogue is destroyed after the client it was built on.
        if (ends == Ends::Client)
            client.reset(), api.reset();
        // The screen's end drops its own answer when it comes; the catalogue's or the client's
        // abandons both requests at once, so nothing comes.
        const bool abandoned = ends == Ends::Catalogue || ends == Ends::Client;
        EXPECT_EQ(transport->inFlight(), abandoned ? 0u : 2u);
        // The log runs on through all four rounds, so each round counts from here.
        const size_t dropped = logged("dropped");
        // Completing index 0 again and again works through the queue until nothing is left to
        // answer.
        while (transport->completePending(0, {200, R"({"IsSuccess":true})"})) {
        }
        director().stepFrames(3);
        EXPECT_EQ(answers, ends == Ends::Nothing ? 1 : 0);
        // One drop and not two, because the relief answer belongs to the catalogue and not to the
        // screen.
        EXPECT_EQ(logged("dropped") - dropped, ends == Ends::Screen ? 1u : 0u);
        if (dialog)
            dialog->removeFromParent();
    }
}

} // namespace
} // namespace hall
