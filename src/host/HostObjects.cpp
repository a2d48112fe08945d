/*
 * Turns the global accessors into lookups in the object table of whichever runtime is current at
 * the moment of the call. Nothing is cached here, so a newer runtime takes over at once, while a
 * reference kept from earlier still names the older one's object. Apart from hostExists(), these
 * functions go through HostRuntime::current(), which can make the default runtime or throw.
 */
#include "host/HostObjects.h"

#include "host/HostRuntime.h"

namespace host {
namespace {
const HostRuntime::Objects& objects() { return HostRuntime::current().objects(); }
} // namespace

// The table's slots start out null and are dereferenced as they are, so the runtime's maker must
// fill them before an accessor is called.
GameAppRuntime& theGameAppRuntime() { return *objects().runtime; }
PlazaSession& thePlazaSession() { return *objects().plazaSession; }
PlazaController& thePlazaController() { return *objects().plazaController; }
RoomController& theRoomController() { return *objects().roomController; }
SessionMgr& theSessionMgr() { return *objects().sessionMgr; }
Myself& theMyself() { return *objects().myself; }
ObjectMgr& theObjectMgr() { return *objects().objectMgr; }
ScriptMgr& theScriptMgr() { return *objects().scriptMgr; }
ConfigMgr& theConfigMgr() { return *objects().configMgr; }
AppDelegateBase& theAppDelegateBase() { return *objects().appDelegate; }
AnalyticsMgr& theAnalyticsMgr() { return *objects().analyticsMgr; }
PluginMgr& thePluginMgr() { return *objects().pluginMgr; }
PhoneBridge& thePhoneBridge() { return *objects().phoneBridge; }
ProcessHooks& theProcessHooks() { return *objects().processHooks; }
CredentialStore& theCredentialStore() { return *objects().credentialStore; }

bool hostExists() { return HostRuntime::exists(); }
Platform hostPlatform() { return HostRuntime::current().platform(); }

int64_t hostTime() { return HostRuntime::current().now(); }

bool hostHasOperation(std::string_view object, std::string_view operation)
{
    return HostRuntime::current().hasOperation(object, operation);
}

bool hostHasConstant(std::string_view dottedName) { return HostRuntime::current().hasConstant(dottedName); }

} // namespace host
