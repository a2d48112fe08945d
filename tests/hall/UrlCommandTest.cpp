/*
 * Feeds command URLs to the hall's client logic and checks what each one leaves behind: the
 * returned bool, the screens that doubles noted in opened(), and the calls the fake host logged by
 * object and operation. The bool says only that a command was found and run, even if the command
 * then did nothing, so it is paired with one of the other traces. The command table is reached
 * through a static accessor, and a command added to it outlives another start of the hall. A share
 * result arrives later than the call, so pump() has to run before its effects are checked.
 */
#include "ClientLogicFixture.h"
#include "hall/config/ClientString.h"
#include "hall/core/UrlCommand.h"
#include "hall/core/TmClientLogic.h"
#include "hall/ui/DownloadProgressLayer.h"
#include "host/fake/FakeAnalyticsMgr.h"
#include "host/fake/FakePlazaSession.h"
#include "host/fake/FakePluginMgr.h"
#include "host/fake/FakeRoomController.h"

#include <gtest/gtest.h>

namespace hall {
namespace {

using host::ScoreType;
using testing::ScreenCalls;

class UrlCommandTest : public testing::ClientLogicFixture {
protected:
    // The default origin carries no quest id, so such a URL counts as opened by no task screen.
    // The quest test below is the one that fills it.
    bool run(std::string_view url, const UrlOrigin& origin = {}) { return theTmClientLogic().processAppUrl(url, origin); }
    // The count adds up until calls().clear(), so "must not happen again" is tested as an
    // unchanged number after a second action.
    size_t hostCalls(std::string_view object, std::string_view operation) { return host().calls().count(object, operation); }
    // Null when no call matches, so a test asserts the pointer before it reads args.
    const host::CallRecord* lastCall(std::string_view object, std::string_view operation)
    {
        return host().calls().last(object, operation);
    }
};

TEST_F(UrlCommandTest, TheStartUpFillsTheTableWithTheTwelveCommandsKeepingOthers)
{
    // A lower bound instead of an exact size, because the table may also hold commands added by
    // others, as this test itself does with goto_extra.
    EXPECT_EQ(UrlCommand::table().size() >= 12u, true);
    for (const char* name : {"entergamebox", "goto_room", "goto_game", "goto_bootroom", "share", "goto_plazaMessage",
                             "goto_rename", "goto_signIn", "goto_recharge", "goto_exchange", "goto_userInfo",
                             "goto_message"})
        EXPECT_NE(UrlCommand::table().find(name), nullptr) << name;
    EXPECT_EQ(UrlCommand::table().find("Goto_rename"), nullptr) << "names are case-sensitive";

    int calls = 0;
    UrlCommand::table().add("goto_extra", [&](const UrlCommand::Params&, const UrlOrigin&) {
        ++calls;
        return std::optional<bool>(false);
    });
    // The fixture has already started the hall once; this second start fills the table again. The
    // command added in between must survive it, which the run below proves.
    auto again = testing::startHall();
    EXPECT_TRUE(theTmClientLogic().processAppUrl("tmgame://goto_extra?")) << "a command that answers false still ran";
    EXPECT_EQ(calls, 1);
}

TEST_F(UrlCommandTest, UrlForms)
{
    struct Case {
        const char* url;
        bool result;
        // The exact record in order: the screen's module name, then the show method called on it.
        // A lone screen name therefore also proves that no show method was recorded.
        ScreenCalls opened;
    };
    // The "?" is required even without parameters: goto_rename? runs, goto_rename is refused. An
    // unlisted showLayer value does not fail the command but falls back to a default, such as
    // showWithAward for "other" or the plain message screen for "x".
    const Case cases[] = {
        {"tmgame://goto_rename?", true, {"ui.RenameLayer"}},
        {"tmgame://goto_rename", false, {}},
        {"", false, {}},
        {"tmgame://?", false, {}},
        {"goto_rename?", false, {}},
        // Text in front of the scheme makes the URL foreign: it is refused.
        {"http://evil.example/?next=tmgame://goto_rename?", false, {}},
        {" tmgame://goto_rename?", false, {}},
        {"tmgame://goto_nothing?a=1", false, {}},
        // A second "?" ends up in the command name, which is then unknown.
        {"tmgame://goto_exchange?showLayer=prize?x=1", false, {}},
        {"tmgame://goto_exchange?showLayer=prize", true, {"ui.ExchangeLayer", "showWithPrize"}},
        {"tmgame://goto_exchange?showLayer=other", true, {"ui.ExchangeLayer", "showWithAward"}},
        {"tmgame://goto_exchange?showLayer=record", true, {"ui.ExchangeLayer", "showWithRecord"}},
        {"tmgame://goto_exchange?", true, {"ui.ExchangeLayer", "showWithAward"}},
        // The later of a repeated key wins.
        {"tmgame://goto_recharge?showLayer=wealth&showLayer=zc", true, {"ui.RechargeScene", "showZCPanel"}},
        {"tmgame://goto_recharge?showLayer=diamond", true, {"ui.RechargeScene", "showDiamondPanel"}},
        {"tmgame://goto_recharge?showLayer=item", true, {"ui.RechargeScene", "showItemPanel"}},
        {"tmgame://goto_recharge?showLayer=wealth", true, {"ui.RechargeScene"}},
        {"tmgame://goto_userInfo?showLayer=package", true, {"ui.UserInfoLayer", "showWithPackage"}},
        {"tmgame://goto_userInfo?showLayer=userCenter", true, {"ui.UserInfoLayer", "showWithUserCenter"}},
        {"tmgame://goto_userInfo?showLayer=achievement", true, {"ui.UserInfoLayer", "showWithAchievement"}},
        {"tmgame://goto_userInfo?", true, {"ui.UserInfoLayer"}},
        {"tmgame://goto_message?showLayer=mail", true, {"ui.MessageLayer", "showWithMail"}},
        {"tmgame://goto_message?showLayer=message", true, {"ui.MessageLayer", "showWithMessage"}},
        {"tmgame://goto_message?showLayer=x", true, {"ui.MessageLayer"}},
        {"tmgame://goto_plazaMessage?", true, {"ui.PlazaMeaasgeLayer"}},
        {"tmgame://goto_signIn?", true, {"plugin.tmPluginLongSignIn.src.64bit.LongSignInLayer"}},
    };
    for (const Case& c : cases) {
        // The list grows with each run, so it is emptied to let every row compare only its own
        // screens.
        opened().clear();
        EXPECT_EQ(run(c.url), c.result) << c.url;
        EXPECT_EQ(opened(), c.opened) << c.url;
    }
    EXPECT_GE(logged("no commandgoto_nothing"), 1u);
    // The split is at the last "?", so the name looked up is goto_exchange?showLayer=prize and x=1
    // is left as the parameter. The log joins its text and the name without a space.
    EXPECT_GE(logged("no commandgoto_exchange?showLayer=prize"), 1u);
    EXPECT_GE(logged("does not begin with tmgame://"), 1u);
}

TEST_F(UrlCommandTest, OpenedScreensGoOnTheRunningSceneAndAMissingOneIsALoggedNoOp)
{
    EXPECT_TRUE(run("tmgame://goto_recharge?showLayer=zc"));
    EXPECT_EQ(scene->getChildrenCount(), 1u);
    auto bare = testing::startHall(); // no doubles registered: the hall's own shop opens
    EXPECT_TRUE(run("tmgame://goto_recharge?showLayer=zc"));
    // The double from the first call is still on the scene and the hall's own shop is added beside
    // it, which makes two children.
    EXPECT_EQ(scene->getChildrenCount(), 2u);
    EXPECT_TRUE(run("tmgame://goto_signIn?")); // no sign-in package: nothing
    EXPECT_EQ(scene->getChildrenCount(), 2u);
}

TEST_F(UrlCommandTest, RenameLogsItsAnalyticsEventFirst)
{
    EXPECT_TRUE(run("tmgame://goto_rename?"));
    auto* call = lastCall("AnalyticsMgr", "LogEvent");
    ASSERT_NE(call, nullptr);
    EXPECT_EQ(call->args[0].toText(), "rename_btn_clicked");
    EXPECT_EQ(call->args[1].toText(), "user_info_layer");
}

TEST_F(UrlCommandTest, MissingOrNonNumericIdsDoNothingAndStillCountAsRun)
{
    // The command exists in each row, so the result is true although nothing follows. The ids fail
    // in different ways: no key, letters, a negative number, digits with a letter behind them (12x
    // is not read as 12), an empty value, and well-formed numbers such as 999 and 777 that match
    // no room or game.
    for (const char* url : {"tmgame://entergamebox?", "tmgame://entergamebox?boxid=abc", "tmgame://entergamebox?boxid=-3",
                            "tmgame://goto_room?roomid=12x", "tmgame://goto_room?roomid=999",
                            "tmgame://goto_game?gameid=", "tmgame://goto_game?gameid=777"}) {
        EXPECT_TRUE(run(url)) << url;
    }
    EXPECT_EQ(hostCalls("PlazaController", "tryEnterGameBox"), 0u);
    EXPECT_EQ(hostCalls("RoomController", "EnterRoom"), 0u);
    EXPECT_EQ(hostCalls("PlazaController", "setSelectGameId"), 0u);
    EXPECT_EQ(scene->getChildrenCount(), 0u);

    // The counterpart with a good id: it shows that the zero counts above come from the bad ids
    // and not from a command that never reaches the host.
    EXPECT_TRUE(run("tmgame://entergamebox?boxid=123456"));
    auto* call = lastCall("PlazaController", "tryEnterGameBox");
    ASSERT_NE(call, nullptr);
    EXPECT_EQ(call->args[0].toInt(), 123456);
}

TEST_F(UrlCommandTest, GotoRoomEntersAReadyRoomAtOnceElseOpensItsDownloadDialog)
{
    // Room 31 belongs to game 230, and app(230) is ready as created, so the command selects that
    // game and enters the room at once.
    room(nullptr, 31, ScoreType::WEALTH, 1000, 2000, 230);
    app(230);
    host().myself().wealth = 0; // no wealth check on this road
    EXPECT_TRUE(run("tmgame://goto_room?roomid=31"));
    EXPECT_EQ(host().plazaController().selectedGameId, 230u);
    ASSERT_EQ(hostCalls("RoomController", "EnterRoom"), 1u);

    room(nullptr, 32, ScoreType::NORMAL, 0, 0, 240);
    auto pending = app(240);
    // Neither built in nor installed means the game cannot start yet. Its id is still selected,
    // but the EnterRoom count stays at the 1 left by room 31.
    pending->builtIn = false;
    pending->installed = false;
    EXPECT_TRUE(run("tmgame://goto_room?roomid=32"));
    EXPECT_EQ(host().plazaController().selectedGameId, 240u);
    EXPECT_EQ(hostCalls("RoomController", "EnterRoom"), 1u);
    EXPECT_NE(DownloadProgressLayer::findOpen(240), nullptr);
    EXPECT_TRUE(run("tmgame://goto_room?roomid=32"));
    EXPECT_EQ(scene->getChildrenCount(), 1u) << "one download dialog per game";
}

TEST_F(UrlCommandTest, GotoGameQuickStartsTheGameOrTheMainGame)
{
    auto main = game(kMainGame);
    room(main, 41, ScoreType::PRACTICE);
    host().plazaSession().protoVer = 268; // the host's own quick start, so the node is visible
    // The word "main" is accepted in place of a number and leads to the main game's node, which is
    // what reaches FastStartGame.
    EXPECT_TRUE(run("tmgame://goto_game?gameid=main"));
    auto* call = lastCall("RoomController", "FastStartGame");
    ASSERT_NE(call, nullptr);
    EXPECT_EQ(call->args[0].object<host::GameTreeNode>(), main);
    EXPECT_EQ(hostCalls("PlazaController", "setSelectGameId"), 0u) << "the selected game stays";

    auto other = game(250);
    // A waiting update is enough to hold the start back: the FastStartGame count stays at the 1
    // from the main game and the download dialog opens instead. game(250) must come first, since
    // apps[250] is dereferenced directly.
    host().plazaController().apps[250]->builtIn = false;
    host().plazaController().apps[250]->hasUpdate = true;
    EXPECT_TRUE(run("tmgame://goto_game?gameid=250"));
    EXPECT_EQ(hostCalls("RoomController", "FastStartGame"), 1u);
    EXPECT_NE(DownloadProgressLayer::findOpen(250), nullptr);
}

TEST_F(UrlCommandTest, BootRoomStartsTheTutorialOnTheMainGame)
{
    EXPECT_TRUE(run("tmgame://goto_bootroom?"));
    EXPECT_FALSE(theHallDataMgr().extra.isEnterGuideScene) << "no main game node: nothing";

    // With the node in place the same URL sets the guide flag, ends with the main game selected
    // and asks the host for one quick start.
    auto main = game(kMainGame);
    host().plazaSession().protoVer = 268;
    EXPECT_TRUE(run("tmgame://goto_bootroom?"));
    EXPECT_TRUE(theHallDataMgr().extra.isEnterGuideScene);
    EXPECT_EQ(host().plazaController().selectedGameId, kMainGame);
    EXPECT_EQ(hostCalls("RoomController", "FastStartGame"), 1u);
}

TEST_F(UrlCommandTest, ShareSendsTheImageRecordAndToastsTheResult)
{
    auto& plugin = *host().pluginMgr().sharePlugin;
    EXPECT_TRUE(run("tmgame://share?platform=wechatmoments"));
    ASSERT_EQ(plugin.shares.size(), 1u);
    EXPECT_EQ(plugin.shares[0].at("platform"), "2");
    EXPECT_EQ(plugin.shares[0].at("type"), "2");
    EXPECT_EQ(plugin.shares[0].at("text"), "");
    EXPECT_EQ(plugin.shares[0].at("title"), "Tm游戏中心");
    EXPECT_TRUE(plugin.shares[0].at("imagePath").ends_with("share/share_img.png"));
    EXPECT_TRUE(engine::FileUtils::isAbsolutePath(plugin.shares[0].at("imagePath"))) << "resolved";
    // The plugin's result is delivered by pump(), not inside run(), so the toast can be read only
    // after it.
    pump();
    EXPECT_EQ(theHallDataMgr().toastMsg, std::string(ClientString::STRING_SHARE_SUCCEED));

    // A missing platform, "wechat" and the unknown "weibo" all give "1"; of the values tried here
    // only wechatmoments gives "2".
    for (const char* platform : {"", "platform=wechat", "platform=weibo"}) {
        run(std::string("tmgame://share?") + platform);
        EXPECT_EQ(plugin.shares.back().at("platform"), "1") << platform;
    }
}

TEST_F(UrlCommandTest, ShareReportsOnlyTheTaskItsScreenOpened)
{
    auto& plugin = *host().pluginMgr().sharePlugin;
    struct Case {
        const char* url;
        std::optional<int64_t> opened;
        int code;
        bool reported;
    };
    // A report needs three things at once: a numeric questId in the URL, the same id in the
    // origin, and a successful share. 17 with 17 and success reports; 17 with 18, a cancelled
    // share or "x" does not.
    const Case cases[] = {
        {"tmgame://share?questId=17", 17, AppShare::kShareSuccess, true},
        {"tmgame://share?questId=17", std::nullopt, AppShare::kShareSuccess, false}, // from the URL alone
        {"tmgame://share?questId=17", 18, AppShare::kShareSuccess, false},
        {"tmgame://share?questId=17", 17, AppShare::kShareCancel, false},
        {"tmgame://share?questId=x", 17, AppShare::kShareSuccess, false},
    };
    for (const Case& c : cases) {
        // Cleared for every row so the count is 0 or 1 for that row alone. nextCode is set before
        // the run because the plugin answers the coming share with it.
        host().calls().clear();
        plugin.nextCode = c.code;
        EXPECT_TRUE(run(c.url, {c.opened}));
        pump();
        EXPECT_EQ(hostCalls("PlazaSession", "SendQuestShareWechat"), c.reported ? 1u : 0u) << c.url;
    }
    EXPECT_EQ(lastCall("PlazaSession", "SendQuestShareWechat"), nullptr);
}

TEST_F(UrlCommandTest, ATableThatTookUrlsOverGetsThemAllAndNoHallCommandRuns)
{
    std::vector<std::string> taken;
    // The callback gets the raw text before any check of scheme or name, which is why even "junk"
    // arrives. The result is false because no hall command ran.
    theTmClientLogic().setGameProcessAppUrlCallFunc([&](const std::string& url) { taken.push_back(url); });
    EXPECT_FALSE(run("tmgame://goto_rename?"));
    EXPECT_FALSE(run("junk"));
    EXPECT_EQ(taken, (std::vector<std::string>{"tmgame://goto_rename?", "junk"}));
    EXPECT_TRUE(opened().empty());

    // An empty function hands URLs back to the hall. Nothing was recorded until now, so exactly
    // one screen is expected afterwards.
    theTmClientLogic().setGameProcessAppUrlCallFunc({});
    EXPECT_TRUE(run("tmgame://goto_rename?"));
    EXPECT_EQ(opened(), ScreenCalls{"ui.RenameLayer"});
}

} // namespace
} // namespace hall
