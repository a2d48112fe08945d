// The card game's store of the player's quests while a table is open: the quests of this game
// as the web API sent them (keyed by QuestId), the lucky-bag chances, the pending wager offer,
// and which one of the four corner widgets is active. The table-state store feeds it with the
// hall's web answers and the room session's quest progress; the corner widgets and the
// more-benefits panel read it and hear its bus events.
//
// A quest stays the JSON object that arrived (the exit reminder reads it as such); every
// reader goes through the checked accessors below, so a field of the wrong kind reads as
// missing. The records are shared: the novice countdown counts seconds into the stored one.
#pragma once

#include "engine/base/Lifetime.h"

#include <nlohmann/json_fwd.hpp>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace TrelMoor {

class GameClient;
class Loader;
class TaskConfig;

class TaskManager {
public:
    using Quest = std::shared_ptr<nlohmann::json>;

    // The widgets in priority order (lowest first); 0 is none.
    enum ActiveType { kActiveUnkown = 0, kActiveBox = 1, kActiveNewTask = 2, kActiveLottery = 3, kActiveMore = 4 };
    enum TaskType { Daily = 1, Member = 2, Match = 3, Honour = 4, Achievement = 5, Activity = 6, Active = 7, Novice = 8 };
    // The lottery id when the lottery file names none.
    static constexpr int64_t kDefaultLotteryId = 10;

    TaskManager() = default;
    explicit TaskManager(Loader& loader) : _loader(&loader) {}

    // Set by the store with each table's data.
    std::shared_ptr<GameClient> _client;

    // --- requests (the answers come back through the store) ---
    void requestAllTask(std::optional<int> type = std::nullopt);
    void requestLoginInfo();
    void requestGetAllReward();
    // One quest's fresh state; its answer goes to handleSingleTask only.
    void requsetTaskInfo(int64_t questId);

    // --- answers ---
    void handleAllTask(bool ok, const nlohmann::json& data, std::optional<int> type);
    void handleSingleTask(bool ok, const nlohmann::json& data);
    void handleOneKeyColloect(bool ok, const nlohmann::json& data);
    void handleLotteryCount(bool ok, const nlohmann::json& data);
    void handleLotteryResult(bool ok, const nlohmann::json& data);
    void updateTaskProgress(int64_t questId, int64_t status, int64_t flag, int64_t count);

    // --- queries and setters ---
    void setGuessState(bool pending) { _isGessCoin = pending; }
    bool getGuessState() const { return _isGessCoin; }
    void checkActiveTask(bool silent);
    ActiveType getCurrentActiveTask() const;
    bool isActive(ActiveType type) const { return type > 0 && type < 5 && _activeTask[type]; }

    // Where several quests meet a query, the smallest QuestId answers (for the recommended
    // quest, the first in the configuration's order).
    Quest getCurrentNewTask() const;
    Quest getCurrentRewardTask() const;
    Quest getCurretBoxTask() const;
    Quest getNextLotteryTask() const;
    std::shared_ptr<const nlohmann::json> getNextRecommendTask() const;
    // The stored novice quests by the goal of their first event, smallest first.
    std::vector<Quest> getNewPlayerTask() const;
    // The goal of the largest finished novice stage; 0 when none is finished.
    int64_t getLasetTime() const;
    // Replaces the stored record of the record's QuestId, only when one is stored.
    void setTaskInfo(const Quest& quest);
    Quest findTask(int64_t questId) const;
    size_t taskCount() const { return _taskInfoList.size(); }

    const TaskConfig& getTaskConfig() const;
    int64_t getLotteryId() const;
    int64_t getLottryCount() const { return _lotteryCount; }
    // "hh:mm:ss" with the hours only when there are any; "mm:ss" otherwise.
    static std::string getTimeString(int64_t seconds, const std::string& separator = ":");

    // Whether the player's own user is in a deal.
    bool playerInPlay() const;

    // --- reading a quest ---
    static int64_t questId(const nlohmann::json& quest);
    static int64_t status(const nlohmann::json& quest);
    static std::string title(const nlohmann::json& quest);
    // The first event's progress and goal (0 when missing).
    static int64_t currentCount(const nlohmann::json& quest);
    static int64_t eventCount(const nlohmann::json& quest);
    // Sets the progress of the event whose Index is 1 (the first event when none has one).
    static void setCurrentCount(nlohmann::json& quest, int64_t count);
    // The ring's percentage for a quest's progress: from 32.5 degrees at none to 327.5 at full;
    // a goal of 0 or none reads as full.
    static float ringPercent(int64_t count, int64_t goal);

    bool isLotteryQuest(int64_t id) const;
    bool isNoviceQuest(const nlohmann::json& quest) const;
    bool isBoxQuest(const nlohmann::json& quest) const;
    static bool isRewardable(const nlohmann::json& quest);

private:
    Quest firstWhere(bool (*test)(const TaskManager&, const nlohmann::json&)) const;
    bool noviceActive() const;

    Loader* _loader = nullptr;
    std::map<int64_t, Quest> _taskInfoList;
    int64_t _lotteryCount = 0;
    bool _isGessCoin = false;
    std::array<bool, 5> _activeTask{};
    engine::Lifetime _lifetime;
};

} // namespace TrelMoor
