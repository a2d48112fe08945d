// A web API catalogue wired to a web server double on the scripted transport, with the main loop
// stepped on its driven clock until the answers have been delivered.
#pragma once

#include <nlohmann/json.hpp>

#include "engine/base/Director.h"
#include "engine/network/HttpClient.h"
#include "engine/base/Log.h"
#include "hall/common/HallLog.h"
#include "hall/core/TmApiClient.h"
#include "hall/core/TmApiRequest.h"
#include "hall/mgrs/HallDataMgr.h"
#include "hall/mgrs/HallEventMgr.h"
#include "hall/mgrs/HallEventType.h"
#include "support/ScriptedWebServer.h"

#include <gtest/gtest.h>

namespace hall::test {

struct Probe {
    std::vector<int> events;
    int callbacks = 0;
    std::vector<std::pair<bool, nlohmann::json>> answers;
    engine::Lifetime life; // owns the callbacks that record into this probe
};

class TmApiTestFixture : public ::testing::Test {
protected:
    TmApiTestFixture()
        : api(client, hub, store)
    {
        previousLog = engine::setLogSink([this](std::string_view l) { logLines.emplace_back(l); });
        // Time-outs run on the main loop's clock; a generous one leaves room for answers held
        // back on purpose (the 10-second default has its own test).
        client.setTimeoutSeconds(600);
        api.load(server.baseUrl(), server.baseUrl() + "/update?v=$appversion$&app=$app$&ch=$channel$&p=$percentile$");
        api.setIdentitySource([this] { return identity; });
        identity.userId = 10086;
        identity.sessionKey = "sk123";
        identity.appId = 7;
        identity.gameId = 230;
        identity.channel = "release";
        identity.spm = "spm1";
        identity.deviceId = "dev-1";
        identity.appVersion = "1.2.0";
        identity.plazaAppVersion = "35";
        identity.appName = "TmGame";
        identity.signInClassId = "12";
        identity.reliefSignKey = "TestReliefSalt16";
    }
    ~TmApiTestFixture() override
    {
        engine::HttpClient::instance().reset();
        engine::setLogSink(previousLog);
    }

    // Steps the main loop until `done` holds or five seconds of loop time passed.
    bool pumpUntil(const std::function<bool()>& done)
    {
        for (double passed = 0; !done(); passed += engine::Director::kFrameInterval) {
            if (passed > 5.0)
                return false;
            engine::Director::instance().step(engine::Director::kFrameInterval);
        }
        return true;
    }
    // Lets this much loop time pass, delivering what arrives meanwhile.
    void settle(std::chrono::milliseconds wait = std::chrono::milliseconds(150))
    {
        engine::Director::instance().advance(std::chrono::duration<double>(wait).count());
    }

    struct DirectorReset {
        DirectorReset() { engine::Director::instance().reset(); }
    } directorReset; // before the server, which installs its transport on a fresh loop
    testsupport::ScriptedWebServer server;
    TmApiClient client;
    HallEventMgr hub;
    HallDataMgr store;
    TmApiRequest api;
    TmApiRequest::Identity identity;
    UiHandlerOwner owner{"ApiTest"};
    std::vector<std::string> logLines;
    engine::LogSink previousLog;
};

using Listener = std::function<void(HallEventMgr&, UiHandlerOwner&, Probe&)>;

template <int Id, typename... Args>
Listener on(HallEvent<Id, Args...> event)
{
    return [event](HallEventMgr& hub, UiHandlerOwner& owner, Probe& probe) {
        hub.registerUiHandler(event, owner, [&probe](const Args&...) { probe.events.push_back(Id); });
    };
}

inline TmApiRequest::Callback callbackTo(Probe& probe)
{
    return {probe.life, [&probe](bool ok, const nlohmann::json& data) {
                ++probe.callbacks;
                probe.answers.emplace_back(ok, data);
            }};
}

} // namespace hall::test
