// What the host stand-in needs of a lobby server: the plaza controller hands the login it was
// given, and the lobby session its queries, to the link; the server answers through the host's
// side of the link (the player, the game tree, items, messages, contacts, the host's events). The
// simulated lobby stands behind it in the app and the tests.
#pragma once

#include "host/HostValue.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace host {

class ContactUser;
class GameBoxInfo;
class GameInfo;
class GameTreeNode;
class ItemPrototype;
class RoomInfo;
class TableLink;

// The login the client set on the plaza controller before connecting.
struct LobbyLogin {
    int loginType = 0; // GlobalDef::LOGIN_T_*
    std::string userName;
    std::string passwordDigest;
    uint32_t userId = 0;
    std::string accessToken;
    std::string mobileNumber;
    std::string guestSerial;
};

// The rules a player chose for a new private table.
struct LobbyBoxRequest {
    uint32_t gameId = 0;
    uint32_t rounds = 0;
    int64_t baseScore = 0;
    std::string options;
    uint32_t duration = 0;
    int payRule = 0;
    uint32_t chairCount = 0;
    bool canStart = false;
};

// The player of a welcomed login as the lobby sends it, and as the lobby reads it back (wealth,
// bank, items) to keep for the next login.
struct LobbyPlayer {
    uint32_t userId = 0;
    std::string sessionKey;
    std::string accessToken;
    std::string nickname;
    std::string account;
    std::string passwordDigest;
    bool bindMobile = false;
    bool guest = false;
    int64_t wealth = 0;
    int64_t gold = 0;
    int64_t bank = 0;
    std::string bankPassword;
    std::map<uint32_t, uint32_t> items; // item id -> count
    std::map<uint32_t, std::shared_ptr<GameBoxInfo>> privateTables; // by code
};

// The lobby's catalogue: the game tree with its games and rooms, the items on sale, the system
// messages.
struct LobbyCatalogue {
    std::shared_ptr<GameTreeNode> root;
    std::vector<std::shared_ptr<GameInfo>> games;
    std::vector<std::shared_ptr<RoomInfo>> rooms;
    std::vector<std::shared_ptr<ItemPrototype>> items;
    std::vector<std::string> systemMessages;
};

class LobbyLink;

// The host's side: how a lobby server's answers reach the client. Events are queued on the host,
// so nothing is delivered inside the request that caused it.
class LobbyLinkPeer {
public:
    using TableLinkFactory = std::function<std::shared_ptr<TableLink>(const RoomInfo& room)>;
    virtual ~LobbyLinkPeer() = default;

    // Puts the lobby behind the plaza controller and its table servers behind the room sessions.
    virtual void plug(std::shared_ptr<LobbyLink> lobby, TableLinkFactory tables) = 0;
    // An event of a host object ("PlazaSession", "RoomController", ...).
    virtual void deliverEvent(std::string_view object, std::string_view eventName, HostArgs args) = 0;
    // The welcomed player: the user record, the bank, items and private tables, the login kept for
    // the next start; the player's contacts are cleared.
    virtual void deliverPlayer(const LobbyPlayer& player) = 0;
    // The logged-in player's wealth, gold, bank and items as the client has them now.
    virtual LobbyPlayer player() const = 0;
    virtual void deliverCatalogue(const LobbyCatalogue& catalogue) = 0;
    virtual void deliverContacts(const std::vector<std::shared_ptr<ContactUser>>& contacts) = 0;
    // A private table of the player made (info) or gone (null).
    virtual void deliverPrivateTable(uint32_t code, std::shared_ptr<GameBoxInfo> info) = 0;
    // The private table the player goes to.
    virtual void enterPrivateTable(uint32_t code) = 0;
    // Changes the player's wealth and marks it updated (a tournament fee or its refund).
    virtual void changeWealth(int64_t delta) = 0;
    virtual void finishPlazaInit() = 0;
    virtual int buyItem(uint32_t itemId, uint32_t count) = 0;
    // The host's clock, in seconds.
    virtual int64_t now() const = 0;
    virtual void log(std::string line) = 0;
    // A secret the server handed out, kept out of the host's log.
    virtual void rememberSecret(std::string_view secret) = 0;
};

class LobbyLink {
public:
    virtual ~LobbyLink() = default;

    virtual void onLogin(const LobbyLogin& login) = 0;
    virtual void onQueryRooms(const std::vector<uint32_t>& /*roomIds*/) {}
    virtual void onQueryContacts() {}
    // A search of users by kind (UserDefine::SEARCH_TEXT_TYPE_*); answered with the found users.
    virtual void onSearchUser(const std::string& /*text*/, int /*kind*/) {}
    virtual void onAddFriend(uint32_t /*userId*/, const std::string& /*text*/) {}
    // The player's answer to a friend request (UserDefine::CONTACT_VERIFY_R_*).
    virtual void onAddFriendAnswer(uint32_t /*userId*/, int /*result*/) {}
    virtual void onCreateBox(const LobbyBoxRequest& request) = 0;
    virtual void onEnterBox(uint32_t code) = 0;
};

} // namespace host
