// The global host objects as the client reaches them: system code reaches the host only through
// these. Each is an interface; behind it stands the current host runtime (HostRuntime.h).
#pragma once

#include "host/AnalyticsMgr.h"
#include "host/AppDelegateBase.h"
#include "host/ConfigMgr.h"
#include "host/CredentialStore.h"
#include "host/Capabilities.h"
#include "host/GameAppRuntime.h"
#include "host/Myself.h"
#include "host/ObjectMgr.h"
#include "host/PhoneBridge.h"
#include "host/PlazaController.h"
#include "host/PlazaSession.h"
#include "host/PluginMgr.h"
#include "host/ProcessHooks.h"
#include "host/RoomController.h"
#include "host/ScriptMgr.h"
#include "host/SessionMgr.h"

#include <cstdint>
#include <string_view>

namespace host {

GameAppRuntime& theGameAppRuntime();
PlazaSession& thePlazaSession();
PlazaController& thePlazaController();
RoomController& theRoomController();
SessionMgr& theSessionMgr();
Myself& theMyself();
ObjectMgr& theObjectMgr();
ScriptMgr& theScriptMgr();
ConfigMgr& theConfigMgr();
AppDelegateBase& theAppDelegateBase();
AnalyticsMgr& theAnalyticsMgr();
PluginMgr& thePluginMgr();
PhoneBridge& thePhoneBridge();
ProcessHooks& theProcessHooks();
CredentialStore& theCredentialStore();

// Whether a host is up (system code started before the host waits for it).
bool hostExists();
// The platform the host runs on.
Platform hostPlatform();

// Host time now, in whole seconds (the host's time() without an argument).
int64_t hostTime();

// Presence probes of optional operations and constants ("GameFrame", "SendBuyItem";
// "UserGameFields.CHARM").
bool hostHasOperation(std::string_view object, std::string_view operation);
bool hostHasConstant(std::string_view dottedName);

} // namespace host
