// The simulated lobby's data, read from a JSON file a user can change: accounts, the game tree with
// its rooms and their tables, item prototypes, system messages, contacts, and the web API's
// answers. A malformed file is refused whole with a message that names the place.
#pragma once

#include "hall/common/RawJson.h"
#include "sim/table/TableSettings.h"

#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace sim {

class LobbyFixtureError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct LobbyAccount {
    uint32_t userId = 0;
    std::string userName;
    std::string passwordDigest; // MD5 of the password, as the client sends it
    std::string phone;
    std::string nickname;
    int64_t wealth = 0;
    int64_t gold = 0;
    int64_t bank = 0;
    std::string bankPassword; // empty: the bank is not set up yet
    std::map<uint32_t, uint32_t> items; // item id -> count held at login
    bool guest = false;
};

struct LobbyRoom {
    uint32_t id = 0;
    std::string name;
    int scoreType = 2; // ScoreType
    int64_t minScore = 0;
    int64_t maxScore = 0;
    bool privateTables = false; // private tables are created and joined in this room
    bool tournament = false;    // a tournament room: players sign up for its tournament
    int64_t matchFee = 0;       // wealth paid at sign-up, given back when the sign-up is taken back
    uint32_t matchers = 0;      // players the tournament starts with
    TableSettings table;
};

struct LobbyStation {
    uint32_t id = 0;
    std::string name;
    std::vector<LobbyRoom> rooms;
    uint32_t uiBehaveId = 0; // picks the station's tab picture in the room list
};

struct LobbyGame {
    uint32_t id = 0;
    std::string name;
    std::vector<LobbyStation> stations;
};

struct LobbyCategory {
    uint32_t id = 0;
    std::string name;
    std::vector<LobbyGame> games;
};

struct LobbyItem {
    uint32_t itemId = 0;
    std::string name;
    uint32_t imageId = 0;
    int64_t price = 0;    // wealth
    uint32_t mallId = 0;  // 0: not sold in the mall
    int64_t zcPrice = 0;  // premium currency
    std::string intro = {};
    bool onsale = true; // listed in the shop
    int32_t hotFlag = 0;
};

// A private table that exists when the lobby starts, so a number can be joined.
struct LobbyPrivateTable {
    uint32_t code = 0;
    uint32_t roomId = 0;
    uint32_t ownerId = 0;
    uint32_t rounds = 0;
};

struct LobbyContact {
    uint32_t userId = 0;
    std::string nickname;
    int contactType = 1;
};

// A user who asks the player for friendship after each login.
struct LobbyFriendRequest {
    uint32_t userId = 0;
    std::string nickname;
    std::string text;
};

struct LobbyFixture {
    std::vector<LobbyAccount> accounts;
    LobbyAccount guestTemplate; // what a new guest gets; its user id is the first one handed out
    std::string verificationCode;
    std::vector<LobbyCategory> categories;
    std::vector<LobbyItem> items;
    std::vector<std::string> systemMessages;
    std::vector<LobbyContact> contacts;
    std::vector<LobbyFriendRequest> friendRequests;
    std::vector<LobbyPrivateTable> privateTables;
    uint32_t firstPrivateCode = 100001; // codes of new private tables count up from here
    // Web API answers by "METHOD /path": the payload keys put beside IsSuccess and Message.
    std::map<std::string, hall::RawJson> webAnswers;

    // Throws LobbyFixtureError for a missing or malformed file.
    static LobbyFixture fromFile(const std::string& path);
    static LobbyFixture fromText(const std::string& text);

    // The room with that id, and the id of its game when gameId is given.
    const LobbyRoom* findRoom(uint32_t roomId, uint32_t* gameId = nullptr) const;
};

} // namespace sim
