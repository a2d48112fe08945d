// The content layer's compiled-in modules: the private-table game list and rule pages, the
// activity pages, and the wheels' approaches and rule texts. A module exists when it is
// registered here; nothing is loaded as code from a file or a download.
#pragma once

namespace hall {
class ModuleRegistry;
}

namespace content {

void registerModules(hall::ModuleRegistry& registry);

} // namespace content
