// The in-game task manager as the table-state store feeds it: the table client it reads the
// player's state through, the quest-list request, and the answers and progress the store passes
// on. Until the in-game task screens exist it keeps what it was handed, in order, for them.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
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
    TaskManager() = default;
    explicit TaskManager(Loader& loader) : _loader(&loader) {}

    // One call the store made, by operation name, with its values as text.
    struct Call {
        std::string operation;
        std::string values;
    };

    std::shared_ptr<GameClient> _client;

    // Asks the web API for the game's task list; the answer comes back as the hall event EVENT_TASK.
    void requestAllTask(std::optional<int> type = std::nullopt);

    void handleAllTask(bool ok, const nlohmann::json& data, std::optional<int> type);
    void handleLotteryCount(bool ok, const nlohmann::json& data);
    void handleLotteryResult(bool ok, const nlohmann::json& data);
    void handleOneKeyColloect(bool ok, const nlohmann::json& data);
    void updateTaskProgress(int64_t questId, int64_t status, int64_t flag, int64_t count);
    void setGuessState(bool pending);
    bool guessState() const { return _guessState; }

    const std::vector<Call>& calls() const { return _calls; }

    // The first recommended task not yet done, or none; record {QuestId, Logo,
    // Package.PackageItem, Events}. Until the in-game task screens choose one, it is the task
    // handed to setNextRecommendTask.
    std::shared_ptr<const nlohmann::json> getNextRecommendTask() const;
    void setNextRecommendTask(std::optional<nlohmann::json> task);
    // The TaskConfig table of this start.
    const TaskConfig& getTaskConfig() const;

private:
    void record(std::string operation, std::string values);

    Loader* _loader = nullptr;
    bool _guessState = false;
    std::vector<Call> _calls;
    std::shared_ptr<nlohmann::json> _nextRecommend;
};

} // namespace TrelMoor
