/*
 * Checks the hall's plugin buttons: when each is shown, when its dot or bright picture appears,
 * and what a tap opens or sends. Buttons are made by name through the module registry, put on the
 * running scene and tapped at their centre, while doubles registered under the real screen names
 * record what was opened. State comes from the fake host, the hall's config and data managers and
 * UI events, so a test changes the data first and then sends the event that makes a button look
 * again. Day marks follow a manual clock that tests move by hand. The last tests build the real
 * hall and lobby bars and check their contents and layout.
 */
#include "hall/ClientLogicFixture.h"
#include "engine/platform/UserDefault.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "hall/common/TextUtil.h"
#include "hall/config/ConfigIds.h"
#include "hall/config/HallConfigMgr.h"
#include "hall/config/HallConstants.h"
#include "hall/config/HallResourceReaders.h"
#include "hall/common/WebAnswer.h"
#include "hall/core/WebAnswerDecode.h"
#include "hall/init/HallStartup.h"
#include "hall/mgrs/HallDataMgr.h"
#include "hall/mgrs/HallEventMgr.h"
#include "hall/mgrs/HallEventType.h"
#include "hall/mgrs/UiHandlerOwner.h"
#include "hall/ui/HallScene.h"
#include "hall/ui/SettingLayer.h"
#include "hall/ui/ToastLayer.h"
#include "hall/ui/plugin/PluginBottomLayer.h"
#include "hall/ui/plugin/PluginBottomMoreLayer.h"
#include "hall/ui/plugin/PluginMoreLayer.h"
#include "hall/ui/plugin/PluginTopLayer.h"
#include "host/fake/FakeConfigMgr.h"
#include "host/fake/FakeMyself.h"
#include "host/fake/FakePlazaController.h"
#include "plugin/PluginModules.h"
#include "plugin/tmPluginNewLottery/NewLotteryLayer.h"
#include "plugin/tmPluginFirstRecharge/FirstRechargeBtnLayer.h"
#include "plugin/tmPluginShare/ShareBtnLayer.h"
#include "plugin/ui/PluginBtnLayer.h"
#include "plugin/ui/PluginButtons.h"
#include "support/GoldenPicture.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace plugin {
namespace {

using hall::ConfigBoolValues;
namespace C = hall::HallConstants;

// Stands in for the web page screen and keeps the addresses it is told to load. The vector belongs
// to the fixture and is held by plain pointer, so one list collects the addresses of every double
// made in a test.
struct WebViewDouble : engine::Node, hall::WebViewScreen {
    explicit WebViewDouble(std::vector<std::string>* urls) : urls(urls) { setName("WebViewDouble"); }
    void loadURL(const std::string& url) override { urls->push_back(url); }
    std::vector<std::string>* urls;
};

// Puts the records for both share targets into one list in the order they are set, so the position
// in the list tells which target was set first.
struct ShareDouble : engine::Node, hall::ShareSelectScreen {
    explicit ShareDouble(std::vector<Record>* records) : records(records) { setName("ShareDouble"); }
    // The callback is dropped, so no share outcome is ever reported through this double. The
    // outcome texts are checked directly through ShareBtnLayer::resultText() instead.
    void setWechatShareInfo(Record record, Callback) override { records->push_back(record); }
    void setWCMomentsShareInfo(Record record, Callback) override { records->push_back(record); }
    std::vector<Record>* records;
};

// Records which tab method was called, in the same log that notes the opened screens, so a test
// can compare the opening and the tab choice as one sequence.
struct ContactDouble : hall::testing::RecordingScreen<hall::ContactScreen> {
    using RecordingScreen::RecordingScreen;
    void showWithRecommend() override { record("showWithRecommend"); }
    void showWithMyContact() override { record("showWithMyContact"); }
    void showWithApply() override { record("showWithApply"); }
};

// Searches depth first: a child is tested before its own subtree, and that subtree before the next
// sibling. The node passed in is not tested itself, and null means no match.
template <class T>
std::shared_ptr<T> findOf(const engine::Node& node)
{
    for (const auto& child : node.getChildren()) {
        if (auto found = std::dynamic_pointer_cast<T>(child))
            return found;
        if (auto found = findOf<T>(*child))
            return found;
    }
    return nullptr;
}

// make() gives a button that is on no scene, which is enough for the show rules. placed() also
// lets it enter, which dots, events and taps need.
class PluginButtonsTest : public hall::testing::ClientLogicFixture {
protected:
    void SetUp() override
    {
        ClientLogicFixture::SetUp();
        hall::theHallResourceReaders().reset();
        // The real buttons are registered first. The doubles below then take the names of the
        // screens the buttons open, so a tap records an opening instead of building the real
        // dialog.
        plugin::registerModules(hall::theModuleRegistry());
        host().plazaController().plazaInitFinished = true;
        hall::theHallConfigMgr()._firstNoviceBootDate = "01/01/26"; // no guide over the hall
        auto& modules = hall::theModuleRegistry();
        for (const char* name : {"ui.TaskLayer", "ui.InviteCodeLayer", "ui.BankLoginLayer", "ui.SettingLayer"})
            addDouble<hall::Screen, hall::testing::PlainDouble>(modules, name);
        // The factory reads the fixture's vector through this, so the registration is only good
        // while the fixture lives.
        modules.addScreen<hall::WebViewScreen>(std::string(hall::UIBehave) + ".ui.WebViewLayer",
                                               [this] { return std::make_shared<WebViewDouble>(&m_urls); });
        modules.addScreen<hall::ShareSelectScreen>(std::string(hall::UIBehave) + ".ui.ShareSelectLayer",
                                                   [this] { return std::make_shared<ShareDouble>(&m_shares); });
    }
    void TearDown() override
    {
        hall::theHallResourceReaders().reset();
        ClientLogicFixture::TearDown();
    }
    // Builds the registry name from the package name twice: "Bank" gives
    // "plugin.tmPluginBank.src.BankBtnLayer". The result is null if the registered screen is not a
    // PluginBtnLayer.
    static std::shared_ptr<PluginBtnLayer> make(const std::string& name)
    {
        return std::dynamic_pointer_cast<PluginBtnLayer>(hall::theModuleRegistry().create<hall::PluginBtnScreen>(
            "plugin.tmPlugin" + name + ".src." + name + "BtnLayer"));
    }
    // A button on the running scene, its entry finished.
    std::shared_ptr<PluginBtnLayer> placed(const std::string& name)
    {
        auto button = make(name);
        scene->addChild(button);
        step(0.1);
        return button;
    }
    // Sends a tap to a point on the screen rather than calling a handler, so the button has to be
    // on the running scene first.
    void tapButton(PluginBtnLayer& button)
    {
        ASSERT_TRUE(button.button());
        tap(centreOf(*button.button()));
    }
    // Sets the value the fake host hands out for this id. The host takes plain numbers, hence the
    // cast.
    void setBool(ConfigBoolValues id, bool on) { host().configMgr().setBoolConfigDefault(static_cast<int>(id), on); }

    std::vector<std::string> m_urls;
    std::vector<hall::ShareSelectScreen::Record> m_shares;
};

TEST_F(PluginButtonsTest, EveryPackageHasItsButtonUnderItsNames)
{
    // The number is written out, so adding or dropping a package has to be matched here.
    ASSERT_EQ(PluginButtons::packages().size(), 21u);
    for (std::string_view package : PluginButtons::packages()) {
        const std::string name(package);
        // Both builds ask for a button by their own name, so each package must be registered
        // twice, with and without "64bit." in the name.
        for (const char* width : {".src.", ".src.64bit."})
            EXPECT_TRUE(hall::theModuleRegistry().has("plugin.tmPlugin" + name + width + name + "BtnLayer")) << name;
        auto button = make(name);
        ASSERT_TRUE(button) << name;
        EXPECT_TRUE(button->button()) << name << ": its template's btn";
        EXPECT_EQ(button->getName(), name + "BtnLayer");
    }
}

TEST_F(PluginButtonsTest, ShowRules)
{
    // One row holds the package, the change made to the common starting config, and whether the
    // button must then be shown.
    struct Case {
        const char* package;
        std::function<void(host::FakeConfigMgr&)> setUp;
        bool shown;
    };
    // Returns a setup that turns one switch off. The id is captured by value because the inner
    // function outlives this call's parameter.
    auto off = [](ConfigBoolValues id) {
        return [id](host::FakeConfigMgr& c) { c.setBoolConfigDefault(static_cast<int>(id), false); };
    };
    // Replaces the whole option word instead of adding to it, so a row with one bit runs with that
    // bit alone, and 0xFFFFFFFF turns on every option at once.
    auto bits = [](uint32_t bit) { return [bit](host::FakeConfigMgr& c) { c.switchOptions = bit; }; };
    auto nothing = [](host::FakeConfigMgr&) {};
    // Some option bits hide a button and others reveal it: Exchange is shown until its bit is set,
    // while GuideFlow is hidden until its bit is set. The rows with every bit set show that no
    // option can hide those buttons.
    const Case cases[] = {
        {"Activity", nothing, true},
        {"Activity", off(ConfigBoolValues::CONFIG_BOOL_SHOW_ACTIVITY), false},
        {"Task", off(ConfigBoolValues::CONFIG_BOOL_SHOW_TASK), false},
        {"Message", off(ConfigBoolValues::CONFIG_BOOL_SHOW_MESSAGE), false},
        {"Rank", off(ConfigBoolValues::CONFIG_BOOL_SHOW_RANK), false},
        {"Share", off(ConfigBoolValues::CONFIG_BOOL_SHOW_APP_SHARE), false},
        {"Shop", off(ConfigBoolValues::CONFIG_BOOL_SHOW_SHOP), false},
        {"Lottery", off(ConfigBoolValues::CONFIG_BOOL_SHOW_LOTTERY), false},
        {"NewLottery", nothing, true},
        {"Bank", bits(0xFFFFFFFF), true},
        {"Contact", bits(0xFFFFFFFF), true},
        {"Setting", bits(0xFFFFFFFF), true},
        {"GameHelp", bits(0xFFFFFFFF), true},
        {"LongSignIn", bits(0xFFFFFFFF), true},
        {"Exchange", nothing, true},
        {"Exchange", bits(C::SWITCH_OPT_EXCHANGE_HIDE), false},
        {"NoviceBoot", bits(C::SWITCH_OPT_NOVICE_BOOT), false},
        {"Recommend", bits(C::SWITCH_OPT_RECOMMEND), false},
        {"Recommend", nothing, true},
        {"GuideFlow", nothing, false},
        {"GuideFlow", bits(C::SWITCH_OPT_GUIDE_FLOW), true},
        {"MonthCard", bits(C::SWITCH_OPT_MONTHCARD_BTN_SHOW), true},
        {"CollectionLottery", nothing, false},
        {"CollectionLottery", bits(C::SWITCH_OPT_COLLECTION_LOTTERY_SHOW), true},
        {"FirstRecharge", nothing, false},
        {"FirstRecharge", bits(C::SWITCH_OPT_FIRST_RECHARGE), true},
        {"WebActivity", off(ConfigBoolValues::CONFIG_BOOL_SHOW_EXTRA_ACTIVITY), false},
        {"WebActivity", nothing, true},
    };
    for (const Case& c : cases) {
        // Each row starts from the same state, with no option bits and switches 0 to 31 all on.
        // This must come before the row's own setup, or the reset would undo it and earlier rows
        // would leak in.
        host().configMgr().switchOptions = 0;
        for (int id = 0; id < 32; ++id)
            host().configMgr().setBoolConfigDefault(id, true);
        c.setUp(host().configMgr());
        // A new button is made for each row and asked without being put on a scene, so the answer
        // depends on the config alone.
        EXPECT_EQ(make(c.package)->isShowBtn(), c.shown) << c.package;
    }
    // The first recharge made on this device hides its button for good.
    host().configMgr().switchOptions = C::SWITCH_OPT_FIRST_RECHARGE;
    engine::UserDefault::instance().setBoolForKey(FirstRechargeBtnLayer::kUsedKey, true);
    EXPECT_FALSE(make("FirstRecharge")->isShowBtn());
}

TEST_F(PluginButtonsTest, TheActivityAndTaskDotsGoWithATapAndReturnTheNextDay)
{
    // Registered over the plain double from SetUp, because the task button's mark is set by the
    // dialog it opens and not by the tap itself.
    hall::theModuleRegistry().addScreen<hall::Screen>(std::string(hall::UIBehave) + ".ui.TaskLayer", [] {
        hall::theHallConfigMgr()._lastTaskClickDate = hall::TextUtil::dayMark(); // as the dialog does on entering
        return std::make_shared<hall::testing::PlainDouble>(std::make_shared<hall::testing::ScreenCalls>());
    });
    for (const char* package : {"Activity", "Task"}) {
        auto button = placed(package);
        EXPECT_TRUE(button->isDotShown()) << package;
        tapButton(*button);
        EXPECT_FALSE(button->isDotShown()) << package << ": one tap clears it";
        // A second, freshly made button has no dot either, which shows that the state is kept in
        // the stored day mark and not in the button that was tapped.
        EXPECT_FALSE(placed(package)->isDotShown()) << package << ": for the rest of the day";
    }
    EXPECT_EQ(hall::theHallConfigMgr()._lastActiveClickDate, hall::TextUtil::dayMark());
    // A full 86400 seconds always reaches the next day, whatever time of day the clock started at.
    director().getManualWallClock()->advance(24 * 3600);
    for (const char* package : {"Activity", "Task"})
        EXPECT_TRUE(placed(package)->isDotShown()) << package << " the next day";
}

TEST_F(PluginButtonsTest, TheMessageDotStaysWhileMailIsUnread)
{
    addDouble<hall::MessageScreen, hall::testing::MessageDouble>(hall::theModuleRegistry(), "ui.MessageLayer");
    hall::theHallDataMgr().mailCount = 2;
    auto button = placed("Message");
    EXPECT_TRUE(button->isDotShown());
    // Today's click is marked by hand, since the double does not do it. With that mark set, only
    // the unread mail can still keep the dot on.
    hall::theHallConfigMgr()._lastMessageClickDate = hall::TextUtil::dayMark();
    tapButton(*button);
    EXPECT_TRUE(button->isDotShown()) << "mail is unread";
    hall::theHallDataMgr().mailCount = 0;
    // The event carries no number, so the count must be stored before it is sent. The button then
    // drops or shows its dot by the new count.
    hall::theHallEventMgr().sendUiHandler(hall::HallEventType::EVENT_UNREAD_LETTER_COUNT);
    EXPECT_FALSE(button->isDotShown());
    hall::theHallDataMgr().mailCount = 1;
    hall::theHallEventMgr().sendUiHandler(hall::HallEventType::EVENT_UNREAD_LETTER_COUNT);
    EXPECT_TRUE(button->isDotShown()) << "an unread count raised while the hall is open";
}

TEST_F(PluginButtonsTest, TheContactDotFollowsTheFriendRequests)
{
    auto button = placed("Contact");
    EXPECT_FALSE(button->isDotShown());
    // The request is stored before the event is sent, because the dot must follow the stored
    // requests. The same order is used below when the list is emptied.
    hall::theHallDataMgr().verifyContacts[7] = host::HostValue(int64_t(7));
    hall::theHallEventMgr().sendUiHandler(hall::HallEventType::EVENT_CONTACT_USER_VERIFY, std::optional<int64_t>(7));
    EXPECT_TRUE(button->isDotShown());
    hall::theHallDataMgr().verifyContacts.clear();
    hall::theHallEventMgr().sendUiHandler(hall::HallEventType::EVENT_CONTACT_USER_VERIFY_RESULT);
    EXPECT_FALSE(button->isDotShown());
}

TEST_F(PluginButtonsTest, BothLotteryButtonsShareTheDayMark)
{
    // The picture with the trailing "_1" is the one shown before the day's first tap, and the
    // other is shown after it.
    const std::string bright = "lottery_ani_0_1.png", dim = "lottery_ani_0.png";
    auto lottery = placed("Lottery");
    EXPECT_TRUE(lottery->animationImage().ends_with(bright));
    tapButton(*lottery);
    EXPECT_TRUE(lottery->animationImage().ends_with(dim));
    EXPECT_TRUE(placed("NewLottery")->animationImage().ends_with(dim)) << "the same mark";
    // Only the day mark is shared. The picture still comes from the button's own package folder.
    EXPECT_EQ(placed("NewLottery")->animationImage(), "plugin/tmPluginNewLottery/res/" + dim);
    director().getManualWallClock()->advance(24 * 3600);
    EXPECT_TRUE(placed("Lottery")->animationImage().ends_with(bright));
}

TEST_F(PluginButtonsTest, TheWheelButtonsOpenTheWheelOfTheirType)
{
    for (const auto& [name, type] : {std::pair<const char*, int>{"Lottery", 0}, {"NewLottery", 0}, {"CollectionLottery", 1}}) {
        auto button = placed(name);
        tapButton(*button);
        // The page is looked for in the whole scene by its class, so the test does not depend on
        // where the button hangs it.
        auto page = findOf<NewLotteryLayer>(*scene);
        ASSERT_TRUE(page) << name;
        EXPECT_EQ(page->lotteryType(), type) << name;
        // Removed before the next round, or findOf() would return this old page again and the type
        // check would test the wrong wheel.
        page->removeFromParent();
        button->removeFromParent();
    }
}

TEST_F(PluginButtonsTest, FirstRechargeShowsOnlyWhenTheServerAllowsIt)
{
    host().configMgr().switchOptions = C::SWITCH_OPT_FIRST_RECHARGE;
    // Made without placed(), because isShowBtn() is to be checked before the button enters. It
    // says whether the bar keeps a slot, while the visibility of the inner button says whether the
    // player sees it.
    auto button = make("FirstRecharge");
    ASSERT_TRUE(button->isShowBtn()) << "the slot is kept";
    scene->addChild(button);
    step(0.1);
    EXPECT_FALSE(button->button()->isVisible());
    // Wraps the text as the answer to a web request that went through, and sends it by the same
    // event the button listens to.
    auto answer = [](const char* json) {
        hall::theHallEventMgr().sendUiHandler(hall::HallEventType::EVENT_CHECK_VIRGIN_RECHARGE,
                                              hall::decodeWebAnswer<hall::PurchaseCountCheck>(true, nlohmann::json::parse(json)));
    };
    answer(R"({"IsSuccess":false})");
    EXPECT_FALSE(button->button()->isVisible());
    answer(R"({"IsSuccess":true})");
    EXPECT_TRUE(button->button()->isVisible());
    // The text "yes" is neither true nor false. The button is visible from the answer before and
    // must stay so, which it would not if odd values counted as a refusal.
    answer(R"({"IsSuccess":"yes"})");
    EXPECT_TRUE(button->button()->isVisible()) << "another value changes nothing";
    // The key is written before the refresh event, as the event itself does not say that the
    // recharge was made.
    engine::UserDefault::instance().setBoolForKey(FirstRechargeBtnLayer::kUsedKey, true);
    hall::theHallEventMgr().sendUiHandler(hall::HallEventType::EVENT_REFRESH_FIRST_RECHARGE);
    EXPECT_FALSE(button->button()->isVisible()) << "the first recharge is made";
}

TEST_F(PluginButtonsTest, GameHelpSendsAtMostFourGames)
{
    hall::theHallConfigMgr()._webPageUrl = "https://rules.test";
    host().configMgr().appId = 7;
    auto& games = hall::theHallDataMgr().hallMainGame;
    // The order matters: games appear in the address in the order they stand in this list, so 230
    // comes before 225.
    for (uint32_t id : {230u, 225u})
        games.push_back(node(host::GTIType::GTI_GAME, id, id));
    tapButton(*placed("GameHelp"));
    // The list now holds six games: 230, 225, 1, 2, 3 and 4. Only the first four may be sent.
    for (uint32_t id : {1u, 2u, 3u, 4u})
        games.push_back(node(host::GTIType::GTI_GAME, id, id));
    tapButton(*placed("GameHelp"));
    // %3D is an escaped "=" and %26 an escaped "&", so the first query reads gameid=230&225& and
    // the second gameid=230&225&1&2. A separator follows each game except the fourth, so two games
    // leave one at the end.
    EXPECT_EQ(m_urls, (std::vector<std::string>{"https://rules.test/gamerule/7.html?gameid%3D230%26225%26",
                                                "https://rules.test/gamerule/7.html?gameid%3D230%26225%261%262"}));
}

TEST_F(PluginButtonsTest, InviteCodeCheckAndTap)
{
    auto button = placed("Recommend");
    // A failed check counts as not bound: the dot shows and a tap opens the dialog.
    hall::theHallEventMgr().sendUiHandler(hall::HallEventType::EVENT_CHECK_BIND_INVITE_CODE,
                                          hall::WebAnswer::decode(false, nlohmann::json()));
    EXPECT_TRUE(button->isDotShown());
    tapButton(*button);
    EXPECT_EQ(opened().back(), "ui.InviteCodeLayer");

    // The stored flag is set before the new button is placed, so this one starts out knowing that
    // a code is bound.
    hall::theHallDataMgr().bindedInviteCode = true;
    auto again = placed("Recommend");
    EXPECT_FALSE(again->isDotShown());
    // The log still holds the dialog opened by the first tap, so the test compares its length
    // instead of its last entry.
    const size_t before = opened().size();
    tapButton(*again);
    EXPECT_EQ(opened().size(), before) << "a toast instead of the dialog";
}

TEST_F(PluginButtonsTest, TheBankLogsInWithARememberedPasswordOnly)
{
    // The direct login needs both this switch and a stored password. The second half of the test
    // leaves the switch on and empties only the password.
    setBool(ConfigBoolValues::CONFIG_BOOL_RECORD_BANK_PWD, true);
    host().myself().bankPasswd = "135790";
    tapButton(*placed("Bank"));
    const auto* login = host().calls().last("PlazaSession", "SendLoginBank");
    ASSERT_TRUE(login);
    EXPECT_EQ(login->args.s(0), "135790");
    // The password does go to the host call, but it must not show up in any log line.
    EXPECT_EQ(logged("135790"), 0u) << "never logged";

    host().myself().bankPasswd = "";
    tapButton(*placed("Bank"));
    EXPECT_EQ(opened().back(), "ui.BankLoginLayer");
    // The count is still the one login from the first tap, so the empty password led to the dialog
    // and sent nothing.
    EXPECT_EQ(host().calls().count("PlazaSession", "SendLoginBank"), 1u);
}

TEST_F(PluginButtonsTest, ShareGivesBothTargetsAndToastsTheOutcome)
{
    tapButton(*placed("Share"));
    // One tap fills in both targets at once, with platform "1" first and "2" second.
    ASSERT_EQ(m_shares.size(), 2u);
    EXPECT_EQ(m_shares[0].at("platform"), "1");
    EXPECT_EQ(m_shares[1].at("platform"), "2");
    EXPECT_STREQ(ShareBtnLayer::resultText(0), "分享成功！");
    EXPECT_STREQ(ShareBtnLayer::resultText(3), "网络错误，分享失败！");
    // A code without a text gives a null pointer, not an empty string, so this compares the
    // pointer while the checks above compare the characters.
    EXPECT_EQ(ShareBtnLayer::resultText(9), nullptr);
}

// Pages with tabs open on the button's tab.
TEST_F(PluginButtonsTest, PagesOpenOnTheirButtonsTab)
{
    addDouble<hall::ContactScreen, ContactDouble>(hall::theModuleRegistry(), "ui.ContactLayer");
    tapButton(*placed("Contact"));
    tapButton(*placed("Exchange"));
    tapButton(*placed("Message"));
    // The whole log is compared in order, so each screen must be opened before its tab is chosen,
    // and nothing else may be opened in between.
    EXPECT_EQ(opened(), (hall::testing::ScreenCalls{"ui.ContactLayer", "showWithRecommend", "ui.ExchangeLayer", "showWithAward",
                                                    "ui.MessageLayer", "showWithMessage"}));
}

TEST_F(PluginButtonsTest, NineBottomButtonsCloseTheMoreStrip)
{
    // The event is counted instead of watching a real strip, so the test needs no bar. A button
    // belongs to the list when its tap makes this number grow.
    int closes = 0;
    hall::UiHandlerOwner listener{"test"};
    hall::theHallEventMgr().registerUiHandler(hall::HallEventType::EVENT_MORE_BOTTOM_BTN_CLICK, listener, [&] { ++closes; });
    // GuideFlow is hidden by its show rule without this option, and it is one of the nine expected
    // buttons.
    host().configMgr().switchOptions = C::SWITCH_OPT_GUIDE_FLOW;
    std::vector<std::string> raising;
    for (std::string_view package : PluginButtons::packages()) {
        const int before = closes;
        auto button = placed(std::string(package));
        // A button that is hidden after entering cannot be tapped and is passed over.
        // FirstRecharge is one, as it waits for the server's answer.
        if (button->button() && button->button()->isVisible())
            tapButton(*button);
        for (const auto& child : scene->getChildren())
            if (child != button && !std::dynamic_pointer_cast<PluginBtnLayer>(child))
                child->removeFromParent();
        if (closes > before)
            raising.emplace_back(package);
    }
    // The names come out in the order of packages(), so reordering that list changes this
    // expectation too.
    EXPECT_EQ(raising, (std::vector<std::string>{"Bank", "Contact", "GameHelp", "GuideFlow", "Message", "NoviceBoot", "Rank",
                                                 "Recommend", "Share"}));
}

TEST_F(PluginButtonsTest, TheHallsBarsCarryTheListedButtons)
{
    auto hall = hall::HallScene::create();
    director().replaceScene(hall);
    step(0.5);
    // The buttons each bar shows, in slot order.
    auto names = [](const std::shared_ptr<engine::ListView>& list) {
        // A list item is only a holder, and the buttons are its children, so two levels are walked
        // to reach the names.
        std::vector<std::string> shown;
        for (const auto& item : list->getItems())
            for (const auto& slot : item->getChildren())
                shown.push_back(slot->getName());
        return shown;
    };
    auto top = findOf<hall::PluginTopLayer>(*hall);
    auto bottom = findOf<hall::PluginBottomLayer>(*hall);
    ASSERT_TRUE(top && bottom);
    EXPECT_EQ(names(top->list()), (std::vector<std::string>{"LongSignInBtnLayer", "NewLotteryBtnLayer", "WebActivityBtnLayer"}));
    // The last place is taken by the button for the rest, because there are more buttons than
    // slots.
    EXPECT_EQ(names(bottom->list()), (std::vector<std::string>{"ShopBtnLayer", "BankBtnLayer", "ExchangeBtnLayer", "TaskBtnLayer",
                                                                "ActivityBtnLayer", "PluginMoreLayer"}));
    // The limit is derived from the picture's own byte count, one in two hundred, so it follows
    // the picture if its size changes.
    const auto picture = testsupport::halfSizePicture(*hall, {0, 0, 0, 255});
    testsupport::expectLooksLikeGolden(picture, std::string(TM_TEST_DATA_DIR) + "/plugin/screens/hall_bars.png", 6,
                                       picture.rgba().size() / 200);
}


TEST_F(PluginButtonsTest, SettingsOpensThroughTheMoreButtonOfTheHallsBottomBar)
{
    auto hall = hall::HallScene::create();
    director().replaceScene(hall);
    step(0.5);
    auto more = findOf<hall::PluginMoreLayer>(*hall);
    ASSERT_TRUE(more) << "more buttons than slots";
    auto moreButton = more->findDescendantByName("btn");
    ASSERT_TRUE(moreButton);
    const float screen = director().getWinSize().width;
    // The right edge must lie inside the window, otherwise the tap at the centre could fall
    // outside the screen.
    EXPECT_LT(moreButton->getWorldBoundingBox().maxX(), screen);
    tap(centreOf(*moreButton));
    // The strip is searched for from the running scene and not only under the hall, so the test
    // does not fix which node it hangs on.
    auto strip = findOf<hall::PluginBottomMoreLayer>(*director().getRunningScene());
    ASSERT_TRUE(strip) << "the pop-up opened";
    auto setting = strip->findDescendantByName("SettingBtnLayer");
    ASSERT_TRUE(setting);
    auto settingButton = setting->findDescendantByName("btn");
    ASSERT_TRUE(settingButton);
    // Both edges are checked, since a strip placed by its opener could run off either side of the
    // screen.
    EXPECT_LT(settingButton->getWorldBoundingBox().maxX(), screen);
    EXPECT_GT(settingButton->getWorldBoundingBox().minX(), 0);
    tap(centreOf(*settingButton));
    step(0.3);
    EXPECT_EQ(opened().back(), "ui.SettingLayer");
}

TEST_F(PluginButtonsTest, TheLobbysButtonsAllLieOnItsBar)
{
    auto lobby = hall::PluginBottomLayer::create(1);
    ASSERT_GE(lobby->list()->getItemCount(), 4u);
    director().getRunningScene()->addChild(lobby);
    // Lays the items out at once. Without it their boxes would be read before the list had given
    // them their places.
    lobby->list()->refreshView();
    const float right = lobby->list()->getWorldBoundingBox().maxX();
    for (const auto& item : lobby->list()->getItems())
        EXPECT_LE(item->getWorldBoundingBox().maxX(), right + 0.5f);
    auto top = hall::PluginTopLayer::create(1);
    // The top bar is not put on a scene, since only the number of its items is checked and that is
    // settled when it is created.
    EXPECT_EQ(top->list()->getItemCount(), 1u) << "the lottery; no first recharge or month card is switched on";
}

} // namespace
} // namespace plugin
