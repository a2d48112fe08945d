// What the plug-in bars share: whether a listed entry belongs to a bar's scene, and making an
// entry's button from its module in the registry.
#pragma once

#include <memory>

#include <nlohmann/json_fwd.hpp>

#include "hall/common/HallScreens.h"

namespace hall::PluginEntries {

enum Scene { kMainHall = 0, kGameBoxHall = 1, kBothScenes = 2 };

// pluginScene is 2 or the bar's scene.
bool fitsScene(const nlohmann::json& entry, int scene);
// A new button of the entry: from the extended package first when asked (falling back to the
// plain one), else from the plain package only; null when neither is there or builds.
std::shared_ptr<PluginBtnScreen> makeButton(const nlohmann::json& entry, bool extendedFirst);
// Only an answer of exactly true shows a button.
bool wantsShowing(PluginBtnScreen& button);

} // namespace hall::PluginEntries
