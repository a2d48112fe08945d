// The picture kept between frames: what it redraws when the scene changes, and that redrawing
// only the damaged regions gives the same pixels as drawing the whole scene again.
#include "PixelTestHelpers.h"

#include "engine/actions/Actions.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/RetainedFrame.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "support/DirectorFixture.h"

#include <functional>
#include <string>
#include <vector>

using namespace engine;

namespace {

// The retained frame and the full redraw share this size and background, so their pixel buffers
// have equal length and can be compared value by value.
constexpr int kWidth = 160, kHeight = 90;
constexpr Color4B kBackground{0, 0, 0, 255};

// Scene y runs upward while picture rows run downward, so the view flips: a sprite covering y 40
// to 60 lands in rows 30 to 50 of the 90.
AffineTransform view() { return Renderer::viewTransform(float(kHeight), 1); }

// A texture with a different colour in every texel, so a wrong texel or a stale pixel shows.
TexturePtr patterned(int w, int h, uint8_t seed, uint8_t alpha = 255)
{
    // In larger textures the sums pass 255 and wrap in the uint8_t casts: with seed 53, the texel
    // at x 99, y 23 has red 53 + 3663 + 253 = 3969, kept as 129. Alpha is the same throughout, so
    // one argument sets the translucency of the whole texture.
    return pixeltest::texture(w, h, [=](int x, int y) {
        return Color4B{uint8_t(seed + x * 37 + y * 11), uint8_t(seed * 3 + x * 5 + y * 29), uint8_t(x * y + seed), alpha};
    }, true);
}

// The position is that of the sprite's centre: a 20 by 10 sprite at (30, 45) covers x 20 to 40 and
// y 40 to 50.
SpritePtr sprite(const TexturePtr& t, float x, float y)
{
    auto s = Sprite::createWithTexture(t);
    s->setPosition(x, y);
    return s;
}

std::string describe(const std::vector<PixelRect>& rects)
{
    // Used in failure messages: the box from (20, 40) to (40, 50) reads "[20,40 - 40,50] ", and an
    // empty list gives an empty string.
    std::string out;
    for (const PixelRect& r : rects)
        out += "[" + std::to_string(r.x0) + "," + std::to_string(r.y0) + " - " + std::to_string(r.x1) + "," +
               std::to_string(r.y1) + "] ";
    return out;
}

class RetainedFrameTest : public testsupport::DirectorFixture {
protected:
    // The reference picture: it draws the current scene into a bitmap of its own and takes nothing
    // from a RetainedFrame. The nodes' draw() runs here as well, so a test that counts draws has
    // to read its counts before calling this.
    Bitmap fullRedraw() { return pixeltest::draw(*scene, kWidth, kHeight, kBackground); }
};

} // namespace

TEST_F(RetainedFrameTest, AFrameWithNoChangeDrawsNothing)
{
    scene->addChild(sprite(patterned(20, 20, 1), 40, 40));
    auto label = Label::createWithSystemFont("Player 8,800", "", 12);
    label->setPosition(100, 20);
    scene->addChild(label);
    RetainedFrame frame(kWidth, kHeight, kBackground);

    const auto& first = frame.update(*scene, view());
    // ASSERT rather than EXPECT, because front() on an empty list would be undefined behaviour.
    ASSERT_EQ(first.size(), 1u) << "the first frame draws everything";
    EXPECT_TRUE(first.front().x0 == 0 && first.front().y0 == 0 && first.front().x1 == kWidth &&
                first.front().y1 == kHeight);
    // Quiet frames, including the ones that look over the whole tree, draw nothing.
    for (int i = 0; i < 3 * RetainedFrame::kCheckInterval; ++i)
        ASSERT_TRUE(frame.update(*scene, view()).empty()) << "frame " << i << ": " << describe(frame.update(*scene, view()));
    // A setter that leaves the value as it was changes nothing drawn either.
    label->setString("Player 8,800");
    EXPECT_TRUE(frame.update(*scene, view()).empty());
    // A new view of the same scene is drawn whole.
    EXPECT_EQ(frame.update(*scene, Renderer::viewTransform(float(kHeight), 0.5f)).size(), 1u);
}

TEST_F(RetainedFrameTest, AMovedSpriteDamagesExactlyItsOldAndNewBoxes)
{
    // The background covers x 30 to 130, so the card's old box is half over it (30 to 40) and half
    // over the clear colour (20 to 30). Redrawing the vacated box has to bring back both.
    scene->addChild(sprite(patterned(100, 60, 9), 80, 45)); // a background under it
    auto card = sprite(patterned(20, 10, 3), 30, 45);        // pixels 20..40 x 40..50
    scene->addChild(card);
    RetainedFrame frame(kWidth, kHeight, kBackground);
    frame.update(*scene, view());

    card->setPosition(120, 45);
    // The list is held by value, so the update for the second move further down cannot alter it
    // while it is being checked.
    const std::vector<PixelRect> drawn = frame.update(*scene, view());
    ASSERT_EQ(drawn.size(), 2u) << describe(drawn);
    // Looks for a box with exactly these four edges, wherever it stands in the list, so the test
    // does not depend on the order of the damaged regions.
    auto has = [&](PixelRect want) {
        for (const PixelRect& r : drawn)
            if (r.x0 == want.x0 && r.y0 == want.y0 && r.x1 == want.x1 && r.y1 == want.y1)
                return true;
        return false;
    };
    // The right and bottom edges are one past the last pixel: the 20 by 10 card gives 20 to 40 and
    // 40 to 50.
    EXPECT_TRUE(has({20, 40, 40, 50})) << describe(drawn);
    EXPECT_TRUE(has({110, 40, 130, 50})) << describe(drawn);
    // The boxes alone do not show that the right things were drawn in them, so the whole picture
    // is compared too, including the pixels that should have been left as they were.
    EXPECT_EQ(frame.picture().data(), fullRedraw().data());

    // A move within its own box damages the union, once.
    card->setPosition(121, 45);
    const std::vector<PixelRect> near = frame.update(*scene, view());
    ASSERT_EQ(near.size(), 1u) << describe(near);
    // The old box spans x 110 to 130 and the new one 111 to 131. They overlap, so one box from 110
    // to 131 is expected instead of two.
    EXPECT_TRUE(near[0].x0 == 110 && near[0].x1 == 131 && near[0].y0 == 40 && near[0].y1 == 50) << describe(near);
}

// Runs a list of scene changes against one retained frame and compares the picture with a full
// redraw after each. The scene mixes translucent, overlapping, clipped and nested nodes, because a
// region redrawn with a node left out, or blended over old pixels, then shows as a difference.
TEST_F(RetainedFrameTest, DamagedRegionsDrawTheSamePixelsAsAFullRedraw)
{
    auto back = sprite(patterned(150, 80, 5), 80, 45);
    scene->addChild(back);
    auto panel = Scale9Sprite::create("");
    // With alpha 200 the panel lets the background through. Blending it again over its own old
    // pixels, without redrawing what lies beneath, would give a different colour.
    panel->setTexture(patterned(12, 12, 7, 200));
    panel->setCapInsets({4, 4, 4, 4});
    panel->setPreferredSize({50, 30});
    panel->setPosition(40, 60);
    scene->addChild(panel);
    auto group = Node::create();
    // With cascading on, the group's opacity and colour reach its two sprites. The later steps set
    // them on the group alone, and the group draws nothing itself, so the damage has to be found
    // at the children.
    group->setCascadeOpacityEnabled(true);
    group->setCascadeColorEnabled(true);
    scene->addChild(group);
    // The two sprites overlap in x 30 to 38 and y 26 to 38, so a change to either one means
    // drawing both in that area, in the right order.
    auto a = sprite(patterned(16, 16, 11, 180), 30, 30);
    auto b = sprite(patterned(16, 16, 13), 38, 34);
    group->addChild(a);
    group->addChild(b);
    auto label = Label::createWithSystemFont("Player 12345", "", 11);
    label->setPosition(110, 70);
    scene->addChild(label);
    auto clip = Layout::create();
    clip->setContentSize({30, 20});
    clip->setPosition({100, 10});
    scene->addChild(clip);
    // The child is 40 by 40 in a 30 by 20 box and sticks out on all four sides, from (-5, -10) to
    // (35, 30). Turning clipping on therefore changes pixels although the child itself was not
    // touched.
    auto inClip = sprite(patterned(40, 40, 17), 15, 10);
    clip->addChild(inClip);
    auto button = Button::create("missing_normal.png", "missing_pressed.png", "missing_off.png");
    button->setContentSize({24, 12});
    button->setPosition({130, 40});
    scene->addChild(button);
    auto tint = LayerColor::create({0, 0, 255, 90}, 20, 20);
    tint->setPosition(60, 5);
    scene->addChild(tint);
    // Not in the scene yet: the "add" step puts it there, and the steps on its texture, flip and
    // blending follow that one.
    auto card = sprite(patterned(14, 20, 23), 10, 10);
    // The same size as the card's first texture but another pattern, so the swap changes the
    // pixels while the box stays as it was.
    auto cardTexture = patterned(14, 20, 29);

    // The steps build on one another and must keep their order: "show" undoes "hide", "texture"
    // needs the card that "add" put in, and "clipping box moves" needs clipping switched on by the
    // step before. A new step sees the scene as the earlier ones left it.
    const std::vector<std::pair<std::string, std::function<void()>>> changes{
        {"nothing", [] {}},
        {"move", [&] { a->setPosition(50, 40); }},
        {"move by a fraction", [&] { a->setPosition(50.4f, 40.3f); }},
        {"scale", [&] { b->setScale(1.6f); }},
        {"rotate", [&] { b->setRotation(33); }},
        {"anchor", [&] { b->setAnchorPoint({0, 1}); }},
        {"colour", [&] { a->setColor({255, 120, 0}); }},
        {"opacity of a cascading parent", [&] { group->setOpacity(120); }},
        {"colour of a cascading parent", [&] { group->setColor({100, 255, 100}); }},
        {"hide", [&] { b->setVisible(false); }},
        {"show", [&] { b->setVisible(true); }},
        {"hide a parent", [&] { group->setVisible(false); }},
        {"show a parent", [&] { group->setVisible(true); }},
        {"add", [&] { scene->addChild(card); }},
        {"texture", [&] { card->setTexture(cardTexture); }},
        {"texture rect", [&] { card->setTextureRect({2, 3, 8, 9}); }},
        {"flip", [&] { card->setFlippedX(true); }},
        {"blend", [&] { card->setBlendFunc({BlendFunc::ONE, BlendFunc::ONE}); }},
        {"z order", [&] { a->setLocalZOrder(5); }},
        {"move to another parent", [&] { card->removeFromParent(false); group->addChild(card, -1); }},
        {"remove", [&] { b->removeFromParent(); }},
        {"text", [&] { label->setString("\xE7\x8E\xA9\xE5\xAE\xB6 8,800"); }},
        {"text colour", [&] { label->setTextColor({255, 200, 0, 255}); }},
        {"nine-slice size", [&] { panel->setPreferredSize({70, 20}); }},
        {"nine-slice insets", [&] { panel->setCapInsets({2, 2, 8, 8}); }},
        {"content size of a fill", [&] { tint->setContentSize({40, 10}); }},
        {"fill colour", [&] { tint->setFillColor({255, 0, 0, 200}); }},
        {"clipping on", [&] { clip->setClippingEnabled(true); }},
        {"clipping box moves", [&] { clip->setPosition({96, 14}); }},
        {"clipped child scrolls", [&] { inClip->setPosition(5, 15); }},
        {"button pressed", [&] { button->setHighlighted(true); }},
        {"button title", [&] { button->setTitleText("OK"); }},
        {"button disabled", [&] { button->setEnabled(false); }},
        {"an action's frames", [&] {
             // The move lasts 0.1 seconds. This step looks at it after two frames, and the next
             // step advances 0.2 seconds, which takes it past its end.
             card->runAction(MoveBy::create(0.1, {60, 30}));
             director().stepFrames(2);
         }},
        {"the action's end", [&] { director().advance(0.2); }},
        {"many at once", [&] {
             // A row of 40 boxes, each 8 by 8 and 4 pixels right of the last, so neighbours
             // overlap. The first hangs over the picture's corner at (0, 0) and the last, at (156,
             // 78), ends exactly at its right edge.
             for (int i = 0; i < 40; ++i)
                 scene->addChild(sprite(patterned(8, 8, uint8_t(i)), float(i * 4), float(i * 2)));
         }},
        {"everything goes", [&] { scene->removeAllChildren(); }},
    };

    RetainedFrame frame(kWidth, kHeight, kBackground);
    // The first update draws everything, so it is done before the loop. From here on the picture
    // is right only if each change's damage is found.
    frame.update(*scene, view());
    for (const auto& [what, change] : changes) {
        change();
        frame.update(*scene, view());
        const Bitmap expected = fullRedraw();
        size_t off = 0;
        // Counts differing channel values, not pixels: one wrong pixel can add up to four.
        for (size_t i = 0; i < expected.data().size(); ++i)
            off += frame.picture().data()[i] != expected.data()[i];
        // EXPECT lets the remaining steps run after a mismatch, and the step's name tells which
        // change went wrong.
        EXPECT_EQ(off, 0u) << "after \"" << what << "\": " << off << " channels differ from a full redraw";
    }
}

// One sprite changes on every frame while other nodes around it change now and then. Two things
// are checked: the picture matches a full redraw on each frame, and most frames were drawn from a
// stored backdrop, so a right picture made the slow way does not pass.
TEST_F(RetainedFrameTest, ANodeThatKeepsChangingIsDrawnOverItsBackdropWithTheFullRedrawsPixels)
{
    auto back = sprite(patterned(150, 80, 5), 80, 45);
    scene->addChild(back);
    auto bar = LayerColor::create({50, 30, 15, 200}, 160, 30);
    bar->setPosition(0, 60);
    scene->addChild(bar);
    // The panel covers x 20 to 120 and y 60 to 84, so a child at (20, 12) in it lies at (40, 72)
    // in the scene.
    auto lights = sprite(patterned(100, 24, 53, 120), 70, 72); // a panel drawn under its children
    scene->addChild(lights);
    // At frame 48 it moves from the panel to the scene at (40, 72), which is the same place on
    // screen. Its parent and draw order change but its centre does not, and hiding the panel at
    // frame 52 no longer hides it.
    auto light = sprite(patterned(10, 10, 31, 160), 20, 12); // pulses and turns on the panel
    lights->addChild(light);
    auto other = sprite(patterned(16, 16, 37), 90, 12); // changes now and then, on its own
    lights->addChild(other);
    auto over = Label::createWithSystemFont("8,800", "", 10);
    over->setPosition(44, 72);
    scene->addChild(over);
    // Covers x 47 to 57. At its largest scale, 1.64, the light's corners reach about 11.6 pixels
    // from x 40, so at some angles the light runs under this sprite.
    auto cover = sprite(patterned(10, 10, 41), 52, 64);
    scene->addChild(cover);
    // Stays out of the scene until frame 24, when z order -1 puts it under the light. Frame 28
    // lifts it above with z order 9, so the same node is first part of what lies behind the light
    // and then not.
    auto below = sprite(patterned(12, 12, 43), 36, 66);
    auto newBack = patterned(150, 80, 47);

    // What else happens on some frames, below the light, above it and elsewhere.
    const std::vector<std::pair<int, std::function<void()>>> events{
        {12, [&] { bar->setFillColor({90, 30, 15, 180}); }},
        {16, [&] { cover->setPosition(54, 66); }},
        {20, [&] { over->setString("9,900"); }},
        {24, [&] { scene->addChild(below, -1); }},
        {28, [&] { below->setLocalZOrder(9); }},
        {32, [&] { below->setPosition(38, 68); }},
        {36, [&] { below->removeFromParent(); }},
        {40, [&] { back->setTexture(newBack); }},
        {44, [&] { other->setPosition(92, 10); }},
        {48, [&] { light->removeFromParent(false); light->setPosition(40, 72); scene->addChild(light); }},
        {52, [&] { lights->setVisible(false); }},
        {54, [&] { lights->setVisible(true); }},
        {58, [&] { light->setOpacity(90); }},
    };
    RetainedFrame frame(kWidth, kHeight, kBackground);
    frame.update(*scene, view());
    int fromBackdrops = 0;
    for (int i = 1; i <= 72; ++i) {
        // The scale climbs from 1 to 1.64 and falls back to 1 at each ninth frame. The angle grows
        // by 7 degrees on each frame, so the light differs from the frame before even where the
        // scale starts again.
        light->setScale(1 + 0.08f * float(i % 9));
        light->setRotation(float(i * 7));
        // Events run after the light's own change and before the update, so both changes fall into
        // the same frame.
        for (const auto& [at, event] : events)
            if (at == i)
                event();
        frame.update(*scene, view());
        // The comparison adds 0 or 1, so this counts frames that used a backdrop, not regions.
        fromBackdrops += frame.regionsFromBackdrops() > 0;
        const Bitmap expected = fullRedraw();
        size_t off = 0;
        for (size_t k = 0; k < expected.data().size(); ++k)
            off += frame.picture().data()[k] != expected.data()[k];
        // ASSERT stops at the first bad frame, because the following frames start from the same
        // picture and would only repeat the error.
        ASSERT_EQ(off, 0u) << "frame " << i << ": " << off << " channels differ from a full redraw";
    }
    // Most frames start from the light's backdrop; the events below it spoil it for a frame.
    EXPECT_GE(fromBackdrops, 40);
    // The other sprite moved just once in the loop, so only the light has earned a backdrop by
    // now.
    EXPECT_EQ(frame.backdropCount(), 1u);

    // Once the light stands still its backdrop goes.
    for (int i = 0; i < int(RetainedFrame::kBackdropIdlePasses) + 2; ++i) {
        // The y value alternates between 10 and 11, so this sprite changes again and again while
        // the light is left alone for long enough to lose its backdrop.
        other->setPosition(92, float(10 + i % 2));
        frame.update(*scene, view());
    }
    // If the light's backdrop had been kept next to the new one, the count would be 2.
    EXPECT_EQ(frame.backdropCount(), 1u) << "the moving one has its own";
    EXPECT_EQ(frame.picture().data(), fullRedraw().data());
}

namespace {

// A box that counts how often it is asked to draw itself.
class CountedBox : public Node {
public:
    static std::shared_ptr<CountedBox> create(Color4B colour, float x, float y)
    {
        auto box = makeNode<CountedBox>();
        box->m_colour = colour;
        box->setContentSize({12, 12});
        box->setPosition(x, y);
        return box;
    }
    // Counts the call before filling its 12 by 12 box. The count rises for a RetainedFrame's walk
    // and for a full redraw alike.
    void draw(Renderer& renderer) override
    {
        ++draws;
        renderer.fillRect({0, 0, 12, 12}, m_colour);
    }
    int draws = 0;

private:
    Color4B m_colour;
};

} // namespace

// Two counting boxes in separate branches show which parts of the tree an update walks. A box
// whose subtree did not change should not be drawn again, even when a sibling or another branch
// does.
TEST_F(RetainedFrameTest, OnlySubtreesChangedSinceTheLastUpdateAreWalkedAgain)
{
    scene->addChild(sprite(patterned(150, 80, 5), 80, 45));
    auto left = Node::create();
    scene->addChild(left);
    auto moving = sprite(patterned(10, 10, 61), 20, 20);
    left->addChild(moving);
    auto leftBox = CountedBox::create({200, 40, 40, 255}, 10, 60); // beside the moving one, same parent
    left->addChild(leftBox);
    auto right = Node::create();
    scene->addChild(right);
    // An extra level between the box and "right", so that moving "right" tests a change two levels
    // above the box.
    auto inner = Node::create();
    right->addChild(inner);
    auto rightBox = CountedBox::create({40, 200, 40, 180}, 120, 50);
    inner->addChild(rightBox);

    RetainedFrame frame(kWidth, kHeight, kBackground);
    frame.update(*scene, view());
    // Changes between the walks of the whole tree, each drawing the full redraw's pixels.
    struct Step {
        std::string what;
        std::function<void()> change;
        // Whether each box's draw() has to run in this step. False is checked as strictly as true.
        bool leftDrawn, rightDrawn;
    };
    const std::vector<Step> steps{
        {"a sibling moves", [&] { moving->setPosition(24, 22); }, false, false},
        {"a sibling turns", [&] { moving->setRotation(20); }, false, false},
        {"the box's grandparent moves", [&] { right->setPosition(-8, 4); }, false, true},
        {"its parent turns colour", [&] { inner->setCascadeColorEnabled(true); inner->setColor({255, 0, 0}); }, false, true},
        {"the box changes itself", [&] { leftBox->setOpacity(120); }, true, false},
        // Quads drawn before a subtree changed in number: it lies elsewhere in the draw order.
        {"a box is added before it", [&] { left->addChild(CountedBox::create({0, 0, 255, 255}, 60, 10), -1); }, true, true},
        {"nothing", [] {}, false, false},
        {"a sibling is removed", [&] { moving->removeFromParent(); }, true, true},
    };
    // Every so often an update walks the whole tree and draws both boxes, which would break the
    // steps that expect no draw. The eight steps therefore have to fit between two such walks.
    ASSERT_LT(steps.size(), size_t(RetainedFrame::kCheckInterval));
    for (const Step& step : steps) {
        // The counts are taken anew for each step, because the full redraw at the end of the
        // previous one raised them too.
        const int leftBefore = leftBox->draws, rightBefore = rightBox->draws;
        step.change();
        frame.update(*scene, view());
        // Both counts are checked before fullRedraw() runs below. After it they would have risen
        // in any case.
        EXPECT_EQ(leftBox->draws > leftBefore, step.leftDrawn) << step.what;
        EXPECT_EQ(rightBox->draws > rightBefore, step.rightDrawn) << step.what;
        EXPECT_EQ(frame.picture().data(), fullRedraw().data()) << step.what;
    }
    // A change nobody reported is found by the next walk of the whole tree.
    const int before = rightBox->draws;
    // Added at the end of the scene, after the right-hand branch, so neither a change nor a shift
    // in draw order gives the box there a reason to be drawn. If its count still rises, the whole
    // tree was walked.
    auto other = sprite(patterned(10, 10, 67), 60, 60);
    scene->addChild(other);
    for (int i = 0; i < RetainedFrame::kCheckInterval; ++i) {
        // Moves between y 60 and 61 so that the updates have something to do. No full redraw is
        // made in this loop, since that would raise the box's count by itself.
        other->setPosition(60, float(60 + i % 2));
        frame.update(*scene, view());
    }
    EXPECT_GT(rightBox->draws, before) << "the whole tree is walked now and then";
}
