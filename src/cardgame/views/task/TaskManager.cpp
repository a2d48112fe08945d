/*
 * Keeps the game's quests as shared JSON records by QuestId and works out which corner widget is
 * active. The request methods ask the server; the handle methods take the answers, store them,
 * usually recompute the flags, and post an event. checkActiveTask turns the stored state into one
 * flag per widget type, and getCurrentActiveTask reads only those flags, so state has to change
 * before the flags, and the flags before the event. Because records are shared, a count written by
 * one holder is seen by the others.
 */
#include "cardgame/views/task/TaskManager.h"

#include "cardgame/CardGameModules.h"
#include "cardgame/Loader.h"
#include "cardgame/Print.h"
#include "cardgame/config/TaskConfig.h"
#include "cardgame/views/GameConfigMgr.h"
#include "cardgame/views/GameEventEnum.h"
#include "cardgame/views/models/GameData.h"

#include "engine/base/JsonText.h"
#include "hall/common/TextUtil.h"
#include "hall/config/HallResourceReaders.h"
#include "hall/core/TmApiClient.h"
#include "hall/core/TmApiRequest.h"
#include "host/HostEnums.h"
#include "host/HostObjects.h"
#include "host/RoomUser.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <limits>

namespace TrelMoor {

namespace {

// Statuses are compared by order throughout: at or below kAccept a quest is still open, above it
// the quest is finished.
constexpr int64_t kAccept = host::QuestDefine::QUEST_STATUS_ACCEPT;
constexpr int64_t kFinished = host::QuestDefine::QUEST_STATUS_FINISHED;

int64_t intOf(const nlohmann::json& object, const char* key, int64_t fallback = 0)
{
    if (!object.is_object())
        return fallback;
    auto it = object.find(key);
    return it == object.end() ? fallback : engine::jsonInteger(*it, fallback);
}

// The answer's list: the answer itself, or the list under its "Data".
const nlohmann::json* listOf(const nlohmann::json& data)
{
    if (data.is_array())
        return &data;
    if (data.is_object())
        if (auto it = data.find("Data"); it != data.end() && it->is_array())
            return &*it;
    return nullptr;
}

// The answer's record: the answer itself, or the object under its "Data".
const nlohmann::json* recordOf(const nlohmann::json& data)
{
    if (data.is_object() && data.contains("QuestId"))
        return &data;
    if (data.is_object())
        if (auto it = data.find("Data"); it != data.end() && it->is_object() && it->contains("QuestId"))
            return &*it;
    return nullptr;
}

// Null unless Events is a non-empty array that begins with an object, so callers need one check
// only.
nlohmann::json* firstEvent(nlohmann::json& quest)
{
    auto it = quest.find("Events");
    if (it == quest.end() || !it->is_array() || it->empty() || !it->front().is_object())
        return nullptr;
    return &it->front();
}

const nlohmann::json* firstEvent(const nlohmann::json& quest)
{
    // The cast only reuses the lookup above, which reads and changes nothing; the result is const
    // again.
    return firstEvent(const_cast<nlohmann::json&>(quest));
}

std::string twoDigits(int64_t n)
{
    // Room for a 64-bit number with its sign and the terminator. The width of two is a minimum: 5
    // gives "05" and 123 stays "123".
    char text[24];
    std::snprintf(text, sizeof text, "%02lld", static_cast<long long>(n));
    return text;
}

} // namespace

// --- reading a quest ---

int64_t TaskManager::questId(const nlohmann::json& quest) { return intOf(quest, "QuestId"); }

int64_t TaskManager::status(const nlohmann::json& quest) { return intOf(quest, "Status"); }

std::string TaskManager::title(const nlohmann::json& quest)
{
    auto it = quest.is_object() ? quest.find("Title") : quest.end();
    return it != quest.end() && it->is_string() ? it->get<std::string>() : std::string();
}

int64_t TaskManager::currentCount(const nlohmann::json& quest)
{
    const nlohmann::json* event = quest.is_object() ? firstEvent(quest) : nullptr;
    return event ? intOf(*event, "CurrentCount") : 0;
}

int64_t TaskManager::eventCount(const nlohmann::json& quest)
{
    const nlohmann::json* event = quest.is_object() ? firstEvent(quest) : nullptr;
    return event ? intOf(*event, "EventCount") : 0;
}

// Writes to the event whose Index is 1 and falls back to the first event when there is none. A
// quest without an Events array is left as it is.
void TaskManager::setCurrentCount(nlohmann::json& quest, int64_t count)
{
    auto events = quest.find("Events");
    if (events == quest.end() || !events->is_array())
        return;
    for (auto& event : *events)
        if (event.is_object() && intOf(event, "Index") == 1) {
            event["CurrentCount"] = count;
            return;
        }
    if (nlohmann::json* event = firstEvent(quest))
        (*event)["CurrentCount"] = count;
}

float TaskManager::ringPercent(int64_t count, int64_t goal)
{
    // A goal of 0 (or none) would divide by zero: such a quest counts as done.
    const double done = goal > 0 ? std::clamp(double(count) / double(goal), 0.0, 1.0) : 1.0;
    // Progress covers 295 of the ring's 360 degrees, with 32.5 left at each end. Nothing done
    // gives about 9 percent, half gives (32.5 + 147.5) / 360 = 50, and all done gives about 91.
    return float((32.5 / 360 + done * 295 / 360) * 100);
}

bool TaskManager::isLotteryQuest(int64_t id) const
{
    // The range is checked before the id is narrowed to int; otherwise 4294967297 would turn into
    // 1 and could match a configured quest.
    return id >= std::numeric_limits<int>::min() && id <= std::numeric_limits<int>::max() &&
           getTaskConfig().isLotteryTask(int(id));
}

bool TaskManager::isNoviceQuest(const nlohmann::json& quest) const { return intOf(quest, "QuestType") == Novice; }

bool TaskManager::isBoxQuest(const nlohmann::json& quest) const
{
    return !isNoviceQuest(quest) && !isLotteryQuest(questId(quest));
}

// A Rewarded field that is absent or not a boolean counts as not yet collected. The quest's type
// plays no part, so finished novice and lottery quests are rewardable too.
bool TaskManager::isRewardable(const nlohmann::json& quest)
{
    auto rewarded = quest.find("Rewarded");
    const bool collected = rewarded != quest.end() && rewarded->is_boolean() && rewarded->get<bool>();
    return status(quest) > kAccept && !collected;
}

// --- requests ---

void TaskManager::requestAllTask(std::optional<int> type) { hall::theTmApiRequest().requestTaskInfo(type); }

void TaskManager::requestLoginInfo() { hall::theTmApiRequest().requestUserLoginInfo(); }

void TaskManager::requestGetAllReward() { hall::theTmApiRequest().requestOneKeyTaskCollection(); }

// Asks for a single quest. The answer goes to handleSingleTask, which stores it and posts
// EVENT_ONE_TASK_UPDATE.
void TaskManager::requsetTaskInfo(int64_t questId)
{
    if (!host::hostExists()) {
        print("TaskManager: no host; quest " + std::to_string(questId) + " is not asked for");
        return;
    }
    auto& me = host::theMyself();
    auto& config = host::theConfigMgr();
    // The values are encoded: a session key is outside text and must not add fields.
    using hall::TextUtil::encodeQueryValue;
    const std::string address = hall::theTmApiRequest().apiBase() + "/v2/UserQuest?Uid=" + std::to_string(me.GetId()) +
                                "&Key=" + encodeQueryValue(me.GetSessionKey()) + "&QuestId=" + std::to_string(questId) +
                                "&GameId=" + std::to_string(config.GetGameId()) +
                                "&AppId=" + std::to_string(config.GetAppId());
    hall::theTmApiClient().getDataFromUrl(address, [this, alive = _lifetime.watch()](bool ok, const nlohmann::json& data,
                                                                                  const engine::HttpRequest&) {
        // The manager may have gone with the card game before the answer came.
        if (alive.alive())
            handleSingleTask(ok, data);
    });
}

// --- answers ---

void TaskManager::handleAllTask(bool ok, const nlohmann::json& data, std::optional<int> type)
{
    // An answer without a type stands for the whole list and replaces it, even when the request
    // failed; an answer for one type is merged into what is there.
    if (!type)
        _taskInfoList.clear();
    const nlohmann::json* list = ok ? listOf(data) : nullptr;
    const int64_t gameId = host::hostExists() ? int64_t(host::theConfigMgr().GetGameId()) : 0;
    if (list)
        for (const auto& quest : *list) {
            // Keeps quests of the running game only. The fallback of -1 stops a quest without a
            // GameId from matching the 0 that is used when there is no host.
            if (!quest.is_object() || !quest.contains("QuestId") || intOf(quest, "GameId", -1) != gameId ||
                intOf(quest, "QuestType") == Active)
                continue;
            _taskInfoList[questId(quest)] = std::make_shared<nlohmann::json>(quest);
        }
    // Silent, since the event on the next line already makes the widget host show the active
    // widget anew.
    checkActiveTask(true);
    postEvent(GameEvents::EVENT_GET_ALLTASK);
}

void TaskManager::handleSingleTask(bool ok, const nlohmann::json& data)
{
    const nlohmann::json* record = ok ? recordOf(data) : nullptr;
    if (!record)
        return;
    auto quest = std::make_shared<nlohmann::json>(*record);
    // Puts a new record in the map, so whoever holds the old pointer has to fetch the quest again;
    // the event below is the signal for that.
    _taskInfoList[questId(*quest)] = quest;
    postEvent(GameEvents::EVENT_ONE_TASK_UPDATE, {*quest});
}

void TaskManager::handleOneKeyColloect(bool, const nlohmann::json& data)
{
    // Static because rewards below is a reference and needs an object that outlives the
    // expression; it stands for an answer without a list.
    static const nlohmann::json none = nlohmann::json::array();
    const nlohmann::json* list = listOf(data);
    const nlohmann::json& rewards = list ? *list : none;
    const bool lottery = std::ranges::any_of(rewards, [this](const nlohmann::json& reward) {
        return isLotteryQuest(intOf(reward, "TaskId"));
    });
    if (lottery)
        requestLoginInfo(); // the chances changed
    checkActiveTask(false);
    // Posted even with an empty list: the treasure box waits for this event to finish its
    // animation and close.
    postEvent(GameEvents::E_EVENT_WEB_TASK_REWARD, {rewards});
}

int64_t TaskManager::getLotteryId() const
{
    const auto& lottery = hall::theHallResourceReaders().getLotteryJson();
    return intOf(lottery, "LotteryId", kDefaultLotteryId);
}

// Takes the count of the configured lottery only. When no entry carries its id the earlier count
// stays, while the flags and the event follow in either case.
void TaskManager::handleLotteryCount(bool, const nlohmann::json& data)
{
    if (data.is_object())
        if (auto list = data.find("Lottery"); list != data.end() && list->is_array()) {
            const int64_t id = getLotteryId();
            for (const auto& entry : *list)
                if (entry.is_object() && intOf(entry, "Id", -1) == id) {
                    _lotteryCount = intOf(entry, "Count");
                    break;
                }
        }
    checkActiveTask(false);
    postEvent(GameEvents::EVENT_UPDATA_LOTTERYCOUNT);
}

void TaskManager::handleLotteryResult(bool, const nlohmann::json& data)
{
    auto success = data.is_object() ? data.find("IsSuccess") : data.end();
    if (success != data.end() && success->is_boolean() && success->get<bool>()) {
        // The server keeps the real count: a draw may take it below 0 here until the next login info.
        --_lotteryCount;
        checkActiveTask(false);
        if (_lotteryCount >= 0)
            postEvent(GameEvents::EVENT_UPDATA_LOTTERYCOUNT);
        return;
    }
    checkActiveTask(false);
}

// Changes the stored record in place, so holders of the same pointer see the new status at once.
// An unknown quest is ignored without an event.
void TaskManager::updateTaskProgress(int64_t questId, int64_t status, int64_t flag, int64_t count)
{
    Quest quest = findTask(questId);
    if (!quest)
        return;
    (*quest)["Status"] = status;
    // A nonzero flag means that count is to be used. With flag 0 a finished quest is filled up to
    // its goal, for example 3 of 10 becomes 10 of 10, and otherwise the count stays.
    if (flag != 0)
        setCurrentCount(*quest, count);
    else if (status == kFinished)
        setCurrentCount(*quest, eventCount(*quest));
    checkActiveTask(false);
    postEvent(GameEvents::EVENT_UPDATE_QUEST_PROGRESS, {questId});
}

// --- the active widget ---

bool TaskManager::playerInPlay() const
{
    if (!_loader || !_loader->isLoaded(ModuleName::GameData))
        return false;
    auto data = _loader->require<GameData>(ModuleName::GameData);
    return data && data->myself() && data->myself()->InPlay();
}

bool TaskManager::noviceActive() const
{
    Quest quest = getCurrentNewTask();
    if (!quest)
        return false;
    const int64_t count = currentCount(*quest);
    const int64_t remaining = eventCount(*quest) - count;
    const int64_t elapsed = count - getLasetTime();
    // The limit of 10 has to match GameTaskLayer::kWindowSeconds. If the two differed, the
    // countdown would keep finding the widget's visibility at odds with its own window and ask for
    // the flags again at each tick.
    return remaining != 0 && (remaining <= 10 || elapsed <= 10) && playerInPlay() && status(*quest) == kAccept;
}

// Recomputes every flag from the stored state. The event goes out only when a flag changed and
// silent is false; a silent call still stores the new flags, so a later call with the same state
// finds no change and posts nothing.
void TaskManager::checkActiveTask(bool silent)
{
    bool box = false, busy = false;
    for (const auto& [id, quest] : _taskInfoList) {
        box = box || isRewardable(*quest);
        busy = busy || (isBoxQuest(*quest) && status(*quest) == kAccept);
    }
    std::array<bool, 5> flags{};
    flags[kActiveBox] = box;
    flags[kActiveNewTask] = noviceActive();
    flags[kActiveLottery] = _lotteryCount > 0;
    // Shown while an ordinary quest, neither novice nor lottery, is still open, or when
    // _isGessCoin is set.
    flags[kActiveMore] = busy || _isGessCoin;
    const bool changed = flags != _activeTask;
    _activeTask = flags;
    if (changed && !silent)
        postEvent(GameEvents::EVENT_ACTIVE_TASK_UPDATE);
}

TaskManager::ActiveType TaskManager::getCurrentActiveTask() const
{
    // The lowest type that is set wins: with both the box and the lottery waiting, the box is
    // shown.
    for (int type = kActiveBox; type <= kActiveMore; ++type)
        if (_activeTask[size_t(type)])
            return ActiveType(type);
    return kActiveUnkown;
}

// --- queries ---

TaskManager::Quest TaskManager::findTask(int64_t questId) const
{
    auto it = _taskInfoList.find(questId);
    return it == _taskInfoList.end() ? nullptr : it->second;
}

// Takes a plain function pointer, so the tests cannot capture and receive the manager as an
// argument.
TaskManager::Quest TaskManager::firstWhere(bool (*test)(const TaskManager&, const nlohmann::json&)) const
{
    // The map is ordered by QuestId: the smallest matching id answers.
    for (const auto& [id, quest] : _taskInfoList)
        if (test(*this, *quest))
            return quest;
    return nullptr;
}

std::vector<TaskManager::Quest> TaskManager::getNewPlayerTask() const
{
    std::vector<Quest> stages;
    for (const auto& [id, quest] : _taskInfoList)
        if (isNoviceQuest(*quest))
            stages.push_back(quest);
    // Stages go by their goal, not by id; the two methods below rely on this order. Stages with
    // equal goals keep their id order.
    std::ranges::stable_sort(stages, {}, [](const Quest& q) { return eventCount(*q); });
    return stages;
}

// The open stage with the smallest goal, or null when no novice quest is in the accepted state.
TaskManager::Quest TaskManager::getCurrentNewTask() const
{
    for (const Quest& quest : getNewPlayerTask())
        if (status(*quest) == kAccept)
            return quest;
    return nullptr;
}

// The goal of the last finished stage, where the current one begins. With goals 60, 180 and 300
// and the first two finished, the ascending order makes 180 the last value written. It is 0 when
// none is finished.
int64_t TaskManager::getLasetTime() const
{
    int64_t last = 0;
    for (const Quest& quest : getNewPlayerTask())
        if (status(*quest) > kAccept)
            last = eventCount(*quest);
    return last;
}

TaskManager::Quest TaskManager::getCurrentRewardTask() const
{
    return firstWhere([](const TaskManager&, const nlohmann::json& q) { return isRewardable(q); });
}

TaskManager::Quest TaskManager::getCurretBoxTask() const
{
    return firstWhere([](const TaskManager& m, const nlohmann::json& q) { return m.isBoxQuest(q) && status(q) == kAccept; });
}

TaskManager::Quest TaskManager::getNextLotteryTask() const
{
    return firstWhere(
        [](const TaskManager& m, const nlohmann::json& q) { return m.isLotteryQuest(questId(q)) && status(q) <= kAccept; });
}

std::shared_ptr<const nlohmann::json> TaskManager::getNextRecommendTask() const
{
    // The configured order decides here, not the QuestId; entries whose quest is not in the map
    // are passed over.
    for (const auto& entry : getTaskConfig().Recommend)
        if (Quest quest = findTask(entry.id); quest && status(*quest) <= kAccept)
            return quest;
    return nullptr;
}

void TaskManager::setTaskInfo(const Quest& quest)
{
    if (!quest)
        return;
    // Replaces a quest that is already in the map and never adds one, so a record held from an
    // earlier list cannot bring back a quest the server no longer sends.
    auto it = _taskInfoList.find(questId(*quest));
    if (it != _taskInfoList.end())
        it->second = quest;
}

const TaskConfig& TaskManager::getTaskConfig() const
{
    if (_loader)
        if (auto table = _loader->require<TaskConfig>(GameConfigMgr::TaskConfigName))
            return *table;
    // An empty table for when there is no loader or no config. It is static so that the returned
    // reference stays valid.
    static const TaskConfig fallback;
    return fallback;
}

std::string TaskManager::getTimeString(int64_t seconds, const std::string& separator)
{
    // Negative times read as zero. With "." as separator 65 gives "01.05" and 3725 gives
    // "01.02.05"; the hours appear only from 3600 seconds on.
    seconds = std::max<int64_t>(seconds, 0);
    const int64_t hours = seconds / 3600;
    const int64_t minutes = seconds % 3600 / 60;
    std::string text = hours > 0 ? twoDigits(hours) + separator : std::string();
    return text + twoDigits(minutes) + separator + twoDigits(seconds % 60);
}

} // namespace TrelMoor
