/*
 * Runs one room's session from connecting to starting the game, with the tournament steps in
 * between. create() subscribes to a new session; connect() leads through onConnectSuccess() and
 * login() to onInfoInitFinished(), which picks the tournament instance to follow and registers the
 * handlers that need it. From then on session events move _currentInstance, the _signing flag and
 * the match timer, are passed on through the event hub, and may end in startApp() or a dialog. A
 * connection lost while the user is signed is retried with growing delays.
 */
#include "hall/controller/MatchRoomDaemon.h"

#include <array>
#include <charconv>
#include <cmath>
#include <utility>

#include "engine/base/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/platform/Application.h"
#include "hall/common/HallLog.h"
#include "hall/config/ClientString.h"
#include "hall/config/HallConstants.h"
#include "hall/config/ServiceString.h"
#include "hall/core/TmAppHelper.h"
#include "hall/common/HallScreens.h"
#include "hall/common/ModuleRegistry.h"
#include "hall/mgrs/HallDataMgr.h"
#include "hall/mgrs/HallEventMgr.h"
#include "hall/mgrs/HallEventType.h"
#include "host/HostObjects.h"
#include "host/MatchInfo.h"
#include "host/MatchInstance.h"
#include "host/MessageBoxLayer.h"
#include "host/RoomSession.h"
#include "host/WaitingLayer.h"

namespace hall {
namespace {

namespace Ev = HallEventType;
namespace RS = host::RoomSessionEvent;
using namespace std::string_view_literals;

// The index of a room user who is in no instance. ownInstance() tests for it so that it is never
// searched for as a real index.
constexpr uint16_t kNoInstanceIndex = 65535;
constexpr int kClientTypeMobile = 2;
// The entry window isEnterRoom() uses when the match sets no positive number of minutes.
constexpr int64_t kDefaultEntryWindowSeconds = 60;

void showText(std::string_view text, int type = HallConstants::MSGBOX_TYPE_OK,
              host::MessageBoxLayer::Callback callback = {})
{
    host::MessageBoxLayer::show(std::string(text), type, std::move(callback));
}

void hideWaiting() { host::WaitingLayer::show(false); }

// The whole text must be a number: "120" gives 120, while "120s" or an empty text logs a warning
// and gives 0.
int64_t secondsOf(const std::string& text)
{
    int64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) {
        hallWarn("MatchRoomDaemon: not a time in seconds: \"" + text + "\"");
        return 0;
    }
    return value;
}

struct CodeText {
    int code;
    std::string_view text;
};

// Room login refusals by code; any other code takes the generic text with its number.
constexpr auto kLoginErrorTexts = std::to_array<CodeText>({
    {ServiceString::LoginResult::LOGIN_ERR_USER_NOT_EXIST, ClientString::STRING_LOGIN_ERR_USER_NOT_EXIST},
    {ServiceString::LoginResult::LOGIN_ERR_PASS_WRONG, ClientString::STRING_LOGIN_PASS_WRONG},
    {ServiceString::LoginResult::LOGIN_ERR_FULL, ClientString::STRING_ROOM_FULL},
    {ServiceString::LoginResult::LOGIN_ERR_NO_RIGHT, ClientString::STRING_ROOM_NO_RIGHT},
    {ServiceString::LoginResult::LOGIN_ERR_LOCKED, ClientString::STRING_ROOM_USER_LOCKED},
    {ServiceString::LoginResult::LOGIN_ERR_CLIENT_MISMATCH, ClientString::STRING_ROOM_CLIENT_MISMATCH},
    {ServiceString::LoginResult::LOGIN_ERR_LOCK_WELATH_FAILED, ClientString::STRING_ROOM_WEALTH_LOCKED},
    {ServiceString::LoginResult::LOGIN_ERR_NOT_ALLOWED, ClientString::STRING_ROOM_NOT_ALLOWED_IN},
    {ServiceString::LoginResult::LOGIN_ERR_USER_NOT_ALLOWED, ClientString::STRING_ROOM_USER_NOT_ALLOWED},
    {ServiceString::LoginResult::LOGIN_ERR_IP_NOT_ALLOWED, ClientString::STRING_ROOM_IP_NOT_ALLOWED},
    {ServiceString::LoginResult::LOGIN_ERR_OUT_OF_TIME_RANGE, ClientString::STRING_ROOM_OUT_OF_TIME_RANGE},
    {ServiceString::LoginResult::LOGIN_ERR_MATCH_NOT_BEGIN, ClientString::STRING_ROOM_MATCH_NOT_BEGIN},
    {ServiceString::LoginResult::LOGIN_ERR_NEED_ROOMPASS, ClientString::STRING_ROOM_NEED_ROOMPASS},
    {ServiceString::LoginResult::LOGIN_ERR_ROOMPASS_WRONG, ClientString::STRING_ROOM_ROOMPASS_WRONG},
    {ServiceString::LoginResult::LOGIN_ERR_GUEST_NOT_ALLOWED, ClientString::STRING_ROOM_GUEST_NOT_ALLOWED},
    {ServiceString::LoginResult::LOGIN_ERR_LOCKED_IN_GAME, ClientString::STRING_ROOM_LOCKED_IN_GAME},
    {ServiceString::LoginResult::LOGIN_ERR_NOT_REAL_AUTH_NAME, ClientString::STRING_ROOM_NOT_REAL_AUTH_NAME},
    {ServiceString::LoginResult::LOGIN_ERR_ACCESS_TOKEN_WRONG, ClientString::STRING_ROOM_ACCESS_TOKEN_WRONG},
});

// Sign-up refusals by code; onSignMatch() shows a general failure text for any code not listed.
constexpr auto kSignErrorTexts = std::to_array<CodeText>({
    {HallConstants::SIGN_MATCH_ERR_PREPARE, ClientString::STRING_MATCH_NOT_START},
    {HallConstants::SIGN_MATCH_ERR_MATCHING, ClientString::STRING_SIGN_MATCH_ERR_MATCHING},
    {HallConstants::SIGN_MATCH_ERR_NO_QUALIFICATION, ClientString::STRING_SIGN_MATCH_ERR_NO_QUALIFICATION},
    {HallConstants::SIGN_MATCH_ERR_WEALTH_LOCKED, ClientString::STRING_SIGN_MATCH_ERR_WEALTH_LOCKED},
    {HallConstants::SIGN_MATCH_ERR_WEALTH_NOT_ENOUGH, ClientString::STRING_SIGN_MATCH_ERR_WEALTH_NOT_ENOUGH},
    {HallConstants::SIGN_MATCH_ERR_ITEM_NOT_ENOUGH, ClientString::STRING_SIGN_MATCH_ERR_ITEM_NOT_ENOUGH},
    {HallConstants::SIGN_MATCH_ERR_HAS_NO_ITEM, ClientString::STRING_SIGN_MATCH_ERR_HAS_NO_ITEM},
    {HallConstants::SIGN_MATCH_ERR_ENDED, ClientString::STRING_SIGN_MATCH_ERR_ENDED},
    {HallConstants::SIGN_MATCH_ERR_NO_INSTANCE, ClientString::STRING_SIGN_MATCH_ERR_NO_INSTANCE},
    {HallConstants::SIGN_MATCH_ERR_CLIENT_MATCHER_FULL, ClientString::STRING_SIGN_MATCH_ERR_CLIENT_MATCHER_FULL},
    {HallConstants::SIGN_MATCH_ERR_DIAMOND_NOT_ENOUGH, ClientString::STRING_SIGN_MATCH_ERR_DIAMOND_NOT_ENOUGH},
});

// Holds success as well as refusals, because onQuitMatch() shows one text for each answer,
// whatever the result.
constexpr auto kQuitTexts = std::to_array<CodeText>({
    {HallConstants::QUIT_MATCH_ERR_SUCCESS, ClientString::STRING_QUIT_MATCH_SUCCESS},
    {HallConstants::QUIT_MATCH_ERR_NOT_ALLOW, ClientString::STRING_QUIT_MATCH_NOT_ALLOW},
    {HallConstants::QUIT_MATCH_ERR_MATCHING, ClientString::STRING_QUIT_MATCH_MATCHING},
});

// Returns the first entry with this code. An empty result leaves the choice of a general text to
// the caller.
template <size_t N>
std::optional<std::string_view> textOf(const std::array<CodeText, N>& table, int code)
{
    for (const auto& entry : table)
        if (entry.code == code)
            return entry.text;
    return std::nullopt;
}

HallEventMgr& hub() { return theHallEventMgr(); }

} // namespace

// The session is set up only once a shared_ptr owns the daemon, because addScreen(), reached from
// the session's handlers, calls shared_from_this().
std::shared_ptr<MatchRoomDaemon> MatchRoomDaemon::create(RoomInfoPtr roomInfo)
{
    std::shared_ptr<MatchRoomDaemon> daemon(new MatchRoomDaemon(std::move(roomInfo)));
    daemon->initRoomSession();
    return daemon;
}

MatchRoomDaemon::MatchRoomDaemon(RoomInfoPtr roomInfo) : _roomInfo(std::move(roomInfo)) {}

MatchRoomDaemon::~MatchRoomDaemon() = default;

int64_t MatchRoomDaemon::roomId() const { return _roomInfo ? _roomInfo->GetId() : 0; }

// ---------------------------------------------------------------- session

void MatchRoomDaemon::initRoomSession()
{
    // Without a room or host the daemon still exists, but with no session; the other methods
    // therefore test _roomSession before using it.
    if (!_roomInfo || !host::hostExists())
        return;
    _roomSession = host::theSessionMgr().CreateRoomSession(_roomInfo);
    if (!_roomSession) {
        hallWarn("MatchRoomDaemon: no session for room " + std::to_string(roomId()));
        return;
    }
    // One owner holds both the session subscriptions and the hub handlers, so dropping it in
    // reset() ends them together. A new owner has no info handlers yet, hence the cleared flag.
    m_owner = std::make_unique<UiHandlerOwner>("MatchRoomDaemon");
    m_infoHandlersRegistered = false;
    auto& session = *_roomSession;
    // These handlers capture a bare this, so they must not outlive m_owner. They are subscribed
    // before connect() can run, so its first result is not missed.
    auto on = [&](int event, auto fn) { session.subscribe(event, *m_owner, std::move(fn)); };
    on(RS::EVENT_CONNECT_SUCCESS, [this](const host::HostArgs&) { onConnectSuccess(); });
    on(RS::EVENT_CONNECT_CLOSED, [this](const host::HostArgs&) { onConnectClosed(); });
    on(RS::EVENT_CONNECT_FAILED, [this](const host::HostArgs& a) { onConnectFailed(a); });
    on(RS::EVENT_LOGIN_SUCCESS, [this](const host::HostArgs&) { onLoginSuccess(); });
    on(RS::EVENT_LOGIN_ERROR, [this](const host::HostArgs& a) { onLoginFailed(a); });
    on(RS::EVENT_INFO_INIT_FINISHED, [this](const host::HostArgs&) { onInfoInitFinished(); });
    on(RS::EVENT_MATCH_STATUS, [this](const host::HostArgs& a) {
        onMatchStatusUpdate(a.size() > 0 ? a.obj<host::MatchInstance>(0) : nullptr);
    });

    hub().registerUiHandler(Ev::EVENT_APP_RESET, *m_owner, [this] { reset(); });
    hub().registerUiHandler(Ev::EVENT_SWITCH_HALL_SCENE, *m_owner, [this] { onSwitchToHallScene(); });
    hub().registerUiHandler(Ev::EVENT_START_APP, *m_owner,
                            [this](bool ok, int64_t room, const host::HostValue&) { onStartGameApp(ok, room); });

    auto plazaApp = host::thePlazaController().getPlazaAppInfo();
    session.SetClientVersion(plazaApp ? plazaApp->GetAppVersion() : std::string());
    auto& config = host::theConfigMgr();
    // Joined with dots: an app named "hall" on channel "release" gives "hall.mobile.release".
    session.SetClientId(config.GetAppName() + ".mobile." + theTmAppHelper().getAppChannel());
    session.SetClientType(kClientTypeMobile);
    session.SetDeviceName(theTmAppHelper().getDeviceName());
    session.SetAppId(config.GetAppId());
    session.SetOsName(engine::Application::instance().getPlatformName());
}

void MatchRoomDaemon::reset()
{
    // Stops the retry timer first, or it could later call connect() on a session set up after this
    // reset.
    endReconnect();
    if (m_owner) {
        hub().removeUiHandler(*m_owner);
        m_owner.reset(); // ends the session subscriptions too
    }
    m_infoHandlersRegistered = false;
    _signing = false;
    if (!_roomSession)
        return;
    // The member is emptied before Close(), so code that runs during the close finds no session
    // here. The handlers are already gone by then, so this deliberate close does not reach
    // onConnectClosed() and start a reconnect.
    auto session = std::exchange(_roomSession, nullptr);
    session->Close();
    host::theSessionMgr().RemoveRoomSession(session->GetId());
    _isConnect = false;
}

void MatchRoomDaemon::connect()
{
    if (!_roomSession)
        return;
    // The waiting layer can outlast the daemon, so the callback asks the watch before it touches
    // this. Only a cancel by the user matters here: it throws the half-open session away and sets
    // up a fresh one, ready for the next connect().
    host::WaitingLayer::show(true, true, 0, [watch = m_life.watch(), this](host::WaitingLayer& layer) {
        if (!watch.alive() || layer.getResult() != HallConstants::WAITINGLAYER_RESULT_CANCEL)
            return;
        reset();
        initRoomSession();
    });
    _roomSession->Connect(0);
}

void MatchRoomDaemon::onConnectSuccess()
{
    hub().sendUiHandler(Ev::EVENT_ROOM_CONNECT_SUCCESS, roomId());
    // Must be read before login(), which sends it with every login type except guest.
    _deviceId = host::theAppDelegateBase().getDeviceId();
    _isConnect = true;
    login();
}

void MatchRoomDaemon::onConnectFailed(const host::HostArgs& args)
{
    // Stands in for arguments the session did not give, so listeners get the same three values in
    // the same places each time.
    const host::HostValue none;
    hub().sendUiHandler(Ev::EVENT_ROOM_CONNECT_FAILED, args.size() > 0 ? args[0] : none,
                        args.size() > 1 ? args[1] : none, roomId());
    _isConnect = false;
    hideWaiting();
    // A reconnect that could not even connect counts as one failed try.
    if (m_reconnectTries > 0)
        scheduleReconnect();
}

void MatchRoomDaemon::onConnectClosed()
{
    hub().sendUiHandler(Ev::EVENT_ROOM_CONNECT_CLOSED, roomId());
    _isConnect = false;
    _isRestartApp = false;
    _signing = false; // an answer can no longer come on this connection
    removeMatchTimer();
    hideWaiting();
    hub().sendUiHandler(Ev::EVENT_CONNECT_CLOSED, _roomInfo);
    // A signed user must get back to the tournament, so the daemon reconnects by itself. For
    // anyone else the loss matters only if this room's game is running, and then OK leads back to
    // the hall.
    if (isSignedMatch()) {
        showConnectClosedOnce();
        // Makes the next onInfoInitFinished() announce the login instead of going through
        // signMatch() again.
        _isReConnect = true;
        // The first loss reconnects at once. The count of 1 also tells onConnectFailed() that a
        // reconnect is under way; a further loss before a successful login waits its turn in
        // scheduleReconnect().
        if (m_reconnectTries == 0) {
            m_reconnectTries = 1;
            connect();
        } else {
            scheduleReconnect();
        }
        return;
    }
    if (runningAppIsThisRoom())
        showText(ClientString::STRING_ROOM_CONNECT_CLOSED2, HallConstants::MSGBOX_TYPE_OK,
                 [watch = m_life.watch()](host::MessageBoxLayer& box) {
                     if (watch.alive() && box.getResult() == HallConstants::MSGBOX_RESULT_OK)
                         host::thePlazaController().swithToHallScene();
                 });
}

// Repeated losses during a reconnect would stack up boxes, so a new one is shown only when the
// last is gone or answered.
void MatchRoomDaemon::showConnectClosedOnce()
{
    auto open = m_closedBox.lock();
    if (open && !open->isAnswered())
        return;
    m_closedBox = host::MessageBoxLayer::show(std::string(ClientString::STRING_ROOM_CONNECT_CLOSED2));
}

// Plans the next try, doubling the wait each time. The immediate try left the count at 1, so with
// a first delay d the waits are d, 2d, 4d and so on.
void MatchRoomDaemon::scheduleReconnect()
{
    // The count includes the immediate try. With a limit of 3, counts 1, 2 and 3 each plan a
    // delayed try and count 4 gives up.
    if (m_reconnectTries > kMaxReconnectRetries) {
        hallWarn("MatchRoomDaemon: room " + std::to_string(roomId()) + " stays closed after " +
                std::to_string(m_reconnectTries) + " reconnect tries");
        endReconnect();
        return;
    }
    const double delay = kFirstRetryDelaySeconds * std::pow(2.0, m_reconnectTries - 1);
    ++m_reconnectTries;
    auto& scheduler = engine::Director::instance().getScheduler();
    auto id = scheduler.scheduleGlobalOnce(
        [watch = m_life.watch(), this](double) {
            if (watch.alive())
                connect();
        },
        delay);
    // The handle is kept so that endReconnect() can cancel a try that is still waiting.
    m_reconnectTimer = engine::GlobalTimer(scheduler, id);
}

// A count of 0 means no reconnect is under way, so the next loss is again answered at once.
void MatchRoomDaemon::endReconnect()
{
    m_reconnectTries = 0;
    m_reconnectTimer.cancel();
}

// Compares a session id with the room id, so it relies on a room's session carrying the id of its
// room.
bool MatchRoomDaemon::runningAppIsThisRoom() const
{
    auto& runtime = host::theGameAppRuntime();
    if (!runtime.IsStarted())
        return false;
    auto running = runtime.GetRoomSession();
    return running && running->GetId() == roomId();
}

// Third-platform and mobile logins use the lobby's user id and access token, a guest only the
// serial id. The result comes back through onLoginSuccess() or onLoginFailed().
void MatchRoomDaemon::login()
{
    if (!_roomSession)
        return;
    auto& plaza = host::thePlazaController();
    auto& session = *_roomSession;
    switch (plaza.getLoginType()) {
    case ServiceString::GlobalDef::LOGIN_T_THIRD_PLATFORM:
        session.SendThirdPlatformLogin(plaza.getUserId(), plaza.getPlatformId(), plaza.getAccessToken(), _deviceId, "");
        return;
    case ServiceString::GlobalDef::LOGIN_T_MOBILE:
        session.SendLoginWithToken(plaza.getUserId(), plaza.getAccessToken(), "", _deviceId);
        return;
    case ServiceString::GlobalDef::LOGIN_T_GUEST:
        session.SendGuestLogin(plaza.getGuestSerialId());
        return;
    default:
        break;
    }
    // An account login proves itself with the lobby's token when there is one.
    auto& me = host::theMyself();
    if (auto token = plaza.getAccessToken(); !token.empty())
        session.SendLoginWithToken(me.GetId(), token, "", _deviceId);
    else
        session.SendLogin(me.GetId(), me.GetPasswd(), "", _deviceId);
}

void MatchRoomDaemon::onLoginSuccess()
{
    endReconnect();
    hub().sendUiHandler(Ev::EVENT_ROOM_LOGIN_SUCCESS, roomId());
}

void MatchRoomDaemon::onLoginFailed(const host::HostArgs& args)
{
    // An error event without arguments becomes -1, and a success code that arrives as an error
    // event is handled as a success.
    const int code = args.size() > 0 ? static_cast<int>(args.i(0)) : -1;
    if (code == ServiceString::LoginResult::LOGIN_ERR_SUCCESS) {
        onLoginSuccess();
        return;
    }
    const std::string message = args.size() > 1 && args[1].isText() ? args.s(1) : std::string();
    const host::HostValue extra = args.size() > 2 ? args[2] : host::HostValue();
    hub().sendUiHandler(Ev::EVENT_ROOM_LOGIN_ERROR, message, extra, roomId());
    hideWaiting();
    _isConnect = false;
    endReconnect(); // the server refused: trying again would be refused too
    // A text sent with the refusal wins over the table, and the table over the general text with
    // the code number.
    if (!message.empty()) {
        showText(message);
        return;
    }
    if (auto text = textOf(kLoginErrorTexts, code))
        showText(*text);
    else
        showText(ClientString::fill(ClientString::STRING_ROOM_LOGIN_ERROR, {{"ErrorId", std::to_string(code)}}));
}

// Starts this room's game on the session. If it is already running nothing happens. If another
// room's game is running, the user is asked first; OK ends that game, and onSwitchToHallScene()
// calls this method again once the hall is back.
void MatchRoomDaemon::startApp()
{
    auto& runtime = host::theGameAppRuntime();
    if (runtime.IsStarted()) {
        auto running = runtime.GetRoomSession();
        const bool thisRoom = running && _roomSession && running->GetId() == _roomSession->GetId();
        if (!thisRoom)
            showText(ClientString::STRING_SWITCH_OTHER_GAMEROOM, HallConstants::MSGBOX_TYPE_OK_CANCEL,
                     [watch = m_life.watch(), this](host::MessageBoxLayer& box) {
                         if (!watch.alive() || box.getResult() != HallConstants::MSGBOX_RESULT_OK)
                             return;
                         _isSwitchGameApp = true;
                         host::theGameAppRuntime().Exit();
                     });
        return;
    }
    auto app = _roomInfo ? host::thePlazaController().getGameAppInfo(_roomInfo->GetGameId()) : nullptr;
    if (!app || !_roomSession) {
        showText(ClientString::STRING_START_GAME_FAILD);
        return;
    }
    // Set before the start, so that a failure reported during the call is already recognised by
    // onStartGameApp().
    _isStarting = true;
    app->StartAppOnSession(_roomSession);
}

void MatchRoomDaemon::onSwitchToHallScene()
{
    if (!_isSwitchGameApp)
        return;
    // Cleared before startApp(), so one confirmed switch starts the game once and later returns to
    // the hall do not.
    _isSwitchGameApp = false;
    startApp();
}

// Shows a failure only if this daemon asked for the start and the event names its room; other
// rooms' daemons get the same hub event.
void MatchRoomDaemon::onStartGameApp(bool ok, int64_t room)
{
    if (ok || !_isStarting || room != roomId())
        return;
    _isStarting = false;
    showText(ClientString::STRING_START_GAME_FAILD);
}

// ---------------------------------------------------------------- tournament flow

std::shared_ptr<host::RoomUser> MatchRoomDaemon::roomUser() const
{
    return _roomSession ? _roomSession->GetMyself() : nullptr;
}

std::shared_ptr<host::MatchInfo> MatchRoomDaemon::getMatch() const
{
    if (!_roomSession)
        return nullptr;
    auto room = _roomSession->GetGameRoom();
    return room ? room->GetMatch() : nullptr;
}

// Finds the instance the user is signed to, or null if there is none. The sign-up tests rest on
// this: isSignedMatch() is true exactly when it finds one.
MatchRoomDaemon::InstancePtr MatchRoomDaemon::ownInstance() const
{
    auto user = roomUser();
    if (!user)
        return nullptr;
    if (auto own = user->GetMatchInstance())
        return own;
    // The user may carry an index without the instance object. It is then looked up among the
    // match's instances by GetIndex(), not by position, as the two need not agree.
    if (user->GetMatchInstIndex() == kNoInstanceIndex)
        return nullptr;
    auto match = getMatch();
    if (!match)
        return nullptr;
    for (size_t i = 0; i < match->GetInstanceCount(); ++i)
        if (auto instance = match->GetInstance(i); instance && instance->GetIndex() == user->GetMatchInstIndex())
            return instance;
    return nullptr;
}

bool MatchRoomDaemon::isLoopMode() const { return getMatchMode() == HallConstants::MATCH_MODE_LOOP; }

// Without room information the stage and mode read as 0 and the texts as empty.
int MatchRoomDaemon::getMatchStage() const { return _roomInfo ? _roomInfo->GetMatchStage() : 0; }
int MatchRoomDaemon::getMatchMode() const { return _roomInfo ? static_cast<int>(_roomInfo->GetMatchMode()) : 0; }
std::string MatchRoomDaemon::getRewardDetail() const { return _roomInfo ? _roomInfo->GetRewardDetail() : ""; }
std::string MatchRoomDaemon::getMatchDetail() const { return _roomInfo ? _roomInfo->GetMatchDetail() : ""; }

// Runs when the session has the room's data. It chooses the instance to follow, registers the
// remaining handlers and then takes the user as far as the stage allows: information, preparation
// or the game itself.
void MatchRoomDaemon::onInfoInitFinished()
{
    hideWaiting();
    hub().sendUiHandler(Ev::EVENT_ROOM_INFO_INIT_FINISHED, roomId());
    if (!_roomSession)
        return;
    _roomSession->SetSendRequestId(1);
    auto match = getMatch();
    auto user = roomUser();
    if (!match || !user)
        return;
    auto own = ownInstance();
    // The user's own instance is followed only while it accepts sign-ups or is being played.
    // Otherwise the one in preparation is taken, and failing that the first in the list, so a
    // finished instance does not hide the next one.
    const auto followable = [](const InstancePtr& i) {
        return i && (i->GetMatchStage() == HallConstants::MATCH_STATUS_STAGE_ACCEPTSIGN ||
                     i->GetMatchStage() == HallConstants::MATCH_STATUS_STAGE_MATCHING);
    };
    _currentInstance = followable(own) ? own : match->GetPrepareInstance();
    if (!_currentInstance && match->GetInstanceCount() > 0)
        _currentInstance = match->GetInstance(0);
    if (!_currentInstance)
        return;
    registerInfoHandlers();
    if (!_isReConnect)
        signMatch();
    else
        hub().sendUiHandler(Ev::EVENT_MATCH_LOGIN_SUCCESS, _roomInfo);
    // Read again after signMatch(), whose calls into the session and screens may have changed the
    // instance.
    const int stage = _currentInstance ? _currentInstance->GetMatchStage() : -1;
    if (stage == HallConstants::MATCH_STATUS_STAGE_ACCEPTSIGN) {
        // A signed user inside the entry window sees the preparation screen. The timer name is set
        // first because addMatchTimer() does nothing without it.
        if (own && isEnterRoom()) {
            setMatchTimerName();
            openMatchPrepareLayer();
        }
    } else if (stage == HallConstants::MATCH_STATUS_STAGE_MATCHING &&
               user->HasMatchFlags(ServiceString::GameDefine::USER_MATCH_FLAG_MATCHER)) {
        startApp();
    }
    hub().sendUiHandler(Ev::EVENT_MATCH_CAN_SIGN, canSignMatch());
}

void MatchRoomDaemon::registerInfoHandlers()
{
    // The session can finish its initial data again after a reconnect. Without this flag each
    // handler would be subscribed twice and every answer handled twice.
    if (m_infoHandlersRegistered || !_roomSession || !m_owner)
        return;
    m_infoHandlersRegistered = true;
    auto& session = *_roomSession;
    auto on = [&](int event, auto fn) { session.subscribe(event, *m_owner, std::move(fn)); };
    on(RS::EVENT_SIGN_MATCH, [this](const host::HostArgs& a) { onSignMatch(static_cast<int>(a.i(0))); });
    on(RS::EVENT_QUIT_MATCH, [this](const host::HostArgs& a) { onQuitMatch(static_cast<int>(a.i(0))); });
    on(RS::EVENT_USER_UPDATE, [this](const host::HostArgs& a) {
        onUserUpdate(a.size() > 0 ? a.obj<host::RoomUser>(0) : nullptr);
    });
    on(RS::EVENT_LOGIN_OTHER_WHERE, [this](const host::HostArgs&) { onLoginOtherWhere(); });
    on(RS::EVENT_ROOM_MSG, [this](const host::HostArgs& a) {
        onRoomMsg(static_cast<int>(a.i(0)), static_cast<int>(a.i(1)), a.size() > 2 ? a.s(2) : std::string());
    });
    on(RS::EVENT_MATCH_ENDED, [this](const host::HostArgs& a) {
        onMatchEnded(a.size() > 0 ? static_cast<int>(a.i(0)) : 0);
    });
    hub().registerUiHandler(Ev::EVENT_ROOM_INFO_UPDATED, *m_owner, [this] { onRoomInfoUpdate(); });
}

// Takes the next step towards playing: it connects first if needed, enters the game if the user's
// own instance is being played or its entry window is open, and otherwise shows the match
// information. The sign-up request itself is sent by sign().
void MatchRoomDaemon::signMatch()
{
    if (_isReConnect)
        return;
    if (!_isConnect) {
        connect();
        return;
    }
    auto own = ownInstance();
    const int stage = own ? own->GetMatchStage() : -1;
    if (stage == HallConstants::MATCH_STATUS_STAGE_ACCEPTSIGN) {
        if (!confirmEntryMatch())
            openMatchInfoLayer();
    } else if (stage == HallConstants::MATCH_STATUS_STAGE_MATCHING) {
        startApp();
    } else {
        openMatchInfoLayer();
    }
}

// Returns true only if a request went out. _signing blocks a second one until onSignMatch() has
// the answer, or until a lost connection, a login elsewhere or a reset ends the wait.
bool MatchRoomDaemon::sign()
{
    if (_signing || !getMatch() || !_roomSession)
        return false;
    auto user = roomUser();
    if (user && ownInstance() && user->HasMatchFlags(ServiceString::GameDefine::USER_MATCH_FLAG_FINISHED))
        return false;
    _roomSession->SendUserSignMatch();
    _signing = true;
    return true;
}

void MatchRoomDaemon::quit()
{
    // Only asks; the timer stays until onQuitMatch() receives a success.
    if (_roomSession)
        _roomSession->SendQuitMatch();
}

// In loop mode users may also join while the instance is being played.
bool MatchRoomDaemon::stageAllowsSign(int stage) const
{
    if (stage == HallConstants::MATCH_STATUS_STAGE_ACCEPTSIGN)
        return true;
    return isLoopMode() && stage == HallConstants::MATCH_STATUS_STAGE_MATCHING;
}

// Adds the test for an open connection to signRule(), which looks only at the tournament's state.
bool MatchRoomDaemon::canSignMatch() const
{
    return _roomSession && !_roomSession->IsClosed() && signRule();
}

// Needs an instance to sign up for and a user who is in none yet.
bool MatchRoomDaemon::signRule() const
{
    return _currentInstance && roomUser() && !ownInstance() && stageAllowsSign(_currentInstance->GetMatchStage());
}

bool MatchRoomDaemon::isSignedMatch() const { return ownInstance() != nullptr; }

void MatchRoomDaemon::onSignMatch(int code)
{
    hub().sendUiHandler(Ev::EVENT_ROOM_SIGN_MATCH, code, roomId());
    hub().sendUiHandler(Ev::EVENT_ROOM_INFO_UPDATED_HAS_ROOMINFO, _roomInfo);
    // Cleared for refusals too, or sign() would turn down every later try on this connection.
    _signing = false;
    if (code != HallConstants::SIGN_MATCH_ERR_SUCCESS) {
        showText(textOf(kSignErrorTexts, code).value_or(ClientString::STRING_SIGN_MATCH_ERR_FAILED));
        hub().sendUiHandler(Ev::EVENT_MATCH_SIGN_FAILED);
        return;
    }
    auto room = _roomSession ? _roomSession->GetGameRoom() : nullptr;
    if (!room)
        return;
    hub().sendUiHandler(Ev::EVENT_MATCH_SIGN_SUCCESS, _roomInfo);
    showText(ClientString::STRING_MATCH_SIGN_SUCCESS);
    if (isLoopMode() && room->HasRoomOption(ServiceString::GameDefine::ROOM_OPT_MATCH_TABLE_FOR_USER))
        _roomSession->SendMatchTable();
    // Signing up inside the entry window leads straight into the game; earlier than that, this
    // call does nothing.
    confirmEntryMatch();
}

void MatchRoomDaemon::onQuitMatch(int code)
{
    hub().sendUiHandler(Ev::EVENT_ROOM_QUIT_MATCH, code, roomId());
    hub().sendUiHandler(Ev::EVENT_ROOM_INFO_UPDATED_HAS_ROOMINFO, _roomInfo);
    // Each answer is shown, but only a success goes on to remove the timer and announce the exit.
    showText(textOf(kQuitTexts, code).value_or(ClientString::STRING_QUIT_MATCH_FAILED));
    if (code != HallConstants::QUIT_MATCH_ERR_SUCCESS)
        return;
    hub().sendUiHandler(Ev::EVENT_MATCH_QUIT_SUCCESS, _roomInfo);
    removeMatchTimer();
}

// Keeps _currentInstance in step with the server. Events go out for every update, but only the
// followed instance changes the daemon's state.
void MatchRoomDaemon::onMatchStatusUpdate(InstancePtr updated)
{
    hub().sendUiHandler(Ev::EVENT_ROOM_MATCH_STATUS, updated, roomId());
    hub().sendUiHandler(Ev::EVENT_ROOM_INFO_UPDATED_HAS_ROOMINFO, _roomInfo);
    if (!updated)
        return;
    auto user = roomUser();
    // A user who is in no instance, or has finished, is moved on to the one in preparation. If
    // instance 3 is followed, an update for 5 arrives and 4 is in preparation, both updated and
    // _currentInstance become 4.
    if (user && (!ownInstance() || user->HasMatchFlags(ServiceString::GameDefine::USER_MATCH_FLAG_FINISHED))) {
        auto match = getMatch();
        auto prepare = match ? match->GetPrepareInstance() : nullptr;
        if (prepare && prepare->GetIndex() != updated->GetIndex())
            updated = prepare;
        if (!_currentInstance || _currentInstance->GetIndex() != updated->GetIndex())
            _currentInstance = updated;
    }
    // Still signed elsewhere: another instance's progress must not remove this user's timer or
    // start the game.
    if (_currentInstance && _currentInstance->GetIndex() != updated->GetIndex())
        return;
    const int stage = updated->GetMatchStage();
    if (stage == HallConstants::MATCH_STATUS_STAGE_ENDING) {
        // With no instance to follow, signRule() is false until a later update brings one.
        _currentInstance = nullptr;
        return;
    }
    if (stage == HallConstants::MATCH_STATUS_STAGE_MATCHING) {
        removeMatchTimer();
        // Only users flagged as matchers are taken into the game; others merely see the stage
        // change.
        if (user && user->HasMatchFlags(ServiceString::GameDefine::USER_MATCH_FLAG_MATCHER))
            startApp();
    }
    hub().sendUiHandler(Ev::EVENT_MATCH_CAN_SIGN, signRule());
}

void MatchRoomDaemon::onUserUpdate(const std::shared_ptr<host::RoomUser>& user)
{
    hub().sendUiHandler(Ev::EVENT_ROOM_USER_UPDATE, user, roomId());
    auto me = roomUser();
    // Only a change of the user's own instance index, so a sign-up or exit, goes further; other
    // users' updates are just passed on.
    if (!user || !me || user->GetId() != me->GetId() ||
        !user->IsFieldUpdate(ServiceString::UpdateDefine::USER_GAME_FIELD_MATCH_INST_INDEX))
        return;
    if (_currentInstance) {
        // Loop mode counts the users now playing, other modes all who are entered. The event is
        // sent only when the count differs from the room information.
        const uint32_t count =
            isLoopMode() ? _currentInstance->GetMatchingUserCount() : _currentInstance->GetMatcherCount();
        if (_roomInfo && count != _roomInfo->GetMatcherCount())
            hub().sendUiHandler(Ev::EVENT_MATCHER_COUNT_CHANGED, _roomInfo, static_cast<int>(count));
    }
    hub().sendUiHandler(Ev::EVENT_ROOM_INFO_UPDATED_HAS_ROOMINFO, _roomInfo);
}

void MatchRoomDaemon::onLoginOtherWhere()
{
    hub().sendUiHandler(Ev::EVENT_ROOM_LOGIN_OTHER_WHERE, roomId());
    showText(ClientString::STRING_LOGIN_OTHER_WHERE);
    // A pending sign-up will get no answer here, so its screen is told of an error; otherwise the
    // match is reported closed.
    if (_signing) {
        _signing = false;
        hub().sendUiHandler(Ev::EVENT_MATCH_SIGN_ERROR);
    } else {
        hub().sendUiHandler(Ev::EVENT_MATCH_CLOSED);
    }
}

void MatchRoomDaemon::onRoomMsg(int type, int flag, const std::string& text)
{
    hub().sendUiHandler(Ev::EVENT_ROOM_MSG, type, flag, text, roomId());
    // Match messages matter only to signed users. One kind opens the preparation screen; the other
    // is passed on to the lobby as a scrolling system message.
    if (type != ServiceString::GameDefine::MSG_TYPE_MATCH || !isSignedMatch())
        return;
    if (flag == ServiceString::GameDefine::MSG_FLAG_SHOW_INFO) {
        // An existing name means the timer is already set up, and its stored instance is then left
        // as it is.
        if (!_matchTimerName) {
            setMatchTimerName();
            setTimerLastMatchInstance(_currentInstance);
        }
        openMatchPrepareLayer();
    } else if (flag == ServiceString::GameDefine::MSG_FLAG_SHOW_SCROLLER) {
        hub().sendUiHandler(Ev::EVENT_PLAZA_MESSAGE, ServiceString::GameDefine::MSG_TYPE_SYSTEM,
                            ServiceString::GameDefine::MSG_FLAG_SHOW_SCROLLER, text);
    }
}

void MatchRoomDaemon::onMatchEnded(int value) { hub().sendUiHandler(Ev::EVENT_ROOM_MATCH_ENDED, value, roomId()); }

void MatchRoomDaemon::onRoomInfoUpdate()
{
    hub().sendUiHandler(Ev::EVENT_ROOM_INFO_UPDATED_HAS_ROOMINFO, _roomInfo);
}

// Tells whether the start is near enough to enter. The time left comes from the followed instance,
// or else from the room's valid time minus the server's time; with neither it stays 0 and counts
// as near.
bool MatchRoomDaemon::isEnterRoom() const
{
    int64_t remaining = 0;
    if (_currentInstance) {
        remaining = _currentInstance->GetMatchStageRemainSeconds();
    } else if (_roomInfo && _roomSession) {
        auto& plaza = host::thePlazaController();
        remaining = secondsOf(plaza.formatTimeToString(_roomInfo->GetValidTime())) -
                    secondsOf(plaza.formatTimeToString(_roomSession->GetServerTime()));
    }
    auto match = getMatch();
    const int64_t mins = match ? match->GetMinSignStageEndingMins() : 0;
    // With 5 minutes set, the window is 300 seconds: 240 left is inside, 301 is not. With 0 set,
    // it is 60 seconds.
    const int64_t window = mins > 0 ? mins * 60 : kDefaultEntryWindowSeconds;
    return remaining <= window;
}

// Returns false and changes nothing outside the entry window, so signMatch() can fall back to the
// information screen.
bool MatchRoomDaemon::confirmEntryMatch()
{
    if (!isEnterRoom() || !_roomSession)
        return false;
    // The countdown goes first, then the server hears of the entry, and only then does the game
    // start.
    removeMatchTimer();
    _roomSession->SendConfirmEntryMatch();
    startApp();
    return true;
}

// ---------------------------------------------------------------- dialogs and badge

void MatchRoomDaemon::addScreen(std::string_view name, std::string_view nodeName)
{
    auto scene = engine::Director::instance().getRunningScene();
    // The screen gets a shared_ptr to this daemon, so it can call back for as long as it holds it.
    auto screen = theModuleRegistry().create<MatchScreen>(std::string(UIBehave) + ".ui." + std::string(name),
                                                         shared_from_this());
    auto node = nodeOf(screen);
    if (!scene || !node) {
        hallWarn("MatchRoomDaemon: cannot show " + std::string(name));
        return;
    }
    // Only the timer passes a name; it lets addMatchTimer() and removeMatchTimer() find the node
    // in the scene again.
    if (!nodeName.empty()) {
        node->setName(nodeName);
        _timerLayer = node;
    }
    scene->addChild(node);
}

void MatchRoomDaemon::openMatchPrepareLayer()
{
    // Sent before the screen is built, as the screen counts on the server's time.
    if (_roomSession)
        _roomSession->SendSysSync();
    addScreen("MatchPrepareLayer");
}

void MatchRoomDaemon::openMatchInfoLayer() { addScreen("MatchInfoLayer"); }

void MatchRoomDaemon::setMatchTimerName()
{
    // Holds the room id, so timers of several rooms can share a scene: room 42 gives
    // "MatchTimerLayer42". Having a name also marks that a timer is wanted.
    if (!_matchTimerName)
        _matchTimerName = "MatchTimerLayer" + std::to_string(roomId());
}

void MatchRoomDaemon::addMatchTimer()
{
    if (runningAppIsThisRoom() || !_matchTimerName)
        return;
    auto scene = engine::Director::instance().getRunningScene();
    // Looks in the running scene, not just at the old node, so the timer is added again after a
    // change of scene but never twice in one.
    if (!_timerLayer.expired() && scene && scene->getChildByName(*_matchTimerName))
        return;
    setTimerLastMatchInstance(_currentInstance);
    addScreen("MatchTimerLayer", *_matchTimerName);
}

void MatchRoomDaemon::removeMatchTimer()
{
    if (!_matchTimerName)
        return;
    if (auto scene = engine::Director::instance().getRunningScene())
        scene->removeChildByName(*_matchTimerName);
    // Without the name, addMatchTimer() does nothing until setMatchTimerName() is called again.
    _matchTimerName.reset();
    _timerLayer.reset();
}

void MatchRoomDaemon::setTimerLastMatchInstance(InstancePtr instance)
{
    // Kept in the hall's shared store, not in the daemon, so all rooms' daemons read and replace
    // the same value.
    theHallDataMgr().extra.lastMatchInstance = std::move(instance);
}

MatchRoomDaemon::InstancePtr MatchRoomDaemon::getTimerLastMatchInstace() const
{
    return theHallDataMgr().extra.lastMatchInstance;
}

} // namespace hall
