/*
 * Expands the shared text list into a static table, served whole or searched by key name, while
 * fill works on a copy of whatever text it is given.
 */
#include "hall/config/ClientString.h"

#include <algorithm>
#include <array>

#include "engine/base/TextReplace.h"

namespace hall::ClientString {

namespace {
constexpr std::array kEntries{
#define CLIENT_STRING(key, text) Entry{#key, text},
#include "hall/config/ClientStringList.h"
#undef CLIENT_STRING
};
} // namespace

std::span<const Entry> all()
{
    return kEntries;
}

std::optional<std::string_view> find(std::string_view key)
{
    auto it = std::ranges::find(kEntries, key, &Entry::key);
    if (it == kEntries.end())
        return std::nullopt;
    return it->text;
}

std::string fill(std::string_view text,
                 const std::vector<std::pair<std::string_view, std::string>>& values)
{
    std::string out(text);
    // Pairs are applied one after another to the same text, so a value containing "$B$" is itself
    // expanded by a later pair named B.
    for (const auto& [name, value] : values) {
        engine::replaceAll(out, "$" + std::string(name) + "$", value);
    }
    return out;
}

} // namespace hall::ClientString
