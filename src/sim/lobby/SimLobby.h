// The simulated lobby: answers the host's logins from the fixture's accounts (account and password
// digest, phone with the verification code, guest serial, the token of an earlier login), sends
// the login burst, serves room queries and contacts, and gives every room session a table server
// with the room's table settings.
#pragma once

#include "host/LobbyLink.h"
#include "sim/lobby/LobbyFixture.h"
#include "sim/table/TableServer.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace host {
class GameBoxInfo;
class MatchInfo;
class RoomInfo;
} // namespace host

namespace sim {

class SimLobby : public host::LobbyLink, public std::enable_shared_from_this<SimLobby> {
public:
    // Plugs the lobby and its tables into the host; tables shuffle from seed and the room id.
    static std::shared_ptr<SimLobby> plugInto(host::LobbyLinkPeer& peer, LobbyFixture fixture, uint64_t seed);

    void onLogin(const host::LobbyLogin& login) override;
    void onQueryRooms(const std::vector<uint32_t>& roomIds) override;
    void onQueryContacts() override;
    // Searches the accounts and contacts: by user id (the text read as a number), nickname or
    // phone number.
    void onSearchUser(const std::string& text, int kind) override;
    // An agreed request from a user who asked makes the user a contact.
    void onAddFriendAnswer(uint32_t userId, int result) override;
    void onCreateBox(const host::LobbyBoxRequest& request) override;
    void onEnterBox(uint32_t code) override;

    const LobbyFixture& fixture() const { return fixture_; }
    // The table server of a room, made when its first session is.
    std::shared_ptr<TableServer> tableOf(uint32_t roomId) const;
    const std::string& lastToken() const { return token_; }
    // Told of each welcomed login, so the web API server can check the session's key.
    using WelcomeHook = std::function<void(uint32_t userId, const std::string& sessionKey)>;
    void setWelcomeHook(WelcomeHook hook) { welcomeHook_ = std::move(hook); }
    // The player's quests, which the deals at the tables count into (none: no quest progress).
    void setQuests(std::shared_ptr<QuestWebRoutes> quests) { quests_ = std::move(quests); }
    // The private table with that code, or none.
    std::shared_ptr<host::GameBoxInfo> privateTable(uint32_t code) const;
    // The tournament of a match room, or none.
    std::shared_ptr<host::MatchInfo> tournament(uint32_t roomId) const;
    // A friend request to the player from a user of the fixture (an account or a contact);
    // false for an unknown user.
    bool requestFriendship(uint32_t fromUserId, const std::string& text);
    // A contact's invitation of the player to a private table; false for an unknown table.
    bool inviteToPrivateTable(uint32_t contactId, uint32_t code);
    // Wealth a web answer gave a user (a mail's attachment): the player logged in sees it at
    // once, another account keeps it for its next login. False for an unknown user.
    bool creditWealth(uint32_t userId, int64_t wealth);

private:
    SimLobby(host::LobbyLinkPeer& peer, LobbyFixture fixture, uint64_t seed);

    const LobbyAccount* check(const host::LobbyLogin& login);
    void refuse(const std::string& text);
    void welcome(const LobbyAccount& account);
    void publishTree();
    // Keeps what the logged-in player's wealth, bank and items became for the next login.
    void keepPlayerState();
    LobbyAccount* accountOf(uint32_t userId);
    std::shared_ptr<TableServer> tableFor(const host::RoomInfo& room);
    TableLobbyHooks hooksFor(uint32_t roomId);
    // The private table with that code when it is in the room.
    std::optional<LobbyBox> boxIn(uint32_t roomId, uint32_t code) const;
    void openBox(uint32_t code, uint32_t roomId, uint32_t gameId, uint32_t ownerId, uint32_t rounds);
    std::shared_ptr<host::MatchInfo> tournamentFor(const LobbyRoom& room);
    // The nickname and phone of a user the lobby knows; none for an unknown one.
    std::optional<std::pair<std::string, std::string>> knownUser(uint32_t userId) const;
    // The fixture's friend requests of users who are no contacts yet.
    void askForFriendships();
    int signUp(uint32_t roomId, host::TableLinkPeer& peer);
    int quit(uint32_t roomId, host::TableLinkPeer& peer);

    host::LobbyLinkPeer& peer_;
    LobbyFixture fixture_;
    uint64_t seed_;
    std::map<std::string, LobbyAccount> guests_; // by serial
    uint32_t nextGuestId_ = 0;
    std::string token_;
    uint32_t tokenUser_ = 0;
    int logins_ = 0;
    std::map<uint32_t, std::shared_ptr<TableServer>> tables_;
    struct PrivateTable {
        std::shared_ptr<host::GameBoxInfo> info;
        uint32_t ownerId = 0;
    };
    std::map<uint32_t, PrivateTable> boxes_; // by code
    uint32_t nextBoxCode_ = 0;
    uint32_t enteredBox_ = 0; // the private table the player entered last
    uint32_t loggedIn_ = 0; // user id of the player logged in now
    struct Tournament {
        std::shared_ptr<host::MatchInfo> info;
        int64_t fee = 0;
        std::set<uint32_t> signedUp; // user ids
    };
    std::map<uint32_t, Tournament> tournaments_; // by room id
    WelcomeHook welcomeHook_;
    std::shared_ptr<QuestWebRoutes> quests_;
    std::vector<LobbyContact> contacts_;  // the fixture's, then those agreed while running
    std::set<uint32_t> friendRequests_;   // users whose request waits for the player's answer
};

} // namespace sim
