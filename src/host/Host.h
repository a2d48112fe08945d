// The native host stand-in: one object that owns every host object the client calls, the queue
// through which their answers and events arrive, the record of every call, the scripted answers
// and the switches of optional operations. A test creates a fresh Host; the global accessors
// (theMyself(), thePlazaSession(), ...) reach the newest live one.
#pragma once

#include "host/CallLog.h"
#include "host/Capabilities.h"
#include "host/EventQueue.h"
#include "host/HostValue.h"
#include "host/SecretMask.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace host {

class EventSource;
class FakeAnalyticsMgr;
class FakeAppDelegate;
class FakeConfigMgr;
class FakeGameAppRuntime;
class FakeMyself;
class FakeObjectMgr;
class FakePhoneBridge;
class FakePlazaController;
class FakePlazaSession;
class FakePluginMgr;
class FakeRoomController;
class FakeScriptMgr;
class FakeSessionMgr;
class HostEngineLink;
class ProcessHooks;

// One call as a scripted responder sees it.
struct HostCall {
    std::string_view object;
    std::string_view operation;
    const HostArgs& args;
    EventSource* source; // the called object when it takes handlers (a session, a frame), else null
};

// A scripted answer: replaces the operation's default behaviour; its value is the result of
// operations that return one (none keeps the default result).
using Responder = std::function<HostValue(const HostCall&)>;

class Host {
public:
    Host();
    ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    // The newest live host; a default one is made the first time none exists.
    static Host& current();
    static bool exists();

    // --- delivery ---
    EventQueue& queue() { return queue_; }
    // Delivers queued answers and events one at a time (the main loop calls it every frame).
    size_t pump(size_t limit = EventQueue::kDefaultStepLimit) { return queue_.pump(limit); }
    // Pumps the queue in every engine frame while the host lives.
    void attachToEngine();
    // Runs fn later, through the queue, like an answer.
    void defer(std::string label, std::function<void()> fn) { queue_.post(std::move(label), std::move(fn)); }

    // --- calls: recording and scripted answers ---
    // Records the call and runs its responder; nullopt when none is scripted (use the default).
    std::optional<HostValue> call(std::string_view object, std::string_view operation, HostArgs args,
                                  EventSource* source = nullptr);
    // For operations with a default behaviour: true when the caller must skip the default,
    // because a scripted answer replaced it or the operation is switched off in this build.
    bool answeredElsewhere(std::string_view object, std::string_view operation, HostArgs args,
                           EventSource* source = nullptr);
    // For queries with a stand-in value: the scripted answer, or fallback when none is scripted or
    // the responder gives none.
    HostValue answer(std::string_view object, std::string_view operation, HostArgs args, HostValue fallback);
    void onCall(std::string_view object, std::string_view operation, Responder responder);
    void clearResponder(std::string_view object, std::string_view operation);
    const CallLog& calls() const { return calls_; }
    CallLog& calls() { return calls_; }

    // --- optional operations, constants, event names, platform ---
    Capabilities& capabilities() { return capabilities_; }
    const Capabilities& capabilities() const { return capabilities_; }
    void disable(std::string_view object, std::string_view name) { capabilities_.disable(object, name); }
    void enable(std::string_view object, std::string_view name) { capabilities_.enable(object, name); }
    bool hasOperation(std::string_view object, std::string_view operation) const
    {
        return capabilities_.has(object, operation);
    }
    // "UserGameFields.CHARM": the constant exists in this host build.
    bool hasConstant(std::string_view dottedName) const;
    Platform platform() const { return capabilities_.platform(); }
    void setPlatform(Platform p) { capabilities_.setPlatform(p); }

    // --- injected events ---
    // Queues an event of a singleton host object ("PlazaSession", "PlazaController",
    // "RoomController", "GameAppRuntime"); false for an unknown object or event name.
    bool emit(std::string_view object, std::string_view eventName, HostArgs args = {});
    bool emit(EventSource& source, std::string_view eventName, HostArgs args = {});

    // --- time ---
    // Host time in whole seconds; the real clock unless a test fixed it.
    int64_t now() const;
    void setNow(int64_t t) { fixedNow_ = t; }
    void advanceNow(int64_t seconds) { fixedNow_ = now() + seconds; }

    // --- log ---
    void log(std::string line);
    const std::vector<std::string>& logLines() const { return logLines_; }
    void clearLog() { logLines_.clear(); }
    // The one masking step: the line with every secret this host has seen blotted out. The
    // engine's log passes every line through it while a host lives.
    std::string maskLine(std::string line);
    // Also send log lines to the engine's log (masked like the stored ones).
    void setEcho(bool on) { echo_ = on; }
    void rememberSecret(std::string_view secret) { mask_.remember(secret); }
    std::string describeEvent(std::string_view object, std::string_view eventName, const HostArgs& args);

    // --- files ---
    // Folder under which per-user folders are made.
    const std::string& dataDir() const { return dataDir_; }
    void setDataDir(std::string dir) { dataDir_ = std::move(dir); }

    // --- the host objects (the stand-ins, for tests and the simulated server) ---
    FakeGameAppRuntime& runtime() { return *runtime_; }
    FakePlazaSession& plazaSession() { return *plazaSession_; }
    FakePlazaController& plazaController() { return *plazaController_; }
    FakeRoomController& roomController() { return *roomController_; }
    FakeSessionMgr& sessionMgr() { return *sessionMgr_; }
    FakeMyself& myself() { return *myself_; }
    FakeObjectMgr& objectMgr() { return *objectMgr_; }
    FakeScriptMgr& scriptMgr() { return *scriptMgr_; }
    FakeConfigMgr& configMgr() { return *configMgr_; }
    FakeAppDelegate& appDelegate() { return *appDelegate_; }
    FakeAnalyticsMgr& analyticsMgr() { return *analyticsMgr_; }
    FakePluginMgr& pluginMgr() { return *pluginMgr_; }
    FakePhoneBridge& phoneBridge() { return *phoneBridge_; }
    ProcessHooks& processHooks() { return *processHooks_; }

private:
    EventSource* singleton(std::string_view object);

    EventQueue queue_;
    CallLog calls_;
    Capabilities capabilities_;
    SecretMask mask_;
    std::map<std::string, Responder, std::less<>> responders_; // by "Object.operation"
    std::vector<std::string> logLines_;
    bool echo_ = false;
    std::optional<int64_t> fixedNow_;
    std::string dataDir_;
    Host* previous_ = nullptr;

    std::unique_ptr<FakeGameAppRuntime> runtime_;
    std::unique_ptr<FakePlazaSession> plazaSession_;
    std::unique_ptr<FakePlazaController> plazaController_;
    std::unique_ptr<FakeRoomController> roomController_;
    std::unique_ptr<FakeSessionMgr> sessionMgr_;
    std::unique_ptr<FakeMyself> myself_;
    std::unique_ptr<FakeObjectMgr> objectMgr_;
    std::unique_ptr<FakeScriptMgr> scriptMgr_;
    std::unique_ptr<FakeConfigMgr> configMgr_;
    std::unique_ptr<FakeAppDelegate> appDelegate_;
    std::unique_ptr<FakeAnalyticsMgr> analyticsMgr_;
    std::unique_ptr<FakePluginMgr> pluginMgr_;
    std::unique_ptr<FakePhoneBridge> phoneBridge_;
    std::unique_ptr<ProcessHooks> processHooks_;
    std::unique_ptr<HostEngineLink> engineLink_;
};

} // namespace host
