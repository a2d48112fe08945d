// The native host stand-in: a host runtime (queue, call record, scripted answers, switches of
// optional operations, log) that owns a stand-in for every host object the client calls. A test
// creates a fresh Host; the global accessors (theMyself(), thePlazaSession(), ...) reach the
// newest live one. Only the app and the tests use it: system code reaches the host through
// host/HostObjects.h.
#pragma once

#include "host/HostRuntime.h"

#include <memory>
#include <string>

namespace host {

class FakeAnalyticsMgr;
class FakeAppDelegate;
class FakeConfigMgr;
class FakeCredentialStore;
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

class Host final : public HostRuntime {
public:
    Host();
    ~Host() override;

    // The newest live host.
    static Host& current();
    static bool exists() { return HostRuntime::exists(); }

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
    FakeCredentialStore& credentialStore() { return *credentialStore_; }

    // Keeps the saved accounts and the credential storage in files under `dir` (which also
    // becomes the data folder), so they survive a restart: a new Host on the same folder finds
    // them. Without it both live in memory only. Temporaries of unfinished saves there go first.
    void keepFilesIn(const std::string& dir);

private:
    void rememberCurrentSecrets() override;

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
    std::unique_ptr<FakeCredentialStore> credentialStore_;
};

} // namespace host
