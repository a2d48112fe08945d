// The host's runtime as the host objects reach it: the queue through which their answers and
// events arrive, the record of every call with its scripted answer, the switches of optional
// operations, the log and the host clock, and the table of the host objects behind the global
// accessors (host/HostObjects.h). The stand-in (host/fake/Host.h) is one; the newest live
// runtime is the current one, and a runtime that ends leaves the others in place, whatever their
// order.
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

class AnalyticsMgr;
class AppDelegateBase;
class ConfigMgr;
class CredentialStore;
class EventSource;
class GameAppRuntime;
class HostEngineLink;
class Myself;
class ObjectMgr;
class PhoneBridge;
class PlazaController;
class PlazaSession;
class PluginMgr;
class ProcessHooks;
class RoomController;
class ScriptMgr;
class SessionMgr;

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

class HostRuntime {
public:
    // The host objects, as their interfaces; filled in by the runtime's maker.
    struct Objects {
        GameAppRuntime* runtime = nullptr;
        PlazaSession* plazaSession = nullptr;
        PlazaController* plazaController = nullptr;
        RoomController* roomController = nullptr;
        SessionMgr* sessionMgr = nullptr;
        Myself* myself = nullptr;
        ObjectMgr* objectMgr = nullptr;
        ScriptMgr* scriptMgr = nullptr;
        ConfigMgr* configMgr = nullptr;
        AppDelegateBase* appDelegate = nullptr;
        AnalyticsMgr* analyticsMgr = nullptr;
        PluginMgr* pluginMgr = nullptr;
        PhoneBridge* phoneBridge = nullptr;
        ProcessHooks* processHooks = nullptr;
        CredentialStore* credentialStore = nullptr;
    };
    using Factory = std::function<std::unique_ptr<HostRuntime>()>;

    virtual ~HostRuntime();
    HostRuntime(const HostRuntime&) = delete;
    HostRuntime& operator=(const HostRuntime&) = delete;

    // The newest live runtime; the default maker's one is made the first time none exists.
    static HostRuntime& current();
    static bool exists();
    // What current() makes when no runtime exists (the stand-in installs itself).
    static void setDefaultFactory(Factory factory);

    const Objects& objects() const { return objects_; }

    // --- delivery ---
    EventQueue& queue() { return queue_; }
    // Delivers queued answers and events one at a time (the main loop calls it every frame).
    size_t pump(size_t limit = EventQueue::kDefaultStepLimit) { return queue_.pump(limit); }
    // Pumps the queue in every engine frame while the runtime lives.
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
    // Once the runtime is attached to the engine, the engine's target platform follows it.
    void setPlatform(Platform p);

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
    // How many calls and log lines are kept (the newest); a long session keeps them bounded.
    void setRecordCapacity(size_t capacity);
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

protected:
    HostRuntime();
    void setObjects(const Objects& objects) { objects_ = objects; }
    // Called before each log line is masked: the place to remember the secrets the host holds now.
    virtual void rememberCurrentSecrets() {}
    // Ends the engine link and drops what is queued; the maker calls it before its objects go.
    void stopDelivery();

private:
    EventSource* singleton(std::string_view object) const;

    EventQueue queue_;
    CallLog calls_;
    Capabilities capabilities_;
    SecretMask mask_;
    std::map<std::string, Responder, std::less<>> responders_; // by "Object.operation"
    std::vector<std::string> logLines_;
    bool echo_ = false;
    std::optional<int64_t> fixedNow_;
    std::string dataDir_;
    Objects objects_;
    std::unique_ptr<HostEngineLink> engineLink_;
};

} // namespace host
