/*
 * Does the untemplated half of findWidget: the path search and the error line. A null start node
 * yields null, so it is reported as a missing widget.
 */
#include "hall/common/WidgetLookup.h"

#include "hall/common/HallLog.h"

namespace hall {

engine::NodePtr lookUpWidget(const engine::NodePtr& under, std::string_view path)
{
    return under ? under->findDescendantByPath(path) : nullptr;
}

void reportMissingWidget(std::string_view screen, std::string_view path, bool otherKind)
{
    hallWarn("error: " + std::string(screen) + (otherKind ? ": widget \"" : ": no widget \"") + std::string(path) +
            (otherKind ? "\" is of another kind" : "\""));
}

} // namespace hall
