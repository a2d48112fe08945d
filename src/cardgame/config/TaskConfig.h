// Task ids with special roles: tasks recommended to a leaving player, and lucky-bag tasks.
#pragma once

#include <string>
#include <vector>

namespace TrelMoor {

struct RecommendedTask {
    int id = 0;
    std::string text;  // takes the number still missing (%d)
};

struct LotteryTask {
    int id = 0;
    bool reward = false;
    std::string tip;
};

class TaskConfig {
public:
    TaskConfig();

    const RecommendedTask* findRecommend(int id) const;
    bool isLotteryTask(int id) const;

    std::vector<RecommendedTask> Recommend;
    std::vector<LotteryTask> Lottery;
};

} // namespace TrelMoor
