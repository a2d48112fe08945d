/*
 * Sends requests to a scripted local web server and checks what becomes of the answers: what a
 * callback receives, which events the hub broadcasts and what the store holds afterwards. A test
 * first scripts an answer for a path, then makes the request and pumps until a delivery shows up,
 * since deliveries do not happen inside the call. Where a second or unwanted delivery would be
 * wrong, it settles for a while before counting. The fixture supplies the server, client, hub,
 * store and owner. The table test at the end needs none of these.
 */
#include "TmApiTestFixture.h"

#include <gmock/gmock.h>

#include <limits>

namespace hall::test {
namespace {

namespace E = HallEventType;
using Json = nlohmann::json;
using Answer = testsupport::ScriptedWebServer::Answer;
using ::testing::HasSubstr;
using ::testing::Not;

class TmApiAnswersTest : public TmApiTestFixture {
protected:
    static BoxRecord boxWithCode(int64_t code)
    {
        BoxRecord record;
        record.BoxCode = code;
        return record;
    }
    // Reduces the records to their codes, so that order and content can be compared in one
    // expectation.
    static std::vector<int64_t> boxCodes(const BoxRecordList& records)
    {
        std::vector<int64_t> codes;
        for (const auto& r : records)
            codes.push_back(r.BoxCode);
        return codes;
    }

    // Makes one request and returns the deliveries it caused, not just the first, so the caller
    // can check that there was exactly one. If none comes, the list is empty and the caller's size
    // check fails.
    std::vector<std::tuple<bool, Json, TmApiClient::AnswerKind>> collectOne(const std::string& path, Answer a,
                                                                           TmApiClient::AnswerKind kind)
    {
        server.answer(path, std::move(a));
        std::vector<std::tuple<bool, Json, TmApiClient::AnswerKind>> got;
        client.getDataFromUrl(
            server.baseUrl() + path,
            [&got, kind](bool ok, const Json& data, const engine::HttpRequest&) { got.emplace_back(ok, data, kind); }, kind);
        pumpUntil([&] { return !got.empty(); });
        // A further delivery would follow the first, so give it time to show.
        settle(std::chrono::milliseconds(30));
        return got;
    }
};

// The flag says whether the server gave a usable HTTP answer, not whether the request succeeded: a
// 200 with IsSuccess false still delivers true. An empty or unreadable JSON body also counts as an
// answer and gives null, while the text kind gives the body as it is. With a refused status the
// body is withheld, even if it parses.
TEST_F(TmApiAnswersTest, AnswerTable)
{
    using K = TmApiClient::AnswerKind;
    struct Case {
        int status;
        std::string body;
        K kind;
        bool ok;
        Json data;
    };
    const std::vector<Case> cases{
        {200, R"({"IsSuccess":false,"Message":"no"})", K::Json, true, Json{{"IsSuccess", false}, {"Message", "no"}}},
        {206, R"({"IsSuccess":true})", K::Json, true, Json{{"IsSuccess", true}}},
        {200, "", K::Json, true, nullptr},
        {200, "", K::Text, true, ""},
        {200, "not json {", K::Json, true, nullptr},
        {200, "小明", K::Text, true, "小明"},
        {207, "{}", K::Json, false, nullptr},
        {304, "", K::Json, false, nullptr},
        {404, "{}", K::Json, false, nullptr},
        {500, R"({"IsSuccess":true})", K::Json, false, nullptr},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        // Each case has a path of its own, so it cannot pick up the answer scripted for another.
        auto got = collectOne("/case" + std::to_string(n++), {c.status, c.body, {}}, c.kind);
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(std::get<0>(got[0]), c.ok);
        EXPECT_EQ(std::get<1>(got[0]), c.data);
    }
}

TEST_F(TmApiAnswersTest, TimeOutDeliversOnceWithoutData)
{
    EXPECT_EQ(TmApiClient().timeoutSeconds(), 10);
    client.setTimeoutSeconds(0.2);
    // The answer comes at 900 ms, long after the limit of 200 ms has expired.
    server.answer("/slow", {200, R"({"IsSuccess":true})", std::chrono::milliseconds(900)});
    int calls = 0;
    // Starts as true, so that the final false must have come from the callback.
    bool okSeen = true;
    client.getDataFromUrl(server.baseUrl() + "/slow", [&](bool ok, const Json& data, const engine::HttpRequest&) {
        ++calls;
        okSeen = ok;
        EXPECT_TRUE(data.is_null());
    });
    ASSERT_TRUE(pumpUntil([&] { return calls > 0; }));
    // Waits past the moment when the late answer would arrive; it must not cause a second
    // callback.
    settle(std::chrono::milliseconds(1000));
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(okSeen);
}

// Requests run side by side and are delivered as they finish: the second, answered at once,
// overtakes the first with its 300 ms. Code that needs an order must send the next request from
// the callback of the previous one.
TEST_F(TmApiAnswersTest, AnswersMayComeBackInEitherOrder)
{
    server.answer("/slow", {200, R"({"n":1})", std::chrono::milliseconds(300)});
    server.answer("/fast", {200, R"({"n":2})", {}});
    std::vector<int> order;
    auto record = [&](bool, const Json& data, const engine::HttpRequest&) { order.push_back(data["n"]); };
    client.getDataFromUrl(server.baseUrl() + "/slow", record);
    client.getDataFromUrl(server.baseUrl() + "/fast", record);
    ASSERT_TRUE(pumpUntil([&] { return order.size() == 2; }));
    EXPECT_EQ(order, (std::vector<int>{2, 1}));
}

TEST_F(TmApiAnswersTest, UnconfiguredAddressFailsLaterNotInsideTheCall)
{
    // Shares the client, hub and store with the fixture but has been given no addresses.
    TmApiRequest unconfigured(client, hub, store);
    int calls = 0;
    bool okSeen = true;
    unconfigured.requestBindInviteCode("X", {owner, [&](bool ok, const Json&) {
                                                 ++calls;
                                                 okSeen = ok;
                                             }});
    // Even a failure known at once is reported later, so a caller can finish its own set-up before
    // its callback runs.
    EXPECT_EQ(calls, 0);
    ASSERT_TRUE(pumpUntil([&] { return calls > 0; }));
    settle(std::chrono::milliseconds(20));
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(okSeen);
}

TEST_F(TmApiAnswersTest, RefusedConnectionIsNoAnswer)
{
    bool delivered = false, okSeen = true;
    // Nothing is expected to listen on this port, so the connection is refused at once. The
    // callback still has to run, or a caller would wait for good.
    client.getDataFromUrl("http://127.0.0.1:1/nothing", [&](bool ok, const Json&, const engine::HttpRequest&) {
        delivered = true;
        okSeen = ok;
    });
    ASSERT_TRUE(pumpUntil([&] { return delivered; }));
    EXPECT_FALSE(okSeen);
}

// Holds for ordinary requests too: the callback waits until the loop is pumped.
TEST_F(TmApiAnswersTest, NothingIsDeliveredInsideTheCall)
{
    bool delivered = false;
    client.getDataFromUrl(server.baseUrl() + "/x", [&](bool, const Json&, const engine::HttpRequest&) { delivered = true; });
    EXPECT_FALSE(delivered);
    ASSERT_TRUE(pumpUntil([&] { return delivered; }));
}

TEST_F(TmApiAnswersTest, LogLinesCarryPathsNotSecrets)
{
    // Recognizable values, so that a leak into a log line can be found by searching for one word.
    identity.sessionKey = "SECRET-KEY";
    identity.reliefSignKey = "SECRET-SALT-0016";
    api.requestGetReliefWealthInfo();
    api.requestGuestNormal("138", "SECRET-DIGEST", "1", {});
    ASSERT_TRUE(pumpUntil([&] { return server.requests().size() == 2; }));
    settle();
    // Without this check an empty log would pass the loop below without testing anything.
    ASSERT_FALSE(logLines.empty());
    for (const auto& line : logLines) {
        EXPECT_THAT(line, Not(HasSubstr("SECRET")));
        // The field name is barred as well, so a line that prints the query fails even if the
        // value were masked.
        EXPECT_THAT(line, Not(HasSubstr("SignKey")));
    }
}

// An answer counts as usable if IsSuccess is true or Status is 0, so the first case is stored
// despite its false flag. A usable answer replaces the stored state and raises one event; another
// one changes nothing and raises none.
TEST_F(TmApiAnswersTest, ReliefStateStoredOnlyWhenUsable)
{
    struct Case {
        std::string body;
        std::optional<ReliefWealthInfo> stored;
    };
    const int64_t most = std::numeric_limits<int64_t>::max();
    const std::vector<Case> cases{
        {R"({"IsSuccess":false,"Status":0})", ReliefWealthInfo{}},
        {R"({"IsSuccess":true,"Wealth":5000,"TotalCount":3,"CurrentCount":2})", ReliefWealthInfo{5000, 3, 2}},
        {R"({"Status":0,"Wealth":1e300})", ReliefWealthInfo{most, 0, 0}},
        {R"({"IsSuccess":false,"Message":"no"})", std::nullopt},
        {R"({})", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        // Differs from the defaults, so a wrongly stored empty answer would be noticed.
        const ReliefWealthInfo old{1, 1, 1};
        store.reliefWealthInfo = old;
        server.answer("/v2/Game/ReliefWealth", {200, c.body, {}});
        Probe probe;
        UiHandlerOwner listener;
        on(E::EVENT_GET_RELIEF_WEALTH_INFO)(hub, listener, probe);
        // Drops the requests of earlier cases; otherwise the wait below would be over before this
        // one was sent.
        server.clear();
        api.requestGetReliefWealthInfo();
        // Waits for the request and not for an event, because an unusable answer raises none.
        ASSERT_TRUE(pumpUntil([&] { return !server.requests().empty(); }));
        settle();
        EXPECT_EQ(probe.events.size(), c.stored ? 1u : 0u);
        EXPECT_EQ(store.reliefWealthInfo, c.stored.value_or(old));
    }
}

// Collecting differs from asking for the state: the event is raised on failure as well, so the
// screen learns that nothing was paid, but the store is written on success alone.
TEST_F(TmApiAnswersTest, ReliefCollectionAlwaysBroadcastStoredOnSuccess)
{
    server.answer("/v2/Game/ReliefWealth", {200, R"({"IsSuccess":false,"Message":"used up"})", {}});
    Probe probe;
    on(E::EVENT_GET_RELIEF_WEALTH)(hub, owner, probe);
    store.reliefWealthInfo.reset();
    api.requestGetReliefWealth();
    ASSERT_TRUE(pumpUntil([&] { return !probe.events.empty(); }));
    EXPECT_FALSE(store.reliefWealthInfo);

    server.answer("/v2/Game/ReliefWealth", {200, R"({"IsSuccess":true,"Wealth":2000,"TotalCount":3,"CurrentCount":"x"})", {}});
    // Emptied so that the next wait is not met by the event of the failed attempt.
    probe.events.clear();
    api.requestGetReliefWealth();
    ASSERT_TRUE(pumpUntil([&] { return !probe.events.empty(); }));
    EXPECT_EQ(store.reliefWealthInfo, (ReliefWealthInfo{2000, 3, 0})) << "a mistyped count keeps its default";
}

// New records go behind the stored ones in reverse order of the answer: 11, 12, 13 after 1 gives
// 1, 13, 12, 11. The answer's TimeStamp is kept and sent with the next request, which links the
// two halves of this test.
TEST_F(TmApiAnswersTest, BoxRecordsAppendReversedAndTimeStampCarriesOn)
{
    store.gameBoxRecordList = {boxWithCode(1)};
    server.answer("/v2/GameBox/RoundLogs",
                  {200, R"({"IsSuccess":true,"TimeStamp":1234,"Data":[{"BoxCode":11},{"BoxCode":12},{"BoxCode":13}]})", {}});
    std::vector<std::vector<int64_t>> carried;
    hub.registerUiHandler(E::EVENT_BOX_RECORD_LIST, owner, [&](bool, const BoxRecordList& records) {
        carried.push_back(boxCodes(records));
    });
    api.requestBoxRecordList("230");
    ASSERT_TRUE(pumpUntil([&] { return carried.size() == 1; }));
    EXPECT_EQ(boxCodes(store.gameBoxRecordList), (std::vector<int64_t>{1, 13, 12, 11}));
    EXPECT_EQ(carried[0], boxCodes(store.gameBoxRecordList)) << "the event carries what the store holds";
    EXPECT_EQ(store.lastRoundLog, 1234);

    server.answer("/v2/GameBox/RoundLogs", {500, "", {}});
    api.requestBoxRecordList("230");
    // The failed request still raises its event, now with the unchanged list.
    ASSERT_TRUE(pumpUntil([&] { return carried.size() == 2; }));
    EXPECT_THAT(server.requests().back().target, HasSubstr("TimeStamp=1234"));
    EXPECT_EQ(store.gameBoxRecordList.size(), 4u);
}

// Whatever the body, one event follows and the existing record stays. Data that is not an array
// adds nothing, and a TimeStamp that is not a number is not kept.
TEST_F(TmApiAnswersTest, MalformedBoxRecordAnswersKeepTheStore)
{
    struct Case {
        const char* body;
        std::vector<int64_t> codes; // in the store afterwards
    };
    const std::vector<Case> cases{
        {R"([1,2])", {1}},
        {R"({"IsSuccess":true,"Data":"many"})", {1}},
        {R"({"IsSuccess":true,"TimeStamp":"soon","Data":{"BoxCode":5}})", {1}},
        // A record that is not an object keeps its place as an empty one.
        {R"({"IsSuccess":true,"Data":[{"BoxCode":"x","Players":7},3]})", {1, 0, 0}},
        {R"({"IsSuccess":true,"Data":[{"BoxCode":1e300,"GameRounds":[{"CurrentRound":-1e300}]}]})",
         {1, INT64_MAX}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        store.gameBoxRecordList = {boxWithCode(1)};
        store.lastRoundLog.reset();
        server.answer("/v2/GameBox/RoundLogs", {200, c.body, {}});
        int events = 0;
        hub.registerUiHandler(E::EVENT_BOX_RECORD_LIST, owner, [&](bool, const BoxRecordList&) { ++events; });
        api.requestBoxRecordList("230");
        ASSERT_TRUE(pumpUntil([&] { return events == 1; }));
        // The handler refers to this round's counter and must be gone before the next round
        // registers its own.
        hub.removeUiHandler(owner);
        EXPECT_EQ(boxCodes(store.gameBoxRecordList), c.codes);
        EXPECT_FALSE(store.lastRoundLog.has_value());
    }
    // Looks at the record left by the last case, which therefore has to stay last in the table.
    // The negative value is held at the lower bound.
    EXPECT_EQ(store.gameBoxRecordList.back().GameRounds.at(0).CurrentRound, INT64_MIN);
}

TEST_F(TmApiAnswersTest, DeeplyNestedAnswerIsRefusedWithOneLine)
{
    // Copying such a value into the store recursed once per level, past the stack.
    store.gameBoxRecordList = {boxWithCode(1)};
    // A hundred thousand opening brackets nest that many levels deep without a single value.
    server.answer("/v2/GameBox/RoundLogs", {200, std::string(100000, '['), {}});
    Probe probe;
    on(E::EVENT_BOX_RECORD_LIST)(hub, owner, probe);
    logLines.clear();
    api.requestBoxRecordList("230");
    // A refused answer still ends the request with one event, so listeners are not left waiting.
    ASSERT_TRUE(pumpUntil([&] { return probe.events.size() == 1; }));
    EXPECT_EQ(boxCodes(store.gameBoxRecordList), (std::vector<int64_t>{1}));
    int refusals = 0;
    for (const auto& line : logLines)
        refusals += line.find("nested deeper than") != std::string::npos;
    // One line for the whole answer, not one for each level.
    EXPECT_EQ(refusals, 1);
}

TEST_F(TmApiAnswersTest, SignInStoredOnSuccessOnly)
{
    server.answer("/v2/SignIn/ClassId/12/UserId/10086", {200, R"({"IsSuccess":true,"Today":99})", {}});
    Probe probe;
    // A caller's callback takes the answer instead of the event.
    on(E::EVENT_SIGNININFO)(hub, owner, probe);
    api.requestSignInInfo(callbackTo(probe));
    ASSERT_TRUE(pumpUntil([&] { return probe.callbacks == 1; }));
    // The store is filled even though the answer goes to a callback instead of an event.
    EXPECT_EQ((*store.signInInfo)["Today"], 99);

    server.answer("/v2/SignIn/ClassId/12/UserId/10086", {200, R"({"IsSuccess":false})", {}});
    api.requestSignInInfo(callbackTo(probe));
    ASSERT_TRUE(pumpUntil([&] { return probe.callbacks == 2; }));
    // The failed answer reached the callback but left the earlier value in place.
    EXPECT_EQ((*store.signInInfo)["Today"], 99);
    // An event might still be on its way, so wait before claiming that there was none.
    settle();
    EXPECT_TRUE(probe.events.empty());
}

// The order follows the first label of each user. User 0 has none and comes first, then user 1
// with label 1 and user 3 with label 3, although the answer lists them as 3, 0, 1. The event
// carries the same order as the store.
TEST_F(TmApiAnswersTest, RecommendedUsersSortedByFirstLabel)
{
    server.answer("/v2/friends/recommends",
                  {200, R"({"IsSuccess":true,"Lables":["a",2],"RecommendUsers":[{"UserId":3,"NickName":"c","Lables":[3]},{"UserId":0},{"UserId":1,"Lables":[1,9]}]})", {}});
    Json delivered;
    hub.registerUiHandler(E::EVENT_RECOMMEND_USERS, owner, [&](const WebAnswer& a) { delivered = a.payload(); });
    api.requestRecommendUsers();
    ASSERT_TRUE(pumpUntil([&] { return !delivered.is_null(); }));
    std::vector<int64_t> ids;
    for (const auto& u : store.recommendUsers)
        ids.push_back(u.UserId);
    EXPECT_EQ(ids, (std::vector<int64_t>{0, 1, 3}));
    EXPECT_EQ(store.recommendUsers.back().NickName, "c");
    EXPECT_EQ(store.recommendUsersLabel, (std::vector<std::string>{"a", "2"})) << "a number label as its text";
    ASSERT_EQ(delivered["RecommendUsers"].size(), 3u);
    EXPECT_EQ(delivered["RecommendUsers"][0]["UserId"], 0);
}

// Four answers go to four places. The main list is ordered by Sort and the rewards by ReqPoint, so
// reward 2 with 10 points precedes reward 1 with 50. The failed item raises no event, which leaves
// the main list as the one event recorded.
TEST_F(TmApiAnswersTest, AchievementsStoredSortedAndItemOnlyOnSuccess)
{
    server.answer("/v2/achievement/app/7/list",
                  {200, R"({"IsSuccess":true,"Achievements":[{"Sort":2},{"Sort":1}]})", {}});
    server.answer("/v2/achievement/app/7/rewardList",
                  {200, R"({"IsSuccess":true,"Rewards":[{"Id":1,"ReqPoint":50},{"Id":2,"ReqPoint":10}]})", {}});
    server.answer("/v2/achievement/app/7/point", {200, R"({"IsSuccess":true,"Point":77})", {}});
    server.answer("/v2/achievement/app/7/item/8", {200, R"({"IsSuccess":false})", {}});
    Probe probe;
    on(E::EVENT_ACHIEVEMENT_MAIN_LIST)(hub, owner, probe);
    on(E::EVENT_ACHIEVEMENT_ITEM_INFO)(hub, owner, probe);
    api.requestAchievementMainList();
    api.requestAchievementRewardList();
    api.requestMyAchievementPt();
    api.requestAchievementItemInfo(8);
    // The answers may arrive in different orders, so neither the request count nor the points
    // alone would show that the work is done. The settling that follows covers the remaining
    // answers.
    ASSERT_TRUE(pumpUntil([&] { return server.requests().size() == 4 && store.myAchivementPt == 77; }));
    settle();
    EXPECT_EQ((*store.achievementMainList)[0]["Sort"], 1);
    EXPECT_EQ((*store.achievementBoxReward)[0]["Id"], 2);
    EXPECT_EQ(probe.events, std::vector<int>{E::EVENT_ACHIEVEMENT_MAIN_LIST.id});
}

// Listeners and store must agree: a screen that fills itself from the event has to show the same
// order as one that reads the store later. The ids run against the Sort values, so an unsorted
// list cannot pass by chance.
TEST_F(TmApiAnswersTest, AchievementListsBroadcastInTheStoredOrder)
{
    const std::string unsorted = R"({"IsSuccess":true,"Achievements":[{"Id":1,"Sort":3},{"Id":2,"Sort":1},{"Id":3,"Sort":2}]})";
    server.answer("/v2/achievement/app/7/list", {200, unsorted, {}});
    server.answer("/v2/achievement/app/7/subitems/4", {200, unsorted, {}});
    Json mainList, subList;
    hub.registerUiHandler(E::EVENT_ACHIEVEMENT_MAIN_LIST, owner, [&](const WebAnswer& a) { mainList = a.payload(); });
    hub.registerUiHandler(E::EVENT_ACHIEVEMENT_SUB_LIST, owner, [&](const WebAnswer& a) { subList = a.payload(); });
    api.requestAchievementMainList();
    api.requestAchievementSubList(4);
    ASSERT_TRUE(pumpUntil([&] { return !mainList.is_null() && !subList.is_null(); }));
    const Json sorted = Json::parse(R"([{"Id":2,"Sort":1},{"Id":3,"Sort":2},{"Id":1,"Sort":3}])");
    EXPECT_EQ(*store.achievementMainList, sorted);
    EXPECT_EQ(mainList["Achievements"], sorted);
    EXPECT_EQ(*store.achievementSubList, sorted);
    EXPECT_EQ(subList["Achievements"], sorted);
}

// Counterpart to the failed item above: with success the event does come and carries the answer.
TEST_F(TmApiAnswersTest, AchievementItemBroadcastOnSuccess)
{
    server.answer("/v2/achievement/app/7/item/8", {200, R"({"IsSuccess":true,"Name":"x"})", {}});
    Json delivered;
    hub.registerUiHandler(E::EVENT_ACHIEVEMENT_ITEM_INFO, owner, [&](const WebAnswer& a) { delivered = a.payload(); });
    api.requestAchievementItemInfo(8);
    ASSERT_TRUE(pumpUntil([&] { return !delivered.is_null(); }));
    EXPECT_EQ(delivered["Name"], "x");
}

// This answer is plain text and not JSON, so parsing it would lose the name. The event passes the
// success flag and the body unchanged.
TEST_F(TmApiAnswersTest, RandomNicknameIsTheBodyText)
{
    server.answer("/v2/User/RandomNick", {200, "快乐的小明", {}});
    std::optional<std::pair<bool, std::string>> got;
    hub.registerUiHandler(E::EVENT_RANDOM_NICK_NAME, owner,
                          [&](const bool& ok, const std::string& text) { got.emplace(ok, text); });
    api.requestRandomNickName();
    ASSERT_TRUE(pumpUntil([&] { return got.has_value(); }));
    EXPECT_EQ(*got, std::make_pair(true, std::string("快乐的小明")));
}

TEST_F(TmApiAnswersTest, RegisterInfoGivesSuccessAndMessageOrFalse)
{
    server.answer("/user/Guest2Normal", {200, R"({"IsSuccess":true,"Message":"ok"})", {}});
    std::vector<std::pair<bool, std::optional<std::string>>> got;
    // The same callback serves both requests, so the entries in got are told apart by their order.
    TmApiRequest::RegisterCallback cb{owner, [&](bool s, std::optional<std::string> m) { got.emplace_back(s, m); }};
    api.requestRegisterInfo("n", "p", "u", 1, cb);
    ASSERT_TRUE(pumpUntil([&] { return got.size() == 1; }));
    server.answer("/user/Guest2Normal", {500, "", {}});
    api.requestRegisterInfo("n", "p", "u", 1, cb);
    ASSERT_TRUE(pumpUntil([&] { return got.size() == 2; }));
    EXPECT_EQ(got[0], std::make_pair(true, std::optional<std::string>("ok")));
    // Without a usable answer the message is absent, not an empty string, so a caller can tell the
    // two apart.
    EXPECT_EQ(got[1], std::make_pair(false, std::optional<std::string>()));
}

// The answer itself is passed along with the type that was asked for, so that a listener can match
// them. Asking without a type gives an absent value and not 0, which could be mistaken for a real
// type.
TEST_F(TmApiAnswersTest, TaskEventCarriesTheTypeAsked)
{
    std::vector<std::optional<int>> types;
    hub.registerUiHandler(E::EVENT_TASK, owner,
                          [&](const WebAnswer&, const std::optional<int>& t) { types.push_back(t); });
    api.requestTaskInfo();
    ASSERT_TRUE(pumpUntil([&] { return types.size() == 1; }));
    api.requestTaskInfo(7);
    ASSERT_TRUE(pumpUntil([&] { return types.size() == 2; }));
    EXPECT_EQ(types[0], std::nullopt);
    EXPECT_EQ(types[1], 7);
}

// Listeners are told apart by id, so a number used twice would mix up two events. Adding an event
// means raising the count here.
TEST(HallEventTypeTable, HasEveryIdOnce)
{
    std::set<int> ids;
    std::set<std::string_view> names;
    for (const auto& e : HallEventType::all()) {
        // The insertion reports false for a value already present, and the message then names the
        // event concerned.
        EXPECT_TRUE(ids.insert(e.id).second) << e.name;
        EXPECT_TRUE(names.insert(e.name).second) << e.name;
    }
    EXPECT_EQ(ids.size(), 146u);
    // These five numbers must stay free.
    for (int unused = 1048; unused <= 1052; ++unused)
        EXPECT_FALSE(ids.contains(unused));
    // Pins a few ids from different ranges, so that a shift in the numbering is noticed even when
    // the count still fits.
    EXPECT_EQ(HallEventType::EVENT_SYS_PROPERTY_BIND.id, 81);
    EXPECT_EQ(HallEventType::EVENT_EXCHANGE_RED_PACKET_ITEM.id, 1054);
    EXPECT_EQ(HallEventType::EVENT_ROOM_MATCH_ENDED.id, 3013);
}

} // namespace
} // namespace hall::test
