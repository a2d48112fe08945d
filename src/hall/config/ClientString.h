// The hall's user-facing texts by key.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace hall::ClientString {

#define CLIENT_STRING(key, text) inline constexpr std::string_view key = text;
#include "hall/config/ClientStringList.h"
#undef CLIENT_STRING

struct Entry {
    std::string_view key;
    std::string_view text;
};

// Every key with its text, in table order.
std::span<const Entry> all();

// The text of a key given by name; none for a key without a text.
std::optional<std::string_view> find(std::string_view key);

// The text with each "$Name$" placeholder replaced by its value; unknown placeholders stay.
std::string fill(std::string_view text,
                 const std::vector<std::pair<std::string_view, std::string>>& values);

} // namespace hall::ClientString
