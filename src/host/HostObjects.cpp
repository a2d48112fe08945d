#include "host/HostObjects.h"

#include "host/Host.h"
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

namespace host {

GameAppRuntime& theGameAppRuntime() { return Host::current().runtime(); }
PlazaSession& thePlazaSession() { return Host::current().plazaSession(); }
PlazaController& thePlazaController() { return Host::current().plazaController(); }
RoomController& theRoomController() { return Host::current().roomController(); }
SessionMgr& theSessionMgr() { return Host::current().sessionMgr(); }
Myself& theMyself() { return Host::current().myself(); }
ObjectMgr& theObjectMgr() { return Host::current().objectMgr(); }
ScriptMgr& theScriptMgr() { return Host::current().scriptMgr(); }
ConfigMgr& theConfigMgr() { return Host::current().configMgr(); }
AppDelegateBase& theAppDelegateBase() { return Host::current().appDelegate(); }
AnalyticsMgr& theAnalyticsMgr() { return Host::current().analyticsMgr(); }
PluginMgr& thePluginMgr() { return Host::current().pluginMgr(); }
PhoneBridge& thePhoneBridge() { return Host::current().phoneBridge(); }
ProcessHooks& theProcessHooks() { return Host::current().processHooks(); }

int64_t hostTime() { return Host::current().now(); }

bool hostHasOperation(std::string_view object, std::string_view operation)
{
    return Host::current().hasOperation(object, operation);
}

bool hostHasConstant(std::string_view dottedName) { return Host::current().hasConstant(dottedName); }

} // namespace host
