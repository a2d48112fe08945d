/*
 * Drives TmClientLogic against host doubles and checks what it returns, which host calls it makes
 * and which boxes, screens and events come out. It covers package readiness, the system-message
 * ticker, plug-in names, guest login, recharge packages, prop guides, invitations and the choice
 * of a room. Tests that need configuration write it with overlay() first and start the hall
 * afterwards. The ticker tests use a derived fixture that moves the director's clock in whole
 * seconds and collects the texts sent out as events. State such as the message list and the
 * configuration sits in the hall's managers, which the tests change directly.
 */
#include "ClientLogicFixture.h"

#include <nlohmann/json.hpp>

#include "engine/platform/UserDefault.h"
#include "hall/config/ClientString.h"
#include "hall/config/HallConfigMgr.h"
#include "hall/core/TmClientLogic.h"
#include "hall/mgrs/HallEventType.h"
#include "host/MessageBoxLayer.h"
#include "host/fake/FakeAppDelegate.h"
#include "host/fake/FakeMyself.h"
#include "host/fake/FakePlazaSession.h"
#include "host/fake/FakeScriptMgr.h"

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <fstream>

namespace hall {
namespace {

using host::ScoreType;

// Adds to the shared fixture a short way to count host calls and a private resource folder that is
// removed after the test.
class TmClientLogicTest : public testing::ClientLogicFixture {
protected:
    TmClientLogic& logic() { return theTmClientLogic(); }
    size_t hostCalls(std::string_view object, std::string_view operation) { return host().calls().count(object, operation); }

    // Resource files of this test only, found before the project's own.
    void overlay(const std::string& name, const std::string& text)
    {
        // Names carry a subfolder, such as recharge/zc.json, and an output stream doesn't create
        // folders, so the parent is made first.
        const auto path = m_overlay / name;
        std::filesystem::create_directories(path.parent_path());
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before a reader can look for it.
        std::ofstream(path) << text;
        // The overlay folder comes first and therefore wins over a project file of the same name;
        // names it lacks are still found in TM_RES_DIR.
        engine::FileUtils::instance().setSearchPaths({m_overlay.string() + "/", TM_RES_DIR});
    }
    void TearDown() override
    {
        ClientLogicFixture::TearDown();
        // Runs after the base class has finished its own clean-up. For a test that never called
        // overlay() the folder doesn't exist, and remove_all then simply removes nothing.
        std::filesystem::remove_all(m_overlay);
    }

private:
    // The process id keeps test processes that run at the same time out of each other's folders.
    std::filesystem::path m_overlay = std::filesystem::temp_directory_path() / ("trelmoor-logic-" + std::to_string(::getpid()));
};

// --- package readiness ---

TEST_F(TmClientLogicTest, CheckUpdateGamePerStateAndNetwork)
{
    // The first group of fields is the state of the package, then come the update status and the
    // network, and last the three expected results: ready to play, download started, question
    // asked.
    struct Case {
        const char* what;
        bool builtIn, checked, installed, hasUpdate;
        int status, network;
        bool ready, downloads, asks;
    };
    // Network 1 is wifi and 2 is mobile data. A built-in package is ready even with an update
    // pending, an unchecked one is never ready, and a missing or outdated one downloads at once on
    // wifi but asks first on mobile data. Status 1 on a checked package means an update is under
    // way, so nothing new is started.
    const Case cases[] = {
        {"built in", true, false, false, true, 1, 1, true, false, false},
        {"not checked yet", false, false, true, false, 0, 1, false, false, false},
        {"updating", false, true, true, true, 1, 1, false, false, false},
        {"installed, current", false, true, true, false, 0, 1, true, false, false},
        {"not installed, wifi", false, true, false, false, 0, 1, false, true, false},
        {"outdated, wifi", false, true, true, true, 3, 1, false, true, false},
        {"outdated, mobile data", false, true, true, true, 0, 2, false, false, true},
        {"not installed, mobile data", false, true, false, false, 0, 2, false, false, true},
    };
    for (const Case& c : cases) {
        // Calls add up over the rows, so they are cleared to let each row expect exactly 0 or 1.
        host().calls().clear();
        auto a = app(300);
        a->builtIn = c.builtIn;
        a->updateChecked = c.checked;
        a->installed = c.installed;
        a->hasUpdate = c.hasUpdate;
        a->updateStatus = c.status;
        host().appDelegate().netWorkStatus = c.network;
        EXPECT_EQ(logic().checkUpdateGame(300), c.ready) << c.what;
        EXPECT_EQ(hostCalls("PlazaController", "updateGameApp"), c.downloads ? 1u : 0u) << c.what;
        EXPECT_EQ(host::MessageBoxLayer::shownBoxes().size(), c.asks ? 1u : 0u) << c.what;
        // A box left open would be counted again in the next row. Cancel is used because OK would
        // start a download.
        while (auto box = host::MessageBoxLayer::top())
            box->press(host::MSGBOX_RESULT_CANCEL);
    }
    EXPECT_FALSE(logic().checkUpdateGame(301)) << "no record";
    EXPECT_FALSE(logic().checkUpdateGame(-1));
    // The calls were last cleared at the start of the final row, so this zero also covers the
    // Cancel pressed there.
    EXPECT_EQ(hostCalls("PlazaController", "updateGameApp"), 0u);
}

TEST_F(TmClientLogicTest, OnMobileDataOkDownloadsAndCancelTellsTheScreens)
{
    auto a = app(300);
    a->builtIn = false;
    a->installed = false;
    host().appDelegate().netWorkStatus = 2;
    UiHandlerOwner owner;
    int cancelled = 0;
    // The handler writes to a local counter by reference, and its owner is a local of the same
    // test.
    theHallEventMgr().registerUiHandler(HallEventType::EVENT_CANCEL_DOWNLOAD_WHILE_IN_LTE, owner, [&] { ++cancelled; });

    EXPECT_FALSE(logic().checkUpdateGame(300));
    ASSERT_NE(host::MessageBoxLayer::top(), nullptr);
    EXPECT_EQ(host::MessageBoxLayer::top()->getText(), ClientString::STRING_DOWNLOAD_WITH_LTE);
    EXPECT_TRUE(host::MessageBoxLayer::top()->hasCancelButton());
    host::MessageBoxLayer::top()->press(host::MSGBOX_RESULT_CANCEL);
    pump();
    EXPECT_EQ(cancelled, 1);
    EXPECT_EQ(hostCalls("PlazaController", "updateGameApp"), 0u);

    // An earlier Cancel isn't remembered: the same request asks again, and this time OK is
    // pressed.
    EXPECT_FALSE(logic().checkUpdateGame(300));
    host::MessageBoxLayer::top()->press(host::MSGBOX_RESULT_OK);
    pump();
    // Still 1 from the first round, so OK starts the download without also sending the cancel
    // event.
    EXPECT_EQ(cancelled, 1);
    EXPECT_EQ(hostCalls("PlazaController", "updateGameApp"), 1u);
}

// --- system-message ticker ---

class TickerTest : public TmClientLogicTest {
protected:
    // Sets the interval between messages to 30 seconds, which all the timings below are built on,
    // and records every text the ticker sends out. The type and flag are checked in the handler,
    // so each test covers them without saying so.
    void SetUp() override
    {
        TmClientLogicTest::SetUp();
        theHallConfigMgr()._plazaSysMsgDiffTime = 30;
        theHallEventMgr().registerUiHandler(HallEventType::EVENT_PLAZA_MESSAGE, m_owner,
                                            [this](const int& type, const int& flag, const std::string& text) {
                                                EXPECT_EQ(type, host::GameDefine::MSG_TYPE_SYSTEM);
                                                EXPECT_EQ(flag, host::GameDefine::MSG_FLAG_SHOW_SCROLLER);
                                                shown.push_back(text);
                                            });
    }
    // A repeatTimes of 0 means no limit, and an empty range leaves the message's time range as
    // constructed. The message goes straight into the data manager's list, so the order of the
    // add() calls is the order of showing.
    void add(std::string content, int64_t repeatTimes = 0, std::string range = {})
    {
        PlazaSysMessage m;
        m.content = std::move(content);
        m.repeatTimes = repeatTimes;
        if (!range.empty()) {
            EXPECT_TRUE(m.validTimeRange.Parse(range)) << range;
        }
        theHallDataMgr().plazaSysMessage.push_back(std::move(m));
    }
    // Local time text, `offset` seconds from the director's clock.
    static std::string at(int64_t offset)
    {
        // Based on the director's clock and not the machine's, so ranges stay in step with the
        // time the tests drive.
        const std::time_t t = director().getWallClock().unixTime() + offset;
        char text[32];
        // localtime returns a shared buffer, but the text is copied out before returning, so two
        // at() calls in one expression don't disturb each other. The text has 19 characters and
        // fits the array.
        std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", std::localtime(&t));
        return text;
    }
    // Whole seconds on the driven clock.
    void seconds(int n)
    {
        // Advances in steps of one second rather than one jump of n.
        for (int i = 0; i < n; ++i)
            director().advance(1.0);
    }

    std::vector<std::string> shown;

private:
    UiHandlerOwner m_owner;
};

TEST_F(TickerTest, TwoDueMessagesComeOneIntervalApart)
{
    add("A");
    add("B");
    logic().startPlazaSysMsgTimer();
    // The first message comes after one second, without waiting out an interval. From there the
    // texts come at seconds 1, 31 and 61: A, B, then A again, since the list is walked round.
    seconds(1);
    EXPECT_EQ(shown, (std::vector<std::string>{"A"}));
    seconds(29);
    EXPECT_EQ(shown.size(), 1u);
    seconds(1);
    EXPECT_EQ(shown, (std::vector<std::string>{"A", "B"}));
    seconds(30);
    EXPECT_EQ(shown, (std::vector<std::string>{"A", "B", "A"}));
}

TEST_F(TickerTest, ARepeatLimitedMessageIsShownItsTimesThenLeaves)
{
    add("twice", 2, at(-60) + "~" + at(3600));
    // Sets the counter to the full interval, so a message is due at once and the getter can be
    // called without the ticker. The counter is not used up by the getter, as the following calls
    // show.
    logic()._time = 30;
    EXPECT_EQ(logic().getReadyPlazyPlazaSysMsg(), "twice");
    EXPECT_EQ(logic().getReadyPlazyPlazaSysMsg(), "twice");
    // The message leaves on the call after its last showing, not with the showing itself, so this
    // third call gives nothing and empties the list.
    EXPECT_EQ(logic().getReadyPlazyPlazaSysMsg(), std::nullopt);
    EXPECT_TRUE(theHallDataMgr().plazaSysMessage.empty());

    add("A", 2);
    add("B");
    logic().startPlazaSysMsgTimer();
    // Second by second: A at 1, B at 31, A at 61, B at 91. At 121 it is A's turn again, but both
    // its showings are spent, and B follows at 122.
    seconds(1);
    seconds(30);
    EXPECT_EQ(shown, (std::vector<std::string>{"A", "B"}));
    seconds(30);
    EXPECT_EQ(shown, (std::vector<std::string>{"A", "B", "A"}));
    seconds(30);
    EXPECT_EQ(shown.size(), 4u);
    seconds(30); // A is used up: removed, nothing shown, the counter stays due
    EXPECT_EQ(shown.size(), 4u);
    seconds(1);
    EXPECT_EQ(shown, (std::vector<std::string>{"A", "B", "A", "B", "B"}));
    EXPECT_EQ(theHallDataMgr().plazaSysMessage.size(), 1u);
}

TEST_F(TickerTest, AMessageOfTomorrowStaysAndAnEndedOneLeaves)
{
    // One range starts a day ahead and the other ended an hour ago. Both stand before the message
    // that may be shown, so the ticker has to get past them within the three seconds.
    add("tomorrow", 0, at(86400) + "~" + at(2 * 86400));
    add("ended", 0, at(-7200) + "~" + at(-3600));
    add("now");
    logic().startPlazaSysMsgTimer();
    seconds(3);
    EXPECT_EQ(shown, (std::vector<std::string>{"now"}));
    // Checked with ASSERT because the next lines index the list.
    ASSERT_EQ(theHallDataMgr().plazaSysMessage.size(), 2u);
    EXPECT_EQ(theHallDataMgr().plazaSysMessage[0].content, "tomorrow");
    EXPECT_EQ(theHallDataMgr().plazaSysMessage[1].content, "now");
}

TEST_F(TickerTest, StartingTwiceLeavesOneTickerAndAnEmptyListStopsIt)
{
    add("A");
    logic().startPlazaSysMsgTimer();
    logic().startPlazaSysMsgTimer();
    seconds(1);
    EXPECT_EQ(shown.size(), 1u) << "one ticker";
    // The counter stands at 1 after one second, so the second start didn't add a further count.
    EXPECT_EQ(logic()._time, 1);
    theHallDataMgr().plazaSysMessage.clear();
    // Emptying the list doesn't stop the ticker by itself; it notices on its next tick.
    seconds(1);
    EXPECT_FALSE(logic().isPlazaSysMsgTimerRunning());
    logic().startPlazaSysMsgTimer();
    logic().stopPlazaSysMsgTimer();
    EXPECT_FALSE(logic().isPlazaSysMsgTimerRunning());
}

// --- plug-in buttons ---

TEST_F(TmClientLogicTest, PluginModuleNamesAndWhetherOneIsCompiledIn)
{
    // The name appears twice in the module path, in the folder and in the layer: Lucky gives
    // tmPluginLucky and LuckyBtnLayer. The Ex form changes the folder alone, and a 64-bit host
    // adds the 64bit part.
    const nlohmann::json entry = {{"pluginName", "Lucky"}};
    host().plazaController().sixtyFourBit = true;
    EXPECT_EQ(TmClientLogic::getPluginEntryByJson(entry), "plugin.tmPluginLucky.src.64bit.LuckyBtnLayer");
    EXPECT_EQ(TmClientLogic::getPluginEntryByJsonEx(entry), "plugin.tmPluginLuckyEx.src.64bit.LuckyBtnLayer");
    host().plazaController().sixtyFourBit = false;
    EXPECT_EQ(TmClientLogic::getPluginEntryByJson(entry), "plugin.tmPluginLucky.src.LuckyBtnLayer");
    EXPECT_EQ(TmClientLogic::getPluginEntryByJsonEx(entry), "plugin.tmPluginLuckyEx.src.LuckyBtnLayer");
    // A null value, an object without the key and an empty name all give an empty path, which
    // counts as not existing.
    for (const nlohmann::json& empty : {nlohmann::json(), nlohmann::json::object(), nlohmann::json{{"pluginName", ""}}}) {
        EXPECT_EQ(TmClientLogic::getPluginEntryByJson(empty), "");
        EXPECT_FALSE(TmClientLogic::isPluginEntryExist(empty));
    }

    EXPECT_FALSE(TmClientLogic::isPluginEntryExist(entry));
    // Registered under the Ex name and the 64-bit layout alone, so the entry is found or not
    // depending on the host flag.
    theModuleRegistry().addScreen<Screen>("plugin.tmPluginLuckyEx.src.64bit.LuckyBtnLayer", [] { return nullptr; });
    EXPECT_FALSE(TmClientLogic::isPluginEntryExist(entry)) << "only the 64-bit layout has it";
    host().plazaController().sixtyFourBit = true;
    EXPECT_TRUE(TmClientLogic::isPluginEntryExist(entry));
    // Here the plain name is registered without an Ex one; either of the two is enough for the
    // entry to exist.
    theModuleRegistry().addScreen<Screen>("plugin.tmPluginOther.src.OtherBtnLayer", [] { return nullptr; });
    host().plazaController().sixtyFourBit = false;
    EXPECT_TRUE(TmClientLogic::isPluginEntryExist({{"pluginName", "Other"}}));
}

// --- guest login ---

TEST_F(TmClientLogicTest, GuestLoginStoresTheSerialOnceAndNeverLogsIt)
{
    const std::string serial = "guest-serial-5f3a9c";
    logic().guestLoginPlaza(serial, false);
    EXPECT_EQ(TmClientLogic::storedGuestSerial(), serial);
    EXPECT_EQ(host().plazaController().loginType, host::GlobalDef::LOGIN_T_GUEST);
    EXPECT_EQ(host().plazaController().guestSerial, serial);
    EXPECT_EQ(hostCalls("PlazaController", "connectPlaza"), 1u);

    // The flag says that the serial came from the store. A different serial is passed so that the
    // two effects can be told apart: the login uses it, while the stored one stays as it was.
    logic().guestLoginPlaza("another-serial-77", true);
    EXPECT_EQ(TmClientLogic::storedGuestSerial(), serial) << "a serial taken from the store is not stored again";
    EXPECT_EQ(host().plazaController().guestSerial, "another-serial-77");
    for (const std::string& secret : {serial, std::string("another-serial-77")}) {
        EXPECT_EQ(logged(secret), 0u);
        // The host keeps its own log lines, so they are searched as well as the log that logged()
        // counts.
        for (const std::string& line : host().logLines())
            EXPECT_EQ(line.find(secret), std::string::npos) << line;
    }
}

// --- premium currency ---

TEST_F(TmClientLogicTest, ZcPackageThatCoversANeed)
{
    // Prices may be numbers or numeric text. The packages without a usable price, 4 and 5, must
    // never be picked.
    overlay("recharge/zc.json", R"({"recharges":[{"id":1,"price":6},{"id":2,"price":"30"},{"id":3,"price":98},
                                                  {"id":4},{"id":5,"price":"abc"}]})");
    auto hall = testing::startHall();
    // The ids start at 1, so 0 can stand for no package.
    auto pick = [](int64_t need) {
        auto p = TmClientLogic::checkRightZcRechargePay(need, true);
        return p ? (*p)["id"].get<int>() : 0;
    };
    // A package is worth ten times its price: 60, 300 and 980 here. A need of 50 or 60 fits the
    // first, 61 moves on to the second, and 500 needs the third.
    EXPECT_EQ(pick(50), 1) << "value 60";
    EXPECT_EQ(pick(60), 1) << "exactly its value";
    EXPECT_EQ(pick(61), 2);
    EXPECT_EQ(pick(500), 3);
    EXPECT_EQ(pick(2000), 3) << "none covers it: the largest";
    EXPECT_EQ(pick(0), 0);

    // With false as second argument the gold already held is taken off the need: 100 - 40 = 60,
    // which package 1 covers exactly. With a need of 40 nothing is left to buy.
    host().myself().gold = 40;
    EXPECT_EQ(TmClientLogic::checkRightZcRechargePay(100, false).value()["id"], 1) << "need 60";
    EXPECT_FALSE(TmClientLogic::checkRightZcRechargePay(40, false)) << "already covered";
}

TEST_F(TmClientLogicTest, ZcPackageIsTheCheapestCoveringOneInAnyOrder)
{
    // The values are 980, 300, 60, 3 x 10 + 30 = 60 and 60, deliberately out of order. Among equal
    // values the first in the list wins, so package 3 comes before 4 and 5.
    overlay("recharge/zc.json", R"({"recharges":[{"id":1,"price":98},{"id":2,"price":30},{"id":3,"price":6},
                                                  {"id":4,"price":3,"extraCount2":"30"},{"id":5,"price":6}]})");
    auto hall = testing::startHall();
    auto pick = [](int64_t need) { return TmClientLogic::checkRightZcRechargePay(need, true).value()["id"].get<int>(); };
    EXPECT_EQ(pick(50), 3) << "value 60; package 4 is worth 60 too but comes later";
    EXPECT_EQ(pick(250), 2) << "the cheapest that covers, not the first met";
    EXPECT_EQ(pick(60), 3) << "a later package worth exactly the need replaces a dearer one";
    EXPECT_EQ(pick(5000), 1);
}

TEST_F(TmClientLogicTest, OnTheXiaoMiChannelAPackageIsWorthHalf)
{
    // The channel answer is scripted before the hall starts, so it is in place whenever the
    // channel is first asked for.
    host().onCall("PhoneBridge", "getAppChannel", [](const host::HostCall&) { return host::HostValue("XiaoMi"); });
    overlay("recharge/zcEx.json", R"({"recharges":[{"id":1,"price":6}]})");
    overlay("recharge/zc.json", R"({"recharges":[{"id":1,"price":6}]})");
    auto hall = testing::startHall();
    // 6 x 10 / 2 = 30. The extra count is added after the halving: 30 + 4 = 34, where halving the
    // sum would give 32. Without a price there is no value at all.
    EXPECT_EQ(TmClientLogic::zcPackageValue({{"price", 6}}), 30);
    EXPECT_EQ(TmClientLogic::zcPackageValue({{"price", 6}, {"extraCount2", "4"}}), 34);
    EXPECT_EQ(TmClientLogic::zcPackageValue({{"extraCount2", "4"}}), std::nullopt);
}

// --- prop guide ---

TEST_F(TmClientLogicTest, PropGuideSeenOrNot)
{
    // One propId list can cover several items, and the unique id may be a number or text.
    overlay("config/propGuide.json", R"({"prop":[{"propType":1,"propId":[5,6],"propUniqueId":12,"scheme":"tmgame://goto_recharge?"},
                                                {"propType":2,"propId":[5],"propUniqueId":"7"}]})");
    auto hall = testing::startHall();
    const nlohmann::json item = {{"Type", 1}, {"ItemId", 6}};
    EXPECT_EQ(TmClientLogic::getRightPropConfig(item)["propUniqueId"], 12);
    theHallConfigMgr()._propGuideConfig = "3;12";
    EXPECT_TRUE(TmClientLogic::checkPropConfig(item));
    // The list of seen guides is compared entry by entry: 120 contains the digits 12 but doesn't
    // mark guide 12 as seen.
    theHallConfigMgr()._propGuideConfig = "3;120";
    EXPECT_FALSE(TmClientLogic::checkPropConfig(item));
    // True means that there is nothing left to show, so an item without a guide and a value that
    // isn't a record give true as well.
    EXPECT_TRUE(TmClientLogic::checkPropConfig({{"Type", 3}, {"ItemId", 6}})) << "no guide for it";
    EXPECT_TRUE(TmClientLogic::getRightPropConfig({{"Type", 1}, {"ItemId", 9}}).empty());
    EXPECT_TRUE(TmClientLogic::checkPropConfig("not a record"));
}

// --- invitations ---

TEST_F(TmClientLogicTest, TheNextInvitationNeedsItsContactNoGameAndAKnownRoom)
{
    game(kMainGame);
    room(nullptr, 61, ScoreType::NORMAL);
    // The invitation is complete from the start and room 61 exists, so the missing contact is what
    // holds it back.
    theHallDataMgr().contactInviterList[9] = ContactInvite{9, 61, 2, "", 4455};
    logic().showNexContactInviteLayer();
    EXPECT_TRUE(opened().empty()) << "not a contact";

    auto contact = std::make_shared<host::ContactUser>();
    contact->id = 9;
    host().myself().contacts[9] = contact;
    // Now the contact is known, and the room is changed to one that was never added.
    theHallDataMgr().contactInviterList[9].roomId = 62;
    logic().showNexContactInviteLayer();
    EXPECT_TRUE(opened().empty()) << "unknown room";

    theHallDataMgr().contactInviterList[9].roomId = 61;
    logic().showNexContactInviteLayer();
    // The last invitation field, 4455, is handed on to the dialog together with the game.
    EXPECT_EQ(opened(), (testing::ScreenCalls{"ui.ContactInviteLayer", "setGameBoxContactInfo game 230 4455"}));
    EXPECT_EQ(scene->getChildrenCount(), 1u);
    EXPECT_EQ(theHallDataMgr().contactInviterList.size(), 1u) << "the dialog removes it when it closes";
}

// --- game tree ---

TEST_F(TmClientLogicTest, TreeNodeScheme)
{
    EXPECT_TRUE(TmClientLogic::treeNodeScheme(std::nullopt).empty());
    EXPECT_TRUE(TmClientLogic::treeNodeScheme("").empty());
    // The piece with an empty key doesn't spoil the rest; at() would throw if RoomType were
    // missing.
    EXPECT_EQ(TmClientLogic::treeNodeScheme("RoomType=5&x=1&=3").at("RoomType"), "5");
}

TEST_F(TmClientLogicTest, FastStartGameNeverGivesAClosedOrOutOfRangeRoom)
{
    auto g = game(kMainGame);
    host().myself().wealth = 500;
    EXPECT_EQ(TmClientLogic::fastStartGame(g), nullptr) << "no children";
    // Wealth is 500, below this room's minimum of 1000, and the other room is closed, so neither
    // can be given.
    auto high = room(g, 71, ScoreType::WEALTH, 1000, 5000);
    auto closed = room(g, 72, ScoreType::NORMAL);
    closed->opened = false;
    EXPECT_EQ(TmClientLogic::fastStartGame(g), nullptr);

    auto practice = room(g, 73, ScoreType::PRACTICE);
    // The upper bound counts as inside: 500 fits 100 to 500. Lowering it to 499 shuts the player
    // out, and the practice room is used instead.
    auto fits = room(g, 74, ScoreType::WEALTH, 100, 500);
    EXPECT_EQ(TmClientLogic::fastStartGame(g), fits) << "the in-range wealth room first";
    fits->maxScore = 499;
    EXPECT_EQ(TmClientLogic::fastStartGame(g), practice);
}

} // namespace
} // namespace hall
