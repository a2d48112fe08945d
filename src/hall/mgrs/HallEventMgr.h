// The process-wide registry of hall UI events: screens and managers register one handler per
// event id under themselves as owner; any code broadcasts an id with its values. Handlers run in
// the order they were registered; a registration ends when its owner is removed or ends.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/base/ListenerFailure.h"
#include "hall/mgrs/HallEvent.h"
#include "hall/mgrs/UiHandlerOwner.h"

namespace hall {

class HallEventMgr {
public:
    HallEventMgr();
    ~HallEventMgr();

    HallEventMgr(const HallEventMgr&) = delete;
    HallEventMgr& operator=(const HallEventMgr&) = delete;

    // Stores fn for (owner, event); a second registration of the same pair is ignored and logged.
    template <int Id, typename... Args>
    void registerUiHandler(HallEvent<Id, Args...>, UiHandlerOwner& owner,
                           typename HallEvent<Id, Args...>::Handler fn)
    {
        using Fn = typename HallEvent<Id, Args...>::Handler;
        addHandler(Id, owner, typeid(Fn), std::make_shared<Fn>(std::move(fn)));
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

    void removeUiHandler(UiHandlerOwner& owner);
    void removeUiHandler(UiHandlerOwner& owner, int eventId);
    template <int Id, typename... Args>
    void removeUiHandler(UiHandlerOwner& owner, HallEvent<Id, Args...>)
    {
        removeUiHandler(owner, Id);
    }

    // Empties the registry.
    void removeUIAllMess();

    bool hasHandler(const UiHandlerOwner& owner, int eventId) const;

    // Puts the recharge scene (ui.RechargeScene) on the running scene.
    void onAddRechargeLayer();

private:
    friend class UiHandlerOwner;

    struct Registration {
        const UiHandlerOwner* owner = nullptr;
        engine::Lifetime::Watch alive;
        std::type_index type;
        std::shared_ptr<const void> fn;
    };
    struct Call {
        std::shared_ptr<const void> fn;
        engine::Lifetime::Watch owner;
    };

    void addHandler(int eventId, UiHandlerOwner& owner, std::type_index type,
                    std::shared_ptr<const void> fn);
    std::vector<Call> collect(int eventId, std::type_index type);
    void forgetOwner(UiHandlerOwner& owner);
    void handlerFailed(int eventId, const std::string& what) const;
    void log(const std::string& line) const;

    // Per event id, its registrations in registration order.
    std::map<int, std::vector<Registration>> m_events;
    std::vector<UiHandlerOwner*> m_owners; // owners with at least one registration
};

// The hub shared by the hall, the card game and the plug-ins.
HallEventMgr& theHallEventMgr();

} // namespace hall
