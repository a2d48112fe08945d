// The simulated web API server answers every request of the hall's web API client, over real
// HTTP on the loopback, with the envelope.
#include "engine/base/Director.h"
#include "engine/base/Lifetime.h"
#include "engine/network/CurlHttpTransport.h"
#include "engine/network/HttpClient.h"
#include "hall/core/TmApiClient.h"
#include "hall/core/TmApiRequest.h"
#include "hall/mgrs/HallDataMgr.h"
#include "hall/mgrs/HallEventMgr.h"
#include "sim/lobby/LobbyFixture.h"
#include "sim/web/WebApiServer.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <functional>

namespace sim::testing {
namespace {

using Json = nlohmann::json;
using R = hall::TmApiRequest;

// Drives the API client in the same process as its server: a test calls operations on api, steps
// the director through until() or answered(), and reads from answers what the record() callbacks
// left there.
class WebApiServerTest : public ::testing::Test {
protected:
    WebApiServerTest() : web(LobbyFixture::fromFile(std::string(TM_RES_DIR) + "/sim/lobby.json").webAnswers), api(client, hub, store)
    {
        engine::Director::instance().reset();
        engine::HttpClient::instance().setTransport(std::make_shared<engine::CurlHttpTransport>());
        // until() advances the driven clock by one frame per pass without a wait of its own, so
        // that clock can run far ahead of real time. The long time-out keeps a request from
        // expiring while its answer is still on the socket.
        client.setTimeoutSeconds(600);
    }
    // The destructor body runs before the members are destroyed, so the shared HTTP client is
    // reset while web, client and api still exist.
    ~WebApiServerTest() override { engine::HttpClient::instance().reset(); }

    void SetUp() override
    {
        // The base URL is read only after the start has succeeded; a fatal failure here also keeps
        // the test body from running.
        ASSERT_TRUE(web.start());
        api.load(web.baseUrl(), web.baseUrl() + "/v2/AppUpdate?v=$appversion$&app=$app$&ch=$channel$&p=$percentile$");
        api.setIdentitySource([] {
            R::Identity id;
            id.userId = 10001;
            id.sessionKey = "key-1";
            id.appId = 7;
            id.gameId = 230;
            id.deviceId = "dev";
            id.appVersion = "1.0.0";
            id.signInClassId = "12";
            id.reliefSignKey = "0123456789abcdef";
            return id;
        });
    }

    // Steps the main loop until the condition holds (answers come over a real socket).
    bool until(const std::function<bool()>& done)
    {
        // The limit is measured in real time, not in driven frames, because the answers arrive at
        // the speed of the socket. The condition is tested before the first step, so one that
        // already holds returns true without advancing a frame.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            engine::Director::instance().step(engine::Director::kFrameInterval);
        }
        return true;
    }
    // Counts answers on the server's side. A callback on the client's side may still be pending
    // when this returns true, so a test that reads answers has to wait for those separately.
    bool answered(size_t n) { return until([&] { return web.answered() >= n; }); }

    R::Callback record()
    {
        // The index is copied now because the callback runs later, when calling may already name
        // another request. For requestSignInInfo, the fifth entry of the list below, the callback
        // keeps 4 however far the loop has moved on.
        const size_t call = calling;
        return {life, [this, call](bool ok, const Json& data) { answers.push_back({call, ok, data}); }};
    }

    struct Answer {
        size_t call;
        bool ok;
        Json data;
    };

    // Declared first and so destroyed last: the server outlives the client objects that talk to
    // it.
    WebApiServer web;
    hall::TmApiClient client;
    hall::HallEventMgr hub;
    hall::HallDataMgr store;
    // Constructed from client, hub and store, so it must stay declared after them.
    R api;
    engine::Lifetime life;
    std::vector<Answer> answers;
    size_t calling = 0;
};

TEST_F(WebApiServerTest, AnswersEveryRequestOfTheClientWithTheEnvelope)
{
    // Each record() sits inside its lambda and so runs when the call is made, not when the list is
    // built; otherwise all callbacks would carry index 0. Sixteen entries pass record(), the
    // number the wait after the loop asks for, so change both together.
    const std::vector<std::function<void()>> calls = {
        [&] { api.requestTaskInfo(); }, [&] { api.requestSingleTaskInfo(55); }, [&] { api.requestTaskReward(55); },
        [&] { api.requestOneKeyTaskCollection(3); }, [&] { api.requestSignInInfo(record()); },
        [&] { api.requestSingInDo("13"); }, [&] { api.requestBoxRecordList("230"); },
        [&] { api.requestAwardTicket(9, record()); }, [&] { api.requestAwardTicket2(4); },
        [&] { api.requestAwardTicketList(1, 20); }, [&] { api.requestAwardDetail(4); },
        [&] { api.requestAwardRecord(1, 10); }, [&] { api.requestPrizeList(1, 10); },
        [&] { api.requestPrizeDetail(3); }, [&] { api.requestPrizeExchange(3); },
        [&] { api.requestExchangeRedPacketItem(5); }, [&] { api.requestSMS("13800000001", record()); },
        [&] { api.requestBindMobile("246810", "13800000001", record()); }, [&] { api.requestGetBindMobile(); },
        [&] { api.requestCreateOrder(3, {"alipay", "android", "info"}, record()); },
        [&] { api.requestUserPurchaseCountCheck(3); }, [&] { api.requestBindInviteCode("abc", record()); },
        [&] { api.requestCheckBindInviteCode(); }, [&] { api.requestAuctionItemsOrder("code"); },
        [&] { api.requestAuctionItemsPackage(); }, [&] { api.requestAuctionItem(7, 100, 1, record()); },
        [&] { api.requestMineAuctionList(); }, [&] { api.requestRevokeAuctionItem(8, record()); },
        [&] { api.requestAuctionBuyProps(8, record()); }, [&] { api.requestUserVipRank(); },
        [&] { api.requestEditRBStatus(1, 1, record()); }, [&] { api.requestGameWinRoundRank(); },
        [&] { api.requestUserScoreRank(); }, [&] { api.requestEditSignATure("hi", record()); },
        [&] { api.requestUpgradeAccountVerifyImg(record()); },
        [&] { api.requestValidateCode("246810", "13800000001", record()); },
        [&] { api.requestGuestNormal("name", "digest", "246810", record()); },
        [&] { api.requestArithmeticValidateCode(13800000001); },
        [&] { api.requestCheckArithmeticValidateCode(13800000001, "12"); },
        [&] { api.requestSmsValidateCode(13800000001, "246810"); }, [&] { api.requestGuestRegister("dev"); },
        [&] { api.requestUserLoginInfo(); }, [&] { api.requestLotteryDrawResults(false, 1, 10, 2); },
        [&] { api.requestLottery(2); }, [&] { api.requestLotteryFeeType(2); }, [&] { api.requestRandomNickName(); },
        [&] { api.requestActivity1(1); }, [&] { api.requestCheckActivity1(); }, [&] { api.requestMonthCardState(); },
        [&] { api.requestMonthCardReceive(); }, [&] { api.requestMonthCardList(); },
        [&] { api.requestGetMails(record()); }, [&] { api.requestMailListDetail(); },
        [&] { api.requestMailIdDetail("m1"); }, [&] { api.requestMailIdDetele("m1"); },
        [&] { api.requestMailListDetele(); }, [&] { api.requestMailAttachment("m1", record()); },
        [&] { api.requestMailIdReceive("m1"); }, [&] { api.requestMailListReceive(); },
        [&] { api.requestMailIdRead("m1"); }, [&] { api.requestMailListRead(); }, [&] { api.requestMailReadeds(); },
        [&] { api.requestCheckAppUpdate(); }, [&] { api.requestGetReliefWealthInfo(); },
        [&] { api.requestGetReliefWealth(); }, [&] { api.requestRecommendUsers(); },
        [&] { api.requestAchievementMainList(); }, [&] { api.requestAchievementSubList(3); },
        [&] { api.requestAchievementRewardList(); }, [&] { api.requestMyAchievementPt(); },
        [&] { api.requestGetAchievementBoxReward(4); }, [&] { api.requestAchievementItemInfo(5); },
    };
    size_t sent = 0;
    for (const auto& call : calls) {
        // Taken before the call, so that the wait below needs an answer beyond those already
        // counted. Requests therefore go out one at a time, and a missing answer is pinned to the
        // index in the failure message.
        size_t before = web.answered();
        // Must be set before the call, since record() reads it while the call's arguments are
        // built.
        calling = sent;
        call();
        ASSERT_TRUE(answered(before + 1)) << "request " << sent << " got no answer";
        ++sent;
    }
    // The wait in the loop accepts more answers than it asks for, so a call that sends two
    // requests would pass there. The exact total catches it.
    EXPECT_EQ(web.answered(), calls.size());
    // Every answer that reaches a callback is a successful envelope (three of the nineteen
    // operations with a callback call it only for payload keys the generic answer lacks).
    ASSERT_TRUE(until([&] { return answers.size() >= 16u; })) << answers.size() << " callbacks";
    for (const auto& [call, ok, data] : answers) {
        SCOPED_TRACE("call " + std::to_string(call));
        EXPECT_TRUE(ok);
        // The order of the checks matters: data is const here, where operator[] needs an existing
        // key, and get<bool>() throws on another type. The short circuit turns a malformed
        // envelope into a plain failure that prints the JSON.
        EXPECT_TRUE(data.contains("IsSuccess") && data["IsSuccess"].is_boolean() && data["IsSuccess"].get<bool>()) << data.dump();
        EXPECT_TRUE(data.contains("Message") && data["Message"].is_string());
    }
}

TEST_F(WebApiServerTest, TheFixtureSuppliesPayloadsAndAStaleSessionIsRefused)
{
    // answerFor() is called directly, so this test checks the chosen answers without HTTP or
    // frames. No session has been set yet, and a request without Uid and Key is expected to
    // succeed.
    Json tasks = web.answerFor("GET", "/v2/UserQuests", {});
    EXPECT_EQ(tasks["IsSuccess"], true);
    EXPECT_TRUE(tasks["Data"].is_array());
    Json signIn = web.answerFor("GET", "/v2/SignIn/ClassId/12/UserId/1", {});
    // On a non-const Json a missing key yields null, which differs from 0, so an absent payload
    // fails the comparison.
    EXPECT_EQ(signIn["Data"]["SignInDays"], 0);
    // A path of no known operation still has to get a successful envelope, with an object as its
    // Data.
    Json other = web.answerFor("POST", "/v2/Unknown/Thing", {});
    EXPECT_EQ(other["IsSuccess"], true);
    EXPECT_TRUE(other["Data"].is_object());

    // From here on the same path is judged by its Uid and Key: the matching pair passes, and an
    // old key is refused with a message that is not empty.
    web.setSession(10001, "key-1");
    EXPECT_EQ(web.answerFor("GET", "/v2/UserQuests", {{"Uid", "10001"}, {"Key", "key-1"}})["IsSuccess"], true);
    Json stale = web.answerFor("GET", "/v2/UserQuests", {{"Uid", "10001"}, {"Key", "old"}});
    EXPECT_EQ(stale["IsSuccess"], false);
    EXPECT_FALSE(stale["Message"].get<std::string>().empty());
    // The current key under another user id is refused too, so the two must match as a pair.
    EXPECT_EQ(web.answerFor("GET", "/v2/UserQuests", {{"Uid", "10002"}, {"Key", "key-1"}})["IsSuccess"], false);
}

} // namespace
} // namespace sim::testing
