/*
 * Makes the reward pop-up by its registry name and puts it on the running scene, reporting whether
 * that worked.
 */
#include "hall/ui/RewardsPopUp.h"

#include "engine/base/Director.h"
#include "engine/nodes/Scene.h"
#include "hall/common/HallLog.h"
#include "hall/common/HallScreens.h"
#include "hall/common/ModuleRegistry.h"

namespace hall {

bool showRewardsPopUp(const RewardList& rewards, std::optional<int> zOrder)
{
    auto popUp = nodeOf(theModuleRegistry().create<RewardsScreen>(std::string(UIBehave) + ".ui.ReceiveRewardsLayer",
                                                                  rewards, std::optional<engine::Color4B>{}));
    auto scene = engine::Director::instance().getRunningScene();
    if (!popUp || !scene) {
        hallWarn("no reward pop-up to show");
        return false;
    }
    // An absent zOrder imposes no order from here, while an explicit 0 still counts as a value and
    // is passed on.
    if (zOrder)
        scene->addChild(popUp, *zOrder);
    else
        scene->addChild(popUp);
    return true;
}

} // namespace hall
