/*
 * Runs one game app at a time, from entries registered by game id. startAppOnSession() and
 * StartReplay() mark the app as running at once but pass its function to the host's queue. Exit()
 * and _Reset() both stop the app and release its session; _Reset() also remembers whether it was
 * running, and the next startAppOnSession() passes that on as roomChange. The registration handle
 * removes its entry when it is destroyed.
 */
#include "host/fake/FakeGameAppRuntime.h"

#include "host/fake/Host.h"
#include "host/fake/FakePlazaController.h"
#include "host/fake/FakePlazaSession.h"
#include "host/fake/FakeSessionMgr.h"

namespace host {

GameEntryRegistration& GameEntryRegistration::operator=(GameEntryRegistration&& o) noexcept
{
    if (this != &o) {
        reset();
        runtime_ = o.runtime_;
        gameId_ = o.gameId_;
        token_ = o.token_;
        o.runtime_ = nullptr;
    }
    return *this;
}

// A second call does nothing, because the first leaves runtime_ null. The runtime is held by plain
// pointer, so it must outlive a handle that is still registered.
void GameEntryRegistration::reset()
{
    if (runtime_ != nullptr)
        runtime_->unregister(gameId_, token_);
    runtime_ = nullptr;
}

PlazaSession& FakeGameAppRuntime::GetPlazaSession()
{
    host().call("GameAppRuntime", "GetPlazaSession", {});
    return host().plazaSession();
}

std::shared_ptr<RoomSession> FakeGameAppRuntime::GetRoomSession() const
{
    host().call("GameAppRuntime", "GetRoomSession", {});
    return started_ ? session_ : nullptr;
}

void FakeGameAppRuntime::releaseSession()
{
    // The host closes and drops the session it opened itself; a daemon's session stays its own.
    if (session_ && hostOwnedSession_) {
        session_->Close();
        host().sessionMgr().forget(session_->GetId(), session_);
    }
    session_.reset();
    hostOwnedSession_ = false;
}

void FakeGameAppRuntime::Exit()
{
    // When call() returns a value, the method stops here and the running app and its session stay
    // as they were.
    if (host().call("GameAppRuntime", "Exit", {}))
        return;
    if (!started_) {
        host().log("Exit with no game app running: nothing to do");
        return;
    }
    started_ = false;
    resetWhileRunning_ = false;
    runningGameId_ = 0;
    releaseSession();
    post(GameAppRuntimeEvent::EVENT_EXIT_APP, {});
    host().plazaController().post(PlazaControllerEvent::EVENT_SWITCH_HALL_SCENE, {});
}

void FakeGameAppRuntime::_Reset()
{
    if (host().call("GameAppRuntime", "_Reset", {}))
        return;
    // Must be taken before started_ is cleared on the next line, or a room change would look like
    // a fresh start.
    resetWhileRunning_ = started_;
    started_ = false;
    runningGameId_ = 0;
    releaseSession();
}

void FakeGameAppRuntime::StartCustomRoomScene(const std::shared_ptr<GameAppInfo>& app,
                                              const std::shared_ptr<GameTreeNode>& gameNode)
{
    host().call("GameAppRuntime", "StartCustomRoomScene", {app, gameNode});
}

void FakeGameAppRuntime::StartReplay(const std::shared_ptr<GameAppInfo>& app, const std::string& fullPath)
{
    if (host().call("GameAppRuntime", "StartReplay", {app, fullPath}))
        return;
    if (!app) {
        host().log("StartReplay refused: no game app");
        return;
    }
    auto it = entries_.find(app->GetGameId());
    if (it == entries_.end() || !it->second.replay || app->GetReplayEntry().empty()) {
        host().log("StartReplay refused: game " + std::to_string(app->GetGameId()) + " has no replay entry");
        return;
    }
    // The replay runs as the game app, so its end (Exit) brings the hall back.
    if (started_)
        releaseSession();
    started_ = true;
    resetWhileRunning_ = false;
    runningGameId_ = app->GetGameId();
    // The function is copied into the queued task, so the task can still run if the entry is
    // unregistered first.
    ReplayEntry replay = it->second.replay;
    host().defer("GameAppRuntime.replay", [replay, fullPath] { replay(fullPath); });
}

GameEntryRegistration FakeGameAppRuntime::registerGameEntry(uint32_t gameId, Entry entry, ReplayEntry replay)
{
    // A new registration for the same game replaces the old one under a new token. If game 7 is
    // registered with token 1 and again with token 2, destroying the first handle finds token 2
    // stored and leaves the entry in place.
    uint64_t token = nextToken_++;
    entries_[gameId] = Registered{token, std::move(entry), std::move(replay)};
    return GameEntryRegistration(*this, gameId, token);
}

void FakeGameAppRuntime::unregister(uint32_t gameId, uint64_t token)
{
    auto it = entries_.find(gameId);
    if (it != entries_.end() && it->second.token == token)
        entries_.erase(it);
}

bool FakeGameAppRuntime::startAppOnSession(uint32_t gameId, const std::shared_ptr<RoomSession>& session,
                                           bool hostOwnedSession)
{
    uint32_t roomId = session ? session->GetId() : 0;
    auto it = entries_.find(gameId);
    if (!session || it == entries_.end()) {
        host().log("game " + std::to_string(gameId) + " cannot start: " + (session ? "no entry" : "no session"));
        post(GameAppRuntimeEvent::EVENT_START_APP, {false, roomId, 0});
        return false;
    }
    // Restarting on the same session must not close it, so the old session is released only when a
    // different one takes its place.
    if (started_ && session_ != session)
        releaseSession();
    // Copies resetWhileRunning_ before it is cleared below; the flag therefore counts for one
    // start only.
    GameAppStart start{gameId, session, resetWhileRunning_};
    started_ = true;
    resetWhileRunning_ = false;
    runningGameId_ = gameId;
    session_ = session;
    hostOwnedSession_ = hostOwnedSession;
    Entry entry = it->second.entry;
    host().defer("GameAppRuntime.entry", [entry, start] { entry(start); });
    post(GameAppRuntimeEvent::EVENT_START_APP, {true, roomId, 0});
    return true;
}

} // namespace host
