/*
 * Tests the host layer through its fakes: URL placeholders, face pictures, app callbacks, plugins,
 * the phone bridge and Base64 pictures. Nearly all tests build a Host, set up its fakes, and then
 * call the global accessors such as theAppDelegateBase(), which reach the same state. Downloads,
 * events and plugin answers are queued, and host.pump() delivers them, so the checks before and
 * after a pump mean different things. App callbacks are registered with an engine::Lifetime as
 * their owner and a connection name to remove them by.
 */
#include "host/Base64Sprite.h"
#include "host/fake/Host.h"
#include "host/HostObjects.h"
#include "host/fake/FakeAppDelegate.h"
#include "host/fake/FakeMyself.h"
#include "host/fake/FakePhoneBridge.h"
#include "host/fake/FakePluginMgr.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using namespace host;

namespace {

// Where the address must be refused, expected equals url, so a session key that slips in shows up
// as a changed string.
struct UrlCase {
    const char* url;
    const char* expected;
};

class ReplaceUrl : public testing::TestWithParam<UrlCase> {};

TEST_P(ReplaceUrl, FillsIdAndKeyOnlyForTrustedHosts)
{
    Host host;
    // replaceUrl takes both values from the current user, so they are set first; the number 42 is
    // filled in as decimal text.
    host.myself().id = 42;
    host.myself().sessionKey = "KEY9";
    EXPECT_EQ(theAppDelegateBase().replaceUrl(GetParam().url), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, ReplaceUrl,
    testing::Values(
        UrlCase{"http://127.0.0.1:18080/v2/page?uid=$UserId$&key=$SessionKey$", "http://127.0.0.1:18080/v2/page?uid=42&key=KEY9"},
        UrlCase{"https://m.trelmoor.test/a?k=$SessionKey$", "https://m.trelmoor.test/a?k=KEY9"},
        UrlCase{"HTTPS://WWW.TRELMOOR.TEST/?u=$UserId$", "HTTPS://WWW.TRELMOOR.TEST/?u=42"},
        UrlCase{"https://evil.example/?k=$SessionKey$", "https://evil.example/?k=$SessionKey$"},
        UrlCase{"https://trelmoor.test.evil.example/?k=$SessionKey$", "https://trelmoor.test.evil.example/?k=$SessionKey$"},
        UrlCase{"https://eviltrelmoor.test/?k=$SessionKey$", "https://eviltrelmoor.test/?k=$SessionKey$"},
        UrlCase{"http://127.0.0.1@evil.example/?k=$SessionKey$", "http://127.0.0.1@evil.example/?k=$SessionKey$"},
        UrlCase{"javascript:$SessionKey$", "javascript:$SessionKey$"},
        UrlCase{"", ""}));

// loadFace answers at once with a path. Asking for a custom face that is not on disk starts its
// download and returns the built-in picture for the number given, so the caller has something to
// show until the callback names the id.
TEST(LoadFace, DefaultBuiltInAndDownloadedCustomFaces)
{
    Host host;
    host.setDataDir("/tmp/tm-faces");
    std::vector<std::string> announced;
    engine::Lifetime owner;
    theAppDelegateBase().setCustomFaceDownloadedCallback({owner, [&](const std::string& id) { announced.push_back(id); }},
                                                         "Hall:CustomFaceDownloaded");
    auto& delegate = theAppDelegateBase();
    EXPECT_EQ(delegate.loadFace("", 0), "faces/default.png");
    EXPECT_EQ(delegate.loadFace("", 3), "faces/face_3.png");
    EXPECT_EQ(delegate.loadFace("abc123", 3), "faces/face_3.png"); // not here yet
    EXPECT_TRUE(announced.empty());
    // The download finishes in this pump, which is why nothing was announced before it. The same
    // request then gives the file under the data folder.
    host.pump();
    EXPECT_EQ(announced, std::vector<std::string>{"abc123"});
    EXPECT_EQ(delegate.loadFace("abc123", 3), "/tmp/tm-faces/faces/custom/abc123.png");
    // A custom id with path parts must not become a file name. It falls back to the picture for
    // face 0, and the count after the next pump shows that no download was announced for it.
    EXPECT_EQ(delegate.loadFace("../../etc/passwd", 0), "faces/default.png");
    host.pump();
    EXPECT_EQ(announced.size(), 1u);
}

// A kind of event has one slot: a second registration replaces the first, whatever its name.
// removeConnection clears the slot only if the given name is that of the registration now in it.
// Of the four events, the first goes to hall, the next two to game and the last to nobody.
TEST(AppDelegate, OneCallbackPerKindDroppedByConnectionName)
{
    Host host;
    auto& delegate = host.appDelegate();
    int hall = 0, game = 0;
    engine::Lifetime owner;
    theAppDelegateBase().setAppDidEnterBackgroundCallback({owner, [&] { ++hall; }}, "Hall:AppDidEnterBackground");
    delegate.fire(FakeAppDelegate::Kind::EnterBackground);
    host.pump();
    theAppDelegateBase().setAppDidEnterBackgroundCallback({owner, [&] { ++game; }}, "Game:Background");
    delegate.fire(FakeAppDelegate::Kind::EnterBackground);
    host.pump();
    theAppDelegateBase().removeConnection("Hall:AppDidEnterBackground"); // not the holder any more
    delegate.fire(FakeAppDelegate::Kind::EnterBackground);
    host.pump();
    theAppDelegateBase().removeConnection("Game:Background");
    delegate.fire(FakeAppDelegate::Kind::EnterBackground);
    host.pump();
    EXPECT_EQ(hall, 1);
    EXPECT_EQ(game, 2);
}

TEST(AppDelegate, CallbackWhoseOwnerEndedWhileItWasQueuedIsDroppedAndLogged)
{
    using Kind = FakeAppDelegate::Kind;
    Host host;
    auto& delegate = host.appDelegate();
    std::vector<std::string> calls;
    // Held by pointer so that the test can end the owner at a chosen moment, while the captured
    // vector lives on.
    auto owner = std::make_unique<engine::Lifetime>();
    auto& base = theAppDelegateBase();
    base.setCloseCallback({*owner, [&] { calls.push_back("close"); }}, "Hall:Close");
    base.setCustomFaceDownloadedCallback({*owner, [&](const std::string& id) { calls.push_back("face " + id); }},
                                         "Hall:CustomFaceDownloaded");
    base.setAppDidEnterBackgroundCallback({*owner, [&] { calls.push_back("background"); }}, "Hall:Background");
    base.setAppWillEnterForegroundCallback({*owner, [&] { calls.push_back("foreground"); }}, "Hall:Foreground");
    base.setGameReplayDownloadedCallback({*owner, [&](const std::string& p) { calls.push_back("replay " + p); }},
                                         "Hall:Replay");
    base.setAppResetCallback({*owner, [&] { calls.push_back("reset"); }}, "Hall:Reset");
    const Kind kinds[] = {Kind::Close, Kind::CustomFaceDownloaded, Kind::EnterBackground,
                          Kind::EnterForeground, Kind::ReplayDownloaded, Kind::Reset};
    for (Kind kind : kinds) {
        EXPECT_TRUE(delegate.hasCallback(kind));
        // The text matters only to the face and replay callbacks; the other four take no argument.
        delegate.fire(kind, "x");
    }
    owner.reset(); // every call is still queued
    // Clearing the log here means the count below sees just the lines written by the pump.
    host.clearLog();
    host.pump();
    EXPECT_TRUE(calls.empty());
    // Dropping the call also frees the slot, so a dead registration does not linger.
    for (Kind kind : kinds)
        EXPECT_FALSE(delegate.hasCallback(kind));
    const auto dropped = std::count_if(host.logLines().begin(), host.logLines().end(), [](const std::string& l) {
        return l.find("its owner is gone; dropped") != std::string::npos;
    });
    // Six kinds with one queued call each give six lines.
    EXPECT_EQ(dropped, 6);

    // A later registration under a live owner works again.
    engine::Lifetime next;
    base.setAppResetCallback({next, [&] { calls.push_back("reset"); }}, "Game:Reset");
    delegate.fire(Kind::Reset);
    host.pump();
    EXPECT_EQ(calls, std::vector<std::string>{"reset"});
}

TEST(AppDelegate, ReplayDownloadAnswersWithThePathOrEmpty)
{
    Host host;
    host.appDelegate().replayFiles["k1"] = "/tmp/r1.qrv";
    std::vector<std::string> paths;
    engine::Lifetime owner;
    theAppDelegateBase().setGameReplayDownloadedCallback({owner, [&](const std::string& p) { paths.push_back(p); }},
                                                         "Hall:GameReplayDownloaded");
    theAppDelegateBase().loadGameReplay(9001, "k1");
    // An unknown key is still answered, with an empty path, so a listener that waits for the
    // download hears of its failure. Answers come in the order of the requests.
    theAppDelegateBase().loadGameReplay(9001, "missing");
    host.pump();
    EXPECT_EQ(paths, (std::vector<std::string>{"/tmp/r1.qrv", ""}));
}

TEST(Plugins, NoneOnWindowsAndShareResultAfterTheListenerIsSet)
{
    Host host;
    EXPECT_FALSE(thePluginMgr().getIAPPlugin().empty());
    auto share = thePluginMgr().getSharePlugin();
    ASSERT_TRUE(share);
    int code = -1;
    share->share({{"title", "t"}});
    // Set after share() on purpose: the result is sent in the pump, so a listener added in between
    // does not miss it.
    share->setResultListener([&](int c, const std::string&) { code = c; });
    host.pump();
    EXPECT_EQ(code, kShareSuccess);

    // Disabling one operation empties its own answer and leaves getYAPPlugin working.
    host.disable("PluginMgr", "getIAPPlugin");
    EXPECT_TRUE(thePluginMgr().getIAPPlugin().empty());
    EXPECT_FALSE(thePluginMgr().getYAPPlugin().empty());

    // On Windows the plugin maps are empty and the single plugins null, so callers must handle
    // both forms.
    host.setPlatform(Platform::Windows);
    EXPECT_TRUE(thePluginMgr().getYAPPlugin().empty());
    EXPECT_EQ(thePluginMgr().getUserPlugin(), nullptr);
    EXPECT_EQ(thePluginMgr().getSharePlugin(), nullptr);
    EXPECT_EQ(thePluginMgr().getCustomerServicePlugin(), nullptr);
}

TEST(Plugins, PaymentAnswersLaterWithTheScriptedCode)
{
    Host host;
    auto plugin = thePluginMgr().getIAPPlugin().begin()->second;
    int code = -1;
    plugin->setCallback([&](int c, const HostValue&) { code = c; });
    // The code is set on the fake's first payment plugin, which has to be the one taken from the
    // map above.
    host.pluginMgr().payPlugins.begin()->second->nextCode = kPayCancel;
    plugin->payForProduct({{"productId", "p1"}});
    // Still -1, because payForProduct never answers from inside the call.
    EXPECT_EQ(code, -1);
    host.pump();
    EXPECT_EQ(code, kPayCancel);
}

TEST(PhoneBridge, DesktopDefaultsUnlessSet)
{
    Host host;
    auto& bridge = thePhoneBridge();
    EXPECT_EQ(bridge.getDeviceName(), "windows");
    EXPECT_EQ(bridge.getMacAddress(), "02:00:00:00:00:00");
    EXPECT_EQ(bridge.getAppChannel(), "release");
    EXPECT_EQ(bridge.getAppSpm(), "");
    EXPECT_FALSE(bridge.isInstallApp("com.tencent.mm"));
    EXPECT_EQ(bridge.getLatitude(), 0.0);
    EXPECT_FALSE(bridge.statrDownloadApk("http://x/a.apk"));
    // Scripted answers are keyed by method name, with the argument after a colon where there is
    // one; "1" reads as true.
    host.phoneBridge().values["getAppChannel"] = "huawei";
    host.phoneBridge().values["isInstallApp:com.tencent.mm"] = "1";
    EXPECT_EQ(bridge.getAppChannel(), "huawei");
    EXPECT_TRUE(bridge.isInstallApp("com.tencent.mm"));
    // The app delegate and the phone bridge share one clipboard.
    theAppDelegateBase().copyToClipboard("ABCD");
    EXPECT_EQ(bridge.getStringFromClipboard(), "ABCD");
}

TEST(Base64Sprite, DecodesAPngAndRefusesOtherText)
{
    // A 1x1 PNG.
    const char* png = "data:image/png;base64,"
                      "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNk+M9QDwADhgGAWjR9awAAAABJRU5ErkJggg==";
    auto sprite = createSpriteFromBase64(png);
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->getContentSize().width, 1);
    EXPECT_EQ(createSpriteFromBase64("not base64!"), nullptr);
    EXPECT_EQ(createSpriteFromBase64("aGVsbG8="), nullptr); // Base64, but not a picture
    // This text decodes properly, so the null sprite above comes from the picture step and not
    // from the Base64 step.
    EXPECT_EQ(*decodeBase64("aGVsbG8="), (std::vector<uint8_t>{'h', 'e', 'l', 'l', 'o'}));
}

} // namespace
