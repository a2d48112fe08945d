// The hall bar buttons of the app's 21 plug-in packages: what each looks like, when it shows
// and what its tap opens, as one table over the shared button, registered under
// "plugin.tmPlugin<Name>[Ex].src.[64bit.]<Name>BtnLayer".
#pragma once

#include <span>
#include <string_view>

namespace hall {
class ModuleRegistry;
}

namespace plugin::PluginButtons {

// The package names, in table order.
std::span<const std::string_view> packages();

void registerAll(hall::ModuleRegistry& registry);

} // namespace plugin::PluginButtons
