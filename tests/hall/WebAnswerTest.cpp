/*
 * Feeds web replies through the decoders the hall uses and compares the results field by field.
 * The first two tests call the decoders directly on JSON literals, one for the success and message
 * envelope and one for loosely typed record fields. The fixture tests go the whole way: a canned
 * server reply, an API request, then a hub event whose listener receives a WebAnswer. Handlers are
 * registered before the request, and the tests pump until the event has come.
 */
#include "TmApiTestFixture.h"
#include "hall/common/WebRecordDecode.h"
#include "hall/common/WebAnswer.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace hall::test {
namespace {

namespace E = HallEventType;
using Json = nlohmann::json;

TEST(WebAnswer, EnvelopeIsReadOnce)
{
    struct Case {
        bool arrived;
        const char* body; // null: no JSON came (a failure or a body that is not JSON)
        bool isSuccess;
        std::optional<std::string> message;
    };
    // The envelope is strict about types: the text "true" is not a success and the number 7 is not
    // a message, so that row gives false and no message. When arrived is false the envelope is
    // ignored even if the body says success, as the "stale" row shows.
    const Case cases[] = {
        {true, R"({"IsSuccess":true,"Message":"done","Today":3})", true, "done"},
        {true, R"({"IsSuccess":false,"Message":"used up"})", false, "used up"},
        {true, R"({"IsSuccess":"true","Message":7})", false, std::nullopt},
        {true, R"({"Today":3})", false, std::nullopt},
        {true, R"([{"IsSuccess":true}])", false, std::nullopt},
        {true, nullptr, false, std::nullopt},
        {false, R"({"IsSuccess":true,"Message":"stale"})", false, std::nullopt},
        {false, nullptr, false, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body ? c.body : "null");
        // A default Json is null, so for the rows without a body the payload comparison below
        // expects null.
        const Json data = c.body ? Json::parse(c.body) : Json();
        const WebAnswer a = WebAnswer::decode(c.arrived, data);
        EXPECT_EQ(a.arrived, c.arrived);
        EXPECT_EQ(a.isSuccess, c.isSuccess);
        EXPECT_EQ(a.message, c.message);
        EXPECT_EQ(a.payload(), data) << "the Part's data stays reachable";
    }
    EXPECT_TRUE(WebAnswer().payload().is_null());
    // withPayload swaps the data only; success and message must survive it.
    const WebAnswer sorted = WebAnswer::decode(true, Json::parse(R"({"IsSuccess":true,"Message":"m"})"))
                                 .withPayload(Json::array({1, 2}));
    EXPECT_TRUE(sorted.isSuccess);
    EXPECT_EQ(sorted.message, "m");
    EXPECT_EQ(sorted.payload(), Json::array({1, 2}));
}

// Answers that write numbers as their text, and texts as numbers, read as they did.
TEST(WebRecord, LooseNumbersAndTextsReadTextOrNumbers)
{
    // Both members take either JSON kind; fields() ties the keys "n" and "t" to them.
    struct Loose {
        WebInteger number;
        WebText text;
        static constexpr auto fields() { return std::tuple{webField("n", &Loose::number), webField("t", &Loose::text)}; }
    };
    struct Case {
        const char* body;
        std::optional<int64_t> number;
        std::string text;
    };
    // A number is cut, not rounded (12.9 gives 12), and a numeric text must be digits from end to
    // end with an optional minus: "12a", " 12" and "" give no number. Other JSON kinds become
    // their JSON text, so [1] reads as "[1]", while null or a missing key leaves the text empty.
    const Case cases[] = {
        {R"({"n":12,"t":"twelve"})", 12, "twelve"},
        {R"({"n":"12","t":12})", 12, "12"},
        {R"({"n":"-3","t":true})", -3, "true"},
        {R"({"n":12.9,"t":[1]})", 12, "[1]"},
        {R"({"n":"12a","t":null})", std::nullopt, ""},
        {R"({"n":" 12","t":""})", std::nullopt, ""},
        {R"({"n":"","t":"x"})", std::nullopt, "x"},
        {R"({"n":true})", std::nullopt, ""},
        {R"({"n":null})", std::nullopt, ""},
        {R"({})", std::nullopt, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        Loose loose;
        ASSERT_TRUE(decodeWebRecord(Json::parse(c.body), loose));
        EXPECT_EQ(loose.number.value, c.number);
        // The fallback of -1 differs from each number in the table, so a missing value cannot pass
        // for a read one.
        EXPECT_EQ(loose.number.orElse(-1), c.number.value_or(-1));
        EXPECT_EQ(loose.text.value, c.text);
    }
}

class WebAnswerEventTest : public TmApiTestFixture {};

TEST_F(WebAnswerEventTest, HubListenersGetTheDecodedAnswer)
{
    struct Case {
        int status;
        std::string body;
        bool arrived;
        bool isSuccess;
        std::optional<std::string> message;
    };
    const Case cases[] = {
        {200, R"({"IsSuccess":false,"Message":"used up"})", true, false, "used up"},
        {200, R"({"IsSuccess":true,"Money":500})", true, true, std::nullopt},
        {200, "not json", true, false, std::nullopt},
        {500, R"({"IsSuccess":true,"Message":"x"})", false, false, std::nullopt},
    };
    std::vector<WebAnswer> got;
    hub.registerUiHandler(E::EVENT_GET_RELIEF_WEALTH, owner, [&](const WebAnswer& a) { got.push_back(a); });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        // The handler stays registered for all the rows, so without this the wait below would end
        // at once on the previous row's answer.
        got.clear();
        server.answer("/v2/Game/ReliefWealth", {c.status, c.body, {}});
        api.requestGetReliefWealth();
        ASSERT_TRUE(pumpUntil([&] { return !got.empty(); }));
        // Gives a second delivery the chance to turn up before the count is checked.
        settle();
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0].arrived, c.arrived);
        EXPECT_EQ(got[0].isSuccess, c.isSuccess);
        EXPECT_EQ(got[0].message, c.message);
        // A payload is expected only for status 200 with a JSON object. "not json" still counts as
        // arrived but has a null payload; status 500 drops even a well-formed body. front() needs
        // a non-empty body, which each row has.
        if (c.arrived && c.status == 200 && c.body.front() == '{') {
            EXPECT_EQ(got[0].payload(), Json::parse(c.body));
        } else {
            EXPECT_TRUE(got[0].payload().is_null());
        }
    }
}

TEST_F(WebAnswerEventTest, SortedBroadcastKeepsTheEnvelope)
{
    // The reply lists Sort 2 before Sort 1; the listener must see 1 first, with the envelope still
    // as the server sent it.
    server.answer("/v2/achievement/app/7/list",
                  {200, R"({"IsSuccess":true,"Message":"ok","Achievements":[{"Sort":2},{"Sort":1}]})", {}});
    std::optional<WebAnswer> got;
    hub.registerUiHandler(E::EVENT_ACHIEVEMENT_MAIN_LIST, owner, [&](const WebAnswer& a) { got = a; });
    api.requestAchievementMainList();
    ASSERT_TRUE(pumpUntil([&] { return got.has_value(); }));
    EXPECT_TRUE(got->isSuccess);
    EXPECT_EQ(got->message, "ok");
    EXPECT_EQ(got->payload()["Achievements"][0]["Sort"], 1);
}

} // namespace
} // namespace hall::test
