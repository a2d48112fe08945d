// The hall's app URL commands ("tmgame://goto_recharge?showLayer=zc"): a table from command name
// to the operation that carries it out, kept in the `tm` table under "UrlCommand" so that other
// modules find it by name. The client logic parses a URL and runs its command from here.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace hall {

// What the code that opens a URL vouches for, beyond the URL's own text: the task a task screen
// opened, the only task a share may be reported for.
struct UrlOrigin {
    std::optional<int64_t> questId;
};

class UrlCommand {
public:
    using Params = std::map<std::string, std::string>;
    // true or false, or nothing when the command gives no answer of its own.
    using Operation = std::function<std::optional<bool>(const Params& params, const UrlOrigin& origin)>;

    static constexpr std::string_view kTableName = "UrlCommand";

    // The table in `tm`, made empty when missing.
    static UrlCommand& table();
    // Puts the hall's twelve commands into the table; a command already there stays.
    static void install();

    // Adds the command unless one of that name is there; returns whether it was added.
    bool add(std::string name, Operation operation);
    // The command of exactly that name, or null.
    const Operation* find(std::string_view name) const;
    size_t size() const { return m_commands.size(); }

    // A whole number written in decimal (an optional minus sign, digits only), or none.
    static std::optional<int64_t> idOf(const Params& params, std::string_view key);

private:
    std::map<std::string, Operation, std::less<>> m_commands;
};

} // namespace hall
