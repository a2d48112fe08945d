#pragma once
// A hall on the simulated web API over loopback HTTP: real sockets, the routes a test installs,
// and a signed-in player.
#include "engine/base/Director.h"
#include "engine/network/CurlHttpTransport.h"
#include "engine/network/HttpClient.h"
#include "hall/HallUiFixture.h"
#include "hall/core/TmApiRequest.h"
#include "host/fake/FakeMyself.h"
#include "sim/lobby/LobbyFixture.h"
#include "sim/web/WebApiServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace sim::testing {

class WebFlowFixture : public hall::testing::HallUiFixture {
protected:
    struct Start {
        uint32_t userId = 0;
        bool syncServerTime = true; // the server's clock set to the driven wall clock
    };

    void TearDown() override
    {
        HallUiFixture::TearDown();
        m_web.reset();
        engine::HttpClient::instance().reset();
    }

    // Starts the server with the routes `install` adds and signs the player in as `start.userId`.
    void startWeb(Start start, const std::function<void(WebApiServer&)>& install)
    {
        engine::HttpClient::instance().setTransport(std::make_shared<engine::CurlHttpTransport>());
        m_web = std::make_unique<WebApiServer>(m_fixture.webAnswers);
        install(*m_web);
        ASSERT_TRUE(m_web->start());
        if (start.syncServerTime)
            m_web->setServerTime(engine::Director::instance().getWallClock().unixTime());
        hall::theTmApiRequest().load(m_web->baseUrl(), m_web->baseUrl() + "/update");
        const std::string key = "sk-" + std::to_string(start.userId);
        auto& me = host().myself();
        me.id = start.userId;
        me.sessionKey = key;
        m_web->setSession(start.userId, key);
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
            engine::Director::instance().step(0);
            std::this_thread::yield();
        }
        return true;
    }

    LobbyFixture m_fixture = LobbyFixture::fromFile(std::string(TM_RES_DIR) + "/sim/lobby.json");
    std::unique_ptr<WebApiServer> m_web;
};

} // namespace sim::testing
