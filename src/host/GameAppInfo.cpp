/*
 * Passes the record's gameId and the caller's session to the current host's runtime, marking the
 * session as not host-owned.
 */
#include "host/GameAppInfo.h"

#include "host/HostRuntime.h"
#include "host/GameAppRuntime.h"

namespace host {

bool GameAppInfo::StartAppOnSession(const std::shared_ptr<RoomSession>& session) const
{
    HostRuntime& host = HostRuntime::current();
    host.call("GameAppInfo", "StartAppOnSession", {gameId});
    return host.objects().runtime->startAppOnSession(gameId, session, false);
}

} // namespace host
