/*
 * Chooses the card game's first scene by using up the hall's tutorial request: GameScene asks
 * checkIsGuide, then loads the module that answer names.
 */
#include "cardgame/views/GameManager.h"

#include "cardgame/CardGameModules.h"
#include "cardgame/Loader.h"
#include "cardgame/SceneClass.h"

#include "hall/mgrs/HallDataMgr.h"

namespace TrelMoor {

bool GameManager::checkIsGuide()
{
    auto& extra = hall::theHallDataMgr().extra;
    _isGuide = extra.isEnterGuideScene;
    extra.isEnterGuideScene = false;
    return _isGuide;
}

SceneClass GameManager::GameScene(Loader& loader)
{
    const char* name = checkIsGuide() ? ModuleName::GameGuide : ModuleName::GameScene;
    auto sceneClass = loader.require<SceneClass>(name);
    // A module that does not load gives a default SceneClass.
    return sceneClass ? *sceneClass : SceneClass{};
}

} // namespace TrelMoor
