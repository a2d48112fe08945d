#include "hall/ui/plugin/PluginEntries.h"

#include <nlohmann/json.hpp>

#include "engine/base/JsonText.h"
#include "engine/base/ListenerFailure.h"
#include "hall/common/HallLog.h"
#include "hall/core/TmClientLogic.h"
#include "hall/common/ModuleRegistry.h"

namespace hall::PluginEntries {

namespace {

std::shared_ptr<PluginBtnScreen> fromModule(const std::string& name)
{
    auto& modules = theModuleRegistry();
    if (name.empty() || !modules.has(name))
        return nullptr;
    std::shared_ptr<PluginBtnScreen> button;
    if (auto failure = engine::listenerFailureOf([&] { button = modules.create<PluginBtnScreen>(name); })) {
        hallWarn("plug-in button " + name + " failed to build: " + *failure);
        return nullptr;
    }
    return nodeOf(button) ? button : nullptr;
}

} // namespace

bool fitsScene(const nlohmann::json& entry, int scene)
{
    if (!entry.is_object() || !entry.contains("pluginScene"))
        return false;
    const int64_t wanted = engine::jsonInteger(entry["pluginScene"], -1);
    return wanted == kBothScenes || wanted == scene;
}

std::shared_ptr<PluginBtnScreen> makeButton(const nlohmann::json& entry, bool extendedFirst)
{
    if (extendedFirst)
        if (auto button = fromModule(TmClientLogic::getPluginEntryByJsonEx(entry)))
            return button;
    return fromModule(TmClientLogic::getPluginEntryByJson(entry));
}

bool wantsShowing(PluginBtnScreen& button) { return button.isShowBtn(); }

} // namespace hall::PluginEntries
