/*
 * Pins down what DialogBase and SceneBase give the windows built on them: creation through a
 * factory, swallowed touches, the back key, animations, widget lookup and the background picture.
 * Small subclasses count the hook calls, while a button and a key listener placed under the window
 * show whether input leaks through. Those must be added to the scene before the window that should
 * cover them. Animations run on the director's clock, which moves only when a test steps it, so
 * scales can be checked at exact moments.
 */
#include "hall/common/DialogBase.h"
#include "hall/common/SceneBase.h"

#include "HallUiFixture.h"
#include "engine/base/EventListener.h"
#include "engine/render/Image.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LoadingBar.h"
#include "hall/config/ConfigIds.h"
#include "host/fake/FakeConfigMgr.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace hall {
namespace {

// A dialog that defines every hook and counts the calls.
class ProbeDialog : public DialogBase {
public:
    // The key is passed straight to the base; instances come from create(), where make() builds
    // them.
    ProbeDialog(Key key, std::optional<engine::Color4B> mask) : DialogBase(key, mask) {}
    static std::shared_ptr<ProbeDialog> create(std::optional<engine::Color4B> mask = std::nullopt)
    {
        return make<ProbeDialog>(mask);
    }

    int created = 0, touches = 0, closes = 0;

protected:
    // The layout is loaded here, so find() can be used on a probe as soon as create() returns.
    void onCreate() override
    {
        ++created;
        loadLayout("ui/ui_3/download_progress_layer.csb");
    }
    void onTouchEnded(engine::Touch&, engine::Event&) override { ++touches; }
    // Counts and does not close, so a probe stays in the scene after the back key.
    void onClose() override { ++closes; }
};

// The two helpers put listeners under a dialog, and their counters tell whether input got past it.
class WindowBasesTest : public testing::HallUiFixture {
protected:
    // A button under everything, at the centre of the screen.
    std::shared_ptr<engine::Button> buttonBelow()
    {
        auto button = engine::Button::create();
        button->setContentSize({400, 400});
        button->setPosition(682, 384);
        button->addClickEventListener([this](engine::Widget&) { ++clicksBelow; });
        scene->addChild(button);
        return button;
    }
    // A keyboard listener under everything.
    void keysBelow()
    {
        auto node = engine::Node::create();
        auto listener = engine::EventListenerKeyboard::create();
        listener->onKeyReleased = [this](engine::KeyCode, engine::Event&) { ++keysHeardBelow; };
        // The listener is tied to the node, which takes its place in the scene below a dialog
        // added later.
        events().addListener(listener, *node);
        scene->addChild(node);
    }

    int clicksBelow = 0;
    int keysHeardBelow = 0;
};

TEST_F(WindowBasesTest, FactoryRunsOnCreateOnceAndNamesTheNode)
{
    auto dialog = ProbeDialog::create();
    EXPECT_EQ(dialog->created, 1);
    EXPECT_EQ(dialog->getName(), "DialogBase");
    // Finding the bar straight after create() proves that the hook has already loaded the layout.
    ASSERT_TRUE(dialog->find<engine::LoadingBar>("loadingbar"));
    EXPECT_EQ(dialog->getContentSize(), director().getWinSize());
}

TEST_F(WindowBasesTest, MaskColourIsTheGivenOneElseDarkGrey)
{
    struct Case {
        std::optional<engine::Color4B> given;
        engine::Color4B expected;
    };
    // With no colour given the mask is black at alpha 191, about three quarters opaque. The
    // all-zero row makes sure that a given transparent colour is kept and not mistaken for a
    // missing one.
    for (const Case& c : {Case{std::nullopt, {0, 0, 0, 191}}, Case{engine::Color4B{0, 0, 0, 0}, {0, 0, 0, 0}},
                          Case{engine::Color4B{10, 20, 30, 40}, {10, 20, 30, 40}}}) {
        auto dialog = DialogBase::create(c.given);
        EXPECT_EQ(dialog->getFillColor(), c.expected);
    }
}

TEST_F(WindowBasesTest, EveryTouchIsSwallowedWithOrWithoutATouchHook)
{
    auto button = buttonBelow();
    // Shows first that the button does react here; without this the unchanged count below would
    // prove nothing.
    tap({682, 384});
    ASSERT_EQ(clicksBelow, 1) << "the button takes taps while no dialog is open";

    // Runs with the default mask and with a fully transparent one, since an invisible mask must
    // block touches as well.
    for (std::optional<engine::Color4B> mask : {std::optional<engine::Color4B>{}, std::optional{engine::Color4B{0, 0, 0, 0}}}) {
        auto plain = DialogBase::create(mask);
        scene->addChild(plain);
        tap({682, 384});
        tap({5, 5});
        EXPECT_EQ(clicksBelow, 1) << "a dialog without onTouchEnded still takes every touch";
        // Takes this dialog away so that the next one is tested on its own.
        plain->removeFromParent();
    }

    // With the hook defined, both taps reach it, and the button's count still stands at the 1 from
    // the start.
    auto probe = ProbeDialog::create();
    scene->addChild(probe);
    tap({682, 384});
    tap({1300, 700});
    EXPECT_EQ(probe->touches, 2);
    EXPECT_EQ(clicksBelow, 1);
}

TEST_F(WindowBasesTest, BackKeyRemovesADialogWithoutOnCloseAndCallsOnlyOnCloseOtherwise)
{
    // Added before either dialog, so the zero at the end covers both back presses.
    keysBelow();
    auto plain = DialogBase::create();
    scene->addChild(plain);
    pressBack();
    EXPECT_EQ(plain->getParent(), nullptr) << "removed at once, without animation";

    auto probe = ProbeDialog::create();
    scene->addChild(probe);
    pressBack();
    EXPECT_EQ(probe->closes, 1);
    EXPECT_EQ(probe->getParent(), scene.get()) << "onClose decides; the base removes nothing";
    EXPECT_EQ(keysHeardBelow, 0) << "the back key goes no further than the dialog";
}

TEST_F(WindowBasesTest, AnyReleasedKeyIsLoggedAndOnlyBackActs)
{
    auto probe = ProbeDialog::create();
    scene->addChild(probe);
    // Despite its wording, the log line comes for any key: Menu and Enter make two lines and no
    // close, then the back key adds the third line and the one close.
    events().pressKey(engine::KeyCode::Menu);
    events().pressKey(engine::KeyCode::Enter);
    EXPECT_EQ(logged("key back released"), 2u);
    EXPECT_EQ(probe->closes, 0);
    pressBack();
    EXPECT_EQ(logged("key back released"), 3u);
    EXPECT_EQ(probe->closes, 1);
}

TEST_F(WindowBasesTest, ListenersCanBeSwitchedOff)
{
    auto button = buttonBelow();
    auto probe = ProbeDialog::create();
    scene->addChild(probe);
    // With both listeners off, the tap falls through to the button and the back key no longer
    // reaches onClose.
    probe->setTouchEnabled(false);
    probe->setKeyboardEnabled(false);
    tap({682, 384});
    pressBack();
    EXPECT_EQ(clicksBelow, 1);
    EXPECT_EQ(probe->touches, 0);
    EXPECT_EQ(probe->closes, 0);
}

TEST_F(WindowBasesTest, PopInScalesTheRootOnTheDrivenClockThenCallsBack)
{
    auto probe = ProbeDialog::create();
    scene->addChild(probe);
    // The panel named root is animated, not the dialog, so the mask keeps covering the whole
    // window.
    auto panel = probe->find("root");
    ASSERT_TRUE(panel);
    int done = 0;
    probe->showEnterAnimation(panel, [&] { ++done; });
    // The panel is centred at once, before the clock moves, so that it grows from the middle of
    // the window.
    EXPECT_EQ(panel->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
    EXPECT_EQ(panel->getPosition(), engine::Vec2(682, 384));
    EXPECT_EQ(probe->getScale(), 1.0f) << "the mask does not pop";

    // Scale at the end of each step. The panel grows evenly to 1.04 in 0.168 s, so half way, at
    // 0.084 s, it stands at 0.52; it then dips to 0.98 by 0.216 s and settles at 1 by 0.24 s. The
    // callback comes only with the last step.
    const struct {
        double seconds;
        float scale;
        int done;
    } steps[] = {{0.084, 0.52f, 0}, {0.084, 1.04f, 0}, {0.048, 0.98f, 0}, {0.024, 1.0f, 1}};
    for (const auto& s : steps) {
        director().step(s.seconds);
        EXPECT_NEAR(panel->getScale(), s.scale, 1e-4) << "after " << director().getTotalTime();
        EXPECT_EQ(done, s.done);
    }
    EXPECT_EQ(probe->getParent(), scene.get());
}

TEST_F(WindowBasesTest, PopOutScalesTheRootDownThenCallsBackThenRemovesTheDialog)
{
    auto probe = ProbeDialog::create();
    scene->addChild(probe);
    auto panel = probe->find("root");
    bool parentWhenCalled = false;
    // The callback notes whether the dialog still has a parent, which is how the order of callback
    // and removal is seen.
    probe->runCloseAnimationAndRemove(panel, [&] { parentWhenCalled = probe->getParent() != nullptr; });
    // The pop-in run backwards: to 0.98 in 0.024 s, to 1.04 in 0.048 s, then down to 0 in 0.168 s.
    // Half way through that last stretch the dialog must still be in the scene.
    director().step(0.024);
    EXPECT_NEAR(panel->getScale(), 0.98f, 1e-4);
    director().step(0.048);
    EXPECT_NEAR(panel->getScale(), 1.04f, 1e-4);
    director().step(0.084);
    EXPECT_EQ(probe->getParent(), scene.get());
    director().step(0.084);
    EXPECT_NEAR(panel->getScale(), 0.0f, 1e-4);
    EXPECT_TRUE(parentWhenCalled) << "the callback runs before the dialog goes";
    EXPECT_EQ(probe->getParent(), nullptr);
}

TEST_F(WindowBasesTest, MissingLayoutAndWidgetsAreLoggedOnceAndTheWindowStillWorks)
{
    class Broken : public DialogBase {
    public:
        Broken(Key key) : DialogBase(key) {}
        static std::shared_ptr<Broken> create() { return make<Broken>(); }
        // Names a layout that does not exist; create() must still return a working dialog.
        void onCreate() override { loadLayout("ui/ui_3/no_such_layer.csb"); }
    };
    auto broken = Broken::create();
    EXPECT_EQ(logged("layout ui/ui_3/no_such_layer.csb is missing"), 1u);
    // Asked for twice on purpose: both calls give null, but only the first writes a log line.
    EXPECT_EQ(broken->find<engine::Button>("btnClose"), nullptr);
    EXPECT_EQ(broken->find<engine::Button>("btnClose"), nullptr);
    EXPECT_EQ(logged("no widget \"btnClose\""), 1u) << "one line per missing widget";

    auto probe = ProbeDialog::create();
    // A widget of another class also gives null, with its own log line, so a wrong type can be
    // told from a wrong name.
    EXPECT_EQ(probe->find<engine::Button>("loadingbar"), nullptr) << "a bar is not a button";
    EXPECT_EQ(logged("ui/ui_3/download_progress_layer.csb: widget \"loadingbar\" is of another kind"), 1u);
    // A name with slashes is followed step by step. With a wrong step in the middle the result is
    // null, even though a loadingbar exists elsewhere in the tree.
    EXPECT_TRUE(probe->find<engine::LoadingBar>("bg_img/loadingbar_bg/loadingbar"));
    EXPECT_EQ(probe->find("bg_img/nothing/loadingbar"), nullptr);

    // Even without its layout the dialog takes the back key, so the player is not stuck behind it.
    scene->addChild(broken);
    pressBack();
    EXPECT_EQ(broken->getParent(), nullptr);
}

class SceneBaseTest : public testing::HallUiFixture {
protected:
    // Sets the configured default that backgroundImage() goes by.
    void setShowAnimation(bool on)
    {
        host().configMgr().setBoolConfigDefault(static_cast<int>(ConfigBoolValues::CONFIG_BOOL_SHOW_ANIMATION), on);
    }
    // Resources with only the animated background.
    void withoutAddinBackground()
    {
        // In the run's own writable folder, which goes when the run ends.
        const auto dir = std::filesystem::path(engine::FileUtils::instance().getWritablePath()) / "scenebase";
        std::filesystem::create_directories(dir / "images/Hall3");
        // Only the Hall3 picture is copied, so a lookup of the addin one finds nothing.
        // Overwriting lets a second call in the same run succeed.
        std::filesystem::copy_file(std::filesystem::path(TM_RES_DIR) / "images/Hall3/bg.png",
                                   dir / "images/Hall3/bg.png", std::filesystem::copy_options::overwrite_existing);
        // Replaces the whole search list; with the usual folder still in it, the addin picture
        // would be found again.
        engine::FileUtils::instance().setSearchPaths({dir.string()});
    }
};

TEST_F(SceneBaseTest, TheBackgroundIsTheHallImageBlurredByTheWeightedBoxFormula)
{
    // A 64 x 32 image, white left of column 32 and black from there, on a window of its size so
    // that one texel is one pixel.
    constexpr int W = 64, H = 32;
    std::vector<uint8_t> rgba;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            rgba.insert(rgba.end(), {uint8_t(x < 32 ? 255 : 0), uint8_t(x < 32 ? 255 : 0), uint8_t(x < 32 ? 255 : 0), 255});
    // The process id keeps test runs at the same time out of each other's folder.
    const auto dir = std::filesystem::temp_directory_path() / ("trelmoor-blur-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "images/Hall3");
    ASSERT_TRUE(engine::Image::fromPixels(W, H, rgba).savePng((dir / "images/Hall3/bg.png").string()));
    engine::FileUtils::instance().setSearchPaths({dir.string()});
    // With animation on, the background is images/Hall3/bg.png, the very file written above.
    setShowAnimation(true);
    director().setDesignResolutionSize({W, H}, engine::ResolutionPolicy::FixedHeight);
    director().setFrameSize({W, H});
    ASSERT_EQ(director().getWinSize(), engine::Size(W, H));

    // Created only after the search path, the setting and the window size are in place, as the
    // page picks and sizes its background from them.
    auto page = SceneBase::create();
    engine::Bitmap shown(W, H);
    engine::Renderer(shown, engine::Renderer::viewTransform(float(H), 1)).render(*page);

    // Samples from -15 to 12 pixels, 3 apart, weighted (15 - |dx|)(15 - |dy|), clamped at the
    // edges; the columns are uniform, so the vertical weights cancel.
    auto expected = [&](int x) {
        double sum = 0, weights = 0;
        // Ten samples with weights 0, 3, 6, 9, 12, 15, 12, 9, 6, 3, which add up to 75. At x = 32,
        // the first black column, the five samples to the left are white with weights 0 + 3 + 6 +
        // 9 + 12 = 30, so 255 * 30 / 75 = 102 is expected. Up to x = 19 all the samples are white,
        // and from x = 44 none with a weight is.
        for (int dx = -15; dx < 15; dx += 3) {
            const int sx = std::clamp(x + dx, 0, W - 1);
            sum += (15 - std::abs(dx)) * (sx < 32 ? 255.0 : 0.0);
            weights += 15 - std::abs(dx);
        }
        return sum / weights;
    };
    // The top and bottom rows are included because vertical samples are clamped there; they must
    // match the middle row.
    for (int y : {0, H / 2, H - 1})
        for (int x = 0; x < W; ++x) {
            const engine::Color4B px = shown.at(x, y);
            EXPECT_NEAR(px.r, expected(x), 1.5) << x << "," << y;
            EXPECT_EQ(px.a, 255) << x << "," << y;
        }
    EXPECT_NEAR(shown.at(31, 0).r, 255.0 * 45 / 75, 1.5) << "one column before the edge: weights 0 + 3 + ... + 15 of 75";
    std::filesystem::remove_all(dir);
}

TEST_F(SceneBaseTest, BackgroundImageFollowsTheAnimationSettingAndWhatExists)
{
    // With animation on the Hall3 picture is chosen, with it off the addin one. When the addin
    // file is missing, the choice falls back to Hall3 although the setting is still off.
    setShowAnimation(true);
    EXPECT_EQ(SceneBase::backgroundImage(), "images/Hall3/bg.png");
    setShowAnimation(false);
    EXPECT_EQ(SceneBase::backgroundImage(), "images/addin/hall/bg.png");
    withoutAddinBackground();
    EXPECT_EQ(SceneBase::backgroundImage(), "images/Hall3/bg.png");
    // The fallback must lead to a real background, not just to a name.
    auto page = SceneBase::create();
    EXPECT_TRUE(page->background());
}

TEST_F(SceneBaseTest, BackgroundIsTheFirstChildFlippedAtTheWindowCentre)
{
    auto page = SceneBase::create();
    EXPECT_EQ(page->getName(), "SceneBase");
    ASSERT_TRUE(page->background());
    // As the first child it is drawn before its siblings, so the page's content lies over it.
    EXPECT_EQ(page->getChildren().front(), page->background());
    EXPECT_TRUE(page->background()->isFlippedY());
    EXPECT_EQ(page->background()->getPosition(), engine::Vec2(682, 384));
}

TEST_F(SceneBaseTest, AWiderWindowStretchesTheBackgroundANarrowerOneKeepsTheImageSize)
{
    // A window wider than the picture's 1364 units would leave bare strips at the sides, so the
    // background takes the window's size.
    director().setFrameSize({2340, 1080});
    const engine::Size wide = director().getWinSize();
    ASSERT_GT(wide.width, 1364);
    EXPECT_EQ(SceneBase::create()->background()->getContentSize(), wide);

    // A narrower window does not shrink the picture: it stays at 1364 x 768 and reaches past both
    // sides.
    director().setFrameSize({1024, 768});
    ASSERT_LT(director().getWinSize().width, 1364);
    EXPECT_EQ(SceneBase::create()->background()->getContentSize(), engine::Size(1364, 768));
}

TEST_F(SceneBaseTest, APageNeitherPopsNorCallsBackAndGoesAtOnce)
{
    auto page = SceneBase::create();
    scene->addChild(page);
    auto node = engine::Node::create();
    node->setPosition(10, 20);
    int called = 0;
    page->showEnterAnimation(node, [&] { ++called; });
    // A full second, well over the 0.24 s of a dialog's pop-in, so an animation or callback would
    // have shown by now.
    director().advance(1);
    EXPECT_EQ(node->getPosition(), engine::Vec2(10, 20));
    EXPECT_EQ(node->getScale(), 1.0f);
    page->runCloseAnimationAndRemove(node, [&] { ++called; });
    // The page is gone before the clock moves again. Neither callback is ever called, so a page
    // must not leave needed work to them.
    EXPECT_EQ(page->getParent(), nullptr);
    director().advance(1);
    EXPECT_EQ(called, 0);
}

TEST_F(SceneBaseTest, APageTakesEveryTouchAndGoesOnBack)
{
    int below = 0;
    auto button = engine::Button::create();
    button->setContentSize({100, 100});
    button->setPosition(682, 384);
    button->addClickEventListener([&](engine::Widget&) { ++below; });
    scene->addChild(button);
    // Added after the button, so the page lies over it and should take the tap.
    auto page = SceneBase::create();
    scene->addChild(page);
    tap({682, 384});
    EXPECT_EQ(below, 0);
    // SceneBase is used here without a close hook of its own, so the back key removes the page
    // directly.
    pressBack();
    EXPECT_EQ(page->getParent(), nullptr);
}

} // namespace
} // namespace hall
