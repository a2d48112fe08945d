// Sitting down, getting ready, standing up and being matched to a table at the simulated table, as
// the host reports them to the player's room session and game frame.
#include "SimTableFixture.h"

#include "host/RoomUser.h"

#include <algorithm>

namespace sim::testing {
namespace {

// Records what the room session and the game client report, as short text lines in one shared
// list. A test acts, then calls heardNow and compares the lines, so it checks the order across
// both sources as well as the events themselves.
class TableSeatingTest : public SimTableFixture {
protected:
    // The table's session with the player's client on it before anything is asked, hearing the
    // seat events and the scene message; the player's own arrival asks for the table's state, as
    // the table-state store does.
    void openEmptyTable(TableSettings settings = {})
    {
        server = TableServer::create(settings);
        server->attachToEngine();
        // The factory has to be in place before the session is made and connected. It hands out
        // the one server of this fixture whatever room is asked for.
        host().sessionMgr().setTableLinkFactory([this](const host::RoomInfo&) { return server; });
        auto room = std::make_shared<host::RoomInfo>();
        room->id = 7;
        room->gameId = 230;
        session = host().sessionMgr().makeSession(room);
        session->Connect(0);
        client = TrelMoor::GameClient::create(session, std::make_shared<TrelMoor::GameLogic>());
        session->RegisterScriptHandler(*session->EventType().id("USER_SITDOWN"),
            [this](const host::HostArgs& args) { heard.push_back("USER_SITDOWN(" + std::to_string(args.i(0)) + ")"); });
        for (const char* event : {"EVENT_USER_SIT", "EVENT_USER_COME", "EVENT_USER_READY"})
            client->RegisterScriptHandler(*client->EventType().id(event), [this, event](const host::HostArgs& args) {
                // An event can arrive without a user, so the pointer is tested before it is used
                // and such a line reads "none".
                auto user = args.obj<host::RoomUser>(0);
                heard.push_back(std::string(event) + "(" + (user ? who(*user) : "none") + ")");
                // string_view compares the text; comparing the bare pointers would compare
                // addresses. Only the player's own arrival sends the init request, so the scene
                // and FRAME_INIT_COMPLETE lines appear once per seating and not once per robot.
                if (std::string_view(event) == "EVENT_USER_COME" && user && user->id == session->GetMyself()->id)
                    client->sendInit();
            });
        client->RegisterScriptHandler(*client->EventType().id("EVENT_SAFE_STAND_UP"), [this](const host::HostArgs& args) {
            heard.push_back(std::string("EVENT_SAFE_STAND_UP(") + (args.b(0) ? "ok" : "refused") + ")");
        });
        client->RegisterScriptHandler(*client->EventType().id("EVENT_GAME_SCENE_OPCODE"), [this](const host::HostArgs& args) {
            // The client must take in the scene message before the line is written, since the
            // number recorded is the scene it holds afterwards.
            client->handleFrameGameSceneOpcode(*args.obj<host::ClientPacket>(0));
            heard.push_back("scene(" + std::to_string(client->GetGameScene()) + ")");
        });
        client->RegisterScriptHandler(*client->EventType().id("FRAME_INIT_COMPLETE"),
            [this](const host::HostArgs&) { heard.push_back("FRAME_INIT_COMPLETE"); });
        client->RegisterScriptHandler(*client->EventType().id("EVENT_USER_LEFT"), [this](const host::HostArgs& args) {
            auto user = args.obj<host::RoomUser>(0);
            heard.push_back("EVENT_USER_LEFT(" + (user ? who(*user) : "none") + ")");
        });
        hearSession("EVENT_MATCHING_CHAIR_USER_COUNT_UPDATE", "COUNT");
        hearSession("EVENT_USER_MATCH_TABLE_AGAIN", "AGAIN");
        // Matching is tested before sitting, so it wins if both should hold. A missing user ends
        // up as "other".
        session->RegisterScriptHandler(*session->EventType().id("EVENT_USER_STATUS_UPDATED"), [this](const host::HostArgs& args) {
            auto user = args.obj<host::RoomUser>(0);
            heard.push_back(std::string("STATUS(") + (user && user->IsMatchingTable() ? "matching" : user && user->InSit() ? "sit" : "other") + ")");
        });
    }
    // The handler keeps the pointer shown and not a copy of its text. The callers pass string
    // literals, which live long enough; a temporary string's buffer would not.
    void hearSession(const char* event, const char* shown)
    {
        session->RegisterScriptHandler(*session->EventType().id(event), [this, shown](const host::HostArgs& args) {
            heard.push_back(std::string(shown) + "(" + std::to_string(args.i(0)) + ")");
        });
    }
    // What was heard, with the robots' names left out: which chairs the match gives is the seed's.
    std::vector<std::string> heardWithoutRobots()
    {
        std::vector<std::string> seen;
        for (auto& line : heardNow())
            if (line.find("机器人") == std::string::npos)
                seen.push_back(line);
        return seen;
    }
    // Looks through the whole server log, not only its newest lines. Once a request was ignored
    // this stays true as long as the line is in the log, so it cannot tell a second ignored
    // request from the first.
    bool ignoredAMatchRequest() const
    {
        return std::any_of(server->log().begin(), server->log().end(),
                           [](const std::string& line) { return line == "ignored a match-table request"; });
    }
    // The fixed seed makes the match repeatable from run to run.
    static TableSettings matchingRoom()
    {
        TableSettings settings;
        settings.autoMatch = true;
        settings.seed = 4;
        return settings;
    }
    std::string who(const host::RoomUser& user) const
    {
        return user.id == session->GetMyself()->id ? "me" : user.GetNickName();
    }
    // Runs three frames so that pending messages are delivered, then returns the lines and leaves
    // the list empty. Each call therefore shows only what is new, and a call whose result is
    // dropped serves to clear the list before the next step.
    std::vector<std::string> heardNow()
    {
        director().stepFrames(3);
        return std::exchange(heard, {});
    }

    std::vector<std::string> heard;
};

// The player takes chair 2 and the robots the rest, named after chair number plus one. The seats
// are reported in chair order, but the arrivals start with the player. The scene comes last, as
// the answer to the init request sent on that first arrival.
TEST_F(TableSeatingTest, SittingDownBringsEveryoneToTheTableAndTheTablesState)
{
    openEmptyTable();
    session->SendSitdown(1, 2, "");
    EXPECT_EQ(heardNow(), (std::vector<std::string>{"USER_SITDOWN(0)", "EVENT_USER_SIT(机器人1)", "EVENT_USER_SIT(机器人2)",
                              "EVENT_USER_SIT(me)", "EVENT_USER_SIT(机器人4)", "EVENT_USER_COME(me)",
                              "EVENT_USER_COME(机器人1)", "EVENT_USER_COME(机器人2)", "EVENT_USER_COME(机器人4)",
                              "scene(0)", "FRAME_INIT_COMPLETE"}));
    ASSERT_TRUE(session->GetTable());
    EXPECT_EQ(session->GetMyself()->GetChairId(), 2);
    EXPECT_EQ(session->GetTable()->GetChair(3)->GetNickName(), "机器人4");

    client->SendGetReady();
    EXPECT_EQ(heardNow(), std::vector<std::string>{"EVENT_USER_READY(me)"});
    ASSERT_TRUE(runUntil([&] { return client->GetGameScene() != 0; }, 5)) << "the deal starts after the ready";

    // A second sit-down while the hand runs is refused; the player keeps the chair.
    session->SendSitdown(1, 0, "");
    // The same event that reported 0 for success now carries 1, and no seat or arrival events
    // follow it.
    EXPECT_EQ(heardNow(), std::vector<std::string>{"USER_SITDOWN(1)"});
    EXPECT_EQ(session->GetMyself()->GetChairId(), 2);
}

TEST_F(TableSeatingTest, StandingUpIsAnsweredAndLeavesTheChair)
{
    openEmptyTable();
    session->SendSitdown(1, 0, "");
    // Clears the lines of sitting down, so the next comparison sees only the answer to standing
    // up.
    heardNow();
    client->SendSafeStandUp();
    EXPECT_EQ(heardNow(), std::vector<std::string>{"EVENT_SAFE_STAND_UP(ok)"});
    EXPECT_FALSE(session->GetTable());
    EXPECT_EQ(session->GetMyself()->GetChairId(), host::INVALID_CHAIR_ID);

    // Seated again, the table answers a ready as before.
    session->SendSitdown(1, 1, "");
    // Only the last line is compared, as the full order of sitting down is checked in the test
    // before. It shows that the table's state has arrived before the ready is sent.
    EXPECT_EQ(heardNow().back(), "FRAME_INIT_COMPLETE");
    client->SendGetReady();
    EXPECT_EQ(heardNow(), std::vector<std::string>{"EVENT_USER_READY(me)"});
}

// Follows one match through its stages: searching without a table, seated alone, then filled by
// the robots. The early ready is the point of the test, since it must not start a deal at a table
// with empty chairs.
TEST_F(TableSeatingTest, AMatchSeatsThePlayerAtANewTableThatFillsSeatBySeatAndTheDealWaitsForIt)
{
    openEmptyTable(matchingRoom());
    session->SendMatchTable();
    EXPECT_EQ(heardNow(), std::vector<std::string>{"STATUS(matching)"});
    EXPECT_TRUE(server->matching());
    EXPECT_FALSE(session->GetTable());
    // Asking again while the search runs changes nothing.
    session->SendMatchTable();
    EXPECT_TRUE(heardNow().empty());
    EXPECT_TRUE(ignoredAMatchRequest());

    // The player sits first, alone, and is ready before the others come: no deal yet.
    ASSERT_TRUE(runUntil([&] { return session->GetTable() != nullptr; }, 2));
    EXPECT_EQ(heardWithoutRobots(), (std::vector<std::string>{"STATUS(sit)", "USER_SITDOWN(0)", "EVENT_USER_SIT(me)",
                                        "EVENT_USER_COME(me)", "COUNT(1)", "scene(0)", "FRAME_INIT_COMPLETE"}));
    const uint16_t me = session->GetMyself()->GetChairId();
    // A fatal check, because an unseated player would have INVALID_CHAIR_ID and the steps below
    // need a real seat.
    ASSERT_LT(me, 4);
    EXPECT_EQ(server->playerChair(), me);
    client->SendGetReady();
    EXPECT_EQ(heardNow(), std::vector<std::string>{"EVENT_USER_READY(me)"});

    // Three robots arrive one by one, each counted; the full table deals.
    std::vector<std::string> arrivals;
    // The condition itself moves time on, as heardNow runs three frames at each poll. It also
    // empties the list, so each batch has to be saved here or the count lines of earlier polls
    // would be lost.
    ASSERT_TRUE(runUntil([&] {
        for (auto& line : heardNow())
            arrivals.push_back(line);
        return !server->matching();
    }, 5));
    // Collects what is still to be delivered after the server has ended the match, such as the
    // last arrival and its count.
    for (auto& line : heardNow())
        arrivals.push_back(line);
    std::vector<std::string> counts;
    size_t robotsCame = 0;
    for (const auto& line : arrivals) {
        // rfind with start position 0 can match only at the beginning, so this is a prefix test.
        // Which robot takes which seat is left open; the counts must still come as 2, 3, 4.
        if (line.rfind("COUNT(", 0) == 0)
            counts.push_back(line);
        if (line.rfind("EVENT_USER_COME(机器人", 0) == 0)
            ++robotsCame;
    }
    EXPECT_EQ(counts, (std::vector<std::string>{"COUNT(2)", "COUNT(3)", "COUNT(4)"}));
    EXPECT_EQ(robotsCame, 3u);
    for (uint16_t chair = 0; chair < 4; ++chair)
        EXPECT_TRUE(session->GetTable()->GetChair(chair)) << "chair " << chair;
    ASSERT_TRUE(runUntil([&] { return client->GetGameScene() != 0; }, 5)) << "the full table deals";
}

// Asks for a match twice from a seated table: once during a hand, where it must have no effect,
// and once between hands, where the player leaves the old table and is searched for again.
TEST_F(TableSeatingTest, AMatchBetweenHandsBreaksTheOldTableUpForThePlayerAndANewOneFollows)
{
    openEmptyTable(matchingRoom());
    session->SendMatchTable();
    // Being seated is not enough, as the player sits down before the robots do. The match must
    // also be over before the table number is kept for comparison.
    ASSERT_TRUE(runUntil([&] { return session->GetTable() && !server->matching(); }, 5));
    const uint32_t firstTable = server->tableId();
    heardNow();

    // While a hand runs the request is ignored.
    server->setPlayerAuto(true);
    client->SendGetReady();
    ASSERT_TRUE(runUntil([&] { return client->GetGameScene() != 0; }, 5));
    heardNow();
    session->SendMatchTable();
    EXPECT_TRUE(heardNow().empty());
    EXPECT_TRUE(ignoredAMatchRequest());
    ASSERT_TRUE(runHands(1));
    heardNow();

    session->SendMatchTable();
    // The order matters: first the notice of a new match, then the departure from the old table,
    // then the searching state. No robot is reported as leaving.
    EXPECT_EQ(heardNow(), (std::vector<std::string>{"AGAIN(1)", "EVENT_USER_LEFT(me)", "STATUS(matching)"}));
    EXPECT_FALSE(session->GetTable());
    ASSERT_TRUE(runUntil([&] { return session->GetTable() && !server->matching(); }, 5));
    EXPECT_NE(server->tableId(), firstTable);
    client->SendGetReady();
    ASSERT_TRUE(runUntil([&] { return client->GetGameScene() != 0; }, 5)) << "the new table deals";
}

// Without autoMatch a match request is only logged. Time is moved on before the check, so a match
// that started late would be noticed too.
TEST_F(TableSeatingTest, ARoomThatSeatsFreelyIgnoresAMatchRequest)
{
    openEmptyTable();
    session->SendMatchTable();
    director().advance(3);
    EXPECT_TRUE(heardNow().empty());
    EXPECT_FALSE(session->GetTable());
    EXPECT_TRUE(ignoredAMatchRequest());
}

} // namespace
} // namespace sim::testing
