/*
 * Hosts the corner widgets and drives the novice countdown from the quest manager's state. Manager
 * events lead to showActiveTask, which shows one widget at most, or to the novice methods, which
 * fetch the current stage and start or stop the one-second tick. The tick counts in the quest
 * record shared with the manager, so both sides work from the same number. When the display window
 * opens or closes, tick has the manager recompute its flags and then shows the widgets afresh.
 */
#include "cardgame/views/task/GameTaskLayer.h"

#include "cardgame/CardGameModules.h"
#include "cardgame/Loader.h"
#include "cardgame/conf/ConstDef.h"
#include "cardgame/views/GameEventEnum.h"
#include "cardgame/views/task/TaskBoxLayer.h"
#include "cardgame/views/task/TaskLottery.h"
#include "cardgame/views/task/TaskManager.h"
#include "cardgame/views/task/TaskMoreGift.h"
#include "cardgame/views/task/TaskMoreGiftLayer.h"
#include "cardgame/views/task/TaskNewPlayer.h"

#include "engine/base/Director.h"
#include "engine/nodes/Scene.h"

#include <nlohmann/json.hpp>

namespace TrelMoor {

GameTaskLayer::GameTaskLayer(Key, Loader& loader) : WindowBase("GameTaskLayer"), _loader(loader) {}

std::shared_ptr<GameTaskLayer> GameTaskLayer::create(Loader& loader) { return make<GameTaskLayer>(loader); }

TaskManager* GameTaskLayer::tasks() const { return _loader.require<TaskManager>(ModuleName::TaskManager).get(); }

void GameTaskLayer::onCreate()
{
    // Only the widgets' buttons take touches; the back key stays the table menu's.
    setTouchEnabled(false);
    setKeyboardEnabled(false);
    _novice = TaskNewPlayer::create(_loader);
    // The index is the active type, so the order here must follow the manager's numbering; slot 0
    // stays empty because no widget belongs to it.
    _widgets = {nullptr, TaskBoxLayer::create(_loader), _novice, TaskLottery::create(_loader), TaskMoreGift::create(_loader)};
    for (size_t type = TaskManager::kActiveBox; type <= TaskManager::kActiveMore; ++type) {
        addChild(_widgets[type]);
        _widgets[type]->setVisible(false);
    }
    listen(GameEvents::EVENT_ACTIVE_TASK_UPDATE, [this] { showActiveTask(); });
    listen(GameEvents::EVENT_GET_ALLTASK, [this] { onQuestList(); });
    listen(GameEvents::EVENT_ONE_TASK_UPDATE, [this](const BusPayload::JsonRecord&) { takeNoviceQuest(); });
    listen(GameEvents::E_EVENT_WEB_TASK_REWARD, [this](const BusPayload::JsonRecord&) { checkNoviceQuest(); });
    listen(GameEvents::EVENT_GAME_START, [this] { checkNoviceQuest(); });
    listen(GameEvents::E_EVENT_ON_APP_ACTIVE, [this] { checkNoviceQuest(); });
    listen(GameEvents::EVENT_GAME_END, [this](const auto&) { stopCountdown(); });
    showActiveTask();
}

std::shared_ptr<TaskWidget> GameTaskLayer::widget(int type) const
{
    return type >= TaskManager::kActiveBox && type <= TaskManager::kActiveMore ? _widgets[size_t(type)] : nullptr;
}

void GameTaskLayer::showActiveTask()
{
    for (size_t type = TaskManager::kActiveBox; type <= TaskManager::kActiveMore; ++type)
        _widgets[type]->showLayer(false);
    TaskManager* manager = tasks();
    if (auto active = widget(manager ? manager->getCurrentActiveTask() : TaskManager::kActiveUnkown))
        active->showLayer(true);
}

void GameTaskLayer::onQuestList()
{
    // The manager recomputes its flags silently for a full list, so the widgets have to be brought
    // up to date here.
    showActiveTask();
    TaskManager* manager = tasks();
    // The first list is the table's own start-up request; later ones may follow draws and collections.
    if (_seenQuestList && manager)
        manager->requestLoginInfo();
    _seenQuestList = true;
    takeNoviceQuest();
}

void GameTaskLayer::takeNoviceQuest()
{
    TaskManager* manager = tasks();
    if (!manager || !manager->playerInPlay())
        return;
    // This is the manager's own record, not a copy. If it is null, a countdown that is still
    // running ends itself at its next tick.
    _newTask = manager->getCurrentNewTask();
    if (_newTask)
        startCountdown();
}

// Brings the local count back in line with the server: the answer replaces the stored quest and
// posts EVENT_ONE_TASK_UPDATE, which leads to takeNoviceQuest and a fresh countdown. Without an
// open stage the countdown stops.
void GameTaskLayer::checkNoviceQuest()
{
    TaskManager* manager = tasks();
    if (!manager || !manager->playerInPlay())
        return;
    if (auto quest = manager->getCurrentNewTask())
        manager->requsetTaskInfo(TaskManager::questId(*quest)); // the answer restarts the countdown
    else
        stopCountdown();
}

void GameTaskLayer::startCountdown()
{
    // Stopped first, so that a repeated start leaves a single timer, then ticked at once so the
    // time shows without a second's delay.
    stopCountdown();
    tick();
    if (_newTask)
        schedule(kCountdown, [this](double) { tick(); }, 1.0);
}

void GameTaskLayer::stopCountdown() { unschedule(kCountdown); }

bool GameTaskLayer::countingDown() const { return isScheduled(kCountdown); }

void GameTaskLayer::tick()
{
    TaskManager* manager = tasks();
    if (!manager || !_newTask) {
        stopCountdown();
        return;
    }
    nlohmann::json& quest = *_newTask;
    const int64_t count = TaskManager::currentCount(quest);
    const int64_t goal = TaskManager::eventCount(quest);
    const int64_t remaining = goal - count;
    // The count runs on across stages, so the time in this stage is counted from the last finished
    // stage's goal. With goals 60 and 180 and the first finished, a count of 65 gives 5 seconds
    // elapsed and 115 remaining.
    const int64_t elapsed = count - manager->getLasetTime();
    if (remaining > 0) {
        // In that example the widget is wanted up to count 70 (10 elapsed) and again from 170 (10
        // remaining), but not between.
        const bool inWindow = elapsed <= kWindowSeconds || remaining <= kWindowSeconds;
        if (inWindow != _novice->isVisible()) {
            // A list refresh may have put another record under this id, so the counted one is put
            // back before the flags are computed from it.
            manager->setTaskInfo(_newTask);
            manager->checkActiveTask(false);
            showActiveTask();
        }
    }
    // Advanced only after the window check, so that the manager judged the same count as this tick
    // did.
    TaskManager::setCurrentCount(quest, count + 1);
    int64_t shownTime = goal - (count + 1);
    // The stage is over: the display stays at zero, the timer ends and the gift panel's listeners
    // are told.
    if (remaining <= 0) {
        shownTime = 0;
        stopCountdown();
        manager->setTaskInfo(_newTask);
        postEvent(GameEvents::EVENT_GAME_UPDATE_MOREGIFT);
    }
    if (_novice->isVisible())
        _novice->setTime(TaskManager::getTimeString(shownTime, "."));
    // Looked up at each tick, since the panel may open or close while the countdown runs.
    if (auto scene = engine::Director::instance().getRunningScene())
        if (auto panel = std::dynamic_pointer_cast<TaskMoreGiftLayer>(scene->getChildByTag(ConstDef::Tags::GAME_MORE_GIFT_LAYER)))
            panel->updateNewTaskTime(remaining);
}

} // namespace TrelMoor
