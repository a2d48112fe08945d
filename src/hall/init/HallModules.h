// The hall layer's compiled-in modules: its managers and the screens it offers by name.
#pragma once

namespace hall {

class ModuleRegistry;

void registerModules(ModuleRegistry& registry);

} // namespace hall
