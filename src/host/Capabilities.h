// Which optional host operations, constants and event names this host build offers. Everything is
// on unless a test switches it off; callers probe before use and hide the feature when it is off.
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <utility>

namespace host {

enum class Platform { Windows, Android, IOS, Mac };

class Capabilities {
public:
    // `object` is a host object ("GameFrame"), a constant table ("UserGameFields") or an event
    // table ("PlazaSession"); `name` an operation, a constant or an event name.
    void disable(std::string_view object, std::string_view name);
    void enable(std::string_view object, std::string_view name);
    bool has(std::string_view object, std::string_view name) const;

    Platform platform() const { return platform_; }
    void setPlatform(Platform p) { platform_ = p; }

private:
    std::set<std::pair<std::string, std::string>, std::less<>> off_;
    Platform platform_ = Platform::Android;
};

} // namespace host
