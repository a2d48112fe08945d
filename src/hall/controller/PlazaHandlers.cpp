/*
 * Connects host events to the hall through one constant table and disconnects them again.
 * Installing walks the table top to bottom: an app-delegate row goes to the callback setter
 * matching its name, while other rows are looked up by name on their host source and subscribed
 * under this object's lifetime token. When an event fires, the row's captureless lambda decodes
 * the positional arguments, then either relays them to the hub as a typed UI event or calls a
 * handler method that does more work first. Removing works by source and owner instead of by
 * event, and leaves the app-close callback connected.
 */
#include "hall/controller/PlazaHandlers.h"

#include <algorithm>
#include <limits>
#include <type_traits>

#include "hall/common/HallLog.h"
#include "hall/mgrs/HallEventMgr.h"
#include "hall/mgrs/HallEventType.h"
#include "host/HostObjects.h"

namespace hall {

namespace {

using Args = host::HostArgs;
using S = PlazaHandlers::Source;
namespace E = HallEventType;

// A result code as the hall's events carry it.
int code(const Args& a, size_t k)
{
    // The host delivers 64-bit integers, so the value is clamped to the range of int instead of
    // being cut down. With a 32-bit int, 4294967296 becomes 2147483647; a bare cast would turn it
    // into 0, a different code altogether.
    return static_cast<int>(std::clamp<int64_t>(a.i(k), std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// The records of the list; a value that is no record, or an empty one, is no user.
E::FoundUsers foundUsers(const host::HostValue& list)
{
    // The result keeps the host's order and any duplicates. If nothing in the list qualifies, the
    // search event still goes out with an empty list, so listeners can tell that the search has
    // ended.
    E::FoundUsers users;
    // The record test comes first because toFields is only meaningful on a record. The braces
    // below fill the user by position, so their order must follow the field order of the event's
    // user type.
    for (const auto& v : list.toList())
        if (v.isFields() && !v.toFields().empty())
            users.push_back({v["userId"].toInt(), v["name"].toText(), v["customFaceId"].toText(), v["faceId"].toInt(),
                             v["gender"].toInt()});
    return users;
}

// Raises one hall event with values already decoded. The type_identity_t wrapper keeps the values
// out of template deduction, so the types come from the event constant alone and each value
// converts to the type the event declares. Without it, a value whose type differs slightly from
// the declared one would fail to compile as conflicting deductions.
template <int Id, typename... T>
void relay(PlazaHandlers& h, HallEvent<Id, T...> event, const std::type_identity_t<T>&... values)
{
    h.hub().sendUiHandler(event, values...);
}

// In the order the handlers are registered: app delegate, lobby session, plaza controller, room
// controller, game-app runtime.
constexpr PlazaHandlers::Row kRows[] = {
    {S::AppDelegate, PlazaHandlers::kCloseConnection, [](PlazaHandlers& h, const Args&) { h.onAppWillClose(); }},
    {S::AppDelegate, "Hall:CustomFaceDownloaded",
     [](PlazaHandlers& h, const Args& a) { relay(h, E::EVENT_CUSTOM_FACE_DOWNLOADED, a.s(0)); }},
    {S::AppDelegate, "Hall:AppDidEnterBackground", [](PlazaHandlers& h, const Args&) { h.onAppDidEnterBackground(); }},
    {S::AppDelegate, "Hall:AppWillEnterForeground", [](PlazaHandlers& h, const Args&) { h.onAppWillEnterForeground(); }},
    {S::AppDelegate, "Hall:GameReplayDownloaded",
     [](PlazaHandlers& h, const Args& a) { relay(h, E::EVENT_GAME_REPLAY_DOWNLOADED, a.s(0)); }},
    {S::AppDelegate, "Hall:reset", [](PlazaHandlers& h, const Args&) { relay(h, E::EVENT_APP_RESET); }},

    {S::PlazaSession, "EVENT_LOGIN_SUCCESS", [](PlazaHandlers& h, const Args&) { h.onLoginSuccess(); }},
    {S::PlazaSession, "EVENT_PLAZA_INIT_FINISHED", [](PlazaHandlers& h, const Args&) { h.onPlazaInitFinished(); }},
    {S::PlazaSession, "EVENT_USER_UPDATE", [](PlazaHandlers& h, const Args&) { relay(h, E::EVENT_USER_UPDATE); }},
    {S::PlazaSession, "EVENT_UPDATE_GAMEBOXINFO",
     [](PlazaHandlers& h, const Args& a) {
         // The box is turned into its typed object here, so listeners of this event never index
         // the host's raw arguments.
         relay(h, E::EVENT_UPDATE_GAMEBOXINFO, a.obj<host::GameBoxInfo>(0), a.b(1));
     }},
    {S::PlazaSession, "EVENT_MODIFY_PASSWORD",
     [](PlazaHandlers& h, const Args& a) { relay(h, E::EVENT_MODIFY_PASSWORD, code(a, 0)); }},
    {S::PlazaSession, "EVENT_RECEIVE_GAME_TREE_BEFORE", [](PlazaHandlers& h, const Args&) { h.onReceiveGameTreeBefore(); }},
    {S::PlazaSession, "EVENT_RECEIVE_GAME_TREE", [](PlazaHandlers& h, const Args&) { relay(h, E::EVENT_RECEIVE_GAME_TREE); }},
    {S::PlazaSession, "EVENT_CHECK_BANK_PASS_INIT",
     [](PlazaHandlers& h, const Args& a) { relay(h, E::EVENT_CHECK_BANK_PASS_INIT, a.b(0)); }},
    {S::PlazaSession, "EVENT_LOGIN_BANK", [](PlazaHandlers& h, const Args& a) { h.onLoginBank(code(a, 0), a.i(1)); }},
    {S::PlazaSession, "EVENT_DEPOSIT_WEALTH",
     [](PlazaHandlers& h, const Args& a) { relay(h, E::EVENT_DEPOSIT_WEALTH, code(a, 0)); }},
    {S::PlazaSession, "EVENT_WITHDRAW_WEALTH",
     [](PlazaHandlers& h, const Args& a) { relay(h, E::EVENT_WITHDRAW_WEALTH, code(a, 0)); }},
    {S::PlazaSession, "EVENT_MODIFY_BANK_PASS",
     [](PlazaHandlers& h, const Args& a) { relay(h, E::EVENT_MODIFY_BANK_PASS, code(a, 0)); }},
    {S::PlazaSession, "EVENT_QUERY_GAMEBOXINFO",
     [](PlazaHandlers& h, const Args& a) { relay(h, E::EVENT_QUERY_GAMEBOXINFO, a[0]); }},
    {S::PlazaSession, "EVENT_PLAZA_MESSAGE",
     [](PlazaHandlers& h, const Args& a) { relay(h, E::EVENT_PLAZA_MESSAGE, code(a, 0), code(a, 1), a.s(2)); }},
    {S::PlazaSession, "EVENT_BUY_ITEM", [](PlazaHandlers& h, const Args& a) { relay(h, E::EVENT_BUY_ITEM, code(a, 0)); }},
    {S::PlazaSession, "EVENT_MODIFY_NICKNAME",
     [](PlazaHandlers& h, const Args& a) { relay(h, E::EVENT_MODIFY_NICKNAME, code(a, 0)); }},
    {S::PlazaSession, "EVENT_ITEM_UPDATE", [](PlazaHandlers& h, const Args& a) { relay(h, E::EVENT_ITEM_UPDATE, a.i(0)); }},
    {S::PlazaSession, "EVENT_USER_JOIN_BOX",
     [](PlazaHandlers& h, const Args& a) { h.onUserJoinBox(a[0], a.i(1), a.i(2)); }},
    {S::PlazaSession, "EVENT_NEW_LETTER", [](PlazaHandlers& h, const Args&) { h.onNewLetter(); }},
    {S::PlazaSession, "EVENT_UNREAD_LETTER_COUNT",
     [](PlazaHandlers& h, const Args& a) { h.onUnreadLetterCount(a.i(0), a.i(1)); }},
    {S::PlazaSession, "EVENT_PLAZA_SYS_MSGS", [](PlazaHandlers& h, const Args&) { h.onPlazaSysMsgs(); }},
    {S::PlazaSession, "EVENT_USER_MOBILE_LOGIN_TOKEN",
     [](PlazaHandlers& h, const Args& a) { relay(h, E::EVENT_LOGIN_MOBILE_TOKEN_CALL_BACK, a[0], a[1]); }},
    {S::PlazaSession, "EVENT_SERVER_TIME", [](PlazaHandlers& h, const Args& a) { relay(h, E::EVENT_SERVER_TIME, a.i(0)); }},
    {S::PlazaSession, "EVENT_ROOM_INFO_UPDATED", [](PlazaHandlers& h, const Args&) { relay(h, E::EVENT_ROOM_INFO_UPDATED); }},
    {S::PlazaSession, "EVENT_USER_MATCH_ROOM_SIGNED",
     [](PlazaHandlers& h, const Args& a) { h.onUserMatchRoomSigned(a[0]); }},
    {S::PlazaSession, "EVENT_EQUIP_SLOT_EQUIP",
     [](PlazaHandlers& h, const Args& a) { relay(h, E::EVENT_EQUIP_SLOT_EQUIP, code(a, 0)); }},
    {S::PlazaSession, "EVENT_EQUIP_SLOT_UNWIELD",
     [](PlazaHandlers& h, const Args& a) { relay(h, E::EVENT_EQUIP_SLOT_UNWIELD, code(a, 0)); }},
    {S::PlazaSession, "EVENT_USER_GET_BANK_WEALTH", [](PlazaHandlers& h, const Args& a) { h.onUserGetBankWealth(a.i(0)); }},
    {S::PlazaSession, "EVENT_BUY_MALL", [](PlazaHandlers& h, const Args& a) { relay(h, E::EVENT_BUY_MALL, code(a, 0)); }},
    {S::PlazaSession, "EVENT_QUERY_ROOMS_INFO", [](PlazaHandlers& h, const Args&) { h.onQueryRoomsInfo(); }},
    {S::PlazaSession, "EVENT_USER_SEARCH_USER",
     [](PlazaHandlers& h, const Args& a) { relay(h, E::EVENT_USER_SEARCH_USER, foundUsers(a[0])); }},
    {S::PlazaSession, "EVENT_CONTACT_USER_UPDATE", [](PlazaHandlers& h, const Args&) { h.onContactUserUpdate(); }},
    {S::PlazaSession, "EVENT_CONTACT_USER_VERIFY", [](PlazaHandlers& h, const Args& a) { h.onContactUserVerify(a[0]); }},
    {S::PlazaSession, "EVENT_CONTACT_USER_REMOVE", [](PlazaHandlers& h, const Args&) { h.onContactUserRemove(); }},
    {S::PlazaSession, "EVENT_CONTACT_USER_ADD_FRIEND",
     [](PlazaHandlers& h, const Args& a) { relay(h, E::EVENT_CONTACT_USER_ADD_FRIEND, a[0]); }},
    {S::PlazaSession, "EVENT_CONTACT_USER_INVITE_PLAY",
     [](PlazaHandlers& h, const Args& a) { h.onContactUserInvitePlay(a.i(0), a.i(1), a.i(2), a.s(3), a[4]); }},
    {S::PlazaSession, "EVENT_MALL_QUERY_MALL_ITEM_INFO",
     [](PlazaHandlers& h, const Args& a) { relay(h, E::EVENT_MALL_QUERY_MALL_ITEM_INFO, a[0]); }},
    {S::PlazaSession, "EVENT_UPDATE_ARISTOCRAT_INFO",
     [](PlazaHandlers& h, const Args& a) { relay(h, E::EVENT_UPDATE_ARISTOCRAT_INFO, a[0], a[1]); }},

    {S::PlazaController, "EVENT_SWITCH_HALL_SCENE", [](PlazaHandlers& h, const Args&) { h.onSwitchHallScene(); }},
    {S::PlazaController, "EVENT_SWITCH_LOGIN_SCENE", [](PlazaHandlers& h, const Args&) { h.onSwitchLoginScene(); }},
    {S::PlazaController, "EVENT_ADD_CLOSE_LAYER", [](PlazaHandlers& h, const Args&) { h.onAddCloseLayer(); }},
    {S::PlazaController, "EVENT_ADD_RECHARGE_LAYER", [](PlazaHandlers& h, const Args&) { h.hub().onAddRechargeLayer(); }},
    {S::PlazaController, "EVENT_GAMEAPP_UPDATE_STATUS_CHANGED",
     [](PlazaHandlers& h, const Args& a) {
         relay(h, E::EVENT_GAMEAPP_UPDATE_STATUS_CHANGED, a.obj<host::GameAppInfo>(0));
     }},
    {S::PlazaController, "EVENT_SHOW_TOAST_LAYER",
     [](PlazaHandlers& h, const Args& a) { h.onShowToastLayer(a.s(0), a[1]); }},

    {S::RoomController, "EVENT_ADD_RECHARGE_MESSAGE_LAYER",
     [](PlazaHandlers& h, const Args&) { h.onAddRechargeMessageLayer(); }},
    {S::RoomController, "EVENT_ADD_UPDATA_ACCOUNT_LAYER", [](PlazaHandlers&, const Args&) {}},
    {S::RoomController, "EVENT_SWITCH_TABLE_SCENE", [](PlazaHandlers&, const Args&) {}},
    {S::RoomController, "EVENT_ENTER_GAMEBOX_ERROR",
     [](PlazaHandlers& h, const Args& a) { h.onEnterGameBoxError(a.s(0), code(a, 1)); }},
    {S::RoomController, "EVENT_SYS_PROPERTY_BIND", [](PlazaHandlers& h, const Args& a) { h.onSysPropertyBind(a); }},

    {S::GameAppRuntime, "EVENT_START_APP",
     [](PlazaHandlers& h, const Args& a) { relay(h, E::EVENT_START_APP, a.b(0), a.i(1), a[2]); }},
    {S::GameAppRuntime, "EVENT_EXIT_APP", [](PlazaHandlers& h, const Args&) { h.onExitApp(); }},
};

// Maps a table source to the host object that raises its events. It is never asked for
// AppDelegate: install branches off before calling it and kEventSources leaves that source out.
// The enumerator is listed only so that the switch names each one without a default, which lets
// the compiler point out a newly added source.
host::EventSource& sourceOf(S source)
{
    switch (source) {
    case S::PlazaSession: return host::thePlazaSession();
    case S::PlazaController: return host::thePlazaController();
    case S::RoomController: return host::theRoomController();
    case S::GameAppRuntime:
    case S::AppDelegate: break;
    }
    // Reached for GameAppRuntime. A new source without its own case would also end here and be
    // looked up on the wrong host object.
    return host::theGameAppRuntime();
}

// The sources that remove() clears. A source added to the table must be added here too, or its
// subscriptions would stay active after remove().
constexpr S kEventSources[] = {S::PlazaSession, S::PlazaController, S::RoomController, S::GameAppRuntime};

} // namespace

// The span views a table with static storage, so callers may keep it for the whole run.
std::span<const PlazaHandlers::Row> PlazaHandlers::rows() { return kRows; }

void PlazaHandlers::install()
{
    // Without a host there is no source to ask, so nothing is registered; remove() has the same
    // guard.
    if (!host::hostExists())
        return;
    for (const Row& row : kRows) {
        // App-delegate rows have no event id to look up. Each belongs to a dedicated setter, so
        // they leave the common path here.
        if (row.source == S::AppDelegate) {
            installAppCallback(row);
            continue;
        }
        host::EventSource& source = sourceOf(row.source);
        // Ids are resolved by name at run time, so the table does not depend on the host's
        // numbering.
        const auto id = source.EventType().id(row.event);
        if (!id) {
            // An event name the source does not know costs only its own row: it is logged and the
            // loop goes on, so the remaining events are still handled.
            hallLog("HallEventMgr.registPlazaHandler: " + source.objectName() + " has no " + std::string(row.event) +
                    "; not handled");
            continue;
        }
        // The lambda holds a bare pointer to this object, which is why the subscription is tied to
        // m_owner. The handler is copied as a plain function pointer, and the arguments pass
        // through undecoded because only the row knows their types.
        source.subscribe(*id, m_owner, [this, handle = row.handle](const Args& args) { handle(*this, args); });
    }
}

// Adapts one row to the app delegate, whose callbacks take either nothing or one string instead of
// an argument list.
void PlazaHandlers::installAppCallback(const Row& row)
{
    auto& app = host::theAppDelegateBase();
    const std::string connection(row.event);
    // Rows connected through this form receive an empty argument list, so their handlers must not
    // read any argument.
    auto plain = host::AppDelegateBase::Callback(m_owner, [this, handle = row.handle] { handle(*this, {}); });
    // The string is wrapped as argument 0, which is where the face and replay rows read it with
    // a.s(0). Both wrappers are built for each row, but only the one its setter needs is moved
    // out; the other is dropped on return.
    auto text = host::AppDelegateBase::TextCallback(
        m_owner, [this, handle = row.handle](const std::string& value) { handle(*this, {host::HostValue(value)}); });
    // The name picks the setter and is also handed over as the connection name, which remove()
    // later uses to disconnect it. The last branch serves Hall:reset, the only app-delegate row
    // not named above it. A new app-delegate row needs its own branch, or it would take over the
    // reset callback.
    if (connection == kCloseConnection)
        app.setCloseCallback(std::move(plain), connection);
    else if (connection == "Hall:CustomFaceDownloaded")
        app.setCustomFaceDownloadedCallback(std::move(text), connection);
    else if (connection == "Hall:AppDidEnterBackground")
        app.setAppDidEnterBackgroundCallback(std::move(plain), connection);
    else if (connection == "Hall:AppWillEnterForeground")
        app.setAppWillEnterForegroundCallback(std::move(plain), connection);
    else if (connection == "Hall:GameReplayDownloaded")
        app.setGameReplayDownloadedCallback(std::move(text), connection);
    else
        app.setAppResetCallback(std::move(plain), connection);
}

void PlazaHandlers::remove()
{
    if (!host::hostExists())
        return;
    // Unsubscribing by owner drops what install() registered on each source without looking up the
    // event ids again.
    for (S source : kEventSources)
        sourceOf(source).unsubscribe(m_owner);
    auto& app = host::theAppDelegateBase();
    // App callbacks are removed one by one under the names they were installed with. Skipping the
    // close connection means that five of the six app-delegate rows are disconnected here.
    for (const Row& row : kRows)
        if (row.source == S::AppDelegate && row.event != kCloseConnection)
            app.removeConnection(std::string(row.event));
}

} // namespace hall
