/*
 * Plays the lobby server for the client from the fixture's data: a request from the peer comes in
 * as a call to an on... method, and the answer goes back as delivered data followed by the events
 * that announce it. A login passes through check() to welcome(), which sets the current player
 * that later calls work for. The peer holds that player's live balance and items, and
 * keepPlayerState() copies them back to the account before another login replaces them. Private
 * tables, tournaments, guests and contacts belong to the lobby and outlast a login. Each room's
 * table is made on first use and reaches back through hooks.
 */
#include "sim/lobby/SimLobby.h"

// GCC 12 warns falsely about the host values of user records built in line (a variant holding a map).
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif


#include "host/ContactUser.h"
#include "host/GameBoxInfo.h"
#include "host/GameInfo.h"
#include "host/GameTreeNode.h"
#include "host/ItemPrototype.h"
#include "host/MD5String.h"
#include "host/MatchInfo.h"
#include "host/RoomInfo.h"
#include "host/RoomUser.h"
#include "sim/table/TableServer.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace sim {

namespace {

// Compares two hex digests without regard to case, so "AB12" equals "ab12". The arguments are
// copies, so lowering them leaves the account's own text alone. Two empty digests don't match,
// which keeps an account without a digest from accepting a login without one.
bool sameDigest(std::string a, std::string b)
{
    // tolower is undefined for negative values, so the character is taken as unsigned char first.
    auto lower = [](std::string& s) { std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); }); };
    lower(a);
    lower(b);
    return !a.empty() && a == b;
}

// Makes a node without a parent; publishTree() links it with addChild. data repeats the id for
// game and room nodes and is 0 for categories and stations.
std::shared_ptr<host::GameTreeNode> treeNode(host::GTIType type, uint32_t id, uint32_t data, const std::string& name)
{
    auto node = std::make_shared<host::GameTreeNode>();
    node->type = type;
    node->id = id;
    node->data = data;
    node->name = name;
    return node;
}

} // namespace

// Creates the lobby and connects it to the peer, which asks the given function for a table when a
// room is entered. The lobby has to be owned by a shared_ptr before any table is made, because
// hooksFor() calls shared_from_this().
std::shared_ptr<SimLobby> SimLobby::plugInto(host::LobbyLinkPeer& peer, LobbyFixture fixture, uint64_t seed)
{
    auto lobby = std::shared_ptr<SimLobby>(new SimLobby(peer, std::move(fixture), seed));
    // The function holds a weak pointer so that it doesn't keep the lobby alive by itself. Once
    // the lobby is gone, it answers with no table.
    std::weak_ptr<SimLobby> weak = lobby;
    peer.plug(lobby, [weak](const host::RoomInfo& room) -> std::shared_ptr<host::TableLink> {
        auto self = weak.lock();
        return self ? self->tableFor(room) : nullptr;
    });
    return lobby;
}

// The later members read fixture_, the member, because the parameter has already been moved from.
// Members are initialised in the order of their declaration, so fixture_ must be declared before
// nextGuestId_, nextBoxCode_ and contacts_.
SimLobby::SimLobby(host::LobbyLinkPeer& peer, LobbyFixture fixture, uint64_t seed)
    : peer_(peer), fixture_(std::move(fixture)), seed_(seed), nextGuestId_(fixture_.guestTemplate.userId),
      nextBoxCode_(fixture_.firstPrivateCode), contacts_(fixture_.contacts)
{
    // The tables from the fixture take their codes before any request arrives, so onCreateBox()
    // steps over them when it picks a new one.
    for (const auto& t : fixture_.privateTables) {
        uint32_t gameId = 0;
        fixture_.findRoom(t.roomId, &gameId);
        openBox(t.code, t.roomId, gameId, t.ownerId, t.rounds);
    }
}

// Finds the account a login belongs to, or returns null to refuse it. The pointer leads into
// fixture_ or guests_, so later changes to the account show through it. A guest login may add an
// entry to guests_, so this is more than a lookup.
const LobbyAccount* SimLobby::check(const host::LobbyLogin& login)
{
    using namespace host::GlobalDef;
    auto byId = [&](uint32_t id) -> const LobbyAccount* {
        for (const auto& a : fixture_.accounts)
            if (a.userId == id)
                return &a;
        for (const auto& [serial, g] : guests_)
            if (g.userId == id)
                return &g;
        return nullptr;
    };
    // A login that carries no password or serial may use the token of the last login.
    const bool bare = login.passwordDigest.empty() && login.guestSerial.empty();
    // The token must be the latest one and must come with the user it was made for. A bare login
    // that fails this test goes on to the switch and is judged by its login type.
    if (bare && login.userId != 0 && !login.accessToken.empty() && login.accessToken == token_ && login.userId == tokenUser_)
        return byId(login.userId);
    switch (login.loginType) {
    // The account may be named by user name or by id. An id of 0 means none was sent and is never
    // compared. Either way the digest must match too.
    case LOGIN_T_USER_NAME:
        for (const auto& a : fixture_.accounts)
            if ((a.userName == login.userName || (login.userId != 0 && a.userId == login.userId))
                && sameDigest(a.passwordDigest, login.passwordDigest))
                return &a;
        return nullptr;
    case LOGIN_T_MOBILE:
        // The verification code comes as the password, plain or as its digest.
        for (const auto& a : fixture_.accounts)
            if (!a.phone.empty() && a.phone == login.mobileNumber
                && (login.passwordDigest == fixture_.verificationCode
                    || sameDigest(login.passwordDigest, host::MD5String(fixture_.verificationCode))))
                return &a;
        return nullptr;
    case LOGIN_T_GUEST: {
        if (login.guestSerial.empty())
            return nullptr;
        // A serial seen before gets its existing guest back, with the balance kept from earlier. A
        // new serial starts as a copy of the template with the next free id: with a template id of
        // 9000, the first two serials become users 9000 and 9001.
        auto [it, made] = guests_.try_emplace(login.guestSerial, fixture_.guestTemplate);
        if (made)
            it->second.userId = nextGuestId_++;
        return &it->second;
    }
    default:
        return nullptr;
    }
}

// Shows the text and sends the client back to the login scene. loggedIn_ and the token stay as
// they were, so a refused attempt doesn't end the state of an earlier login.
void SimLobby::refuse(const std::string& text)
{
    peer_.log("simulated lobby refused a login");
    peer_.deliverEvent("PlazaController", "EVENT_SHOW_TOAST_LAYER", {text});
    peer_.deliverEvent("PlazaController", "EVENT_SWITCH_LOGIN_SCENE", {});
}

void SimLobby::onLogin(const host::LobbyLogin& login)
{
    const LobbyAccount* account = check(login);
    if (!account) {
        refuse("The account or password is wrong.");
        return;
    }
    welcome(*account);
}

// The login burst: the user, the game tree, the system messages, the server time, then the
// end of the lobby's initialisation.
void SimLobby::welcome(const LobbyAccount& account)
{
    // The outgoing player's balance must be saved while loggedIn_ still names them and the peer
    // still holds their data. When the same user logs in again, account refers to the entry
    // updated here, so the new session starts with the current balance and not the one from the
    // fixture.
    keepPlayerState();
    loggedIn_ = account.userId;
    ++logins_;
    // The login counter makes the token differ between two logins of the same user, while the seed
    // makes a run repeatable. Storing the new token ends the use of the previous one.
    token_ = host::MD5String("token:" + std::to_string(account.userId) + ":" + std::to_string(seed_) + ":" + std::to_string(logins_));
    tokenUser_ = account.userId;
    host::LobbyPlayer player;
    player.userId = account.userId;
    player.sessionKey = host::MD5String("session:" + token_);
    player.accessToken = token_;
    peer_.rememberSecret(player.sessionKey);
    peer_.rememberSecret(token_);
    peer_.rememberSecret(account.bankPassword);
    player.nickname = account.nickname;
    player.account = account.userName;
    player.wealth = account.wealth;
    player.gold = account.gold;
    player.passwordDigest = account.passwordDigest;
    player.bindMobile = !account.phone.empty();
    player.guest = account.guest;
    player.bank = account.bank;
    player.bankPassword = account.bankPassword;
    player.items = account.items;
    // Tables are kept by the lobby, not by the account, so the player's own ones are collected
    // anew at each login. The info objects are shared, and a later change of the player count
    // reaches this player's copy as well.
    for (const auto& [code, box] : boxes_)
        if (box.ownerId == account.userId)
            player.privateTables[code] = box.info;
    // The player goes out first, and the catalogue follows, before any event is sent. Handlers of
    // the events below can then already read both.
    peer_.deliverPlayer(player);
    if (welcomeHook_)
        welcomeHook_(player.userId, player.sessionKey);
    publishTree();

    for (const char* event : {"EVENT_LOGIN_SUCCESS", "EVENT_USER_UPDATE", "EVENT_RECEIVE_GAME_TREE_BEFORE",
                              "EVENT_RECEIVE_GAME_TREE", "EVENT_PLAZA_SYS_MSGS"})
        peer_.deliverEvent("PlazaSession", event, {});
    peer_.deliverEvent("PlazaSession", "EVENT_SERVER_TIME", {peer_.now()});
    peer_.deliverEvent("PlazaSession", "EVENT_PLAZA_INIT_FINISHED", {});
    peer_.finishPlazaInit();
    askForFriendships();
    // Tournaments the player signed up for in an earlier login, so the hall reconnects to them.
    host::HostValue::List signedRooms;
    // Sign-ups are stored by user id in tournaments_, so they are found again even if other users
    // have logged in between. No event is sent when there are none.
    for (const auto& [roomId, t] : tournaments_)
        if (t.signedUp.count(account.userId))
            signedRooms.push_back(roomId);
    if (!signedRooms.empty())
        peer_.deliverEvent("PlazaSession", "EVENT_USER_MATCH_ROOM_SIGNED", {host::HostValue(signedRooms)});
}

// Gives write access to an account from the fixture or to a guest, and null for an id that is
// neither.
LobbyAccount* SimLobby::accountOf(uint32_t userId)
{
    for (auto& a : fixture_.accounts)
        if (a.userId == userId)
            return &a;
    for (auto& [serial, g] : guests_)
        if (g.userId == userId)
            return &g;
    return nullptr;
}

// Copies what play can change from the peer's player to the stored account. Nothing happens before
// the first login, when loggedIn_ is 0. A new kind of balance has to be added both here and in
// welcome(), or it falls back to its old value at the next login.
void SimLobby::keepPlayerState()
{
    LobbyAccount* account = loggedIn_ ? accountOf(loggedIn_) : nullptr;
    if (!account)
        return;
    const host::LobbyPlayer now = peer_.player();
    account->wealth = now.wealth;
    account->gold = now.gold;
    account->bank = now.bank;
    account->bankPassword = now.bankPassword;
    account->items = now.items;
}

// Adds wealth to a user whether or not they are the current player, and returns false for an
// unknown id.
bool SimLobby::creditWealth(uint32_t userId, int64_t wealth)
{
    LobbyAccount* account = accountOf(userId);
    if (!account)
        return false;
    // For anyone but the current player the stored account is the valid balance, so it is changed
    // directly. For the current player that would be lost, since keepPlayerState() overwrites the
    // account with the peer's value; the peer is changed first and then copied back.
    if (userId != loggedIn_) {
        account->wealth += wealth;
        return true;
    }
    peer_.changeWealth(wealth);
    peer_.deliverEvent("PlazaSession", "EVENT_USER_UPDATE", {0});
    keepPlayerState();
    return true;
}

// Builds the catalogue from the fixture in one pass: the tree for navigation, and flat lists of
// games and rooms that carry the details. Tree nodes and rooms are new objects at each login, but
// the tournament of a room is the same one as before.
void SimLobby::publishTree()
{
    host::LobbyCatalogue catalogue;
    using host::GTIType;
    auto root = treeNode(GTIType::GTI_CATEGORY, 0, 0, "root");
    int sort = 0;
    for (const auto& c : fixture_.categories) {
        auto category = root->addChild(treeNode(GTIType::GTI_CATEGORY, c.id, 0, c.name));
        // Categories are numbered from 1 in the order of the fixture.
        category->sort = ++sort;
        for (const auto& g : c.games) {
            auto game = category->addChild(treeNode(GTIType::GTI_GAME, g.id, g.id, g.name));
            auto info = std::make_shared<host::GameInfo>();
            info->id = g.id;
            info->name = g.name;
            info->node = game;
            catalogue.games.push_back(info);
            for (const auto& s : g.stations) {
                auto station = game->addChild(treeNode(GTIType::GTI_STATION, s.id, 0, s.name));
                station->uiBehaveId = s.uiBehaveId;
                for (const auto& r : s.rooms) {
                    station->addChild(treeNode(GTIType::GTI_ROOM, r.id, r.id, r.name));
                    auto room = std::make_shared<host::RoomInfo>();
                    room->id = r.id;
                    room->gameId = g.id;
                    room->name = r.name;
                    // What a room tile shows: the lobby's own wording for the room and its stake.
                    room->displayField2 = r.name;
                    room->displayField1 = "底分 " + std::to_string(r.table.baseScore);
                    room->scoreType = host::ScoreType(r.scoreType);
                    room->minScore = r.minScore;
                    room->maxScore = r.maxScore;
                    if (r.privateTables)
                        room->roomOption |= host::GameDefine::ROOM_OPT_GAMEBOX_TABLE;
                    if (r.table.autoMatch)
                        room->roomOption |= host::GameDefine::ROOM_OPT_MATCH_TABLE_FOR_USER
                                            | host::GameDefine::ROOM_OPT_SERVER_CTRL_SIT;
                    if (r.tournament) {
                        // This call also creates the tournament on the first login. Until then
                        // signUp() finds no entry for the room and answers that there is no
                        // instance.
                        room->match = tournamentFor(r);
                        room->matchName = r.name;
                        room->matchMode = host::MatchMode::MATCH_MODE_NORMAL;
                        room->matchStage = host::MATCH_STATUS_STAGE_ACCEPTSIGN;
                        room->matcherCount = r.matchers;
                        // A tournament without a fee gets fee type 0, so a fee of 0 isn't
                        // presented as a price in wealth.
                        room->matchFeeType = r.matchFee > 0 ? host::MATCH_FEE_TYPE_WEALTH : 0;
                        room->matchFeeValue = r.matchFee;
                        room->matchSignMode = host::MATCH_SIGN_MODE_MATCHERS;
                        room->matchSignValue = r.matchers;
                    }
                    catalogue.rooms.push_back(room);
                }
            }
        }
    }
    catalogue.root = root;
    for (const auto& i : fixture_.items) {
        auto item = std::make_shared<host::ItemPrototype>();
        item->itemId = i.itemId;
        item->name = i.name;
        item->imageId = i.imageId;
        item->price = i.price;
        item->mallid = i.mallId;
        item->zcPrice = i.zcPrice;
        item->intro = i.intro;
        item->onsale = i.onsale;
        item->hotFlag = i.hotFlag;
        catalogue.items.push_back(item);
    }
    catalogue.systemMessages = fixture_.systemMessages;
    peer_.deliverCatalogue(catalogue);
}

// The requested ids are ignored: the rooms already went out with the catalogue at login, so the
// two events are enough to complete the request.
void SimLobby::onQueryRooms(const std::vector<uint32_t>&)
{
    peer_.deliverEvent("PlazaSession", "EVENT_ROOM_INFO_UPDATED", {});
    peer_.deliverEvent("PlazaSession", "EVENT_QUERY_ROOMS_INFO", {});
}

// Sends the whole contact list as new objects, then the event. onAddFriendAnswer() calls it too,
// to show a new friend without a request from the client.
void SimLobby::onQueryContacts()
{
    std::vector<std::shared_ptr<host::ContactUser>> contacts;
    for (const auto& c : contacts_) {
        auto contact = std::make_shared<host::ContactUser>();
        contact->id = c.userId;
        contact->nickname = c.nickname;
        contact->contactType = c.contactType;
        contacts.push_back(contact);
    }
    peer_.deliverContacts(contacts);
    peer_.deliverEvent("PlazaSession", "EVENT_CONTACT_USER_UPDATE", {});
}

// Returns nickname and phone for an id from the accounts, the contacts or the friend requests, in
// that order; the first hit wins. Only accounts have a phone, so the others return an empty one.
// Guests aren't looked up here.
std::optional<std::pair<std::string, std::string>> SimLobby::knownUser(uint32_t userId) const
{
    for (const auto& a : fixture_.accounts)
        if (a.userId == userId)
            return std::pair{a.nickname, a.phone};
    for (const auto& c : contacts_)
        if (c.userId == userId)
            return std::pair{c.nickname, std::string()};
    for (const auto& r : fixture_.friendRequests)
        if (r.userId == userId)
            return std::pair{r.nickname, std::string()};
    return std::nullopt;
}

// Searches by id, nickname or mobile number, according to kind. Texts are compared whole, and a
// search without a hit still delivers its event with an empty list, so the client gets an answer.
void SimLobby::onSearchUser(const std::string& text, int kind)
{
    // A user id may come in any number form the client accepts (1e5, 0x1F).
    char* end = nullptr;
    const double number = std::strtod(text.c_str(), &end);
    // The range is tested before the number is converted, because converting a double that doesn't
    // fit into uint32_t is undefined. NaN fails the first comparison and so isn't a number here.
    // "1e5" becomes 100000 and "0x1F" becomes 31.
    const bool isNumber = end && end != text.c_str() && number >= 0 && number <= double(UINT32_MAX);
    // A set, so that someone who is both an account and a contact is found once. Its ids come from
    // the same three lists knownUser() reads, which is why the result below is used without a
    // test.
    std::set<uint32_t> ids;
    for (const auto& a : fixture_.accounts)
        ids.insert(a.userId);
    for (const auto& c : contacts_)
        ids.insert(c.userId);
    for (const auto& r : fixture_.friendRequests)
        ids.insert(r.userId);
    host::HostValue::List found;
    for (uint32_t id : ids) {
        const auto user = knownUser(id);
        const bool match = (kind == host::UserDefine::SEARCH_TEXT_TYPE_USER_ID && isNumber && uint32_t(number) == id) ||
                           (kind == host::UserDefine::SEARCH_TEXT_TYPE_NICKNAME && user->first == text) ||
                           (kind == host::UserDefine::SEARCH_TEXT_TYPE_MOBILE && !user->second.empty() &&
                            user->second == text);
        if (match)
            found.push_back(host::HostValue::fields({{"userId", id},
                                                     {"name", user->first},
                                                     {"faceId", 0},
                                                     {"customFaceId", ""},
                                                     {"gender", 1}}));
    }
    peer_.deliverEvent("PlazaSession", "EVENT_USER_SEARCH_USER", {host::HostValue(found)});
}

// Requests from users who are already contacts are skipped. One that was declined earlier comes
// again at the next login, because declining leaves no contact behind.
void SimLobby::askForFriendships()
{
    for (const auto& request : fixture_.friendRequests)
        if (std::none_of(contacts_.begin(), contacts_.end(), [&](const LobbyContact& c) { return c.userId == request.userId; }))
            requestFriendship(request.userId, request.text);
}

// Puts the request to the current player and returns false if the sender is unknown or is the
// player. The id is noted before the event goes out, since onAddFriendAnswer() accepts answers to
// noted requests only.
bool SimLobby::requestFriendship(uint32_t fromUserId, const std::string& text)
{
    const auto user = knownUser(fromUserId);
    if (!user || fromUserId == loggedIn_)
        return false;
    friendRequests_.insert(fromUserId);
    peer_.deliverEvent("PlazaSession", "EVENT_CONTACT_USER_VERIFY",
                       {host::HostValue::fields({{"userId", fromUserId},
                                                 {"name", user->first},
                                                 {"faceId", 0},
                                                 {"customFaceId", ""},
                                                 {"gender", 2},
                                                 {"verifyText", text}})});
    return true;
}

void SimLobby::onAddFriendAnswer(uint32_t userId, int result)
{
    // The erase runs first, so a refusal clears the request just as an agreement does, and a
    // second answer to the same request has no effect.
    if (!friendRequests_.erase(userId) || result != host::UserDefine::CONTACT_VERIFY_R_AGREED)
        return;
    const bool known = std::any_of(contacts_.begin(), contacts_.end(), [&](const LobbyContact& c) { return c.userId == userId; });
    // knownUser() has a result here because requestFriendship() notes known users only.
    if (!known)
        contacts_.push_back({userId, knownUser(userId)->first, host::UserDefine::USER_CONTACT_T_FRIEND});
    onQueryContacts();
}

// Sends the current player an invitation to an existing table, with the room and the code needed
// to join. An unknown code returns false and sends nothing.
bool SimLobby::inviteToPrivateTable(uint32_t contactId, uint32_t code)
{
    auto box = boxes_.find(code);
    if (box == boxes_.end() || !box->second.info)
        return false;
    peer_.deliverEvent("PlazaSession", "EVENT_CONTACT_USER_INVITE_PLAY",
                       {contactId, box->second.info->GetRoomId(), 0, "", code});
    return true;
}

// Returns the room's table, creating it on the first call and keeping it for later visits. A room
// that isn't in the fixture gets the default settings.
std::shared_ptr<TableServer> SimLobby::tableFor(const host::RoomInfo& room)
{
    auto& table = tables_[room.GetId()];
    if (!table) {
        TableSettings settings;
        if (const LobbyRoom* r = fixture_.findRoom(room.GetId()))
            settings = r->table;
        // Replaces the seed from the settings with one derived from the lobby's seed and the room
        // id, so rooms differ from each other but repeat from run to run. Seed 2 and room 10 give
        // 2 * 1000003 + 10 = 2000016.
        settings.seed = seed_ * 1000003u + room.GetId();
        table = TableServer::create(settings);
        // The hooks are set before the table is attached, so it can reach the lobby from its first
        // action on.
        table->setLobbyHooks(hooksFor(room.GetId()));
        table->attachToEngine();
    }
    return table;
}

// --- private tables ---

void SimLobby::openBox(uint32_t code, uint32_t roomId, uint32_t gameId, uint32_t ownerId, uint32_t rounds)
{
    auto info = std::make_shared<host::GameBoxInfo>();
    info->boxCode = code;
    info->gameId = gameId;
    info->roomId = roomId;
    info->createTime = peer_.now();
    info->setupRound = rounds;
    info->userCount = 1;
    boxes_[code] = {info, ownerId};
}

// Opens a private table for the current player in the first room of the game that allows them, by
// fixture order, and enters it at once. Each refusal returns before a code is taken or a table is
// stored.
void SimLobby::onCreateBox(const host::LobbyBoxRequest& request)
{
    const LobbyRoom* room = nullptr;
    for (const auto& c : fixture_.categories)
        for (const auto& g : c.games)
            if (g.id == request.gameId)
                for (const auto& s : g.stations)
                    for (const auto& r : s.rooms)
                        if (r.privateTables && !room)
                            room = &r;
    auto error = [&](const std::string& text) {
        peer_.log("simulated lobby refused a private table: " + text);
        peer_.deliverEvent("RoomController", "EVENT_ENTER_GAMEBOX_ERROR", {text, 0});
    };
    if (loggedIn_ == 0)
        return error("Please log in first.");
    if (!room)
        return error("This game has no private tables.");
    if (request.rounds == 0)
        return error("A private table needs at least one round.");
    // Steps over codes in use: if the counter is at 100001 and the fixture holds 100001 and
    // 100002, the new table gets 100003 and the counter moves to 100004.
    while (boxes_.count(nextBoxCode_))
        ++nextBoxCode_;
    const uint32_t code = nextBoxCode_++;
    openBox(code, room->id, request.gameId, loggedIn_, request.rounds);
    // The enteredBox hook reads this code when the room's table asks which private table the
    // player came for.
    enteredBox_ = code;
    auto info = boxes_[code].info;
    peer_.deliverPrivateTable(code, info);
    peer_.enterPrivateTable(code);
    peer_.deliverEvent("PlazaSession", "EVENT_UPDATE_GAMEBOXINFO", {info, true});
    peer_.deliverEvent("PlazaSession", "EVENT_USER_JOIN_BOX", {0, room->id, request.gameId});
}

// Enters an existing private table by its code. The player count isn't touched here; it goes up in
// the joinBox hook, when the table itself takes the player in.
void SimLobby::onEnterBox(uint32_t code)
{
    auto it = boxes_.find(code);
    if (it == boxes_.end()) {
        peer_.log("simulated lobby has no private table " + std::to_string(code));
        peer_.deliverEvent("RoomController", "EVENT_ENTER_GAMEBOX_ERROR",
                           {"The private table " + std::to_string(code) + " does not exist.", 0});
        return;
    }
    peer_.enterPrivateTable(code);
    enteredBox_ = code;
    const auto& info = *it->second.info;
    peer_.deliverEvent("PlazaSession", "EVENT_USER_JOIN_BOX", {0, info.GetRoomId(), info.GetGameId()});
}

std::shared_ptr<host::GameBoxInfo> SimLobby::privateTable(uint32_t code) const
{
    auto it = boxes_.find(code);
    return it == boxes_.end() ? nullptr : it->second.info;
}

// Describes a private table to the room it belongs to; a code from another room counts as not
// found. Ownership is judged against whoever is logged in at the moment of the call. enteredBox_
// may still name a dismissed table, which this lookup then reports as absent.
std::optional<LobbyBox> SimLobby::boxIn(uint32_t roomId, uint32_t code) const
{
    auto it = boxes_.find(code);
    if (it == boxes_.end() || it->second.info->GetRoomId() != roomId)
        return std::nullopt;
    return LobbyBox{code, it->second.info->GetSetupRound(), it->second.ownerId == loggedIn_};
}

// Builds the functions through which a room's table uses the lobby. All of them hold it weakly and
// return a refusal or an empty result once it is gone, so a table neither prolongs the lobby's
// life nor depends on it.
TableLobbyHooks SimLobby::hooksFor(uint32_t roomId)
{
    std::weak_ptr<SimLobby> weak = shared_from_this();
    TableLobbyHooks hooks;
    hooks.enteredBox = [weak, roomId] {
        auto self = weak.lock();
        return self ? self->boxIn(roomId, self->enteredBox_) : std::nullopt;
    };
    hooks.joinBox = [weak, roomId](uint32_t code) -> std::optional<LobbyBox> {
        auto self = weak.lock();
        auto found = self ? self->boxIn(roomId, code) : std::nullopt;
        if (!found)
            return std::nullopt;
        auto box = self->privateTable(code);
        // The count stops at 4: with 3 players a join makes it 4, and another leaves it at 4. The
        // mask names the count as the one field that changed.
        box->userCount = std::min<uint32_t>(box->userCount + 1, 4);
        box->updateMask = {host::UpdateDefine::USER_BOX_FIELD_PLAYER_COUNT};
        return found;
    };
    hooks.dismissBox = [weak](uint32_t code, bool byVote) {
        auto self = weak.lock();
        if (!self)
            return false;
        // Without a vote, only the owner may dismiss the table; a vote overrides that.
        auto it = self->boxes_.find(code);
        if (it == self->boxes_.end() || (!byVote && it->second.ownerId != self->loggedIn_))
            return false;
        // The info is copied out first because erase invalidates the iterator, and the event below
        // still needs it.
        auto info = it->second.info;
        self->boxes_.erase(it);
        self->peer_.deliverPrivateTable(code, nullptr);
        self->peer_.deliverEvent("PlazaSession", "EVENT_UPDATE_GAMEBOXINFO", {info, false});
        return true;
    };
    hooks.signMatch = [weak, roomId](host::TableLinkPeer& peer) {
        auto self = weak.lock();
        return self ? self->signUp(roomId, peer) : host::SIGN_MATCH_ERR_NO_INSTANCE;
    };
    hooks.quitMatch = [weak, roomId](host::TableLinkPeer& peer) {
        auto self = weak.lock();
        return self ? self->quit(roomId, peer) : host::QUIT_MATCH_ERR_NOT_ALLOW;
    };
    // The game of a room doesn't change, so its id is looked up once and captured. quests_ is read
    // at each call instead, so quests connected after the table was made still count its deals.
    uint32_t gameId = 0;
    fixture_.findRoom(roomId, &gameId);
    hooks.dealPlayed = [weak, gameId](int64_t seconds, bool won) {
        auto self = weak.lock();
        if (!self || !self->quests_)
            return std::vector<QuestWebRoutes::Progress>{};
        return self->quests_->dealPlayed(std::to_string(self->loggedIn_), gameId, seconds, won);
    };
    hooks.buyItem = [weak](uint32_t itemId, uint32_t count) {
        auto self = weak.lock();
        return self ? self->peer_.buyItem(itemId, count) : int(host::BuyItemResult::BUY_ITEM_ERR_CANT_FIND);
    };
    hooks.heldItems = [weak](uint32_t itemId) -> uint32_t {
        auto self = weak.lock();
        if (!self)
            return 0;
        // Read from the peer's live player, because the stored account doesn't show items bought
        // or used since the last keepPlayerState().
        const auto items = self->peer_.player().items;
        auto it = items.find(itemId);
        return it == items.end() ? 0 : it->second;
    };
    return hooks;
}

// --- tournaments ---

// One instance that takes sign-ups until it has its players; the lobby keeps it across logins.
std::shared_ptr<host::MatchInfo> SimLobby::tournamentFor(const LobbyRoom& room)
{
    // The first call for a room creates its tournament and later ones return it unchanged.
    // Creating it anew at each login would drop the sign-ups and the count of players.
    auto& t = tournaments_[room.id];
    if (!t.info) {
        t.info = std::make_shared<host::MatchInfo>();
        t.info->mode = host::MatchMode::MATCH_MODE_NORMAL;
        auto instance = std::make_shared<host::MatchInstance>();
        instance->match = t.info;
        instance->matchStage = host::MATCH_STATUS_STAGE_ACCEPTSIGN;
        instance->matcherCount = room.matchers;
        t.info->instances.push_back(instance);
        t.fee = room.matchFee;
    }
    return t.info;
}

// Looks up without creating, so it returns null for a room whose tournament hasn't been published.
std::shared_ptr<host::MatchInfo> SimLobby::tournament(uint32_t roomId) const
{
    auto it = tournaments_.find(roomId);
    return it == tournaments_.end() ? nullptr : it->second.info;
}

// Signs the current player up, takes the fee and marks the table's user as a participant. The
// checks come before the first change, so a refusal costs nothing.
int SimLobby::signUp(uint32_t roomId, host::TableLinkPeer& peer)
{
    auto it = tournaments_.find(roomId);
    if (it == tournaments_.end() || it->second.info->instances.empty())
        return host::SIGN_MATCH_ERR_NO_INSTANCE;
    auto& t = it->second;
    auto instance = t.info->instances.front();
    const host::LobbyPlayer me = peer_.player();
    // Someone already signed up skips the limit and the fee and just gets linked to the instance
    // again, as after a new login. With 3 matchers, the third sign-up sees a count of 2 and
    // passes, while a fourth user sees 3 and is refused. Wealth equal to the fee is enough.
    if (!t.signedUp.count(me.userId)) {
        if (instance->matchingUserCount >= instance->matcherCount)
            return host::SIGN_MATCH_ERR_CLIENT_MATCHER_FULL;
        if (me.wealth < t.fee)
            return host::SIGN_MATCH_ERR_WEALTH_NOT_ENOUGH;
        peer_.changeWealth(-t.fee);
        t.signedUp.insert(me.userId);
        ++instance->matchingUserCount;
        peer_.deliverEvent("PlazaSession", "EVENT_USER_UPDATE", {0});
    }
    // The table link may have no player yet. The sign-up still counts then, and a repeated call
    // fills in these fields.
    if (auto user = peer.player()) {
        user->matchInstance = instance;
        user->matchInstIndex = instance->index;
        user->matchFlags |= host::GameDefine::USER_MATCH_FLAG_MATCHER;
    }
    instance->updatedFields = {host::MatchInstanceFields::MATCHINST_FIELD_MATCHING_USER_COUNT};
    peer.deliverSessionEvent("EVENT_MATCH_INSTANCE_UPDATED", {instance});
    return host::SIGN_MATCH_ERR_SUCCESS;
}

// Takes a sign-up back and undoes what signUp() did: the entry, the count, the fee and the marks
// on the table's user. With a fee of 100, a wealth of 500 fell to 400 and returns to 500. Without
// a sign-up it is refused, so the fee can't be paid back twice.
int SimLobby::quit(uint32_t roomId, host::TableLinkPeer& peer)
{
    auto it = tournaments_.find(roomId);
    const uint32_t userId = peer_.player().userId;
    if (it == tournaments_.end() || !it->second.signedUp.count(userId))
        return host::QUIT_MATCH_ERR_NOT_ALLOW;
    auto& t = it->second;
    auto instance = t.info->instances.front();
    t.signedUp.erase(userId);
    --instance->matchingUserCount;
    peer_.changeWealth(t.fee);
    peer_.deliverEvent("PlazaSession", "EVENT_USER_UPDATE", {0});
    if (auto user = peer.player()) {
        user->matchInstance.reset();
        user->matchInstIndex = host::INVALID_MATCH_INST_INDEX;
        user->matchFlags &= ~host::GameDefine::USER_MATCH_FLAG_MATCHER;
    }
    instance->updatedFields = {host::MatchInstanceFields::MATCHINST_FIELD_MATCHING_USER_COUNT};
    peer.deliverSessionEvent("EVENT_MATCH_INSTANCE_UPDATED", {instance});
    return host::QUIT_MATCH_ERR_SUCCESS;
}

// Unlike tableFor(), this doesn't create a table: null means nobody has asked for one in this room
// yet.
std::shared_ptr<TableServer> SimLobby::tableOf(uint32_t roomId) const
{
    auto it = tables_.find(roomId);
    return it == tables_.end() ? nullptr : it->second;
}

} // namespace sim
