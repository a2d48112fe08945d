/*
 * Holds the recommended and lucky-bag tasks in memory and answers lookups by task id with linear
 * scans.
 */
#include "cardgame/config/TaskConfig.h"

#include <algorithm>

namespace TrelMoor {

TaskConfig::TaskConfig()
{
    const std::string wins = "拖拉机手，再胜利%d局";
    // The ids are not in ascending order (294 stands before 293), so a binary search would miss
    // entries.
    Recommend = {
        {55, wins},
        {56, wins},
        {57, wins},
        {291, "拖拉机手，再成功甩牌%d次"},
        {292, "拖拉机手，再打出拖拉机%d次"},
        {294, "拖拉机手，再用3张以上牌抠底%d次"},
        {293, "拖拉机手，再作为庄家成功守底%d次"},
        {298, "拖拉机手，再炒底%d次"},
        {295, "拖拉机手，再作为庄家小光%d次"},
        {296, "拖拉机手，再作为庄家大光%d次"},
        {297, "拖拉机手，再作为闲家160分以上胜利%d次"},
    };
    Lottery = {
        {332, false, "完成3局送福袋"},
        {333, false, "完成8局送福袋"},
        {334, false, "完成15局送福袋"},
    };
}

// The pointer leads into Recommend and is null for other ids.
const RecommendedTask* TaskConfig::findRecommend(int id) const
{
    auto it = std::ranges::find(Recommend, id, &RecommendedTask::id);
    return it == Recommend.end() ? nullptr : &*it;
}

bool TaskConfig::isLotteryTask(int id) const
{
    // Tests membership alone; the reward flag plays no part.
    return std::ranges::find(Lottery, id, &LotteryTask::id) != Lottery.end();
}

} // namespace TrelMoor
