#include "cardgame/views/ViewLookup.h"

#include "cardgame/Print.h"

namespace TrelMoor {

engine::NodePtr lookUpPath(const engine::NodePtr& root, std::string_view path)
{
    engine::NodePtr node = root;
    for (size_t start = 0; node;) {
        const size_t slash = path.find('/', start);
        const std::string_view part = path.substr(start, slash == std::string_view::npos ? slash : slash - start);
        node = node->findDescendantByName(part);
        if (slash == std::string_view::npos)
            break;
        start = slash + 1;
    }
    return node;
}

void reportMissingWidget(std::string_view layout, std::string_view path, bool otherKind)
{
    print("error: " + std::string(layout) + (otherKind ? ": widget \"" : ": no widget \"") + std::string(path) +
          (otherKind ? "\" is of another kind" : "\""));
}

} // namespace TrelMoor
