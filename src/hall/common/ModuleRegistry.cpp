/*
 * Keeps every module in one name-ordered map and hands out either a shared instance or a factory.
 * require() tries instance() first and goes on to factory() only on nullopt, so an unknown name is
 * logged once, by factory().
 */
#include "hall/common/ModuleRegistry.h"

#include <algorithm>
#include <cctype>

#include "hall/common/HallLog.h"

namespace hall {

void ModuleRegistry::add(std::string name, Entry entry)
{
    m_entries.insert_or_assign(std::move(name), std::move(entry));
}

std::optional<std::shared_ptr<void>> ModuleRegistry::instance(std::string_view name, std::type_index type)
{
    auto it = m_entries.find(name);
    if (it == m_entries.end() || !it->second.once)
        return std::nullopt;
    Entry& e = it->second;
    if (e.type != type) {
        hallWarn("module " + std::string(name) + " is of another kind than asked for");
        // An engaged optional holding null ends require() here; nullopt would send it on to
        // factory() and log the same mismatch twice.
        return std::shared_ptr<void>();
    }
    // The cast must name exactly the function type addModule() stored, or it throws
    // std::bad_any_cast. A make that returns null runs again on the next request.
    if (!e.instance)
        e.instance = std::any_cast<const std::function<std::shared_ptr<void>()>&>(e.make)();
    return e.instance;
}

const std::any* ModuleRegistry::factory(std::string_view name, std::type_index type)
{
    auto it = m_entries.find(name);
    if (it == m_entries.end()) {
        hallWarn("module " + std::string(name) + " is not compiled in");
        return nullptr;
    }
    const Entry& e = it->second;
    if (e.once || e.type != type) {
        hallWarn("module " + std::string(name) + " is of another kind than asked for");
        return nullptr;
    }
    // Points into the map's entry, so a later add() of the same name changes what it refers to.
    return &e.make;
}

std::vector<std::string> ModuleRegistry::screenNames() const
{
    std::vector<std::string> names;
    for (const auto& [name, entry] : m_entries)
        if (!entry.once)
            names.push_back(name);
    return names;
}

std::shared_ptr<Screen> ModuleRegistry::createSample(std::string_view name) const
{
    auto it = m_entries.find(name);
    if (it == m_entries.end() || it->second.once || !it->second.sample)
        return nullptr;
    return it->second.sample();
}

std::optional<std::string> ModuleRegistry::nameWithPart(std::string_view prefix, std::string_view part,
                                                        std::string_view suffix)
{
    // "Shop2" passes; "a.b" and an empty part do not, so data cannot add a dotted level to the
    // name.
    const bool plain = !part.empty() && std::ranges::all_of(part, [](unsigned char c) { return std::isalnum(c) != 0; });
    if (!plain) {
        hallWarn("module name part \"" + std::string(part) + "\" refused: letters and digits only");
        return std::nullopt;
    }
    return std::string(prefix) + std::string(part) + std::string(suffix);
}

} // namespace hall
