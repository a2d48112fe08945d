/*
 * Drives the settings dialog as a player would, opening it in the running scene and tapping
 * widgets found by name. The results are read where the taps should lead: stored settings, the
 * audio engine and the SDL mixer under it, recorded host calls, opened web pages and the running
 * scene. The fixture sets up Android, a web address, a user and a login scene double, and each
 * test then changes what it is about. Platform and options are set before the dialog opens when
 * its buttons' visibility is at stake. A page opened over the dialog has to be removed before the
 * next tap.
 */
#include "ClientLogicFixture.h"
#include "HallWidgetTestSupport.h"
#include "engine/platform/Application.h"
#include "engine/platform/AudioEngine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/WebView.h"
#include "hall/config/AnalyticsEventIds.h"
#include "hall/config/ClientString.h"
#include "hall/config/HallConfigMgr.h"
#include "hall/config/HallConstants.h"
#include "hall/ui/SettingLayer.h"
#include "hall/ui/WebViewLayer.h"
#include "host/SavedAccount.h"
#include "host/fake/FakeAnalyticsMgr.h"
#include "host/fake/FakeAppDelegate.h"
#include "host/fake/FakeCustomerServicePlugin.h"
#include "host/fake/FakePluginMgr.h"
#include "host/fake/FakeUserPlugin.h"
#include "engine/ui/ImageView.h"
#include "support/DummyAudioOutput.h"

#include <SDL_mixer.h>

#include <gtest/gtest.h>

#include <algorithm>

namespace hall {
namespace {

// A login scene double that is a scene, so the dialog can run it.
struct LoginSceneDouble : engine::Scene, LoginSceneScreen {
    explicit LoginSceneDouble(bool returning) : returning(returning) {}
    // Keeps the argument the login scene was opened with; the account switch is expected to pass
    // true.
    bool returning;
};

class SettingLayerTest : public testing::ClientLogicFixture {
protected:
    void SetUp() override
    {
        ClientLogicFixture::SetUp();
        engine::Application::instance().setTargetPlatform(engine::TargetPlatform::Android);
        // The factory records each scene in m_logins through the captured fixture, so it may run
        // only while the test does.
        theModuleRegistry().addScreen<LoginSceneScreen>(std::string(UIBehave) + ".ui.LoginScene", [this](bool returning) {
            auto made = engine::makeNode<LoginSceneDouble>(returning);
            m_logins.push_back(made);
            return made;
        });
        theHallConfigMgr()._webPageUrl = "https://www.trelmoor.test";
        // The account switch test saves an account under this same id and looks it up again by 42.
        host().myself().id = 42;
        host().myself().nickname = "Ann";
    }
    // The target platform belongs to a singleton, so it is reset here and not carried into the
    // next test.
    void TearDown() override
    {
        engine::Application::instance().reset();
        ClientLogicFixture::TearDown();
    }
    // The half second lets the dialog settle, because tapPath aims at the place a widget has at
    // that moment.
    std::shared_ptr<SettingLayer> open()
    {
        auto dialog = SettingLayer::create();
        scene->addChild(dialog);
        step(0.5);
        return dialog;
    }
    // Follows a path of names, searching each one below the node found before it. For
    // "music_img/on_btn" the slash is at 9, so "music_img" is looked up first, start moves to 10,
    // and "on_btn" is the last part. A name that is not found gives false just as a hidden widget
    // does, and visibility is asked of the last node alone.
    static bool shown(engine::Node& dialog, std::string_view path)
    {
        engine::NodePtr node = dialog.self();
        size_t start = 0;
        while (node) {
            const size_t slash = path.find('/', start);
            node = node->findDescendantByName(path.substr(start, slash == std::string_view::npos ? slash : slash - start));
            if (slash == std::string_view::npos)
                break;
            start = slash + 1;
        }
        return node && node->isVisible();
    }
    // Both switches have children of the same names, so box says which one is meant; an empty box
    // searches the whole dialog. A failed ASSERT leaves this helper but not the test that called
    // it.
    void tapPath(engine::Node& dialog, std::string_view box, std::string_view name)
    {
        auto under = box.empty() ? dialog.self() : dialog.findDescendantByName(box);
        ASSERT_TRUE(under) << box;
        auto node = under->findDescendantByName(name);
        ASSERT_TRUE(node) << name;
        tap(centreOf(*node));
    }
    // Goes through all children and keeps the last match, so an earlier page still attached does
    // not hide a newer one. The result is null when no page is open.
    std::shared_ptr<WebViewLayer> lastPage(engine::Node& dialog)
    {
        std::shared_ptr<WebViewLayer> last;
        for (const auto& child : dialog.getChildren())
            if (auto page = std::dynamic_pointer_cast<WebViewLayer>(child))
                last = page;
        return last;
    }
    // Holding the scenes here lets a test look at one after the director has moved on; the newest
    // is at the back.
    std::vector<std::shared_ptr<LoginSceneDouble>> m_logins;
};

TEST_F(SettingLayerTest, MusicAndSoundSwitchesStoreTheirStateAndFullOrNoVolume)
{
    auto& defaults = engine::UserDefault::instance();
    auto dialog = open();
    // While a sound is on, its box shows on_btn and off_img. Tapping on_btn therefore switches the
    // sound off, and off_btn switches it on again.
    for (const char* box : {"music_img", "sound_img"}) {
        EXPECT_TRUE(shown(*dialog, std::string(box) + "/on_btn")) << box;
        EXPECT_TRUE(shown(*dialog, std::string(box) + "/off_img")) << box;
        EXPECT_FALSE(shown(*dialog, std::string(box) + "/off_btn")) << box;
        EXPECT_FALSE(shown(*dialog, std::string(box) + "/on_img")) << box;
    }
    theAudioMgr().playBGM();
    ASSERT_TRUE(engine::AudioEngine::instance().isBackgroundMusicPlaying());

    tapPath(*dialog, "music_img", "on_btn");
    EXPECT_FALSE(engine::AudioEngine::instance().isBackgroundMusicPlaying());
    // The fallbacks passed to these getters are the opposite of what is expected, or -1, so a key
    // that was never stored fails the check.
    EXPECT_FALSE(defaults.getBoolForKey("sound-bg-switch", true));
    EXPECT_EQ(defaults.getIntegerForKey("sound-bg", -1), 0);
    EXPECT_TRUE(shown(*dialog, "music_img/off_btn"));
    EXPECT_TRUE(shown(*dialog, "music_img/on_img"));

    tapPath(*dialog, "music_img", "off_btn");
    EXPECT_TRUE(engine::AudioEngine::instance().isBackgroundMusicPlaying());
    EXPECT_TRUE(defaults.getBoolForKey("sound-bg-switch", false));
    EXPECT_EQ(defaults.getIntegerForKey("sound-bg", -1), 100);

    // Two taps on the effects switch add a single click. The new state has to be in force before
    // the click is asked for, in both directions.
    size_t clicks = testing::clicksPlayed();
    tapPath(*dialog, "sound_img", "on_btn");
    EXPECT_EQ(testing::clicksPlayed(), clicks) << "switching effects off is silent";
    EXPECT_FALSE(defaults.getBoolForKey("sound-ef-switch", true));
    EXPECT_EQ(defaults.getIntegerForKey("sound-ef", -1), 0);
    tapPath(*dialog, "sound_img", "off_btn");
    EXPECT_EQ(testing::clicksPlayed(), clicks + 1) << "switching them on plays the click";
    EXPECT_TRUE(defaults.getBoolForKey("sound-ef-switch", false));
    EXPECT_EQ(defaults.getIntegerForKey("sound-ef", -1), 100);

    // A second dialog builds its switches afresh from what the first one stored.
    auto reopened = open();
    EXPECT_TRUE(shown(*reopened, "music_img/on_btn"));
    const auto& events = host().analyticsMgr().events;
    // The music switch was tapped twice above, off and on, and each tap reports the event.
    EXPECT_GE(std::count_if(events.begin(), events.end(), [](const auto& e) {
                  return e.name == ANALYTICS_EVENT_ID_MUSIC_BTN_CLICKED && e.label == "setting_layer";
              }),
              2);
}

// What the switches ask, read back from the mixer that plays it (through SDL's dummy driver).
TEST_F(SettingLayerTest, SwitchesReachTheMixer)
{
    // Declared before the dialog, so the output is there when the music starts and is destroyed
    // after the dialog.
    testsupport::DummyAudioOutput output;
    auto& audio = engine::AudioEngine::instance();
    auto dialog = open();
    theAudioMgr().playBGM();
    ASSERT_TRUE(audio.isOutputOpen());
    EXPECT_EQ(Mix_PlayingMusic(), 1) << "the hall music";
    // A volume of -1 asks SDL for the current value without changing it. MIX_MAX_VOLUME is 128, so
    // 64 is half.
    EXPECT_EQ(Mix_VolumeMusic(-1), 64) << "half volume on a first run";

    tapPath(*dialog, "music_img", "on_btn");
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    EXPECT_EQ(Mix_VolumeMusic(-1), 0);
    tapPath(*dialog, "music_img", "off_btn");
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    // Switching back on gives full volume and not the 64 of the first run, in line with the 100
    // the switch stores.
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME);

    tapPath(*dialog, "sound_img", "on_btn");
    // With channel -1 the mixer answers with the average over all channels, so 0 means that each
    // one is silent and the maximum below that each one is at full volume.
    EXPECT_EQ(Mix_Volume(-1, -1), 0);
    tapPath(*dialog, "sound_img", "off_btn");
    EXPECT_EQ(Mix_Volume(-1, -1), MIX_MAX_VOLUME);
    // back() needs an entry, so an empty log has to end the test here.
    ASSERT_FALSE(audio.callLog().empty());
    const auto& click = audio.callLog().back();
    ASSERT_EQ(click.path, AudioMgr::Sound::CLICK);
    // Holds nothing when the sound got no channel, so it is checked before it is used as an index.
    const auto channel = audio.channelOf(click.id);
    ASSERT_TRUE(channel) << "the click went to a mixer channel";
    EXPECT_NE(Mix_GetChunk(*channel), nullptr);
}

TEST_F(SettingLayerTest, ASwitchLooksDifferentOnAndOff)
{
    // what shows at the switch's two places, by picture and text
    const auto look = [](engine::Node& box) {
        // Each entry is the widget's x, its picture and, for a button, its title. Missing and
        // hidden widgets are left out, so a switch in either state should give exactly two
        // entries.
        std::vector<std::string> shown;
        for (const char* name : {"on_img", "on_btn", "off_img", "off_btn"}) {
            auto node = box.findDescendantByName(name);
            if (!node || !node->isVisible())
                continue;
            if (auto button = std::dynamic_pointer_cast<engine::Button>(node))
                shown.push_back(std::to_string(int(node->getPositionX())) + " " + button->getNormalImage().name() + " " +
                                button->getTitleText());
            else if (auto image = std::dynamic_pointer_cast<engine::ImageView>(node))
                shown.push_back(std::to_string(int(node->getPositionX())) + " " + image->getRenderFile().name());
        }
        // Entries begin with x, so as long as both states use the same two places, sorting puts
        // the same place at the same index and on[0] can be compared with off[0].
        std::sort(shown.begin(), shown.end());
        return shown;
    };
    auto dialog = open();
    auto music = dialog->findDescendantByName("music_img");
    ASSERT_TRUE(music);
    const auto on = look(*music);
    tapPath(*dialog, "music_img", "on_btn");
    const auto off = look(*music);
    ASSERT_EQ(on.size(), 2u);
    ASSERT_EQ(off.size(), 2u);
    for (size_t place = 0; place < 2; ++place)
        EXPECT_NE(on[place], off[place]) << "each half changes its look: " << on[place];
}

TEST_F(SettingLayerTest, HelpAddressEncodesUpToFourMainGames)
{
    auto game = [](uint32_t id) {
        auto node = std::make_shared<host::GameTreeNode>();
        node->type = host::GTIType::GTI_GAME;
        node->data = id;
        return node;
    };
    host().configMgr().appId = 7;
    // In the address %3D is an encoded "=" and %26 an encoded "&". Two games give "230%26225%26",
    // with a separator after the last id. Of five games the first four are taken, and the fourth
    // gets no separator.
    theHallDataMgr().hallMainGame = {game(230), game(225)};
    EXPECT_EQ(SettingLayer::helpAddress(), "https://www.trelmoor.test/gamerule/7.html?gameid%3D230%26225%26");
    theHallDataMgr().hallMainGame = {game(1), game(2), game(3), game(4), game(5)};
    EXPECT_EQ(SettingLayer::helpAddress(), "https://www.trelmoor.test/gamerule/7.html?gameid%3D1%262%263%264");

    theHallDataMgr().hallMainGame = {game(230), game(225)};
    engine::Application::instance().setTargetPlatform(engine::TargetPlatform::iPhone);
    auto dialog = open();
    tapPath(*dialog, "", "help_btn");
    auto page = lastPage(*dialog);
    // Both parts are dereferenced below, so a missing page or a page without a web view ends the
    // test here.
    ASSERT_TRUE(page && page->webView());
    EXPECT_TRUE(page->webView()->isLoading());
    // The page stays in its loading state until the test ends it, and the address is read after
    // that.
    page->webView()->finishLoading();
    EXPECT_EQ(page->webView()->getURL(), "https://www.trelmoor.test/gamerule/7.html?gameid%3D230%26225%26");
    page->removeFromParent(); // the page covers the dialog

    for (auto [button, path] : {std::pair{"user_agree_btn", "/notice/userargeement.html"},
                                std::pair{"privacy_clause_btn", "/notice/privacyclause.html"},
                                std::pair{"parent_custody_btn", "/notice/jh.html"}}) {
        // The comma makes the tap happen before the search for the page. Each page is removed at
        // the end of its round, which uncovers the buttons for the next tap.
        auto page = (tapPath(*dialog, "", button), lastPage(*dialog));
        page->webView()->finishLoading();
        EXPECT_EQ(page->webView()->getURL(), std::string("https://www.trelmoor.test") + path) << button;
        page->removeFromParent();
    }
}

TEST_F(SettingLayerTest, SwitchOptionsAndThePlatformHideButtons)
{
    // One row is a set of options on one platform. The shown names matter as much as the hidden
    // ones: they catch an option that hides more than its own buttons.
    struct Case {
        uint32_t options;
        engine::TargetPlatform platform;
        std::vector<const char*> hidden;
        std::vector<const char*> shown;
    };
    const Case cases[] = {
        {0, engine::TargetPlatform::Android, {}, {"close_game_btn", "user_agree_btn", "check_ver_btn", "switch_account_btn"}},
        {HallConstants::SWITCH_OPT_CHANNEL_HIDE, engine::TargetPlatform::Android,
         {"user_agree_btn", "privacy_clause_btn", "parent_custody_btn"}, {"check_ver_btn", "switch_account_btn"}},
        {HallConstants::SWITCH_OPT_VERSION_BTN_HIDE, engine::TargetPlatform::Android, {"check_ver_btn"}, {"user_agree_btn"}},
        {HallConstants::SWITCH_OPT_SWITCHACCOUNT_HIDE, engine::TargetPlatform::Android,
         {"switch_account_btn", "switch_account_title"}, {"check_ver_btn"}},
        {0, engine::TargetPlatform::iPhone, {"close_game_btn"}, {}},
        {0, engine::TargetPlatform::Windows, {"close_game_btn"}, {}},
        {0, engine::TargetPlatform::Mac, {"close_game_btn"}, {}},
    };
    for (const Case& c : cases) {
        // Options and platform come before open(), so the dialog is built under them.
        host().configMgr().switchOptions = c.options;
        engine::Application::instance().setTargetPlatform(c.platform);
        auto dialog = open();
        for (const char* name : c.hidden)
            EXPECT_FALSE(shown(*dialog, name)) << name << " options " << c.options;
        for (const char* name : c.shown)
            EXPECT_TRUE(shown(*dialog, name)) << name << " options " << c.options;
        dialog->removeFromParent();
    }
}

TEST_F(SettingLayerTest, AccountSwitchAfterAThirdPartyLoginExpiresTheTokenBeforeLoggingOut)
{
    host().pluginMgr().userPlugin = std::make_shared<host::FakeUserPlugin>(host());
    host::SavedAccount account;
    account.userId = 42;
    account.userName = "ann";
    // Any value other than 0 would do here; it lets an expired token be told from an untouched
    // one.
    account.tokenExpireTime = 999999;
    host().configMgr().SaveAccount(account);

    // The order of the two logins matters. The third-party round leaves the saved expiry at 0, so
    // running it first would make the user name round miss its 999999.
    for (int loginType : {host::GlobalDef::LOGIN_T_USER_NAME, host::GlobalDef::LOGIN_T_THIRD_PLATFORM}) {
        host().plazaController().loginType = loginType;
        // Drops the calls of the set-up and of the previous round, so a SaveAccount found below
        // comes from this tap.
        host().calls().clear();
        auto dialog = open();
        tapPath(*dialog, "", "switch_account_btn");
        const auto sequence = host().calls().sequence();
        const auto save = std::find(sequence.begin(), sequence.end(), "ConfigMgr.SaveAccount");
        const auto logout = std::find(sequence.begin(), sequence.end(), "AppDelegate.logout");
        ASSERT_NE(logout, sequence.end());
        if (loginType == host::GlobalDef::LOGIN_T_THIRD_PLATFORM) {
            ASSERT_NE(save, sequence.end());
            // Both iterators point into the same copied sequence, so the smaller one is the
            // earlier call. The expiry has to be saved before the logout.
            EXPECT_LT(save, logout);
            EXPECT_EQ(host().configMgr().FindAccountById(42)->tokenExpireTime, 0);
        } else {
            EXPECT_EQ(save, sequence.end());
            EXPECT_EQ(host().configMgr().FindAccountById(42)->tokenExpireTime, 999999);
        }
        // The scene change needs a frame or more before the director reports the login scene as
        // running.
        step(0.1);
        ASSERT_FALSE(m_logins.empty());
        EXPECT_TRUE(m_logins.back()->returning);
        EXPECT_EQ(director().getRunningScene(), m_logins.back());
        EXPECT_FALSE(dialog->getParent());
        // Puts the fixture's scene back, since the next round opens its dialog there.
        director().replaceScene(scene);
        step(0.1);
    }
}

TEST_F(SettingLayerTest, ServiceRepairCloseAppAndVersionCheck)
{
    host().pluginMgr().customerService = std::make_shared<host::FakeCustomerServicePlugin>(host());
    // Both screens become the same double, so the checks below tell them apart by where they were
    // added.
    addDouble<Screen, testing::PlainDouble>(theModuleRegistry(), "ui.CloseLayer");
    addDouble<Screen, testing::PlainDouble>(theModuleRegistry(), "ui.CheckVerLayer");
    auto dialog = open();
    tapPath(*dialog, "", "online_service_btn");
    EXPECT_EQ(host().calls().count("CustomerServicePlugin", "start"), 1u);
    tapPath(*dialog, "", "custom_repair_btn");
    EXPECT_EQ(host().calls().count("PlazaController", "resetRemoteAssets"), 1u);
    const size_t clicks = testing::clicksPlayed();
    tapPath(*dialog, "", "close_game_btn");
    EXPECT_EQ(testing::clicksPlayed(), clicks) << "closing the app plays no click";
    // The exit question is looked for in the scene at z-order 10000, while the version check
    // further down has to be a child of the dialog itself.
    bool closeShown = false;
    for (const auto& child : scene->getChildren())
        closeShown |= std::dynamic_pointer_cast<testing::PlainDouble>(child) && child->getLocalZOrder() == 10000;
    EXPECT_TRUE(closeShown);
    tapPath(*dialog, "", "check_ver_btn");
    bool versionShown = false;
    for (const auto& child : dialog->getChildren())
        versionShown |= std::dynamic_pointer_cast<testing::PlainDouble>(child) != nullptr;
    EXPECT_TRUE(versionShown) << "the version dialog opens over the settings";

    // The dialog was opened on Android and stays open, so this shows that the platform is asked at
    // the moment of the tap. The count stays at 1 and a toast appears instead.
    engine::Application::instance().setTargetPlatform(engine::TargetPlatform::Windows);
    tapPath(*dialog, "", "online_service_btn");
    EXPECT_EQ(host().calls().count("CustomerServicePlugin", "start"), 1u);
    EXPECT_EQ(theHallDataMgr().toastMsg.value_or(""), ClientString::STRING_PLEASE_LOOK_FORWARD_TO);
}

TEST_F(SettingLayerTest, ShowsTheNicknameAndClosesByTouchOutsideOrBack)
{
    auto dialog = open();
    EXPECT_EQ(std::dynamic_pointer_cast<engine::Text>(dialog->findDescendantByName("user_name_text"))->getString(), "Ann");
    // A point in the corner of the window, outside the dialog's panel.
    tap({3, 3});
    step(0.5);
    EXPECT_FALSE(dialog->getParent());
    auto again = open();
    pressBack();
    step(0.5);
    EXPECT_FALSE(again->getParent());
}

} // namespace
} // namespace hall
