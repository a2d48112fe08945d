/*
 * Keeps a strip of five cells in step with the state of the game. onCreate builds the cells once
 * and then listens to the bus; each event heard there ends in refresh, which first settles which
 * cells show and where, then writes their texts. Quest data stays in TaskManager and the offer's
 * window in the hall's utility, both read anew each time; the panel adds the offer's remaining
 * seconds and a flag that its count has ended. Taps from the cells meet in one function, which
 * sends each kind to its dialog, event or table request.
 */
#include "cardgame/views/task/TaskMoreGiftLayer.h"

#include "cardgame/CardGameModules.h"
#include "cardgame/Loader.h"
#include "cardgame/Print.h"
#include "cardgame/config/StringConfig.h"
#include "cardgame/config/TaskConfig.h"
#include "cardgame/conf/ConstDef.h"
#include "cardgame/views/GameConfigMgr.h"
#include "cardgame/views/GameEventEnum.h"
#include "cardgame/views/GameSoundMgr.h"
#include "cardgame/views/ViewLookup.h"
#include "cardgame/views/models/GameData.h"
#include "cardgame/views/models/TableSender.h"
#include "cardgame/views/task/TaskManager.h"

#include "engine/base/Director.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/AudioEngine.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widget.h"
#include "hall/mgrs/GameClientLibUtil.h"
#include "hall/common/HallScreens.h"
#include "hall/common/ModuleRegistry.h"
#include "host/RoomSession.h"
#include "host/RoomUser.h"

#include <cmath>

namespace TrelMoor {

namespace {

namespace Tags = ConstDef::Tags;
constexpr const char* kRingBack = "TrelMoor/images/lottery/progressState_1.png";
constexpr const char* kRingFill = "TrelMoor/images/lottery/progressState_2.png";
constexpr engine::Vec2 kRingCentre{92, 187};
constexpr const char* kTaskDialog = "hall.uibehave_3.ui.TaskLayer";
constexpr uint16_t kAnyPlace = 65535;

std::string layoutOf(const char* name) { return std::string(TaskMoreGiftLayer::kCellFolder) + name + ".csb"; }

} // namespace

// The order of this table is the order of the strip from left to right. Node and button start null
// and stay so for a cell whose layout can't be loaded, so code that uses them has to check first.
TaskMoreGiftLayer::TaskMoreGiftLayer(Key, Loader& loader)
    : WindowBase("TaskMoreGiftLayer"), _loader(loader),
      _cells{{{kLimitTask, "gift", nullptr, nullptr},
              {kGuessTask, "guess", nullptr, nullptr},
              {kLuckTask, "lucky", nullptr, nullptr},
              {kNewTask, "novice_gift", nullptr, nullptr},
              {kBoxTask, "treasure", nullptr, nullptr}}}
{
}

std::shared_ptr<TaskMoreGiftLayer> TaskMoreGiftLayer::create(Loader& loader) { return make<TaskMoreGiftLayer>(loader); }

void TaskMoreGiftLayer::open() { postEvent(GameEvents::EVENT_CREATE_LAYER, {Tags::GAME_MORE_GIFT_LAYER, {}, 1}); }

// The raw pointer doesn't keep the manager alive: fetch it for each use instead of storing it, and
// expect null.
TaskManager* TaskMoreGiftLayer::tasks() const { return _loader.require<TaskManager>(ModuleName::TaskManager).get(); }

void TaskMoreGiftLayer::onCreate()
{
    // The touch area and the close button take the touches; the back key stays the table menu's.
    setTouchEnabled(false);
    setKeyboardEnabled(false);
    loadLayout(kLayout);
    _scroll = find<engine::ScrollView>("bg_img/scroll_view");
    for (const char* name : {"touch_area", "bg_img/btn_close"})
        if (auto widget = find<engine::Widget>(name))
            widget->addClickEventListener([this](engine::Widget&) { onClose(); });
    // The scroll view has to be looked up before this, because buildCells picks the cells' parent
    // by it: the strip when there is one, the panel itself otherwise. The first refresh needs the
    // finished cells.
    buildCells();
    for (auto event : {GameEvents::EVENT_GET_ALLTASK, GameEvents::EVENT_GAME_UPDATE_MOREGIFT, GameEvents::EVENT_GAME_START})
        listen(event, [this] { refresh(); });
    // These events hand their listener a payload, which is ignored: refresh reads the whole state
    // again from its owners.
    auto refreshOn = [this](const auto&) { refresh(); };
    listen(GameEvents::E_EVENT_START_BUY_DOUBLE_CARD, refreshOn);
    listen(GameEvents::E_EVENT_BUY_DOUBLE_CARD_RESULT, refreshOn);
    listen(GameEvents::EVENT_ONE_TASK_UPDATE, refreshOn);
    listen(GameEvents::EVENT_UPDATE_QUEST_PROGRESS, refreshOn);
    listen(GameEvents::E_EVENT_UPDATE_QUEST_PROGRESS, refreshOn);
    refresh();
}

void TaskMoreGiftLayer::buildCells()
{
    for (Cell& cell : _cells) {
        const std::string layout = layoutOf(cell.name);
        cell.node = engine::LayoutLoader::load(layout);
        if (!cell.node) {
            print("TaskMoreGiftLayer: cell layout " + layout + " is missing; the cell is left out");
            continue;
        }
        cell.node->setTag(cell.kind);
        cell.node->setVisible(false);
        if (_scroll)
            _scroll->addChild(cell.node);
        else
            addChild(cell.node);
        cell.button = findWidget<engine::Widget>(cell.node, "btn", layout);
        if (!cell.button)
            continue;
        cell.button->setTag(cell.kind);
        // The strip scrolls under the buttons: a touch whose button moved is a drag.
        cell.button->setSwallowTouches(false);
        // The press and the release come as separate calls, and a value captured by copy is const
        // in this lambda, so the x of the press lives behind a pointer. Each button gets its own.
        auto downX = std::make_shared<float>(0);
        const Kind kind = cell.kind;
        cell.button->addTouchEventListener([this, downX, kind](engine::Widget& button, engine::Widget::TouchEventType type) {
            // This measures the button's position in the world, not the finger's, so what counts
            // is how far the strip has carried the button. Pressed at 300 and released at 285
            // gives 15, a tap; at 280 it gives 20, which is no longer below the limit, so nothing
            // opens.
            const float x = button.convertToWorldSpace({0, 0}).x;
            if (type == engine::Widget::TouchEventType::Began)
                *downX = x;
            else if (type == engine::Widget::TouchEventType::Ended && std::abs(x - *downX) < kDragLimit)
                tapped(kind);
        });
        if (cell.kind == kLuckTask)
            buildRing(cell);
    }
}

// Needs cell.button, since both ring parts become its children; buildCells calls it after its
// check for a missing button. The fill is kept in _luckyRing because updateLucky changes its
// percentage later.
void TaskMoreGiftLayer::buildRing(Cell& cell)
{
    auto back = engine::Sprite::create(kRingBack);
    back->setRotation(180);
    back->setPosition(kRingCentre);
    cell.button->addChild(back);
    _luckyRing = engine::ProgressTimer::create(engine::Sprite::create(kRingFill));
    _luckyRing->setType(engine::ProgressTimer::Type::Radial);
    _luckyRing->setRotation(180);
    _luckyRing->setPosition(kRingCentre);
    cell.button->addChild(_luckyRing);
}

engine::NodePtr TaskMoreGiftLayer::cell(Kind kind) const
{
    for (const Cell& cell : _cells)
        if (cell.kind == kind)
            return cell.node;
    return nullptr;
}

std::shared_ptr<engine::Widget> TaskMoreGiftLayer::cellButton(Kind kind) const
{
    for (const Cell& cell : _cells)
        if (cell.kind == kind)
            return cell.button;
    return nullptr;
}

// Decides from current state alone, without touching the cell. Without a manager the four quest
// and wager cells count as hidden, while the offer doesn't depend on it.
bool TaskMoreGiftLayer::shown(Kind kind) const
{
    TaskManager* manager = tasks();
    switch (kind) {
    case kLimitTask: {
        const auto offer = hall::theGameClientLibUtil().getGameLimitRechargeBool();
        // _offerOver overrules the hall here: once the panel's own count has run out, the cell
        // stays hidden even if the window is still reported open.
        return offer.inWindow && !offer.bought && !_offerOver;
    }
    case kGuessTask: return manager && manager->getGuessState();
    case kLuckTask: return manager && manager->getNextLotteryTask();
    case kNewTask: return manager && manager->getCurrentNewTask();
    case kBoxTask: return manager && manager->getCurretBoxTask();
    }
    return false;
}

// updateCells can end the offer and then calls arrange itself, so the places are right again when
// this returns.
void TaskMoreGiftLayer::refresh()
{
    arrange();
    updateCells();
}

// Places the shown cells first and the hidden ones behind them, both in table order. With only the
// wager and the quest in progress open, they get places 0 and 1, and the inner width becomes 2 *
// 194 + 2 * 20 = 428, so the strip doesn't scroll over hidden cells.
void TaskMoreGiftLayer::arrange()
{
    std::vector<Cell*> order;
    for (Cell& cell : _cells)
        if (shown(cell.kind))
            order.push_back(&cell);
    // Taken before the hidden cells are appended: this count is the border between the two groups,
    // used for visibility and for the strip's width.
    const size_t visible = order.size();
    for (Cell& cell : _cells)
        if (!shown(cell.kind))
            order.push_back(&cell);
    const float height = _scroll ? _scroll->getContentSize().height : 0;
    for (size_t place = 0; place < order.size(); ++place) {
        Cell& cell = *order[place];
        if (!cell.node)
            continue;
        // Half the button's width is added to the left margin. For a button 174 wide, place 1 lies
        // at 194 + 87 + 20 = 301.
        const float half = cell.button ? cell.button->getContentSize().width / 2 : 0;
        cell.node->setPosition(float(place) * kPitch + half + kMargin, height / 2);
        cell.node->setVisible(place < visible);
    }
    if (_scroll)
        _scroll->setInnerContainerSize({float(visible) * kPitch + 2 * kMargin, height});
}

void TaskMoreGiftLayer::updateCells()
{
    TaskManager* manager = tasks();
    for (const Cell& cell : _cells) {
        if (!cell.node)
            continue;
        const std::string layout = layoutOf(cell.name);
        switch (cell.kind) {
        case kLimitTask: {
            auto& util = hall::theGameClientLibUtil();
            // Worked out afresh from the hall's clock on each refresh, which corrects any drift of
            // the one-second ticks. When 600 seconds have passed, 1800 - 600 leaves 1200, and the
            // immediate tick below makes the first text show 1199 seconds.
            _offerLeft = kOfferSeconds - (util.now() - util.getGameLimitTime());
            if (_offerLeft > 0 && !_offerOver) {
                tickOffer();
                schedule("offer", [this](double) { tickOffer(); }, 1.0);
            } else {
                unschedule("offer");
            }
            break;
        }
        case kGuessTask: break;
        case kLuckTask: updateLucky(cell); break;
        case kNewTask: {
            auto quest = manager ? manager->getCurrentNewTask() : nullptr;
            // The novice quest counts in seconds, so goal minus progress is the time left: a goal
            // of 300 with 120 done leaves 180. No quest reads as 0.
            const int64_t left = quest ? TaskManager::eventCount(*quest) - TaskManager::currentCount(*quest) : 0;
            setWidgetText(findWidget(cell.node, "time_text", layout), TaskManager::getTimeString(left));
            break;
        }
        case kBoxTask:
            if (auto quest = manager ? manager->getCurretBoxTask() : nullptr)
                setWidgetText(findWidget(cell.node, "task_text", layout), TaskManager::title(*quest));
            break;
        }
    }
}

void TaskMoreGiftLayer::updateLucky(const Cell& cell)
{
    TaskManager* manager = tasks();
    if (!manager)
        return;
    const std::string layout = layoutOf(cell.name);
    auto count = findWidget(cell.node, "count_text", layout);
    auto title = findWidget(cell.node, "task_text", layout);
    // The full ring is the value for when no lottery quest is left; the count then shows the
    // number of configured lotteries on both sides, such as 3/3 for three entries. With a quest,
    // ringPercent replaces it.
    float percent = 100;
    if (auto quest = manager->getNextLotteryTask()) {
        const int64_t done = TaskManager::currentCount(*quest);
        const int64_t goal = TaskManager::eventCount(*quest);
        setWidgetText(count, std::to_string(done) + "/" + std::to_string(goal));
        percent = TaskManager::ringPercent(done, goal);
        setWidgetText(title, TaskManager::title(*quest));
    } else {
        const std::string n = std::to_string(manager->getTaskConfig().Lottery.size());
        setWidgetText(count, n + "/" + n);
        auto strings = _loader.require<StringConfig>(std::string(GameConfigMgr::StringConfigName));
        setWidgetText(title, strings ? strings->text("TASK_COMPLETE_TIP") : std::string());
    }
    if (_luckyRing)
        _luckyRing->setPercentage(percent);
}

// Runs at once from updateCells and then from the timer, taking off a second before it writes the
// text. _offerOver isn't reset in this class, so an ended offer stays hidden for the life of this
// panel.
void TaskMoreGiftLayer::tickOffer()
{
    --_offerLeft;
    if (auto gift = cell(kLimitTask))
        setWidgetText(findWidget(gift, "time_text", layoutOf("gift")), TaskManager::getTimeString(_offerLeft));
    if (_offerLeft <= 0) {
        // The count ticked at once, so it ends a second before the hall's window: the cell
        // goes now for good (a refresh would find a second left and start again).
        _offerOver = true;
        unschedule("offer");
        arrange();
    }
}

// Changes the label alone, without rearranging the strip, so it suits a call each second. The next
// refresh overwrites the text with the value from the stored quest.
void TaskMoreGiftLayer::updateNewTaskTime(int64_t seconds)
{
    if (auto novice = cell(kNewTask))
        setWidgetText(findWidget(novice, "time_text", layoutOf("novice_gift")), TaskManager::getTimeString(seconds));
}

// --- taps ---

void TaskMoreGiftLayer::tapped(Kind kind)
{
    switch (kind) {
    case kLimitTask: hall::theGameClientLibUtil().showGameLimitRechargeLayer(""); return;
    case kGuessTask: openWager(); return;
    case kLuckTask: postEvent(GameEvents::EVENT_CREATE_LAYER, {Tags::GAME_LOTTERY_LAYER}); return;
    case kNewTask: readyOrSit(); return;
    case kBoxTask: openTasks(); return;
    }
}

// The price and id travel in the event's payload, read from GameData at the moment of the tap;
// without GameData the tap does nothing.
void TaskMoreGiftLayer::openWager()
{
    auto data = _loader.require<GameData>(ModuleName::GameData);
    if (!data)
        return;
    postEvent(GameEvents::EVENT_CREATE_LAYER,
              {Tags::GAME_DEPOSITEGG_LAYER, BusPayload::PriceItem{data->buyDoubleCardPrice(), data->buyDoubleCardID()}, kWagerZ});
}

void TaskMoreGiftLayer::readyOrSit()
{
    auto data = _loader.require<GameData>(ModuleName::GameData);
    if (!data)
        return;
    if (data->isAtTable()) {
        // An own user that can't be found counts as not ready, so the request is still sent. A
        // player who is already ready sends nothing, but the panel closes either way.
        const bool ready = data->myself() && data->myself()->InReady();
        if (!ready)
            data->sender().SendGetReady();
        onClose();
        return;
    }
    // Away from a table the tap asks the room for a seat instead, and the panel stays open.
    engine::AudioEngine::instance().playEffect(GameSoundMgr().getSoundPath(GameSoundMgr::Effect::CLICK));
    if (data->roomSession())
        data->roomSession()->SendSitdown(kAnyPlace, kAnyPlace, "");
}

// The dialog is added to the panel's parent, not to the panel, so closing the panel doesn't take
// it along. That is why a panel without a parent can't open it.
void TaskMoreGiftLayer::openTasks()
{
    auto dialog = hall::nodeOf(hall::theModuleRegistry().create<hall::Screen>(kTaskDialog));
    auto parent = getParent();
    if (!dialog || !parent) {
        print("TaskMoreGiftLayer: no daily task dialog to open");
        return;
    }
    parent->addChild(dialog, kTaskDialogZ);
}

} // namespace TrelMoor
