/*
 * Sends requests through the shared HttpClient over one of two transports: libcurl talking to a
 * local server, or a scripted one that answers from memory. sendRequest copies each completion
 * into an Outcome, which the tests inspect after stepping the director, because completions are
 * delivered by the loop and not inside send. Time-outs follow the loop clock, so ten seconds pass
 * in a single advance() call. Both fixtures install their transport after the base set-up and
 * reset the client before the base tear-down. The tests share a few rules: one completion per
 * request, status 0 for failures, and none at all after an abandon.
 */
#include "engine/network/CurlHttpTransport.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/network/HttpClient.h"
#include "engine/network/HttpRequest.h"
#include "engine/network/HttpRequestGroup.h"
#include "support/ScriptedHttpTransport.h"
#include "support/DirectorFixture.h"
#include "support/LocalHttpServer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <optional>

using namespace engine;
using testsupport::LocalHttpServer;
using testsupport::ScriptedHttpTransport;

namespace {

// What a completion handler saw. The -1 defaults keep "never called" apart from status 0, which a
// failed request reports, and calls is a counter so that a second delivery shows up.
struct Outcome {
    int calls = 0;
    int readyState = -1;
    int status = -1;
    std::string text;
};

// Opens and sends a request whose result lands in out. The handler keeps a reference to out, so
// the Outcome has to live until the request completes or is abandoned. Callers may ignore the
// returned pointer; the request completes without it.
HttpRequestPtr sendRequest(const std::string& method, const std::string& url, Outcome& out,
                           std::string body = {}, double timeout = 10)
{
    auto req = HttpRequest::create();
    req->setResponseType(HttpRequest::ResponseType::Json);
    // An EXPECT because gtest's ASSERT macros return without a value and can't be used in a
    // function that returns one.
    EXPECT_TRUE(req->open(method, url));
    req->setTimeout(timeout);
    req->setOnComplete([&out](HttpRequest& r) {
        ++out.calls;
        out.readyState = r.getReadyState();
        out.status = r.getStatus();
        out.text = r.getResponseText();
    });
    req->send(std::move(body));
    return req;
}

// Against a real server on 127.0.0.1 through libcurl.
class HttpLocalServerTest : public testsupport::DirectorFixture {
protected:
    void SetUp() override
    {
        DirectorFixture::SetUp();
        useTransport(std::make_shared<CurlHttpTransport>());
    }
    void TearDown() override
    {
        // The client is shared by the whole process, so it is reset here, before the base fixture
        // goes down, and the next test starts without this transport.
        HttpClient::instance().reset();
        DirectorFixture::TearDown();
    }
    void useTransport(std::shared_ptr<CurlHttpTransport> transport)
    {
        // Copied before the move below: the client and the test share one transport, and the test
        // needs the concrete type for limits, waiting and inFlight().
        curl = transport;
        HttpClient::instance().setTransport(std::move(transport));
    }

    // Steps frames until the answer came, waiting on the connection between frames (the
    // server answers on its own thread).
    void stepUntilDone(const Outcome& out, int maxFrames = 600)
    {
        // The limit keeps a lost answer from hanging the test; the caller then finds calls still
        // 0. At 60 frames per second, 600 frames are 10 s of loop time, equal to sendRequest's
        // default time-out.
        for (int i = 0; i < maxFrames && out.calls == 0; ++i) {
            director().stepFrames(1);
            if (out.calls == 0)
                curl->waitForActivity(100);
        }
    }

    LocalHttpServer server;
    std::shared_ptr<CurlHttpTransport> curl;
};

TEST_F(HttpLocalServerTest, StatusesAndBodiesArriveOnceOnTheMainLoop)
{
    // arrived is true for the 2xx cases, including 204 with its empty body. 404 and 500 still
    // complete with readyState 4 and their real status, but don't count as arrived.
    struct Case {
        int status;
        std::string body;
        bool arrived;
    };
    for (const Case& c : {Case{200, R"({"IsSuccess":true})", true}, Case{206, "partial", true},
                          Case{404, "missing", false}, Case{500, "boom", false}, Case{204, "", true}}) {
        SCOPED_TRACE(c.status);
        // Each status gets its own path, such as /v2/s404, so an answer can't be mistaken for that
        // of an earlier case.
        server.answer("/v2/s" + std::to_string(c.status), {c.status, c.body});
        Outcome out;
        auto req = sendRequest("GET", server.url("/v2/s" + std::to_string(c.status) + "?Uid=1&Key=k"), out);
        EXPECT_EQ(out.calls, 0) << "never inside send";
        stepUntilDone(out);
        ASSERT_EQ(out.calls, 1);
        EXPECT_EQ(out.readyState, 4);
        EXPECT_EQ(out.status, c.status);
        EXPECT_EQ(req->hasArrived(), c.arrived);
        // The text is compared for successes only; what a 404 or 500 leaves in it is not pinned
        // down here.
        if (c.status < 300) {
            EXPECT_EQ(out.text, c.body);
        }
        // Extra frames give a duplicate completion the chance to appear.
        director().stepFrames(5);
        EXPECT_EQ(out.calls, 1) << "exactly once";
    }
    auto got = server.requests();
    ASSERT_FALSE(got.empty());
    EXPECT_EQ(got.front().params.at("Uid"), "1");
}

TEST_F(HttpLocalServerTest, BodyThatIsNotJsonIsHandedOverAsText)
{
    // The third field is the delay, left at zero, and the fourth the content type.
    server.answer("/nickname", {200, "<html>not json", {}, "text/html"});
    Outcome out;
    sendRequest("GET", server.url("/nickname"), out);
    stepUntilDone(out);
    ASSERT_EQ(out.calls, 1);
    EXPECT_EQ(out.text, "<html>not json");
    // With exceptions switched off, parse() returns a discarded value for bad input. Asking for a
    // Json response therefore doesn't turn unparsable text into a failed request.
    EXPECT_TRUE(nlohmann::json::parse(out.text, nullptr, false).is_discarded());
}

TEST_F(HttpLocalServerTest, PostCarriesTheFormBodyAndDeleteItsMethod)
{
    Outcome post, del;
    sendRequest("POST", server.url("/v2/form"), post, "AppId=1&Uid=2&Key=abc");
    sendRequest("DELETE", server.url("/v2/mail?Uid=2"), del);
    stepUntilDone(post);
    // Both requests are under way together, so this may return at once if the answer already came
    // during the first wait.
    stepUntilDone(del);
    EXPECT_EQ(post.status, 200);
    EXPECT_EQ(del.status, 200);
    auto got = server.requests();
    ASSERT_EQ(got.size(), 2u);
    // Two connections may reach the server in either order, so the records are told apart by
    // method and not by position.
    auto& form = got[0].method == "POST" ? got[0] : got[1];
    auto& deleted = got[0].method == "POST" ? got[1] : got[0];
    EXPECT_EQ(deleted.method, "DELETE");
    EXPECT_EQ(deleted.target, "/v2/mail?Uid=2");
    EXPECT_EQ(form.body, "AppId=1&Uid=2&Key=abc");
    EXPECT_EQ(form.contentType, "application/x-www-form-urlencoded");
}

TEST_F(HttpLocalServerTest, SlowServerTimesOutByTheLoopClockWithStatusZero)
{
    // The 30 s delay is real time on the server's side, while advance() moves only the loop clock:
    // 9.9 s is still inside the limit of 10, and 0.2 s more passes it.
    server.answer("/slow", {200, "late", std::chrono::seconds(30)});
    Outcome out;
    sendRequest("GET", server.url("/slow"), out);
    director().advance(9.9);
    EXPECT_EQ(out.calls, 0);
    std::vector<std::string> lines;
    const LogSink previous = setLogSink([&](std::string_view l) { lines.emplace_back(l); });
    director().advance(0.2);
    // The sink writes to a local vector, so it is put back before the ASSERT below, which could
    // leave the test early.
    setLogSink(previous);
    ASSERT_EQ(out.calls, 1);
    EXPECT_EQ(out.readyState, 4);
    EXPECT_EQ(out.status, 0);
    EXPECT_EQ(out.text, "");
    EXPECT_THAT(lines, testing::Contains(testing::HasSubstr("/slow failed: no answer within 10 s"))) << "the reason is logged";
}

TEST_F(HttpLocalServerTest, AnAbandonedRequestLeavesTheTransportAndNeverCompletes)
{
    server.answer("/slow", {200, "late", std::chrono::seconds(30)});
    Outcome given, kept;
    auto token = std::make_shared<int>(0);
    // The handler will own the only strong reference to the token, so the weak pointer expires
    // exactly when the handler is destroyed.
    std::weak_ptr<int> captured = token;
    auto request = sendRequest("GET", server.url("/slow"), given);
    // Replaces the handler set by sendRequest after the request was sent. It still counts into
    // given, so a completion after the abandon would be noticed.
    request->setOnComplete([&given, token = std::move(token)](HttpRequest&) { ++given.calls; });
    sendRequest("GET", server.url("/slow"), kept);
    ASSERT_EQ(curl->inFlight(), 2u);
    request->abandon();
    EXPECT_EQ(curl->inFlight(), 1u) << "the connection is closed at once";
    EXPECT_TRUE(captured.expired()) << "the handler is released uncalled";
    EXPECT_TRUE(request->isAbandoned());
    // Passes the 10 s limit of both requests: the abandoned one must not report even a time-out.
    director().advance(10.1);
    EXPECT_EQ(given.calls, 0);
    EXPECT_EQ(kept.calls, 1) << "the other request still times out";
}

TEST_F(HttpLocalServerTest, RefusedConnectionAndBadUseFailOnce)
{
    // The port is read while the server is still up; after stop() nobody listens there and the
    // connection is refused.
    int port = server.port();
    server.stop();
    Outcome refused;
    sendRequest("GET", "http://127.0.0.1:" + std::to_string(port) + "/x", refused);
    stepUntilDone(refused);
    EXPECT_EQ(refused.calls, 1);
    EXPECT_EQ(refused.status, 0);

    Outcome other;
    // open() accepts this address, as sendRequest checks, and the refusal comes through the
    // completion handler with status 0 and no text. No file content may reach the caller.
    sendRequest("GET", "file:///etc/passwd", other);
    stepUntilDone(other);
    EXPECT_EQ(other.calls, 1);
    EXPECT_EQ(other.status, 0);
    EXPECT_EQ(other.text, "");

    auto unopened = HttpRequest::create();
    EXPECT_FALSE(unopened->open("PATCH", "http://127.0.0.1/"));
    int calls = 0;
    // Adds 1 for a completion with status 0 and 100 for any other, so a total of 1 proves a single
    // call with the right status.
    unopened->setOnComplete([&](HttpRequest& r) { calls += r.getStatus() == 0 ? 1 : 100; });
    unopened->send();
    director().stepFrames(2);
    EXPECT_EQ(calls, 1);
}

TEST_F(HttpLocalServerTest, AnswersPastTheSizeCapsFailWithOneLine)
{
    std::vector<std::string> lines;
    const LogSink previous = setLogSink([&](std::string_view l) { lines.emplace_back(l); });
    struct Case {
        const char* what;
        CurlHttpTransport::Limits limits;
        LocalHttpServer::Answer answer;
        const char* refusal;  // null when the answer arrives
    };
    // Small caps keep the bodies short: 64 * 1024 = 65536 bytes and 8 * 1024 = 8192 bytes, the
    // figures expected in the log lines.
    const CurlHttpTransport::Limits small{.maxBodyBytes = 64 * 1024, .maxHeaderBytes = 8 * 1024};
    // A body exactly as long as the cap arrives and one byte more is refused. The header case uses
    // a content type of 10000 characters to exceed 8192. The last case leaves the limits at their
    // defaults, where 4 << 20 = 4194304 bytes is the most allowed.
    const Case cases[] = {
        {"a body at the cap", small, {200, std::string(64 * 1024, 'a')}, nullptr},
        {"a body past the cap", small, {200, std::string(64 * 1024 + 1, 'a')}, "body larger than 65536 bytes"},
        {"headers past the cap", small, {200, "{}", {}, std::string(10000, 'x')}, "headers larger than 8192 bytes"},
        {"a body past the default cap", {}, {200, std::string((4 << 20) + 1, 'a')}, "body larger than 4194304 bytes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh transport for each case, so that limits set for one don't carry over to the
        // next.
        auto transport = std::make_shared<CurlHttpTransport>();
        transport->setLimits(c.limits);
        useTransport(transport);
        server.answer("/answer", c.answer);
        // Cleared after the set-up, since the check below wants exactly one line from the request
        // itself.
        lines.clear();
        Outcome out;
        sendRequest("GET", server.url("/answer?Key=secret"), out);
        stepUntilDone(out);
        ASSERT_EQ(out.calls, 1);
        if (!c.refusal) {
            EXPECT_EQ(out.status, 200);
            EXPECT_EQ(out.text.size(), c.answer.body.size());
            continue;
        }
        EXPECT_EQ(out.status, 0);
        EXPECT_TRUE(out.text.empty());
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find(c.refusal), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find("/answer"), std::string::npos) << lines[0];
        // The log line names the path but leaves out the query, which may carry a key.
        EXPECT_EQ(lines[0].find("secret"), std::string::npos) << lines[0];
    }
    setLogSink(previous);
}

// The scripted transport for tests of callers.
class HttpScriptedTest : public testsupport::DirectorFixture {
protected:
    void SetUp() override
    {
        DirectorFixture::SetUp();
        transport = std::make_shared<ScriptedHttpTransport>();
        // The test keeps its own pointer to the scripted type, through which it queues answers and
        // reads back the recorded requests.
        HttpClient::instance().setTransport(transport);
    }
    void TearDown() override
    {
        HttpClient::instance().reset();
        DirectorFixture::TearDown();
    }
    std::shared_ptr<ScriptedHttpTransport> transport;
};

TEST_F(HttpScriptedTest, RecordsRequestsAndAnswersFromTheScriptNextFrame)
{
    transport->scriptAnswer("http://api/v2/task", {200, R"({"IsSuccess":true})"});
    // A queued answer belongs to no address. The POST goes out first but has a scripted answer of
    // its own, so the 404 is left for the GET.
    transport->queueAnswer({404, ""});
    Outcome a, b;
    sendRequest("POST", "http://api/v2/task", a, "Uid=1");
    sendRequest("GET", "http://api/v2/other?x=1", b);
    // Requests are recorded during send, before a frame has run; only the completions wait for the
    // step.
    ASSERT_EQ(transport->requests().size(), 2u);
    EXPECT_EQ(transport->requests()[0].method, "POST");
    EXPECT_EQ(transport->requests()[0].body, "Uid=1");
    EXPECT_EQ(transport->requests()[1].url, "http://api/v2/other?x=1");
    EXPECT_EQ(a.calls + b.calls, 0);
    director().stepFrames(1);
    EXPECT_EQ(a.status, 200);
    EXPECT_EQ(b.status, 404);
}

TEST_F(HttpScriptedTest, TestChoosesTheCompletionOrder)
{
    transport->setAutoAnswer(false);
    std::vector<std::string> order;
    for (std::string name : {"first", "second"}) {
        auto req = HttpRequest::create();
        req->open("GET", "http://api/" + name);
        req->setOnComplete([&order, name](HttpRequest& r) { order.push_back(name + ":" + r.getResponseText()); });
        req->send();
    }
    ASSERT_EQ(transport->pending().size(), 2u);
    // The higher index is completed first, so index 0 still means the first request. Both handlers
    // run in the same frame, in the order of completion and not of sending.
    transport->completePending(1, {200, "b"});
    transport->completePending(0, {200, "a"});
    director().stepFrames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"second:b", "first:a"}));
}

TEST_F(HttpScriptedTest, HeldBackAnswersArriveOnTheLoopClockUnlessTheTimeOutComesFirst)
{
    // arrivesAfter is the smaller of delay and timeout: an answer held for 3 s against a limit of
    // 1 s ends after 1 s with status 0.
    struct Case {
        double delay;
        double timeout;
        double arrivesAfter;
        int status;
    };
    for (const Case& c : {Case{0.5, 10, 0.5, 200}, Case{3, 1, 1, 0}, Case{0, 10, 0, 200}}) {
        SCOPED_TRACE(c.delay);
        transport->queueAnswer({200, "late", c.delay});
        Outcome out;
        sendRequest("GET", "http://api/held", out, {}, c.timeout);
        // Checks a window around the expected moment. For 0.5 s, nothing may come by 0.45 s and
        // the answer must be there by 0.55 s; an answer without delay has no "before" to check.
        if (c.arrivesAfter > 0.05) {
            director().advance(c.arrivesAfter - 0.05);
            EXPECT_EQ(out.calls, 0);
        }
        director().advance(0.1);
        ASSERT_EQ(out.calls, 1);
        EXPECT_EQ(out.status, c.status);
        // Long enough for the answer held for 3 s to fall due after its request timed out at 1 s;
        // it must not complete the request again.
        director().advance(5);
        EXPECT_EQ(out.calls, 1) << "exactly once";
    }
}

TEST_F(HttpScriptedTest, ResponderAnswersWhatNoScriptMatched)
{
    transport->scriptAnswer("http://api/scripted", {201, "s"});
    std::vector<std::string> asked;
    // Asked only when no scripted answer matches, hence no entry for /scripted in the list below.
    // Returning nullopt leaves the request pending instead of failing it.
    transport->setResponder([&](const ScriptedHttpTransport::Record& r) -> std::optional<ScriptedHttpTransport::Answer> {
        asked.push_back(r.method + " " + r.url);
        if (r.url.ends_with("/pending"))
            return std::nullopt;
        return ScriptedHttpTransport::Answer{202, r.body};
    });
    Outcome scripted, answered, pending;
    sendRequest("GET", "http://api/scripted", scripted);
    sendRequest("POST", "http://api/echo", answered, "a=1");
    sendRequest("GET", "http://api/pending", pending);
    director().stepFrames(1);
    EXPECT_EQ(scripted.status, 201);
    EXPECT_EQ(answered.status, 202);
    EXPECT_EQ(answered.text, "a=1");
    EXPECT_EQ(pending.calls, 0);
    EXPECT_EQ(transport->pending().size(), 1u);
    EXPECT_EQ(asked, (std::vector<std::string>{"POST http://api/echo", "GET http://api/pending"}));
}

TEST_F(HttpScriptedTest, AbandonDropsOnlyRequestsUnderWay)
{
    struct Case {
        const char* name;
        // Brings the request to the stage named by the case. These lambdas capture nothing, so
        // they convert to a plain function pointer.
        void (*before)(ScriptedHttpTransport& transport, Director& director);
        int calls;
    };
    const Case cases[] = {
        {"waiting", [](ScriptedHttpTransport&, Director&) {}, 0},
        {"answered, not yet delivered", [](ScriptedHttpTransport& t, Director&) { t.completePending(0, {200, "a"}); }, 0},
        {"delivered", [](ScriptedHttpTransport& t, Director& d) { t.completePending(0, {200, "a"}), d.stepFrames(1); }, 1},
    };
    transport->setAutoAnswer(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Outcome out;
        auto request = sendRequest("GET", "http://api/x", out);
        c.before(*transport, director());
        request->abandon();
        EXPECT_EQ(transport->inFlight(), 0u);
        // Goes past the 10 s default time-out, so a request that was only hidden and not dropped
        // would still complete and be counted.
        director().advance(11);
        EXPECT_EQ(out.calls, c.calls);
        // Abandoning after delivery changes nothing: the one call stands and the request doesn't
        // become abandoned.
        EXPECT_EQ(request->isAbandoned(), c.calls == 0);
    }

    int calls = 0;
    auto unopened = HttpRequest::create();
    unopened->setOnComplete([&](HttpRequest&) { ++calls; });
    // Sending without open() queues a failure for a later frame, so the abandon has to come before
    // the loop is stepped.
    unopened->send();
    unopened->abandon();
    director().stepFrames(2);
    EXPECT_EQ(calls, 0) << "the queued failure of an unopened request is dropped too";
}

TEST_F(HttpScriptedTest, AGroupAbandonsWhatIsUnderWayWhenItEnds)
{
    transport->setAutoAnswer(false);
    Outcome answered, waiting, outside;
    {
        // The inner block ends the group's life while one of its requests still waits; its
        // destructor does the abandoning.
        HttpRequestGroup group;
        group.add(sendRequest("GET", "http://api/answered", answered));
        group.add(sendRequest("GET", "http://api/waiting", waiting));
        sendRequest("GET", "http://api/outside", outside);
        transport->completePending(0, {200, "a"});
        director().stepFrames(1);
        // The answered request no longer counts once its completion was delivered, although it was
        // added to the group.
        EXPECT_EQ(group.underWay(), 1u);
    }
    EXPECT_EQ(transport->inFlight(), 1u);
    // The answered and the abandoned requests have left the pending list, so index 0 is now the
    // outside one.
    transport->completePending(0, {200, "o"});
    director().advance(11);
    EXPECT_EQ(answered.calls, 1);
    EXPECT_EQ(waiting.calls, 0);
    EXPECT_EQ(outside.calls, 1) << "a request of no group is left alone";
}

TEST_F(HttpScriptedTest, UnansweredRequestTimesOutAfterTenSeconds)
{
    Outcome out;
    sendRequest("GET", "http://api/none", out);
    // With neither script, queue nor responder the request stays pending: 9.95 s is still within
    // the limit, and 0.1 s more makes 10.05 s.
    director().advance(9.95);
    EXPECT_EQ(out.calls, 0);
    std::vector<std::string> lines;
    const LogSink previous = setLogSink([&](std::string_view l) { lines.emplace_back(l); });
    director().advance(0.1);
    setLogSink(previous);
    EXPECT_EQ(out.calls, 1);
    EXPECT_EQ(out.readyState, 4);
    EXPECT_EQ(out.status, 0);
    // Compares the whole list, so a second line for the same failure would break the test.
    EXPECT_EQ(lines, std::vector<std::string>{"http: http://api/none failed: no answer within 10 s"});
}

} // namespace
