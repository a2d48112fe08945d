/*
 * Keeps one set of quests and one lucky-bag count for the simulated player, and moves each quest
 * from accepted to finished to rewarded. dealPlayed() adds to the counts and finishes quests,
 * collectAll() turns finished ones into rewarded ones and adds lucky-bag chances, and list(),
 * one() and loginInfo() give copies of the present state. The public methods hold m_mutex for
 * their whole run, while the helpers above them take no lock and work on records the caller has
 * already locked.
 */
#include "sim/web/SimQuests.h"

#include "sim/lobby/LobbyFixture.h"
#include "sim/web/WebApiServer.h"

#include <string>

namespace sim {

namespace {

constexpr int64_t kAccept = 1;
constexpr int64_t kFinished = 2;
constexpr int64_t kRewarded = 3;
// The lucky-bag quests and the quests won deals count into.
constexpr int64_t kLotteryQuests[] = {332, 333, 334};
constexpr int64_t kWinsQuests[] = {55, 56, 57, 120};

// A missing key, a value that is no integer and a record that is no object read as 0, so callers
// can't tell these from a stored 0.
int64_t intOf(const nlohmann::json& object, const char* key)
{
    auto it = object.find(key);
    return it != object.end() && it->is_number_integer() ? it->get<int64_t>() : 0;
}

// Missing, unreadable or out-of-range numbers become -1, which list() and collectAll() take as "no
// filter".
int64_t paramOf(const WebApiServer::Request& request, const char* key)
{
    auto it = request.params.find(key);
    if (it == request.params.end())
        return -1;
    try {
        return std::stoll(it->second);
    } catch (const std::exception&) {
        return -1;
    }
}

bool isOneOf(int64_t id, const auto& ids)
{
    for (int64_t one : ids)
        if (one == id)
            return true;
    return false;
}

// The non-const [] adds what is missing to the quest, which is why count() looks for "Events"
// before calling this.
nlohmann::json& firstEvent(nlohmann::json& quest) { return quest["Events"][0]; }

// Counts `by` into an unfinished quest; true when it changed.
bool count(nlohmann::json& quest, int64_t by)
{
    // Finished and rewarded quests are left alone, so a later deal can't reopen a claimed quest.
    if (intOf(quest, "Status") != kAccept || !quest.contains("Events") || quest["Events"].empty())
        return false;
    auto& event = firstEvent(quest);
    const int64_t goal = intOf(event, "EventCount");
    // The count stops at the goal: with a goal of 300 and 280 counted, 60 more gives 300 and not
    // 340, and the quest is finished.
    const int64_t now = std::min(goal, intOf(event, "CurrentCount") + by);
    event["CurrentCount"] = now;
    if (now >= goal)
        quest["Status"] = kFinished;
    return true;
}

} // namespace

SimQuests::SimQuests(const LobbyFixture& fixture)
{
    auto list = fixture.webAnswers.find("GET /v2/UserQuests");
    // Without a usable "Data" array the list starts empty, and the loops in the other methods
    // simply find nothing.
    m_quests = list != fixture.webAnswers.end() && list->second.contains("Data") && list->second["Data"].is_array()
                   ? list->second["Data"]
                   : nlohmann::json::array();
    auto login = fixture.webAnswers.find("GET /v2/Login/UserInfo");
    // Only the entry with kLotteryId sets the starting chances; without one they stay 0.
    m_login = login != fixture.webAnswers.end() ? login->second : nlohmann::json::object();
    if (m_login.contains("Lottery") && m_login["Lottery"].is_array())
        for (const auto& entry : m_login["Lottery"])
            if (entry.is_object() && intOf(entry, "Id") == kLotteryId)
                m_chances = intOf(entry, "Count");
}

std::shared_ptr<SimQuests> SimQuests::install(WebApiServer& server, const LobbyFixture& fixture)
{
    // Each handler holds a share of the quests, as does the caller through the returned pointer,
    // so the tables and the web routes change the same records.
    auto quests = std::make_shared<SimQuests>(fixture);
    // Lists are whole answers, as the API sends them.
    server.route("GET /v2/UserQuests", [quests](const WebApiServer::Request& r) {
        return quests->list(paramOf(r, "GameId"), paramOf(r, "Type"));
    });
    server.route("GET /v2/UserQuest", [quests](const WebApiServer::Request& r) { return quests->one(paramOf(r, "QuestId")); });
    server.route("POST /v2/UserQuests", [quests](const WebApiServer::Request& r) { return quests->collectAll(paramOf(r, "GameId")); });
    server.route("GET /v2/Login/UserInfo", [quests](const WebApiServer::Request&) { return quests->loginInfo(); });
    return quests;
}

nlohmann::json SimQuests::list(int64_t gameId, int64_t type) const
{
    std::lock_guard lock(m_mutex);
    nlohmann::json out = nlohmann::json::array();
    // A negative gameId or type lets every quest pass that test. A quest without a "GameId"
    // belongs to every game here.
    for (const auto& quest : m_quests)
        if ((gameId < 0 || !quest.contains("GameId") || intOf(quest, "GameId") == gameId) &&
            (type < 0 || intOf(quest, "QuestType") == type))
            out.push_back(quest);
    return out;
}

nlohmann::json SimQuests::one(int64_t questId) const
{
    std::lock_guard lock(m_mutex);
    for (const auto& quest : m_quests)
        if (intOf(quest, "QuestId") == questId)
            return quest;
    // The server lays this over its default answer, so its "IsSuccess" false replaces the default
    // true.
    return {{"IsSuccess", false}, {"Message", "任务不存在"}};
}

nlohmann::json SimQuests::collectAll(int64_t gameId)
{
    std::lock_guard lock(m_mutex);
    nlohmann::json collected = nlohmann::json::array();
    for (auto& quest : m_quests) {
        if (intOf(quest, "Status") != kFinished || (gameId >= 0 && intOf(quest, "GameId") != gameId))
            continue;
        // The status changes under the same lock that found the quest finished, so a second call
        // skips it and its reward is listed once.
        quest["Status"] = kRewarded;
        quest["Rewarded"] = true;
        const int64_t id = intOf(quest, "QuestId");
        nlohmann::json claim = {{"TaskId", id}, {"WealthCount", 0}, {"DiamondCount", 0}, {"TicketCount", 0},
                                {"Items", nlohmann::json::array()}};
        // Rewards of one kind add up: two entries of kind 0 with Param1 100 and 50 give a
        // WealthCount of 150. Items are listed one by one, with Param1 as the id and Param2 as the
        // count. Other kinds add nothing to the claim.
        if (quest.contains("Package") && quest["Package"].contains("PackageItem"))
            for (const auto& reward : quest["Package"]["PackageItem"]) {
                const int64_t kind = intOf(reward, "PackageType");
                if (kind == 0)
                    claim["WealthCount"] = intOf(claim, "WealthCount") + intOf(reward, "Param1");
                else if (kind == 11)
                    claim["DiamondCount"] = intOf(claim, "DiamondCount") + intOf(reward, "Param1");
                else if (kind == 4)
                    claim["TicketCount"] = intOf(claim, "TicketCount") + intOf(reward, "Param1");
                else if (kind == 2)
                    claim["Items"].push_back({{"ItemId", intOf(reward, "Param1")}, {"ItemCount", intOf(reward, "Param2")}});
            }
        // The chance comes with the collection, not with finishing the quest; loginInfo() shows
        // the new count from then on.
        if (isOneOf(id, kLotteryQuests))
            ++m_chances;
        collected.push_back(claim);
    }
    return collected;
}

nlohmann::json SimQuests::loginInfo() const
{
    std::lock_guard lock(m_mutex);
    nlohmann::json answer = m_login;
    // The stored answer stays as the fixture gave it; the copy gets the present count in place of
    // its "Lottery".
    answer["Lottery"] = {{{"Id", kLotteryId}, {"Count", m_chances}}};
    return answer;
}

std::vector<SimQuests::Progress> SimQuests::dealPlayed(int64_t gameId, int64_t seconds, bool won)
{
    std::lock_guard lock(m_mutex);
    std::vector<Progress> changed;
    // The novice stages are one growing count of seconds: only the first unfinished one counts.
    nlohmann::json* stage = nullptr;
    // Picks the accepted novice stage with the smallest goal. This is settled before anything is
    // counted, because counting may finish the stage and the next one would then be picked in the
    // same deal. The pointer stays good since nothing is added to or removed from m_quests below.
    for (auto& quest : m_quests)
        if (intOf(quest, "GameId") == gameId && intOf(quest, "QuestType") == kNoviceType && intOf(quest, "Status") == kAccept &&
            (!stage || intOf(firstEvent(quest), "EventCount") < intOf(firstEvent(*stage), "EventCount")))
            stage = &quest;
    for (auto& quest : m_quests) {
        if (intOf(quest, "GameId") != gameId)
            continue;
        const int64_t id = intOf(quest, "QuestId");
        const bool counts = &quest == stage ? count(quest, seconds)
                            : isOneOf(id, kLotteryQuests) ? count(quest, 1)
                            : isOneOf(id, kWinsQuests) && won ? count(quest, 1)
                                                               : false;
        // The status is read after counting, so a quest this deal finished is reported as
        // finished.
        if (counts)
            changed.push_back({id, intOf(quest, "Status"), intOf(firstEvent(quest), "CurrentCount")});
    }
    // Later novice stages keep counting the same seconds.
    if (stage && intOf(*stage, "Status") == kFinished) {
        // The next stages take over the finished stage's goal. With goals of 60 and 300, a deal of
        // 80 seconds finishes the first at 60 and raises the second to 60, still accepted. A stage
        // that already stands at 60 or more is neither changed nor reported.
        const int64_t played = intOf(firstEvent(*stage), "EventCount");
        for (auto& quest : m_quests)
            if (&quest != stage && intOf(quest, "GameId") == gameId && intOf(quest, "QuestType") == kNoviceType &&
                intOf(quest, "Status") == kAccept && intOf(firstEvent(quest), "CurrentCount") < played) {
                firstEvent(quest)["CurrentCount"] = played;
                changed.push_back({intOf(quest, "QuestId"), kAccept, played});
            }
    }
    return changed;
}

} // namespace sim
