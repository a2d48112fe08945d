#include "cardgame/views/task/TaskManager.h"

#include "cardgame/Loader.h"
#include "cardgame/config/TaskConfig.h"
#include "cardgame/views/GameConfigMgr.h"

#include "hall/core/TmApiRequest.h"

#include <nlohmann/json.hpp>

namespace TrelMoor {

namespace {
std::string okText(bool ok) { return ok ? "true" : "false"; }
} // namespace

void TaskManager::record(std::string operation, std::string values)
{
    _calls.push_back({std::move(operation), std::move(values)});
}

void TaskManager::requestAllTask(std::optional<int> type)
{
    record("requestAllTask", type ? std::to_string(*type) : "");
    hall::theTmApiRequest().requestTaskInfo(type);
}

void TaskManager::handleAllTask(bool ok, const nlohmann::json& data, std::optional<int> type)
{
    record("handleAllTask", okText(ok) + "," + data.dump() + (type ? "," + std::to_string(*type) : ""));
}

void TaskManager::handleLotteryCount(bool ok, const nlohmann::json& data)
{
    record("handleLotteryCount", okText(ok) + "," + data.dump());
}

void TaskManager::handleLotteryResult(bool ok, const nlohmann::json& data)
{
    record("handleLotteryResult", okText(ok) + "," + data.dump());
}

void TaskManager::handleOneKeyColloect(bool ok, const nlohmann::json& data)
{
    record("handleOneKeyColloect", okText(ok) + "," + data.dump());
}

void TaskManager::updateTaskProgress(int64_t questId, int64_t status, int64_t flag, int64_t count)
{
    record("updateTaskProgress", std::to_string(questId) + "," + std::to_string(status) + "," +
                                     std::to_string(flag) + "," + std::to_string(count));
}

void TaskManager::setGuessState(bool pending)
{
    _guessState = pending;
    record("setGuessState", okText(pending));
}

std::shared_ptr<const nlohmann::json> TaskManager::getNextRecommendTask() const
{
    return _nextRecommend;
}

void TaskManager::setNextRecommendTask(std::optional<nlohmann::json> task)
{
    _nextRecommend = task ? std::make_shared<nlohmann::json>(std::move(*task)) : nullptr;
}

const TaskConfig& TaskManager::getTaskConfig() const
{
    if (_loader)
        if (auto table = _loader->require<TaskConfig>(GameConfigMgr::TaskConfigName))
            return *table;
    static const TaskConfig fallback;
    return fallback;
}

} // namespace TrelMoor
