#include "plugin/standin/StandInBtnLayer.h"

#include "engine/base/Director.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/nodes/Scene.h"
#include "engine/ui/Button.h"
#include "hall/common/HallLog.h"
#include "hall/init/HallStartup.h"
#include "hall/init/ModuleRegistry.h"
#include "hall/mgrs/AudioMgr.h"
#include "hall/mgrs/HallEventMgr.h"
#include "hall/mgrs/HallEventType.h"

namespace plugin {

namespace {

struct StandIn {
    // Part of the module names and the key for the caption, so it must match the package's
    // spelling exactly.
    const char* name;
    const char* caption; // what the button reads
    const char* opens;   // a hall screen, or none
};

// The packages of plugin/pluginlist.json and plugin/pluginlistEx.json.
constexpr StandIn kStandIns[] = {
    {"FirstRecharge", "首充", nullptr}, {"LongSignIn", "签到", nullptr},         {"NewLottery", "抽奖", nullptr},
    {"Bank", "银行", nullptr},          {"Exchange", "兑换", nullptr},           {"Task", "任务", "ui.TaskLayer"},
    {"Message", "消息", nullptr},       {"Rank", "排行", nullptr},               {"Setting", "设置", "ui.SettingLayer"},
    {"Share", "分享", nullptr},         {"GameHelp", "帮助", nullptr},
};

// A package not in the list reads its own name.
std::string captionOf(const std::string& name)
{
    for (const StandIn& standIn : kStandIns)
        if (name == standIn.name)
            return standIn.caption;
    return name;
}

} // namespace

StandInBtnLayer::StandInBtnLayer(std::string pluginName, std::string opens)
    : m_name(std::move(pluginName)), m_opens(std::move(opens))
{
}

std::shared_ptr<StandInBtnLayer> StandInBtnLayer::create(std::string pluginName, std::string opens)
{
    // The node is built only after it is fully constructed and owned by a shared_ptr.
    auto button = engine::makeNode<StandInBtnLayer>(std::move(pluginName), std::move(opens));
    button->build();
    return button;
}

void StandInBtnLayer::build()
{
    setName(m_name + "BtnLayer");
    auto root = engine::LayoutLoader::load(kLayout);
    // Without the layout the button stays an empty node that create() still returns; only the log
    // tells.
    if (!root) {
        hall::hallLog("StandInBtnLayer: layout " + std::string(kLayout) + " is missing");
        return;
    }
    setContentSize(root->getContentSize());
    addChild(root);
    if (auto button = std::dynamic_pointer_cast<engine::Button>(root->findDescendantByName("btn"))) {
        button->setTitleText(captionOf(m_name));
        // The listener holds a plain `this`: the button is a descendant of this layer, and an
        // owning pointer would keep the layer alive through its own child.
        button->addClickEventListener([this](engine::Widget&) { onClicked(); });
    }
}

void StandInBtnLayer::onClicked()
{
    hall::theAudioMgr().playClick();
    hall::hallLog(m_name + " button clicked");
    if (!m_opens.empty()) {
        // The stored name lacks its first part, so the UIBehave prefix and a dot are put before
        // it, as in "ui.TaskLayer" for Task.
        auto screen = hall::nodeOf(hall::theModuleRegistry().require<hall::Screen>(std::string(hall::UIBehave) + "." + m_opens));
        auto scene = engine::Director::instance().getRunningScene();
        if (screen && scene)
            scene->addChild(screen);
    }
    hall::theHallEventMgr().sendUiHandler(hall::HallEventType::EVENT_MORE_BOTTOM_BTN_CLICK);
}

void StandInBtnLayer::registerStandIns(hall::ModuleRegistry& registry)
{
    for (const StandIn& standIn : kStandIns) {
        const std::string name = standIn.name;
        // A std::string cannot be made from a null pointer; empty text is what onClicked() takes
        // as nothing to open.
        const std::string opens = standIn.opens ? standIn.opens : "";
        // Two folders by two widths give four names for each row, one of them
        // "plugin.tmPluginTaskEx.src.64bit.TaskBtnLayer".
        for (const char* folder : {"", "Ex"})
            for (const char* width : {".src.", ".src.64bit."})
                registry.addScreen<hall::PluginBtnScreen>("plugin.tmPlugin" + name + folder + width + name + "BtnLayer",
                                                          [name, opens] { return StandInBtnLayer::create(name, opens); });
    }
}

} // namespace plugin
