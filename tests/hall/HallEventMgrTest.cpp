/*
 * Handlers are registered with a hub under an owner and an event, and a send calls them in
 * registration order, returning false when nobody is registered. Registrations end by explicit
 * removal, by clearing the hub or with the owner's destruction, and the tests pin what each does,
 * also while a send is running. Exceptions from handlers stop at the hub, which logs and reports
 * them, so the fixture records both the log lines and the reported failures.
 */
#include "hall/mgrs/HallEventMgr.h"

#include "engine/base/Log.h"
#include "support/ListenerFailureGuard.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace hall {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;

// The first template argument is the event id, and the rest are the argument types that handlers
// take and senders must pass.
constexpr HallEvent<17, int, std::string> kMessage{};
constexpr HallEvent<16, int> kPay{};
constexpr HallEvent<2> kUserUpdate{};

// Records what the hub logs in lines. The hub is a member, so owners local to a test body end
// before it does.
class HallEventMgrTest : public ::testing::Test {
protected:
    HallEventMgrTest()
    {
        previousLog = engine::setLogSink([this](std::string_view line) { lines.emplace_back(line); });
    }
    // The sink writes into lines through this, so it has to be replaced in the destructor body,
    // before the members are destroyed.
    ~HallEventMgrTest() override { engine::setLogSink(previousLog); }

    HallEventMgr hub;
    std::vector<std::string> lines;
    engine::LogSink previousLog;
    testsupport::ListenerFailureGuard failures;
};

TEST_F(HallEventMgrTest, FirstRegistrationWinsUntilRemoved)
{
    UiHandlerOwner a("RoomLayer");
    std::vector<std::string> calls;
    hub.registerUiHandler(kMessage, a, [&](int, const std::string& t) { calls.push_back("1" + t); });
    // The same owner and event again: this handler is dropped, not queued or swapped in, so "2x"
    // never appears. Only after the removal below can the owner register another handler.
    hub.registerUiHandler(kMessage, a, [&](int, const std::string& t) { calls.push_back("2" + t); });
    EXPECT_TRUE(hub.sendUiHandler(kMessage, 0, std::string("x")));

    hub.removeUiHandler(a, kMessage);
    hub.registerUiHandler(kMessage, a, [&](int, const std::string& t) { calls.push_back("3" + t); });
    hub.sendUiHandler(kMessage, 0, std::string("y"));
    EXPECT_THAT(calls, ElementsAre("1x", "3y"));
}

TEST_F(HallEventMgrTest, SendWithoutListenerReturnsFalse)
{
    EXPECT_FALSE(hub.sendUiHandler(kUserUpdate));
    // The lines are compared exactly, spelling included, so a change to the hub's log text must be
    // made here too.
    EXPECT_THAT(lines, ElementsAre("HallEventMgr.sendUiHandler ui messange eventid is 2",
                                   "HallEventMgr.sendUiHandler ui messange eventid is not register"));
}

TEST_F(HallEventMgrTest, AThrowingHandlerIsLoggedAndReportedAndTheOthersStillRun)
{
    // Both tests whose handlers throw call this before sending.
    failures.expectFailures();
    UiHandlerOwner a("RoomLayer");
    UiHandlerOwner b("BankLayer");
    UiHandlerOwner c("ShopLayer");
    std::vector<std::string> calls;
    hub.registerUiHandler(kPay, a, [&](int) {
        calls.push_back("a");
        throw std::runtime_error("broken");
    });
    hub.registerUiHandler(kPay, b, [&](int) {
        calls.push_back("b");
        // An int is not a std::exception and has no message, hence the "unknown exception" text
        // expected below.
        throw 3;
    });
    hub.registerUiHandler(kPay, c, [&](int v) { calls.push_back("c" + std::to_string(v)); });
    EXPECT_TRUE(hub.sendUiHandler(kPay, 5));
    EXPECT_THAT(calls, ElementsAre("a", "b", "c5"));
    const std::vector<std::string> expected = {
        "HallEventMgr.sendUiHandler handler of eventid 16 failed: broken",
        "HallEventMgr.sendUiHandler handler of eventid 16 failed: unknown exception"};
    EXPECT_EQ(failures.failures(), expected);
    for (const auto& line : expected)
        EXPECT_THAT(lines, Contains(line));
}

TEST_F(HallEventMgrTest, TraceLines)
{
    UiHandlerOwner a("BankLayer");
    UiHandlerOwner never("Other");
    hub.registerUiHandler(kPay, a, [](int) {});
    hub.removeUiHandler(never, 16); // no registrations: silent
    hub.removeUiHandler(a, 16);
    // This is logged although the owner's only registration is already gone, whereas the owner
    // that never registered leaves no line.
    hub.removeUiHandler(a);
    EXPECT_THAT(lines, ElementsAre("HallEventMgr.registerUiHandler ui messange eventid is 16",
                                   "HallEventMgr.removeUiHandler : BankLayer , eventId: 16",
                                   "HallEventMgr.removeUiHandler : BankLayer"));
}

// A send works from the handlers present when it starts. So second still runs after being removed,
// and late waits for the next send. Destroying an owner is stricter, as
// OwnerDestroyedDuringBroadcastIsNotCalled shows.
TEST_F(HallEventMgrTest, RemovedDuringBroadcastIsStillCalledOnceAddedIsNot)
{
    UiHandlerOwner first, second, late;
    std::vector<std::string> calls;
    hub.registerUiHandler(kPay, first, [&](int) {
        calls.push_back("first");
        hub.removeUiHandler(second);
        hub.registerUiHandler(kPay, late, [&](int) { calls.push_back("late"); });
    });
    hub.registerUiHandler(kPay, second, [&](int) { calls.push_back("second"); });
    hub.sendUiHandler(kPay, 1);
    EXPECT_THAT(calls, ElementsAre("first", "second"));

    calls.clear();
    // The first handler registers late again here, but that is a duplicate and is ignored, so late
    // runs just once.
    hub.sendUiHandler(kPay, 1);
    EXPECT_THAT(calls, ElementsAre("first", "late"));
}

TEST_F(HallEventMgrTest, HandlersRunInRegistrationOrderWhateverTheOwnersAddresses)
{
    // Owners made in one order, registered in another, with one re-registering after a removal.
    std::vector<std::unique_ptr<UiHandlerOwner>> owners;
    for (int i = 0; i < 8; ++i)
        owners.push_back(std::make_unique<UiHandlerOwner>());
    std::vector<int> calls;
    const std::vector<int> order{5, 2, 7, 0, 3, 6, 1, 4};
    for (int i : order)
        hub.registerUiHandler(kPay, *owners[i], [&calls, i](int) { calls.push_back(i); });
    // Removing and registering again moves owner 2 from second place to the end: 5, 2, 7, 0, 3, 6,
    // 1, 4 becomes 5, 7, 0, 3, 6, 1, 4, 2.
    hub.removeUiHandler(*owners[2], kPay);
    hub.registerUiHandler(kPay, *owners[2], [&calls](int) { calls.push_back(2); });
    hub.sendUiHandler(kPay, 0);
    EXPECT_THAT(calls, ElementsAre(5, 7, 0, 3, 6, 1, 4, 2));
}

TEST_F(HallEventMgrTest, SecondRegistrationOfOneOwnerAndEventIsLogged)
{
    UiHandlerOwner a("ShopLayer");
    hub.registerUiHandler(kPay, a, [](int) {});
    hub.registerUiHandler(kPay, a, [](int) {});
    // The refused registration writes the ordinary trace line first and then the refusal, which
    // gives three lines for two calls.
    EXPECT_THAT(lines, ElementsAre("HallEventMgr.registerUiHandler ui messange eventid is 16",
                                   "HallEventMgr.registerUiHandler ui messange eventid is 16",
                                   "HallEventMgr.registerUiHandler eventid 16 is already registered by ShopLayer; ignored"));
}

TEST_F(HallEventMgrTest, OwnerDestroyedDuringBroadcastIsNotCalled)
{
    auto victim = std::make_unique<UiHandlerOwner>();
    UiHandlerOwner killer;
    int victimCalls = 0;
    hub.registerUiHandler(kPay, *victim, [&](int) { ++victimCalls; });
    // The victim registered first, so it runs once and is then destroyed by this handler. In the
    // second send the pointer is already empty and the reset does nothing.
    hub.registerUiHandler(kPay, killer, [&](int) { victim.reset(); });
    // Whichever order, the victim runs at most before its destruction and never after.
    hub.sendUiHandler(kPay, 1);
    EXPECT_LE(victimCalls, 1);
    EXPECT_FALSE(victim);
    hub.sendUiHandler(kPay, 1);
    EXPECT_LE(victimCalls, 1);
}

TEST_F(HallEventMgrTest, OwnerEndRemovesItsRegistrations)
{
    int calls = 0;
    {
        UiHandlerOwner scoped;
        hub.registerUiHandler(kPay, scoped, [&](int) { ++calls; });
        EXPECT_TRUE(hub.sendUiHandler(kPay, 0));
    }
    EXPECT_FALSE(hub.sendUiHandler(kPay, 0));
    EXPECT_EQ(calls, 1);
}

// Sending is synchronous: a handler that sends another event gets control back only after that
// event's handlers have run, so "inner" lands between the two outer entries.
TEST_F(HallEventMgrTest, NestedBroadcastRunsFullyFirst)
{
    UiHandlerOwner a, b;
    std::vector<std::string> calls;
    hub.registerUiHandler(kPay, a, [&](int) {
        calls.push_back("outer");
        hub.sendUiHandler(kMessage, 1, std::string("inner"));
        calls.push_back("outer-end");
    });
    hub.registerUiHandler(kMessage, b, [&](int, const std::string& t) { calls.push_back(t); });
    hub.sendUiHandler(kPay, 0);
    EXPECT_THAT(calls, ElementsAre("outer", "inner", "outer-end"));
}

TEST_F(HallEventMgrTest, RemoveAllEmptiesRegistry)
{
    UiHandlerOwner a;
    hub.registerUiHandler(kPay, a, [](int) {});
    hub.removeUIAllMess();
    // hasHandler and one form of removeUiHandler take the bare id number instead of the event
    // object.
    EXPECT_FALSE(hub.hasHandler(a, 16));
    EXPECT_FALSE(hub.sendUiHandler(kPay, 0));
}

TEST_F(HallEventMgrTest, HandlerOfAnotherShapeForTheSameIdIsSkipped)
{
    // Only possible with a second, wrong declaration of an id; the hub refuses to call it.
    constexpr HallEvent<16, std::string> wrongPay{};
    UiHandlerOwner a;
    bool called = false;
    hub.registerUiHandler(wrongPay, a, [&](const std::string&) { called = true; });
    hub.sendUiHandler(kPay, 3);
    EXPECT_FALSE(called);
}

TEST_F(HallEventMgrTest, ListenerExceptionStopsAtTheHubAndNeverReachesTheSender)
{
    failures.expectFailures();
    UiHandlerOwner a;
    hub.registerUiHandler(kPay, a, [](int) { throw std::runtime_error("boom"); });
    // True means that a listener was found, not that it succeeded: the sole handler here throws
    // and the send still returns true.
    EXPECT_NO_THROW(EXPECT_TRUE(hub.sendUiHandler(kPay, 0)));
    EXPECT_EQ(failures.failures().size(), 1u);
}

} // namespace
} // namespace hall

namespace hall {
namespace {

// An owner has to leave every hub it registered with, not just the latest, or the other hub would
// keep a handler for an object that no longer exists.
TEST(HallEventMgrOwners, OwnerInTwoHubsLeavesBoth)
{
    HallEventMgr first, second;
    constexpr HallEvent<16, int> pay{};
    int calls = 0;
    {
        UiHandlerOwner owner;
        first.registerUiHandler(pay, owner, [&](int) { ++calls; });
        second.registerUiHandler(pay, owner, [&](int) { ++calls; });
    }
    EXPECT_FALSE(first.sendUiHandler(pay, 1));
    EXPECT_FALSE(second.sendUiHandler(pay, 1));
    // A fresh owner, possibly at the same address, starts with no registrations and is called.
    UiHandlerOwner fresh;
    first.registerUiHandler(pay, fresh, [&](int) { ++calls; });
    EXPECT_TRUE(first.sendUiHandler(pay, 1));
    EXPECT_EQ(calls, 1);
}

// The reverse order of ending: the owner outlives the hub. Its destructor runs after the last
// statement of the test, so a stale link to the hub would show up as a crash and not as a failed
// check.
TEST(HallEventMgrOwners, HubEndingFirstLeavesOwnersSafe)
{
    UiHandlerOwner owner;
    {
        HallEventMgr hub;
        hub.registerUiHandler(HallEvent<2>{}, owner, [] {});
    }
    SUCCEED(); // the owner's end must not reach the hub that is gone
}

} // namespace
} // namespace hall
