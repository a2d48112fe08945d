/*
 * Loads the simulated lobby's data from JSON and checks it while reading. A Reader pairs a value
 * with its path; readAccount() and readRoom() turn readers into records, and fromText() walks the
 * document from its root, taking the private tables after the rooms they refer to. Accounts,
 * guest, verification code and categories are required, the other root entries optional. The first
 * value that fails a check throws LobbyFixtureError, so a caller gets a whole fixture or none.
 * fromFile() puts the file's path in front of such errors.
 */
#include "sim/lobby/LobbyFixture.h"

#include <nlohmann/json.hpp>

#include "host/MD5String.h"

#include <fstream>
#include <sstream>

namespace sim {

using Json = nlohmann::json;

namespace {

// Reading with the path of each value, so an error says where the file is wrong.
class Reader {
public:
    Reader(const Json& json, std::string path) : json_(json), path_(std::move(path)) {}

    // A bad id in the third account reads "lobby.accounts[2].userId: is not a valid id".
    [[noreturn]] void fail(const std::string& what) const { throw LobbyFixtureError(path_ + ": " + what); }

    Reader at(const std::string& key) const
    {
        if (!json_.is_object())
            fail("is not an object");
        if (!json_.contains(key))
            fail("has no \"" + key + "\"");
        return Reader(json_.at(key), path_ + "." + key);
    }
    // Also false for a value that is not an object, so the functions with a fallback use it there
    // instead of failing.
    bool has(const std::string& key) const { return json_.is_object() && json_.contains(key); }

    std::string text() const
    {
        if (!json_.is_string())
            fail("is not a text");
        return json_.get<std::string>();
    }
    int64_t number() const
    {
        // A number written as 1.0 is refused too, since the JSON library holds it as floating
        // point.
        if (!json_.is_number_integer())
            fail("is not a whole number");
        return json_.get<int64_t>();
    }
    uint32_t id() const
    {
        int64_t v = number();
        // Zero is refused, so ids run from 1 to 4294967295 and the cast below loses nothing.
        if (v <= 0 || v > int64_t(UINT32_MAX))
            fail("is not a valid id");
        return uint32_t(v);
    }
    bool flag() const
    {
        if (!json_.is_boolean())
            fail("is not true or false");
        return json_.get<bool>();
    }
    template <typename F>
    void each(F&& f) const
    {
        if (!json_.is_array())
            fail("is not a list");
        for (size_t i = 0; i < json_.size(); ++i)
            f(Reader(json_[i], path_ + "[" + std::to_string(i) + "]"));
    }
    // The fallback stands in only for an absent key; a key that is present with the wrong type
    // still fails.
    std::string textOr(const std::string& key, std::string fallback) const { return has(key) ? at(key).text() : fallback; }
    int64_t numberOr(const std::string& key, int64_t fallback) const { return has(key) ? at(key).number() : fallback; }
    bool flagOr(const std::string& key, bool fallback) const { return has(key) ? at(key).flag() : fallback; }
    const Json& json() const { return json_; }

private:
    // A reference, not a copy: the parsed document has to outlive its readers. fromText() holds it
    // in a local variable during the whole walk.
    const Json& json_;
    std::string path_;
};

LobbyAccount readAccount(const Reader& r, bool needsId)
{
    LobbyAccount a;
    // With needsId the id has to be present and in range; without it a missing one becomes 0.
    a.userId = needsId ? r.at("userId").id() : uint32_t(r.numberOr("userId", 0));
    a.userName = r.textOr("userName", "");
    // The account gets the digest, not the password's text. Without the key the digest keeps its
    // default.
    if (r.has("password"))
        a.passwordDigest = host::MD5String(r.at("password").text());
    a.phone = r.textOr("phone", "");
    // Falls back to the user name, which therefore has to be read first.
    a.nickname = r.textOr("nickname", a.userName);
    a.wealth = r.numberOr("wealth", 0);
    a.gold = r.numberOr("gold", 0);
    a.bank = r.numberOr("bank", 0);
    a.bankPassword = r.textOr("bankPassword", "");
    if (r.has("items"))
        r.at("items").each([&](const Reader& ri) {
            int64_t count = ri.numberOr("count", 1);
            // The default of 1 passes this test, so a failing count came from the file and
            // at("count") can name its path.
            if (count < 0 || count > int64_t(UINT32_MAX))
                ri.at("count").fail("is not a valid count");
            // Assigned, not added: an item listed twice keeps the count of its last entry.
            a.items[ri.at("itemId").id()] = uint32_t(count);
        });
    return a;
}

LobbyRoom readRoom(const Reader& r)
{
    // The number becomes the room's scoreType. "private" shares 0 with "normal", so only the
    // privateTables flag set below tells the two apart.
    static const std::map<std::string, int> kinds = {{"normal", 0}, {"practice", 1}, {"wealth", 2}, {"private", 0}, {"match", 4}};
    LobbyRoom room;
    room.id = r.at("id").id();
    room.name = r.at("name").text();
    std::string kind = r.textOr("kind", "wealth");
    auto it = kinds.find(kind);
    // The default "wealth" is in the map, so this branch is reached only with the key present.
    if (it == kinds.end())
        r.at("kind").fail("is not one of normal, practice, wealth, private, match");
    room.scoreType = it->second;
    room.privateTables = kind == "private";
    room.tournament = kind == "match";
    if (room.tournament) {
        // A match room has to have this object, though it may be empty: the fee is then 0 and the
        // matchers 4. For other kinds it is not read.
        Reader match = r.at("match");
        room.matchFee = match.numberOr("fee", 0);
        if (room.matchFee < 0)
            match.at("fee").fail("is negative");
        int64_t matchers = match.numberOr("matchers", 4);
        if (matchers < 4 || matchers > 1024)
            match.at("matchers").fail("is not between 4 and 1024");
        room.matchers = uint32_t(matchers);
    }
    room.minScore = r.numberOr("minScore", 0);
    room.maxScore = r.numberOr("maxScore", 0);
    int64_t packs = r.numberOr("packs", 2);
    if (packs != 2 && packs != 3)
        r.at("packs").fail("is not 2 or 3");
    room.table.packs = uint8_t(packs);
    room.table.chaoDi = r.flagOr("chaoDi", false);
    room.table.doubling = r.flagOr("doubling", false);
    room.table.cardCounter = r.flagOr("cardCounter", false);
    room.table.autoMatch = r.flagOr("autoMatch", false);
    if (r.has("wager")) {
        Reader wager = r.at("wager");
        const int64_t price = wager.at("price").number();
        // The upper bound is the largest value of the 16-bit field that takes the price.
        if (price <= 0 || price > UINT16_MAX)
            wager.at("price").fail("is not between 1 and 65535");
        room.table.wagerPrice = uint16_t(price);
        room.table.wagerItem = wager.at("itemId").id();
    }
    room.table.baseScore = uint32_t(r.numberOr("baseScore", 10));
    return room;
}

} // namespace

LobbyFixture LobbyFixture::fromText(const std::string& text)
{
    // The last argument turns the parser's exceptions off. Bad text then gives a discarded value,
    // reported below with the same error type as the other faults.
    Json json = Json::parse(text, nullptr, false);
    if (json.is_discarded())
        throw LobbyFixtureError("lobby: not valid JSON");
    Reader root(json, "lobby");
    LobbyFixture f;
    root.at("accounts").each([&](const Reader& r) { f.accounts.push_back(readAccount(r, true)); });
    f.guestTemplate = readAccount(root.at("guest"), true);
    f.guestTemplate.guest = true;
    f.verificationCode = root.at("verificationCode").text();
    root.at("categories").each([&](const Reader& rc) {
        // Each level starts with an empty list, fills it from the nested entries and is moved into
        // its parent only when complete.
        LobbyCategory category{rc.at("id").id(), rc.at("name").text(), {}};
        rc.at("games").each([&](const Reader& rg) {
            LobbyGame game{rg.at("id").id(), rg.at("name").text(), {}};
            rg.at("stations").each([&](const Reader& rs) {
                LobbyStation station{rs.at("id").id(), rs.at("name").text(), {}};
                rs.at("rooms").each([&](const Reader& rr) { station.rooms.push_back(readRoom(rr)); });
                station.uiBehaveId = uint32_t(rs.numberOr("uiBehaveId", 0));
                game.stations.push_back(std::move(station));
            });
            category.games.push_back(std::move(game));
        });
        f.categories.push_back(std::move(category));
    });
    if (root.has("items"))
        root.at("items").each([&](const Reader& r) {
            // The values are matched by position, so their order has to follow the members of
            // LobbyItem.
            LobbyItem item{r.at("itemId").id(), r.at("name").text(), uint32_t(r.numberOr("imageId", 0)),
                           r.numberOr("price", 0), uint32_t(r.numberOr("mallId", 0)), r.numberOr("zcPrice", 0)};
            item.intro = r.textOr("intro", "");
            item.onsale = r.flagOr("onsale", true);
            item.hotFlag = int32_t(r.numberOr("hotFlag", 0));
            // An absent price is 0 and passes, so at("price") finds the key whenever this fails.
            if (item.price < 0)
                r.at("price").fail("is negative");
            if (item.zcPrice < 0)
                r.at("zcPrice").fail("is negative");
            f.items.push_back(item);
        });
    if (root.has("systemMessages"))
        root.at("systemMessages").each([&](const Reader& r) { f.systemMessages.push_back(r.text()); });
    if (root.has("contacts"))
        root.at("contacts").each([&](const Reader& r) {
            f.contacts.push_back({r.at("userId").id(), r.at("nickname").text(), int(r.numberOr("contactType", 1))});
        });
    if (root.has("friendRequests"))
        root.at("friendRequests").each([&](const Reader& r) {
            f.friendRequests.push_back({r.at("userId").id(), r.at("nickname").text(), r.at("text").text()});
        });
    if (root.has("firstPrivateCode"))
        f.firstPrivateCode = root.at("firstPrivateCode").id();
    if (root.has("privateTables"))
        root.at("privateTables").each([&](const Reader& r) {
            LobbyPrivateTable t{r.at("code").id(), r.at("roomId").id(), uint32_t(r.numberOr("ownerId", 0)),
                                uint32_t(r.numberOr("rounds", 8))};
            // Finds the room only because the categories have been read by now. A table whose room
            // is unknown or of another kind is refused.
            const LobbyRoom* room = f.findRoom(t.roomId);
            if (!room || !room->privateTables)
                r.at("roomId").fail("is not a room of kind private");
            // Compares with the tables accepted so far, so the later entry is the one reported:
            // codes 100, 200, 100 fail at index 2.
            for (const auto& other : f.privateTables)
                if (other.code == t.code)
                    r.at("code").fail("is used twice");
            f.privateTables.push_back(t);
        });
    if (root.has("web")) {
        Reader web = root.at("web");
        // Checked first because items() would also walk a list, with the positions as keys.
        if (!web.json().is_object())
            web.fail("is not an object");
        for (const auto& [route, payload] : web.json().items()) {
            if (!payload.is_object())
                web.at(route).fail("is not an object of payload keys");
            // Copied, since the parsed document ends with this function.
            f.webAnswers[route] = payload;
        }
    }
    return f;
}

LobbyFixture LobbyFixture::fromFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw LobbyFixtureError(path + ": cannot be read");
    std::stringstream text;
    text << in.rdbuf();
    try {
        return fromText(text.str());
    } catch (const LobbyFixtureError& e) {
        // Gives, for example, "a.json: lobby.guest: has no "userId"".
        throw LobbyFixtureError(path + ": " + e.what());
    }
}

// Searches in document order and returns the first match, or null. gameId may be null and is
// written only on a hit, so a caller must not read it after a miss. The result points into the
// fixture's own lists and holds only while these live unchanged.
const LobbyRoom* LobbyFixture::findRoom(uint32_t roomId, uint32_t* gameId) const
{
    for (const auto& c : categories)
        for (const auto& g : c.games)
            for (const auto& s : g.stations)
                for (const auto& r : s.rooms)
                    if (r.id == roomId) {
                        if (gameId)
                            *gameId = g.id;
                        return &r;
                    }
    return nullptr;
}

} // namespace sim
