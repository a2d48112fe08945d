/*
 * Keeps the handlers of UI events per event id and passes host events and the pop-up series on to
 * two helpers it owns. A broadcast through sendUiHandler first takes a snapshot from collect, then
 * calls the handlers from that copy, so a handler may register or remove others while it runs.
 * Registrations watch their owner, and entries of ended owners are purged when a list is next
 * added to, collected or forgotten.
 */
#include "hall/mgrs/HallEventMgr.h"

#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/nodes/Scene.h"
#include "hall/common/HallScreens.h"
#include "hall/common/ModuleRegistry.h"
#include "hall/controller/GameBoxInvite.h"
#include "hall/controller/PlazaHandlers.h"
#include "hall/mgrs/PopUpQueue.h"

#include <algorithm>

namespace hall {

// The registry map is declared before both helpers, so it is already built when PlazaHandlers
// receives this half-built object. Keep that order in the class.
HallEventMgr::HallEventMgr()
    : m_plaza(std::make_unique<PlazaHandlers>(*this))
    , m_popUps(std::make_unique<PopUpQueue>())
{
}

HallEventMgr::~HallEventMgr()
{
    // The helpers still exist here, as members are destroyed only after this body; stored handlers
    // are therefore released before them.
    removeUIAllMess();
}

void HallEventMgr::addHandler(int eventId, const engine::Lifetime& owner, std::string_view ownerName,
                              std::type_index type, std::shared_ptr<const void> fn)
{
    log("HallEventMgr.registerUiHandler ui messange eventid is " + std::to_string(eventId));
    // The first handler wins: to replace one, its owner must remove the old registration first.
    if (hasHandler(owner, eventId)) {
        log("HallEventMgr.registerUiHandler eventid " + std::to_string(eventId) + " is already registered by " +
            (ownerName.empty() ? std::string("this owner") : std::string(ownerName)) + "; ignored");
        return;
    }
    auto& regs = m_events[eventId];
    std::erase_if(regs, [](const Registration& r) { return !r.owner.alive(); });
    regs.push_back({owner.watch(), type, std::move(fn)});
}

// The returned calls share ownership of their functions, so one stays valid even if its
// registration is erased during the broadcast. The watch goes along so that sendUiHandler can skip
// an owner that ended meanwhile.
std::vector<HallEventMgr::Call> HallEventMgr::collect(int eventId, std::type_index type)
{
    log("HallEventMgr.sendUiHandler ui messange eventid is " + std::to_string(eventId));
    std::vector<Call> calls;
    if (auto it = m_events.find(eventId); it != m_events.end()) {
        std::erase_if(it->second, [](const Registration& r) { return !r.owner.alive(); });
        for (const auto& reg : it->second) {
            // sendUiHandler casts the untyped pointer back to its own handler type, and this
            // comparison is what makes that cast valid.
            if (reg.type != type) {
                log("HallEventMgr.sendUiHandler handler of eventid " + std::to_string(eventId) +
                    " takes other values; skipped");
                continue;
            }
            calls.push_back({reg.fn, reg.owner});
        }
    }
    if (calls.empty())
        log("HallEventMgr.sendUiHandler ui messange eventid is not register");
    return calls;
}

void HallEventMgr::removeUiHandler(const UiHandlerOwner& owner)
{
    log("HallEventMgr.removeUiHandler : " + owner.className());
    forget(owner, std::nullopt);
}

void HallEventMgr::removeUiHandler(const UiHandlerOwner& owner, int eventId)
{
    // Looks through every event id, not just the given one. An owner registered only for event 5
    // that asks to remove event 9 is still logged, and forget then finds nothing to erase for it.
    const bool known = std::ranges::any_of(m_events, [&](const auto& entry) {
        return std::ranges::any_of(entry.second, [&](const Registration& r) { return r.owner.watches(owner); });
    });
    if (!known)
        return;
    log("HallEventMgr.removeUiHandler : " + owner.className() + " , eventId: " + std::to_string(eventId));
    forget(owner, eventId);
}

void HallEventMgr::onAddRechargeLayer()
{
    auto scene = engine::Director::instance().getRunningScene();
    // The screen is requested even when no scene is running; it is added only if both exist.
    if (auto node = nodeOf(requireHall<RechargeSceneScreen>("ui.RechargeScene")); node && scene)
        scene->addChild(node);
}

void HallEventMgr::registPlazaHandler() { m_plaza->install(); }

void HallEventMgr::removePlazaHandler() { m_plaza->remove(); }

void HallEventMgr::cleanAllPopUpHandler() { m_popUps->clear(); }

void HallEventMgr::registerPopUpHandler() { m_popUps->build(); }

void HallEventMgr::PopUpEvent() { m_popUps->show(); }

void HallEventMgr::removePopUpHandler(std::string_view event) { m_popUps->remove(event); }

std::vector<std::string> HallEventMgr::popUpEvents() const
{
    std::vector<std::string> events;
    for (const auto& entry : m_popUps->entries())
        events.push_back(entry.event);
    return events;
}

void HallEventMgr::createGameBoxInviteLayer(int64_t contactId, int64_t roomId, int64_t tableId,
                                            const std::string& password, int64_t boxId)
{
    // The values are passed by position, so their order matters.
    offerGameBoxInvite({contactId, roomId, tableId, password, boxId});
}

void HallEventMgr::removeUIAllMess() { m_events.clear(); }

bool HallEventMgr::hasHandler(const engine::Lifetime& owner, int eventId) const
{
    auto it = m_events.find(eventId);
    // An ended owner does not count, even if its entry has not been purged yet.
    return it != m_events.end() && std::ranges::any_of(it->second, [&](const Registration& r) {
               return r.owner.watches(owner) && r.owner.alive();
           });
}

// Without an event id every list is searched. Lists that become empty stay in the map, and collect
// treats them like an unknown id.
void HallEventMgr::forget(const engine::Lifetime& owner, std::optional<int> eventId)
{
    for (auto& [id, regs] : m_events)
        if (!eventId || id == *eventId)
            std::erase_if(regs, [&](const Registration& r) { return r.owner.watches(owner) || !r.owner.alive(); });
}

// Returns normally after reporting, which lets the loop in sendUiHandler go on to the next
// handler.
void HallEventMgr::handlerFailed(int eventId, const std::string& what) const
{
    const std::string line = "HallEventMgr.sendUiHandler handler of eventid " + std::to_string(eventId) + " failed: " + what;
    log(line);
    engine::reportListenerFailure(line);
}

void HallEventMgr::log(const std::string& line) const
{
    engine::logLine(line);
}

} // namespace hall
