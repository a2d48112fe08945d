#pragma once
#include "engine/nodes/Node.h"

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

struct NodeDesc;

// The node kinds a layout file may name in "type", each with its maker and the reader of its
// "props". The engine's own kinds are registered at first use; others can be added.
class WidgetRegistry {
public:
    struct Kind {
        std::function<NodePtr()> create;
        // Applies the kind's "props" (after the node's size and anchor are set).
        std::function<void(Node&, const NodeDesc&)> configure;
    };

    static WidgetRegistry& instance();

    void registerKind(const std::string& type, Kind kind);
    const Kind* find(const std::string& type) const;
    std::vector<std::string> kindNames() const;

private:
    WidgetRegistry();
    std::unordered_map<std::string, Kind> m_kinds;
};

} // namespace engine
