// The store's seat, chat, item, user-update, sit-down and hall-relay handlers: host events
// injected through the host, the bus record and the store's fields read back.
#include "TableTexts.h"

#include "support/GameDataProbe.h"
#include "support/TableFixture.h"

#include "cardgame/TrelMoorTable.h"
#include "cardgame/models/core/GameOpcode.h"
#include "cardgame/models/utility.h"
#include "cardgame/views/GameConfigMgr.h"

#include "hall/mgrs/HallEventType.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

namespace TrelMoor {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
namespace E = GameEvents;
namespace H = hall::HallEventType;
using host::HostValue;

// Rows of a case table often compare a whole list of posted ids, so a missing, extra or misplaced
// post fails as surely as a wrong one. Views here are seat numbers from 1 to 4 counted from the
// player, who is view 1. At chair 0, where most of these tests leave the player, chair 1 is view
// 2, chair 2 is view 3 and chair 3 is view 4.
class GameDataSeatsTest : public testsupport::TableFixture {
protected:
    void SetUp() override
    {
        // The base goes first because the loader that receives the texts belongs to it.
        TableFixture::SetUp();
        testing::prepareTableTexts(loader);
    }
    // Looks the expected wording up through the same loader the store uses, so a change of wording
    // does not break the tests. Without an index the key names a single text; with one it picks an
    // entry, as in SIT_DOWN_RESULT at -1.
    std::string text(std::string_view key, std::optional<int> index = std::nullopt)
    {
        return testing::tableText(loader, key, index);
    }
    std::shared_ptr<host::RoomUser> me() { return client().GetMyself(); }
    using Ids = std::vector<std::string_view>;
    // Gives the ids in the order they were posted, as the same type as the posted column of the
    // case tables, so that EXPECT_EQ can compare the two directly.
    Ids seen() const
    {
        Ids out;
        for (const auto& p : posts)
            out.emplace_back(p.id);
        return out;
    }
    // One quest of this game in progress, as the web API lists it.
    static nlohmann::json questList(int64_t questId)
    {
        // The brace depth matters: a list of name and value pairs becomes a JSON object, and one
        // more pair of braces around it makes an array. Data and Events are therefore arrays with
        // one object each, the quest starting at 0 of 5.
        return {{"IsSuccess", true},
                {"Data", {{{"QuestId", questId}, {"GameId", kGameId}, {"QuestType", 1}, {"Status", 1},
                           {"Events", {{{"Index", 1}, {"EventCount", 5}, {"CurrentCount", 0}}}}}}}};
    }
    void fillOthers()
    {
        // Chairs 1 to 3 get user ids 41 to 43 and land at views 2 to 4 when the player has chair
        // 0. The seats are filled directly in the store, without going through the event for a
        // player coming.
        for (uint16_t chair = 1; chair <= 3; ++chair)
            store().setUserData(store().viewOfChair(chair), seatOther(chair, 40 + chair));
    }
    void leave(const std::shared_ptr<host::RoomUser>& user)
    {
        // Only lastChairId is written and chairId keeps its value, so both name the same chair
        // when the handler works out which view was left.
        user->lastChairId = user->chairId;
        frameEvent("EVENT_USER_LEFT", {user});
    }
};

// --- chat ---

TEST_F(GameDataSeatsTest, ChatLinesAreJoinedNotFormattedAndNewestFirst)
{
    openTable();
    // The name and the first message both carry percent signs. Passed through a formatting call
    // they would be read as placeholders with no arguments behind them; joined as plain text they
    // come out unchanged.
    auto percent = seatOther(1, 51, "%s%n%d");
    auto longName = seatOther(2, 52, "AVeryLongNickname");
    frameEvent("EVENT_USER_CHAT", {HostValue::fields({{"msg", "100% sure %s"}, {"sendUser", percent}})});
    frameEvent("EVENT_USER_CHAT", {HostValue::fields({{"msg", "hello"}, {"sendUser", longName}})});
    frameEvent("EVENT_USER_CHAT", {HostValue::fields({{"msg", "from nobody"}})});
    // The log puts the last line first: the third event is at index 0 and the first at index 2. A
    // line without a sender is stored bare, with no name and no colon in front.
    EXPECT_THAT(TrelMoor::GameDataProbe::state(store())._chatMsg, ElementsAre("from nobody", utility::GetShortName("AVeryLongNickname") + ": hello",
                                      "%s%n%d: 100% sure %s"));
    EXPECT_NE(TrelMoor::GameDataProbe::state(store())._chatMsg[1].find(".."), std::string::npos) << "the long name is shortened";
    ASSERT_EQ(countPosts(E::E_GAME_USER_CHAT), 3u);
    // The posts run the other way from the log, oldest first, and carry the message without the
    // name. The sender travels as a view instead: chair 1 gives 2, chair 2 gives 3, and no sender
    // gives INVALID_VIEW.
    EXPECT_EQ(posts[0].as<BusPayload::Chat>()->text, "100% sure %s");
    EXPECT_EQ(posts[0].as<BusPayload::Chat>()->view, 2);
    EXPECT_EQ(posts[1].as<BusPayload::Chat>()->text, "hello");
    EXPECT_EQ(posts[1].as<BusPayload::Chat>()->view, 3);
    EXPECT_EQ(posts[2].as<BusPayload::Chat>()->view, GameData::INVALID_VIEW);
}

// --- players come and leave ---

TEST_F(GameDataSeatsTest, APlayerComing)
{
    // initRequests is the number of SendFrameInit calls the event must cause, and posted is the
    // full list of ids expected on the bus. The box flag stands for a private table.
    struct Case {
        const char* name;
        uint32_t roomOption;
        bool box;
        bool me;
        size_t initRequests;
        Ids posted;
    };
    // Both options are set together here; the rows for auto-matched tables use the pair and not
    // either one alone.
    const uint32_t autoMatch = host::GameDefine::ROOM_OPT_MATCH_TABLE_FOR_USER | host::GameDefine::ROOM_OPT_SERVER_CTRL_SIT;
    const Case cases[] = {
        {"private table, another player", 0, true, false, 1, {E::EVENT_USER_COME.id}},
        {"private table, the player", 0, true, true, 1, {}},
        {"classic, the player", 0, false, true, 1, {}},
        {"classic, another player", 0, false, false, 0, {E::EVENT_USER_COME.id}},
        {"auto-matched, the player", autoMatch, false, true, 0, {}},
    };
    // Each row needs its own table, because the host's call counts and the store's seats would
    // otherwise carry over from the row before. gtest has already run SetUp once, so the loop
    // tears down first, and the last row is left for gtest to tear down.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        Table table;
        table.roomOption = c.roomOption;
        openTable(table);
        // The state is handed out as const, hence the cast. It is changed after the table is open,
        // so the handler has to look at the mode when the event arrives: another player's coming
        // asks for a frame init at a private table and not at a classic one.
        if (c.box)
            const_cast<GameClientState&>(client().state())._boxMode = true;
        auto user = c.me ? me() : seatOther(2, 61);
        frameEvent("EVENT_USER_COME", {user});
        EXPECT_EQ(host().calls().count("GameFrame", "SendFrameInit"), c.initRequests);
        EXPECT_EQ(seen(), c.posted);
        // The player's own arrival posts nothing here, so there is no payload to read. The other
        // player sits at chair 2, which is view 3.
        if (!c.me) {
            EXPECT_EQ(lastPayload(E::EVENT_USER_COME)->view, 3);
            EXPECT_EQ(TrelMoor::GameDataProbe::state(store())._userData[3].gameUser, user);
        }
    }
}

// When the player leaves, the other three seats are emptied too, with one post for each. What
// differs by room kind is whether one more post follows, and which.
TEST_F(GameDataSeatsTest, ThePlayerLeavingByRoomKind)
{
    const Ids threeLeft{E::EVENT_USER_LEFT.id, E::EVENT_USER_LEFT.id, E::EVENT_USER_LEFT.id};
    // Appends to a copy, so threeLeft stays as it is for the rows that use it alone. The extra id
    // stands last, which makes the order part of the check: the seats are emptied before the
    // closing event goes out.
    auto plus = [&](std::string_view id) {
        auto ids = threeLeft;
        ids.emplace_back(id);
        return ids;
    };
    struct Case {
        const char* name;
        host::ScoreType kind;
        bool ending;
        bool changingTable;
        bool tableAgain;
        Ids posted;
    };
    // The ready timeout follows only in the plain classic row. An open result, a table-again
    // answer or a change of table each holds it back, and so does a match room. The audition room
    // closes with the stand-up event instead.
    const Case cases[] = {
        {"classic room, result closed", host::ScoreType::WEALTH, false, false, false, plus(E::EVENT_READY_TIMEOUT.id)},
        {"classic room, result showing", host::ScoreType::WEALTH, true, false, false, threeLeft},
        {"classic room, after a table-again", host::ScoreType::WEALTH, false, false, true, threeLeft},
        {"changing table", host::ScoreType::WEALTH, false, true, false, threeLeft},
        {"match room", host::ScoreType::MATCH, false, false, false, threeLeft},
        {"audition room", host::ScoreType::AUDITION, false, false, false, plus(E::E_EVENT_MATCH_STANDUP.id)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        Table table;
        table.kind = c.kind;
        openTable(table);
        fillOthers();
        store().setGameEnding(c.ending);
        manager()._isChangeTable = c.changingTable;
        if (c.tableAgain)
            sessionEvent("EVENT_USER_MATCH_TABLE_AGAIN", {int64_t(1)});
        // The table-again event posts a message of its own, which would otherwise stand at the
        // head of the list compared below.
        posts.clear();
        leave(me());
        EXPECT_EQ(seen(), c.posted);
        // The posts for views 2, 3 and 4 are at indexes 0, 1 and 2, hence v - 2. This also fixes
        // the order in which the seats are emptied.
        for (uint16_t v = 2; v <= 4; ++v) {
            EXPECT_FALSE(TrelMoor::GameDataProbe::state(store())._userData[v].gameUser);
            EXPECT_EQ(posts[v - 2].as<BusPayload::View>()->view, v);
        }
        // This matters most for the table-again row, where the event had stored a reason. Leaving
        // puts it back to -1, the same value the deal reset gives, so an old answer cannot hold
        // back the timeout at the next table.
        EXPECT_EQ(TrelMoor::GameDataProbe::state(store())._matchTblReason, -1);
    }
}

TEST_F(GameDataSeatsTest, OthersLeavingAPrivateTableKeepTheirSeatInTheFirstRounds)
{
    openTable();
    const_cast<GameClientState&>(client().state())._boxMode = true;
    fillOthers();
    // View 3 holds the user from chair 2. The pointer is kept here because the seat itself is
    // empty by the end of the test.
    auto left = TrelMoor::GameDataProbe::state(store())._userData[3].gameUser;
    // The two rounds are compared when the user leaves: with _curRound 1 and _boxRound 1 the seat
    // is kept, and with _curRound 2 against the same _boxRound it is cleared. The event is posted
    // either way, so the table learns of the departure even while the seat data stays.
    TrelMoor::GameDataProbe::state(store())._curRound = 1;
    TrelMoor::GameDataProbe::state(store())._boxRound = 1;
    leave(left);
    EXPECT_EQ(TrelMoor::GameDataProbe::state(store())._userData[3].gameUser, left) << "picture and name stay in the first rounds";
    EXPECT_EQ(lastPayload(E::EVENT_USER_LEFT)->view, 3);

    TrelMoor::GameDataProbe::state(store())._curRound = 2;
    posts.clear();
    leave(left);
    EXPECT_FALSE(TrelMoor::GameDataProbe::state(store())._userData[3].gameUser);
    EXPECT_THAT(postedIds(), ElementsAre(E::EVENT_USER_LEFT.id));

    posts.clear();
    // The player's own departure clears the other seats here as well, shown by view 2, but without
    // the posts a classic room sends for them.
    leave(me());
    EXPECT_THAT(posts, IsEmpty()) << "nothing is posted for the player at a private table";
    EXPECT_FALSE(TrelMoor::GameDataProbe::state(store())._userData[2].gameUser);
}

TEST_F(GameDataSeatsTest, AJoinedPrivateTableAnnouncesThePlayer)
{
    openTable();
    // The argument is a result code. Code 3 stays silent, and code 0 announces the player at view
    // 1, although no EVENT_USER_COME arrived from the frame.
    sessionEvent("EVENT_USER_JOIN_BOX", {int64_t(3)});
    EXPECT_THAT(posts, IsEmpty());
    sessionEvent("EVENT_USER_JOIN_BOX", {int64_t(0)});
    ASSERT_THAT(postedIds(), ElementsAre(E::EVENT_USER_COME.id));
    EXPECT_EQ(lastPayload(E::EVENT_USER_COME)->view, 1);
}

// The same dismissal can arrive from two sources. The session's is dropped while the result is
// showing; the frame's is posted at once regardless.
TEST_F(GameDataSeatsTest, DismissalFromTheSessionWaitsForTheResultTheFramesDoesNot)
{
    openTable();
    store().setGameEnding(true);
    sessionEvent("EVENT_USER_DISMISSBOX", {int64_t(0)});
    EXPECT_THAT(posts, IsEmpty());
    frameEvent("EVENT_GAME_DISMISS", {int64_t(0)});
    EXPECT_THAT(postedIds(), ElementsAre(E::E_REQ_SHOWDISMISS.id));
    store().setGameEnding(false);
    sessionEvent("EVENT_USER_DISMISSBOX", {int64_t(0)});
    // The two posts are the frame's and the second one from the session. The first session event
    // was not kept for later: closing the result does not replay it, or there would be three.
    EXPECT_EQ(countPosts(E::E_REQ_SHOWDISMISS), 2u);
}

// --- sit-down results ---

TEST_F(GameDataSeatsTest, SitDownCodes)
{
    // A row with a text expects exactly one exit message and no frame init. Code 0 posts nothing,
    // and asks for a frame init only at an auto-matched table.
    struct Case {
        int code;
        bool autoMatch;
        std::optional<int> textOf; // the SIT_DOWN_RESULT text shown; none: nothing posted
        size_t initRequests;
    };
    const Case cases[] = {
        {0, false, std::nullopt, 0},
        {0, true, std::nullopt, 1},
        {4, false, 4, 0},
        {-1, false, -1, 0},
        {31, false, 31, 0},
        {77, false, -1, 0}, // unknown: the general refusal, so the scene leaves the same way
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        TearDown();
        SetUp();
        Table table;
        if (c.autoMatch)
            table.roomOption = host::GameDefine::ROOM_OPT_MATCH_TABLE_FOR_USER | host::GameDefine::ROOM_OPT_SERVER_CTRL_SIT;
        openTable(table);
        // The options must be in place before the table opens, since they belong to the room; the
        // code alone does not tell the two rows with code 0 apart.
        sessionEvent("USER_SITDOWN", {int64_t(c.code)});
        EXPECT_EQ(host().calls().count("GameFrame", "SendFrameInit"), c.initRequests);
        if (!c.textOf) {
            EXPECT_THAT(posts, IsEmpty());
            continue;
        }
        ASSERT_THAT(postedIds(), ElementsAre(E::EVENT_SHOE_EXIT_MSG.id));
        EXPECT_EQ(lastPayload(E::EVENT_SHOE_EXIT_MSG)->text, text("SIT_DOWN_RESULT", *c.textOf));
        // Guards the comparison above: if the lookup gave an empty string on both sides, the two
        // would still be equal.
        EXPECT_FALSE(lastPayload(E::EVENT_SHOE_EXIT_MSG)->text.empty());
    }
    // Pins the wording of the general refusal once as a literal, since the rows above compare only
    // what the lookup returns.
    EXPECT_EQ(text("SIT_DOWN_RESULT", -1), "入桌失败！");
}

// --- items ---

TEST_F(GameDataSeatsTest, ItemResultsShowABoxOrATipThenTheirResultWhereDue)
{
    openTable();
    // The session flag picks which source sends the event. An empty shown means that no box or tip
    // is expected, so the text check is skipped.
    struct Case {
        const char* name;
        bool session;
        const char* event;
        host::HostArgs args;
        Ids posted;
        std::string shown;
    };
    // The table must already be open here, because the rows call me() and text() while they are
    // being built. A failed purchase shows its message first and then still posts its result, as a
    // box from the session and as a tip from the frame. A failed cost query or interactive item
    // ends with the message alone.
    const Case cases[] = {
        {"cost query ok", true, "EVENT_USER_ITEM_TOTAL_COST_RESULT", {int64_t(2003), int64_t(0)},
            {E::E_EVENT_USER_ITEM_TOTAL_COST_RESULT.id}, ""},
        {"cost query failed", true, "EVENT_USER_ITEM_TOTAL_COST_RESULT", {int64_t(2003), int64_t(1)},
            {E::E_EVENT_SHOW_MSG_BOX.id}, text("QUERY_ITEM_TOTAL_COST_RESULT")},
        {"session purchase ok", true, "EVENT_USER_ITEM_BUY_RESULT", {int64_t(0)}, {E::E_EVENT_USER_ITEM_BUY_RESULT.id}, ""},
        {"session purchase failed", true, "EVENT_USER_ITEM_BUY_RESULT", {int64_t(4)},
            {E::E_EVENT_SHOW_MSG_BOX.id, E::E_EVENT_USER_ITEM_BUY_RESULT.id}, text("BUY_ITEM_RESULT")},
        {"frame purchase ok", false, "EVENT_BUY_ITEM", {int64_t(0)}, {E::E_EVENT_BUY_ITEM.id}, ""},
        {"frame purchase failed", false, "EVENT_BUY_ITEM", {int64_t(4)}, {E::EVENT_SHOW_TIP.id, E::E_EVENT_BUY_ITEM.id},
            text("BUY_ITEM_RESULT")},
        {"item used", false, "EVENT_USE_ITEM", {int64_t(0), int64_t(2012)}, {E::E_EVENT_USE_ITEM.id}, ""},
        {"interactive item failed", false, "EVENT_INTERACTIVE_ITEM2", {int64_t(2), me(), nullptr, int64_t(5)},
            {E::EVENT_SHOW_TIP.id}, text("USE_ITEM_RESULT", 2)},
        {"interactive item without target", false, "EVENT_INTERACTIVE_ITEM2", {int64_t(0), me(), nullptr, int64_t(5)}, {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All rows share one table, so the posts have to be emptied between them.
        posts.clear();
        if (c.session)
            sessionEvent(c.event, c.args);
        else
            frameEvent(c.event, c.args);
        EXPECT_EQ(seen(), c.posted);
        if (!c.shown.empty()) {
            EXPECT_FALSE(c.shown.empty());
            // The message precedes the result, so it is at index 0. Box and tip both carry the
            // Text payload, which lets one check serve both.
            const auto* shown = posts[0].as<BusPayload::Text>();
            ASSERT_TRUE(shown);
            EXPECT_EQ(shown->text, c.shown);
        }
        if (std::string_view(c.event) == "EVENT_USE_ITEM") {
            ASSERT_TRUE(lastPayload(E::E_EVENT_USE_ITEM));
            // The item id is the second argument, after the result code 0.
            EXPECT_EQ(lastPayload(E::E_EVENT_USE_ITEM)->itemId, 2012u);
        }
    }

    // The same event as in the last row, now with somebody to aim at: the target at chair 3
    // becomes view 4, the sender is view 1, and the last argument arrives as the item id.
    auto target = seatOther(3, 71);
    posts.clear();
    frameEvent("EVENT_INTERACTIVE_ITEM2", {int64_t(0), me(), target, int64_t(5)});
    ASSERT_THAT(postedIds(), ElementsAre(E::E_EVENT_INTERACTIVE_ITEM2.id));
    const auto* sent = lastPayload(E::E_EVENT_INTERACTIVE_ITEM2);
    EXPECT_EQ(sent->senderView, 1);
    EXPECT_EQ(sent->targetView, 4);
    EXPECT_EQ(sent->itemId, 5u);
}

TEST_F(GameDataSeatsTest, AFramePurchaseClearsTheWagerOfferOnlyOnSuccess)
{
    openTable();
    // The offer is open at the start, so code 4 has something to leave alone and code 0 something
    // to clear.
    tasks().setGuessState(true);
    frameEvent("EVENT_BUY_ITEM", {int64_t(4)});
    EXPECT_TRUE(tasks().getGuessState());
    frameEvent("EVENT_BUY_ITEM", {int64_t(0)});
    EXPECT_FALSE(tasks().getGuessState());
}

// --- table messages the store copies ---

TEST_F(GameDataSeatsTest, CompensationFlagsAreCopiedByView)
{
    // The chair is deliberately not 0, so that chair and view numbers differ and a copy by chair
    // index would fail.
    openTable({.chair = 2});
    sceneMessage(TrelMoor::msg::Scene{});
    // The two marked entries belong to different chairs. The nonzero entry at index 1 is for chair
    // 1 and sets the throw flag at view 4; the true at index 3 is for chair 3 and sets the win
    // limit at view 2.
    TrelMoor::msg::BaoPeiInfo info{2, {0, 2, 0, 0}, 5, {0, 0, 0, 0}, {false, false, false, true}};
    tableMessage(GameOpcode::SUB_S_BAOPEI_INFO, info);
    // Chair 3 sits at view 2 of chair 2's table, chair 1 at view 4.
    for (uint16_t view = 1; view <= 4; ++view) {
        EXPECT_EQ(store().isWinLimitedFlag(view), view == 2) << view;
        EXPECT_EQ(TrelMoor::GameDataProbe::state(store())._isThrowCardBaopei[view], view == 4) << view;
    }
}

TEST_F(GameDataSeatsTest, TheBaseScoreIsTheGameStartsOne)
{
    openTable();
    TrelMoor::msg::SceneHead head;
    // The scene head says 10 and the game start says 30. With two different numbers, a store that
    // kept the earlier score would show 10.
    head.baseScore = 10;
    tableMessage(GameOpcode::SUB_S_SCENE_HEAD, head);
    sceneMessage(TrelMoor::msg::Scene{});
    TrelMoor::msg::GameStart start;
    start.banker = 1;
    start.baseScore = 30;
    tableMessage(GameOpcode::SUB_S_GAME_START, start);
    EXPECT_EQ(client().GetBaseScore(), 30);
    EXPECT_EQ(TrelMoor::GameDataProbe::state(store())._baseScore, 30);
}

TEST_F(GameDataSeatsTest, ADoubleCardPurchaseClearsTheWagerOfferOnlyOnSuccess)
{
    openTable();
    sceneMessage(TrelMoor::msg::Scene{});
    tasks().setGuessState(true);
    // A refused purchase leaves the offer standing, and only the accepted one below takes it away,
    // the same rule as for the frame's purchase event.
    tableMessage(GameOpcode::SUB_S_DOUBLE_CARD_RESULT, TrelMoor::msg::DoubleCardResult{false});
    EXPECT_TRUE(tasks().getGuessState());
    tableMessage(GameOpcode::SUB_S_DOUBLE_CARD_RESULT, TrelMoor::msg::DoubleCardResult{true});
    EXPECT_FALSE(tasks().getGuessState());
}

// --- user updates ---

TEST_F(GameDataSeatsTest, UserUpdates)
{
    openTable();
    auto other = seatOther(1, 81);
    store().setUserData(2, other);
    // This user is never given to the store, so no view belongs to them and their update has
    // nowhere to go.
    auto stranger = std::make_shared<host::RoomUser>();
    stranger->id = 99;
    // Replaces the whole set of changed fields before sending, so the handler sees exactly the
    // ones named in the call, and empties the posts so each check below sees only its own.
    auto update = [&](const std::shared_ptr<host::RoomUser>& user, std::set<int> fields) {
        user->updatedFields = std::move(fields);
        posts.clear();
        sessionEvent("EVENT_USER_UPDATE", {user});
    };
    // The value is set before the event because the event names only the field; the number in the
    // post is read from the user.
    other->wealth = 500;
    update(other, {host::UserGameFields::WEALTH});
    ASSERT_THAT(postedIds(), ElementsAre(E::E_EVENT_UPDATE_WEALTH.id));
    EXPECT_EQ(lastPayload(E::E_EVENT_UPDATE_WEALTH)->view, 2);
    EXPECT_EQ(lastPayload(E::E_EVENT_UPDATE_WEALTH)->value, 500);

    update(stranger, {host::UserGameFields::WEALTH});
    EXPECT_THAT(posts, IsEmpty()) << "a user who is not seated";

    other->charm = 12;
    update(other, {host::UserGameFields::CHARM});
    ASSERT_THAT(postedIds(), ElementsAre(E::E_EVENT_UPDATE_CHARM.id));
    EXPECT_EQ(lastPayload(E::E_EVENT_UPDATE_CHARM)->value, 12);

    // A new face posts only that the face changed, and the seat keeps the same user object.
    other->faceId = 3;
    update(other, {host::UserGameFields::FACE_ID});
    EXPECT_THAT(postedIds(), ElementsAre(E::EVENT_USER_FACE.id));
    EXPECT_EQ(TrelMoor::GameDataProbe::state(store())._userData[2].gameUser, other);

    other->score = 70;
    update(other, {host::UserGameFields::SCORE});
    EXPECT_THAT(posts, IsEmpty()) << "other players' scores are not posted";

    // The same score update that was silent for the other player is posted for the player, at view
    // 1.
    me()->score = 90;
    update(me(), {host::UserGameFields::SCORE});
    ASSERT_THAT(postedIds(), ElementsAre(E::E_EVENT_UPDATE_SCORE.id));
    EXPECT_EQ(lastPayload(E::E_EVENT_UPDATE_SCORE)->view, 1);
    EXPECT_EQ(lastPayload(E::E_EVENT_UPDATE_SCORE)->value, 90);

    // Without the host's charm field, charm changes stay silent.
    host().disable("UserGameFields", "CHARM");
    // This call posted an event earlier in the test, so the silence can come only from the
    // disabled host field.
    update(other, {host::UserGameFields::CHARM});
    EXPECT_THAT(posts, IsEmpty());
}

// --- guarded handlers ---

TEST_F(GameDataSeatsTest, GuardedHandlersDropTheirEventsWhileDisconnected)
{
    Table table;
    table.kind = host::ScoreType::AUDITION;
    openTable(table);
    // The game id matches the one questList writes, so quest 1 is taken in and can be looked up at
    // the end.
    host().configMgr().gameId = kGameId;
    tasks().handleAllTask(true, questList(1), std::nullopt);
    // From here on the store counts as disconnected. The posts are emptied afterwards so that
    // those from loading the quest do not mix with the check.
    frameEvent("EVENT_FRAME_RESET");
    posts.clear();
    me()->updatedFields = {host::UserGameFields::SCORE};
    sessionEvent("EVENT_USER_UPDATE", {me()});
    // The codes for sitting down, cost query and purchases are failing ones, which post a text
    // while connected, as the tests above show. Silence here therefore comes from the guard and
    // not from the code.
    sessionEvent("USER_SITDOWN", {int64_t(4)});
    sessionEvent("EVENT_UPDATE_QUEST_PROGRESS", {int64_t(1), int64_t(2), int64_t(3), int64_t(4)});
    sessionEvent("EVENT_USER_ITEM_TOTAL_COST_RESULT", {int64_t(2003), int64_t(1)});
    sessionEvent("EVENT_USER_ITEM_BUY_RESULT", {int64_t(4)});
    sessionEvent("EVENT_MATCH_RESULT", {int64_t(0), HostValue::fields({{"rewardId", int64_t(1)}, {"rewardName", "wealth|5"}})});
    sessionEvent("EVENT_MATCH_ENDED", {int64_t(1)});
    sessionEvent("EVENT_USER_STATUS_UPDATED", {me()});
    frameEvent("EVENT_BUY_ITEM", {int64_t(4)});
    frameEvent("EVENT_USE_ITEM", {int64_t(0), int64_t(1)});
    EXPECT_THAT(posts, IsEmpty());
    // The status is still the 1 that questList gave, so the progress event did not reach the quest
    // behind the empty bus either.
    EXPECT_EQ(TaskManager::status(*tasks().findTask(1)), 1) << "no progress while disconnected";

    // The seat count and the table-again ones still run.
    sessionEvent("EVENT_MATCHING_CHAIR_USER_COUNT_UPDATE", {int64_t(3)});
    sessionEvent("EVENT_USER_MATCH_TABLE_AGAIN", {int64_t(2)});
    EXPECT_THAT(postedIds(), ElementsAre(E::E_EVENT_MATCH_USER_CNT.id, E::E_EVENT_MATCHTBL_AGAIN.id));
}

// --- seat swaps, stand-up, kicks, messages ---

TEST_F(GameDataSeatsTest, SeatSwapAnswersReadTheOwnerAgain)
{
    openTable();
    store().setSwapSit(true);
    // The owner is changed on the session's table and not named in the event, so the new view can
    // come only from reading the table again. Chair 2 is view 3.
    session->GetTable()->ownerChairId = 2;
    // The first argument says whether the swap was accepted. Even a refusal ends the pending swap
    // and refreshes the owner; it just posts nothing.
    frameEvent("EVENT_SEAT_EXCHANGE_ANS", {false, int64_t(1), int64_t(0)});
    EXPECT_FALSE(store().isSwapSit());
    EXPECT_EQ(TrelMoor::GameDataProbe::state(store())._ownerViewid, 3);
    EXPECT_THAT(posts, IsEmpty());
    // An accepted answer passes both chairs on as chairs, not views: first the one that answered,
    // then the one that asked.
    frameEvent("EVENT_SEAT_EXCHANGE_ANS", {true, int64_t(1), int64_t(0)});
    ASSERT_THAT(postedIds(), ElementsAre(E::E_SEAT_EXCHANGE_ANS.id));
    EXPECT_EQ(lastPayload(E::E_SEAT_EXCHANGE_ANS)->resChairId, 1);
    EXPECT_EQ(lastPayload(E::E_SEAT_EXCHANGE_ANS)->reqChairId, 0);
}

TEST_F(GameDataSeatsTest, KicksAndPopUpMessages)
{
    openTable();
    frameEvent("EVENT_KICKED_BY_SYSTEM", {int64_t(1)});
    EXPECT_EQ(manager().getKickedOutReason(), 1);
    frameEvent("EVENT_SYS_MSG", {int64_t(0), int64_t(host::GameDefine::MSG_FLAG_SHOW_INFO), "info"});
    // This covers both events so far: the kick only stores its reason with the manager, and the
    // information message lacks the popup flag.
    EXPECT_THAT(posts, IsEmpty());
    // The percent sign must reach the box unchanged, as in the chat lines.
    frameEvent("EVENT_SYS_MSG", {int64_t(0), int64_t(host::GameDefine::MSG_FLAG_SHOW_POPUP), "50% off"});
    ASSERT_THAT(postedIds(), ElementsAre(E::E_EVENT_SHOW_MSG_BOX.id));
    EXPECT_EQ(lastPayload(E::E_EVENT_SHOW_MSG_BOX)->text, "50% off");
}

// A value of the wrong kind must not stop a handler. It becomes the default of the expected kind:
// no user, empty text, 0 or no callback, and the event is still posted.
TEST_F(GameDataSeatsTest, HostValuesOfAnotherKindReachTheHandlersAsDefaults)
{
    openTable();
    frameEvent("EVENT_USER_READY", {int64_t(7)});
    frameEvent("EVENT_USER_CHAT", {"not a record"});
    frameEvent("EVENT_STAND_UP_REQ", {int64_t(3), HostValue::list({}), "five", HostValue::list({})});
    // No quest is loaded in this test, and the list below confirms that this event adds no fourth
    // post.
    sessionEvent("EVENT_UPDATE_QUEST_PROGRESS", {int64_t(5), int64_t(1), int64_t(0), "three"});
    ASSERT_THAT(postedIds(), ElementsAre(E::EVENT_USER_READY.id, E::E_GAME_USER_CHAT.id, E::E_STAND_UP_REQ.id));
    EXPECT_EQ(posts[0].as<BusPayload::View>()->view, GameData::INVALID_VIEW) << "no user, no seat";
    EXPECT_EQ(posts[1].as<BusPayload::Chat>()->text, "");
    EXPECT_EQ(posts[1].as<BusPayload::Chat>()->view, GameData::INVALID_VIEW);
    const auto* request = posts[2].as<BusPayload::StandUpRequest>();
    EXPECT_FALSE(request->user);
    EXPECT_EQ(request->msg, "");
    EXPECT_EQ(request->leftSecond, 0);
    EXPECT_FALSE(request->ansRequest);
}

// --- hall relays ---

TEST_F(GameDataSeatsTest, HallAnswersReachTheTaskManagerOnlyWhenUsable)
{
    openTable();
    host().configMgr().gameId = kGameId;
    const nlohmann::json ok = {{"IsSuccess", true}, {"Data", {1}}};
    const nlohmann::json failed = {{"IsSuccess", false}};
    const nlohmann::json chances = {{"IsSuccess", true}, {"Lottery", {{{"Id", 10}, {"Count", 2}}}}};
    // The first argument of decode tells whether the request itself went through. The unusable
    // answers below come in three kinds: the request failed, the body is empty, or the body says
    // IsSuccess false.
    hallEvent(H::EVENT_TASK, hall::WebAnswer::decode(false, questList(5)), std::optional<int>(1));
    hallEvent(H::EVENT_TASK, hall::WebAnswer::decode(true, nlohmann::json()), std::optional<int>(1));
    hallEvent(H::EVENT_TASK, hall::WebAnswer::decode(true, failed), std::optional<int>(1));
    hallEvent(H::EVENT_USER_LOGIN_INFO, hall::WebAnswer::decode(false, chances));
    hallEvent(H::EVENT_USER_LOGIN_INFO, hall::WebAnswer::decode(true, nlohmann::json::object()));
    hallEvent(H::EVENT_LOTTERY_BTN_CLICK, hall::WebAnswer::decode(true, nlohmann::json()));
    hallEvent(H::EVENT_TASK_ONE_KEY_COLLECTION, hall::WebAnswer::decode(false, ok));
    // The seven answers together must leave no trace, neither on the bus nor in the task list.
    EXPECT_THAT(posts, IsEmpty());
    EXPECT_EQ(tasks().taskCount(), 0u);

    // The same events with usable answers. The order matters for the lottery: the login
    // information sets 2 chances, and the draw takes one, which leaves the 1 checked below.
    hallEvent(H::EVENT_TASK, hall::WebAnswer::decode(true, questList(5)), std::optional<int>(1));
    hallEvent(H::EVENT_USER_LOGIN_INFO, hall::WebAnswer::decode(true, chances));
    hallEvent(H::EVENT_LOTTERY_BTN_CLICK, hall::WebAnswer::decode(false, ok)); // a draw that did not arrive still counts
    hallEvent(H::EVENT_TASK_ONE_KEY_COLLECTION, hall::WebAnswer::decode(true, ok));
    // The count arrives as a list here; its first entry, 3, replaces the quest's starting count of
    // 0.
    sessionEvent("EVENT_UPDATE_QUEST_PROGRESS", {int64_t(5), int64_t(1), int64_t(1), HostValue::list({int64_t(3)})});
    EXPECT_EQ(tasks().taskCount(), 1u);
    EXPECT_EQ(tasks().getLottryCount(), 1);
    EXPECT_EQ(TaskManager::currentCount(*tasks().findTask(5)), 3) << "the first of a listed count";
    EXPECT_EQ(countPosts(E::EVENT_GET_ALLTASK), 1u);
    EXPECT_EQ(countPosts(E::E_EVENT_WEB_TASK_REWARD), 1u);
    EXPECT_EQ(countPosts(E::EVENT_UPDATE_QUEST_PROGRESS), 1u);
}

TEST_F(GameDataSeatsTest, HallRelaysToTheTable)
{
    openTable();
    // Only the achievement answer has a body to be checked, and it is dropped when the request
    // failed. The other two events carry no data and are passed on as they are.
    hallEvent(H::EVENT_ACHIEVEMENT_ITEM_INFO, hall::WebAnswer::decode(false, nlohmann::json{{"a", 1}}));
    EXPECT_THAT(posts, IsEmpty());
    hallEvent(H::EVENT_ACHIEVEMENT_ITEM_INFO, hall::WebAnswer::decode(true, nlohmann::json{{"a", 1}}));
    hallEvent(H::EVENT_GAME_RECHARGED_CALL_BACK);
    hallEvent(H::EVENT_CONTACT_USER_UPDATE);
    EXPECT_THAT(postedIds(), ElementsAre(E::EVENT_ACH_ITEM_INFO.id, E::EVENT_GAME_RECHARGE_CALLBACK.id,
                                 E::EVENT_FRIEND_UPDATA.id));
}

} // namespace
} // namespace TrelMoor

namespace TrelMoor {
namespace {

// Outside auto-matched tables the game ends whether or not the host granted the stand-up; a
// refusal only adds a log line.
TEST_F(GameDataSeatsTest, ASafeStandUpEndsTheCardGameOutsideAutoMatchedTables)
{
    struct Case {
        const char* name;
        uint32_t roomOption;
        bool success;
        bool ends;
    };
    const uint32_t autoMatch = host::GameDefine::ROOM_OPT_MATCH_TABLE_FOR_USER | host::GameDefine::ROOM_OPT_SERVER_CTRL_SIT;
    const Case cases[] = {
        {"classic, done", 0, true, true},
        {"classic, refused", 0, false, true},
        {"auto-matched, done", autoMatch, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        Table table;
        table.roomOption = c.roomOption;
        openTable(table);
        // Taken before the event, so that the same client can be asked afterwards even if the
        // store has let go of it.
        auto held = store().getClient();
        printed.clear();
        frameEvent("EVENT_SAFE_STAND_UP", {c.success});
        EXPECT_EQ(held->IsPurged(), c.ends);
        EXPECT_EQ(host().calls().count("GameAppRuntime", "Exit"), c.ends ? 1u : 0u);
        EXPECT_EQ(printedLine("safe stand-up was refused"), !c.success);
    }
}

TEST_F(GameDataSeatsTest, TheOtherPlayersFramesComeFromTheirValidSlots)
{
    openTable();
    client().SetGameScene(0);
    client().post("EVENT_GAME_SCENE_OPCODE", {packet(0, TrelMoor::msg::Scene{})});
    pump();
    // The clock stands at 1000, so an expiry of 2000 is still ahead and one of 10 is past.
    host().setNow(1000);
    TrelMoor::msg::AllUseTool body;
    // An entry holds slot, item, expiry and count, and the outer index is the chair. For chair 1,
    // at view 2, item 501 counts because it has not expired, though its count is 0. Item 502 has
    // neither time nor count left.
    body.slots[1] = {{GameData::SLOT_HEAD_FRAME, 501, 2000, 0}, {GameData::SLOT_CARD_FRAME, 502, 10, 0}};
    // For chair 2, at view 3, item 503 has expired but has 2 uses left, which is enough. Item 504
    // is valid but sits in a slot that is neither frame, so it must leave both fields alone.
    body.slots[2] = {{GameData::SLOT_CARD_FRAME, 503, 10, 2}, {23999, 504, 2000, 1}};
    posts.clear();
    tableMessage(206, body);
    ASSERT_THAT(postedIds(), ElementsAre(E::EVENT_ALL_USE_TOOL.id));
    EXPECT_EQ(TrelMoor::GameDataProbe::state(store())._userData[2].frame, 501u);
    EXPECT_EQ(TrelMoor::GameDataProbe::state(store())._userData[2].cardFrame, 0u) << "expired and used up";
    EXPECT_EQ(TrelMoor::GameDataProbe::state(store())._userData[3].cardFrame, 503u) << "expired but still counted";
    EXPECT_EQ(TrelMoor::GameDataProbe::state(store())._userData[3].frame, 0u);
}

} // namespace
} // namespace TrelMoor
