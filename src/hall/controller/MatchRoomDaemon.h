// One tournament room's own connection beside the lobby's: the room session, its logins and
// reconnects, and the tournament flow on top (followed instance, sign-up and quit, the entry
// window, room messages, the countdown badge). The data store keeps one per tournament room; the
// tournament screens act only through it. Every registration it makes belongs to it and ends on
// reset, which also closes and drops the session.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/base/Lifetime.h"
#include "engine/base/Scheduler.h"
#include "hall/mgrs/UiHandlerOwner.h"

namespace engine {
class Node;
}

namespace host {
class HostArgs;
class HostValue;
class MatchInfo;
class MatchInstance;
class MessageBoxLayer;
class RoomInfo;
class RoomSession;
class RoomUser;
} // namespace host

namespace hall {

class MatchRoomDaemon : public std::enable_shared_from_this<MatchRoomDaemon> {
public:
    using RoomInfoPtr = std::shared_ptr<host::RoomInfo>;
    using InstancePtr = std::shared_ptr<host::MatchInstance>;

    // Tries after the first, immediate reconnect of a signed-up player, and the delay before each.
    static constexpr int kMaxReconnectRetries = 3;
    static constexpr double kFirstRetryDelaySeconds = 2;

    // Made with its session (when the session manager gives one); not connected.
    static std::shared_ptr<MatchRoomDaemon> create(RoomInfoPtr roomInfo);
    ~MatchRoomDaemon();
    MatchRoomDaemon(const MatchRoomDaemon&) = delete;
    MatchRoomDaemon& operator=(const MatchRoomDaemon&) = delete;

    // --- the room session ---
    void initRoomSession();
    void reset();
    void connect();
    void login();
    void startApp();

    std::shared_ptr<host::RoomSession> getRoomSession() const { return _roomSession; }
    RoomInfoPtr geRoomInfo() const { return _roomInfo; }
    void setMatchName(std::string name) { _matchName = std::move(name); }
    void setSort(int64_t sort) { _sort = sort; }
    int64_t getSort() const { return _sort; }

    // --- the tournament flow ---
    void signMatch();
    bool sign();
    void quit();
    bool canSignMatch() const;
    bool isSignedMatch() const;
    bool confirmEntryMatch();
    bool isEnterRoom() const;
    void openMatchPrepareLayer();
    void openMatchInfoLayer();
    void addMatchTimer();
    void removeMatchTimer();
    void setMatchTimerName();
    const std::optional<std::string>& getMatchTimer() const { return _matchTimerName; }
    void setTimerLastMatchInstance(InstancePtr instance);
    InstancePtr getTimerLastMatchInstace() const;
    InstancePtr getCurrentInstance() const { return _currentInstance; }
    std::shared_ptr<host::MatchInfo> getMatch() const;
    int getMatchStage() const;
    int getMatchMode() const;
    std::string getRewardDetail() const;
    std::string getMatchDetail() const;

    // Fields the store, the match list and the dialogs read and set directly.
    RoomInfoPtr _roomInfo;
    std::shared_ptr<host::RoomSession> _roomSession;
    bool _isConnect = false;
    std::string _deviceId;
    bool _isReConnect = false;
    bool _isRestartApp = false;
    bool _isStarting = false;
    bool _isSwitchGameApp = false;
    bool _signing = false;
    InstancePtr _currentInstance;
    int64_t _sort = 0;
    std::string _matchName;
    std::optional<std::string> _matchTimerName;
    std::weak_ptr<engine::Node> _timerLayer;

    // Consecutive reconnect tries since the last login (for tests and the match list).
    int reconnectTries() const { return m_reconnectTries; }

protected:
    explicit MatchRoomDaemon(RoomInfoPtr roomInfo);

private:
    // Connection events.
    void onConnectSuccess();
    void onConnectClosed();
    void onConnectFailed(const host::HostArgs& args);
    void onLoginSuccess();
    void onLoginFailed(const host::HostArgs& args);
    void onSwitchToHallScene();
    void onStartGameApp(bool ok, int64_t roomId);

    // Tournament events.
    void onInfoInitFinished();
    void onMatchStatusUpdate(InstancePtr updated);
    void onSignMatch(int code);
    void onQuitMatch(int code);
    void onUserUpdate(const std::shared_ptr<host::RoomUser>& user);
    void onLoginOtherWhere();
    void onRoomMsg(int type, int flag, const std::string& text);
    void onMatchEnded(int value);
    void onRoomInfoUpdate();
    void registerInfoHandlers();

    void scheduleReconnect();
    void endReconnect();
    void showConnectClosedOnce();
    int64_t roomId() const;
    std::shared_ptr<host::RoomUser> roomUser() const;
    InstancePtr ownInstance() const;
    bool stageAllowsSign(int stage) const;
    bool isLoopMode() const;
    bool runningAppIsThisRoom() const;
    void addScreen(std::string_view name, std::string_view nodeName = {});

    bool signRule() const;

    bool m_infoHandlersRegistered = false;
    int m_reconnectTries = 0;
    engine::GlobalTimer m_reconnectTimer;
    std::weak_ptr<host::MessageBoxLayer> m_closedBox;
    engine::Lifetime m_life; // guards dialog and waiting-layer answers
    std::unique_ptr<UiHandlerOwner> m_owner; // every hub and session registration of the session
};

} // namespace hall
