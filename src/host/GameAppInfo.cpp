#include "host/GameAppInfo.h"

#include "host/Host.h"
#include "host/fake/FakeGameAppRuntime.h"

namespace host {

bool GameAppInfo::StartAppOnSession(const std::shared_ptr<RoomSession>& session) const
{
    Host& host = Host::current();
    host.call("GameAppInfo", "StartAppOnSession", {gameId});
    return host.runtime().startAppOnSession(gameId, session, false);
}

} // namespace host
