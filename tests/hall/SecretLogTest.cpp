// Secrets that pass through a login and the phone bridge never reach a log line, whichever layer
// writes it.
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/network/HttpClient.h"
#include "support/ScriptedHttpTransport.h"
#include "hall/common/HallLog.h"
#include "hall/core/HallHostWiring.h"
#include "hall/core/TmApiRequest.h"
#include "hall/core/TmAppHelper.h"
#include "host/fake/Host.h"
#include "host/HostObjects.h"
#include "host/PlazaController.h"
#include "host/fake/FakeMyself.h"
#include "host/fake/FakePhoneBridge.h"
#include "support/StartedHall.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hall {
namespace {

TEST(SecretLog, LoginAndBridgeAnswersLeaveNoSecretInTheLog)
{
    const std::vector<std::string> secrets = {"SESSION-KEY-4242", "PASSWORD-7788", "ACCESS-TOKEN-5151",
                                              "BRIDGE-TOKEN-6060", "AA:BB:CC:11:22:33", "22.543", "114.057",
                                              "DIGEST-9911"};
    std::vector<std::string> lines;
    const engine::LogSink previous = engine::setLogSink([&](std::string_view l) { lines.emplace_back(l); });
    engine::Director::instance().reset();
    auto hall = testing::startHall();
    auto transport = std::make_shared<testsupport::ScriptedHttpTransport>();
    engine::HttpClient::instance().setTransport(transport);
    {
        host::Host h;
        h.setEcho(true);
        h.setPlatform(host::Platform::Android);
        h.myself().sessionKey = "SESSION-KEY-4242";
        h.phoneBridge().values["getSchemeInfo"] = "tm://open?token=BRIDGE-TOKEN-6060&key=SESSION-KEY-4242";
        h.phoneBridge().values["getMacAddress"] = "AA:BB:CC:11:22:33";
        h.phoneBridge().values["getLatitude"] = "22.543096";
        h.phoneBridge().values["getLongitude"] = "114.057865";
        connectHallToHost();

        // The login: the password digest and the token go to the host, the web API is asked.
        host::thePlazaController().setUserPwd("PASSWORD-7788");
        host::thePlazaController().setAccessToken("ACCESS-TOKEN-5151");
        transport->queueAnswer({200, R"({"IsSuccess":true,"Data":{"Token":"ACCESS-TOKEN-5151"}})"});
        theTmApiRequest().requestGuestNormal("13800000000", "DIGEST-9911", "1", {});
        theTmApiRequest().requestUserLoginInfo();
        engine::Director::instance().stepFrames(3);

        // The bridge calls: every answer is logged by name and size only.
        EXPECT_FALSE(theTmAppHelper().getSchemeInfo().empty());
        EXPECT_EQ(theTmAppHelper().getMacAddress(), "AA:BB:CC:11:22:33");
        EXPECT_GT(theTmAppHelper().getLatitude(), 22.5);
        EXPECT_GT(theTmAppHelper().getLongitude(), 114.0);

        // A hall line that carries a secret the host knows is masked on its way to the sink.
        hallLog("login answered for key SESSION-KEY-4242");
    }
    engine::HttpClient::instance().reset();
    engine::setLogSink(previous);
    theTmAppHelper() = TmAppHelper();

    ASSERT_FALSE(lines.empty());
    bool sawScheme = false;
    for (const auto& line : lines) {
        for (const auto& secret : secrets)
            EXPECT_EQ(line.find(secret), std::string::npos) << secret << " in: " << line;
        sawScheme = sawScheme || line.find("getSchemeInfo answered") != std::string::npos;
    }
    EXPECT_TRUE(sawScheme) << "the bridge answer is still logged, by size";
}

} // namespace
} // namespace hall
