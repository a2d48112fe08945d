/*
 * Maps module names to dialog factories, each entry tied to the Registration that add() returns.
 * Dropping that Registration removes the entry, and it holds a plain pointer to the registry,
 * which must therefore outlive it.
 */
#include "hall/common/PluginDialogRegistry.h"

#include "engine/nodes/Node.h"
#include "hall/common/HallLog.h"

#include <utility>

namespace hall {

PluginDialogRegistry::Registration& PluginDialogRegistry::Registration::operator=(Registration&& other) noexcept
{
    if (this != &other) {
        // Gives up the entry held so far before taking over the other's; the exchange then leaves
        // the other without a registry, so its destructor removes nothing.
        reset();
        m_registry = std::exchange(other.m_registry, nullptr);
        m_name = std::move(other.m_name);
        m_serial = other.m_serial;
    }
    return *this;
}

void PluginDialogRegistry::Registration::reset()
{
    if (!m_registry)
        return;
    // Only the registration still in force removes the entry.
    if (auto it = m_registry->m_entries.find(m_name); it != m_registry->m_entries.end() && it->second.serial == m_serial)
        m_registry->m_entries.erase(it);
    m_registry = nullptr;
}

PluginDialogRegistry::Registration PluginDialogRegistry::add(std::string name, Factory factory)
{
    // Serials tell same-name registrations apart: if "a" is added as 1 and again as 2, resetting
    // the first finds 2 and leaves the entry.
    const int serial = m_nextSerial++;
    m_entries[name] = Entry{std::move(factory), serial};
    return Registration(this, std::move(name), serial);
}

std::shared_ptr<engine::Node> PluginDialogRegistry::create(std::string_view name) const
{
    auto it = m_entries.find(name);
    if (it == m_entries.end() || !it->second.factory) {
        hallLog("PluginDialogRegistry: no module " + std::string(name));
        return nullptr;
    }
    return it->second.factory();
}

bool PluginDialogRegistry::has(std::string_view name) const
{
    return m_entries.contains(name);
}

PluginDialogRegistry& thePluginDialogRegistry()
{
    static PluginDialogRegistry registry;
    return registry;
}

} // namespace hall
