/*
 * Gives the quest corner widgets their common steps: loading a layout, wiring a button, adding a
 * looping animation, and reaching the string table, the effects and the quest manager. Buttons are
 * looked up with find, so a widget loads its layout before it calls onTap. Modules are fetched
 * from the loader at each call and not kept here.
 */
#include "cardgame/views/task/TaskWidget.h"

#include "cardgame/CardGameModules.h"
#include "cardgame/Loader.h"
#include "cardgame/Print.h"
#include "cardgame/config/StringConfig.h"
#include "cardgame/views/GameConfigMgr.h"
#include "cardgame/views/GameSoundMgr.h"
#include "cardgame/views/task/TaskManager.h"

#include "engine/layout/LayoutLoader.h"
#include "engine/actions/Timeline.h"
#include "engine/platform/AudioEngine.h"
#include "engine/ui/Widget.h"

namespace TrelMoor {

TaskWidget::TaskWidget(std::string_view nodeName, Loader& loader) : WindowBase(nodeName), _loader(loader) {}

void TaskWidget::loadWidgetLayout(std::string_view layout)
{
    setTouchEnabled(false);
    setKeyboardEnabled(false);
    loadLayout(layout);
}

void TaskWidget::onTap(std::string_view button, std::function<void()> action)
{
    if (auto widget = find<engine::Widget>(button))
        widget->addClickEventListener([action = std::move(action)](engine::Widget&) { action(); });
}

void TaskWidget::addLoopingAnimation(const engine::NodePtr& parent, std::string_view file, const std::string& name)
{
    // The name is also the guard against a second copy: a repeat call for the same parent and name
    // ends here and leaves the first animation's node alone.
    if (!parent || parent->getChildByName(name))
        return;
    auto node = engine::LayoutLoader::load(file);
    if (!node) {
        print("TaskWidget: animation " + std::string(file) + " is missing");
        return;
    }
    node->setName(name);
    parent->addChild(node);
    // Without a timeline the node still stays on the parent.
    if (auto timeline = engine::LayoutLoader::loadTimeline(file)) {
        node->runAction(timeline);
        timeline->gotoFrameAndPlay(0, true);
    }
}

std::string TaskWidget::text(std::string_view key) const
{
    auto strings = _loader.require<StringConfig>(std::string(GameConfigMgr::StringConfigName));
    return strings ? strings->text(key) : std::string();
}

void TaskWidget::playEffect(std::string_view name)
{
    engine::AudioEngine::instance().playEffect(GameSoundMgr().getSoundPath(name));
}

// The plain pointer gives the caller no ownership, so fetch it anew and do not keep it.
TaskManager* TaskWidget::tasks() const { return _loader.require<TaskManager>(ModuleName::TaskManager).get(); }

} // namespace TrelMoor
