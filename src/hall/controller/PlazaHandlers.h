// The hall's handlers of every host event: the app delegate's callbacks, the lobby session's,
// the plaza controller's, the room controller's and the game-app runtime's events. One table
// lists them in their registration order (source, host event, handler); each handler decodes
// the host's values once, acts on the store, scenes and dialogs, and raises its hall UI event.
// Registrations are owned by this object, so none outlives it.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "engine/base/Lifetime.h"
#include "host/HostValue.h"

namespace hall {

class HallEventMgr;

class PlazaHandlers {
public:
    enum class Source { AppDelegate, PlazaSession, PlazaController, RoomController, GameAppRuntime };
    struct Row {
        Source source;
        // The host event's name; for the app delegate, the callback's connection name.
        std::string_view event;
        void (*handle)(PlazaHandlers&, const host::HostArgs&);
    };
    // The connection that app close leaves in place.
    static constexpr std::string_view kCloseConnection = "Hall:AppWillClose";

    // Every row, in registration order.
    static std::span<const Row> rows();

    explicit PlazaHandlers(HallEventMgr& hub) : m_hub(hub) {}
    PlazaHandlers(const PlazaHandlers&) = delete;
    PlazaHandlers& operator=(const PlazaHandlers&) = delete;

    // Installs every row on its host source (once per run).
    void install();
    // Ends every row but the app-close callback.
    void remove();

    HallEventMgr& hub() { return m_hub; }

    // --- app delegate ---
    void onAppWillClose();
    void onAppDidEnterBackground();
    void onAppWillEnterForeground();

    // --- lobby session ---
    void onLoginSuccess();
    void onPlazaInitFinished();
    void onReceiveGameTreeBefore();
    void onLoginBank(int code, int64_t balance);
    void onUserJoinBox(const host::HostValue& first, int64_t roomId, int64_t gameId);
    void onNewLetter();
    void onUnreadLetterCount(int64_t first, int64_t second);
    void onPlazaSysMsgs();
    void onUserMatchRoomSigned(const host::HostValue& roomIds);
    void onUserGetBankWealth(int64_t balance);
    void onQueryRoomsInfo();
    void onContactUserUpdate();
    void onContactUserVerify(const host::HostValue& request);
    void onContactUserRemove();
    void onContactUserInvitePlay(int64_t contactId, int64_t roomId, int64_t tableId, const std::string& password,
                                 const host::HostValue& boxId);

    // --- plaza controller ---
    void onSwitchHallScene();
    void onSwitchLoginScene();
    void onAddCloseLayer();
    void onShowToastLayer(const std::string& text, const host::HostValue& seconds);

    // --- room controller ---
    void onAddRechargeMessageLayer();
    void onEnterGameBoxError(const std::string& text, int flag);
    void onSysPropertyBind(const host::HostArgs& args);

    // --- game-app runtime ---
    void onExitApp();

private:
    void installAppCallback(const Row& row);

    HallEventMgr& m_hub;
    engine::Lifetime m_owner; // every subscription and app callback, and the dialogs' answers
};

} // namespace hall
