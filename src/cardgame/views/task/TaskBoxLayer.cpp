/*
 * Collects finished quests and plays their rewards one by one. A tap runs collect, which locks
 * further taps and sends the request; the reward event brings the answer to showRewards, which
 * sums it by kind and starts riseFrom. That method calls itself again from the end of each
 * animation until the list is used up, then finish hides the box and asks for a new quest list.
 * Nodes missing from the layout are skipped, so the sequence still reaches finish without them.
 */
#include "cardgame/views/task/TaskBoxLayer.h"

#include "cardgame/Loader.h"
#include "cardgame/views/GameEventEnum.h"
#include "cardgame/views/GameSoundMgr.h"
#include "cardgame/views/ViewLookup.h"
#include "cardgame/views/task/TaskManager.h"

#include "engine/actions/Actions.h"
#include "engine/base/Director.h"
#include "engine/base/JsonText.h"
#include "engine/actions/Timeline.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/FileUtils.h"
#include "engine/ui/ImageView.h"

#include <nlohmann/json.hpp>

#include <cstdio>

namespace TrelMoor {

namespace {

constexpr const char* kDiamondIcon = "images/Task3/diamond.png";
constexpr const char* kWealthIcon = "images/Task3/wealth.png";
constexpr const char* kTicketIcon = "images/Task3/ticket.png";
constexpr const char* kLuckyBagIcon = "TrelMoor/images/lottery/lucky_bag_img.png";
constexpr const char* kDefaultItemIcon = "images/Package3/default.png";

int64_t intOf(const nlohmann::json& object, const char* key)
{
    auto it = object.find(key);
    return it == object.end() ? 0 : engine::jsonInteger(*it, 0);
}

// The id is padded to three digits: item 7 looks for images/addin/package/007.png, and the default
// icon serves when that file does not exist. The lucky bag item has its own picture and skips the
// lookup.
std::string itemIcon(int64_t itemId)
{
    if (itemId == TaskBoxLayer::kLuckyBagItem)
        return kLuckyBagIcon;
    char path[64];
    std::snprintf(path, sizeof path, "images/addin/package/%03lld.png", static_cast<long long>(itemId));
    return engine::FileUtils::instance().isFileExist(path) ? std::string(path) : std::string(kDefaultItemIcon);
}

// Merges by key, not by icon. Counts of zero or less add nothing, so fields absent from a claim
// leave no empty reward behind.
void add(std::vector<TaskBoxLayer::Reward>& rewards, const std::string& key, const std::string& icon, int64_t count)
{
    if (count <= 0)
        return;
    for (auto& reward : rewards)
        if (reward.key == key) {
            reward.count += count;
            return;
        }
    rewards.push_back({key, icon, count});
}

} // namespace

// Two claims with 5 and 3 diamonds give one reward of 8, placed where the first was met. Anything
// but an array gives an empty list, and entries that are not objects are passed over.
std::vector<TaskBoxLayer::Reward> TaskBoxLayer::rewardsOf(const nlohmann::json& collected, const TaskManager& tasks)
{
    std::vector<Reward> rewards;
    if (!collected.is_array())
        return rewards;
    for (const auto& claim : collected) {
        if (!claim.is_object())
            continue;
        add(rewards, "diamond", kDiamondIcon, intOf(claim, "DiamondCount"));
        add(rewards, "wealth", kWealthIcon, intOf(claim, "WealthCount"));
        add(rewards, "ticket", kTicketIcon, intOf(claim, "TicketCount"));
        // A claim for a lottery quest counts as one lucky bag, whatever else it carries.
        if (tasks.isLotteryQuest(intOf(claim, "TaskId")))
            add(rewards, "luckyBag", kLuckyBagIcon, 1);
        if (auto items = claim.find("Items"); items != claim.end() && items->is_array())
            for (const auto& item : *items)
                if (item.is_object())
                    add(rewards, "item" + std::to_string(intOf(item, "ItemId")), itemIcon(intOf(item, "ItemId")),
                        intOf(item, "ItemCount"));
    }
    return rewards;
}

TaskBoxLayer::TaskBoxLayer(Key, Loader& loader) : TaskWidget("TaskBoxLayer", loader) {}

std::shared_ptr<TaskBoxLayer> TaskBoxLayer::create(Loader& loader) { return make<TaskBoxLayer>(loader); }

void TaskBoxLayer::onCreate()
{
    loadWidgetLayout(kLayout);
    _jump = find("box_jump");
    _open = find("box_open");
    _text = find("task_text");
    _icon = find<engine::ImageView>("reward_icon");
    // Searched under the icon, as the label moves and hides together with it.
    _count = _icon ? find(_icon, "reward_count") : nullptr;
    if (_icon)
        _icon->setVisible(false);
    if (_open)
        _open->setVisible(false);
    onTap("btn_collect", [this] { collect(); });
    listen(GameEvents::E_EVENT_WEB_TASK_REWARD, [this](const BusPayload::JsonRecord& p) { showRewards(p.data); });
}

void TaskBoxLayer::showLayer(bool show)
{
    setVisible(show);
    if (!show)
        return;
    // Showing the box again also lifts the tap lock, so a collection that got no answer does not
    // block it for good.
    _collecting = false;
    if (_jump) {
        _jump->setVisible(true);
        if (auto timeline = engine::Timeline::embeddedIn(*_jump))
            timeline->gotoFrameAndPlay(0, true);
    }
    if (_open)
        _open->setVisible(false);
    TaskManager* manager = tasks();
    auto quest = manager ? manager->getCurrentRewardTask() : nullptr;
    setWidgetText(_text, quest ? TaskManager::title(*quest) : text("TASK_COMPLETE_TIP"));
}

void TaskBoxLayer::collect()
{
    // Keeps a second tap from sending the request twice; the lock lasts until finish or the next
    // showLayer(true).
    if (_collecting)
        return;
    _collecting = true;
    if (_jump) {
        if (auto timeline = engine::Timeline::embeddedIn(*_jump))
            timeline->pause();
        _jump->setVisible(false);
    }
    if (_open) {
        _open->setVisible(true);
        if (auto timeline = engine::Timeline::embeddedIn(*_open))
            timeline->play("load_ani", true);
    }
    playEffect(GameSoundMgr::Effect::BAOXIANG1);
    if (TaskManager* manager = tasks())
        manager->requestGetAllReward();
}

void TaskBoxLayer::showRewards(const nlohmann::json& collected)
{
    TaskManager* manager = tasks();
    if (!manager)
        return;
    if (_open)
        if (auto timeline = engine::Timeline::embeddedIn(*_open))
            timeline->play("open_ani", true);
    playEffect(GameSoundMgr::Effect::BAOXIANG2);
    // An empty list goes straight through riseFrom to finish, so the box closes even when nothing
    // was won.
    riseFrom(rewardsOf(collected, *manager), 0);
}

// Shows the reward at index next and hands the list on to the following call. Each reward takes
// 0.9 seconds of rise and 0.1 of pause, so three take about 3 seconds.
void TaskBoxLayer::riseFrom(std::vector<Reward> rewards, size_t next)
{
    if (next >= rewards.size() || !_icon)
        return finish();
    const Reward& reward = rewards[next];
    _icon->loadTexture(reward.icon);
    // Set before the label is measured below, because its width depends on the digits.
    setWidgetText(_count, "." + std::to_string(reward.count));
    const auto size = engine::Director::instance().getVisibleSize();
    const float labelWidth = _count ? _count->getContentSize().width : 0;
    // With a 1280 x 720 display and a label 40 wide, the icon starts at x = 1280 - 80 - 20 = 1180
    // and y = 720 - 150 = 570, then rises to 640.
    _icon->setPosition(size.width - kIconFromRight - labelWidth / 2, size.height - kIconFromTop);
    _icon->setVisible(true);
    // reward refers into the vector that is moved into the callback here, so it must not be read
    // after this statement.
    _icon->runAction(engine::Sequence::of(
        engine::MoveBy::create(kRiseSeconds, {0, kRise}), engine::Hide::create(), engine::DelayTime::create(kGapSeconds),
        engine::CallFunc::create([this, rewards = std::move(rewards), next]() mutable { riseFrom(std::move(rewards), next + 1); })));
}

void TaskBoxLayer::finish()
{
    _collecting = false;
    setVisible(false);
    if (TaskManager* manager = tasks()) {
        // Silent, because the list asked for next posts its own event, and the host picks the next
        // widget then.
        manager->checkActiveTask(true);
        manager->requestAllTask();
    }
}

} // namespace TrelMoor
