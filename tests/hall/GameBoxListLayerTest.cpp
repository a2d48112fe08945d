// The private-table dialog on the host stand-in and a scripted web API: my tables and their
// updates, sharing, the round records with paging, round lists and replays.
#include "hall/ui/GameBoxListLayer.h"

#include "HallUiFixture.h"
#include "engine/network/HttpClient.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "hall/common/WebRecordDecode.h"
#include "hall/config/ClientString.h"
#include "hall/config/HallConfigMgr.h"
#include "hall/core/TmApiRequest.h"
#include "hall/init/HallStartup.h"
#include "hall/mgrs/HallEventType.h"
#include "hall/ui/ToastLayer.h"
#include "host/GameAppInfo.h"
#include "host/GameBoxInfo.h"
#include "host/GameInfo.h"
#include "host/fake/FakeAppDelegate.h"
#include "host/fake/FakeGameAppRuntime.h"
#include "host/fake/FakeConfigMgr.h"
#include "host/fake/FakeMyself.h"
#include "host/fake/FakeObjectMgr.h"
#include "host/fake/FakePlazaController.h"
#include "host/fake/FakePluginMgr.h"
#include "support/GoldenPicture.h"
#include "support/ScriptedWebServer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <fstream>

namespace hall {
namespace {

using Json = nlohmann::json;
using ::testing::HasSubstr;

// Tables are created and records begin at this moment, so expected texts such as "12:00:00" and
// "2026-01-01 12:10:00" hold only while the dialog formats times at UTC+8.
constexpr int64_t kNoon = 1767240000; // 2026-01-01 04:00 UTC, 12:00 at UTC+8

class GameBoxListLayerTest : public testing::HallUiFixture {
protected:
    void SetUp() override
    {
        HallUiFixture::SetUp();
        web = std::make_unique<testsupport::ScriptedWebServer>();
        // The server has to exist before this line, since the API object is given its base address
        // here.
        theTmApiRequest().load(web->baseUrl(), "");
        // These two ids return in the share address as gameid=230 and appid=7, and 230 is also the
        // game asked for when no game list is registered.
        host().configMgr().gameId = 230;
        host().configMgr().appId = 7;
        addGame(230, "升级");
        addGame(225, "掼蛋");
        theHallConfigMgr()._webSiteUrl = "https://share.test/";
        // An empty but successful default answer, so tests that don't care about records can open
        // the dialog without scripting one.
        web->answer("/v2/GameBox/RoundLogs", {200, R"({"IsSuccess":true,"Data":[]})", {}});
    }
    void TearDown() override
    {
        // The order matters: the dialog goes first, then the HTTP client, and the server last, so
        // the client is gone before the server it talks to.
        dialog.reset();
        engine::HttpClient::instance().reset();
        web.reset();
        HallUiFixture::TearDown();
    }

    // Makes a game known to the lobby. Tests use an id that was not added, such as 999, to get a
    // table or a list entry whose game has no name here.
    void addGame(uint32_t id, std::string name)
    {
        auto game = std::make_shared<host::GameInfo>();
        game->id = id;
        game->name = std::move(name);
        host().objectMgr().games[id] = game;
    }
    // The returned pointer is the same object the host holds, so a test that changes a field
    // changes the host's data too, without the dialog being told. With the default flag the row
    // shows the waiting text, which the update test relies on.
    std::shared_ptr<host::GameBoxInfo> addBox(uint32_t code, uint32_t gameId = 230, int flag = 0, uint32_t users = 2)
    {
        auto box = std::make_shared<host::GameBoxInfo>();
        box->boxCode = code;
        box->gameId = gameId;
        box->createTime = kNoon;
        box->tableFlag = flag;
        box->userCount = users;
        box->settleContent = "8局";
        host().myself().gameBoxes[code] = box;
        return box;
    }
    // Registers the app that a round's replay button depends on. Passing an empty entry gives an
    // app that exists but offers no replay, which is a different case from having no app for the
    // game.
    void addReplayApp(uint32_t gameId, std::string entry = "TrelMoor.views.RePlayEntry")
    {
        auto app = std::make_shared<host::GameAppInfo>();
        app->gameId = gameId;
        app->replayEntry = std::move(entry);
        host().plazaController().apps[gameId] = app;
    }

    // Creates the dialog on the given page, 0 for my tables and 1 for the round records, and lets
    // it pop in. An answer must be scripted before this call to be the one the opening request
    // gets.
    void open(int page)
    {
        dialog = GameBoxListLayer::createWithData(page);
        scene->addChild(dialog);
        step(0.3); // popped in: the record request is on its way
        // Gives an undelayed answer time to come in. Tests that read record rows step once more
        // before they look.
        step(0.1);
    }
    // Replaces what the route answers from now on, so calling it again between two requests gives
    // the second one different records.
    void answerRecords(const Json& answer)
    {
        web->answer("/v2/GameBox/RoundLogs", {200, answer.dump(), {}});
    }

    engine::NodePtr widget(const std::string& name) const { return dialog->findDescendantByName(name); }
    // Yields null for a missing name or a widget of another type. Callers use the result directly,
    // so the name must belong to a list in the dialog.
    std::shared_ptr<engine::ListView> list(const std::string& name) const
    {
        return std::dynamic_pointer_cast<engine::ListView>(widget(name));
    }
    static std::string text(const engine::NodePtr& under, const std::string& name)
    {
        auto label = std::dynamic_pointer_cast<engine::Text>(under->findDescendantByName(name));
        return label ? label->getString() : "<none>";
    }
    static std::string background(const engine::NodePtr& row)
    {
        auto layout = std::dynamic_pointer_cast<engine::Layout>(row);
        return layout ? layout->getBackGroundImage().name() : "<none>";
    }
    // Asks the named node alone. A missing node counts as not shown, so a negative check also
    // passes for a name that doesn't exist; pair it with a positive check when renaming widgets.
    bool shown(const std::string& name) const
    {
        auto node = widget(name);
        return node && node->isVisible();
    }
    // Sends a touch to the middle of the widget instead of calling its handler, so hit testing is
    // covered as well. The assertion leaves just this helper: after a failure here the calling
    // test carries on.
    void tapNamed(const engine::NodePtr& under, const std::string& name)
    {
        auto node = under->findDescendantByName(name);
        ASSERT_TRUE(node) << name;
        tap(centreOf(*node));
        step(0.05);
    }
    // Plays the host's side of a table change. True means added or updated and false means
    // removed; the dialog decides from its own rows whether a table is new.
    void update(const std::shared_ptr<host::GameBoxInfo>& box, bool isAddOrUpdate)
    {
        theHallEventMgr().sendUiHandler(HallEventType::EVENT_UPDATE_GAMEBOXINFO, box, isAddOrUpdate);
    }
    // Reads one label from each row, top to bottom, so a single comparison checks both the order
    // and the number of rows.
    std::vector<std::string> column(const std::string& listName, const std::string& label)
    {
        std::vector<std::string> out;
        for (const auto& row : list(listName)->getItems())
            out.push_back(text(row, label));
        return out;
    }
    // Drags the overview up until it reports its end (or the drag runs out), as a finger does.
    void scrollOverviewToEnd()
    {
        // The drag ends as soon as the row count changes, so one call loads one further page at
        // most.
        auto overview = list("record_overview_list");
        const size_t before = overview->getItemCount();
        const auto box = overview->getWorldBoundingBox();
        // Starts 20 units above the list's lower edge, which leaves room to drag upwards.
        engine::Vec2 at{box.midX(), box.minY() + 20};
        events().touchBegan(at);
        // At most 60 moves of 25 units, 1500 in total. The limit ends the loop when there is
        // nothing left to load and the count stays the same.
        for (int i = 0; i < 60 && overview->getItemCount() == before; ++i) {
            at.y += 25;
            events().touchMoved(at);
        }
        events().touchEnded(at);
        step(0.05);
    }
    // Looks among the scene's children, not the dialog's, so toasts can still be counted after the
    // dialog has closed.
    size_t toasts(std::string_view text) const
    {
        size_t n = 0;
        for (const auto& child : scene->getChildren())
            if (auto toast = std::dynamic_pointer_cast<ToastLayer>(child))
                n += toast->text() == text;
        return n;
    }

    // Builds one record as the web API sends it. The game id is 64 bits wide so that tests can
    // pass negative and oversized values, and the number of save ids sets the number of rounds.
    static Json record(int64_t code, int64_t gameId = 230, std::vector<std::string> saveIds = {"rA1", ""})
    {
        Json players = Json::array();
        // The first name has eight characters on purpose: the overview is expected to cut it to
        // six and add two dots.
        const char* names[] = {"东家东家东家东家", "south", "西家", "north"};
        // Total scores by seat are -10, 0, 10 and 20, so a negative, a zero and positive values
        // all occur.
        for (int k = 0; k < 4; ++k)
            players.push_back({{"Nickname", names[k]}, {"ScoreDiff", (k - 1) * 10}});
        Json rounds = Json::array();
        for (size_t r = 0; r < saveIds.size(); ++r) {
            Json scores = Json::array();
            // A round's score encodes its place: round index times 100 plus the seat. Round 2,
            // seat 3 gives 1 * 100 + 3 = 103, so a mixed-up row or column shows in the number.
            for (int k = 0; k < 4; ++k)
                scores.push_back({{"ScoreDiff", int(r) * 100 + k}});
            // Round numbers count from 1 while the loop counts from 0, and each round begins 600
            // seconds after the one before, so the second starts at 12:10:00.
            rounds.push_back({{"CurrentRound", r + 1},
                              {"BeginTime", kNoon + 600 * int64_t(r)},
                              {"GameSaveId", saveIds[r]},
                              {"GameRoundsPlayers", scores}});
        }
        return {{"BoxCode", code}, {"BeginTime", kNoon}, {"GameId", gameId}, {"Players", players}, {"GameRounds", rounds}};
    }
    // Box codes run upwards from the first one: records(50, 2) gives 50 and 51. The codes then
    // tell rows apart in the order checks.
    static Json records(int64_t first, int count)
    {
        Json data = Json::array();
        for (int i = 0; i < count; ++i)
            data.push_back(record(first + i));
        return data;
    }
    // The same records as an earlier answer left them in the store.
    static BoxRecordList stored(int64_t first, int count)
    {
        // Goes through the real decoder instead of filling the structures by hand, so stored
        // records have the same form as fetched ones.
        BoxRecordAnswer answer;
        decodeWebRecord(Json{{"Data", records(first, count)}}, answer);
        return answer.Data;
    }
    std::string writable() const { return engine::FileUtils::instance().getWritablePath(); }

    std::unique_ptr<testsupport::ScriptedWebServer> web;
    // Shared with the scene. Holding it here lets a test check that a closed dialog has lost its
    // parent; a test that wants it destroyed must reset this as well.
    std::shared_ptr<GameBoxListLayer> dialog;
};

// --- my private tables ---

TEST_F(GameBoxListLayerTest, MyTablesAreFilledFromTheHostInItsOrder)
{
    addBox(100001, 230, host::GameDefine::BOX_TABLE_STATE_WAITING, 3);
    // Game 999 was never added, so this row has to fall back to the general client name. Its
    // playing state also covers the other state label.
    addBox(100002, 999, host::GameDefine::BOX_TABLE_STATE_PLAYING);
    open(0);
    auto rows = list("created_box_list")->getItems();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]->getTag(), 100001);
    EXPECT_EQ(text(rows[0], "num_text"), "1.");
    EXPECT_EQ(text(rows[1], "num_text"), "2.");
    // Backgrounds alternate by position, starting with item_bg_2 in the top row.
    EXPECT_EQ(background(rows[0]), "images/GameBoxList3/item_bg_2.png");
    EXPECT_EQ(background(rows[1]), "images/GameBoxList3/item_bg_1.png");
    EXPECT_EQ(text(rows[0], "box_id_text"), "100001");
    EXPECT_EQ(text(rows[0], "game_name_text"), "升级");
    EXPECT_EQ(text(rows[1], "game_name_text"), ClientString::STRING_CLIENT_NAME); // a game the lobby lacks
    EXPECT_EQ(text(rows[0], "settlement_text"), "8局");
    EXPECT_EQ(text(rows[0], "create_time_text"), "12:00:00");
    // The 3 is the user count given to addBox above.
    EXPECT_EQ(text(rows[0], "state_text_wait"), "等待中(3/4)");
    EXPECT_TRUE(rows[0]->findDescendantByName("state_text_wait")->isVisible());
    EXPECT_FALSE(rows[0]->findDescendantByName("state_text_start")->isVisible());
    EXPECT_FALSE(rows[1]->findDescendantByName("state_text_wait")->isVisible());
    EXPECT_TRUE(rows[1]->findDescendantByName("state_text_start")->isVisible());
    EXPECT_EQ(text(dialog, "created_count_text"), "2");
    EXPECT_FALSE(shown("tip_img"));
    EXPECT_TRUE(shown("list_panel"));
    EXPECT_TRUE(shown("created_list_bg"));
    EXPECT_FALSE(shown("record_list_bg"));
    EXPECT_TRUE(shown("created_list_btn"));
    EXPECT_FALSE(shown("record_list_btn"));
}

TEST_F(GameBoxListLayerTest, EveryShowOfMyTablesAsksTheLobbyAndARowTapJoins)
{
    addBox(100001);
    open(0);
    EXPECT_EQ(host().calls().count("PlazaSession", "SendUpdateBoxList"), 1u);
    // The tap lands on the tab's label. Going to the records must not ask the lobby for tables, so
    // the count stays at 1 until the tables are shown again.
    tapNamed(dialog, "record_list_label");
    EXPECT_TRUE(shown("record_list_bg"));
    EXPECT_FALSE(shown("created_list_bg"));
    EXPECT_EQ(host().calls().count("PlazaSession", "SendUpdateBoxList"), 1u);
    tapNamed(dialog, "created_list_label");
    EXPECT_EQ(host().calls().count("PlazaSession", "SendUpdateBoxList"), 2u);

    // Taps a plain label inside the row, which shows that the row takes touches falling on its
    // texts.
    tapNamed(list("created_box_list")->getItem(0), "settlement_text");
    auto joined = host().calls().last("PlazaController", "tryEnterGameBox");
    ASSERT_TRUE(joined);
    EXPECT_EQ(joined->args.i(0), 100001);
}

TEST_F(GameBoxListLayerTest, UpdatesInsertAtTheTopRenumberAndRemove)
{
    addBox(100001);
    addBox(100002);
    open(0);
    pump(); // the lobby's answers to the list request change nothing
    ASSERT_EQ(list("created_box_list")->getItemCount(), 2u);

    // The host holds the new table before the event is sent. Its code is the highest, yet it must
    // come out on top: position follows arrival, not the code.
    auto fresh = addBox(100003, 225);
    update(fresh, true);
    auto rows = list("created_box_list")->getItems();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(column("created_box_list", "box_id_text"), (std::vector<std::string>{"100003", "100001", "100002"}));
    EXPECT_EQ(column("created_box_list", "num_text"), (std::vector<std::string>{"1.", "2.", "3."}));
    // Backgrounds belong to positions, not tables: 100001 was the top row with item_bg_2 and takes
    // item_bg_1 when it moves to second place.
    EXPECT_EQ(background(rows[1]), "images/GameBoxList3/item_bg_1.png");
    EXPECT_EQ(background(rows[2]), "images/GameBoxList3/item_bg_2.png");
    EXPECT_EQ(text(dialog, "created_count_text"), "3");

    // An update that marks no field changes nothing, whichever row it is.
    for (uint32_t code : {100003u, 100002u}) {
        auto box = host().myself().gameBoxes[code];
        // This changes the host's own object, so the row must have kept its old text and must not
        // read the table again when the mask is empty.
        box->settleContent = "changed";
        box->updateMask.clear();
        update(box, true);
    }
    EXPECT_EQ(column("created_box_list", "settlement_text"), (std::vector<std::string>{"8局", "8局", "8局"}));
    EXPECT_EQ(list("created_box_list")->getItemCount(), 3u);
    auto marked = host().myself().gameBoxes[100002];
    // Only the player count is marked, yet the settlement text changed earlier is expected to
    // appear too: one marked field refreshes the row's other texts as well.
    marked->updateMask = {host::UpdateDefine::USER_BOX_FIELD_PLAYER_COUNT};
    marked->userCount = 4;
    update(marked, true);
    EXPECT_EQ(text(list("created_box_list")->getItem(2), "settlement_text"), "changed");
    EXPECT_EQ(text(list("created_box_list")->getItem(2), "state_text_wait"), "等待中(4/4)");

    // Removal renumbers; an unknown removal and no table do nothing.
    update(host().myself().gameBoxes[100003], false);
    EXPECT_EQ(column("created_box_list", "num_text"), (std::vector<std::string>{"1.", "2."}));
    EXPECT_EQ(column("created_box_list", "box_id_text"), (std::vector<std::string>{"100001", "100002"}));
    // With 100003 gone, 100001 is the top row again and gets item_bg_2 back.
    EXPECT_EQ(background(list("created_box_list")->getItem(0)), "images/GameBoxList3/item_bg_2.png");
    auto unknown = std::make_shared<host::GameBoxInfo>();
    unknown->boxCode = 5;
    update(unknown, false);
    update(nullptr, true);
    EXPECT_EQ(list("created_box_list")->getItemCount(), 2u);
    EXPECT_EQ(text(dialog, "created_count_text"), "2");
}

TEST_F(GameBoxListLayerTest, RemovingTheOnlyRowShowsTheTip)
{
    auto box = addBox(100001);
    open(0);
    EXPECT_FALSE(shown("tip_img"));
    // Taking out the last row has to swap the list panel for the tip, not just empty the list.
    update(box, false);
    EXPECT_EQ(list("created_box_list")->getItemCount(), 0u);
    EXPECT_TRUE(shown("tip_img"));
    EXPECT_FALSE(shown("list_panel"));
    EXPECT_EQ(text(dialog, "created_count_text"), "0");
}

TEST_F(GameBoxListLayerTest, TheShareSwitchHidesTheShareBanner)
{
    // Set before open(), because the dialog is expected to have applied the switch by the time it
    // is shown.
    host().configMgr().switchOptions = GameBoxListLayer::kShareHideSwitch;
    open(0);
    EXPECT_FALSE(shown("img_share"));
}

// --- sharing ---

TEST_F(GameBoxListLayerTest, ASharedTableInvitesWithTheAppsGameAndItsCode)
{
    addGame(77, "X");
    // The table's game differs from the app's. The title and text must name the table's game X,
    // while the address keeps the app's gameid=230 and carries the table in boxid.
    auto box = addBox(123456, 77);
    box->settleContent = "S";
    open(0);
    auto& plugin = *host().pluginMgr().sharePlugin;
    tapNamed(list("created_box_list")->getItem(0), "share_btn");
    ASSERT_EQ(plugin.shares.size(), 1u);
    const auto& shared = plugin.shares[0];
    EXPECT_EQ(shared.at("title"), "Tm<X> 包厢号：【123456】<点击加入>");
    EXPECT_EQ(shared.at("url"), "https://share.test/wx/wx_fx.html?gameid=230&appid=7&boxid=123456&command=entergamebox");
    EXPECT_EQ(shared.at("text"), "Hi，我在玩X, 开了一个S场包厢，快来一起玩吧！");
    // The share is expected to get the full path of the icon, not the resource name.
    EXPECT_EQ(shared.at("imagePath"), engine::FileUtils::instance().fullPathForFilename("images/addin/game/logo/icon.png"));
    EXPECT_EQ(host().calls().count("PlazaController", "tryEnterGameBox"), 0u); // the button is not the row

    struct Result {
        int code;
        std::string_view toast;
    };
    const Result results[] = {{0, ClientString::STRING_SHARE_SUCCEED},
                              {1, ClientString::STRING_SHARE_FAIL},
                              {2, ClientString::STRING_SHARE_CANCEL},
                              {3, ClientString::STRING_SHARE_NETWORK_REEOR}};
    for (const Result& r : results) {
        // The plugin's result code has to be set before the tap, and pump() then delivers the
        // result that becomes the toast.
        plugin.nextCode = r.code;
        tapNamed(list("created_box_list")->getItem(0), "share_btn");
        pump();
        EXPECT_EQ(toasts(r.toast), 1u) << r.code;
    }
}

TEST_F(GameBoxListLayerTest, AnUnknownGameSharesNothingAndALateResultIsHarmless)
{
    // Its game is not known to the lobby, so the tap must not reach the share plugin. The second
    // table shows that sharing works otherwise.
    addBox(100001, 999);
    addBox(100002, 230);
    open(0);
    auto& plugin = *host().pluginMgr().sharePlugin;
    tapNamed(list("created_box_list")->getItem(0), "share_btn");
    EXPECT_TRUE(plugin.shares.empty());

    tapNamed(list("created_box_list")->getItem(1), "share_btn");
    ASSERT_EQ(plugin.shares.size(), 1u);
    dialog->closeDialog();
    step(0.5);
    EXPECT_EQ(dialog->getParent(), nullptr);
    // The scene has already let go of the dialog, so this gives up the fixture's hold before the
    // result comes in. The toast must still appear, once, on the scene.
    dialog.reset();
    pump(); // the result arrives after the dialog has gone
    EXPECT_EQ(toasts(ClientString::STRING_SHARE_SUCCEED), 1u);
}

// --- round records ---

TEST_F(GameBoxListLayerTest, TheRecordRequestCarriesTheRawGameIdsAndTheStoredStamp)
{
    auto games = std::make_shared<GameBoxGameList>();
    // The list names 999, which the lobby doesn't know. It must be left out, giving "230&225".
    games->vaildGame = {230, 225, 999};
    theModuleRegistry().addModule<GameBoxGameList>("rules.uibehave_3.GameBoxGameList", [games] { return games; });
    answerRecords({{"IsSuccess", true}, {"TimeStamp", 4321}, {"Data", records(1, 2)}});
    open(1);
    EXPECT_EQ(dialog->recordGameList(), "230&225");
    ASSERT_EQ(web->requests().size(), 1u);
    // The & between the ids belongs to the value and must be encoded as %26; the one after 225 is
    // the real separator. Unencoded, the server would read a cut-off gameId of 230.
    EXPECT_THAT(web->requests()[0].target, HasSubstr("gameId=230%26225&"));
    EXPECT_THAT(web->requests()[0].target, HasSubstr("TimeStamp=0"));
    EXPECT_EQ(web->requests()[0].params.at("gameId"), "230&225");
    // The stamp is kept in the hall's data, not in the dialog, which is why the second dialog
    // below sends 4321 instead of 0.
    EXPECT_EQ(theHallDataMgr().lastRoundLog, 4321);

    dialog->closeDialog();
    step(0.5);
    open(1);
    ASSERT_EQ(web->requests().size(), 2u);
    EXPECT_THAT(web->requests()[1].target, HasSubstr("TimeStamp=4321"));
}

TEST_F(GameBoxListLayerTest, WithoutTheGameListOnlyTheAppsGameIsAsked)
{
    // No game list module is registered in this test, so the request falls back to the app's own
    // id.
    open(1);
    EXPECT_EQ(dialog->recordGameList(), "230");
    ASSERT_EQ(web->requests().size(), 1u);
    EXPECT_THAT(web->requests()[0].target, HasSubstr("gameId=230&"));
}

TEST_F(GameBoxListLayerTest, TheWaitingNodeCoversThePageOnlyWhileNothingWasFetched)
{
    // The delay is longer than the 0.4 seconds that open() steps, so the request is still pending
    // when the waiting state is checked.
    web->answer("/v2/GameBox/RoundLogs", {200, R"({"IsSuccess":true,"Data":[]})", std::chrono::milliseconds(500)});
    open(1);
    EXPECT_TRUE(dialog->isWaiting());
    EXPECT_TRUE(shown("img_tip"));
    step(0.6);
    EXPECT_FALSE(dialog->isWaiting());
    EXPECT_TRUE(shown("img_tip")); // nothing fetched: the tip stays
    dialog->closeDialog();
    step(0.5);

    // The server still answers late and with nothing, so the two rows seen right after opening can
    // only come from the store.
    theHallDataMgr().gameBoxRecordList = stored(1, 2);
    open(1);
    EXPECT_FALSE(dialog->isWaiting());
    EXPECT_FALSE(shown("img_tip"));
    EXPECT_EQ(list("record_overview_list")->getItemCount(), 2u); // shown at once
}

TEST_F(GameBoxListLayerTest, TwelveRecordsShowFiveThenTenThenTwelve)
{
    // Twelve records at five per page give 5, then 10, then a last page of two. All twelve arrive
    // in one answer; scrolling only reveals more of them.
    answerRecords({{"IsSuccess", true}, {"TimeStamp", 99}, {"Data", records(1, 12)}});
    open(1);
    step(0.1);
    auto overview = list("record_overview_list");
    ASSERT_EQ(overview->getItemCount(), 5u);
    EXPECT_EQ(column("record_overview_list", "boxid_text"),
              (std::vector<std::string>{"包厢号：1", "包厢号：2", "包厢号：3", "包厢号：4", "包厢号：5"}));

    scrollOverviewToEnd();
    ASSERT_EQ(overview->getItemCount(), 10u);
    EXPECT_EQ(text(overview->getItem(9), "boxid_text"), "包厢号：10");
    EXPECT_EQ(host::WaitingLayer::current(), nullptr);
    // The row last before the load sits at the bottom edge.
    const auto view = overview->getWorldBoundingBox();
    // Item 4 was the last of the first five rows. Keeping it at the lower edge means the list
    // doesn't jump when rows are added beneath it.
    EXPECT_NEAR(overview->getItem(4)->getWorldBoundingBox().minY(), view.minY(), 1.0);

    scrollOverviewToEnd();
    ASSERT_EQ(overview->getItemCount(), 12u);
    // Nothing is left to add, so this drag runs through all its moves and the count must stay at
    // 12.
    scrollOverviewToEnd();
    EXPECT_EQ(overview->getItemCount(), 12u);
    EXPECT_EQ(text(overview->getItem(11), "boxid_text"), "包厢号：12");
}

TEST_F(GameBoxListLayerTest, AnOverviewRowShowsTheRecord)
{
    // The second record has game id 0, for which the row shows an empty name, unlike a table row,
    // which falls back to the client name.
    answerRecords({{"IsSuccess", true}, {"TimeStamp", 5}, {"Data", Json::array({record(88), record(89, 0)})}});
    open(1);
    step(0.1);
    auto row = list("record_overview_list")->getItem(0);
    EXPECT_EQ(text(row, "time_text"), "2026-01-01 12:00:00");
    EXPECT_EQ(text(row, "game_name_text"), "升级");
    EXPECT_EQ(text(list("record_overview_list")->getItem(1), "game_name_text"), "");
    EXPECT_EQ(text(row, "user_name_text_0"), "东家东家东家..");
    EXPECT_EQ(text(row, "user_points_text_0"), "-10");
    EXPECT_EQ(text(row, "user_points_text_3"), "20");
    // The third seat's column stands at 130 * 5 = 650.
    EXPECT_FLOAT_EQ(row->findDescendantByName("user_name_text_2")->getPositionX(), 130 * 5);
    EXPECT_FALSE(row->findDescendantByName("user_name_text")->isVisible()); // the column template
}

TEST_F(GameBoxListLayerTest, SwitchingPagesWithoutANewStampDoublesNothing)
{
    answerRecords({{"IsSuccess", true}, {"TimeStamp", 99}, {"Data", records(1, 12)}});
    open(1);
    step(0.1);
    scrollOverviewToEnd();
    ASSERT_EQ(list("record_overview_list")->getItemCount(), 10u);
    // Leaves the records with ten of the twelve shown. Coming back must keep those ten and still
    // allow the last two to be loaded.
    tapNamed(dialog, "created_list_label");
    tapNamed(dialog, "record_list_label");
    EXPECT_EQ(list("record_overview_list")->getItemCount(), 10u);
    scrollOverviewToEnd();
    EXPECT_EQ(list("record_overview_list")->getItemCount(), 12u);
    // The set drops repeated codes, so twelve entries from twelve rows prove that no record is
    // listed twice.
    std::set<std::string> codes;
    for (const auto& name : column("record_overview_list", "boxid_text"))
        codes.insert(name);
    EXPECT_EQ(codes.size(), 12u);
}

TEST_F(GameBoxListLayerTest, NewRecordsWithoutAStampAreShownOnce)
{
    // The answer carries records but no TimeStamp: the store's stamp stays none.
    answerRecords({{"IsSuccess", true}, {"Data", records(1, 3)}});
    open(1);
    step(0.1);
    ASSERT_EQ(list("record_overview_list")->getItemCount(), 3u);
    dialog->closeDialog();
    step(0.5);
    answerRecords({{"IsSuccess", true}, {"Data", records(50, 2)}});
    open(1);
    step(0.1);
    // The three stored records stay and the two new ones are put in front of them, which makes
    // five.
    EXPECT_EQ(theHallDataMgr().gameBoxRecordList.size(), 5u);
    // Rows to show were cut down to the 3 records of the first answer.
    EXPECT_EQ(column("record_overview_list", "boxid_text"),
              (std::vector<std::string>{"包厢号：50", "包厢号：51", "包厢号：1"}));

    // Same dialog: a second answer with new records and no stamp rebuilds, nothing doubles.
    answerRecords({{"IsSuccess", true}, {"Data", records(70, 1)}});
    // Sends the request past the dialog while it is open, so the rebuild has to come from the
    // arriving answer. Three rows remain: 70 enters at the top and record 1 drops out of view.
    theTmApiRequest().requestBoxRecordList("230");
    step(0.1);
    EXPECT_EQ(column("record_overview_list", "boxid_text"),
              (std::vector<std::string>{"包厢号：70", "包厢号：50", "包厢号：51"}));
}

TEST_F(GameBoxListLayerTest, AFailedAnswerKeepsWhatWasFetched)
{
    // Placed in the store before opening, so there is something the failed request could wrongly
    // wipe out.
    theHallDataMgr().gameBoxRecordList = stored(1, 2);
    web->answer("/v2/GameBox/RoundLogs", {500, "", {}});
    open(1);
    step(0.1);
    EXPECT_FALSE(dialog->isWaiting());
    EXPECT_EQ(list("record_overview_list")->getItemCount(), 2u);
}

// --- round lists and replays ---

TEST_F(GameBoxListLayerTest, ARecordOpensItsRoundsOnceAndBackReturnsThenCloses)
{
    addReplayApp(230);
    // Three rounds for three cases of the replay button: a usable key, no recording, and a key
    // that would lead out of the replay folder.
    answerRecords({{"IsSuccess", true}, {"TimeStamp", 5}, {"Data", Json::array({record(88, 230, {"rA1", "", "../x"})})}});
    open(1);
    step(0.1);
    tapNamed(list("record_overview_list")->getItem(0), "time_text");
    EXPECT_FALSE(shown("record_overview_list"));
    EXPECT_TRUE(shown("record_item_list"));
    auto rounds = list("record_item_list");
    ASSERT_EQ(rounds->getItemCount(), 3u);
    EXPECT_EQ(column("record_item_list", "round_text"), (std::vector<std::string>{"第1局", "第2局", "第3局"}));
    EXPECT_EQ(text(rounds->getItem(1), "time_text"), "2026-01-01 12:10:00");
    EXPECT_EQ(text(rounds->getItem(1), "user_name_text_1"), "south");
    // Round index 1 times 100 plus seat 3 gives 103.
    EXPECT_EQ(text(rounds->getItem(1), "user_points_text_3"), "103");
    EXPECT_FLOAT_EQ(rounds->getItem(0)->findDescendantByName("user_points_text_2")->getPositionX(), 130 * (0.9f + 3.6f));
    auto replay = [&](size_t i) {
        return std::dynamic_pointer_cast<engine::Widget>(rounds->getItem(i)->findDescendantByName("replay_btn"));
    };
    EXPECT_TRUE(replay(0)->isEnabled());
    EXPECT_FALSE(replay(1)->isEnabled()); // no recording
    EXPECT_FALSE(replay(2)->isEnabled()); // a key that could name another file

    const auto firstRow = rounds->getItem(0);
    // With the rounds open, closing means going back to the overview. The dialog itself closes
    // only when asked from the overview, as the end of this test shows.
    dialog->onClose(); // back
    EXPECT_TRUE(shown("record_overview_list"));
    EXPECT_FALSE(shown("record_item_list"));
    tapNamed(list("record_overview_list")->getItem(0), "time_text");
    // Compares the row objects, not their texts: reopening the same record must reuse the rows
    // already built.
    EXPECT_EQ(rounds->getItem(0), firstRow); // not rebuilt

    // The device's back key has to take the same single step back and leave the dialog in the
    // scene.
    pressBack();
    EXPECT_TRUE(shown("record_overview_list"));
    EXPECT_NE(dialog->getParent(), nullptr);
    tapNamed(dialog, "back_btn");
    step(0.5);
    EXPECT_EQ(dialog->getParent(), nullptr);
}

TEST_F(GameBoxListLayerTest, AGameAppWithoutAReplayEntryDisablesReplays)
{
    addReplayApp(230, "");
    // Two ways to lack a replay: game 230 has an app without an entry, and game 225 has no app at
    // all.
    answerRecords({{"IsSuccess", true}, {"TimeStamp", 5}, {"Data", Json::array({record(88), record(89, 225)})}});
    open(1);
    step(0.1);
    for (size_t i = 0; i < 2; ++i) {
        tapNamed(list("record_overview_list")->getItem(i), "time_text");
        auto button = std::dynamic_pointer_cast<engine::Widget>(
            list("record_item_list")->getItem(0)->findDescendantByName("replay_btn"));
        EXPECT_FALSE(button->isEnabled()) << i;
        // Returns to the overview, so that the next pass can tap the next record.
        dialog->onClose();
    }
}

TEST_F(GameBoxListLayerTest, ARoundOfABadGameIdOffersNoReplay)
{
    // Apps the host knows under 0 and 230: a bad id must not reach either, not even one that
    // wraps to 230 in 32 bits.
    addReplayApp(0);
    addReplayApp(230);
    // This is 4294967296 + 230 = 4294967526, whose low 32 bits are 230. A check made after
    // narrowing to 32 bits would take it for the valid game.
    const int64_t wrapped = int64_t(UINT32_MAX) + 1 + 230;
    answerRecords({{"IsSuccess", true},
                   {"TimeStamp", 5},
                   {"Data", Json::array({record(88, 0), record(89, -230), record(90, wrapped), record(91, 230)})}});
    open(1);
    step(0.1);
    // Four records fit in the first page of five, so the loop can reach them all without
    // scrolling.
    ASSERT_EQ(list("record_overview_list")->getItemCount(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        tapNamed(list("record_overview_list")->getItem(i), "time_text");
        auto button = std::dynamic_pointer_cast<engine::Widget>(
            list("record_item_list")->getItem(0)->findDescendantByName("replay_btn"));
        ASSERT_TRUE(button);
        // Only the last record has the genuine id 230; zero, the negative id and the wrapped one
        // must all leave the button disabled.
        EXPECT_EQ(button->isEnabled(), i == 3) << i;
        dialog->onClose();
    }
}

TEST_F(GameBoxListLayerTest, AStoredReplayStartsWithoutADownload)
{
    addReplayApp(230);
    // A replay lies under the writable folder as GameReplay, then the game id, then the save id
    // with the ending .qrv. The dialog must arrive at this same path by itself.
    const std::string path = writable() + "GameReplay/230/rA1.qrv";
    std::filesystem::create_directories(writable() + "GameReplay/230");
    // The unnamed stream closes at the end of the statement, so the file is complete before the
    // button is tapped.
    std::ofstream(path) << "x";
    answerRecords({{"IsSuccess", true}, {"TimeStamp", 5}, {"Data", Json::array({record(88)})}});
    open(1);
    step(0.1);
    tapNamed(list("record_overview_list")->getItem(0), "time_text");
    tapNamed(list("record_item_list")->getItem(0), "replay_btn");
    auto started = host().calls().last("GameAppRuntime", "StartReplay");
    ASSERT_TRUE(started);
    EXPECT_EQ(started->args.s(1), path);
    EXPECT_EQ(started->args.obj<host::GameAppInfo>(0)->GetGameId(), 230u);
    EXPECT_EQ(host().calls().count("AppDelegate", "loadGameReplay"), 0u);
}

TEST_F(GameBoxListLayerTest, AMissingReplayIsDownloadedAndOnlyTheExpectedFileStarts)
{
    // Game 23 is chosen because its id is the beginning of 230, which would fool a check that
    // merely looks for parts of the path.
    addReplayApp(23);
    addGame(23, "短");
    answerRecords({{"IsSuccess", true}, {"TimeStamp", 5}, {"Data", Json::array({record(88, 23)})}});
    // The scripted call does nothing, so no download finishes by itself and the test decides which
    // file is reported, and when.
    host().onCall("AppDelegate", "loadGameReplay", [](const host::HostCall&) { return host::HostValue(); });
    open(1);
    step(0.1);
    tapNamed(list("record_overview_list")->getItem(0), "time_text");
    tapNamed(list("record_item_list")->getItem(0), "replay_btn");
    auto asked = host().calls().last("AppDelegate", "loadGameReplay");
    ASSERT_TRUE(asked);
    EXPECT_EQ(asked->args.i(0), 23);
    EXPECT_EQ(asked->args.s(1), "rA1");
    EXPECT_TRUE(dialog->isWaiting());

    // "/23" and "/rA1" are both inside this path, but it is another game's file.
    const std::string other = writable() + "GameReplay/230/rA1.qrv";
    theHallEventMgr().sendUiHandler(HallEventType::EVENT_GAME_REPLAY_DOWNLOADED, other);
    // Another file's arrival ends the waiting state but starts nothing. The awaited replay is not
    // forgotten: its own file, reported next, still starts.
    EXPECT_FALSE(dialog->isWaiting());
    EXPECT_EQ(host().calls().count("GameAppRuntime", "StartReplay"), 0u);

    const std::string expected = writable() + "GameReplay/23/rA1.qrv";
    theHallEventMgr().sendUiHandler(HallEventType::EVENT_GAME_REPLAY_DOWNLOADED, expected);
    auto started = host().calls().last("GameAppRuntime", "StartReplay");
    ASSERT_TRUE(started);
    EXPECT_EQ(started->args.s(1), expected);
    EXPECT_EQ(started->args.obj<host::GameAppInfo>(0)->GetGameId(), 23u);
}

TEST_F(GameBoxListLayerTest, AFailedDownloadSaysSo)
{
    addReplayApp(230);
    answerRecords({{"IsSuccess", true}, {"TimeStamp", 5}, {"Data", Json::array({record(88)})}});
    open(1);
    step(0.1);
    tapNamed(list("record_overview_list")->getItem(0), "time_text");
    tapNamed(list("record_item_list")->getItem(0), "replay_btn");
    ASSERT_EQ(host().calls().count("AppDelegate", "loadGameReplay"), 1u);
    // The event that starts a replay in the test before must here lead to a message and no start.
    theHallEventMgr().sendUiHandler(HallEventType::EVENT_GAME_REPLAY_DOWNLOADED, std::string());
    auto box = host::MessageBoxLayer::top();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->getText(), ClientString::STRING_GAME_REPLAY_DOWNLOADED_FAILED);
    EXPECT_EQ(host().calls().count("GameAppRuntime", "StartReplay"), 0u);
}

TEST_F(GameBoxListLayerTest, ATouchOutsideClosesAndLaterEventsReachNoOne)
{
    open(0);
    // This point lies outside the dialog's panel, so the tap counts as a request to close.
    tap({5, 5});
    step(0.5);
    EXPECT_EQ(dialog->getParent(), nullptr);
    // The fixture still holds the dialog, so it is alive at this point. That no handler takes the
    // event shows that it stops listening when it leaves the scene, not when it is destroyed.
    EXPECT_FALSE(theHallEventMgr().sendUiHandler(HallEventType::EVENT_GAME_REPLAY_DOWNLOADED, std::string("x")));
}

TEST_F(GameBoxListLayerTest, TheStartUpRegistersTheDialogByName)
{
    // The 1 is the page to open. The screen is never added to a scene, so the record page must
    // already be chosen when it is created.
    auto screen = theModuleRegistry().create<GameBoxListScreen>("hall.uibehave_3.ui.GameBoxListLayer", 1);
    auto node = std::dynamic_pointer_cast<GameBoxListLayer>(screen);
    ASSERT_TRUE(node);
    EXPECT_TRUE(node->findDescendantByName("record_list_bg")->isVisible());
}

// --- what a player sees ---

TEST_F(GameBoxListLayerTest, BothPagesLookAsStored)
{
    addBox(100001, 230, host::GameDefine::BOX_TABLE_STATE_WAITING, 3);
    addBox(100002, 225, host::GameDefine::BOX_TABLE_STATE_PLAYING);
    answerRecords({{"IsSuccess", true}, {"TimeStamp", 5}, {"Data", records(1, 3)}});
    open(0);
    // Draws the whole scene off screen at half the window's size, onto opaque black. The stored
    // pictures must have been taken at the same scale to be comparable.
    auto screenshot = [&] {
        const auto size = director().getWinSize();
        const int w = int(size.width / 2), h = int(size.height / 2);
        engine::Bitmap picture(w, h, {0, 0, 0, 255});
        engine::Renderer(picture, engine::Renderer::viewTransform(float(h), 0.5f)).render(*scene);
        return picture.toImage();
    };
    const std::string folder = std::string(TM_TEST_DATA_DIR) + "/hall/screens/";
    testsupport::expectLooksLikeGolden(screenshot(), folder + "game_box_list_tables.png", 6, 1000);
    // Switches pages in the same dialog, so the second picture also shows whether anything of the
    // tables page is left behind.
    tapNamed(dialog, "record_list_label");
    testsupport::expectLooksLikeGolden(screenshot(), folder + "game_box_list_records.png", 6, 1000);
}

} // namespace
} // namespace hall
