#include "hall/mgrs/HallEventMgr.h"

#include "engine/base/Log.h"

#include <algorithm>

namespace hall {

HallEventMgr::HallEventMgr() = default;

HallEventMgr::~HallEventMgr()
{
    removeUIAllMess();
}

void HallEventMgr::addHandler(int eventId, UiHandlerOwner& owner, std::type_index type,
                              std::shared_ptr<const void> fn)
{
    log("HallEventMgr.registerUiHandler ui messange eventid is " + std::to_string(eventId));
    auto& entry = m_owners[&owner];
    if (entry.alive != owner.m_alive) { // a new owner, perhaps at a dead one's address
        entry = OwnerEntry{&owner, owner.m_alive, {}};
        if (std::ranges::find(owner.m_hubs, this) == owner.m_hubs.end())
            owner.m_hubs.push_back(this);
    }
    entry.handlers.try_emplace(eventId, Registration{type, std::move(fn)});
}

std::vector<HallEventMgr::Call> HallEventMgr::collect(int eventId, std::type_index type)
{
    log("HallEventMgr.sendUiHandler ui messange eventid is " + std::to_string(eventId));
    std::vector<Call> calls;
    for (const auto& [key, entry] : m_owners) {
        auto it = entry.handlers.find(eventId);
        if (it == entry.handlers.end())
            continue;
        if (it->second.type != type) {
            log("HallEventMgr.sendUiHandler handler of eventid " + std::to_string(eventId) +
                " takes other values; skipped");
            continue;
        }
        calls.push_back({it->second.fn, entry.alive});
    }
    if (calls.empty())
        log("HallEventMgr.sendUiHandler ui messange eventid is not register");
    return calls;
}

void HallEventMgr::removeUiHandler(UiHandlerOwner& owner)
{
    log("HallEventMgr.removeUiHandler : " + owner.className());
    forgetOwner(owner);
}

void HallEventMgr::removeUiHandler(UiHandlerOwner& owner, int eventId)
{
    auto it = m_owners.find(&owner);
    if (it == m_owners.end())
        return;
    log("HallEventMgr.removeUiHandler : " + owner.className() +
        " , eventId: " + std::to_string(eventId));
    it->second.handlers.erase(eventId);
}

void HallEventMgr::removeUIAllMess()
{
    for (auto& [key, entry] : m_owners)
        if (*entry.alive)
            std::erase(entry.owner->m_hubs, this);
    m_owners.clear();
}

bool HallEventMgr::hasHandler(const UiHandlerOwner& owner, int eventId) const
{
    auto it = m_owners.find(&owner);
    return it != m_owners.end() && it->second.handlers.contains(eventId);
}

void HallEventMgr::forgetOwner(UiHandlerOwner& owner)
{
    std::erase(owner.m_hubs, this);
    m_owners.erase(&owner);
}

void HallEventMgr::log(const std::string& line) const
{
    engine::logLine(line);
}

HallEventMgr& theHallEventMgr()
{
    static HallEventMgr hub;
    return hub;
}

} // namespace hall
