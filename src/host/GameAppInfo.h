// A game app the host knows: its version, install and update state and entries.
#pragma once

#include "host/HostRecord.h"

#include <cstdint>
#include <memory>
#include <string>

namespace host {

class RoomSession;

class GameAppInfo : public HostRecord {
public:
    uint32_t gameId = 0;
    std::string appVersion;
    bool builtIn = true;
    bool installed = true;
    bool hasUpdate = false;
    bool updateChecked = true;
    int32_t updateStatus = 0; // 1 running, 2 failed, 3 done
    int32_t updatePercent = 0;
    bool fastStartApp = false;
    bool directStartApp = false;
    std::string roomEntry;
    std::string replayEntry;

    uint32_t GetGameId() const { return gameId; }
    const std::string& GetAppVersion() const { return appVersion; }
    bool IsBuiltIn() const { return builtIn; }
    bool IsInstalled() const { return installed; }
    bool HasUpdate() const { return hasUpdate; }
    bool IsAppUpdateChecked() const { return updateChecked; }
    int32_t GetUpdateStatus() const { return updateStatus; }
    int32_t GetUpdatePercent() const { return updatePercent; }
    bool IsFastStartApp() const { return fastStartApp; }
    bool IsDirectStartApp() const { return directStartApp; }
    const std::string& GetRoomEntry() const { return roomEntry; }
    const std::string& GetReplayEntry() const { return replayEntry; }
    // Starts this game app on the session (through the current host's game-app runtime).
    bool StartAppOnSession(const std::shared_ptr<RoomSession>& session) const;

    std::string_view recordKind() const override { return "GameAppInfo"; }
};

} // namespace host
