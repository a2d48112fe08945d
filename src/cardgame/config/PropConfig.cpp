/*
 * Holds the fixed tables of props and usable items in memory and finds entries by id with a linear
 * scan.
 */
#include "cardgame/config/PropConfig.h"

#include <algorithm>

namespace TrelMoor {

PropConfig::PropConfig()
{
    props = {
        {1011, "点赞", "good", ".1", 100},
        {1012, "鸡蛋", "egg", "/1", 100},
        {1013, "鲜花", "flower", ".2", 200},
        {1014, "板砖", "brick", "/2", 200},
        {1015, "爱心", "heart", ".3", 300},
        {1016, "手雷", "bomb", "/3", 300},
    };

    items = {
        {.id = 7, .expid = 7, .name = "负分清零", .callback = true, .cdtime = 3},
        {.id = 2012, .expid = 5, .name = "双倍积分卡(日)", .timeexpert = true},
        {.id = 2003, .expid = 2003, .name = "记牌器", .helpCard = true},
    };
}

// The pointer leads into props, so it dies when that vector grows or is reassigned.
InteractiveProp* PropConfig::findProp(int id)
{
    auto it = std::ranges::find(props, id, &InteractiveProp::id);
    return it == props.end() ? nullptr : &*it;
}

UsableItem* PropConfig::findItem(int id)
{
    // Matches id, not expid; the two differ for 2012, whose expid is 5.
    auto it = std::ranges::find(items, id, &UsableItem::id);
    return it == items.end() ? nullptr : &*it;
}

} // namespace TrelMoor
