/*
 * Loads a layout and finds two of its nodes by name: a button whose tap opens the more-benefits
 * panel, and a node that carries a looping animation.
 */
#include "cardgame/views/task/TaskMoreGift.h"

#include "cardgame/conf/ConstDef.h"
#include "cardgame/views/task/TaskMoreGiftLayer.h"

namespace TrelMoor {

TaskMoreGift::TaskMoreGift(Key, Loader& loader) : TaskWidget("TaskMoreGift", loader) {}

std::shared_ptr<TaskMoreGift> TaskMoreGift::create(Loader& loader) { return make<TaskMoreGift>(loader); }

void TaskMoreGift::onCreate()
{
    loadWidgetLayout(kLayout);
    onTap("btn_more", [] { TaskMoreGiftLayer::open(); });
    addLoopingAnimation(find("anim_node"), ConstDef::TM_FILE_ANI_MOREBENEFIT, kAnimationName);
}

} // namespace TrelMoor
