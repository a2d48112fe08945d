// The plug-in layer's compiled-in modules.
#pragma once

namespace hall {
class ModuleRegistry;
}

namespace plugin {

void registerModules(hall::ModuleRegistry& registry);

} // namespace plugin
