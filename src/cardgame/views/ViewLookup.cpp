#include "cardgame/views/ViewLookup.h"

#include "cardgame/Print.h"
#include "hall/common/WidgetLookup.h"

namespace TrelMoor {

engine::NodePtr lookUpPath(const engine::NodePtr& root, std::string_view path)
{
    return hall::lookUpWidget(root, path);
}

void reportMissingWidget(std::string_view layout, std::string_view path, bool otherKind)
{
    print("error: " + std::string(layout) + (otherKind ? ": widget \"" : ": no widget \"") + std::string(path) +
          (otherKind ? "\" is of another kind" : "\""));
}

} // namespace TrelMoor
