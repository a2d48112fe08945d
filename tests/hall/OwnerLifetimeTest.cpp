// One owner member ends every kind of registration a screen makes: hub events, web answers,
// host events and app-delegate callbacks. A call that reached a destroyed screen would touch freed members, which the
// sanitizer build reports.
#include "engine/base/Log.h"
#include "engine/network/HttpClient.h"
#include "hall/common/HallLog.h"
#include "support/ScriptedHttpTransport.h"
#include "hall/core/TmApiClient.h"
#include "hall/core/TmApiRequest.h"
#include "hall/mgrs/HallDataMgr.h"
#include "hall/mgrs/HallEventMgr.h"
#include "host/HostObjects.h"
#include "host/fake/FakeAppDelegate.h"
#include "support/HostFixture.h"

#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <vector>

namespace hall {
namespace {

// Checks that a callback registered with an owner is dropped once that owner has been destroyed.
// ProbeScreen registers four callbacks under its one owner, and they append to a vector that the
// test keeps outside the screen. The first test sends the same deliveries to a screen that stays
// and to one destroyed midway; the second destroys the owner of a web request and looks for the
// log line. The scripted transport holds requests until completePending, so a test decides whether
// the owner or the answer goes first.
constexpr HallEvent<16, int> kPay{};
const int kLogin = host::PlazaSessionEvent::EVENT_LOGIN_SUCCESS;

class ProbeScreen {
public:
    explicit ProbeScreen(std::vector<std::string>& calls) : m_calls(calls) {}

    void listen(HallEventMgr& hub, TmApiRequest& api)
    {
        hub.registerUiHandler(kPay, m_owner, [this](int) { record("hub"); });
        api.requestGetMails({m_owner, [this](bool, const nlohmann::json&) { record("web"); }});
        host::thePlazaSession().subscribe(kLogin, m_owner, [this](const host::HostArgs&) { record("host"); });
        host::theAppDelegateBase().setAppWillEnterForegroundCallback({m_owner, [this] { record("delegate"); }},
                                                                     "ProbeScreen:Foreground");
    }

private:
    void record(const std::string& what) { m_calls.push_back(m_name + " " + what); }

    std::vector<std::string>& m_calls;
    std::string m_name = "screen";
    // Declared last, so it is destroyed first and ends the registrations while m_name and m_calls,
    // which the callbacks use, still exist.
    UiHandlerOwner m_owner{"ProbeScreen"};
};

class OwnerLifetimeTest : public testsupport::HostFixture {
protected:
    void SetUp() override
    {
        HostFixture::SetUp();
        transport->setAutoAnswer(false);
        engine::HttpClient::instance().setTransport(transport);
        api.load("http://api.test", "");
    }
    void TearDown() override
    {
        engine::HttpClient::instance().reset();
        HostFixture::TearDown();
    }

    std::shared_ptr<testsupport::ScriptedHttpTransport> transport = std::make_shared<testsupport::ScriptedHttpTransport>();
    TmApiClient client;
    HallEventMgr hub;
    HallDataMgr store;
    // Built from the three members above, so it has to stay declared after them.
    TmApiRequest api{client, hub, store};
};

TEST_F(OwnerLifetimeTest, ScreenDestroyedWhileEverythingIsInFlightIsNeverCalled)
{
    // The kept run is the control: without it, an empty list could also mean that nothing was ever
    // delivered.
    for (bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "destroyed" : "kept");
        std::vector<std::string> calls;
        auto screen = std::make_unique<ProbeScreen>(calls);
        UiHandlerOwner closer("Closer");
        // Registered before the screen, so it runs first in the broadcast that carries both.
        hub.registerUiHandler(kPay, closer, [&](int) {
            if (destroy)
                screen.reset();
        });
        screen->listen(hub, api);

        // Neither of these two calls the screen at once, as the empty list expected below shows,
        // so the hub event can still destroy it before they arrive.
        host::thePlazaSession().post(kLogin, {});
        host().appDelegate().fire(host::FakeAppDelegate::Kind::EnterForeground);
        ASSERT_EQ(transport->pending().size(), 1u);
        hub.sendUiHandler(kPay, 1);
        transport->completePending(0, {200, R"({"IsSuccess":true})"});
        director().stepFrames(3);
        pump();

        if (destroy)
            EXPECT_THAT(calls, ::testing::IsEmpty());
        else
            EXPECT_THAT(calls, ::testing::UnorderedElementsAre("screen hub", "screen web", "screen host", "screen delegate"));
        screen.reset();
    }
}

TEST_F(OwnerLifetimeTest, DroppedWebAnswerIsLogged)
{
    std::vector<std::string> lines;
    // The sink writes into the local vector, so the previous sink has to be put back before the
    // test returns.
    auto previous = engine::setLogSink([&](std::string_view l) { lines.emplace_back(l); });
    {
        engine::Lifetime owner;
        api.requestSMS("138", {owner, [](bool, const nlohmann::json&) { ADD_FAILURE() << "called after its owner"; }});
    }
    transport->completePending(0, {200, R"({"IsSuccess":true})"});
    director().stepFrames(3);
    engine::setLogSink(previous);
    EXPECT_THAT(lines, ::testing::Contains("TmApiRequest.requestSMS: the answer's owner is gone; dropped"));
}

} // namespace
} // namespace hall
