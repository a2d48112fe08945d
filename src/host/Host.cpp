/*
 * Stands in for the app's host: it owns the fake host objects, records each call made to them and
 * lets a registered responder answer it. Calls run through call(), which logs, records and then
 * looks up a responder under "object.operation"; events go the other way through emit() to an
 * object's queue. Log lines are masked before they are stored or echoed. The newest Host is the
 * current one, and each remembers the one before it, so they must be destroyed in reverse order of
 * creation.
 */
#include "host/Host.h"

#include "host/EventSource.h"
#include "host/HostEngineLink.h"
#include "host/ProcessHooks.h"
#include "host/fake/FakeAnalyticsMgr.h"
#include "host/fake/FakeAppDelegate.h"
#include "host/fake/FakeConfigMgr.h"
#include "host/fake/FakeGameAppRuntime.h"
#include "host/fake/FakeMyself.h"
#include "host/fake/FakeObjectMgr.h"
#include "host/fake/FakePhoneBridge.h"
#include "host/fake/FakePlazaController.h"
#include "host/fake/FakePlazaSession.h"
#include "host/fake/FakePluginMgr.h"
#include "host/fake/FakeRoomController.h"
#include "host/fake/FakeScriptMgr.h"
#include "host/fake/FakeSessionMgr.h"

#include "engine/base/Log.h"

#include <chrono>
#include <filesystem>
#include <unistd.h>

namespace host {
namespace {
// Not owning: points at the newest living host. Only the default host, made on demand in
// current(), is owned here, by g_default.
Host* g_current = nullptr;
std::unique_ptr<Host> g_default;

// Every log line of every layer passes the newest host's mask on its way to the engine's sink.
std::string maskWithCurrentHost(std::string_view line)
{
    // Asks exists() first, because current() would otherwise create a default host just to mask a
    // line.
    return Host::exists() ? Host::current().maskLine(std::string(line)) : std::string(line);
}

bool isQuery(std::string_view operation)
{
    // Only the start of the name counts: "GetTable" is a query, "SendGetReady" is not.
    for (std::string_view prefix : {"Get", "get", "Is", "is", "Has", "has", "Find", "find"})
        if (operation.starts_with(prefix))
            return true;
    return false;
}
} // namespace

Host::Host()
    : dataDir_((std::filesystem::temp_directory_path() / ("trelmoor-host-" + std::to_string(::getpid()))).string()),
      previous_(g_current)
{
    // Set before the fakes are built, so that one asking for the current host while under
    // construction gets this one and not the previous host or a new default.
    g_current = this;
    engine::setLogMask(maskWithCurrentHost);
    // The objects come after the queue, log and switches they use.
    myself_ = std::make_unique<FakeMyself>(*this);
    configMgr_ = std::make_unique<FakeConfigMgr>(*this);
    objectMgr_ = std::make_unique<FakeObjectMgr>();
    scriptMgr_ = std::make_unique<FakeScriptMgr>(*this);
    plazaSession_ = std::make_unique<FakePlazaSession>(*this);
    plazaController_ = std::make_unique<FakePlazaController>(*this);
    roomController_ = std::make_unique<FakeRoomController>(*this);
    sessionMgr_ = std::make_unique<FakeSessionMgr>(*this);
    runtime_ = std::make_unique<FakeGameAppRuntime>(*this);
    appDelegate_ = std::make_unique<FakeAppDelegate>(*this);
    analyticsMgr_ = std::make_unique<FakeAnalyticsMgr>(*this);
    pluginMgr_ = std::make_unique<FakePluginMgr>(*this);
    phoneBridge_ = std::make_unique<FakePhoneBridge>(*this);
    processHooks_ = std::make_unique<ProcessHooks>(*this);
}

Host::~Host()
{
    // The link goes first, as its frame hook holds a reference to this host and pumps the queue.
    engineLink_.reset();
    // Queued work is dropped while the objects it may refer to are still there.
    queue_.clear();
    runtime_.reset();
    sessionMgr_.reset();
    // Only the current host puts its predecessor back; an older one must not displace a newer one.
    if (g_current == this)
        g_current = previous_;
}

Host& Host::current()
{
    // The constructor sets g_current itself, so nothing is assigned to it here.
    if (g_current == nullptr)
        g_default = std::make_unique<Host>();
    return *g_current;
}

bool Host::exists() { return g_current != nullptr; }

void Host::attachToEngine() { engineLink_ = std::make_unique<HostEngineLink>(*this); }

std::optional<HostValue> Host::call(std::string_view object, std::string_view operation, HostArgs args,
                                    EventSource* source)
{
    // Queries are recorded but not logged: screens ask them every frame.
    if (!isQuery(operation))
        log("call " + std::string(object) + "." + std::string(operation) + mask_.describeCall(object, operation, args));
    // The arguments are moved into the record, so the log line above has to be built first, and
    // the responder below reads them from the record.
    const CallRecord& record = calls_.add(object, operation, std::move(args));
    auto it = responders_.find(std::string(object) + "." + std::string(operation));
    if (it == responders_.end())
        return std::nullopt;
    // Running a copy keeps the function alive if it calls onCall or clearResponder for its own
    // key.
    Responder responder = it->second; // it may replace itself
    return responder(HostCall{object, operation, record.args, source});
}

bool Host::answeredElsewhere(std::string_view object, std::string_view operation, HostArgs args, EventSource* source)
{
    if (!hasOperation(object, operation)) {
        log(std::string(object) + "." + std::string(operation) + " is not in this host build");
        return true;
    }
    // A None value still counts as answered here, whereas answer() replaces None with its
    // fallback.
    return call(object, operation, std::move(args), source).has_value();
}

HostValue Host::answer(std::string_view object, std::string_view operation, HostArgs args, HostValue fallback)
{
    auto scripted = call(object, operation, std::move(args));
    return scripted && !scripted->isNone() ? *scripted : fallback;
}

void Host::onCall(std::string_view object, std::string_view operation, Responder responder)
{
    // One responder per operation: a later registration replaces the earlier one.
    responders_[std::string(object) + "." + std::string(operation)] = std::move(responder);
}

void Host::clearResponder(std::string_view object, std::string_view operation)
{
    responders_.erase(std::string(object) + "." + std::string(operation));
}

bool Host::hasConstant(std::string_view dottedName) const
{
    // Splits at the first dot: "GameDefine.ROOM_OPT_GAMEBOX_TABLE" is looked up as
    // "ROOM_OPT_GAMEBOX_TABLE" in "GameDefine". A name without a dot is reported as absent.
    size_t dot = dottedName.find('.');
    if (dot == std::string_view::npos)
        return false;
    // Every constant is present unless a test switched it off (as a build lacking it).
    return capabilities_.has(dottedName.substr(0, dot), dottedName.substr(dot + 1));
}

EventSource* Host::singleton(std::string_view object)
{
    if (object == "PlazaSession")
        return plazaSession_.get();
    if (object == "PlazaController")
        return plazaController_.get();
    if (object == "RoomController")
        return roomController_.get();
    if (object == "GameAppRuntime")
        return runtime_.get();
    // Objects that can exist more than once, such as a GameFrame, have no entry; emit to them by
    // reference.
    return nullptr;
}

bool Host::emit(std::string_view object, std::string_view eventName, HostArgs args)
{
    EventSource* source = singleton(object);
    if (source == nullptr) {
        log("emit refused: no host object " + std::string(object));
        return false;
    }
    return emit(*source, eventName, std::move(args));
}

bool Host::emit(EventSource& source, std::string_view eventName, HostArgs args)
{
    return source.post(eventName, std::move(args));
}

int64_t Host::now() const
{
    // A fixed time wins over the clock. Both are whole seconds since the Unix epoch.
    if (fixedNow_)
        return *fixedNow_;
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

std::string Host::maskLine(std::string line)
{
    // Read again for each line, since these values can change between lines. The null checks cover
    // lines logged before myself_ is built.
    mask_.remember(myself_ ? myself_->sessionKey : std::string{});
    mask_.remember(myself_ ? myself_->passwd : std::string{});
    mask_.remember(myself_ ? myself_->bankPasswd : std::string{});
    return mask_.scrub(std::move(line));
}

void Host::log(std::string line)
{
    // Masked before anything else, so the echo and the stored copy both hold the masked text.
    line = maskLine(std::move(line));
    if (echo_)
        engine::logLine("[host] " + line);
    logLines_.push_back(std::move(line));
    if (logLines_.size() > CallLog::kCapacity)
        logLines_.erase(logLines_.begin(), logLines_.begin() + static_cast<std::ptrdiff_t>(logLines_.size() / 2));
}

std::string Host::describeEvent(std::string_view object, std::string_view eventName, const HostArgs& args)
{
    // The suffix keeps an event apart from a call of the same name on that object.
    return mask_.describeCall(std::string(object) + "Event", eventName, args);
}

} // namespace host
