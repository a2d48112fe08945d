// The hall's `tm` namespace table: named tables that modules add for each other (the URL
// commands, the extra-configuration plug-in's ExtendProperties). It is process-wide: the
// start-up makes it when missing and keeps whatever is already in it.
#pragma once

#include <any>
#include <map>
#include <string>
#include <string_view>

namespace hall {

class TmTable {
public:
    // Adds or replaces an entry.
    void set(std::string name, std::any value) { m_entries.insert_or_assign(std::move(name), std::move(value)); }
    bool has(std::string_view name) const { return m_entries.contains(name); }
    // The entry as a T, or null when it is missing or holds something else.
    template <class T>
    const T* get(std::string_view name) const
    {
        auto it = m_entries.find(name);
        return it == m_entries.end() ? nullptr : std::any_cast<T>(&it->second);
    }
    size_t size() const { return m_entries.size(); }

private:
    std::map<std::string, std::any, std::less<>> m_entries;
};

TmTable& tm();

} // namespace hall
