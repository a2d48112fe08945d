/*
 * Displays lottery quest progress as a ring, a count and a text, and opens the wheel on a tap.
 * onCreate finds the nodes and builds the button before the first refresh, since refresh writes
 * into what they provide; later refreshes come from showLayer. All numbers are read from the quest
 * manager at that moment and none are kept here. Opening the wheel is a separate path that works
 * on the running scene.
 */
#include "cardgame/views/task/TaskLottery.h"

#include "cardgame/Print.h"
#include "cardgame/config/TaskConfig.h"
#include "cardgame/conf/ConstDef.h"
#include "cardgame/views/ViewLookup.h"
#include "cardgame/views/task/TaskManager.h"

#include "engine/actions/Actions.h"
#include "engine/base/Director.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/actions/Timeline.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Widget.h"
#include "hall/mgrs/GameClientLibUtil.h"
#include "hall/common/HallScreens.h"
#include "hall/common/ModuleRegistry.h"

namespace TrelMoor {

namespace {
constexpr float kTurn = 180;
constexpr double kTurnSeconds = 0.1;
} // namespace

TaskLottery::TaskLottery(Key, Loader& loader) : TaskWidget("TaskLottery", loader) {}

std::shared_ptr<TaskLottery> TaskLottery::create(Loader& loader) { return make<TaskLottery>(loader); }

void TaskLottery::onCreate()
{
    loadWidgetLayout(kLayout);
    _count = find("count_text");
    _text = find("task_text");
    _complete = find("complete_node");
    buildButton();
    refresh();
}

// Builds the ring first and the button second, so a missing button layout still leaves a working
// progress ring. Without btn_node there is neither, and _ring stays null, which refresh checks
// for.
void TaskLottery::buildButton()
{
    auto place = find("btn_node");
    if (!place)
        return;
    auto back = engine::Sprite::create(kRingBack);
    back->setRotation(kTurn);
    place->addChild(back);
    _ring = engine::ProgressTimer::create(engine::Sprite::create(kRingFill));
    _ring->setType(engine::ProgressTimer::Type::Radial);
    _ring->setRotation(kTurn);
    place->addChild(_ring);

    auto button = engine::LayoutLoader::load(kButtonLayout);
    if (!button) {
        print("TaskLottery: " + std::string(kButtonLayout) + " is missing; no lottery button");
        return;
    }
    // Turned about its middle, which stands on the ring's centre.
    place->addChild(button);
    // The anchor is set to the middle before the half turn below; with another anchor the button
    // would swing away from the ring's centre.
    button->setAnchorPoint({0.5f, 0.5f});
    button->setPosition(0, 0);
    if (auto icon = findWidget<engine::Sprite>(button, "img", kButtonLayout))
        icon->setTexture(kButtonIcon);
    if (auto animated = findWidget(button, "btn_ani", kButtonLayout))
        if (auto timeline = engine::Timeline::embeddedIn(*animated))
            timeline->gotoFrameAndPlay(0, true);
    // openLottery is static, so the handler needs no pointer to this widget.
    if (auto tap = findWidget<engine::Widget>(button, "btn", kButtonLayout))
        tap->addClickEventListener([](engine::Widget&) { openLottery(); });
    button->runAction(engine::RotateTo::create(kTurnSeconds, kTurn));
}

void TaskLottery::showLayer(bool show)
{
    setVisible(show);
    if (show)
        refresh();
}

// Fills the widget from the next open lottery quest, or shows everything as done when there is
// none. The glow is decided separately, by the number of waiting draws, so it can show in either
// case.
void TaskLottery::refresh()
{
    TaskManager* manager = tasks();
    if (!manager)
        return;
    if (auto quest = manager->getNextLotteryTask()) {
        const int64_t count = TaskManager::currentCount(*quest);
        const int64_t goal = TaskManager::eventCount(*quest);
        // A count of 3 towards a goal of 10 reads "3/10" and sets the ring to about 33.6 percent,
        // as ringPercent leaves a margin at both ends.
        setWidgetText(_count, std::to_string(count) + "/" + std::to_string(goal));
        if (_ring)
            _ring->setPercentage(TaskManager::ringPercent(count, goal));
        setWidgetText(_text, TaskManager::title(*quest));
    } else {
        // With all quests done the text counts the configured lottery quests instead: five entries
        // read "5/5".
        const std::string n = std::to_string(manager->getTaskConfig().Lottery.size());
        setWidgetText(_count, n + "/" + n);
        if (_ring)
            _ring->setPercentage(100);
        setWidgetText(_text, text("TASK_COMPLETE_TIP"));
    }
    const bool ready = manager->getLottryCount() > 0;
    if (_complete) {
        _complete->setVisible(ready);
        if (ready)
            addLoopingAnimation(_complete, ConstDef::TM_FILE_ANI_LOTTERY, kCompleteName);
    }
}

// Does nothing without a running scene or when the scene already has a wheel. The plug-in wheel is
// tried first and the hall's registry second; if neither gives a node, only a message is printed.
void TaskLottery::openLottery()
{
    auto scene = engine::Director::instance().getRunningScene();
    if (!scene || scene->getChildByName(kWheelName))
        return;
    engine::NodePtr wheel = hall::GameClientLibUtil::requireLottery();
    if (!wheel)
        wheel = hall::nodeOf(hall::theModuleRegistry().create<hall::Screen>(kWheelModule));
    if (!wheel) {
        print("TaskLottery: no lottery wheel is built; nothing opens");
        return;
    }
    // The name is what the check at the top looks for, so without it a second tap would add
    // another wheel.
    wheel->setName(kWheelName);
    scene->addChild(wheel, kWheelZ);
}

} // namespace TrelMoor
