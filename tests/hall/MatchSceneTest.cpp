// The tournament list on the host stand-in: daemons per tournament room, the list's order, the
// rows' texts and button pictures, the events that change them and the sign-up tap.
#include "hall/ui/MatchScene.h"

#include "HallUiFixture.h"
#include "engine/ui/TextAtlas.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "hall/config/ClientString.h"
#include "hall/config/HallConstants.h"
#include "hall/controller/MatchRoomDaemon.h"
#include "hall/init/HallStartup.h"
#include "hall/mgrs/HallEventType.h"
#include "hall/ui/DownloadProgressLayer.h"
#include "hall/ui/HallScene.h"
#include "hall/ui/HeadInfoLayer.h"
#include "hall/ui/RoomScene.h"
#include "hall/ui/MatchInfoLayer.h"
#include "hall/ui/MatchRules.h"
#include "host/GameAppInfo.h"
#include "host/GameTreeNode.h"
#include "host/ItemPrototype.h"
#include "host/MatchInfo.h"
#include "host/MatchInstance.h"
#include "host/RoomInfo.h"
#include "host/fake/FakeAnalyticsMgr.h"
#include "host/fake/FakeConfigMgr.h"
#include "host/fake/FakeMyself.h"
#include "host/fake/FakeObjectMgr.h"
#include "host/fake/FakePlazaController.h"
#include "host/fake/FakeRoomSession.h"
#include "host/fake/FakeSessionMgr.h"
#include "support/GoldenPicture.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Renderer.h"

#include <gtest/gtest.h>

namespace hall {
namespace {

namespace C = HallConstants;
namespace Ev = HallEventType;
constexpr uint32_t kGame = 230;
// Fixed start that the validTime values are built on: kNoon + 600 reads as 12:10 and kNoon + 86400
// falls on 2 January.
constexpr int64_t kNoon = 1767240000; // 2026-01-01 12:00 at UTC+8

// Fixture for the tournament list. A test first describes its rooms with room(), then calls
// open(), and from there on looks at rows by room id, raises hall events and counts the calls that
// reached the room sessions.
class MatchSceneTest : public testing::HallUiFixture {
protected:
    // The base set-up runs first because host() is used right after it. The category has to exist
    // before any room() call, since room() hangs its node under it.
    void SetUp() override
    {
        HallUiFixture::SetUp();
        category = node(host::GTIType::GTI_CATEGORY, 900, 0, "比赛", 0);
        auto app = std::make_shared<host::GameAppInfo>();
        app->gameId = kGame;
        host().plazaController().apps[kGame] = app;
    }
    // Drops the test's own reference to the list before the daemons are cleaned, and leaves the
    // base tear-down for last.
    void TearDown() override
    {
        list.reset();
        theHallDataMgr().clean(); // the daemons end their sessions while the host still lives
        HallUiFixture::TearDown();
    }

    // Builds a bare tree node. For a room node, `data` carries the room id, while `id` is the
    // node's own number.
    static std::shared_ptr<host::GameTreeNode> node(host::GTIType type, uint32_t id, uint32_t data, std::string name,
                                                    int32_t sort)
    {
        auto n = std::make_shared<host::GameTreeNode>();
        n->type = type;
        n->id = id;
        n->data = data;
        n->name = std::move(name);
        n->sort = sort;
        return n;
    }
    // Registers a tournament room in both places the list draws on: the object manager, by room
    // id, and the category's tree. The returned info is the registered object itself, not a copy,
    // so a test can adjust it before open() or change it later and raise an event.
    std::shared_ptr<host::RoomInfo> room(uint32_t id, int32_t sort, std::string nodeName = "")
    {
        auto info = std::make_shared<host::RoomInfo>();
        info->id = id;
        info->gameId = kGame;
        info->name = "room " + std::to_string(id);
        info->scoreType = host::ScoreType::MATCH;
        // The defaults describe a normal tournament that is taking sign-ups, so a test sets only
        // the fields in which its room differs.
        info->matchStage = C::MATCH_STATUS_STAGE_ACCEPTSIGN;
        info->matchMode = host::MatchMode::MATCH_MODE_NORMAL;
        host().objectMgr().rooms[id] = info;
        // Room 1 gets node id 5001 with data 1 and, unless a name is given, the name "node 1".
        category->addChild(node(host::GTIType::GTI_ROOM, 5000 + id, id, nodeName.empty() ? "node " + std::to_string(id) : nodeName, sort));
        return info;
    }
    // Puts the list on the scene with its category already set, then runs one short step. Rooms
    // must be added before this call to be part of the opened list.
    void open()
    {
        list = MatchScene::create();
        list->setTreeNodeInfo(category);
        scene->addChild(list);
        step(0.05);
    }
    // The row tags from top to bottom. A row's tag is its room id, so this is the visible order of
    // the rooms.
    std::vector<int> rowTags() const
    {
        std::vector<int> tags;
        for (const auto& row : list->matchList()->getItems())
            tags.push_back(row->getTag());
        return tags;
    }
    // Finds a row by its room id and gives null when the list has no such row. text() and
    // picture() use the result unchecked, so they may only be asked about rooms that are listed.
    engine::NodePtr row(uint32_t roomId) const
    {
        for (const auto& r : list->matchList()->getItems())
            if (r->getTag() == int(roomId))
                return r;
        return nullptr;
    }
    std::string text(uint32_t roomId, const std::string& name) const
    {
        auto label = std::dynamic_pointer_cast<engine::Text>(row(roomId)->findDescendantByName(name));
        return label ? label->getString() : "<none>";
    }
    // The name of the sign button's normal image. The tests compare it with the MatchRules
    // pictures to tell the row's sign-up state.
    std::string picture(uint32_t roomId) const
    {
        auto button = std::dynamic_pointer_cast<engine::Button>(row(roomId)->findDescendantByName("sign_btn"));
        return button ? button->getNormalImage().name() : "<none>";
    }
    // Throws when the room has no daemon, so a wrong room id fails the test here instead of
    // further on.
    std::shared_ptr<MatchRoomDaemon> daemon(uint32_t roomId) { return theHallDataMgr().matchRoomDaemonMap.at(roomId); }
    std::shared_ptr<host::FakeRoomSession> session(uint32_t roomId) { return host().sessionMgr().find(roomId); }
    // The player signed up to the room's instance, which is `remain` seconds from its start.
    void signUp(uint32_t roomId, int64_t remain)
    {
        auto match = std::make_shared<host::MatchInfo>();
        // The session's game room, the player's own data and the daemon must all point to this one
        // match and instance, or they would disagree about the sign-up.
        session(roomId)->GetGameRoom()->match = match;
        auto own = std::make_shared<host::MatchInstance>();
        own->index = 1;
        own->matchStage = C::MATCH_STATUS_STAGE_ACCEPTSIGN;
        own->stageRemainSeconds = remain;
        own->match = match;
        match->instances = {own};
        // This pointer is what makes the player count as signed up; the login cases below reset it
        // to describe a player who is not.
        session(roomId)->GetMyself()->matchInstance = own;
        daemon(roomId)->_currentInstance = own;
    }
    // Counts over all room sessions since the test began. A test with several steps therefore
    // compares the count before and after a step.
    size_t sent(std::string_view operation) { return host().calls().count("RoomSession", operation); }

    std::shared_ptr<host::GameTreeNode> category;
    std::shared_ptr<MatchScene> list;
};

// Checks the order of the rows, and that a room known only from the login gets a row while a plain
// room under the same category does not.
TEST_F(MatchSceneTest, RowsFollowTheListOrderAndTheWholeDaemonList)
{
    room(1, 5)->validTime = kNoon;
    room(2, 5)->matchSignMode = C::MATCH_SIGN_MODE_MATCHERS;
    room(3, 5)->validTime = kNoon + 3600;
    room(4, 9);
    room(5, 5)->matchSignMode = C::MATCH_SIGN_MODE_MATCHERS;
    // Known from the login's signed-up list: no node, sort -1.
    auto signedRoom = std::make_shared<host::RoomInfo>();
    signedRoom->id = 8;
    signedRoom->gameId = kGame;
    signedRoom->scoreType = host::ScoreType::MATCH;
    theHallDataMgr().addMatchRoomDaemon(signedRoom, nullptr);
    // A plain room under the category gets no daemon.
    auto plain = node(host::GTIType::GTI_ROOM, 6000, 60, "plain", 1);
    // The score type is left at its default, not MATCH, and this is what keeps room 60 out of the
    // daemons.
    auto plainInfo = std::make_shared<host::RoomInfo>();
    plainInfo->id = 60;
    host().objectMgr().rooms[60] = plainInfo;
    category->addChild(plain);
    open();
    // Sort comes first: 8 has -1 and leads, 4 has 9 and ends. Among the four rooms with sort 5,
    // those that start by entrants (2, 5) precede the timed ones, and of these the later start
    // leads: 3 at 13:00, then 1 at 12:00.
    EXPECT_EQ(rowTags(), (std::vector<int>{8, 2, 5, 3, 1, 4}));
    // Five rooms from the tree and the one from the login; the plain room is not counted.
    EXPECT_EQ(theHallDataMgr().matchRoomDaemonList.size(), 6u);
    EXPECT_FALSE(theHallDataMgr().matchRoomDaemonMap.contains(60));
}

// Three rooms cover the variants of a row's texts: a timed start with an item fee, a start by
// entrants with an unknown fee item, and a free room without a start time.
TEST_F(MatchSceneTest, RowTexts)
{
    auto named = room(1, 1, "节点名");
    named->matchName = "周末杯";
    named->matcherCount = 17;
    named->matchFeeType = C::MATCH_FEE_TYPE_ITEM;
    // For an item fee the value is the id of the item prototype and the count is how many of them
    // are asked for.
    named->matchFeeValue = 7;
    named->matchFeeCount = 1;
    named->validTime = kNoon + 600;
    auto item = std::make_shared<host::ItemPrototype>();
    item->itemId = 7;
    item->name = "参赛券";
    host().objectMgr().itemPrototypes[7] = item;
    auto byNode = room(2, 2, "节点名2");
    byNode->matchFeeType = C::MATCH_FEE_TYPE_ITEM;
    byNode->matchFeeValue = 99; // no such prototype: the layout's text stays
    byNode->matchSignMode = C::MATCH_SIGN_MODE_MATCHERS;
    byNode->matchSignValue = 32;
    byNode->validTime = kNoon + 86400;
    auto plain = room(3, 3);
    plain->matchFeeType = C::MATCH_FEE_TYPE_WEALTH;
    // A wealth fee of zero is shown as the free text, not as a number.
    plain->matchFeeValue = 0;
    open();
    EXPECT_EQ(text(1, "match_title"), "周末杯");
    EXPECT_EQ(daemon(1)->_matchName, "周末杯");
    // Room 2 has no matchName, so its title falls back to the name of its tree node. Room 1 has
    // both, and there the matchName wins.
    EXPECT_EQ(text(2, "match_title"), "节点名2");
    EXPECT_EQ(text(1, "mather_count_text"), "17");
    // The fee is put together from the count, the measure word and the prototype's name.
    EXPECT_EQ(text(1, "fee_text"), "1" + std::string(ClientString::STRING_CHN_GE) + "参赛券");
    EXPECT_EQ(text(2, "fee_text"), "");
    EXPECT_EQ(text(3, "fee_text"), ClientString::STRING_MATCH_FREE);
    EXPECT_EQ(text(1, "data_text"), "今天");
    EXPECT_EQ(text(1, "condition_text"), "12:10");
    EXPECT_EQ(text(2, "data_text"), "01月02日");
    // For a start by entrants the condition names the number needed, here 32 from matchSignValue,
    // and not the time of day, although validTime is set as well.
    EXPECT_EQ(text(2, "condition_text"), "满32人开赛");
    // A room with neither a start time nor a start by entrants counts as open all day and has no
    // condition.
    EXPECT_EQ(text(3, "data_text"), "全天");
    EXPECT_EQ(text(3, "condition_text"), "");
    EXPECT_EQ(picture(1), MatchRules::kSignPicture);

    // The lobby's day decides "today": a day later, row 2's day is today.
    theHallEventMgr().sendUiHandler(Ev::EVENT_SERVER_TIME, kNoon + 86400);
    EXPECT_EQ(list->serverTime(), kNoon + 86400);
    // The new server time alone does not rewrite the rows. Row 2 changes because this event names
    // its room, and row 1 keeps its old text until an event names room 1.
    theHallEventMgr().sendUiHandler(Ev::EVENT_ROOM_INFO_UPDATED_HAS_ROOMINFO, byNode);
    EXPECT_EQ(text(2, "data_text"), "今天");
    EXPECT_EQ(text(1, "data_text"), "今天"); // not refreshed
}

// Sends the hall's events one after another and checks the picture, the entrant count and the
// entry confirmations of the room each one names. The steps build on each other, so their order
// matters.
TEST_F(MatchSceneTest, EventsFindTheirRowsByRoom)
{
    auto a = room(1, 1);
    auto b = room(2, 2);
    b->matchSignMode = C::MATCH_SIGN_MODE_MATCHERS;
    open();

    // The new count travels with the event; a->matcherCount is not touched, so the 41 can only
    // come from the argument.
    theHallEventMgr().sendUiHandler(Ev::EVENT_MATCHER_COUNT_CHANGED, a, 41);
    EXPECT_EQ(text(1, "mather_count_text"), "41");
    EXPECT_EQ(text(2, "mather_count_text"), "0");

    // 42: signed; confirmed at once when the start is within the entry window.
    signUp(1, 30);
    theHallEventMgr().sendUiHandler(Ev::EVENT_MATCH_SIGN_SUCCESS, a);
    EXPECT_EQ(picture(1), MatchRules::kSignedPicture);
    EXPECT_EQ(sent("SendConfirmEntryMatch"), 1u);
    signUp(2, 30);
    theHallEventMgr().sendUiHandler(Ev::EVENT_MATCH_SIGN_SUCCESS, b); // by entrants: no confirmation
    EXPECT_EQ(picture(2), MatchRules::kSignedPicture);
    EXPECT_EQ(sent("SendConfirmEntryMatch"), 1u);

    // The sign-up made above is not undone by the test, yet the quit event alone has to bring the
    // sign picture back.
    theHallEventMgr().sendUiHandler(Ev::EVENT_MATCH_QUIT_SUCCESS, a);
    EXPECT_EQ(picture(1), MatchRules::kSignPicture);
    theHallEventMgr().sendUiHandler(Ev::EVENT_CONNECT_CLOSED, b);
    EXPECT_EQ(picture(2), MatchRules::kSignPicture);

    // 40: signed (or restarting) in the sign-up or playing stage tries the entry.
    struct Case {
        // The room's stage at the moment the login event arrives.
        int stage;
        // signedUp gives the player an own instance 30 seconds from its start, or takes it away;
        // restarting sets the daemon's restart flag.
        bool signedUp, restarting;
        const char* picture;
        // The confirmations this one event may add, not the total so far.
        size_t confirms;
    };
    // Either flag is enough in a fitting stage: the second case is not signed up but restarting
    // and still confirms. In the preparing stage even both flags together lead to nothing, and the
    // button keeps the sign picture.
    const Case cases[] = {
        {C::MATCH_STATUS_STAGE_ACCEPTSIGN, true, false, MatchRules::kSignedPicture, 1},
        {C::MATCH_STATUS_STAGE_MATCHING, false, true, MatchRules::kSignedPicture, 1},
        {C::MATCH_STATUS_STAGE_ACCEPTSIGN, false, false, MatchRules::kSignPicture, 0},
        {C::MATCH_STATUS_STAGE_PREPARE, true, true, MatchRules::kSignPicture, 0},
    };
    for (const Case& c : cases) {
        a->matchStage = c.stage;
        if (c.signedUp)
            signUp(1, 30);
        else
            session(1)->GetMyself()->matchInstance.reset();
        daemon(1)->_isRestartApp = c.restarting;
        // Earlier steps have already sent confirmations, so each case measures only its own
        // difference.
        const size_t before = sent("SendConfirmEntryMatch");
        theHallEventMgr().sendUiHandler(Ev::EVENT_MATCH_LOGIN_SUCCESS, a);
        EXPECT_EQ(picture(1), c.picture) << c.stage;
        EXPECT_EQ(sent("SendConfirmEntryMatch") - before, c.confirms) << c.stage;
    }

    // 48 refreshes the row; an unknown room is ignored.
    b->matcherCount = 9;
    theHallEventMgr().sendUiHandler(Ev::EVENT_ROOM_INFO_UPDATED_HAS_ROOMINFO, b);
    EXPECT_EQ(text(2, "mather_count_text"), "9");
    // No row and no daemon belong to room 77, and the event after it carries a null room. Nothing
    // is expected afterwards: the handlers simply have to get through both.
    auto stranger = std::make_shared<host::RoomInfo>();
    stranger->id = 77;
    theHallEventMgr().sendUiHandler(Ev::EVENT_MATCHER_COUNT_CHANGED, stranger, 5);
    theHallEventMgr().sendUiHandler(Ev::EVENT_MATCH_SIGN_SUCCESS, Ev::RoomInfoPtr());
}

// Two rooms in the same matching stage differ only in their mode. The normal one shows the matched
// picture, while the loop one can still be signed up for.
TEST_F(MatchSceneTest, ALoopTournamentUnderWayStillTakesSignUps)
{
    auto loop = room(1, 1);
    loop->matchStage = C::MATCH_STATUS_STAGE_MATCHING;
    loop->matchMode = host::MatchMode::MATCH_MODE_LOOP;
    auto normal = room(2, 2);
    normal->matchStage = C::MATCH_STATUS_STAGE_MATCHING;
    open();
    EXPECT_EQ(picture(1), MatchRules::kSignPicture);
    EXPECT_EQ(picture(2), MatchRules::kMatchedPicture);
    EXPECT_EQ(text(1, "data_text"), "全天");
    // A start 600 seconds away. The signed picture appears with the next update event, once the
    // player has an own instance.
    signUp(1, 600);
    theHallEventMgr().sendUiHandler(Ev::EVENT_ROOM_INFO_UPDATED_HAS_ROOMINFO, loop);
    EXPECT_EQ(picture(1), MatchRules::kSignedPicture);
}

// Covers what the list shows and does apart from its rows: the wealth with its unit pictures, the
// reconnect to signed rooms and the running clock.
TEST_F(MatchSceneTest, SignedRoomsReconnectAndWealthAndClockShow)
{
    room(1, 1);
    room(2, 2);
    host().myself().wealth = 123456;
    open();
    auto atlas = std::dynamic_pointer_cast<engine::TextAtlas>(list->findDescendantByName("wealth_atlas"));
    // From 10000 up the wealth is shown in units of ten thousand with two decimals: 123456 / 10000
    // = 12.3456, rounded to 12.35, with the wan picture beside it.
    EXPECT_EQ(atlas->getString(), "12.35");
    EXPECT_TRUE(list->findDescendantByName("wan_img")->isVisible());
    EXPECT_FALSE(list->findDescendantByName("yi_img")->isVisible());
    host().myself().wealth = 9999;
    theHallEventMgr().sendUiHandler(Ev::EVENT_USER_UPDATE);
    EXPECT_EQ(atlas->getString(), "12.35"); // the wealth field did not change
    // The user update is acted on only when it names the wealth field. 9999 is below 10000, so it
    // is shown whole and the wan picture goes.
    host().myself().updatedFields = {host::UpdateDefine::USER_FIELD_WEALTH};
    theHallEventMgr().sendUiHandler(Ev::EVENT_USER_UPDATE);
    EXPECT_EQ(atlas->getString(), "9999");
    EXPECT_FALSE(list->findDescendantByName("wan_img")->isVisible());

    // Room 404 has no daemon and is passed over. Room 2 is connected, and the list of signed rooms
    // is emptied, including the entry that led nowhere.
    theHallDataMgr().matchRoomsSigned = {2, 404};
    theHallEventMgr().sendUiHandler(Ev::EVENT_USER_MATCH_ROOM_SIGNED);
    EXPECT_TRUE(theHallDataMgr().matchRoomsSigned.empty());
    EXPECT_TRUE(daemon(2)->_isReConnect);
    EXPECT_TRUE(daemon(2)->_isRestartApp);
    EXPECT_FALSE(daemon(1)->_isReConnect);
    EXPECT_EQ(host().calls().count("RoomSession", "Connect"), 1u);
    host::WaitingLayer::show(false);

    auto clock = std::dynamic_pointer_cast<engine::Text>(list->findDescendantByName("timer"));
    // The 0.05 seconds of open() have not moved the clock, which shows whole seconds; the full
    // second below moves it by one.
    EXPECT_EQ(clock->getString(), "08:00:00");
    step(1.0);
    EXPECT_EQ(clock->getString(), "08:00:01");
    EXPECT_EQ(host().calls().count("PlazaSession", "SendSysSync"), 1u);
    EXPECT_GE(host().analyticsMgr().events.size(), 1u);
}

// The hall learns through EVENT_ROOM_BACK_HALL whether the list is open: 2 is sent when it opens
// and 1 when it closes.
TEST_F(MatchSceneTest, TheBackKeyAndTheHallsBackStateFollowTheList)
{
    room(1, 1);
    std::vector<int> backHall;
    UiHandlerOwner probe{"probe"};
    // Registered before open(), because the first value is already sent while the list opens.
    theHallEventMgr().registerUiHandler(Ev::EVENT_ROOM_BACK_HALL, probe, [&](int v) { backHall.push_back(v); });
    open();
    EXPECT_EQ(backHall, std::vector<int>{2});
    pressBack();
    step(0.5);
    EXPECT_EQ(list->getParent(), nullptr);
    EXPECT_EQ(backHall, (std::vector<int>{2, 1}));
    // The daemons stay with the hall data.
    EXPECT_EQ(theHallDataMgr().matchRoomDaemonList.size(), 1u);
}

// Closing the list must fade in the panel that lies under it, and which panel that is depends on
// where in the hall the list was opened.
TEST_F(MatchSceneTest, ClosingGoesThroughTheHallsTransitionByDepth)
{
    room(1, 1);
    host().plazaController().plazaInitFinished = true;
    // The hall gets a tree of its own: the tournament category and one game node side by side
    // under the root.
    auto treeRoot = node(host::GTIType::GTI_UNKNOWN, 1, 0, "", 0);
    treeRoot->addChild(category);
    treeRoot->addChild(node(host::GTIType::GTI_GAME, 700, kGame, "game", 1));
    host().objectMgr().treeRoot = treeRoot;
    host().configMgr().gameId = kGame;

    // The home page, the more-games page (depth 1) and the only-game room list under the page.
    struct Case {
        const char* name;
        bool onlyGame;
        bool morePage;
    };
    for (const Case c :
        { Case { "home", false, false }, Case { "more games", false, true }, Case { "only game", true, false } }) {
        SCOPED_TRACE(c.name);
        // Set before the hall is created, so that the scene is built in the wanted mode.
        host().configMgr().onlyGame = c.onlyGame;
        auto hall = HallScene::create();
        director().replaceScene(hall);
        step(1.0); // the hall's own entry is over
        ASSERT_EQ(HallScene::running(), hall);
        ASSERT_TRUE(hall->gamePanel());
        if (c.morePage) {
            // Goes one level down, to the more-games page; the assertion below makes sure that the
            // depth really is 1.
            hall->initGameList({});
            step(0.5);
            ASSERT_EQ(hall->treeDeep(), 1);
        }
        // The panel expected to fade in: the room list in only-game mode, the game panel
        // otherwise.
        const engine::NodePtr fadedIn = c.onlyGame ? engine::NodePtr(hall->onlyGameRoomList()) : hall->gamePanel();
        ASSERT_TRUE(fadedIn);
        // Starts from full opacity, so that the 0 found after the back key can only come from the
        // transition.
        for (const auto& panel : { hall->gamePanel(), fadedIn })
            panel->setOpacity(255);
        list = MatchScene::create();
        list->setTreeNodeInfo(category);
        hall->openPage(list);
        step(0.05);
        pressBack();
        // Checked without a step in between: the fade begins at 0 in the same moment as the key
        // press.
        EXPECT_EQ(fadedIn->getOpacity(), 0);
        // In only-game mode the room list alone fades, and the game panel has to stay as it was.
        if (fadedIn != hall->gamePanel()) {
            EXPECT_EQ(hall->gamePanel()->getOpacity(), 255);
        }
        step(0.5);
        EXPECT_EQ(list->getParent(), nullptr);
        EXPECT_EQ(fadedIn->getOpacity(), 255);
        EXPECT_TRUE(hall->gamePanel()->isVisible());
        // At the top level the head panel has to be back. One level down it is the back button, in
        // a hall that has one.
        if (!c.morePage) {
            EXPECT_TRUE(hall->headPanel()->isVisible());
        } else if (hall->backBtn()) {
            EXPECT_TRUE(hall->backBtn()->isVisible());
        }
    }
}

// A tap sends a sync first in both halves of the test. What follows depends on the game app:
// installed, the room is connected to sign up; not installed, the download dialog opens.
TEST_F(MatchSceneTest, ASignUpTapSyncsThenSignsOrDownloads)
{
    room(1, 1);
    open();
    tap(centreOf(*row(1)->findDescendantByName("sign_btn")));
    step(0.05);
    EXPECT_EQ(sent("SendSysSync"), 1u);
    EXPECT_EQ(host().calls().count("RoomSession", "Connect"), 1u); // signMatch connects first
    // A connection made for a sign-up is not marked as a reconnect, unlike the one made for a room
    // already signed at login.
    EXPECT_FALSE(daemon(1)->_isReConnect);
    host::WaitingLayer::show(false);

    // Not installed: the download dialog instead.
    auto app = host().plazaController().apps[kGame];
    app->builtIn = false;
    app->installed = false;
    // Answers the update request with an empty value, so the test needs no real download.
    host().onCall("PlazaController", "updateGameApp", [](const host::HostCall&) { return host::HostValue(); });
    // This tap goes to the title, not the button: the row itself takes the tap too.
    tap(centreOf(*row(1)->findDescendantByName("match_title")));
    step(0.05);
    EXPECT_EQ(sent("SendSysSync"), 2u);
    EXPECT_TRUE(DownloadProgressLayer::findOpen(kGame));
    // Still the one connection from the first half; the download takes the place of connecting.
    EXPECT_EQ(host().calls().count("RoomSession", "Connect"), 1u);
}

// Compares the whole list with a stored picture. The two rooms are chosen to differ: a timed one
// with a wealth fee, and one by entrants that is already under way.
TEST_F(MatchSceneTest, TheListLooksAsStored)
{
    auto a = room(1, 1);
    a->matchName = "周末杯";
    a->matchFeeType = C::MATCH_FEE_TYPE_WEALTH;
    a->matchFeeValue = 500;
    a->validTime = kNoon + 600;
    a->matcherCount = 12;
    auto b = room(2, 2);
    b->matchName = "满人赛";
    b->matchSignMode = C::MATCH_SIGN_MODE_MATCHERS;
    b->matchSignValue = 8;
    b->matchStage = C::MATCH_STATUS_STAGE_MATCHING;
    host().myself().wealth = 52000;
    open();
    const auto size = director().getWinSize();
    // The picture is half the window's size in each direction, and the 0.5 scale of the view
    // transform has to match it.
    const int w = int(size.width / 2), h = int(size.height / 2);
    engine::Bitmap picture(w, h, {0, 0, 0, 255});
    engine::Renderer(picture, engine::Renderer::viewTransform(float(h), 0.5f)).render(*scene);
    testsupport::expectLooksLikeGolden(picture.toImage(), std::string(TM_TEST_DATA_DIR) + "/hall/screens/match_list.png",
                                       6, 1000);
}

} // namespace
} // namespace hall
