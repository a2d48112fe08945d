/*
 * Turns a bar's JSON list into entries and entries into buttons. A module that is absent, fails to
 * build or gives something that is no node ends as a null button, so callers skip one plug-in and
 * keep the rest of the bar.
 */
#include "hall/ui/plugin/PluginEntries.h"

#include <nlohmann/json.hpp>

#include "engine/base/JsonText.h"
#include "engine/base/ListenerFailure.h"
#include "hall/common/HallLog.h"
#include "hall/core/TmClientLogic.h"
#include "hall/init/HallStartup.h"

namespace hall::PluginEntries {

namespace {

std::shared_ptr<PluginBtnScreen> fromModule(const std::string& name)
{
    auto& modules = theModuleRegistry();
    if (name.empty() || !modules.has(name))
        return nullptr;
    std::shared_ptr<PluginBtnScreen> button;
    // A failure while building is caught and logged as text instead of ending the whole bar.
    if (auto failure = engine::listenerFailureOf([&] { button = modules.create<PluginBtnScreen>(name); })) {
        hallWarn("plug-in button " + name + " failed to build: " + *failure);
        return nullptr;
    }
    return nodeOf(button) ? button : nullptr;
}

} // namespace

std::vector<Entry> listOf(const nlohmann::json& list)
{
    std::vector<Entry> entries;
    if (!list.is_array())
        return entries;
    for (const auto& item : list) {
        Entry entry{item, std::nullopt};
        // Without pluginScene the scene stays empty and fitsScene() refuses the entry; a value
        // that is not a number becomes -1, which matches neither bar.
        if (item.is_object() && item.contains("pluginScene"))
            entry.scene = engine::jsonInteger(item["pluginScene"], -1);
        entries.push_back(std::move(entry));
    }
    return entries;
}

bool exists(const Entry& entry) { return TmClientLogic::isPluginEntryExist(*entry.entry); }

bool fitsScene(const Entry& entry, int scene)
{
    return entry.scene && (*entry.scene == kBothScenes || *entry.scene == scene);
}

std::shared_ptr<PluginBtnScreen> makeButton(const Entry& entry, bool extendedFirst)
{
    // A failed extended build also falls through to the plain package.
    if (extendedFirst)
        if (auto button = fromModule(TmClientLogic::getPluginEntryByJsonEx(*entry.entry)))
            return button;
    return fromModule(TmClientLogic::getPluginEntryByJson(*entry.entry));
}

bool wantsShowing(PluginBtnScreen& button) { return button.isShowBtn(); }

} // namespace hall::PluginEntries
