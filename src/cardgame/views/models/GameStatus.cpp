/*
 * Starts the ready panel's state afresh: init clears the bits, then takes the store's sender and
 * the host's room session, leaving null for either one whose owner is absent.
 */
#include "cardgame/views/models/GameStatus.h"

#include "cardgame/CardGameModules.h"
#include "cardgame/Loader.h"
#include "cardgame/views/models/GameData.h"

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
    auto data = _loader.isLoaded(ModuleName::GameData) ? _loader.require<GameData>(ModuleName::GameData) : nullptr;
    client = data ? &data->sender() : nullptr;
    roomSession = host::hostExists() ? host::theGameAppRuntime().GetRoomSession() : nullptr;
}

} // namespace TrelMoor
