// The in-game quests under test: a table of this game with the player's identity set, quest
// records built by a small builder, and the quest manager fed through its answer handlers.
#pragma once

#include "../TableViewFixture.h"

#include "cardgame/views/task/TaskManager.h"

#include "hall/core/TmApiRequest.h"
#include "host/fake/FakeConfigMgr.h"
#include "host/fake/FakeMyself.h"

#include <nlohmann/json.hpp>

#include <string>

namespace TrelMoor::testing {

// Answers are fed to the manager's own handlers, so parsing, storing and event posts run as they
// do for a server answer. No table is opened here: derived fixtures call openTable after this
// SetUp.
class TaskFixture : public TableViewFixture {
protected:
    static constexpr const char* kApiBase = "http://api.test";

    // The identity has to be in place before a table opens, because opening one already requests
    // the quest list, and requests carry these values in their address.
    void SetUp() override
    {
        TableViewFixture::SetUp();
        host().configMgr().gameId = kGameId;
        host().configMgr().appId = 7;
        host().myself().id = 1001;
        host().myself().sessionKey = "k1";
        hall::theTmApiRequest().load(kApiBase, "");
    }

    // The defaults describe an ordinary quest of this game in progress. Status 2 is finished and
    // waiting to be collected, 3 is collected. Designated initializers must follow the order of
    // these fields.
    struct Quest {
        int64_t id = 0;
        int64_t type = 1;
        int64_t status = 1;
        int64_t count = 0;
        int64_t goal = 5;
        bool rewarded = false;
        std::string title = "打满5局";
        int64_t gameId = kGameId;
    };
    // The extra pair of braces around the event makes "Events" an array with one object in it.
    // With one pair less it would be a plain object.
    static nlohmann::json record(const Quest& q)
    {
        return {{"QuestId", q.id}, {"GameId", q.gameId}, {"QuestType", q.type}, {"Status", q.status},
                {"Rewarded", q.rewarded}, {"Title", q.title},
                {"Events", {{{"Index", 1}, {"CurrentCount", q.count}, {"EventCount", q.goal}}}}};
    }
    static nlohmann::json list(std::initializer_list<Quest> quests)
    {
        nlohmann::json data = nlohmann::json::array();
        for (const Quest& q : quests)
            data.push_back(record(q));
        return {{"IsSuccess", true}, {"Data", data}};
    }
    // Without a type the answer replaces the whole stored list, so give({}) empties it.
    void give(std::initializer_list<Quest> quests) { tasks().handleAllTask(true, list(quests), std::nullopt); }
    // The count is filed under the manager's own wheel id, since counts for other wheels are
    // ignored.
    void setChances(int64_t count)
    {
        tasks().handleLotteryCount(true, {{"Lottery", {{{"Id", tasks().getLotteryId()}, {"Count", count}}}}});
    }
    // Only the status changes and no event is posted, so a test must follow it with something that
    // makes the code look again.
    void setInPlay(bool on)
    {
        if (auto me = session->GetMyself())
            me->status = on ? host::GameDefine::ROOM_US_PLAY : host::GameDefine::ROOM_US_SIT;
    }
    // Matches part of the address, so a shorter text may count several kinds of request.
    size_t requestsTo(const std::string& part) const
    {
        size_t n = 0;
        for (const auto& r : http->requests())
            n += r.url.find(part) != std::string::npos;
        return n;
    }
};

} // namespace TrelMoor::testing
