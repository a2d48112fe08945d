/*
 * Keeps one table client and the room session it needs, making the client on demand through the
 * loader's rules engine. createInstance takes the session first, because makeClient answers
 * nullptr without one. Leaving the table and changing rooms both purge and drop the client, but
 * only leaving ends the app.
 */
#include "cardgame/models/GameCore.h"

#include "cardgame/CardGameModules.h"
#include "cardgame/Loader.h"
#include "cardgame/Print.h"
#include "cardgame/models/core/GameClient.h"
#include "cardgame/models/core/GameLogic.h"

#include "host/HostObjects.h"

namespace TrelMoor {

GameCore::GameCore(Loader& loader)
    : _loader(loader)
{
}

void GameCore::createInstance()
{
    _session = host::theGameAppRuntime().GetRoomSession();
    if (!_client)
        _client = makeClient();
    _changeRoom = false;
}

std::shared_ptr<GameClient> GameCore::getClient()
{
    if (!_client)
        _client = makeClient();
    return _client;
}

std::shared_ptr<GameClient> GameCore::makeClient()
{
    if (!_session) {
        print("GameCore: no room session to make the table client on");
        return nullptr;
    }
    auto logic = _loader.require<GameLogic>(ModuleName::GameLogic);
    if (!logic)
        return nullptr;
    return GameClient::create(_session, logic);
}

void GameCore::deletIntance()
{
    // The flag set by clearIntance holds until the next createInstance, so a leave in between does
    // not end the app.
    if (_changeRoom)
        return;
    if (_client) {
        _client->Purge();
        host::theGameAppRuntime().Exit();
    }
    _client.reset();
    _session.reset();
}

void GameCore::clearIntance()
{
    if (_client)
        _client->Purge();
    _client.reset();
    _session.reset();
    _changeRoom = true;
}

} // namespace TrelMoor
