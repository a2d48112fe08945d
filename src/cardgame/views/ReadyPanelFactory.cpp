/*
 * Turns facts about the running room into a panel's module name, then makes the panel through the
 * loader. create gathers the facts, panelFor picks the name without touching any state, and the
 * class registered under that name builds the node.
 */
#include "cardgame/views/ReadyPanelFactory.h"

#include "cardgame/CardGameModules.h"
#include "cardgame/LayerClass.h"
#include "cardgame/Loader.h"
#include "cardgame/Print.h"
#include "cardgame/views/UI_AuditionReady.h"
#include "cardgame/views/UI_CommonReady.h"
#include "cardgame/views/UI_CommonReadyOld.h"
#include "cardgame/views/UI_MatchReady.h"
#include "cardgame/views/models/GameCache.h"
#include "cardgame/views/models/GameData.h"

#include "host/GameRoom.h"
#include "host/RoomSession.h"

#include <string>

namespace TrelMoor {

namespace {
constexpr const char* kFriendReadyLayer = "TrelMoor.views.FriendReadyLayer";
}

// The order decides when several flags hold: a private table that is also a match gets the friend
// panel.
std::string_view ReadyPanelFactory::panelFor(const Room& room)
{
    if (room.audition)
        return UI_AuditionReady::kModuleName;
    if (room.privateTable)
        return kFriendReadyLayer;
    if (room.match)
        return UI_MatchReady::kModuleName;
    if (room.autoMatch)
        return UI_CommonReady::kModuleName;
    return UI_CommonReadyOld::kModuleName;
}

engine::NodePtr ReadyPanelFactory::create(Loader& loader)
{
    auto data = loader.require<GameData>(ModuleName::GameData);
    auto cache = loader.require<GameCache>(ModuleName::GameCache);
    // Without a session or room this is null, and the audition flag is then false.
    auto room = data && data->roomSession() ? data->roomSession()->GetGameRoom() : nullptr;
    const Room kind{
        room && room->GetScoreType() == host::ScoreType::AUDITION,
        cache && cache->isFriendRoomByLobby(),
        data && data->scoreType() == host::ScoreType::MATCH,
        data && data->isAutoMatchTable(),
    };
    const std::string module(panelFor(kind));
    // Asked before require, so an undefined name ends in a log line and no panel.
    if (!loader.isKnown(module)) {
        print("ReadyPanelFactory: " + module + " is not built yet; no ready panel");
        return nullptr;
    }
    auto type = loader.require<LayerClass>(module);
    // A module without a create function also gives null, so callers must handle that.
    return type && type->create ? type->create(loader, {}) : nullptr;
}

} // namespace TrelMoor
