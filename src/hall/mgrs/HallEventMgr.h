// The process-wide registry of hall UI events: screens and managers register one handler per
// event id under themselves as owner; any code broadcasts an id with its values. Handlers run in
// the order they were registered; a registration ends when its owner is removed or ends.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/base/ListenerFailure.h"
#include "engine/nodes/Subscriptions.h"
#include "hall/mgrs/HallEvent.h"
#include "hall/mgrs/UiHandlerOwner.h"

namespace hall {

class PlazaHandlers;
class PopUpQueue;

class HallEventMgr {
public:
    HallEventMgr();
    ~HallEventMgr();

    HallEventMgr(const HallEventMgr&) = delete;
    HallEventMgr& operator=(const HallEventMgr&) = delete;

    // Stores fn for (owner, event); a second registration of the same pair is ignored and logged.
    // The owner is any lifetime; a UiHandlerOwner names itself in the log.
    template <int Id, typename... Args>
    void registerUiHandler(HallEvent<Id, Args...>, const engine::Lifetime& owner,
                           typename HallEvent<Id, Args...>::Handler fn)
    {
        using Fn = typename HallEvent<Id, Args...>::Handler;
        addHandler(Id, owner, {}, typeid(Fn), std::make_shared<Fn>(std::move(fn)));
    }
    template <int Id, typename... Args>
    void registerUiHandler(HallEvent<Id, Args...>, const UiHandlerOwner& owner,
                           typename HallEvent<Id, Args...>::Handler fn)
    {
        using Fn = typename HallEvent<Id, Args...>::Handler;
        addHandler(Id, owner, owner.className(), typeid(Fn), std::make_shared<Fn>(std::move(fn)));
    }

    // Calls every handler registered for the event when the broadcast starts, in turn; a handler
    // that throws is logged and reported and the others still run. Returns whether there was any.
    template <int Id, typename... Args>
    bool sendUiHandler(HallEvent<Id, Args...>, const Args&... values)
    {
        using Fn = typename HallEvent<Id, Args...>::Handler;
        auto snapshot = collect(Id, typeid(Fn));
        for (const auto& entry : snapshot) {
            if (!entry.owner.alive())
                continue;
            const auto& fn = *static_cast<const Fn*>(entry.fn.get());
            if (auto failure = engine::listenerFailureOf([&] { fn(values...); }))
                handlerFailed(Id, *failure);
        }
        return !snapshot.empty();
    }

    void removeUiHandler(const UiHandlerOwner& owner);
    void removeUiHandler(const UiHandlerOwner& owner, int eventId);
    template <int Id, typename... Args>
    void removeUiHandler(const UiHandlerOwner& owner, HallEvent<Id, Args...>)
    {
        removeUiHandler(owner, Id);
    }

    // Empties the registry.
    void removeUIAllMess();

    bool hasHandler(const engine::Lifetime& owner, int eventId) const;

    // Puts the recharge scene (ui.RechargeScene) on the running scene.
    void onAddRechargeLayer();

    // --- host events (PlazaHandlers) ---
    // Installs the handlers of every host event source; once per run, before the first login.
    void registPlazaHandler();
    // Ends every host handler but the app-close callback.
    void removePlazaHandler();

    // --- the daily pop-up series (PopUpQueue) ---
    void cleanAllPopUpHandler();
    void registerPopUpHandler();
    // Shows the first entry if it is due; hall scenes call it once they are ready.
    void PopUpEvent();
    // A pop-up screen closed: `event` is its kind (empty: the head's).
    void removePopUpHandler(std::string_view event = {});
    // The events of the queued entries, in order.
    std::vector<std::string> popUpEvents() const;

    // --- private-table invitations ---
    // Offers a friend's invitation, or drops it silently (GameBoxInvite).
    void createGameBoxInviteLayer(int64_t contactId, int64_t roomId, int64_t tableId, const std::string& password,
                                  int64_t boxId);

private:
    struct Registration {
        engine::Lifetime::Watch owner;
        std::type_index type;
        std::shared_ptr<const void> fn;
    };
    struct Call {
        std::shared_ptr<const void> fn;
        engine::Lifetime::Watch owner;
    };

    void addHandler(int eventId, const engine::Lifetime& owner, std::string_view ownerName, std::type_index type,
                    std::shared_ptr<const void> fn);
    std::vector<Call> collect(int eventId, std::type_index type);
    void forget(const engine::Lifetime& owner, std::optional<int> eventId);
    void handlerFailed(int eventId, const std::string& what) const;
    void log(const std::string& line) const;

    // Per event id, its registrations in registration order; those of ended owners are dropped
    // as the list is next touched.
    std::map<int, std::vector<Registration>> m_events;
    std::unique_ptr<PlazaHandlers> m_plaza;
    std::unique_ptr<PopUpQueue> m_popUps;
};

// The hub shared by the hall, the card game and the plug-ins.
HallEventMgr& theHallEventMgr();

// A screen's listen() of a hall event: heard while the screen is running, ended with it.
template <int Id, typename... Args, typename Fn>
bool subscribe(HallEvent<Id, Args...> event, engine::Subscriptions& subscriptions, Fn fn)
{
    if (!subscriptions.claim("hall event " + std::to_string(Id)))
        return false;
    theHallEventMgr().registerUiHandler(event, subscriptions.owner(), subscriptions.gate(std::move(fn)));
    return true;
}

} // namespace hall
