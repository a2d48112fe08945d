// Starts and ends game apps; answers the running app's room session.
#pragma once

#include "host/EventSource.h"
#include "host/GameAppInfo.h"
#include "host/GameTreeNode.h"
#include "host/HostEnums.h"

#include <memory>
#include <string>

namespace host {

class PlazaSession;
class RoomSession;

class GameAppRuntime : public EventSource {
public:
    GameAppRuntime(HostRuntime& host) : EventSource(host, "GameAppRuntime", GameAppRuntimeEvent::NAMES) {}

    virtual PlazaSession& GetPlazaSession() = 0;
    // The running game app's session; none when no app runs.
    virtual std::shared_ptr<RoomSession> GetRoomSession() const = 0;
    virtual bool IsStarted() const = 0;
    // Ends the running game app; the hall comes back. Harmless when none runs.
    virtual void Exit() = 0;
    // Forgets the running app without ending it (room change, hall entry).
    virtual void _Reset() = 0;
    virtual void StartCustomRoomScene(const std::shared_ptr<GameAppInfo>& app,
                                      const std::shared_ptr<GameTreeNode>& gameNode) = 0;
    virtual void StartReplay(const std::shared_ptr<GameAppInfo>& app, const std::string& fullPath) = 0;

    // Host side: starts the game app of gameId on the session (GameAppInfo::StartAppOnSession);
    // hostOwnedSession when the host made the session itself and ends it with the app.
    virtual bool startAppOnSession(uint32_t gameId, const std::shared_ptr<RoomSession>& session,
                                   bool hostOwnedSession) = 0;
};

} // namespace host
