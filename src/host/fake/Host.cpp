#include "host/fake/Host.h"

#include "engine/platform/FileUtils.h"
#include "host/ProcessHooks.h"
#include "host/fake/FakeAnalyticsMgr.h"
#include "host/fake/FakeAppDelegate.h"
#include "host/fake/FakeConfigMgr.h"
#include "host/fake/FakeCredentialStore.h"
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

namespace host {
namespace {
// Reaching a host object before any host exists makes a stand-in.
const bool g_installed = [] {
    HostRuntime::setDefaultFactory([] { return std::make_unique<Host>(); });
    return true;
}();
} // namespace

Host::Host()
{
    (void)g_installed;
    // The objects come after the queue, log and switches they use.
    myself_ = std::make_unique<FakeMyself>(*this);
    credentialStore_ = std::make_unique<FakeCredentialStore>(*this);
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
    setObjects({runtime_.get(), plazaSession_.get(), plazaController_.get(), roomController_.get(),
                sessionMgr_.get(), myself_.get(), objectMgr_.get(), scriptMgr_.get(), configMgr_.get(),
                appDelegate_.get(), analyticsMgr_.get(), pluginMgr_.get(), phoneBridge_.get(),
                processHooks_.get(), credentialStore_.get()});
}

Host::~Host()
{
    stopDelivery();
    setObjects({});
    // The runtime and the sessions first, as they reach the others; Myself last, as the log's
    // mask reads it while the others end.
    runtime_.reset();
    sessionMgr_.reset();
    processHooks_.reset();
    phoneBridge_.reset();
    pluginMgr_.reset();
    analyticsMgr_.reset();
    appDelegate_.reset();
    roomController_.reset();
    plazaController_.reset();
    plazaSession_.reset();
    scriptMgr_.reset();
    objectMgr_.reset();
    configMgr_.reset();
    credentialStore_.reset();
    myself_.reset();
}

void Host::keepFilesIn(const std::string& dir)
{
    setDataDir(dir);
    // Temporary copies of saves a killed run never finished would otherwise pile up there.
    engine::FileUtils::instance().removeOrphanTemporaries(dir);
    credentialStore_->open(dir + "/credentials.json");
    configMgr_->openAccountFile(dir + "/accounts.json");
}

Host& Host::current()
{
    // Every live runtime of a process that uses the stand-in is one.
    return static_cast<Host&>(HostRuntime::current());
}

void Host::rememberCurrentSecrets()
{
    if (!myself_)
        return;
    rememberSecret(myself_->sessionKey);
    rememberSecret(myself_->passwd);
    rememberSecret(myself_->bankPasswd);
}

} // namespace host
