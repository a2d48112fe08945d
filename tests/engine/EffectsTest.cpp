/*
 * Exercises widgets and effects through the fixture's scene, with touches sent by hand and time
 * moved by step(). Nodes that play over time are added to the scene before stepping, and their
 * callbacks write to local logs or counters that are compared afterwards. The target platform, the
 * armature data and the director are process-wide instances, so tests set the state they depend on
 * first. The last two tests go down to bytes, checking row order in a render texture and the
 * header of a saved PNG.
 */
#include "UiFixture.h"

#include "engine/platform/Application.h"
#include "engine/nodes/Armature.h"
#include "engine/ui/PageView.h"
#include "engine/nodes/ParticleSystem.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/nodes/RenderTexture.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/WebView.h"

#include <fstream>
#include <iterator>

using namespace engine;

using EffectsTest = UiFixture;

TEST_F(EffectsTest, PageViewTurnsOnSwipesAndFromCode)
{
    auto view = PageView::create();
    view->setContentSize({300, 200});
    scene->addChild(view);
    for (int i = 0; i < 3; ++i)
        view->addPage(Layout::create());
    EXPECT_EQ(view->getCurrentPageIndex(), 0);
    // The pages are created without a size, so the 300x200 seen here comes from the view.
    EXPECT_EQ(view->getPage(1)->getContentSize(), (Size{300, 200}));
    int turns = 0;
    view->addEventListener([&](PageView&) { ++turns; });
    // The finger travels from x = 250 to 100, half the page width of 300, which turns the page.
    // The second drag covers only 10 and leaves the index alone.
    events().touchBegan({250, 100});
    events().touchMoved({150, 100});
    events().touchEnded({100, 100}); // a swipe to the left
    EXPECT_EQ(view->getCurrentPageIndex(), 1);
    EXPECT_FLOAT_EQ(view->getPage(1)->getPositionX(), 0);
    // Pages sit side by side relative to the current one: with page 1 at 0, page 0 is one width to
    // the left, at -300.
    EXPECT_FLOAT_EQ(view->getPage(0)->getPositionX(), -300);
    events().touchBegan({150, 100});
    events().touchEnded({140, 100}); // too short
    EXPECT_EQ(view->getCurrentPageIndex(), 1);
    view->scrollToPage(2);
    view->scrollToPage(7); // no such page: nothing
    EXPECT_EQ(view->getCurrentPageIndex(), 2);
    // One turn from the swipe and one from scrollToPage(2); the short drag and the missing page 7
    // report nothing.
    EXPECT_EQ(turns, 2);
    view->removeAllPages();
    EXPECT_EQ(view->getCurrentPageIndex(), -1);
}

TEST_F(EffectsTest, WebViewOnlyOnPhonesWithHistory)
{
    // The platform has to be chosen before create(), which returns null for a desktop target.
    Application::instance().setTargetPlatform(TargetPlatform::Windows);
    EXPECT_EQ(WebView::create(), nullptr);
    Application::instance().setTargetPlatform(TargetPlatform::iPhone);
    auto web = WebView::create();
    ASSERT_TRUE(web);
    std::vector<std::string> log;
    // Returning false vetoes a load: the blocked address never starts, logs nothing and leaves the
    // history at the second page.
    web->shouldStartLoading = [&](WebView&, const std::string& url) { return url.find("blocked") == std::string::npos; };
    web->didFinishLoading = [&](WebView&, const std::string& url) { log.push_back("ok " + url); };
    web->didFailLoading = [&](WebView&, const std::string& url) { log.push_back("fail " + url); };
    web->loadURL("https://a.example/1");
    web->finishLoading();
    web->loadURL("https://a.example/2");
    web->finishLoading();
    web->loadURL("https://a.example/blocked");
    EXPECT_FALSE(web->isLoading());
    EXPECT_TRUE(web->canGoBack());
    EXPECT_FALSE(web->canGoForward());
    // Going back is a load of its own that must finish too, which is why the first address is
    // logged as ok twice.
    web->goBack();
    web->finishLoading();
    EXPECT_EQ(web->getURL(), "https://a.example/1");
    EXPECT_TRUE(web->canGoForward());
    web->loadURL("https://a.example/3");
    web->failLoading();
    EXPECT_EQ(log, (std::vector<std::string>{"ok https://a.example/1", "ok https://a.example/2",
                                             "ok https://a.example/1", "fail https://a.example/3"}));
}

TEST_F(EffectsTest, ParticleRunsForItsDurationAndMayRemoveItself)
{
    auto p = ParticleSystem::create("anim/burst.plist");
    ASSERT_TRUE(p->isLoaded());
    p->setAutoRemoveOnFinish(true);
    scene->addChild(p);
    step(0.2);
    EXPECT_TRUE(p->isActive());
    step(0.2);
    EXPECT_FALSE(p->isActive());
    // Removal happens during stepping, once the effect has run out somewhere between 0.2 and 0.4
    // s.
    EXPECT_EQ(p->getParent(), nullptr);
    // A missing file still gives a node, which remembers the file name; isLoaded() is what tells
    // the two apart.
    auto missing = ParticleSystem::create("anim/none.plist");
    EXPECT_FALSE(missing->isLoaded());
    EXPECT_EQ(missing->getFile(), "anim/none.plist");
}

TEST_F(EffectsTest, ArmatureReportsMovementEvents)
{
    auto& data = ArmatureDataManager::instance();
    // Starts from an empty manager, so that data loaded earlier in the process can't make the null
    // check fail.
    data.clear();
    EXPECT_EQ(Armature::create("throw_card_ani"), nullptr);
    ASSERT_TRUE(data.addArmatureFileInfo("anim/effects.json"));
    EXPECT_FALSE(data.addArmatureFileInfo("anim/none.json"));
    auto a = Armature::create("throw_card_ani");
    ASSERT_TRUE(a);
    scene->addChild(a);
    std::vector<std::pair<Armature::MovementEventType, std::string>> seen;
    a->setMovementEventCallFunc([&](Armature&, Armature::MovementEventType t, const std::string& id) {
        seen.emplace_back(t, id);
    });
    // An index without a movement is refused and fires no event, so the list below begins with the
    // Start of index 0.
    EXPECT_FALSE(a->playWithIndex(3));
    ASSERT_TRUE(a->playWithIndex(0));
    step(0.6);
    using E = Armature::MovementEventType;
    EXPECT_EQ(seen, (std::vector<std::pair<E, std::string>>{{E::Start, "play"}, {E::Complete, "play"}}));

    auto loop = Armature::create("looping");
    scene->addChild(loop);
    int loops = 0;
    // The comparison counts as 1 or 0, so Start and other events don't change the sum.
    loop->setMovementEventCallFunc([&](Armature&, E t, const std::string&) { loops += t == E::LoopComplete; });
    loop->playWithIndex(0);
    step(1.05); // the first update comes a frame after the armature is made
    EXPECT_EQ(loops, 4);
    data.removeArmatureFileInfo("anim/effects.json");
    EXPECT_EQ(Armature::create("looping"), nullptr);
}

TEST_F(EffectsTest, ProgressTimerClampsItsPercentage)
{
    auto ring = ProgressTimer::create(Sprite::create("images/dot.png"));
    EXPECT_EQ(ring->getContentSize(), (Size{8, 6}));
    // 32.5/360 is about 0.0903 and half of 295/360 about 0.4097; together they are 0.5, hence 50
    // percent.
    ring->setPercentage((32.5f / 360 + 0.5f * 295 / 360) * 100);
    EXPECT_NEAR(ring->getPercentage(), 50.0, 0.01);
    ring->setPercentage(120);
    EXPECT_EQ(ring->getPercentage(), 100);
}

TEST_F(EffectsTest, RenderTextureKeepsRowsBottomUpAndSavesUpright)
{
    auto rt = RenderTexture::create(2, 2);
    rt->beginWithClear(0, 0, 0, 0);
    rt->visit(*scene);
    rt->end();
    EXPECT_EQ(rt->drawnNodes().size(), 1u);
    EXPECT_EQ(rt->getSprite()->getContentSize(), (Size{2, 2}));
    // Writes a marker straight into the stored pixels, after end(), so the row order can be
    // checked without depending on what the scene draws.
    auto& rows = const_cast<std::vector<uint8_t>&>(rt->rawRows());
    rows[0] = 200; // first stored row = bottom of the picture
    Image upright = rt->newImage();
    // A row is 2 pixels * 4 bytes = 8 bytes, so the bottom row of the upright image starts at
    // index 8. Byte 0 belongs to the top row and keeps the clear value.
    EXPECT_EQ(upright.rgba()[8], 200); // last row of the upright image
    EXPECT_EQ(upright.rgba()[0], 0);
}

TEST_F(EffectsTest, ScreenshotIsHalfTheScreenWithoutAlphaAndCallsBackNextFrame)
{
    Director::instance().setFrameSize({1364, 768});
    std::vector<std::string> log;
    std::string path;
    // The begin and end callbacks run inside capture(), while the result waits for a later frame.
    // The lambdas hold log and path by reference, so both must live until that step.
    Screenshot::capture({"shot.png", 0.5f, [&] { log.push_back("begin"); }, [&] { log.push_back("end"); },
                         [&](bool ok, const std::string& p) {
                             log.push_back(ok ? "saved" : "failed");
                             path = p;
                         }});
    EXPECT_EQ(log, (std::vector<std::string>{"begin", "end"}));
    step(0.02);
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[2], "saved");
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    auto img = Image::fromPng(bytes, Image::Detail::HeaderOnly);
    ASSERT_TRUE(img);
    // Half of the 1364x768 frame set above: 682x384.
    EXPECT_EQ(img->width(), 682);
    EXPECT_EQ(img->height(), 384);
    // The colour type follows 8 signature bytes, 8 of chunk length and type, 8 of width and height
    // and 1 of bit depth, so it is at index 25.
    ASSERT_GT(bytes.size(), 26u);
    EXPECT_EQ(bytes[25], 2); // PNG colour type 2: RGB, no alpha
}
