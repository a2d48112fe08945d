/*
 * Writes what a lobby server sends into the host's own records: the user, the plaza session, the
 * plaza controller and the object manager. deliverEvent() is the method that emits an event by
 * name, so data delivered before it is already in place when listeners look. player() goes the
 * other way and reads part of the user back. The peer itself holds no state beyond the host
 * reference.
 */
#include "host/fake/FakeLobbyPeer.h"

#include "host/ContactUser.h"
#include "host/GameBoxInfo.h"
#include "host/GameInfo.h"
#include "host/ItemPrototype.h"
#include "host/RoomInfo.h"
#include "host/UserItem.h"
#include "host/fake/FakeMyself.h"
#include "host/fake/FakeObjectMgr.h"
#include "host/fake/FakePlazaController.h"
#include "host/fake/FakePlazaSession.h"
#include "host/fake/FakeSessionMgr.h"
#include "host/fake/Host.h"

namespace host {

void FakeLobbyPeer::plug(std::shared_ptr<LobbyLink> lobby, TableLinkFactory tables)
{
    host_.plazaController().lobbyLink = std::move(lobby);
    host_.sessionMgr().setTableLinkFactory(std::move(tables));
}

void FakeLobbyPeer::deliverEvent(std::string_view object, std::string_view eventName, HostArgs args)
{
    host_.emit(object, eventName, std::move(args));
}

void FakeLobbyPeer::deliverPlayer(const LobbyPlayer& player)
{
    auto& me = host_.myself();
    me.id = player.userId;
    me.sessionKey = player.sessionKey;
    me.nickname = player.nickname;
    me.account = player.account;
    me.wealth = player.wealth;
    me.gold = player.gold;
    me.passwd = player.passwordDigest;
    me.bindMobile = player.bindMobile;
    me.userType = player.guest ? UserDefine::UT_GUEST : UserDefine::UT_NORMAL;
    // The previous user's contacts must not remain; the new ones arrive separately through
    // deliverContacts().
    me.contacts.clear();
    host_.plazaSession().bankBalance = player.bank;
    host_.plazaSession().bankPassword = player.bankPassword;
    host_.plazaSession().bankSession = false;
    // addItem() adds to the count already held, so the map has to be empty first: with 5 held and
    // 5 delivered, the user would otherwise end up with 10.
    me.items.clear();
    for (const auto& [id, count] : player.items)
        me.addItem(id, count);
    me.gameBoxes = player.privateTables;
    host_.plazaController().userId = player.userId;
    host_.plazaController().accessToken = player.accessToken;
    // The host saves the account that was welcomed, so the next start can log in with it.
    host_.plazaController().saveAccount();
}

// Fills in the id, wealth, gold, bank data and item counts and leaves the other fields at their
// defaults. The result is not a full copy: passing it to deliverPlayer() would overwrite the
// nickname, account and session key with those defaults.
LobbyPlayer FakeLobbyPeer::player() const
{
    const auto& me = host_.myself();
    LobbyPlayer p;
    p.userId = me.id;
    p.wealth = me.wealth;
    p.gold = me.gold;
    p.bank = host_.plazaSession().bankBalance;
    p.bankPassword = host_.plazaSession().bankPassword;
    for (const auto& [id, item] : me.items)
        if (item)
            p.items[id] = item->count;
    return p;
}

// Replaces the whole catalogue, so a room, game or item that is absent from the new one is gone
// afterwards. The objects are shared with the catalogue, not copied, and their pointers must not
// be null because their ids are read as keys.
void FakeLobbyPeer::deliverCatalogue(const LobbyCatalogue& catalogue)
{
    auto& objects = host_.objectMgr();
    objects.rooms.clear();
    objects.games.clear();
    for (const auto& game : catalogue.games)
        objects.games[game->id] = game;
    for (const auto& room : catalogue.rooms)
        objects.addRoom(room);
    objects.treeRoot = catalogue.root;
    objects.itemPrototypes.clear();
    for (const auto& item : catalogue.items)
        objects.itemPrototypes[item->itemId] = item;
    objects.sysMsgs.clear();
    for (const auto& text : catalogue.systemMessages) {
        PlazaSysMsg msg;
        msg.content = text;
        objects.sysMsgs.push_back(msg);
    }
}

// Replaces the contact list. The pointers must not be null, and of two contacts with the same id
// the later one stays.
void FakeLobbyPeer::deliverContacts(const std::vector<std::shared_ptr<ContactUser>>& contacts)
{
    auto& me = host_.myself();
    me.contacts.clear();
    for (const auto& c : contacts)
        me.contacts[c->id] = c;
}

// A null info removes the table, and removing an unknown code does nothing; otherwise the table is
// added or replaced.
void FakeLobbyPeer::deliverPrivateTable(uint32_t code, std::shared_ptr<GameBoxInfo> info)
{
    auto& boxes = host_.myself().gameBoxes;
    if (info)
        boxes[code] = std::move(info);
    else
        boxes.erase(code);
}

void FakeLobbyPeer::enterPrivateTable(uint32_t code) { host_.plazaController().boxId = code; }

// A negative delta takes wealth away: 500 with -200 becomes 300. The flags are replaced, not
// extended, so afterwards IsFieldUpdate() is true for wealth alone.
void FakeLobbyPeer::changeWealth(int64_t delta)
{
    auto& me = host_.myself();
    me.wealth += delta;
    me.updatedFields = {UpdateDefine::USER_FIELD_WEALTH};
}

void FakeLobbyPeer::finishPlazaInit() { host_.plazaController().plazaInitFinished = true; }

int FakeLobbyPeer::buyItem(uint32_t itemId, uint32_t count) { return host_.plazaSession().buyItem(itemId, count); }

int64_t FakeLobbyPeer::now() const { return host_.now(); }

void FakeLobbyPeer::log(std::string line) { host_.log(std::move(line)); }

void FakeLobbyPeer::rememberSecret(std::string_view secret) { host_.rememberSecret(secret); }

} // namespace host
