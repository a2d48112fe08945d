#include "cardgame/views/models/GameStatus.h"

#include "cardgame/CardGameModules.h"
#include "cardgame/Loader.h"
#include "cardgame/models/GameCore.h"

#include "host/GameAppRuntime.h"
#include "host/HostObjects.h"

namespace TrelMoor {

GameStatus::GameStatus(Loader& loader)
    : _loader(loader)
{
}

void GameStatus::init()
{
    state = kStateUnknow;
    auto core = _loader.require<GameCore>(ModuleName::GameCore);
    client = core ? core->getClient() : nullptr;
    roomSession = host::hostExists() ? host::theGameAppRuntime().GetRoomSession() : nullptr;
}

} // namespace TrelMoor
