// What the plug-in bars share: a bar's resource list read into entries, whether an entry belongs
// to a bar's scene, and making an entry's button from its module in the registry.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "hall/common/RawJson.h"
#include "hall/init/HallScreens.h"

namespace hall::PluginEntries {

enum Scene { kMainHall = 0, kGameBoxHall = 1, kBothScenes = 2 };

// One entry of a bar's list: kept whole for the module look-up, which reads it by its own keys;
// its pluginScene read once.
struct Entry {
    RawJson entry;
    std::optional<int64_t> scene; // none when the entry has no pluginScene (-1 when not a number)
};

// The entries of a list, in its order; none for anything but a list.
std::vector<Entry> listOf(const nlohmann::json& list);
// Whether the registry has a module for the entry, plain or extended.
bool exists(const Entry& entry);
// pluginScene is 2 or the bar's scene.
bool fitsScene(const Entry& entry, int scene);
// A new button of the entry: from the extended package first when asked (falling back to the
// plain one), else from the plain package only; null when neither is there or builds.
std::shared_ptr<PluginBtnScreen> makeButton(const Entry& entry, bool extendedFirst);
// Only an answer of exactly true shows a button.
bool wantsShowing(PluginBtnScreen& button);

} // namespace hall::PluginEntries
