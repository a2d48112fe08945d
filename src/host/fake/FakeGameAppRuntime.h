// The stand-in's game-app runtime: a registry "game id -> entry function" and the running app.
#pragma once

#include "host/fake/Host.h"
#include "host/GameAppRuntime.h"
#include "host/RoomSession.h"

#include <functional>
#include <map>
#include <memory>

namespace host {

// What a game app's entry is started with.
struct GameAppStart {
    uint32_t gameId = 0;
    std::shared_ptr<RoomSession> session;
    // True when the app was reset (_Reset) for a room change while it ran, without Exit: the
    // game keeps what it carries across a room change instead of starting afresh.
    bool roomChange = false;
};

class FakeGameAppRuntime;

// Keeps an entry registered while it lives.
class GameEntryRegistration {
public:
    GameEntryRegistration() = default;
    GameEntryRegistration(FakeGameAppRuntime& runtime, uint32_t gameId, uint64_t token)
        : runtime_(&runtime), gameId_(gameId), token_(token)
    {
    }
    GameEntryRegistration(GameEntryRegistration&& o) noexcept { *this = std::move(o); }
    GameEntryRegistration& operator=(GameEntryRegistration&& o) noexcept;
    GameEntryRegistration(const GameEntryRegistration&) = delete;
    GameEntryRegistration& operator=(const GameEntryRegistration&) = delete;
    ~GameEntryRegistration() { reset(); }
    void reset();

private:
    FakeGameAppRuntime* runtime_ = nullptr;
    uint32_t gameId_ = 0;
    uint64_t token_ = 0;
};

class FakeGameAppRuntime final : public GameAppRuntime {
public:
    using Entry = std::function<void(const GameAppStart&)>;
    using ReplayEntry = std::function<void(const std::string& fullPath)>;

    explicit FakeGameAppRuntime(Host& host) : GameAppRuntime(host) {}

    PlazaSession& GetPlazaSession() override;
    std::shared_ptr<RoomSession> GetRoomSession() const override;
    bool IsStarted() const override { return started_; }
    void Exit() override;
    void _Reset() override;
    void StartCustomRoomScene(const std::shared_ptr<GameAppInfo>& app,
                              const std::shared_ptr<GameTreeNode>& gameNode) override;
    void StartReplay(const std::shared_ptr<GameAppInfo>& app, const std::string& fullPath) override;

    // --- stand-in side ---
    [[nodiscard]] GameEntryRegistration registerGameEntry(uint32_t gameId, Entry entry, ReplayEntry replay = {});
    bool hasGameEntry(uint32_t gameId) const { return entries_.count(gameId) > 0; }
    // Starts the game app of gameId on the session: marks it running, runs its entry through the
    // queue, then EVENT_START_APP(ok, roomId, 0). A game without an entry fails to start.
    bool startAppOnSession(uint32_t gameId, const std::shared_ptr<RoomSession>& session, bool hostOwnedSession) override;
    uint32_t runningGameId() const { return runningGameId_; }

private:
    // The stand-in that made this object.
    Host& host() const { return static_cast<Host&>(EventSource::host()); }
    friend class GameEntryRegistration;
    struct Registered {
        uint64_t token;
        Entry entry;
        ReplayEntry replay;
    };
    void unregister(uint32_t gameId, uint64_t token);
    void releaseSession();

    std::map<uint32_t, Registered> entries_;
    uint64_t nextToken_ = 1;
    bool started_ = false;
    bool resetWhileRunning_ = false;
    uint32_t runningGameId_ = 0;
    std::shared_ptr<RoomSession> session_;
    bool hostOwnedSession_ = false;
};

} // namespace host
