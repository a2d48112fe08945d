// layer: hall
// Feeds fuzzed answers to every answer handler of the web API through the scripted transport:
// the first byte picks the request, the second the status, the rest is the body.
#include "engine/base/Director.h"
#include "engine/base/JsonText.h"
#include "engine/base/Lifetime.h"
#include "engine/base/Log.h"
#include "engine/network/HttpClient.h"
#include "support/ScriptedHttpTransport.h"
#include "hall/core/TmApiClient.h"
#include "hall/core/TmApiRequest.h"
#include "hall/mgrs/HallDataMgr.h"
#include "hall/mgrs/HallEventMgr.h"
#include "hall/ui/GuideLayer.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include "driver/MaxLen.h"

namespace {

using hall::TmApiRequest;
using Json = nlohmann::json;

// Everything a table entry needs to send its request. It holds references, so the owner and the
// API object must outlive it, and the callbacks it hands out capture its address, so it must stay
// in place until no request can answer any more.
struct Session {
    const engine::Lifetime& owner;
    TmApiRequest& api;
    std::size_t answers = 0;

    // A caller's callback that reads what it is handed, as a screen would.
    TmApiRequest::Callback callback()
    {
        // Dumping the data visits every value in it, so a bad value handed over by an answer
        // handler shows up here. With its default settings dump() also throws on a string that is
        // not valid UTF-8. The sum only gives the reads a use; nothing checks it.
        return {owner, [this](bool ok, const Json& data) { answers += ok + data.dump().size(); }};
    }
};

using Request = std::function<void(Session&)>;

// What the screens read from stored answers, on every object of the answer: a guide page's
// action number.
void readAsScreensDo(const Json& value, int depth = 0)
{
    // Limits the recursion whatever the nesting of the answer: values at depths 0 to 8 are read
    // and anything deeper is skipped.
    if (depth > 8)
        return;
    if (value.is_object()) {
        (void)hall::GuideLayer::actionOf(value);
    }
    // True for arrays and objects, so objects inside arrays are reached too. Iterating over an
    // object yields its values, and a plain value ends the descent.
    if (value.is_structured())
        for (const auto& child : value)
            readAsScreensDo(child, depth + 1);
}

// The table the first input byte indexes. Position is part of the input format: with 78 entries,
// byte 80 picks index 2, the single task request, but one more entry would make it index 1.
// Adding, removing or moving entries therefore changes what saved inputs exercise. Beyond 256
// entries, the later ones could not be reached by one byte.
const std::vector<Request>& requests()
{
    // Built on first use and shared by all inputs. The lambdas capture nothing and get their state
    // through the Session argument, so no entry keeps anything from an earlier input.
    static const std::vector<Request> all = {
        [](Session& s) { s.api.requestTaskInfo(); },
        [](Session& s) { s.api.requestTaskInfo(7); },
        [](Session& s) { s.api.requestSingleTaskInfo(55); },
        [](Session& s) { s.api.requestTaskReward(55); },
        [](Session& s) { s.api.requestOneKeyTaskCollection(3); },
        [](Session& s) { s.api.requestSignInInfo(); },
        [](Session& s) { s.api.requestSignInInfo(s.callback()); },
        [](Session& s) { s.api.requestSingInDo("13"); },
        [](Session& s) { s.api.requestBoxRecordList("230"); },
        [](Session& s) { s.api.requestAwardTicket(9, s.callback()); },
        [](Session& s) { s.api.requestAwardTicket2(4); },
        [](Session& s) { s.api.requestAwardTicketList(1, 20); },
        [](Session& s) { s.api.requestAwardTicketList(2, 20); },
        [](Session& s) { s.api.requestAwardDetail(4); },
        [](Session& s) { s.api.requestAwardRecord(1, 10); },
        [](Session& s) { s.api.requestAwardRecord(2, 10); },
        [](Session& s) { s.api.requestPrizeList(1, 10); },
        [](Session& s) { s.api.requestPrizeList(2, 10); },
        [](Session& s) { s.api.requestPrizeDetail(3); },
        [](Session& s) { s.api.requestPrizeExchange(3, "addr", "name", "13800000000"); },
        [](Session& s) { s.api.requestExchangeRedPacketItem(5); },
        [](Session& s) {
            // This answer comes as an optional string instead of JSON, so Session::callback() does
            // not fit. The lambda reads the text's length when there is one and counts an absent
            // text as 0.
            s.api.requestRegisterInfo("nick", "pw", "user", 1,
                                      {s.owner, [&s](bool ok, std::optional<std::string> m) {
                                           s.answers += ok + (m ? m->size() : 0);
                                       }});
        },
        [](Session& s) { s.api.requestSMS("138", s.callback()); },
        [](Session& s) { s.api.requestBindMobile("1234", "138", s.callback()); },
        [](Session& s) { s.api.requestGetBindMobile(); },
        [](Session& s) { s.api.requestCreateOrder(6, {"wxpay", "android", "info"}, s.callback()); },
        [](Session& s) { s.api.requestUserPurchaseCountCheck(6); },
        [](Session& s) { s.api.requestBindInviteCode("ABC", s.callback()); },
        [](Session& s) { s.api.requestCheckBindInviteCode(); },
        [](Session& s) { s.api.requestAuctionItemsOrder("A1"); },
        [](Session& s) { s.api.requestAuctionItemsPackage(); },
        [](Session& s) { s.api.requestAuctionItem(1, 100, 2, s.callback()); },
        [](Session& s) { s.api.requestMineAuctionList(); },
        [](Session& s) { s.api.requestRevokeAuctionItem(8, s.callback()); },
        [](Session& s) { s.api.requestAuctionBuyProps(8, s.callback()); },
        [](Session& s) { s.api.requestUserVipRank(); },
        [](Session& s) { s.api.requestEditRBStatus(1, 1, s.callback()); },
        [](Session& s) { s.api.requestGameWinRoundRank(); },
        [](Session& s) { s.api.requestUserScoreRank(); },
        [](Session& s) { s.api.requestEditSignATure("hi", s.callback()); },
        [](Session& s) { s.api.requestUpgradeAccountVerifyImg(s.callback()); },
        [](Session& s) { s.api.requestValidateCode("1234", "138", s.callback()); },
        [](Session& s) { s.api.requestGuestNormal("138", "digest", "1", s.callback()); },
        [](Session& s) { s.api.requestArithmeticValidateCode(13800000000); },
        [](Session& s) { s.api.requestCheckArithmeticValidateCode(13800000000, "7"); },
        [](Session& s) { s.api.requestSmsValidateCode(13800000000, "1234"); },
        [](Session& s) { s.api.requestGuestRegister("dev-1"); },
        [](Session& s) { s.api.requestUserLoginInfo(); },
        [](Session& s) { s.api.requestLotteryDrawResults(true, 1, 10, 3); },
        [](Session& s) { s.api.requestLottery(3); },
        [](Session& s) { s.api.requestLotteryFeeType(3); },
        [](Session& s) { s.api.requestRandomNickName(); },
        [](Session& s) { s.api.requestActivity1(1); },
        [](Session& s) { s.api.requestCheckActivity1(); },
        [](Session& s) { s.api.requestMonthCardState(); },
        [](Session& s) { s.api.requestMonthCardReceive(); },
        [](Session& s) { s.api.requestMonthCardList(); },
        [](Session& s) { s.api.requestGetMails(s.callback()); },
        [](Session& s) { s.api.requestMailListDetail(); },
        [](Session& s) { s.api.requestMailIdDetail("m1"); },
        [](Session& s) { s.api.requestMailIdDetele("m1"); },
        [](Session& s) { s.api.requestMailListDetele(); },
        [](Session& s) { s.api.requestMailAttachment("m1", s.callback()); },
        [](Session& s) { s.api.requestMailIdReceive("m1"); },
        [](Session& s) { s.api.requestMailListReceive(); },
        [](Session& s) { s.api.requestMailIdRead("m1"); },
        [](Session& s) { s.api.requestMailListRead(); },
        [](Session& s) { s.api.requestMailReadeds(); },
        [](Session& s) { s.api.requestCheckAppUpdate(); },
        [](Session& s) { s.api.requestGetReliefWealthInfo(); },
        [](Session& s) { s.api.requestGetReliefWealth(); },
        [](Session& s) { s.api.requestRecommendUsers(); },
        [](Session& s) { s.api.requestAchievementMainList(); },
        [](Session& s) { s.api.requestAchievementSubList(2); },
        [](Session& s) { s.api.requestAchievementRewardList(); },
        [](Session& s) { s.api.requestMyAchievementPt(); },
        [](Session& s) { s.api.requestGetAchievementBoxReward(2); },
        [](Session& s) { s.api.requestAchievementItemInfo(2); },
    };
    return all;
}

// Prepares the process-wide state once. It returns a value only so that it can initialise a static
// in the entry point.
bool setUp()
{
    engine::setLogSink([](std::string_view) {});
    engine::Director::instance().reset();
    return true;
}

} // namespace

// Inputs matter up to answers nested past the depth limit.
TM_FUZZ_DEFAULT_MAX_LEN(64 * 1024)

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // A function-local static is initialised a single time, so the log sink and the Director reset
    // are not repeated for each input.
    static const bool ready = setUp();
    (void)ready;
    // Both selector bytes are needed. An input of exactly two bytes is accepted and gives an
    // answer with an empty body.
    if (size < 2)
        return 0;
    const auto& all = requests();
    const Request& request = all[data[0] % all.size()];
    // Status 200 fills three of the seven slots, so the success path gets more of the inputs than
    // any other status. A second byte of 9 gives 9 % 7 = 2 and so 200, while 13 gives slot 6 and
    // so 0, which is not an HTTP status.
    const int statuses[] = {200, 200, 200, 206, 404, 500, 0};
    const int status = statuses[data[1] % std::size(statuses)];

    // New for every input, so stored answers and subscriptions do not build up in them. The API
    // object is constructed from these three, so they must be declared before it, which also means
    // they are destroyed after it.
    hall::HallEventMgr hub;
    hall::HallDataMgr store;
    hall::TmApiClient client;
    TmApiRequest api(client, hub, store);
    api.load("http://api.test", "http://api.test/update?v=$appversion$&app=$app$&ch=$channel$&p=$percentile$");
    // The identity is the same for every input, so the user and session fields do not vary between
    // runs. The addresses and the identity are both set before any request is made.
    api.setIdentitySource([] {
        TmApiRequest::Identity id;
        id.userId = 10086;
        id.sessionKey = "sk";
        id.appId = 7;
        id.gameId = 230;
        id.signInClassId = "12";
        id.reliefSignKey = "salt";
        return id;
    });
    // Declared after the API object and before the session that refers to it, so on return the
    // session goes first, then the owner, then the API object.
    engine::Lifetime owner;
    Session session{owner, api};

    // A transport of its own per input, so nothing queued or pending carries over.
    auto transport = std::make_shared<testsupport::ScriptedHttpTransport>();
    // The transport has to be in place and its answer queued before the request is sent. Exactly
    // one answer is queued per input, whichever request was picked.
    engine::HttpClient::instance().setTransport(transport);
    // The string is built with an explicit length, so zero bytes inside the fuzzed body are kept
    // and do not cut it short.
    transport->queueAnswer({status, std::string(reinterpret_cast<const char*>(data + 2), size - 2)});
    request(session);
    // The two frames run while the session, the owner and the API object are all still alive,
    // which gives the answer a chance to be delivered to them.
    engine::Director::instance().stepFrames(2);
    // Must come before the locals go out of scope: a request left pending could otherwise call
    // back into a session that no longer exists.
    engine::HttpClient::instance().abandonAll();
    // Parses the body a second time, apart from the request. The screens' reader thus sees it for
    // every request and status, including a 404 whose body a handler may not look at.
    readAsScreensDo(engine::parseJsonText(std::string_view(reinterpret_cast<const char*>(data + 2), size - 2)));
    return 0;
}
