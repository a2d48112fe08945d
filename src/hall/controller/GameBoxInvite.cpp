/*
 * Runs the tests in order, cheapest first, and ends at the first that fails. Every refusal except
 * a missing host goes through dropped(), which logs the contact and the reason. What passes is
 * stored under the contact's id, and the dialog opens only while no other invitation is being
 * read.
 */
#include "hall/controller/GameBoxInvite.h"

#include <algorithm>
#include <limits>

#include "hall/mgrs/GameClientLibUtil.h"
#include "hall/common/HallLog.h"
#include "hall/core/TmClientLogic.h"
#include "hall/common/HallScreens.h"
#include "hall/common/ModuleRegistry.h"
#include "host/HostObjects.h"

namespace hall {

namespace {

// Narrows a 64-bit id to the host's 32 bits. A plain cast would wrap: 4294967297 would become 1
// and find some other contact or room.
std::optional<uint32_t> hostId(int64_t id)
{
    if (id < 0 || id > std::numeric_limits<uint32_t>::max())
        return std::nullopt;
    return static_cast<uint32_t>(id);
}

void dropped(const ContactInvite& invite, std::string_view why)
{
    hallWarn("private-table invitation of contact " + std::to_string(invite.contactId) + " dropped: " + std::string(why));
}

// Without the list module the answer is no for every game.
bool playableAtPrivateTables(uint32_t gameId)
{
    auto list = theModuleRegistry().require<GameBoxGameList>(kGameBoxGameList);
    return list && std::ranges::find(list->vaildGame, static_cast<int64_t>(gameId)) != list->vaildGame.end();
}

} // namespace

void offerGameBoxInvite(const ContactInvite& invite)
{
    if (!host::hostExists())
        return;
    if (GameClientLibUtil::checkInGame())
        return dropped(invite, "at a game table");
    const auto contactId = hostId(invite.contactId);
    auto contact = contactId ? host::theMyself().FindContact(*contactId) : nullptr;
    if (!contact || contact->GetContactType() != host::UserDefine::USER_CONTACT_T_FRIEND)
        return dropped(invite, "not a friend");
    const auto roomId = hostId(invite.roomId);
    auto room = roomId ? host::theObjectMgr().GetRoom(*roomId) : nullptr;
    if (!room)
        return dropped(invite, "unknown room");
    if (!playableAtPrivateTables(room->GetGameId()))
        return dropped(invite, "game not played at private tables");
    auto& store = theHallDataMgr();
    if (store.contactInviterList.contains(invite.contactId))
        return dropped(invite, "an invitation of this friend is pending");
    // The dialog needs the game's name; without a game record there is nothing to show.
    auto game = host::theObjectMgr().GetGame(room->GetGameId());
    if (!game)
        return dropped(invite, "no game record");
    // Stored before the flag is tested, so an invitation that comes while a dialog is open is kept
    // and counts as pending.
    store.contactInviterList[invite.contactId] = invite;
    if (!store.readingInvite)
        theTmClientLogic().showContactInviteLayer(contact, game->GetName(), invite.boxId);
}

} // namespace hall
