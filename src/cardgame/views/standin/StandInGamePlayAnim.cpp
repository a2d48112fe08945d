/*
 * Listens for the start of a game and clears the store's start-animation flag, so nothing waits
 * for an animation that isn't played.
 */
#include "cardgame/views/standin/StandInGamePlayAnim.h"

#include "cardgame/CardGameModules.h"
#include "cardgame/Loader.h"
#include "cardgame/views/GameEventEnum.h"
#include "cardgame/views/models/GameData.h"

namespace TrelMoor {

StandInGamePlayAnim::StandInGamePlayAnim(Loader& loader)
    : StandInLayer(kModule, {})
    , _loader(loader)
{
}

std::shared_ptr<StandInGamePlayAnim> StandInGamePlayAnim::create(Loader& loader)
{
    auto layer = engine::makeNode<StandInGamePlayAnim>(loader);
    addEvent(GameEvents::EVENT_GAME_START, *layer, &StandInGamePlayAnim::onGameStart);
    return layer;
}

void StandInGamePlayAnim::onGameStart()
{
    // The flag is cleared only in a store that is already loaded; otherwise the event changes
    // nothing.
    if (_loader.isLoaded(ModuleName::GameData))
        _loader.require<GameData>(ModuleName::GameData)->setStartAniPlaying(false);
}

} // namespace TrelMoor
