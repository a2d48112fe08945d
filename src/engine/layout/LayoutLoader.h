#pragma once
#include "engine/nodes/Node.h"
#include "engine/actions/Timeline.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

struct NodeDesc;

struct LayoutLoadResult {
    NodePtr root;      // null on failure
    std::string error; // why, when root is null

    explicit operator bool() const { return root != nullptr; }
};

// Builds node trees from the project's layout files (format: res/LAYOUTS.md). A layout is
// asked for by its logical name, with or without ".csb" ("ui/ui_3/hall_layer.csb"); it is the
// file "<name without .csb>.layout.json" found through the search paths. Every load gives an
// independent tree; the parsed file is kept, so later loads only build.
class LayoutLoader {
public:
    // "ui/ui_3/hall_layer.csb" -> "ui/ui_3/hall_layer.layout.json".
    static std::string fileNameFor(std::string_view logicalName);
    static bool exists(std::string_view logicalName);

    // The tree, or null (with a log line) when the file is missing or malformed.
    static NodePtr load(std::string_view logicalName);
    static LayoutLoadResult loadWithError(std::string_view logicalName);
    // A fresh timeline of the file, standing still until played; null when the file is missing
    // or has none. Run it on the loaded node to play it.
    static std::shared_ptr<Timeline> loadTimeline(std::string_view logicalName);

    // A tree from a description (layouts built in code, tests).
    static NodePtr build(const NodeDesc& desc);
    // Fills `node` with the tree of another layout and embeds that layout's timeline under the
    // node's tag (embedded animation nodes). False when the layout is missing.
    static bool embed(Node& node, std::string_view logicalName);

    // Sets the root to the visible size and lays the whole tree out.
    static void sizeToWindowAndLayout(Node& root);

    // Forgets the parsed files (after resources changed).
    static void purgeCache();

private:
    struct Parsed {
        std::shared_ptr<const NodeDesc> desc;
        std::string error;
    };
    static Parsed parsed(std::string_view logicalName);
};

} // namespace engine
