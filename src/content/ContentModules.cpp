/*
 * Fills the registry with named factories for the game list, the rule pages, the activity page,
 * the approaches and the rule texts. Each entry pairs a string name with a function that builds
 * the object, so a lookup has to use exactly the name composed here.
 */
#include "content/ContentModules.h"

#include <memory>

#include "content/activities/ActivityRuleLayer2.h"
#include "content/lottery/ApproachRule.h"
#include "content/lottery/RuleText.h"
#include "content/rules/GameBoxRuleLayer225.h"
#include "content/rules/GameBoxRuleLayer230.h"
#include "hall/common/HallScreens.h"
#include "hall/common/ModuleRegistry.h"
#include "hall/controller/GameBoxInvite.h"
#include "hall/ui/GameBoxLayer.h"

namespace content {

void registerModules(hall::ModuleRegistry& registry)
{
    registry.addModule<hall::GameBoxGameList>(std::string(hall::kGameBoxGameList), [] {
        // These ids match the suffixes of the two rule screens registered below; a new id here
        // needs a screen under the rule prefix plus that id.
        return std::make_shared<hall::GameBoxGameList>(hall::GameBoxGameList{{230, 225}, {}});
    });
    registry.addScreen<hall::GameBoxRuleLayerScreen>(std::string(hall::GameBoxLayer::kRulePrefix) + "230",
                                                     [] { return GameBoxRuleLayer230::create(); });
    registry.addScreen<hall::GameBoxRuleLayerScreen>(std::string(hall::GameBoxLayer::kRulePrefix) + "225",
                                                     [] { return GameBoxRuleLayer225::create(); });
    // Only the plain script folder ships activity 2's page: a 64-bit host shows none for it.
    registry.addScreen<hall::ActivityPageScreen>("activities.uibehave_3.src.ActivityRuleLayer2",
                                                 [] { return ActivityRuleLayer2::create(); });
    ApproachRule::registerAll(registry);
    RuleText::registerAll(registry);
}

} // namespace content
