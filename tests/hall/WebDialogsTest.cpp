/*
 * Drives the hall's share dialog, its browser and its framed web page through taps, the back key
 * and simulated load results. The tests find widgets by name, act on them, then read the dialog's
 * parent, the button states, the log or the click count. The fake web view loads nothing by
 * itself: loadURL starts a load, and the test ends it with finishLoading or failLoading. Address
 * rules are checked both through the layers and directly on WebAddressPolicy.
 */
#include "HallUiFixture.h"
#include "HallWidgetTestSupport.h"
#include "engine/platform/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/WebView.h"
#include "hall/core/WebAddressPolicy.h"
#include "hall/config/HallConfigMgr.h"
#include "host/fake/FakeMyself.h"
#include "hall/ui/ShareSelectLayer.h"
#include "hall/ui/WebLayer2.h"
#include "hall/ui/WebViewLayer.h"
#include "host/fake/FakePluginMgr.h"
#include "host/fake/FakeSharePlugin.h"

#include <gtest/gtest.h>

namespace hall {
namespace {

class WebDialogsTest : public testing::HallUiFixture {
protected:
    // The base fixture goes first, then the platform is set, since the layers have a web view on
    // Android but none on Windows. The host listed here is the one that may load over plain http.
    void SetUp() override
    {
        HallUiFixture::SetUp();
        engine::Application::instance().setTargetPlatform(engine::TargetPlatform::Android);
        theHallConfigMgr()._webPlainHttpHosts = {"intranet.trelmoor.test"};
    }
    void TearDown() override
    {
        // The platform setting lives in a shared instance, so it is put back before the next test;
        // one test here switches it to Windows.
        engine::Application::instance().reset();
        HallUiFixture::TearDown();
    }
    // Gives null both when no node has the name and when the node is of another class, so callers
    // that expect a widget should check it.
    template <class T = engine::Button>
    static std::shared_ptr<T> widget(engine::Node& root, std::string_view name)
    {
        return std::dynamic_pointer_cast<T>(root.findDescendantByName(name));
    }
    void tapWidget(engine::Node& root, std::string_view name)
    {
        auto node = root.findDescendantByName(name);
        // A failed ASSERT returns from this helper only; the calling test is marked failed but
        // runs on.
        ASSERT_TRUE(node) << name;
        tap(centreOf(*node));
    }
    // The browser opens without an address; the caller starts a load when it needs one.
    std::shared_ptr<WebViewLayer> openBrowser()
    {
        auto browser = WebViewLayer::create();
        scene->addChild(browser);
        return browser;
    }
};

// --- share target ---

TEST_F(WebDialogsTest, ShareGoesOnlyToTheTargetsWhoseRecordIsSetAndKeepsTheDialogOpen)
{
    host().pluginMgr().sharePlugin = std::make_shared<host::FakeSharePlugin>(host());
    auto dialog = ShareSelectLayer::create();
    const ShareSelectLayer::Record record{{"title", "t"}, {"platform", "1"}, {"imagePath", "/tmp/x.png"}};
    int results = 0;
    // Only the WeChat record is set. The Moments target stays without one, which the first tap
    // below relies on.
    dialog->setWechatShareInfo(record, [&](int, const std::string&) { ++results; });
    scene->addChild(dialog);
    step(0.5);

    // The click sound plays even though the target has no record, but nothing reaches the plugin
    // and a log line tells why.
    const size_t clicks = testing::clicksPlayed();
    tapWidget(*dialog, "wechat_moments_btn");
    EXPECT_EQ(testing::clicksPlayed(), clicks + 1);
    EXPECT_TRUE(host().pluginMgr().sharePlugin->shares.empty());
    EXPECT_EQ(logged("WeChat Moments shareInfo is nil"), 1u);

    tapWidget(*dialog, "wechat_btn");
    ASSERT_EQ(host().pluginMgr().sharePlugin->shares.size(), 1u);
    EXPECT_EQ(host().pluginMgr().sharePlugin->shares[0], record); // passed on untouched
    EXPECT_TRUE(dialog->getParent()) << "a share keeps the dialog";

    // A fresh dialog has no record for either target, so the button that shared above now only
    // logs.
    auto empty = ShareSelectLayer::create();
    scene->addChild(empty);
    step(0.5);
    tapWidget(*empty, "wechat_btn");
    EXPECT_EQ(logged("=========>>WeChat shareInfo is nil"), 1u);
}

TEST_F(WebDialogsTest, ShareDialogClosesByItsButtonTheBackKeyOrATouchOutsideItsPanel)
{
    // One round for each way out: 0 is the close button, 1 the back key, 2 a touch near the
    // corner. Each needs its own dialog, because the one before has been removed.
    for (int way = 0; way < 3; ++way) {
        auto dialog = ShareSelectLayer::create();
        scene->addChild(dialog);
        step(0.5);
        if (way == 0)
            tapWidget(*dialog, "close_btn");
        else if (way == 1)
            pressBack();
        else
            tap({5, 5});
        // Closing may take time, so the parent is read only after half a second on the driven
        // clock.
        step(0.5);
        EXPECT_FALSE(dialog->getParent()) << way;
    }
    // The counterpart to way 2: without it, a dialog that closed on any touch at all would pass
    // the loop.
    auto dialog = ShareSelectLayer::create();
    scene->addChild(dialog);
    step(0.5);
    tap(centreOf(*dialog->findDescendantByName("bg_img")));
    step(0.5);
    EXPECT_TRUE(dialog->getParent()) << "a touch inside the panel";
}

// --- browser ---

TEST_F(WebDialogsTest, BrowserButtonsFollowTheLoadCallbacks)
{
    auto browser = openBrowser();
    auto& root = *browser;
    auto back = widget(root, "goback_btn"), forward = widget(root, "goforward_btn");
    auto reload = widget(root, "reload_btn"), stop = widget(root, "stop_btn"), share = widget(root, "share_btn");
    ASSERT_TRUE(back && forward && reload && stop && share);
    // Before the first load there is no history and nothing to stop, so reload shows in place of
    // stop and both arrows are disabled.
    EXPECT_FALSE(back->isEnabled());
    EXPECT_FALSE(forward->isEnabled());
    EXPECT_FALSE(stop->isVisible());
    EXPECT_TRUE(reload->isVisible());
    EXPECT_FALSE(share->isVisible());

    auto page = browser->webView();
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->getScalesPageToFit());
    browser->loadURL("https://help.trelmoor.test/a.html");
    // Stop and reload trade places as soon as the load starts, before any result is known.
    EXPECT_TRUE(stop->isVisible());
    EXPECT_FALSE(reload->isVisible());
    page->finishLoading();
    EXPECT_FALSE(stop->isVisible());
    EXPECT_TRUE(reload->isVisible());
    EXPECT_FALSE(back->isEnabled()) << "no history to go back to";

    // The failed load must bring reload back just as a finished one does, or the player would be
    // left with a stop button for a load that is over.
    browser->loadURL("https://help.trelmoor.test/b.html");
    page->failLoading();
    EXPECT_TRUE(reload->isVisible()) << "a failed load looks like a finished one";
    // Once b.html has finished, the history holds a and b with b current: back is possible,
    // forward is not.
    browser->loadURL("https://help.trelmoor.test/b.html");
    page->finishLoading();
    EXPECT_TRUE(back->isEnabled());
    EXPECT_FALSE(forward->isEnabled());

    tapWidget(root, "goback_btn");
    // Going back is a load of its own, so the arrows are read after it finishes. Now a is current
    // with b ahead of it, and the two arrows have swapped states.
    page->finishLoading();
    EXPECT_EQ(page->getURL(), "https://help.trelmoor.test/a.html");
    EXPECT_FALSE(back->isEnabled());
    EXPECT_TRUE(forward->isEnabled());
}

TEST_F(WebDialogsTest, ClosingTheBrowserWhileLoadingStopsTheLoadAndRemovesItAtOnce)
{
    auto browser = openBrowser();
    browser->loadURL("https://help.trelmoor.test/a.html");
    // Holding the page keeps it readable after the browser has left the scene.
    auto page = browser->webView();
    ASSERT_TRUE(page->isLoading());
    const size_t clicks = testing::clicksPlayed();
    tapWidget(*browser, "close_btn");
    EXPECT_FALSE(page->isLoading());
    // No time is stepped between the tap and this check, so a removal that waited for an animation
    // would fail it.
    EXPECT_FALSE(browser->getParent()) << "no closing animation";
    EXPECT_EQ(testing::clicksPlayed(), clicks + 1);
}

TEST_F(WebDialogsTest, OnlyHttpsAndConfiguredPlainHostsLoadAndLogLinesCarryNoQuery)
{
    struct Case {
        const char* url;
        bool loads;
    };
    const Case cases[] = {
        {"https://any.example.org/p?uid=7&key=SECRETKEY", true},
        {"HTTPS://Any.Example.org/p", true},
        {"http://intranet.trelmoor.test/notice.html?key=SECRETKEY", true},
        {"http://other.example.org/notice.html", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"data:text/html,<b>x</b>", false},
        {"tmgame://goto_game?gameid=230", false},
        {"https:///nohost", false},
    };
    for (const Case& c : cases) {
        // A new browser for each row, so that a load begun by an earlier row cannot be taken for
        // this one's.
        auto browser = openBrowser();
        browser->loadURL(c.url);
        EXPECT_EQ(browser->webView()->isLoading(), c.loads) << c.url;
        browser->removeFromParent();
    }
    // Two of the addresses that load carry the key in their query, so a log line that printed a
    // whole address would show up here.
    EXPECT_EQ(logged("SECRETKEY"), 0u);
    EXPECT_EQ(logged("onWebViewShouldStartLoading, url is https://any.example.org/p"), 1u);
    EXPECT_EQ(logged("WebViewLayer refused to load file:///etc/passwd"), 1u);

    // The framed page must refuse the same kind of address, as it is a second way to a web view.
    auto framed = WebLayer2::show("javascript:alert(1)", 0, 0, "web");
    EXPECT_FALSE(framed->webView()->isLoading());
}

TEST_F(WebDialogsTest, PlayerIdsAreFilledOnlyIntoHttpsAddressesOfTheAppsOwnHosts)
{
    auto& config = theHallConfigMgr();
    // One of the three addresses ends in a slash and the others do not; both forms must give a
    // usable host.
    config._webPageUrl = "https://www.trelmoor.test";
    config._webSiteUrl = "https://site.trelmoor.test/";
    config._accountSiteUrl = "https://account.trelmoor.test";
    host().myself().id = 7;
    host().myself().sessionKey = "SECRETKEY";
    // The host must match as a whole and the scheme must be https. Capitals and the port 443 still
    // match, but an own host with more labels after it does not, nor does a name standing before
    // an @. An http address stays unfilled even on an own host or on one that is allowed to load.
    struct Case {
        const char* url;
        const char* filled;
    } const cases[] = {
        {"https://www.trelmoor.test/a?u=$UserId$&k=$SessionKey$", "https://www.trelmoor.test/a?u=7&k=SECRETKEY"},
        {"HTTPS://Site.Trelmoor.test:443/b?u=$UserId$", "HTTPS://Site.Trelmoor.test:443/b?u=7"},
        {"https://account.trelmoor.test/c?u=$UserId$", "https://account.trelmoor.test/c?u=7"},
        {"http://www.trelmoor.test/a?u=$UserId$", "http://www.trelmoor.test/a?u=$UserId$"},
        {"http://intranet.trelmoor.test/a?u=$UserId$", "http://intranet.trelmoor.test/a?u=$UserId$"},
        {"https://elsewhere.example/a?u=$UserId$", "https://elsewhere.example/a?u=$UserId$"},
        {"https://www.trelmoor.test.evil.example/a?u=$UserId$", "https://www.trelmoor.test.evil.example/a?u=$UserId$"},
        {"https://x@evil.example/a?u=$UserId$", "https://x@evil.example/a?u=$UserId$"},
        {"tmgame://goto_game?u=$UserId$", "tmgame://goto_game?u=$UserId$"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WebAddressPolicy::withPlaceholdersFilled(c.url), c.filled) << c.url;
}

TEST_F(WebDialogsTest, WithoutAWebViewTheBrowserShowsItsFrameAndOnlyCloses)
{
    // Must come before the browser is created, as the layer then has no web view.
    engine::Application::instance().setTargetPlatform(engine::TargetPlatform::Windows);
    auto browser = openBrowser();
    EXPECT_FALSE(browser->webView());
    // Loading and reloading without a web view must leave the buttons as they were: reload
    // visible, back disabled. Only closing still has an effect.
    browser->loadURL("https://help.trelmoor.test/a.html");
    tapWidget(*browser, "reload_btn");
    EXPECT_TRUE(widget(*browser, "reload_btn")->isVisible());
    EXPECT_FALSE(widget(*browser, "goback_btn")->isEnabled());
    tapWidget(*browser, "close_btn");
    EXPECT_FALSE(browser->getParent());
}

// --- framed page ---

TEST_F(WebDialogsTest, FramedPageIsSizedFromTheAddressOrTheCallerWithinTheWindow)
{
    // The frame as the layout has it, used below as the size kept when no other size applies.
    const engine::Size layoutFrame = WebLayer2::show("https://a.test/p", 0, 0, "plain")->frameSize();
    // Frame minus page area, which is the border the frame adds around the page.
    auto margins = [&](const std::shared_ptr<WebLayer2>& d) {
        return engine::Size{d->frameSize().width - d->pageAreaSize().width, d->frameSize().height - d->pageAreaSize().height};
    };
    auto fromQuery = WebLayer2::show("https://a.test/p?x=1&cx=640&cy=360", 0, 0, "q");
    EXPECT_FLOAT_EQ(fromQuery->pageAreaSize().width, 640);
    EXPECT_FLOAT_EQ(fromQuery->pageAreaSize().height, 360);
    EXPECT_FLOAT_EQ(fromQuery->frameSize().width, 640 + margins(fromQuery).width);
    EXPECT_EQ(fromQuery->getName(), "q");
    EXPECT_EQ(fromQuery->getLocalZOrder(), WebLayer2::kZOrder);

    // The caller's size wins over the one in the address: 500 x 300 here, not 640 x 360.
    auto explicitSize = WebLayer2::show("https://a.test/p?cx=640&cy=360", 500, 300, "e");
    EXPECT_FLOAT_EQ(explicitSize->pageAreaSize().width, 500);
    EXPECT_FLOAT_EQ(explicitSize->pageAreaSize().height, 300);

    // These keep the layout's frame: cx without cy, even with a caller's size of 500 x 300, then
    // cy without cx, then a cx that is not a number. A width or height is never taken alone.
    for (auto [url, w, h] : {std::tuple{"https://a.test/p?cx=640", 500.f, 300.f}, std::tuple{"https://a.test/p?cy=6", 0.f, 0.f},
                             std::tuple{"https://a.test/p?cx=wide&cy=360", 0.f, 0.f}}) {
        auto kept = WebLayer2::show(url, w, h, "k");
        EXPECT_EQ(kept->frameSize(), layoutFrame) << url;
    }
}

TEST_F(WebDialogsTest, SetWebSizeIsClampedToTheWindow)
{
    const engine::Size window = director().getWinSize();
    auto page = WebLayer2::show("https://a.test/p", 0, 0, "s");
    const engine::Size frame = page->frameSize();
    // The border is measured once and stays the same through the resizes below, so an expected
    // frame is the page size plus mx or my.
    const float mx = frame.width - page->pageAreaSize().width;
    const float my = frame.height - page->pageAreaSize().height;

    // A size that reaches the window in both directions changes nothing, while one that reaches it
    // in width only has that side cut to the window and the other set as asked.
    page->setWebSize(window.width, window.height); // reaches the window both ways
    EXPECT_EQ(page->frameSize(), frame);
    page->setWebSize(window.width, 300); // one way only
    EXPECT_FLOAT_EQ(page->frameSize().width, window.width);
    EXPECT_FLOAT_EQ(page->frameSize().height, 300 + my);
    // A zero height voids the whole call: the width stays at the window's width instead of going
    // to 400.
    page->setWebSize(400, 0); // not a size
    EXPECT_FLOAT_EQ(page->frameSize().width, window.width);
    page->setWebSize(400, 200);
    EXPECT_FLOAT_EQ(page->frameSize().width, 400 + mx);
    EXPECT_FLOAT_EQ(page->pageAreaSize().height, 200);
    EXPECT_EQ(page->webView()->getContentSize(), page->pageAreaSize()) << "the page follows its area";
}

TEST_F(WebDialogsTest, FramedPageWaitsForItsFirstLoadThenShowsThePage)
{
    auto page = WebLayer2::show("https://a.test/p", 0, 0, "wait");
    EXPECT_TRUE(page->isWaiting());
    EXPECT_FALSE(page->webView()->isVisible());
    // A failed first load ends the wait too; otherwise the page would stay hidden for good.
    page->webView()->failLoading();
    EXPECT_FALSE(page->isWaiting());
    EXPECT_TRUE(page->webView()->isVisible());

    // The back key closes the page during its first load, stops that load and, unlike the
    // browser's close button, plays no click.
    auto closing = WebLayer2::show("https://a.test/p", 0, 0, "closing");
    const size_t clicks = testing::clicksPlayed();
    pressBack();
    EXPECT_FALSE(closing->getParent());
    EXPECT_FALSE(closing->webView()->isLoading());
    EXPECT_EQ(testing::clicksPlayed(), clicks) << "no sound";
}

} // namespace
} // namespace hall
