// The hall's handlers of the host's events, driven through the host stand-in: each host event
// with its side effects in order and the hall UI event it raises.
#include "PlazaFixture.h"

#include "engine/platform/AudioEngine.h"
#include "hall/config/ClientString.h"
#include "hall/config/HallConfigMgr.h"
#include "hall/controller/MatchRoomDaemon.h"
#include "hall/controller/RoomController.h"
#include "hall/core/TmApiRequest.h"
#include "hall/core/TmClientLogic.h"
#include "hall/mgrs/AudioMgr.h"
#include "hall/mgrs/HallDataMgr.h"
#include "hall/controller/PlazaHandlers.h"
#include "host/GameBoxInfo.h"
#include "host/GameTreeNode.h"
#include "host/MessageBoxLayer.h"
#include "host/WaitingLayer.h"
#include "host/fake/FakeAnalyticsMgr.h"
#include "host/fake/FakeGameAppRuntime.h"
#include "host/fake/FakePlazaSession.h"
#include "host/fake/FakeRoomController.h"
#include "host/fake/FakeScriptMgr.h"
#include "host/fake/FakeSessionMgr.h"
#include "support/ScriptedWebServer.h"

#include <gmock/gmock.h>

namespace hall::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Strings = std::vector<std::string>;
using Kind = host::FakeAppDelegate::Kind;
namespace U = host::UserDefine;

class PlazaHandlersTest : public PlazaFixture {};

// Guards the handler table as a whole: a row that is added, dropped or moved to another source
// changes a number here, and a row that is listed but not subscribed fails the checks further
// down.
TEST_F(PlazaHandlersTest, EveryRowIsInstalledOnItsSourceInTheTablesOrder)
{
    std::map<PlazaHandlers::Source, int> perSource;
    for (const auto& row : PlazaHandlers::rows())
        ++perSource[row.source];
    using S = PlazaHandlers::Source;
    // The counts per source below add up to this total, 6 + 38 + 6 + 5 + 2 = 57, so a new row
    // needs both its source's count and the total raised.
    EXPECT_EQ(PlazaHandlers::rows().size(), 57u);
    EXPECT_EQ(perSource[S::AppDelegate], 6);
    EXPECT_EQ(perSource[S::PlazaSession], 38);
    EXPECT_EQ(perSource[S::PlazaController], 6);
    EXPECT_EQ(perSource[S::RoomController], 5);
    EXPECT_EQ(perSource[S::GameAppRuntime], 2);

    // Every event of the four sources has exactly one hall listener.
    const std::vector<host::EventSource*> sources{&host().plazaSession(), &host().plazaController(),
                                                  &host().roomController(), &host().runtime()};
    // Event ids run from 0 to size() - 1, so the walk reaches events that have no row in the table
    // as well. Exactly 1 rules out a missing listener and a doubled one alike.
    for (host::EventSource* source : sources)
        for (size_t id = 0; id < source->EventType().size(); ++id)
            EXPECT_EQ(source->subscriberCount(static_cast<int>(id)), 1u)
                << source->objectName() << " " << source->EventType().name(static_cast<int>(id));
    // The app delegate has no event ids to walk. It keeps a callback per kind, and the six kinds
    // here match its six rows.
    for (Kind kind : {Kind::Close, Kind::CustomFaceDownloaded, Kind::EnterBackground, Kind::EnterForeground,
                      Kind::ReplayDownloaded, Kind::Reset})
        EXPECT_TRUE(host().appDelegate().hasCallback(kind));
    // The connection names matter beyond this test, because closing the app removes the callbacks
    // by name.
    EXPECT_EQ(host().appDelegate().connectionOf(Kind::Close), "Hall:AppWillClose");
    EXPECT_EQ(host().appDelegate().connectionOf(Kind::Reset), "Hall:reset");
}

// Host events that the hall passes on unchanged (or ignores), with what their hall UI event
// carries.
TEST_F(PlazaHandlersTest, PassedOnEventsCarryTheHostsValues)
{
    // Objects show up in the timeline by their type name, as in "GameBoxInfo" or "GameAppInfo",
    // while the bound room is recognised by its id 88 in the call made on its layer.
    auto box = std::make_shared<host::GameBoxInfo>();
    auto gameApp = app(kMainGame);
    auto bindRoom = room(88);
    struct Case {
        std::string object;
        std::string event;
        host::HostArgs args;
        Strings expected;
    };
    // Each row holds the source, the host event, its arguments and the full timeline. An empty
    // list means that nothing may be raised or opened at all. Most events keep their name on the
    // hall's side, but EVENT_USER_MOBILE_LOGIN_TOKEN comes out as
    // EVENT_LOGIN_MOBILE_TOKEN_CALL_BACK, so the expected text is written out in full and not
    // built from the host's name.
    const std::vector<Case> cases{
        {"PlazaSession", "EVENT_USER_UPDATE", {}, {"Hub.EVENT_USER_UPDATE"}},
        {"PlazaSession", "EVENT_UPDATE_GAMEBOXINFO", {box, true}, {"Hub.EVENT_UPDATE_GAMEBOXINFO(GameBoxInfo,true)"}},
        {"PlazaSession", "EVENT_MODIFY_PASSWORD", {U::MODIFY_PWD_ERR_INCORRECT}, {"Hub.EVENT_MODIFY_PASSWORD(4)"}},
        {"PlazaSession", "EVENT_RECEIVE_GAME_TREE", {}, {"Hub.EVENT_RECEIVE_GAME_TREE"}},
        {"PlazaSession", "EVENT_CHECK_BANK_PASS_INIT", {true}, {"Hub.EVENT_CHECK_BANK_PASS_INIT(true)"}},
        {"PlazaSession", "EVENT_DEPOSIT_WEALTH", {U::DEPOSIT_WEALTH_ERR_NOTENOUGH}, {"Hub.EVENT_DEPOSIT_WEALTH(9)"}},
        {"PlazaSession", "EVENT_WITHDRAW_WEALTH", {U::WITHDRAW_WEALTH_ERR_PASSWORD_WRONG}, {"Hub.EVENT_WITHDRAW_WEALTH(7)"}},
        {"PlazaSession", "EVENT_MODIFY_BANK_PASS", {U::MODIFY_BANK_PWD_ERR_FAILED}, {"Hub.EVENT_MODIFY_BANK_PASS(-1)"}},
        {"PlazaSession", "EVENT_QUERY_GAMEBOXINFO", {5}, {"Hub.EVENT_QUERY_GAMEBOXINFO(5)"}},
        {"PlazaSession", "EVENT_PLAZA_MESSAGE", {1, 2, "hello"}, {"Hub.EVENT_PLAZA_MESSAGE(1,2,hello)"}},
        {"PlazaSession", "EVENT_BUY_ITEM", {3}, {"Hub.EVENT_BUY_ITEM(3)"}},
        {"PlazaSession", "EVENT_MODIFY_NICKNAME", {U::MODIFY_NICKNAME_ERR_EXIST}, {"Hub.EVENT_MODIFY_NICKNAME(4)"}},
        {"PlazaSession", "EVENT_ITEM_UPDATE", {11}, {"Hub.EVENT_ITEM_UPDATE(11)"}},
        {"PlazaSession", "EVENT_USER_MOBILE_LOGIN_TOKEN", {"ok", 9}, {"Hub.EVENT_LOGIN_MOBILE_TOKEN_CALL_BACK(ok,9)"}},
        {"PlazaSession", "EVENT_SERVER_TIME", {1767225600}, {"Hub.EVENT_SERVER_TIME(1767225600)"}},
        {"PlazaSession", "EVENT_ROOM_INFO_UPDATED", {}, {"Hub.EVENT_ROOM_INFO_UPDATED"}},
        {"PlazaSession", "EVENT_EQUIP_SLOT_EQUIP", {0}, {"Hub.EVENT_EQUIP_SLOT_EQUIP(0)"}},
        {"PlazaSession", "EVENT_EQUIP_SLOT_UNWIELD", {1}, {"Hub.EVENT_EQUIP_SLOT_UNWIELD(1)"}},
        {"PlazaSession", "EVENT_BUY_MALL", {0}, {"Hub.EVENT_BUY_MALL(0)"}},
        {"PlazaSession", "EVENT_USER_SEARCH_USER", {host::HostValue::list({host::HostValue::fields({{"userId", 7}})})},
         {"Hub.EVENT_USER_SEARCH_USER(list of 1)"}},
        {"PlazaSession", "EVENT_CONTACT_USER_ADD_FRIEND", {3}, {"Hub.EVENT_CONTACT_USER_ADD_FRIEND(3)"}},
        {"PlazaSession", "EVENT_MALL_QUERY_MALL_ITEM_INFO", {4}, {"Hub.EVENT_MALL_QUERY_MALL_ITEM_INFO(4)"}},
        {"PlazaSession", "EVENT_UPDATE_ARISTOCRAT_INFO", {1, 2}, {"Hub.EVENT_UPDATE_ARISTOCRAT_INFO(1,2)"}},
        {"PlazaSession", "EVENT_USER_GET_BANK_WEALTH", {777}, {}},
        {"PlazaController", "EVENT_GAMEAPP_UPDATE_STATUS_CHANGED", {gameApp},
         {"Hub.EVENT_GAMEAPP_UPDATE_STATUS_CHANGED(GameAppInfo)"}},
        {"RoomController", "EVENT_ADD_UPDATA_ACCOUNT_LAYER", {}, {}},
        {"RoomController", "EVENT_SWITCH_TABLE_SCENE", {}, {}},
        {"RoomController", "EVENT_ENTER_GAMEBOX_ERROR", {"full", 1}, {"Hub.EVENT_ENTER_GAMEBOX_ERROR(full,1)"}},
        {"RoomController", "EVENT_SYS_PROPERTY_BIND", {bindRoom},
         {"Screen.ui.BindMobileLayer", "Screen.showWithSysProperty(88)"}},
        {"PlazaController", "EVENT_ADD_CLOSE_LAYER", {}, {"Screen.ui.CloseLayer"}},
        {"PlazaController", "EVENT_ADD_RECHARGE_LAYER", {}, {"Screen.ui.RechargeScene"}},
        {"GameAppRuntime", "EVENT_START_APP", {false, 12, 0}, {"Hub.EVENT_START_APP(false,12,0)"}},
    };
    // All rows run against the same hall, so whatever a row leaves in the store is still there for
    // the rows after it.
    for (const auto& c : cases) {
        clearTimeline();
        raise(c.object, c.event, c.args);
        EXPECT_EQ(timeline(), c.expected) << c.event;
    }
    // EVENT_USER_GET_BANK_WEALTH has an empty timeline, so its effect can be seen only here: the
    // 777 it carried is now in the store, and no later row has replaced it.
    EXPECT_EQ(theHallDataMgr().BankWealth, 777);
    EXPECT_EQ(made("ui.CloseLayer")->getParent(), scene.get());
    // The close layer's z-order is part of the contract, since it decides what the layer covers
    // among the scene's children.
    EXPECT_EQ(made("ui.CloseLayer")->getLocalZOrder(), 10000);
    EXPECT_EQ(made("ui.RechargeScene")->getParent(), scene.get());
    EXPECT_EQ(made("ui.BindMobileLayer")->getParent(), scene.get());

    const std::vector<std::pair<Kind, Strings>> appCases{
        {Kind::CustomFaceDownloaded, {"Hub.EVENT_CUSTOM_FACE_DOWNLOADED(face-7)"}},
        {Kind::ReplayDownloaded, {"Hub.EVENT_GAME_REPLAY_DOWNLOADED(face-7)"}},
        {Kind::Reset, {"Hub.EVENT_APP_RESET"}},
    };
    // The same "face-7" goes to all three callbacks. The two download events pass it on, while the
    // reset event comes out without an argument.
    for (const auto& [kind, expected] : appCases) {
        clearTimeline();
        fire(kind, "face-7");
        EXPECT_EQ(timeline(), expected);
    }
}

TEST_F(PlazaHandlersTest, LoginSuccessResetsTheLoginsStateBeforeItsEvent)
{
    // Each value seeded from here on differs from what a login should leave behind, so a reset
    // that is skipped shows up. autoEnterGameBox is the exception: it is seeded to prove that a
    // login does not touch it.
    auto& store = theHallDataMgr();
    store.mailCount = 4;
    store.contactInviterList[5] = ContactInvite{5, 1, 2, "", 3};
    store.autoEnterGameBox = true;
    store.plazaSysMessage.push_back({"old", 1, {}, 0});
    theTmClientLogic().startPlazaSysMsgTimer();
    host().configMgr().switchOptions = HallConstants::SWITCH_OPT_POPUP_HIDE;
    // The popups are listed against their sort order, task with sortId 2 before signIn with sortId
    // 1. The expected queue of signIn, then task, therefore proves sorting and not just file
    // order.
    popUpFile(R"({"popups":[{"event":"task","sortId":2},{"event":"signIn","sortId":1}]})");
    // The directory has to exist first, because an ofstream does not create one. The write would
    // fail silently and the login date would then never be found.
    std::filesystem::create_directories(host::theConfigMgr().GetCurrentUserDir());
    std::ofstream(host::theConfigMgr().GetCurrentUserDir() + "config.ini") << "[Hall]\nLastLoginDate=12/31/25\n";

    // A copy of the state as a UI listener finds it during the event. Looking at the store after
    // raise() returns could not tell a reset done before the event from one done after it.
    struct Seen {
        int64_t mailCount;
        size_t invites;
        bool ticker;
        Strings queue;
        std::string lastLogin;
        bool appConfigRead;
    };
    // Stays empty if the event never reaches the listener, which keeps "not called" apart from
    // "called with zero values".
    std::optional<Seen> seen;
    UiHandlerOwner owner;
    theHallEventMgr().registerUiHandler(HallEventType::EVENT_LOGIN_SUCCESS, owner, [&] {
        // The app config counts as read once _plazaSysMsgDiffTime holds a value, whatever that
        // value is.
        seen = Seen{store.mailCount, store.contactInviterList.size(), theTmClientLogic().isPlazaSysMsgTimerRunning(),
                    theHallEventMgr().popUpEvents(), theHallConfigMgr()._lastLoginDate,
                    theHallConfigMgr()._plazaSysMsgDiffTime.has_value()};
    });
    raise("PlazaSession", "EVENT_LOGIN_SUCCESS");

    // ElementsAre compares order as well as content, so the analytics entry has to come before the
    // hall's event.
    EXPECT_THAT(timeline(), ElementsAre("AnalyticsMgr.LogEvent", "Hub.EVENT_LOGIN_SUCCESS"));
    ASSERT_EQ(host().analyticsMgr().events.size(), 1u);
    EXPECT_EQ(host().analyticsMgr().events[0].name, "loginline_sign_in");
    EXPECT_EQ(host().analyticsMgr().events[0].label, "plaza");
    // Must be an ASSERT: the lines below dereference the optional, which is undefined behaviour
    // when it is empty.
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->mailCount, 0);
    EXPECT_EQ(seen->invites, 0u);
    EXPECT_FALSE(seen->ticker);
    EXPECT_EQ(seen->queue, (Strings{"signIn", "task"}));
    EXPECT_EQ(seen->lastLogin, "12/31/25");
    EXPECT_TRUE(seen->appConfigRead);
    // Checked after the event and not in the snapshot, so this pins the end result for the old
    // messages but not the moment at which they are dropped.
    EXPECT_TRUE(store.plazaSysMessage.empty());
    EXPECT_EQ(store.autoEnterGameBox, std::optional<bool>(true)) << "kept for the whole run";
}

TEST_F(PlazaHandlersTest, ANewGameTreeEmptiesTheStoresTreeListsBeforeItsEvent)
{
    auto& store = theHallDataMgr();
    store.hallMainGame.push_back(std::make_shared<host::GameTreeNode>());
    store.hallSubGame.push_back(std::make_shared<host::GameTreeNode>());
    // Optional for the same reason as in the login test: 0 must mean that the listener ran and
    // found both lists empty, not that it never ran.
    std::optional<size_t> seen;
    UiHandlerOwner owner;
    // Adding the two sizes is enough, as the sum is 0 only when both lists are empty. Each was
    // seeded with one node, so clearing just one of them would give 1.
    theHallEventMgr().registerUiHandler(HallEventType::EVENT_RECEIVE_GAME_TREE_BEFORE, owner, [&] {
        seen = store.hallMainGame.size() + store.hallSubGame.size();
    });
    raise("PlazaSession", "EVENT_RECEIVE_GAME_TREE_BEFORE");
    EXPECT_EQ(seen, std::optional<size_t>(0));
    EXPECT_EQ(timeline(), Strings{"Hub.EVENT_RECEIVE_GAME_TREE_BEFORE"});
}

TEST_F(PlazaHandlersTest, PlazaInitAddsTheSchemeOncePerRunThenAsksForReliefAndContacts)
{
    testsupport::ScriptedWebServer web;
    theTmApiRequest().load(web.baseUrl(), "");
    // The outer loop is the UI behaviour setting, the inner one two logins in the same run. With 0
    // neither login adds the scheme; with 1 the first login adds it and the second does not.
    for (uint32_t behave : {0u, 1u}) {
        SCOPED_TRACE(behave);
        host().configMgr().uint32Configs[static_cast<int>(ConfigUInt32Values::CONFIG_UINT32_UI_BEHAVE)] = behave;
        // autoEnterGameBox doubles as the mark that the scheme was already added. A login leaves
        // it alone, so it has to be reset by hand for each setting to begin like a fresh run.
        theHallDataMgr().autoEnterGameBox.reset();
        for (int login = 0; login < 2; ++login) {
            clearTimeline();
            // Drops the requests of the previous login, so that front() below is the first request
            // of this one and cannot pass on an old entry.
            web.clear();
            raise("PlazaSession", "EVENT_LOGIN_SUCCESS");
            raise("PlazaSession", "EVENT_PLAZA_INIT_FINISHED");
            director().stepFrames(2);
            Strings expected{"AnalyticsMgr.LogEvent", "Hub.EVENT_LOGIN_SUCCESS"};
            // The scheme entry belongs between the login event and the contact query, hence the
            // push before the common tail is inserted.
            if (behave != 0 && login == 0)
                expected.push_back("AppDelegate.addNewScheme");
            // The stand-in's lobby answers the contact query at once.
            expected.insert(expected.end(), {"PlazaSession.SendQueryContacts", "Hub.EVENT_PLAZA_INIT_FINISHED",
                                             "Hub.EVENT_CONTACT_USER_UPDATE", "Hub.EVENT_CONTACT_USER_VERIFY_RESULT",
                                             "Hub.EVENT_CONTACT_USER_VERIFY(none)"});
            EXPECT_EQ(timeline(), expected) << "login " << login;
            ASSERT_FALSE(web.requests().empty());
            EXPECT_TRUE(web.requests().front().path.ends_with("/v2/Game/ReliefWealth"));
        }
        // With setting 0 the mark is still unset after two logins; with setting 1 it has a value.
        // Whether it holds true or false is left open here.
        EXPECT_EQ(theHallDataMgr().autoEnterGameBox.has_value(), behave != 0);
    }
}

TEST_F(PlazaHandlersTest, ABankLoginShowsTheBankOrForgetsAWrongRememberedPassword)
{
    struct Case {
        int code;
        Strings expected;
    };
    // All codes end in the hall's event with the code and the wealth. Success opens the bank and
    // hands it the wealth before that event, and a wrong password clears and saves the account
    // before it. The other four codes raise the event and nothing else.
    const std::vector<Case> cases{
        {U::LOGIN_BANK_ERR_SUCCESS, {"Screen.ui.BankLayer", "Screen.setBankWealth(500)", "Hub.EVENT_LOGIN_BANK(0,500)"}},
        {U::LOGIN_BANK_ERR_FAILED, {"Hub.EVENT_LOGIN_BANK(-1,500)"}},
        {U::LOGIN_BANK_ERR_BANKPASS_UNINIT, {"Hub.EVENT_LOGIN_BANK(2,500)"}},
        {U::LOGIN_BANK_ERR_PASSWORD_WRONG,
         {"Myself.SetBankPasswd", "PlazaController.saveAccount", "Hub.EVENT_LOGIN_BANK(3,500)"}},
        {U::LOGIN_BANK_ERR_VERIFY_CODE_WRONG, {"Hub.EVENT_LOGIN_BANK(4,500)"}},
        {U::LOGIN_BANK_ERR_VERIFY_CODE_EXPIRED, {"Hub.EVENT_LOGIN_BANK(5,500)"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        // Set again for each code, because the wrong-password case empties it and the codes after
        // it must be seen to keep it.
        host().myself().bankPasswd = "remembered";
        theHallDataMgr().BankWealth = 0;
        // Put up before each code to show that the answer takes the waiting layer down on failure
        // as well as on success.
        host::WaitingLayer::show(true);
        clearTimeline();
        raise("PlazaSession", "EVENT_LOGIN_BANK", {c.code, 500});
        EXPECT_EQ(timeline(), c.expected);
        EXPECT_EQ(host::WaitingLayer::current(), nullptr);
        // The wealth is stored even when the login failed: it goes from 0 to 500 for all six
        // codes.
        EXPECT_EQ(theHallDataMgr().BankWealth, 500);
        const bool wrong = c.code == U::LOGIN_BANK_ERR_PASSWORD_WRONG;
        EXPECT_EQ(host().myself().bankPasswd, wrong ? "" : "remembered");
        auto box = host::MessageBoxLayer::top();
        // The comparison works both ways: a box must appear for a wrong password, and must not
        // appear for any other code. It is an ASSERT because the lines after it use the box.
        ASSERT_EQ(box != nullptr, wrong);
        if (!box)
            continue;
        EXPECT_EQ(box->getText(), ClientString::STRING_BANK_PWD_ERROR);
        EXPECT_FALSE(box->hasCancelButton());
        clearTimeline();
        // The login dialog opens on the press and not with the error itself, so the timeline is
        // cleared first and must then hold the dialog alone.
        box->press(host::MSGBOX_RESULT_OK);
        pump();
        EXPECT_EQ(timeline(), Strings{"Screen.ui.BankLoginLayer"});
        EXPECT_EQ(made("ui.BankLoginLayer")->getParent(), scene.get());
    }
    // The bank layer comes from the success case, the first row of the table.
    EXPECT_EQ(made("ui.BankLayer")->getParent(), scene.get());
}

TEST_F(PlazaHandlersTest, JoiningAPrivateTableEntersChecksOrDownloadsThenAlwaysRaisesTheEvent)
{
    room(31, 240);
    struct Case {
        std::string name;
        std::function<void()> arrange;
        int64_t room;
        Strings expected;
    };
    // The rows share one host, so each arrange step puts game 240 into the state it needs before
    // the join is raised. The row that erases the game's entry comes last, and the others call
    // app(240) themselves. The first three rows differ in the action taken before the join event,
    // while an unknown room or game skips the action and still raises the event.
    const std::vector<Case> cases{
        // The stand-in then reports what it did: a start that fails (no game entry), the check.
        {"ready", [&] { app(240); }, 31,
         {"RoomController.EnterRoom", "Hub.EVENT_USER_JOIN_BOX(0,31,240)", "Hub.EVENT_START_APP(false,31,0)"}},
        {"not checked yet", [&] { app(240)->updateChecked = false; }, 31,
         {"PlazaController.checkUpdateGame", "Hub.EVENT_USER_JOIN_BOX(0,31,240)",
          "Hub.EVENT_GAMEAPP_UPDATE_STATUS_CHANGED(GameAppInfo)"}},
        {"needs a download",
         [&] {
             // Both flags are cleared, so the app counts neither as shipped with the program nor
             // as installed, and the join leads to a download instead of a check.
             auto a = app(240);
             a->builtIn = false;
             a->installed = false;
         },
         31,
         {"PlazaController.updateGameApp", "Screen.ui.DownloadProgressLayer(240)", "Hub.EVENT_USER_JOIN_BOX(0,31,240)",
          "Hub.EVENT_GAMEAPP_UPDATE_STATUS_CHANGED(GameAppInfo)", "Hub.EVENT_GAMEAPP_UPDATE_STATUS_CHANGED(GameAppInfo)",
          "Hub.EVENT_GAMEAPP_UPDATE_STATUS_CHANGED(GameAppInfo)"}},
        {"unknown room", [&] { app(240); }, 99, {"Hub.EVENT_USER_JOIN_BOX(0,99,240)"}},
        {"unknown game", [&] { host().plazaController().apps.erase(240); }, 31, {"Hub.EVENT_USER_JOIN_BOX(0,31,240)"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange();
        clearTimeline();
        // The arguments are the result code, the room and the game, and they come back in the same
        // order in EVENT_USER_JOIN_BOX(0,31,240).
        raise("PlazaSession", "EVENT_USER_JOIN_BOX", {0, c.room, 240});
        EXPECT_EQ(timeline(), c.expected);
    }
}

TEST_F(PlazaHandlersTest, LettersCountWhileTheUnreadCountNeedsTheMessageSwitch)
{
    auto& store = theHallDataMgr();
    // With messages off the two host events leave mailCount at 1: the letter adds one, and the 5
    // and 6 of the unread count are ignored. Two host events then give one hall event.
    setBool(ConfigBoolValues::CONFIG_BOOL_SHOW_MESSAGE, false);
    raise("PlazaSession", "EVENT_NEW_LETTER", {1, 2, 3, 4});
    raise("PlazaSession", "EVENT_UNREAD_LETTER_COUNT", {5, 6});
    EXPECT_EQ(store.mailCount, 1) << "a new letter counts while messages are off; the count is dropped";
    EXPECT_EQ(timeline(), Strings{"Hub.EVENT_UNREAD_LETTER_COUNT"});

    setBool(ConfigBoolValues::CONFIG_BOOL_SHOW_MESSAGE, true);
    clearTimeline();
    raise("PlazaSession", "EVENT_UNREAD_LETTER_COUNT", {5, 6});
    raise("PlazaSession", "EVENT_NEW_LETTER", {1, 2, 3, 4});
    // The unread count replaces the stored value and does not add to it. The store held 1, the
    // count sets it to 5 + 6 = 11, and the new letter makes it 12; adding would have given 13.
    EXPECT_EQ(store.mailCount, 12);
    EXPECT_EQ(timeline(), (Strings{"Hub.EVENT_UNREAD_LETTER_COUNT", "Hub.EVENT_UNREAD_LETTER_COUNT"}));
}

TEST_F(PlazaHandlersTest, SystemMessagesStillValidAreAppendedAndTheTickerStarts)
{
    // The driven clock stands at the start of 2026.
    host::PlazaSysMsg expired{"expired", 1, {}};
    ASSERT_TRUE(expired.validTimeRange.Parse("2025-01-01 00:00:00~2025-06-01 00:00:00"));
    host::PlazaSysMsg later{"later", 2, {}};
    ASSERT_TRUE(later.validTimeRange.Parse("2026-06-01 00:00:00~2026-12-01 00:00:00"));
    host::PlazaSysMsg always{"always", 0, {}};
    host().objectMgr().sysMsgs = {expired, later, always};

    raise("PlazaSession", "EVENT_PLAZA_SYS_MSGS");
    // The messages reach the store and the ticker without any hall event.
    EXPECT_THAT(timeline(), IsEmpty());
    EXPECT_TRUE(theTmClientLogic().isPlazaSysMsgTimerRunning());
    raise("PlazaSession", "EVENT_PLAZA_SYS_MSGS");
    Strings contents;
    // The list was delivered twice, and the filter runs on each delivery, so two kept messages
    // become four in their original order. None of them counts as played yet.
    for (const auto& msg : theHallDataMgr().plazaSysMessage) {
        contents.push_back(msg.content);
        EXPECT_EQ(msg.playedTimes, 0);
    }
    EXPECT_EQ(contents, (Strings{"later", "always", "later", "always"})) << "a second list is appended";
    // The first kept message is "later", so its repeat count of 2 must have been carried over;
    // "expired" would have shown 1.
    EXPECT_EQ(theHallDataMgr().plazaSysMessage[0].repeatTimes, 2);
}

TEST_F(PlazaHandlersTest, SignedTournamentsGetTheirDaemonsWhichReconnect)
{
    // Of the three ids sent below, 61 is a tournament room, 62 is a room scored by wealth, and 99
    // is no room at all. Just the first may get a daemon.
    room(61, kMainGame, host::ScoreType::MATCH);
    room(62, kMainGame, host::ScoreType::WEALTH);
    raise("PlazaSession", "EVENT_USER_MATCH_ROOM_SIGNED", {host::HostValue::list({61, 62, 99})});
    auto& store = theHallDataMgr();
    ASSERT_EQ(store.matchRoomDaemonMap.size(), 1u) << "only the known tournament room";
    // at() throws when the key is absent, so this also checks that the daemon is filed under the
    // room's own id.
    auto daemon = store.matchRoomDaemonMap.at(61);
    EXPECT_TRUE(daemon->_isReConnect);
    EXPECT_TRUE(daemon->_isRestartApp);
    EXPECT_EQ(daemon->getSort(), -1);
    EXPECT_THAT(store.matchRoomsSigned, IsEmpty());
    // One connection for three ids shows that the two rejected ones do not open a session either.
    EXPECT_EQ(host().calls().count("RoomSession", "Connect"), 1u);
    EXPECT_EQ(timeline(), Strings{"Hub.EVENT_USER_MATCH_ROOM_SIGNED"});
}

TEST_F(PlazaHandlersTest, TheRoomQueryAnswerIsBroadcastBeforeTheQueriedRoomIsEntered)
{
    auto node = std::make_shared<host::GameTreeNode>();
    node->type = host::GTIType::GTI_ROOM;
    // The node's id and its data differ on purpose. The room to enter is the 31 in data, and a
    // mix-up with 5031 would show in the timeline.
    node->id = 5031;
    node->data = 31;
    room(31)->opened = true;
    app(kMainGame);
    // Starts the whole chain. Nothing here asks for the room to be entered, so the two entering
    // calls in the timeline come from the handling of the query's answer.
    theRoomController().queryRoomsInfo(node);
    pump();
    // The stand-in's lobby answers with the room update, then the query's event; entering
    // follows the query's event.
    EXPECT_EQ(timeline(), (Strings{"Hub.EVENT_ROOM_INFO_UPDATED", "Hub.EVENT_QUERY_ROOMS_INFO", "RoomController.TryEnterRoom",
                                   "RoomController.EnterRoom", "Hub.EVENT_START_APP(false,31,0)"}));
}

TEST_F(PlazaHandlersTest, ContactRequestsArePendingOncePerUserUntilTheyBecomeContacts)
{
    auto& pending = theHallDataMgr().verifyContacts;
    // Five requests, of which two count. The second one for user 7 is a duplicate, the next two
    // carry no userId (an empty record and a null value), and user 8 is accepted without a name.
    raise("PlazaSession", "EVENT_CONTACT_USER_VERIFY", {host::HostValue::fields({{"userId", 7}, {"name", "a"}})});
    raise("PlazaSession", "EVENT_CONTACT_USER_VERIFY", {host::HostValue::fields({{"userId", 7}, {"name", "again"}})});
    raise("PlazaSession", "EVENT_CONTACT_USER_VERIFY", {host::HostValue::fields({})});
    raise("PlazaSession", "EVENT_CONTACT_USER_VERIFY", {host::HostValue()});
    raise("PlazaSession", "EVENT_CONTACT_USER_VERIFY", {host::HostValue::fields({{"userId", 8}})});
    EXPECT_EQ(timeline(), (Strings{"Hub.EVENT_CONTACT_USER_VERIFY(7)", "Hub.EVENT_CONTACT_USER_VERIFY(8)"}));
    ASSERT_EQ(pending.size(), 2u);
    // The first request wins: the repeat with the name "again" neither replaces the entry nor
    // raises a second event.
    EXPECT_EQ(pending.at(7)["name"].toText(), "a");

    // User 7 is now a contact, so the next contact update has to take the request out of the
    // pending map, while user 8, who is not a contact, stays in it.
    contact(7);
    clearTimeline();
    raise("PlazaSession", "EVENT_CONTACT_USER_UPDATE");
    EXPECT_EQ(timeline(), (Strings{"Hub.EVENT_CONTACT_USER_UPDATE", "Hub.EVENT_CONTACT_USER_VERIFY_RESULT",
                                   "Hub.EVENT_CONTACT_USER_VERIFY(none)"}));
    EXPECT_EQ(pending.size(), 1u);
    EXPECT_TRUE(pending.contains(8));

    clearTimeline();
    raise("PlazaSession", "EVENT_CONTACT_USER_REMOVE");
    EXPECT_EQ(timeline(), Strings{"Hub.EVENT_CONTACT_USER_REMOVE"});
    // Removal raises its own event and leaves a toast text in the store, which is why the toast
    // does not appear in the timeline.
    EXPECT_EQ(theHallDataMgr().toastMsg, std::optional<std::string>(ClientString::STRING_REMOVE_CONTACT_SCCUESS));
}

TEST_F(PlazaHandlersTest, AnInvitationIsBroadcastFirstAndOfferedOnlyWithAPrivateTable)
{
    // Everything an offer needs is in place from the start: the contact, the room, the game with
    // its name and its permission for private tables. The two invitations below then differ in the
    // last argument alone.
    contact(7);
    room(31);
    game(kMainGame, "TrelMoor");
    playableAtPrivateTables({kMainGame});
    // The last argument is the private table's id, and 0 stands for none. The event is still
    // broadcast, but no layer opens and nothing is stored.
    raise("PlazaSession", "EVENT_CONTACT_USER_INVITE_PLAY", {7, 31, 2, "pw", 0});
    EXPECT_EQ(timeline(), Strings{"Hub.EVENT_CONTACT_USER_INVITE_PLAY(7,31,2,pw,0)"});
    EXPECT_TRUE(theHallDataMgr().contactInviterList.empty());

    clearTimeline();
    raise("PlazaSession", "EVENT_CONTACT_USER_INVITE_PLAY", {7, 31, 2, "pw", 555});
    EXPECT_EQ(timeline(), (Strings{"Hub.EVENT_CONTACT_USER_INVITE_PLAY(7,31,2,pw,555)", "Screen.ui.ContactInviteLayer",
                                   "Screen.setGameBoxContactInfo(7,TrelMoor,555)"}));
    // Invitations are filed under the inviter's user id, here 7, with the table 2, the password
    // and the box id taken from the event.
    const auto& invite = theHallDataMgr().contactInviterList.at(7);
    EXPECT_EQ(invite.pwd, "pw");
    EXPECT_EQ(invite.tableId, 2);
    EXPECT_EQ(invite.boxId, 555);
}

TEST_F(PlazaHandlersTest, TheHallSceneSwitchFollowsTheRememberedHallScene)
{
    struct Case {
        std::optional<std::string> stored;
        std::string opened;
    };
    // The order matters: the case without a stored value writes no file, so it has to run before
    // the others leave one behind. The later writes each replace the whole file.
    for (const Case& c : std::vector<Case>{{std::nullopt, "ui.HallScene"}, {"0", "ui.HallScene"}, {"1", "ui.GameBoxHallScene"}}) {
        SCOPED_TRACE(c.opened);
        if (c.stored)
            std::ofstream(host::theConfigMgr().GetCurrentUserDir() + "config.ini") << "[Hall]\nLastHallScene=" << *c.stored << "\n";
        // Reads the file back into the config manager, so that the value just written is the one
        // in force when the event arrives.
        theHallConfigMgr().loadUserConfigValue();
        clearTimeline();
        raise("PlazaController", "EVENT_SWITCH_HALL_SCENE");
        director().stepFrames(1);
        EXPECT_EQ(timeline(), Strings{"Screen." + c.opened});
        EXPECT_EQ(director().getRunningScene(), made(c.opened));
    }
}

TEST_F(PlazaHandlersTest, TheLoginSceneGetsTheAccountDialogOnlyForTheUserNameLogin)
{
    // Both login types open the same scene with the same argument. The account dialog is added for
    // the user name login only, as a child of the new scene and not of the one being left.
    for (int type : {host::GlobalDef::LOGIN_T_USER_NAME, host::GlobalDef::LOGIN_T_GUEST}) {
        SCOPED_TRACE(type);
        host().plazaController().loginType = type;
        clearTimeline();
        raise("PlazaController", "EVENT_SWITCH_LOGIN_SCENE");
        director().stepFrames(1);
        auto login = made("ui.LoginScene");
        EXPECT_EQ(director().getRunningScene(), login);
        if (type == host::GlobalDef::LOGIN_T_USER_NAME) {
            EXPECT_EQ(timeline(), (Strings{"Screen.ui.LoginScene(true)", "Screen.ui.LoginLayer"}));
            EXPECT_EQ(made("ui.LoginLayer")->getParent(), login.get());
        } else {
            EXPECT_EQ(timeline(), Strings{"Screen.ui.LoginScene(true)"});
        }
    }
}

TEST_F(PlazaHandlersTest, TheHostsToastShowsForItsSecondsOrThree)
{
    // The first entry gives no seconds and must get the default of 3; the second asks for 1.
    for (auto [seconds, args] : std::vector<std::pair<double, host::HostArgs>>{{3, {"first"}}, {1, {"second", 1}}}) {
        const std::string text = args.s(0);
        raise("PlazaController", "EVENT_SHOW_TOAST_LAYER", args);
        EXPECT_EQ(theHallDataMgr().toastMsg, std::optional<std::string>(text));
        // Half a second on each side of the hold time is for the slides. For the default that is
        // 0.5 + 3 + 0.5 = 4.0 seconds with the text still set, and it is gone at 4.2. For one
        // second the same two checks fall at 2.0 and 2.2.
        director().advance(0.5 + seconds + 0.5);
        EXPECT_EQ(theHallDataMgr().toastMsg, std::optional<std::string>(text)) << "still sliding out";
        director().advance(0.2);
        EXPECT_FALSE(theHallDataMgr().toastMsg) << text;
    }
}

TEST_F(PlazaHandlersTest, TheRechargeQuestionOpensTheDiamondPageOnlyOnOk)
{
    // Cancel goes first, so its empty timeline is checked before any recharge layer has been
    // opened.
    for (int answer : {host::MSGBOX_RESULT_CANCEL, host::MSGBOX_RESULT_OK}) {
        clearTimeline();
        raise("RoomController", "EVENT_ADD_RECHARGE_MESSAGE_LAYER");
        auto box = host::MessageBoxLayer::top();
        ASSERT_TRUE(box);
        EXPECT_EQ(box->getText(), ClientString::STRING_GOTO_RECHARGE);
        EXPECT_TRUE(box->hasCancelButton());
        box->press(answer);
        pump();
        if (answer == host::MSGBOX_RESULT_OK)
            EXPECT_EQ(timeline(), (Strings{"Screen.ui.RechargeLayer", "Screen.showWithDiamond"}));
        else
            EXPECT_THAT(timeline(), IsEmpty());
    }
    EXPECT_EQ(made("ui.RechargeLayer")->getParent(), scene.get());
}

TEST_F(PlazaHandlersTest, MusicPausesWithTheAppOnlyOnceTheHallStartedIt)
{
    auto& engineAudio = engine::AudioEngine::instance();
    // Coming back to the foreground must not start music that was not playing before, so the pair
    // is fired once ahead of playBGM().
    fire(Kind::EnterBackground);
    fire(Kind::EnterForeground);
    EXPECT_FALSE(engineAudio.isBackgroundMusicPlaying()) << "never started";

    theAudioMgr().playBGM();
    ASSERT_TRUE(engineAudio.isBackgroundMusicPlaying());
    fire(Kind::EnterBackground);
    EXPECT_FALSE(engineAudio.isBackgroundMusicPlaying());
    fire(Kind::EnterForeground);
    EXPECT_TRUE(engineAudio.isBackgroundMusicPlaying());
}

TEST_F(PlazaHandlersTest, AfterAGameTheStoredSwitchesDecideFullOrNoVolume)
{
    auto& audio = theAudioMgr();
    // The stored volumes, 40 and 70, are neither 0 nor 100, so the values found after the game can
    // come only from the switches: on gives 100, off gives 0.
    audio.setBGMSwitch(true);
    audio.setBGMVolume(40);
    audio.setEffectSwitch(false);
    audio.setEffectVolume(70);
    audio.playMusic(AudioMgr::Sound::LOTTERY, true);
    // Setting the switches and playing music may already have left calls in the log. Clearing it
    // makes front() the first call of the exit handler.
    engine::AudioEngine::instance().clearLog();
    raise("GameAppRuntime", "EVENT_EXIT_APP");
    auto& defaults = engine::UserDefault::instance();
    // The fallbacks are the opposite of what is expected, -1 for the volumes, false for music and
    // true for effects, so a key that was never written fails the check.
    EXPECT_EQ(defaults.getIntegerForKey(AudioMgr::Switch::BGM_VOLUME, -1), 100);
    EXPECT_TRUE(defaults.getBoolForKey(AudioMgr::Switch::BGM, false));
    EXPECT_EQ(defaults.getIntegerForKey(AudioMgr::Switch::EFFECT_VOLUME, -1), 0);
    EXPECT_FALSE(defaults.getBoolForKey(AudioMgr::Switch::EFFECT, true));
    const auto& log = engine::AudioEngine::instance().callLog();
    // front() on an empty log is undefined behaviour, so the test has to stop here if nothing was
    // logged.
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front().op, "stopAllEffects");
    EXPECT_TRUE(std::ranges::any_of(log, [](const auto& call) { return call.op == "preloadMusic"; }));
    EXPECT_THAT(timeline(), IsEmpty());
}

TEST_F(PlazaHandlersTest, AppCloseEndsEveryHandlerButItsOwn)
{
    // Gets the ticker going, so that closing the app has something to stop. This test sets up no
    // messages for it.
    raise("PlazaSession", "EVENT_PLAZA_SYS_MSGS");
    ASSERT_TRUE(theTmClientLogic().isPlazaSysMsgTimerRunning());
    clearTimeline();
    fire(Kind::Close);
    // The round brackets make five copies of the string: one removal for each of the six app
    // callbacks except Close, which is the one running.
    EXPECT_EQ(timeline(), Strings(5, "AppDelegate.removeConnection"));
    Strings removed;
    for (const auto* call : host().calls().calls("AppDelegate", "removeConnection"))
        removed.push_back(call->args.s(0));
    EXPECT_EQ(removed, (Strings{"Hall:CustomFaceDownloaded", "Hall:AppDidEnterBackground", "Hall:AppWillEnterForeground",
                                "Hall:GameReplayDownloaded", "Hall:reset"}));
    EXPECT_FALSE(theTmClientLogic().isPlazaSysMsgTimerRunning());

    clearTimeline();
    // One event for each way of listening: an app callback, a session event and a runtime event.
    // All of them must now pass without a trace.
    fire(Kind::CustomFaceDownloaded, "face-7");
    raise("PlazaSession", "EVENT_USER_UPDATE");
    raise("GameAppRuntime", "EVENT_START_APP", {true, 1, 0});
    EXPECT_THAT(timeline(), IsEmpty());
    EXPECT_TRUE(host().appDelegate().hasCallback(Kind::Close));
    EXPECT_FALSE(host().appDelegate().hasCallback(Kind::CustomFaceDownloaded));
}

TEST_F(PlazaHandlersTest, HandlersEndWithTheHall)
{
    // The start-up that installed them ends first: the host finds no listener left.
    auto& session = host().plazaSession();
    const int id = session.EventType()["EVENT_USER_UPDATE"];
    ASSERT_EQ(session.subscriberCount(id), 1u);
    {
        // A second start-up adds its own listener beside the fixture's, giving 2. Leaving the
        // block destroys it, and the count falls back to 1, so it takes away its own subscription
        // and leaves the other in place.
        auto second = startHall();
        EXPECT_EQ(session.subscriberCount(id), 2u);
    }
    EXPECT_EQ(session.subscriberCount(id), 1u);
}

} // namespace
} // namespace hall::testing
