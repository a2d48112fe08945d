// A bar button standing in for a plug-in package that is not built yet: the plug-in's name on
// the shared button template, always shown. A click plays the click sound, opens the hall screen
// the package would open (when it has one here) and tells an open "more" strip to close.
#pragma once

#include <memory>
#include <string>

#include "engine/nodes/Layer.h"
#include "hall/init/HallScreens.h"

namespace hall {
class ModuleRegistry;
}

namespace plugin {

class StandInBtnLayer : public engine::Layer, public hall::PluginBtnScreen {
public:
    static constexpr const char* kLayout = "plugin/ui/plugin_btn_ui.csb";

    StandInBtnLayer(std::string pluginName, std::string opens);
    static std::shared_ptr<StandInBtnLayer> create(std::string pluginName, std::string opens = {});

    bool isShowBtn() override { return true; }
    const std::string& pluginName() const { return m_name; }

    // The stand-ins of the sample plug-in lists, under their plain and extended module names.
    static void registerStandIns(hall::ModuleRegistry& registry);

private:
    void build();
    void onClicked();

    std::string m_name;
    std::string m_opens;
};

} // namespace plugin
