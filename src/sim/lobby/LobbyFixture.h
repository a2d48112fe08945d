// The simulated lobby's data, read from a JSON file a user can change: accounts, the game tree with
// its rooms and their tables, item prototypes, system messages, contacts, and the web API's
// answers. A malformed file is refused whole with a message that names the place.
#pragma once

#include "sim/table/TableSettings.h"

#include <nlohmann/json.hpp>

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
    bool guest = false;
};

struct LobbyRoom {
    uint32_t id = 0;
    std::string name;
    int scoreType = 2; // ScoreType
    int64_t minScore = 0;
    int64_t maxScore = 0;
    TableSettings table;
};

struct LobbyStation {
    uint32_t id = 0;
    std::string name;
    std::vector<LobbyRoom> rooms;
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
    int64_t price = 0;
};

struct LobbyContact {
    uint32_t userId = 0;
    std::string nickname;
    int contactType = 1;
};

struct LobbyFixture {
    std::vector<LobbyAccount> accounts;
    LobbyAccount guestTemplate; // what a new guest gets; its user id is the first one handed out
    std::string verificationCode;
    std::vector<LobbyCategory> categories;
    std::vector<LobbyItem> items;
    std::vector<std::string> systemMessages;
    std::vector<LobbyContact> contacts;
    // Web API answers by "METHOD /path": the payload keys put beside IsSuccess and Message.
    std::map<std::string, nlohmann::json> webAnswers;

    // Throws LobbyFixtureError for a missing or malformed file.
    static LobbyFixture fromFile(const std::string& path);
    static LobbyFixture fromText(const std::string& text);

    const LobbyRoom* findRoom(uint32_t roomId) const;
};

} // namespace sim
