#include "hall/common/WidgetLookup.h"

#include "hall/common/HallLog.h"

namespace hall {

engine::NodePtr lookUpWidget(const engine::NodePtr& under, std::string_view path)
{
    engine::NodePtr node = under;
    for (size_t start = 0; node;) {
        const size_t slash = path.find('/', start);
        node = node->findDescendantByName(path.substr(start, slash == std::string_view::npos ? slash : slash - start));
        if (slash == std::string_view::npos)
            break;
        start = slash + 1;
    }
    return node;
}

void reportMissingWidget(std::string_view screen, std::string_view path, bool otherKind)
{
    hallWarn("error: " + std::string(screen) + (otherKind ? ": widget \"" : ": no widget \"") + std::string(path) +
            (otherKind ? "\" is of another kind" : "\""));
}

} // namespace hall
