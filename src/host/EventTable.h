// The EventType table of a host object: event names numbered from 0, with name lookup. A name
// the host build lacks (switched off) resolves to nothing, so callers skip it.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace host {

class Capabilities;

class EventTable {
public:
    EventTable(std::string object, std::span<const std::string_view> names, const Capabilities& capabilities)
        : object_(std::move(object)), names_(names), capabilities_(&capabilities)
    {
    }

    std::optional<int> id(std::string_view name) const;
    // The id of a name; -1 when the table lacks it.
    int operator[](std::string_view name) const { return id(name).value_or(-1); }
    std::string_view name(int id) const;
    bool contains(int id) const;
    size_t size() const { return names_.size(); }
    const std::string& object() const { return object_; }

private:
    std::string object_;
    std::span<const std::string_view> names_;
    const Capabilities* capabilities_;
};

} // namespace host
