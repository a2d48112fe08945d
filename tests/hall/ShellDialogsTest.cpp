// The shell's small dialogs: the version check and update, the exit question and the
// first-login guide.
#include "UserCentreFixture.h"

#include "engine/render/Image.h"
#include "engine/ui/Button.h"
#include "engine/platform/Application.h"
#include "engine/platform/UserDefault.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Renderer.h"
#include "hall/config/ClientString.h"
#include "hall/config/HallConfigMgr.h"
#include "hall/core/HallHostWiring.h"
#include "hall/core/TmApiRequest.h"
#include "hall/ui/CheckVerLayer.h"
#include "hall/ui/CloseLayer.h"
#include "hall/ui/GuideLayer.h"
#include "host/GameAppInfo.h"
#include "host/fake/FakeAppDelegate.h"
#include "support/GoldenPicture.h"

#include <filesystem>
#include <fstream>

namespace hall {
namespace {

using nlohmann::json;
using testing::UserCentreFixture;

// Gives null when the name is not found and also when the widget is of another type than T.
template <class T>
std::shared_ptr<T> childOf(const std::shared_ptr<engine::Node>& root, std::string_view name)
{
    return std::dynamic_pointer_cast<T>(GameClientLibUtil::seekChildByName(root, name));
}

// Works on one layer at a time, kept in m_layer: show() puts it in the scene, answer() runs an
// update request against the scripted web server, and look() reads what the player then sees.
class CheckVerLayerTest : public UserCentreFixture {
protected:
    // The two version values appear in the expected version line as Plaza and Res. The host listed
    // here is the one used by the update addresses the tests expect to be accepted.
    void SetUp() override
    {
        UserCentreFixture::SetUp();
        auto plaza = std::make_shared<host::GameAppInfo>();
        plaza->appVersion = "35";
        host().plazaController().plazaApp = plaza;
        host().plazaController().version = "3.0.0";
        theHallConfigMgr()._updateHosts = {"download.trelmoor.test"};
    }
    // Replaces m_layer without removing the earlier layer, so a test that shows several takes each
    // one out of the scene itself.
    std::shared_ptr<CheckVerLayer> show()
    {
        m_layer = CheckVerLayer::create();
        scene->addChild(m_layer);
        step(0.3);
        return m_layer;
    }
    template <class T = engine::Node>
    std::shared_ptr<T> part(std::string_view name) const { return childOf<T>(m_layer, name); }
    // The update service answers the next check with `data`, as 200 when ok, else as 500.
    void answer(bool ok, const json& data)
    {
        // The body is turned to text now and captured by value, because the route stays registered
        // after data is gone.
        web().route("/update", [ok, body = data.dump()](const auto&) {
            return testsupport::ScriptedWebServer::Answer{ok ? 200 : 500, body};
        });
        // Asks through the API and not through the button, which is hidden or disabled in some of
        // the states under test.
        theTmApiRequest().requestCheckAppUpdate();
        step(0.1);
    }
    struct Look {
        bool tipShown;
        std::string tip;
        engine::Color4B colour;
        bool checkShown;
        bool checkEnabled;
        bool updateShown;
    };
    // Dereferences the widgets without a check, so show() has to come first.
    Look look() const
    {
        auto tip = part<engine::Text>("ver_tip");
        auto check = part<engine::Button>("checkver_btn");
        return {tip->isVisible(), tip->getString(), tip->getTextColor(), check->isVisible(), check->isEnabled(),
                part("update_btn")->isVisible()};
    }
    // Red goes with a new version and with a failed check, green with being up to date.
    static constexpr engine::Color4B kRed{255, 0, 0, 255};
    static constexpr engine::Color4B kGreen{63, 205, 119, 255};
    std::shared_ptr<CheckVerLayer> m_layer;
};

TEST_F(CheckVerLayerTest, TheVersionLineNamesAppCoreAndResources)
{
    // On Android the App part comes from this value. On Windows the line reads 4.0.0 although the
    // delegate still says 3.1.0.
    host().appDelegate().version = "3.1.0";
    host().setPlatform(host::Platform::Android);
    EXPECT_EQ(CheckVerLayer::versionLine(), "App v3.1.0  Plaza v3.0.0  Res v35");
    host().setPlatform(host::Platform::Windows);
    EXPECT_EQ(CheckVerLayer::versionLine(), "App v4.0.0  Plaza v3.0.0  Res v35");
    show();
    EXPECT_EQ(part<engine::Text>("ver_info")->getString(), "App v4.0.0  Plaza v3.0.0  Res v35");
}

TEST_F(CheckVerLayerTest, TheFirstLookFollowsTheUpdateAnswerKeptForTheRun)
{
    struct Case {
        // Three states: nothing kept means no answer yet, a version means an update is waiting,
        // and an empty version means the check found none.
        std::optional<UpdateInfo> kept;
        bool tipShown;
        const char* tip;
        bool checkShown, checkEnabled, updateShown;
    };
    const Case cases[] = {
        {std::nullopt, false, "", true, true, false},
        {UpdateInfo{"3.2.0", "https://download.trelmoor.test/a.apk"}, true, ClientString::STRING_NEW_VERSION.data(), false, true, true},
        {UpdateInfo{"", ""}, true, ClientString::STRING_CHECK_VERSION.data(), true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kept ? "version \"" + c.kept->version + "\"" : "nothing kept");
        theHallDataMgr().updateJson = c.kept;
        show();
        const Look l = look();
        EXPECT_EQ(l.tipShown, c.tipShown);
        // Text and colour count only while the tip is visible, so the first row does not pin them.
        if (c.tipShown) {
            EXPECT_EQ(l.tip, c.tip);
            EXPECT_EQ(l.colour, c.updateShown ? kRed : kGreen);
        }
        EXPECT_EQ(l.checkShown, c.checkShown);
        EXPECT_EQ(l.checkEnabled, c.checkEnabled);
        EXPECT_EQ(l.updateShown, c.updateShown);
        m_layer->removeFromParent();
    }
}

TEST_F(CheckVerLayerTest, AnswersToTheCheck)
{
    const json found{{"version", "3.2.0"}, {"path", "https://download.trelmoor.test/a.apk"}};
    const UpdateInfo foundInfo{"3.2.0", "https://download.trelmoor.test/a.apk"};
    // A body that is not a JSON object counts as a failed connection even with status 200. An
    // object without a usable version counts as up to date, and the check button is then disabled,
    // while after a failure it stays enabled for another try.
    struct Case {
        bool ok;
        json data;
        const char* tip;
        engine::Color4B colour;
        bool checkShown, checkEnabled, updateShown;
        std::optional<UpdateInfo> kept;
    };
    const Case cases[] = {
        {true, found, ClientString::STRING_NEW_VERSION.data(), kRed, false, true, true, foundInfo},
        {true, json{{"version", ""}}, ClientString::STRING_CHECK_VERSION.data(), kGreen, true, false, false, std::nullopt},
        {true, json::object(), ClientString::STRING_CHECK_VERSION.data(), kGreen, true, false, false, std::nullopt},
        // A version of another kind reads as none: up to date, nothing kept.
        {true, json{{"version", 32}, {"path", 7}}, ClientString::STRING_CHECK_VERSION.data(), kGreen, true, false, false, std::nullopt},
        {false, nullptr, ClientString::STRING_CONNECT_FAILED.data(), kRed, true, true, false, std::nullopt},
        {true, json::array({1, 2}), ClientString::STRING_CONNECT_FAILED.data(), kRed, true, true, false, std::nullopt},
        {true, "text", ClientString::STRING_CONNECT_FAILED.data(), kRed, true, true, false, std::nullopt},
    };
    for (const Case& c : cases) {
        // An empty version does not clear a kept answer, as the next test shows, so the one from
        // the round before is cleared here. It comes before show(), because the first look is
        // built from it.
        theHallDataMgr().updateJson.reset();
        show();
        answer(c.ok, c.data);
        const Look l = look();
        EXPECT_TRUE(l.tipShown);
        EXPECT_EQ(l.tip, c.tip) << c.data;
        EXPECT_EQ(l.colour, c.colour) << c.data;
        EXPECT_EQ(l.checkShown, c.checkShown) << c.data;
        EXPECT_EQ(l.checkEnabled, c.checkEnabled) << c.data;
        EXPECT_EQ(l.updateShown, c.updateShown) << c.data;
        EXPECT_EQ(theHallDataMgr().updateJson, c.kept) << c.data;
        m_layer->removeFromParent();
    }
}

TEST_F(CheckVerLayerTest, TheCheckButtonAsksTheUpdateServiceAndAnEmptyVersionKeepsTheStoredAnswer)
{
    const UpdateInfo kept{"3.2.0", "https://download.trelmoor.test/a.apk"};
    web().route("/update", [](const auto&) { return testsupport::ScriptedWebServer::Answer{200, R"({"version":""})"}; });
    show();
    tapWidget(part("checkver_btn"));
    step(0.1);
    ASSERT_EQ(requestPaths(), (std::vector<std::string>{"GET /update"}));
    EXPECT_EQ(look().tip, ClientString::STRING_CHECK_VERSION);
    // Set after the first check, so the second empty answer has something it could overwrite.
    theHallDataMgr().updateJson = kept;
    answer(true, json{{"version", ""}});
    EXPECT_EQ(theHallDataMgr().updateJson, kept);
}

TEST_F(CheckVerLayerTest, TheUpdateStartsByPlatformAndNetwork)
{
    // The query is part of the address on purpose: it has to reach the phone bridge and the
    // browser unchanged.
    const std::string address = "https://download.trelmoor.test/app.apk?token=abc";
    theHallDataMgr().updateJson = UpdateInfo{"3.2.0", address};
    // Counts again at each call, so the same name gives the total so far: 1, still 1 after a
    // cancel, 2 after OK, and still 2 on iOS.
    auto downloads = [&] { return host().calls().count("PhoneBridge", "statrDownloadApk"); };

    host().setPlatform(host::Platform::Android);
    connectAppHelperToHost();
    // With status 1 the download starts at once. With status 2, set further down, a question comes
    // first.
    host().appDelegate().netWorkStatus = 1;
    show();
    tapWidget(part("update_btn"));
    ASSERT_EQ(downloads(), 1u);
    EXPECT_EQ(host().calls().last("PhoneBridge", "statrDownloadApk")->args.s(0), address);
    EXPECT_FALSE(host::MessageBoxLayer::top());

    host().appDelegate().netWorkStatus = 2;
    tapWidget(part("update_btn"));
    auto box = host::MessageBoxLayer::top();
    ASSERT_TRUE(box);
    std::string question(ClientString::STRING_NETWORK_STATE);
    // The placeholder "$NetworkStatus$" is 15 characters long. If the text no longer contained it,
    // find would return npos and replace would throw.
    question.replace(question.find("$NetworkStatus$"), 15, "3G/4G");
    EXPECT_EQ(box->getText(), question + ",确认更新?");
    EXPECT_TRUE(box->hasCancelButton());
    box->press(host::MSGBOX_RESULT_CANCEL);
    EXPECT_EQ(downloads(), 1u);
    tapWidget(part("update_btn"));
    host::MessageBoxLayer::top()->press(host::MSGBOX_RESULT_OK);
    EXPECT_EQ(downloads(), 2u);

    // The network status is still 2, yet a single tap opens the address, so no question is asked
    // on this platform.
    host().setPlatform(host::Platform::IOS);
    tapWidget(part("update_btn"));
    ASSERT_FALSE(engine::Application::instance().openedUrls().empty());
    EXPECT_EQ(engine::Application::instance().openedUrls().back(), address);
    EXPECT_EQ(downloads(), 2u);
}

TEST_F(CheckVerLayerTest, UpdateHostsCompareWithoutCase)
{
    struct Case {
        const char* address;
        bool allowed;
    };
    const Case cases[] = {
        {"https://DOWNLOAD.TRELMOOR.TEST/APP.APK", true},
        {"HTTPS://Download.TrelMoor.Test/app.apk", true},
        {"https://mirror.CDN.TRELMOOR.TEST/app.apk", true},
        {"https://CDN.TRELMOOR.TEST/app.apk", false}, // the suffix names subdomains only
        {"https://DOWNLOADS.TRELMOOR.TEST/app.apk", false},
    };
    // An entry without a leading dot has to match the whole host, so "downloads" does not pass for
    // "download". An entry with a leading dot matches hosts below it, such as mirror.cdn, but not
    // cdn itself.
    theHallConfigMgr()._updateHosts = {"Download.TrelMoor.Test", ".CDN.trelmoor.test"};
    for (const Case& c : cases)
        EXPECT_EQ(CheckVerLayer::isAllowedUpdateAddress(c.address), c.allowed) << c.address;
}

TEST_F(CheckVerLayerTest, AnUpdateAddressOffTheAllowListStartsNothing)
{
    host().setPlatform(host::Platform::Android);
    connectAppHelperToHost();
    // Each address fails for a different reason: no https, another host, the listed name placed
    // before the "@" while the real host follows it, no address at all, and no scheme.
    for (const char* address : {"http://download.trelmoor.test/app.apk?token=abc", "https://evil.test/app.apk?token=abc",
                                "https://download.trelmoor.test@evil.test/app.apk?token=abc", "", "download.trelmoor.test/app.apk"}) {
        theHallDataMgr().updateJson = UpdateInfo{"3.2.0", address};
        show();
        tapWidget(part("update_btn"));
        EXPECT_EQ(host().calls().count("PhoneBridge", "statrDownloadApk"), 0u) << address;
        EXPECT_FALSE(host::MessageBoxLayer::top()) << address;
        m_layer->removeFromParent();
    }
    // The refused address does appear in the log, but without its query, since that may carry a
    // token.
    EXPECT_EQ(logged("token=abc"), 0u);
    EXPECT_GT(logged("https://evil.test/app.apk"), 0u);
}

TEST_F(CheckVerLayerTest, KeepCurrentAndBackCloseWithTheAnimationOutsideTouchesDoNothing)
{
    show();
    tap({5, 5});
    step(0.3);
    EXPECT_TRUE(m_layer->getParent());
    // After this tap the layer is still attached and animating away. The answer sent in that time
    // must not bring up the update button, although it names a version.
    tapWidget(part("current_btn"));
    EXPECT_TRUE(m_layer->getParent());
    answer(true, json{{"version", "9"}});
    EXPECT_FALSE(part("update_btn")->isVisible()) << "closing ended its registration";
    step(0.3);
    EXPECT_FALSE(m_layer->getParent());
    show();
    pressBack();
    step(0.3);
    EXPECT_FALSE(m_layer->getParent());
}

TEST_F(CheckVerLayerTest, TheButtonsSayWhatTheyDo)
{
    auto layer = show();
    for (auto [name, title] : {std::pair{"checkver_btn", "检查更新"}, std::pair{"update_btn", "立即更新"},
                               std::pair{"current_btn", "使用当前版本"}})
        EXPECT_EQ(childOf<engine::Button>(layer, name)->getTitleText(), title) << name;
}

TEST_F(CheckVerLayerTest, Screenshot)
{
    // The version line depends on the platform, so it is fixed to keep the picture the same on
    // every machine.
    host().setPlatform(host::Platform::Windows);
    theHallDataMgr().updateJson = UpdateInfo{"3.2.0", "https://download.trelmoor.test/a.apk"};
    show();
    expectSceneLooksLike("checkver_layer.png");
}

class CloseLayerTest : public UserCentreFixture {
protected:
    std::shared_ptr<CloseLayer> show()
    {
        auto layer = CloseLayer::create();
        // Uses the layer's own z-order, as the names test at the end does when it adds the exit
        // question to the scene.
        scene->addChild(layer, CloseLayer::kZOrder);
        step(0.3);
        return layer;
    }
};

TEST_F(CloseLayerTest, OkEndsTheAppWithEverySettingOnDisk)
{
    auto layer = show();
    // Nothing here saves the settings explicitly, so the key can reach the file only if the OK
    // button writes them out before the app ends.
    engine::UserDefault::instance().setStringForKey("unsaved", "kept");
    tapWidget(childOf<engine::Node>(layer, "ok_btn"));
    EXPECT_TRUE(director().hasEnded());
    EXPECT_EQ(director().getExitStatus(), 0);
    const std::string file = engine::FileUtils::instance().getWritablePath() + "UserDefault.json";
    std::ifstream in(file);
    // The empty braces are an end-of-stream iterator, so the whole file is read. A file that is
    // missing gives an empty text and fails the search.
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    EXPECT_NE(text.find("\"unsaved\""), std::string::npos) << file;
}

TEST_F(CloseLayerTest, CloseCancelAndBackAnimateAwayAndOutsideTouchesDoNothing)
{
    for (const char* how : {"close_btn", "cancel_btn", "back"}) {
        auto layer = show();
        tap({5, 5});
        step(0.3);
        ASSERT_TRUE(layer->getParent());
        if (std::string_view(how) == "back")
            pressBack();
        else
            tapWidget(childOf<engine::Node>(layer, how));
        // The two steps bracket the animation: at 0.1 s the layer is still there, and at 0.3 s it
        // has to be gone.
        step(0.1);
        EXPECT_TRUE(layer->getParent()) << how << ": still closing";
        step(0.2);
        EXPECT_FALSE(layer->getParent()) << how;
        EXPECT_FALSE(director().hasEnded());
    }
}

TEST_F(CloseLayerTest, TheButtonsSayWhatTheyDo)
{
    auto layer = show();
    EXPECT_EQ(childOf<engine::Button>(layer, "cancel_btn")->getTitleText(), "取消");
    EXPECT_EQ(childOf<engine::Button>(layer, "ok_btn")->getTitleText(), "退出游戏") << "this one quits at once";
}

// Runs the guide on the packaged rule file or on one a test writes itself, and replaces the hook
// the guide calls when it is finished, so that closing can be observed without running the real
// queue.
class GuideLayerTest : public UserCentreFixture {
protected:
    void SetUp() override
    {
        UserCentreFixture::SetUp();
        // The process id keeps test runs going on side by side out of each other's files. What an
        // earlier process with the same id left behind is removed first.
        m_rules = std::filesystem::temp_directory_path() / ("trelmoor-guide-" + std::to_string(::getpid()));
        std::filesystem::remove_all(m_rules);
        m_before = GuideLayer::popUpFinished();
        // popUpFinished() gives access to a hook that outlives this test, and the lambda captures
        // the fixture, so TearDown has to put the old one back.
        GuideLayer::popUpFinished() = [this](std::string_view entry) { finished.emplace_back(entry); };
    }
    void TearDown() override
    {
        // The base goes first while the test's hook is still in place, so a guide that closed
        // during it would report to finished and not to the real queue.
        UserCentreFixture::TearDown();
        GuideLayer::popUpFinished() = m_before;
        std::filesystem::remove_all(m_rules);
    }
    // A rule file of the test's own in front of the packaged one.
    void rules(const std::string& text)
    {
        std::filesystem::create_directories(m_rules / "config");
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before the guide reads it.
        std::ofstream(m_rules / "config" / "GuideRule.json") << text;
        // The test's directory comes first, so its rule file wins; the packaged resources stay
        // behind it for the images.
        engine::FileUtils::instance().setSearchPaths({m_rules.string(), TM_RES_DIR});
    }
    std::shared_ptr<GuideLayer> show()
    {
        auto layer = GuideLayer::create();
        scene->addChild(layer);
        step(0.05);
        return layer;
    }
    // The index counts the children the page really has. A button left out for its missing image
    // shifts the later ones down, so index 0 may be the second entry of the file. A page that does
    // not exist makes at() throw.
    std::shared_ptr<engine::Node> buttonOn(const std::shared_ptr<GuideLayer>& layer, int page, size_t index)
    {
        const auto& children = layer->pages().at(page)->getChildren();
        return index < children.size() ? children[index] : nullptr;
    }
    // The entry names passed to the hook, in order; a guide that closes once leaves exactly
    // "guide".
    std::vector<std::string> finished;
    std::filesystem::path m_rules;
    GuideLayer::PopUpFinished m_before;
};

TEST_F(GuideLayerTest, ThePackagedRulesGiveTwoPagesAndPageOneFirst)
{
    auto layer = show();
    ASSERT_EQ(layer->pages().size(), 2u);
    EXPECT_EQ(layer->currentPage(), 1);
    EXPECT_TRUE(layer->pages().at(1)->isVisible());
    EXPECT_FALSE(layer->pages().at(2)->isVisible());
    EXPECT_EQ(layer->pages().at(1)->getChildrenCount(), 3u);
    EXPECT_EQ(layer->pages().at(2)->getChildrenCount(), 4u);
    const auto window = director().getWinSize();
    EXPECT_EQ(layer->pages().at(1)->getPosition(), (engine::Vec2{window.width / 2, window.height / 2}));
    auto next = buttonOn(layer, 1, 0);
    const auto page = layer->pages().at(1)->getContentSize();
    // Button positions in the rules are fractions of the page's size, measured here as 0.8 across
    // and 0.15 up.
    EXPECT_FLOAT_EQ(next->getPositionX(), 0.8f * page.width);
    EXPECT_FLOAT_EQ(next->getPositionY(), 0.15f * page.height);
}

TEST_F(GuideLayerTest, EntriesAndButtonsWithMissingImagesAreLeftOut)
{
    // Two images do not exist: that of the first button on page 1 and that of page 2. What remains
    // is page 1 with one button, and page 3.
    rules(R"({"guideConfig": [
        {"page": 1, "imgPath": "images/Guide3/guide_page_1.png", "btns": [
            {"btnPath": "images/Guide3/none.png", "x": 0.5, "y": 0.5, "event": 1},
            {"btnPath": "images/Guide3/guide_next.png", "x": 0.5, "y": 0.5, "event": 1}]},
        {"page": 2, "imgPath": "images/Guide3/missing.png"},
        {"page": 3, "imgPath": "images/Guide3/guide_page_2.png"}]})");
    auto layer = show();
    ASSERT_EQ(layer->pages().size(), 2u);
    EXPECT_TRUE(layer->pages().contains(3));
    EXPECT_EQ(layer->pages().at(1)->getChildrenCount(), 1u);
    EXPECT_FALSE(layer->pages().at(1)->isTouchEnabled()) << "a page without event takes no touch";
    tapWidget(buttonOn(layer, 1, 0));
    EXPECT_EQ(layer->currentPage(), 3) << "next goes on to the next page there is";
}

TEST_F(GuideLayerTest, NextAndPreviousStopAtTheEnds)
{
    // The pages are listed in reverse and the events are written both as numbers and as text;
    // neither may change the way the guide turns its pages.
    rules(R"({"guideConfig": [
        {"page": 2, "imgPath": "images/Guide3/guide_page_2.png", "btns": [
            {"btnPath": "images/Guide3/guide_next.png", "x": 0.8, "y": 0.2, "event": 1},
            {"btnPath": "images/Guide3/guide_previous.png", "x": 0.2, "y": 0.2, "event": "2"}]},
        {"page": 1, "imgPath": "images/Guide3/guide_page_1.png", "btns": [
            {"btnPath": "images/Guide3/guide_next.png", "x": 0.8, "y": 0.2, "event": "1"},
            {"btnPath": "images/Guide3/guide_previous.png", "x": 0.2, "y": 0.2, "event": 2}]}]})");
    auto layer = show();
    struct Step {
        int page;
        size_t button; // 0 next, 1 previous
        int after;
    };
    // The steps form a chain, each starting where the one before ended: previous on page 1 stays
    // at 1, next goes to 2, next on page 2 stays at 2, previous returns to 1.
    for (const Step& s : {Step{1, 1, 1}, Step{1, 0, 2}, Step{2, 0, 2}, Step{2, 1, 1}}) {
        ASSERT_EQ(layer->currentPage(), s.page);
        tapWidget(buttonOn(layer, s.page, s.button));
        EXPECT_EQ(layer->currentPage(), s.after) << "from page " << s.page << " button " << s.button;
        EXPECT_TRUE(layer->pages().at(s.after)->isVisible());
        // The pages are 1 and 2, so 3 minus the current one is the other.
        EXPECT_EQ(layer->pages().at(3 - s.after)->isVisible(), false);
    }
    EXPECT_TRUE(finished.empty());
}

TEST_F(GuideLayerTest, ModuleAppUrlAndWebPageActionsRunThenClose)
{
    // The button is an index on page 2 of the packaged rules; opened and mine are the entries the
    // tap should leave, joined below into one expected list.
    struct Case {
        size_t button;
        std::vector<std::string> opened;
        std::vector<std::string> mine;
    };
    for (const Case& c : {Case{1, {"ui.TaskLayerDouble"}, {}}, Case{2, {}, {"ui.WebViewLayer", "loadURL https://www.trelmoor.test/guide"}}}) {
        mine().clear();
        finished.clear();
        // The double writes a name of its own into the list, which shows that the guide reached it
        // through the registry. The capture is a pointer because mine() is cleared and used again
        // in each round.
        theModuleRegistry().addScreen<Screen>(std::string(UIBehave) + ".ui.TaskLayer", [calls = &mine()] {
            calls->push_back("ui.TaskLayerDouble");
            return std::make_shared<testing::PlainDouble>(std::make_shared<testing::ScreenCalls>());
        });
        auto layer = show();
        tapWidget(buttonOn(layer, 1, 0)); // to page 2
        tapWidget(buttonOn(layer, 2, c.button));
        // No step runs between the tap and this check, so the guide has to leave at once and not
        // with an animation.
        EXPECT_FALSE(layer->getParent());
        EXPECT_EQ(finished, (std::vector<std::string>{"guide"}));
        std::vector<std::string> expected = c.opened;
        expected.insert(expected.end(), c.mine.begin(), c.mine.end());
        EXPECT_EQ(mine(), expected);
    }
    // The app URL of page 1 runs through the hall's own commands, then the guide closes.
    finished.clear();
    opened().clear();
    auto layer = show();
    tapWidget(buttonOn(layer, 1, 1));
    EXPECT_FALSE(layer->getParent());
    EXPECT_EQ(finished, (std::vector<std::string>{"guide"}));
    EXPECT_EQ(opened(), (testing::ScreenCalls{"ui.PlazaMeaasgeLayer"}));
}

TEST_F(GuideLayerTest, ModuleNamesFromTheFileReachOnlyBuiltInScreens)
{
    // Two names with path characters, one that does not exist, and a scene. None may open
    // anything, but the guide still has to close and report, or the queue behind it would stop.
    for (const char* name : {"../ui.TaskLayer", "ui/TaskLayer", "ui.NoSuchLayer", "ui.RechargeScene"}) {
        finished.clear();
        // The event sits on the page itself and not on a button, so the page is what gets tapped
        // below.
        rules(std::string(R"({"guideConfig": [{"page": 1, "imgPath": "images/Guide3/guide_page_1.png", "event": 3, "srcPath": ")") +
              name + "\"}]}");
        auto layer = show();
        // Cleared after the guide is shown, so the list holds what the tap opened.
        opened().clear();
        tapWidget(layer->pages().at(1));
        EXPECT_FALSE(layer->getParent()) << name;
        EXPECT_EQ(finished, (std::vector<std::string>{"guide"})) << name;
        EXPECT_TRUE(opened().empty()) << name;
    }
}

TEST_F(GuideLayerTest, BackClosesAtOnceAndAMalformedFileShowsNothingAndMovesOn)
{
    auto layer = show();
    pressBack();
    EXPECT_FALSE(layer->getParent());
    EXPECT_EQ(finished, (std::vector<std::string>{"guide"}));

    // In turn: text that is not JSON, a list of the wrong type, an entry whose fields have the
    // wrong types, and an empty file.
    for (const char* text : {"{ not json", R"({"guideConfig": 3})", R"({"guideConfig": [{"page": "x", "imgPath": 5}]})", ""}) {
        finished.clear();
        rules(text);
        auto broken = show();
        // Nobody taps here. The guide has no pages and has to close by itself, and this gives it
        // the time to do so.
        step(0.05);
        EXPECT_TRUE(broken->pages().empty()) << text;
        EXPECT_FALSE(broken->getParent()) << text;
        EXPECT_EQ(finished, (std::vector<std::string>{"guide"})) << text;
    }
}

TEST_F(GuideLayerTest, ClosingHandsTheDailyQueueOn)
{
    // The other tests replace this hook; here the real one is needed, because the effect of the
    // queue is what is checked.
    GuideLayer::popUpFinished() = m_before; // the hub's queue
    // Emptied first, so that any date found afterwards was written by this close.
    theHallConfigMgr()._lastPopupFinishDate.clear();
    auto layer = show();
    pressBack();
    EXPECT_FALSE(layer->getParent());
    EXPECT_FALSE(theHallConfigMgr()._lastPopupFinishDate.empty()) << "the empty queue stored its finish date";
}

TEST(GuideActions, NumbersOrTheirDecimalText)
{
    struct Case {
        json entry;
        std::optional<int> action;
    };
    // A number counts if it is whole and fits an int: 5.0 gives 5, but 2.5 gives nothing.
    // 4294967297 is 2^32 + 1 and would turn into 1 if it were cut to 32 bits, and 1e300 cannot be
    // converted to an int at all. Text has to be a number from end to end. The value -3 passes, so
    // whether an action exists is not decided here.
    for (const Case& c : {Case{{{"event", 1}}, 1}, Case{{{"event", "1"}}, 1}, Case{{{"event", 5.0}}, 5},
                          Case{{{"event", "1.5"}}, std::nullopt}, Case{{{"event", ""}}, std::nullopt},
                          Case{{{"event", nullptr}}, std::nullopt}, Case{json::object(), std::nullopt},
                          Case{{{"event", "x1"}}, std::nullopt}, Case{{{"event", 1e300}}, std::nullopt},
                          Case{{{"event", -1e300}}, std::nullopt}, Case{{{"event", 4294967297}}, std::nullopt},
                          Case{{{"event", 2.5}}, std::nullopt}, Case{{{"event", -3}}, -3}})
        EXPECT_EQ(GuideLayer::actionOf(c.entry), c.action) << c.entry;
}

} // namespace
} // namespace hall

namespace hall {
namespace {

class ShellDialogNamesTest : public testing::UserCentreFixture {};

// Asks for each dialog by the name its opener uses and checks the type that comes back, so a
// renamed or unregistered screen shows up here.
TEST_F(ShellDialogNamesTest, TheSettingsDialogAndTheHubOpenThemByName)
{
    // The settings dialog adds the version check as its own child.
    auto settings = engine::Node::create();
    // A plain node takes the place of the settings dialog, since all that matters is that the
    // version check can live as a child.
    scene->addChild(settings);
    auto check = nodeOf(requireHall<Screen>("ui.CheckVerLayer"));
    ASSERT_TRUE(std::dynamic_pointer_cast<CheckVerLayer>(check));
    settings->addChild(check);
    // The hub puts the exit question on the running scene, above everything of the hall.
    auto close = nodeOf(requireHall<Screen>("ui.CloseLayer"));
    ASSERT_TRUE(std::dynamic_pointer_cast<CloseLayer>(close));
    scene->addChild(close, CloseLayer::kZOrder);
    // Created and dropped again without entering the scene, so its pages and its closing play no
    // part here.
    EXPECT_TRUE(std::dynamic_pointer_cast<GuideLayer>(nodeOf(requireHall<Screen>("ui.GuideLayer"))));
    step(0.3);
    // The result tells whether anyone heard the event. The version check, two levels down in the
    // running scene, is expected to.
    EXPECT_TRUE(theHallEventMgr().sendUiHandler(HallEventType::EVENT_CHECK_UPDATE, std::optional<UpdateInfo>{}));
    scene->removeAllChildren();
}

} // namespace
} // namespace hall
