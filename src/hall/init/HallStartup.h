// The hall's start-up: the configuration globals, the log, the hall singletons in their binding
// order and the first scene under the error trap. One start-up object lives while the hall
// runs; it owns the singletons, and the global accessors (theHallEventMgr(), ...) reach its
// objects. Used before a start-up exists, an accessor fails loudly.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/Log.h"
#include "hall/common/HallLog.h"
#include "hall/common/ModuleRegistry.h"

namespace hall {

class AppShare;
class AudioMgr;
class GameClientLibUtil;
class HallConfigMgr;
class HallDataMgr;
class HallEventMgr;
class HallResourceReaders;
class PayEventMgr;
class RoomController;
class TmApiClient;
class TmApiRequest;
class TmAppHelper;
class TmClientLogic;

class HallStartup {
public:
    static constexpr float kDesignWidth = 1364;
    static constexpr float kDesignHeight = 768;
    // Frames up to this ratio are fitted to their height explicitly; wider ones keep the default.
    static constexpr float kFitHeightRatio = 1.34f;

    // `modules`: every layer's registerModules() has run on it.
    explicit HallStartup(ModuleRegistry modules);
    ~HallStartup();
    HallStartup(const HallStartup&) = delete;
    HallStartup& operator=(const HallStartup&) = delete;

    // The whole start-up: globals, singletons, then the login scene under the trap. A failure
    // before the trap reaches the caller.
    void run();
    // The configuration globals alone (design size, ratio rule, no frame-rate overlay).
    static void setConfigurationGlobals();
    // The singletons in their binding order, without a scene (tests that need no screen).
    void createSingletons();

    // The live start-up; throws std::logic_error when there is none.
    static HallStartup& current();
    static bool exists();

    ModuleRegistry& modules() { return m_modules; }

    GameClientLibUtil& util();
    HallConfigMgr& configMgr();
    HallResourceReaders& resourceReaders();
    TmApiClient& apiClient();
    TmApiRequest& apiRequest();
    TmAppHelper& appHelper();
    AudioMgr& audioMgr();
    AppShare& appShare();
    TmClientLogic& clientLogic();
    RoomController& roomController();
    HallDataMgr& dataMgr();
    HallEventMgr& eventMgr();
    PayEventMgr& payEventMgr();

private:
    struct Singletons;

    void showFirstScene();
    void routeLogToDebugger();
    static void setOfferDialogs(GameClientLibUtil& util);

    ModuleRegistry m_modules;
    std::unique_ptr<Singletons> m_singletons;
    HallStartup* m_previous = nullptr;
    std::optional<engine::LogSink> m_previousSink;
};

} // namespace hall
