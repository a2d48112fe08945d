/*
 * Keeps the list of live runtimes and carries the traffic between system code and the host. An
 * outgoing call is recorded, matched to a scripted responder by "Object.operation", and left to
 * the caller's default behaviour when none is found. An injected event is handed to its source to
 * post, while deferred work waits in the queue until a pump. Log lines are masked before they are
 * stored or echoed. The maker fills in the object table and must stop delivery before its objects
 * go.
 */
#include "host/HostRuntime.h"

#include "host/EventSource.h"
#include "host/GameAppRuntime.h"
#include "host/HostEngineLink.h"
#include "host/PlazaController.h"
#include "host/PlazaSession.h"
#include "host/RoomController.h"

#include "engine/base/Log.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <unistd.h>

namespace host {
namespace {

// Live runtimes, oldest first; the last is the current one.
std::vector<HostRuntime*>& live()
{
    static std::vector<HostRuntime*> runtimes;
    return runtimes;
}

HostRuntime::Factory& defaultFactory()
{
    static HostRuntime::Factory factory;
    return factory;
}

// Made by current() when no runtime exists; it ends with the process.
std::unique_ptr<HostRuntime>& defaultRuntime()
{
    // current() calls live() before it gets here, so the list is built first and destroyed last;
    // the destructor of this runtime can still take itself off the list at process exit.
    static std::unique_ptr<HostRuntime> runtime;
    return runtime;
}

// Until the program names its files folder: one per process, inside the writable folder a test
// run names (and removes afterwards), else in the temp folder.
std::string defaultDataDir()
{
    // An empty variable counts as unset. Process 4711 gets a folder ending in "-4711"; only the
    // path is built here, no folder is made.
    const char* writable = std::getenv("TM_WRITABLE_DIR");
    const std::filesystem::path base =
        writable && *writable ? std::filesystem::path(writable) : std::filesystem::temp_directory_path();
    return (base / ("trelmoor-host-" + std::to_string(::getpid()))).string();
}

// Every log line of every layer passes the newest host's mask on its way to the engine's sink.
std::string maskWithCurrentHost(std::string_view line)
{
    // The exists() test keeps a mere log line from making the default runtime, or from throwing
    // when there is no factory.
    return HostRuntime::exists() ? HostRuntime::current().maskLine(std::string(line)) : std::string(line);
}

bool isQuery(std::string_view operation)
{
    for (std::string_view prefix : {"Get", "get", "Is", "is", "Has", "has", "Find", "find"})
        if (operation.starts_with(prefix))
            return true;
    return false;
}

} // namespace

HostRuntime::HostRuntime()
    : dataDir_(defaultDataDir())
{
    // Registering here is what makes a new runtime current, before the maker's own constructor has
    // run.
    live().push_back(this);
    engine::setLogMask(maskWithCurrentHost);
}

HostRuntime::~HostRuntime()
{
    // The link and the queue refer to this runtime, so they end before it leaves the list. Removal
    // is by value, not from the back, so runtimes may end in any order.
    stopDelivery();
    std::erase(live(), this);
}

HostRuntime& HostRuntime::current()
{
    if (live().empty()) {
        if (!defaultFactory())
            throw std::logic_error("no host: make one before reaching the host objects");
        // The constructor adds the new runtime to live(), which is why back() is valid below
        // without a push here.
        defaultRuntime() = defaultFactory()();
    }
    return *live().back();
}

bool HostRuntime::exists() { return !live().empty(); }

void HostRuntime::setDefaultFactory(Factory factory) { defaultFactory() = std::move(factory); }

void HostRuntime::attachToEngine()
{
    // A platform set before attaching reached only the capabilities, so the new link is told the
    // present one straight away.
    engineLink_ = std::make_unique<HostEngineLink>(*this);
    engineLink_->followPlatform(platform());
}

void HostRuntime::setPlatform(Platform p)
{
    capabilities_.setPlatform(p);
    if (engineLink_)
        engineLink_->followPlatform(p);
}

void HostRuntime::stopDelivery()
{
    // The link goes first so that no engine frame pumps the queue any more; then the waiting
    // entries are dropped unrun.
    engineLink_.reset();
    queue_.clear();
}

std::optional<HostValue> HostRuntime::call(std::string_view object, std::string_view operation, HostArgs args,
                                           EventSource* source)
{
    // Queries are recorded but not logged: screens ask them every frame.
    if (!isQuery(operation))
        log("call " + std::string(object) + "." + std::string(operation) + mask_.describeCall(object, operation, args));
    // The arguments are moved into the record only after the log line has described them; the
    // responder then reads them from the record. Calls without a responder are recorded too.
    const CallRecord& record = calls_.add(object, operation, std::move(args));
    auto it = responders_.find(std::string(object) + "." + std::string(operation));
    if (it == responders_.end())
        return std::nullopt;
    Responder responder = it->second; // it may replace itself
    return responder(HostCall{object, operation, record.args, source});
}

bool HostRuntime::answeredElsewhere(std::string_view object, std::string_view operation, HostArgs args,
                                    EventSource* source)
{
    // An operation that is switched off leaves a log line but no call record, and its responder
    // does not run.
    if (!hasOperation(object, operation)) {
        log(std::string(object) + "." + std::string(operation) + " is not in this host build");
        return true;
    }
    // A responder that returns none still counts as an answer here, so the default is skipped;
    // answer() below treats the same none as a reason to use the fallback.
    return call(object, operation, std::move(args), source).has_value();
}

HostValue HostRuntime::answer(std::string_view object, std::string_view operation, HostArgs args, HostValue fallback)
{
    auto scripted = call(object, operation, std::move(args));
    return scripted && !scripted->isNone() ? *scripted : fallback;
}

void HostRuntime::onCall(std::string_view object, std::string_view operation, Responder responder)
{
    responders_[std::string(object) + "." + std::string(operation)] = std::move(responder);
}

void HostRuntime::clearResponder(std::string_view object, std::string_view operation)
{
    responders_.erase(std::string(object) + "." + std::string(operation));
}

bool HostRuntime::hasConstant(std::string_view dottedName) const
{
    // Splits at the first dot: "UserGameFields.CHARM" asks for "CHARM" of "UserGameFields", and
    // "A.B.C" would ask for "B.C" of "A".
    size_t dot = dottedName.find('.');
    if (dot == std::string_view::npos)
        return false;
    // Every constant is present unless a test switched it off (as a build lacking it).
    return capabilities_.has(dottedName.substr(0, dot), dottedName.substr(dot + 1));
}

EventSource* HostRuntime::singleton(std::string_view object) const
{
    if (object == "PlazaSession")
        return objects_.plazaSession;
    if (object == "PlazaController")
        return objects_.plazaController;
    if (object == "RoomController")
        return objects_.roomController;
    if (object == "GameAppRuntime")
        return objects_.runtime;
    return nullptr;
}

bool HostRuntime::emit(std::string_view object, std::string_view eventName, HostArgs args)
{
    EventSource* source = singleton(object);
    if (source == nullptr) {
        log("emit refused: no host object " + std::string(object));
        return false;
    }
    return emit(*source, eventName, std::move(args));
}

bool HostRuntime::emit(EventSource& source, std::string_view eventName, HostArgs args)
{
    return source.post(eventName, std::move(args));
}

int64_t HostRuntime::now() const
{
    if (fixedNow_)
        return *fixedNow_;
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

std::string HostRuntime::maskLine(std::string line)
{
    // Must come before the scrub, so that a secret obtained since the last line is already blotted
    // out in this one.
    rememberCurrentSecrets();
    return mask_.scrub(std::move(line));
}

void HostRuntime::log(std::string line)
{
    line = maskLine(std::move(line));
    if (echo_)
        engine::logLine("[host] " + line);
    // Going over the limit drops the oldest half in one go, which saves shifting the whole vector
    // for every new line. With a capacity of 4, the fifth line drops two and leaves three.
    logLines_.push_back(std::move(line));
    if (logLines_.size() > calls_.capacity())
        logLines_.erase(logLines_.begin(), logLines_.begin() + static_cast<std::ptrdiff_t>(logLines_.size() / 2));
}

void HostRuntime::setRecordCapacity(size_t capacity)
{
    // The call log's capacity bounds the log lines as well. Here the trim is exact: with 10 lines
    // and a new capacity of 4, the first 6 go.
    calls_.setCapacity(capacity);
    if (logLines_.size() > calls_.capacity())
        logLines_.erase(logLines_.begin(), logLines_.end() - static_cast<std::ptrdiff_t>(calls_.capacity()));
}

std::string HostRuntime::describeEvent(std::string_view object, std::string_view eventName, const HostArgs& args)
{
    // The "Event" suffix gives the mask a different object name for events than for calls:
    // "PlazaSession" becomes "PlazaSessionEvent".
    return mask_.describeCall(std::string(object) + "Event", eventName, args);
}

} // namespace host
