/*
 * Checks drawing by reading single pixels back, from the bare blend arithmetic up to whole scenes
 * with text, clipping, shader programs and progress timers. The blend tests call the rasterizer
 * directly; the others build a small node tree, draw it through the renderer or a render texture,
 * and compare pixels with values worked out by hand, from a formula or from a stored picture.
 * Expected colours are premultiplied, while texture and node colours are given straight. Positions
 * count from the bottom and bitmap rows from the top, so a point at height y falls in row h - 1 -
 * y.
 */
#include "PixelTestHelpers.h"

#include "engine/nodes/Label.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/render/TextMetrics.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/Rasterizer.h"
#include "engine/nodes/RenderTexture.h"
#include "engine/render/ShaderProgram.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "support/DirectorFixture.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>

using namespace engine;
using pixeltest::near;

namespace {

class RendererTest : public testsupport::DirectorFixture {
protected:
    // A sprite of the texture with its lower-left corner at (x, y).
    static SpritePtr placed(const TexturePtr& t, float x, float y)
    {
        // A sprite is anchored at its middle unless told otherwise, so the anchor has to move to
        // the corner for (x, y) to mean the lower left.
        auto s = Sprite::createWithTexture(t);
        s->setAnchorPoint({0, 0});
        s->setPosition(x, y);
        return s;
    }
};

} // namespace

TEST(BlendTest, EveryBlendFunctionMixesAsItsFactorsSay)
{
    // Premultiplied source half-transparent red over a premultiplied destination.
    const Color4B src{128, 0, 0, 128};
    const Color4B dst{0, 100, 200, 200};
    struct Case {
        const char* name;
        BlendFunc blend;
        Color4B expected;
    } cases[] = {
        {"normal", BlendFunc::alphaPremultiplied(), {128, 50, 100, 228}},
        {"copy (ONE, ZERO)", BlendFunc::disable(), src},
        {"mask (DST_ALPHA, ZERO)", {BlendFunc::DST_ALPHA, BlendFunc::ZERO}, {100, 0, 0, 100}},
        {"additive", BlendFunc::additive(), {128, 100, 200, 255}},
        {"straight alpha", {BlendFunc::SRC_ALPHA, BlendFunc::ONE_MINUS_SRC_ALPHA}, {64, 50, 100, 164}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(near(blendPixel(src, dst, c.blend), c.expected));
        // The quad path gives the same as the single pixel.
        Bitmap target(1, 1, dst);
        Bitmap source(1, 1, src);
        // One texel over one pixel, so the result shows the blend alone; fields not set here keep
        // their defaults.
        QuadDraw q;
        q.texture = &source;
        q.source = {0, 0, 1, 1};
        q.size = {1, 1};
        q.blend = c.blend;
        drawQuad(target, q);
        EXPECT_TRUE(near(target.at(0, 0), c.expected));
    }
}

TEST(BlendTest, ColourFillsGiveEveryPixelTheSinglePixelBlend)
{
    // Rows of every length up to a few groups of four, over pixels of all sorts, so both the
    // grouped and the one-by-one paths are met.
    std::mt19937 random(7);
    std::vector<Color4B> under;
    for (int i = 0; i < 13; ++i) {
        const uint8_t a = uint8_t(random() % 256);
        // Keeps each channel at or below alpha, as premultiplied colours must be. The + 1 lets a
        // channel equal alpha and avoids a modulo by zero: with alpha 0 the remainder of 1 is
        // always 0.
        under.push_back({uint8_t(random() % (a + 1u)), uint8_t(random() % (a + 1u)), uint8_t(random() % (a + 1u)), a});
    }
    // Two extremes are put in by hand, opaque white and fully clear, as random values may miss
    // them.
    under[0] = {255, 255, 255, 255};
    under[1] = {0, 0, 0, 0};
    // Alphas 0, 1, 254 and 255 sit at the ends of the range, where rounding errors and shortcuts
    // would show. Width 13 makes three groups of four with one pixel left over.
    for (BlendFunc blend : {BlendFunc::alphaPremultiplied(), BlendFunc::disable(), BlendFunc::additive()})
        for (uint8_t alpha : {0, 1, 127, 200, 254, 255})
            for (int width = 1; width <= int(under.size()); ++width) {
                SCOPED_TRACE(testing::Message() << "blend " << blend.src << "/" << blend.dst << " alpha " << int(alpha)
                                                << " width " << width);
                Bitmap target(width, 1);
                for (int x = 0; x < width; ++x)
                    target.set(x, 0, under[size_t(x)]);
                // With no texture set, the quad is a plain fill in its colour.
                QuadDraw q;
                q.size = {float(width), 1};
                q.color = {90, 200, 30, alpha};
                q.blend = blend;
                drawQuad(target, q);
                for (int x = 0; x < width; ++x) {
                    // The fill colour is straight, so it is premultiplied before the single-pixel
                    // blend. Zero tolerance means both paths must round the same way, or a fill
                    // would show seams where groups end.
                    const Color4B want = blendPixel(premultiply(q.color), under[size_t(x)], blend);
                    EXPECT_TRUE(near(target.at(x, 0), want, 0)) << "pixel " << x;
                }
            }
}

TEST_F(RendererTest, SpriteBlendFunctionsOnTinyImages)
{
    // The background is opaque, so the destination alpha is 255 in each case below.
    auto background = LayerColor::create({0, 0, 255, 255}, 2, 2);
    auto sprite = placed(pixeltest::solid(2, 2, {255, 0, 0, 128}), 0, 0);
    background->addChild(sprite);
    struct Case {
        BlendFunc blend;
        Color4B expected;
    } cases[] = {
        {BlendFunc::alphaPremultiplied(), {128, 0, 127, 255}},
        {BlendFunc::disable(), {128, 0, 0, 128}},
        {{BlendFunc::DST_ALPHA, BlendFunc::ZERO}, {128, 0, 0, 128}},
        {BlendFunc::additive(), {128, 0, 255, 255}},
    };
    for (const Case& c : cases) {
        sprite->setBlendFunc(c.blend);
        Bitmap b = pixeltest::draw(*background, 2, 2);
        EXPECT_TRUE(near(b.at(1, 1), c.expected)) << c.blend.src << "," << c.blend.dst;
    }
}

TEST_F(RendererTest, ColourAndOpacityCascadeOnlyWhereSwitchedOn)
{
    auto parent = Node::create();
    parent->setOpacity(128);
    parent->setColor({255, 0, 255});
    auto sprite = placed(pixeltest::solid(1, 1, {200, 200, 200, 255}), 0, 0);
    sprite->setColor({255, 255, 128});
    parent->addChild(sprite);
    // With cascading off only the sprite's own tint counts: blue is 200 * 128/255 = 100, and the
    // parent's colour and opacity do nothing.
    EXPECT_TRUE(near(pixeltest::draw(*parent, 1, 1).at(0, 0), {200, 200, 100, 255}));

    parent->setCascadeOpacityEnabled(true);
    parent->setCascadeColorEnabled(true);
    // The parent now multiplies in. Green is tinted to 0, red is 200 * 128/255 = 100, and blue
    // goes from 100 to 50 through the opacity, as the result is premultiplied.
    EXPECT_TRUE(near(pixeltest::draw(*parent, 1, 1).at(0, 0), {100, 0, 50, 128}));
}

TEST_F(RendererTest, TransformsPlaceRotateScaleAndFlip)
{
    // Left column red, right column green; 2 x 1.
    auto t = pixeltest::texture(2, 1, [](int x, int) { return x == 0 ? Color4B{255, 0, 0, 255} : Color4B{0, 255, 0, 255}; });
    auto root = Node::create();
    auto s = Sprite::createWithTexture(t);
    root->addChild(s);
    s->setPosition(4, 4); // anchor in the middle
    // Twice 2 x 1 around (4, 4) covers columns 2 to 5 and rows 3 and 4, so column 1 and row 2 must
    // stay empty.
    s->setScale(2);
    Bitmap b = pixeltest::draw(*root, 8, 8);
    EXPECT_TRUE(near(b.at(2, 3), {255, 0, 0, 255})); // row 3 from the top is y 4..5 from the bottom
    EXPECT_TRUE(near(b.at(5, 4), {0, 255, 0, 255}));
    EXPECT_EQ(b.at(1, 3).a, 0);
    EXPECT_EQ(b.at(2, 2).a, 0);

    s->setFlippedX(true);
    b = pixeltest::draw(*root, 8, 8);
    EXPECT_TRUE(near(b.at(2, 3), {0, 255, 0, 255}));
    s->setFlippedX(false);

    s->setRotation(90); // clockwise: the left half goes to the top
    b = pixeltest::draw(*root, 8, 8);
    // The turned picture is 2 wide and 4 high, covering columns 3 and 4 and rows 2 to 5, which
    // leaves (2, 3) empty.
    EXPECT_TRUE(near(b.at(3, 2), {255, 0, 0, 255}));
    EXPECT_TRUE(near(b.at(4, 5), {0, 255, 0, 255}));
    EXPECT_EQ(b.at(2, 3).a, 0);

    s->setRotation(0);
    s->setRotationSkewX(45); // a skew shifts the top row sideways, not the middle
    b = pixeltest::draw(*root, 8, 8);
    // Column 6 lies just outside the unskewed picture, so ink there can only come from the skew.
    EXPECT_NE(b.at(6, 3).a, 0);
}

// A turn a hair off upright (a wheel slowing onto its slot) makes one edge's slope nearly zero:
// the quad still draws as the upright one does, and nothing past the row's ends is computed.
TEST_F(RendererTest, AQuadTurnedAHairOffUprightDrawsAsTheUprightOne)
{
    auto t = pixeltest::solid(4, 4, {200, 40, 40, 255});
    auto root = Node::create();
    auto s = Sprite::createWithTexture(t);
    root->addChild(s);
    s->setPosition(8, 8);
    const Bitmap upright = pixeltest::draw(*root, 16, 16);
    // A solid square looks the same after a quarter or half turn, so one upright picture serves
    // for all four angles. The offsets differ because floats are coarser further from zero: near
    // 180 they step by about 0.000015, so 1e-7 would round away and leave the angle exact.
    for (float angle : {1e-7f, -1e-7f, 90.0f + 1e-5f, 180.0f - 1e-5f}) {
        s->setRotation(angle);
        const Bitmap turned = pixeltest::draw(*root, 16, 16);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                ASSERT_TRUE(near(turned.at(x, y), upright.at(x, y), 8)) << angle << " at " << x << "," << y;
    }
}

TEST_F(RendererTest, NearestKeepsTexelsHardAndBilinearBlendsThem)
{
    auto t = pixeltest::texture(2, 1, [](int x, int) { return x == 0 ? Color4B{0, 0, 0, 255} : Color4B{255, 255, 255, 255}; });
    auto root = Node::create();
    auto s = placed(t, 0, 0);
    // Each texel becomes four pixels, with the border between columns 3 and 4.
    s->setScale(4, 1);
    root->addChild(s);
    Bitmap hard = pixeltest::draw(*root, 8, 1);
    EXPECT_EQ(hard.at(3, 0).r, 0);
    EXPECT_EQ(hard.at(4, 0).r, 255);
    // The filter belongs to the texture, so the sprite already in the tree draws differently
    // without being touched.
    t->setAntiAliasTexParameters();
    Bitmap soft = pixeltest::draw(*root, 8, 1);
    EXPECT_EQ(soft.at(0, 0).r, 0); // clamped at the edge
    EXPECT_EQ(soft.at(7, 0).r, 255);
    // The centre of pixel 3 falls at 3.5 / 4 = 0.875 in texels, between the texel centres 0.5 and
    // 1.5. That is 0.375 of the way to white, about 96; pixel 4 gets 0.625, about 159. The wide
    // bounds leave room for rounding.
    EXPECT_GT(soft.at(3, 0).r, 60);
    EXPECT_LT(soft.at(3, 0).r, 200);
    EXPECT_LT(soft.at(3, 0).r, soft.at(4, 0).r);
}

TEST_F(RendererTest, NineSliceKeepsCornersAndStretchesEdges)
{
    // 6 x 6: 2-texel corners in four colours, edges grey, middle white.
    auto t = pixeltest::texture(6, 6, [](int x, int y) {
        // Two texels on each side match the cap insets set below, so a slice cut in the wrong
        // place picks up a neighbour's colour.
        const bool left = x < 2, right = x >= 4, top = y < 2, bottom = y >= 4;
        if (top && left) return Color4B{255, 0, 0, 255};
        if (top && right) return Color4B{0, 255, 0, 255};
        if (bottom && left) return Color4B{0, 0, 255, 255};
        if (bottom && right) return Color4B{255, 255, 0, 255};
        if (left || right || top || bottom) return Color4B{128, 128, 128, 255};
        return Color4B{255, 255, 255, 255};
    });
    auto panel = Scale9Sprite::create("");
    panel->setTexture(t);
    panel->setCapInsets({2, 2, 2, 2});
    // Taking 2 off each side leaves a middle of 16 x 8, so the corners own columns 0, 1, 18 and 19
    // and rows 0, 1, 10 and 11.
    panel->setPreferredSize({20, 12});
    panel->setAnchorPoint({0, 0});
    auto root = Node::create();
    root->addChild(panel);
    Bitmap b = pixeltest::draw(*root, 20, 12);
    // Corners stay 2 x 2 at the exact corners.
    EXPECT_TRUE(near(b.at(0, 0), {255, 0, 0, 255}));
    EXPECT_TRUE(near(b.at(1, 1), {255, 0, 0, 255}));
    EXPECT_TRUE(near(b.at(19, 0), {0, 255, 0, 255}));
    EXPECT_TRUE(near(b.at(18, 1), {0, 255, 0, 255}));
    EXPECT_TRUE(near(b.at(0, 11), {0, 0, 255, 255}));
    EXPECT_TRUE(near(b.at(19, 11), {255, 255, 0, 255}));
    // The first pixels past a corner are edge, and the edges run the whole way.
    EXPECT_TRUE(near(b.at(2, 0), {128, 128, 128, 255}));
    EXPECT_TRUE(near(b.at(17, 1), {128, 128, 128, 255}));
    EXPECT_TRUE(near(b.at(0, 2), {128, 128, 128, 255}));
    EXPECT_TRUE(near(b.at(19, 9), {128, 128, 128, 255}));
    // The middle fills the rest.
    EXPECT_TRUE(near(b.at(2, 2), {255, 255, 255, 255}));
    EXPECT_TRUE(near(b.at(17, 9), {255, 255, 255, 255}));
}

TEST_F(RendererTest, ClippingPanelsCutTheirSubtree)
{
    auto panel = Layout::create();
    panel->setContentSize({10, 10});
    panel->setPosition({5, 5});
    auto inside = LayerColor::create({255, 0, 0, 255}, 30, 30);
    // Relative to the panel at (5, 5), the layer reaches from -5 to 25 on both axes, so it
    // overhangs the panel on all four sides.
    inside->setPosition({-10, -10});
    panel->addChild(inside);
    auto root = Node::create();
    root->addChild(panel);

    Bitmap open = pixeltest::draw(*root, 30, 30);
    // The lower left pixel lies outside the panel but under the layer, so it shows that nothing is
    // cut while clipping is off.
    EXPECT_EQ(open.at(0, 29).a, 255);

    panel->setClippingEnabled(true);
    Bitmap clipped = pixeltest::draw(*root, 30, 30);
    int filled = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x)
            filled += clipped.at(x, y).a != 0;
    // Exactly the panel's 10 x 10 pixels: a larger count means the clip leaks, a smaller one that
    // it cuts too much.
    EXPECT_EQ(filled, 100);
    EXPECT_EQ(clipped.at(5, 24).a, 255); // top-left pixel of the panel (y 5..15 from the bottom)
    EXPECT_EQ(clipped.at(4, 24).a, 0);
    // Heights 5 to 15 from the bottom are rows 15 to 24 from the top, so row 14 is the first one
    // past the panel.
    EXPECT_EQ(clipped.at(5, 15).a, 255);
    EXPECT_EQ(clipped.at(5, 14).a, 0);
}

TEST_F(RendererTest, NegativeZChildrenGoBelowTheirParent)
{
    auto parent = LayerColor::create({0, 255, 0, 255}, 2, 2);
    // The child is larger than its parent and shares its lower left corner, so (0, 3) is covered
    // by both and (3, 0) by the child alone.
    auto below = LayerColor::create({255, 0, 0, 255}, 4, 4);
    parent->addChild(below, -1);
    Bitmap b = pixeltest::draw(*parent, 4, 4);
    EXPECT_TRUE(near(b.at(0, 3), {0, 255, 0, 255}));
    EXPECT_TRUE(near(b.at(3, 0), {255, 0, 0, 255}));
    // The parent has one child, so front() is the red layer; a positive order lifts it above the
    // parent.
    parent->getChildren().front()->setLocalZOrder(1);
    b = pixeltest::draw(*parent, 4, 4);
    EXPECT_TRUE(near(b.at(0, 3), {255, 0, 0, 255}));
}

TEST_F(RendererTest, NodesWithoutTheirImageShowANamedBox)
{
    auto view = ImageView::create("images/not-there.png");
    view->setName("img_missing");
    // There is no image to take a size from, so the box must use the 40 x 20 set by hand.
    view->ignoreContentAdaptWithSize(false);
    view->setContentSize({40, 20});
    view->setAnchorPoint({0, 0});
    auto root = Node::create();
    root->addChild(view);
    Bitmap b = pixeltest::draw(*root, 40, 20);
    EXPECT_GT(b.at(20, 2).a, 100);       // filled
    EXPECT_EQ(b.at(0, 10).a, b.at(39, 10).a); // outlined on both sides
    EXPECT_GT(b.at(0, 10).r, 150);
}

TEST_F(RendererTest, GreyProgramKeepsAlphaAndTakesLuma)
{
    auto root = Node::create();
    auto s = placed(pixeltest::solid(1, 1, {255, 0, 0, 255}), 0, 0);
    s->setShaderProgram(ShaderProgram::grey());
    root->addChild(s);
    // Red weighs 0.299 in luma, and 0.299 * 255 is about 76, put in all three channels.
    EXPECT_TRUE(near(pixeltest::draw(*root, 1, 1).at(0, 0), {76, 76, 76, 255}));
}

TEST_F(RendererTest, BlurProgramFollowsItsFormula)
{
    // Random straight pixels, opaque so straight and premultiplied agree.
    std::mt19937 rng(7);
    const int w = 23, h = 17;
    auto t = pixeltest::texture(w, h, [&](int, int) {
        return Color4B{uint8_t(rng() % 256), uint8_t(rng() % 256), uint8_t(rng() % 256), 255};
    }, true);
    const Bitmap& src = *t->bitmap();
    // Coordinates beyond the picture fall back to the nearest edge texel, so the kernel never
    // reads outside and the borders do not darken.
    auto texel = [&](int x, int y) { return src.at(std::clamp(x, 0, w - 1), std::clamp(y, 0, h - 1)); };
    const float r = 15;
    const int n = 5;
    auto formula = [&](int px, int py, int c) {
        double sum = 0, weights = 0;
        // The step is 15 / 5 = 3, so the offsets run from -15 to 12. At -15 the weight is zero,
        // which leaves -12 to 12 on each axis, even on both sides.
        for (float x = -r; x < r; x += r / n)
            for (float y = -r; y < r; y += r / n) {
                // The weight falls off in a straight line on each axis: 15 * 15 = 225 at the
                // centre, 3 * 3 = 9 at the offset (12, 12).
                const double wgt = (r - std::abs(x)) * (r - std::abs(y));
                const Color4B s = texel(px + int(x), py + int(y));
                sum += wgt * (c == 0 ? s.r : c == 1 ? s.g : s.b);
                weights += wgt;
            }
        // Dividing by the sum of the weights keeps the brightness, so a flat colour comes out
        // unchanged.
        return sum / weights;
    };

    auto sprite = placed(t, 0, 0);
    // The program is given the texture's size along with the radius and sample count, so all three
    // must match the values used in the formula.
    sprite->setShaderProgram(ShaderProgram::blur({float(w), float(h)}, r, n));
    auto rt = RenderTexture::create(w, h);
    rt->beginWithClear(0, 0, 0, 0);
    rt->visit(*sprite);
    rt->end();
    const Bitmap& out = rt->canvas();
    int worst = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 3; ++c) {
                const Color4B got = out.at(x, y);
                const int v = c == 0 ? got.r : c == 1 ? got.g : got.b;
                // The cast drops the fraction, so a worst of 1 stands for a difference of less
                // than 2.
                worst = std::max(worst, int(std::abs(v - formula(x, y, c))));
            }
    EXPECT_LE(worst, 1);
    EXPECT_EQ(out.at(3, 3).a, 255);

    // No radius, or fewer than two samples: the texel as it is.
    for (auto [radius, samples] : {std::pair{0.0f, 5}, std::pair{15.0f, 1}}) {
        sprite->setShaderProgram(ShaderProgram::blur({float(w), float(h)}, radius, samples));
        Bitmap plain = pixeltest::draw(*sprite, w, h);
        // Compared exactly, with no tolerance, since a texel passed through has nothing to round.
        EXPECT_EQ(plain.at(5, 6), src.at(5, 6));
    }
}

TEST_F(RendererTest, RenderTextureIsStoredBottomUpAndItsFlippedSpriteShowsUpright)
{
    // Top half red, bottom half blue.
    auto t = pixeltest::texture(4, 4, [](int, int y) { return y < 2 ? Color4B{255, 0, 0, 255} : Color4B{0, 0, 255, 255}; });
    auto rt = RenderTexture::create(4, 4);
    // Drawing goes between begin and end, and the canvas, the image and the sprite's texture are
    // read only after end.
    rt->beginWithClear(0, 0, 0, 0);
    auto sprite = placed(t, 0, 0);
    rt->visit(*sprite);
    rt->end();
    // The canvas has the top row first, like other bitmaps, so its first pixel is red.
    EXPECT_TRUE(near(rt->canvas().at(0, 0), {255, 0, 0, 255}));
    const Image upright = rt->newImage();
    ASSERT_TRUE(upright.hasPixels());
    EXPECT_EQ(upright.rgba()[0], 255); // saved and copied files are upright
    EXPECT_EQ(upright.rgba()[2], 0);
    // The texture keeps the first stored row at the bottom of the picture.
    const TexturePtr& texture = rt->getSprite()->getTexture();
    // Row 0 here is the bottom of the picture, hence blue, the opposite of the canvas. Code that
    // shows this texture must flip it.
    EXPECT_TRUE(near(texture->bitmap()->at(0, 0), {0, 0, 255, 255}));

    auto root = Node::create();
    auto plain = placed(texture, 0, 0);
    root->addChild(plain);
    EXPECT_TRUE(near(pixeltest::draw(*root, 4, 4).at(0, 0), {0, 0, 255, 255})); // upside down
    plain->setFlippedY(true);
    EXPECT_TRUE(near(pixeltest::draw(*root, 4, 4).at(0, 0), {255, 0, 0, 255})); // upright
    // The render texture's own sprite comes already flipped, so users of it need not do so.
    EXPECT_TRUE(rt->getSprite()->isFlippedY());

    // Drawing again without a clear keeps what is there; with one, it is gone.
    rt->beginWithClear(0, 255, 0, 255);
    rt->end();
    EXPECT_TRUE(near(rt->canvas().at(2, 2), {0, 255, 0, 255}));
}

namespace {

// The box around every pixel with some ink, in target pixels; empty when there is none.
PixelRect inkBox(const Bitmap& b)
{
    // Starts inside out, so the first inked pixel sets all four sides: a lone pixel at (3, 5)
    // gives 3, 5, 4, 6, as the far sides are exclusive. With no ink it stays inside out, which
    // callers must test with empty(). Pixels of alpha 40 or less do not count, which leaves out
    // the faint fringe of smoothed glyphs.
    PixelRect box{b.width(), b.height(), 0, 0};
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x)
            if (b.at(x, y).a > 40)
                box = {std::min(box.x0, x), std::min(box.y0, y), std::max(box.x1, x + 1), std::max(box.y1, y + 1)};
    return box;
}

} // namespace

TEST_F(RendererTest, TextIsDrawnInsideTheBoxItsMetricsGive)
{
    auto label = Label::createWithSystemFont("Hi \xE4\xBD\xA0\xE5\xA5\xBD", "", 20);
    label->setTextColor({255, 255, 0, 255});
    label->setAnchorPoint({0, 0});
    label->setPosition(10, 10);
    auto root = Node::create();
    root->addChild(label);
    const Size size = label->getContentSize();
    Bitmap b = pixeltest::draw(*root, 120, 60);
    const PixelRect ink = inkBox(b);
    ASSERT_FALSE(ink.empty());
    // The label covers x 10..10+w and, top-down, rows 60-10-h .. 50.
    const int top = 60 - 10 - int(std::ceil(size.height));
    // Glyphs may leave a little space at their sides, so the ink has to start within 3 pixels of
    // the box's left edge and end within about 3 of its right.
    EXPECT_GE(ink.x0, 10);
    EXPECT_LE(ink.x0, 13);
    EXPECT_LE(ink.x1, 10 + int(std::ceil(size.width)) + 1);
    EXPECT_GE(ink.x1, 10 + int(size.width) - 3);
    EXPECT_GE(ink.y0, top);
    EXPECT_LE(ink.y1, 50);
    EXPECT_GT(ink.y1 - ink.y0, 12); // the Chinese glyphs are about an em high
    // The colour is the text colour.
    bool yellow = false;
    for (int y = ink.y0; y < ink.y1; ++y)
        for (int x = ink.x0; x < ink.x1; ++x)
            yellow |= b.at(x, y).a == 255 && b.at(x, y).r == 255 && b.at(x, y).g == 255 && b.at(x, y).b == 0;
    EXPECT_TRUE(yellow);
}

TEST_F(RendererTest, WrappedTextStaysInsideItsWidth)
{
    auto text = Text::create("hello world again and again", "", 16);
    text->ignoreContentAdaptWithSize(false);
    // A height of 0 leaves the label free to grow with its lines; the check on the height below
    // makes sure it wrapped to more than two.
    text->setTextAreaSize({60, 0});
    text->setAnchorPoint({0, 0});
    auto root = Node::create();
    root->addChild(text);
    const Size size = text->getContentSize();
    ASSERT_GT(size.height, TextMetrics::lineHeight(16) * 2);
    // The bitmap is wider than the 60 allowed and about 4 rows taller than the text, so ink that
    // spills over shows instead of being cut off.
    Bitmap b = pixeltest::draw(*root, 100, int(size.height) + 4);
    const PixelRect ink = inkBox(b);
    EXPECT_LE(ink.x1, 61);
    // The height is cut to a whole number, so the text can start a fraction above row 4: 57.6 high
    // gives 61 rows and a top at 3.4, which is row 3.
    EXPECT_GE(ink.y0, 3);
}

TEST_F(RendererTest, SmallSceneMatchesItsGoldenPicture)
{
    auto root = LayerColor::create({30, 40, 60, 255}, 64, 48);
    auto panelTexture = pixeltest::texture(6, 6, [](int x, int y) {
        const bool edge = x == 0 || y == 0 || x == 5 || y == 5;
        return edge ? Color4B{240, 200, 80, 255} : Color4B{90, 60, 20, 200};
    });
    auto panel = Scale9Sprite::create("");
    panel->setTexture(panelTexture);
    panel->setCapInsets({2, 2, 2, 2});
    panel->setPreferredSize({40, 24});
    panel->setPosition(32, 30);
    root->addChild(panel);
    auto dot = Sprite::createWithTexture(pixeltest::texture(3, 3, [](int x, int y) {
        return (x + y) % 2 ? Color4B{255, 0, 0, 255} : Color4B{255, 255, 255, 128};
    }, true));
    dot->setPosition(10, 10);
    dot->setScale(3);
    dot->setRotation(30);
    root->addChild(dot);
    auto label = Label::createWithSystemFont("OK", "", 12);
    // Shares its centre with the panel, so the text blends over the stretched, partly transparent
    // middle.
    label->setPosition(32, 30);
    root->addChild(label);
    auto glow = LayerColor::create({0, 80, 0, 255}, 20, 10);
    glow->setPosition(40, 2);
    glow->setOpacity(200);
    root->addChild(glow);

    const Image picture = pixeltest::draw(*root, 64, 48).toImage();
    const std::string golden = std::string(TM_TEST_DATA_DIR) + "/render/small_scene.png";
    // With the variable set, the picture is saved first and then read back below, so such a run
    // compares it with itself. Look at the new file before relying on it.
    if (std::getenv("TM_UPDATE_GOLDEN")) {
        ASSERT_TRUE(picture.savePng(golden));
    }
    std::ifstream in(golden, std::ios::binary);
    // Braces keep this from being read as a function declaration; the empty pair is the
    // end-of-stream iterator.
    std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    auto expected = Image::fromPng(bytes, Image::Detail::Pixels);
    ASSERT_TRUE(expected) << golden;
    // The size must match before the loop below, which uses one index for both pixel arrays.
    ASSERT_EQ(expected->width(), 64);
    ASSERT_EQ(expected->height(), 48);
    int off = 0;
    // Counts channels, not pixels: 64 * 48 * 4 = 12288 are compared, and a pixel that is wrong all
    // over adds up to 4.
    for (size_t i = 0; i < picture.rgba().size(); ++i)
        off += std::abs(int(picture.rgba()[i]) - int(expected->rgba()[i])) > 6;
    EXPECT_LE(off, 8) << "channels off by more than 6";
}

TEST_F(RendererTest, ProgressTimersShowTheirPart)
{
    auto ring = ProgressTimer::create(Sprite::createWithTexture(pixeltest::solid(10, 10, {255, 255, 255, 255})));
    ring->setAnchorPoint({0, 0});
    auto root = Node::create();
    root->addChild(ring);
    // The centre is (5, 5), so (7, 2) lies in the top right quarter, (2, 2) in the top left and
    // (7, 7) in the bottom right.
    ring->setPercentage(25); // twelve to three o'clock: the top-right quarter
    Bitmap b = pixeltest::draw(*root, 10, 10);
    EXPECT_EQ(b.at(7, 2).a, 255);
    EXPECT_EQ(b.at(2, 2).a, 0);
    EXPECT_EQ(b.at(7, 7).a, 0);
    ring->setReverseDirection(true); // now the top-left quarter
    b = pixeltest::draw(*root, 10, 10);
    EXPECT_EQ(b.at(2, 2).a, 255);
    EXPECT_EQ(b.at(7, 2).a, 0);

    ring->setType(ProgressTimer::Type::Bar);
    // A midpoint at x = 0 makes the bar grow from its left edge, so 30 percent of 10 pixels fills
    // columns 0 to 2 and stops before column 3.
    ring->setMidpoint({0, 0.5f});
    ring->setPercentage(30);
    b = pixeltest::draw(*root, 10, 10);
    EXPECT_EQ(b.at(2, 5).a, 255);
    EXPECT_EQ(b.at(3, 5).a, 0);
    // At zero even the column the bar grows from must be empty.
    ring->setPercentage(0);
    EXPECT_EQ(pixeltest::draw(*root, 10, 10).at(0, 5).a, 0);
}
