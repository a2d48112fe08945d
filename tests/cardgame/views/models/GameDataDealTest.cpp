// The store's table snapshot, reconnect, quick phrases and doubling query, through the real
// client: table messages made by the simulated server's writers, frame events through the host.
#include "ServedTableFixture.h"
#include "TableTexts.h"
#include "support/GameDataProbe.h"

#include "cardgame/TrelMoorTable.h"
#include "cardgame/conf/GameShare.h"
#include "cardgame/views/GameConfigMgr.h"

#include "engine/platform/AudioEngine.h"

#include <gmock/gmock.h>

#include <algorithm>

namespace TrelMoor {
namespace {

using ::testing::ElementsAre;
namespace E = GameEvents;
namespace GS = GameShare;

// Gives the position of the first match, or ids.size() when the id is missing. A missing id
// therefore sorts after every real one, and a caller must compare the result with the size before
// using it as an index.
std::ptrdiff_t indexOf(const std::vector<std::string>& ids, std::string_view id)
{
    return std::find(ids.begin(), ids.end(), id) - ids.begin();
}

// --- reconnect on a played table, in every phase ---

struct DropCase {
    const char* name;
    int phase;
    bool chaoDi;
    bool doubling;
    uint8_t packs;
    uint16_t chair;
};

// Each DropCase plays a real hand up to one phase, cuts the connection there, reconnects, and then
// compares the store with the client again.
class ReconnectTest : public testing::ServedTableFixture, public ::testing::WithParamInterface<DropCase> {};

TEST_P(ReconnectTest, TheSnapshotRebuildsTheStoreByViewAfterAReconnect)
{
    const DropCase& c = GetParam();
    sim::TableSettings settings;
    settings.chaoDi = c.chaoDi;
    settings.doubling = c.doubling;
    settings.packs = c.packs;
    settings.seed = 11;
    openServed(settings, c.chair);
    server->setAutoReady(true);
    client().SendGetReady();
    // The Free case waits for the table between hands, after one hand is finished. The other
    // phases are caught inside the first hand, when none is finished yet. The same number serves
    // at the end of the test to ask for exactly one more hand.
    const int hand = c.phase == GS::GAME_SCENE_FREE ? 1 : 0;
    ASSERT_TRUE(runUntil([&] { return server->handsPlayed() == hand && server->phase() == c.phase; }))
        << "never reached phase " << c.phase;
    director().stepFrames(2);

    // Switched off before the drop and on again only after expectStoreHoldsClient has compared
    // both sides once the snapshot is in. In between, the store is not expected to match the
    // client.
    checking = false;
    server->dropConnection();
    director().stepFrames(2);
    frameEvent("EVENT_FRAME_RESET");
    EXPECT_TRUE(TrelMoor::GameDataProbe::state(store())._isDisConnected);
    EXPECT_EQ(postedIds().back(), E::E_EVENT_RESET.id);

    // Dropped while disconnected, not kept for later.
    posts.clear();
    sessionEvent("EVENT_USER_ITEM_BUY_RESULT", {int64_t(1)});
    EXPECT_TRUE(posts.empty());

    // The session has to be connected again before the frame reports EVENT_FRAME_REINIT. The posts
    // were cleared while the connection was down, so the ids read below belong to the reconnect
    // alone.
    session->Connect(0);
    frameEvent("EVENT_FRAME_REINIT");
    director().stepFrames(3);
    EXPECT_FALSE(TrelMoor::GameDataProbe::state(store())._isDisConnected);
    const auto ids = postedIds();
    const auto reinit = indexOf(ids, E::E_EVENT_REINIT.id);
    const auto snapshot = indexOf(ids, E::EVENT_FRAME_INIT_COMPLETE.id);
    // This must stop the test on failure, because the position is used as an index a few lines
    // further on.
    ASSERT_LT(snapshot, std::ptrdiff_t(ids.size())) << "no snapshot after the reconnect";
    // A missing reinit notice fails here as well, since indexOf would then return the size, which
    // is larger than any snapshot position.
    EXPECT_LT(reinit, snapshot);
    EXPECT_EQ(countPosts(E::EVENT_FRAME_INIT_COMPLETE), 1u);
    EXPECT_EQ(ids[size_t(snapshot - 1)], E::EVENT_GAP_STATE.id) << "the deal reset comes first";
    expectStoreHoldsClient("after the snapshot");
    checking = true;
    EXPECT_EQ(client().GetGameScene(), c.phase);
    if (c.phase == GS::GAME_SCENE_FREE) {
        EXPECT_EQ(TrelMoor::GameDataProbe::state(store())._bankerMainValue, 2);
        EXPECT_EQ(TrelMoor::GameDataProbe::state(store())._playerMainValue, 2);
        EXPECT_FALSE(store().isCustomChat());
    }
    // The seats came back from the table.
    for (uint16_t v = 2; v <= 4; ++v)
        EXPECT_TRUE(TrelMoor::GameDataProbe::state(store())._userData[v].gameUser) << "view " << v;

    player->resume();
    // For the Free case this means a second finished hand (1 + 1), for the others the first (0 +
    // 1), so the interrupted hand must really be played to its end.
    ASSERT_TRUE(runUntil([&] { return server->handsPlayed() == hand + 1; })) << "the table stalled after the reconnect";
}

// The values are name, phase, chaoDi, doubling, packs and chair. The ChaoDi and Doubling cases
// turn on the setting that belongs to the phase they wait for. Chairs 0 to 3 all occur, so the
// chair-to-view mapping is tried from each seat.
INSTANTIATE_TEST_SUITE_P(Phases, ReconnectTest,
    ::testing::Values(DropCase{"Free", GS::GAME_SCENE_FREE, false, false, 2, 0},
        DropCase{"OverCalling", GS::GAME_SCENE_FANZHU, false, false, 2, 1},
        DropCase{"Burying", GS::GAME_SCENE_HIDECARD, false, false, 3, 2},
        DropCase{"Playing", GS::GAME_SCENE_PLAY, false, false, 2, 3},
        DropCase{"PlayingThreePacks", GS::GAME_SCENE_PLAY, true, false, 3, 1},
        DropCase{"ChaoDi", GS::GAME_SCENE_CHAODI, true, false, 2, 0},
        DropCase{"Doubling", GS::GAME_SCENE_DOUBLE_TIMES, false, true, 2, 2}),
    [](const auto& info) { return std::string(info.param.name); });

// --- snapshot and reconnect without a server ---

class SnapshotTest : public testsupport::TableFixture {};

// With no chair there is no table to rebuild from. The store still resets its deal, but it must
// not announce a snapshot, and the user placed by hand in view 3 must remain the very same object.
TEST_F(SnapshotTest, WithoutATableNothingIsAnnouncedAndTheSeatsStay)
{
    Table table;
    table.chair = GameData::INVALID_CHAIR;
    openTable(table);
    auto shown = std::make_shared<host::RoomUser>();
    shown->id = 9;
    store().setUserData(3, shown);
    frameEvent("FRAME_INIT_COMPLETE");
    // Only the deal reset's own notice.
    EXPECT_THAT(postedIds(), ElementsAre(E::EVENT_GAP_STATE.id));
    EXPECT_EQ(TrelMoor::GameDataProbe::state(store())._userData[3].gameUser, shown);
}

// The player sits on chair 0 and only chairs 1 and 2 are filled, so one of the four is missing. On
// the reconnect the store gives the table up: it stands the player up, returns the client to the
// free scene, empties the other views and asks for a new match.
TEST_F(SnapshotTest, AnAutoMatchedTableThatLostAPlayerIsLeftOnReconnect)
{
    Table table;
    table.roomOption = host::GameDefine::ROOM_OPT_MATCH_TABLE_FOR_USER | host::GameDefine::ROOM_OPT_SERVER_CTRL_SIT;
    table.chair = 0;
    openTable(table);
    ASSERT_TRUE(store().isAutoMatchTable());
    for (uint16_t chair = 1; chair <= 2; ++chair)
        store().setUserData(store().viewOfChair(chair), seatOther(chair, 20 + chair));
    // Puts the client into a running game first, so that finding the free scene at the end proves
    // the store changed it.
    client().SetGameScene(GS::GAME_SCENE_PLAY);

    frameEvent("EVENT_FRAME_RESET");
    frameEvent("EVENT_FRAME_REINIT");
    EXPECT_THAT(postedIds(), ElementsAre(E::E_EVENT_RESET.id, E::E_EVENT_MATCHTBL_AGAIN.id, E::E_EVENT_CLEAN_RESULT.id,
                                 E::E_EVENT_REINIT.id));
    ASSERT_TRUE(lastPayload(E::E_EVENT_MATCHTBL_AGAIN));
    // The payload is an optional reason. A table given up on reconnect carries none, unlike one
    // broken up by a session event, which passes its reason number along.
    EXPECT_FALSE(lastPayload(E::E_EVENT_MATCHTBL_AGAIN)->has_value());
    EXPECT_EQ(host().calls().count("GameFrame", "SendSafeStandUp"), 1u);
    EXPECT_EQ(host().calls().count("GameFrame", "SendFrameInit"), 1u);
    EXPECT_EQ(client().GetGameScene(), GS::GAME_SCENE_FREE);
    for (uint16_t v = 2; v <= 4; ++v)
        EXPECT_FALSE(TrelMoor::GameDataProbe::state(store())._userData[v].gameUser) << "view " << v;
    EXPECT_TRUE(TrelMoor::GameDataProbe::state(store())._userData[1].gameUser);
}

// The counterpart of the test before: with chairs 1 to 3 filled beside the player nobody is
// missing, so the store keeps the seat and only requests the frame data.
TEST_F(SnapshotTest, AFullAutoMatchedTableOnlyAsksForTheTableAgain)
{
    Table table;
    table.roomOption = host::GameDefine::ROOM_OPT_MATCH_TABLE_FOR_USER | host::GameDefine::ROOM_OPT_SERVER_CTRL_SIT;
    openTable(table);
    for (uint16_t chair = 1; chair <= 3; ++chair)
        seatOther(chair, 20 + chair);
    frameEvent("EVENT_FRAME_RESET");
    frameEvent("EVENT_FRAME_REINIT");
    EXPECT_THAT(postedIds(), ElementsAre(E::E_EVENT_RESET.id, E::E_EVENT_REINIT.id));
    EXPECT_EQ(host().calls().count("GameFrame", "SendSafeStandUp"), 0u);
    EXPECT_EQ(host().calls().count("GameFrame", "SendFrameInit"), 1u);
}

// Without a chair there is nothing to ask the frame for, so the reconnect sends a sit request in
// place of SendFrameInit.
TEST_F(SnapshotTest, WithoutATableTheReconnectAsksToSitAnywhere)
{
    Table table;
    table.chair = GameData::INVALID_CHAIR;
    openTable(table);
    frameEvent("EVENT_FRAME_RESET");
    frameEvent("EVENT_FRAME_REINIT");
    EXPECT_THAT(postedIds(), ElementsAre(E::E_EVENT_RESET.id, E::E_EVENT_REINIT.id));
    EXPECT_EQ(host().calls().count("RoomSession", "SendSitdown"), 1u);
    EXPECT_EQ(host().calls().count("GameFrame", "SendFrameInit"), 0u);
}

// --- quick phrases, emoticons, doubling query ---

class TableMessageTest : public testsupport::TableFixture {
protected:
    // A table whose scene message has arrived, so the client takes table messages.
    void openSeated(uint16_t chair)
    {
        testing::prepareTableTexts(loader);
        Table table;
        table.chair = chair;
        openTable(table);
        sceneMessage(TrelMoor::msg::Scene{});
        // Drops what opening the table and the scene message posted, so each test counts only the
        // posts of its own messages.
        posts.clear();
    }
    std::string text(std::string_view key, int index) { return testing::tableText(loader, key, index); }
};

// Ids 101 to 113 are phrases numbered from 1, so 113 is phrase 13. The neighbours 100 and 114, and
// 255, must neither post nor play anything. Id 7 is posted as an emoticon without sound.
TEST_F(TableMessageTest, QuickPhrasesAndEmoticons)
{
    openSeated(0);
    auto woman = seatOther(1, 31);
    woman->gender = host::GenderType::FEMALE;
    seatOther(2, 32);
    struct Case {
        uint16_t chair;
        uint8_t id;
        std::string_view posted; // "" nothing
        uint16_t view;
        const char* voice;  // part of the voice path played, "" none
    };
    // The player is on chair 0, so chair 1 shows in view 2 and chair 2 in view 3. Only the user on
    // chair 1 is set to female, hence the woman's voice for that row alone.
    const Case cases[] = {
        {2, 7, E::E_EVENT_USER_BAOZI.id, 3, ""},
        {1, 103, E::E_GAME_USER_CHAT.id, 2, "voice/woman/chat_3"},
        {2, 101, E::E_GAME_USER_CHAT.id, 3, "voice/man/chat_1"},
        {0, 113, E::E_GAME_USER_CHAT.id, 1, "voice/man/chat_13"},
        {0, 100, "", 0, ""},
        {0, 114, "", 0, ""},
        {0, 255, "", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.id));
        posts.clear();
        // The log is emptied for each row, so the single playEffect expected below can only come
        // from this message.
        engine::AudioEngine::instance().clearLog();
        tableMessage(135, TrelMoor::msg::ShortMsg{c.chair, c.id});
        const auto& audio = engine::AudioEngine::instance().callLog();
        if (c.posted.empty()) {
            EXPECT_TRUE(posts.empty());
            EXPECT_TRUE(audio.empty());
            continue;
        }
        ASSERT_EQ(postedIds(), std::vector<std::string>{std::string(c.posted)});
        if (c.posted == E::E_EVENT_USER_BAOZI.id) {
            EXPECT_EQ(lastPayload(E::E_EVENT_USER_BAOZI)->view, c.view);
            EXPECT_EQ(lastPayload(E::E_EVENT_USER_BAOZI)->value, c.id);
            EXPECT_TRUE(audio.empty());
            continue;
        }
        const auto* chat = lastPayload(E::E_GAME_USER_CHAT);
        EXPECT_EQ(chat->view, c.view);
        // The search is for "woman" because that word contains "man", and a search for the shorter
        // one would match both voices.
        const bool female = std::string_view(c.voice).find("woman") != std::string_view::npos;
        EXPECT_EQ(chat->text, text(female ? "CHAT_STRING_FEMALE" : "CHAT_STRING_MALE", c.id - 100));
        EXPECT_FALSE(chat->text.empty());
        ASSERT_EQ(audio.size(), 1u);
        EXPECT_EQ(audio[0].op, "playEffect");
        EXPECT_NE(audio[0].path.find(c.voice), std::string::npos) << audio[0].path;
        EXPECT_FALSE(audio[0].loop);
    }
    EXPECT_TRUE(TrelMoor::GameDataProbe::state(store())._chatMsg.empty()) << "phrases stay out of the chat history";
}

// The player on chair 1 has 2. The opponents are chairs 0 and 2 with 3 and 1, mean 2, so the
// answer is 2 * 2 = 4. The partner on chair 3 does not count: a mean over all three others would
// give 5/3 and a different result.
TEST_F(TableMessageTest, TheDoublingQueryIsThePlayersMultiplierTimesTheOpponentsMean)
{
    openSeated(1); // views 1..4 are chairs 1, 2, 3, 0
    TrelMoor::msg::DoubleTimesResult body;
    body.final = true;
    body.gameTimes = {3, 2, 1, 1}; // by chair: views 1..4 get 2, 1, 1, 3
    body.flag = {1, 1, 0, 0};
    tableMessage(136, body);
    // Cleared after the server's message, so the one E_EVENT_RESULT_TIME_INFO counted below is
    // posted by the query itself, which marks it as not live.
    posts.clear();
    EXPECT_DOUBLE_EQ(store().getDoubleTimesResult(), 4);
    ASSERT_EQ(countPosts(E::E_EVENT_RESULT_TIME_INFO), 1u);
    const auto* info = lastPayload(E::E_EVENT_RESULT_TIME_INFO);
    EXPECT_EQ(info->times, (std::array<int64_t, 4>{2, 1, 1, 3}));
    EXPECT_EQ(info->flags, (std::array<int64_t, 4>{1, 0, 0, 1}));
    EXPECT_FALSE(info->live);
}

} // namespace
} // namespace TrelMoor
