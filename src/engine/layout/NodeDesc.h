#pragma once
#include "engine/base/Color.h"
#include "engine/base/LayoutSettings.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "engine/actions/TimelineDesc.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// One node of a layout file, as read, before any node is built from it.
struct NodeDesc {
    std::string type = "Node";
    std::string name;
    int tag = -1;
    std::optional<Vec2> position;
    std::optional<Vec2> anchor; // absent: the kind's default
    std::optional<Size> size;   // absent: the kind's default (often its image's size)
    Vec2 scale{1, 1};
    float rotation = 0;
    Vec2 skew;
    bool visible = true;
    int opacity = 255;
    Color3B color = Color3B::white();
    int z = 0;
    std::optional<LayoutSettings> layout;
    nlohmann::json props = nlohmann::json::object(); // kind-specific settings
    std::vector<NodeDesc> children;
    std::shared_ptr<const TimelineDesc> timeline;
};

} // namespace engine
