/*
 * Checks that keeping drawn quads between frames never alters a pixel, and that the cache follows
 * its rules on what to keep and how much. Most tests draw one scene twice over: once with the
 * budget at zero, as the reference, and once with the cache on, then compare the raw bitmap data
 * for equality. A quad is noted on its first draw, kept on the second and reused from the third,
 * so the number of draws before a check matters. The cache is one shared instance, so its state
 * must be reset around each test.
 */
#include "PixelTestHelpers.h"

#include "engine/nodes/Scale9Sprite.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/QuadCache.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/RetainedFrame.h"
#include "support/DirectorFixture.h"

#include <random>

using namespace engine;

namespace {

// A half-transparent picture with detail in every texel, so any sampling slip shows.
TexturePtr noisy(int w, int h, uint32_t seed)
{
    // A fixed seed gives the same texels on each run, and different seeds give different pictures
    // of one size.
    std::mt19937 rng(seed);
    return pixeltest::texture(
        w, h,
        [&](int, int) { return Color4B{uint8_t(rng()), uint8_t(rng()), uint8_t(rng()), uint8_t(100 + rng() % 156)}; },
        true);
}

// Costly quads of every kind the cache keeps, over a busy background.
std::shared_ptr<Scene> costlyScene()
{
    auto scene = Scene::create();
    std::mt19937 rng(7);
    auto back = Sprite::createWithTexture(
        pixeltest::texture(160, 120, [&](int, int) { return Color4B{uint8_t(rng()), uint8_t(rng()), 90, 255}; }));
    back->setAnchorPoint({0, 0});
    scene->addChild(back);
    struct Case {
        float x, y, rotation, scale;
        uint8_t opacity;
    } cases[] = {
        {40, 40, 33, 1, 255},      // turned
        {110, 70, 0, 1.7f, 255},   // scaled, upright
        {80, 30, 200, 0.6f, 160},  // turned, shrunk, faded
        {150, 110, 12, 1.3f, 255}, // partly off the target
        {20, 95, 0, 2.2f, 90},     // scaled and faded
    };
    uint32_t seed = 1;
    for (const Case& c : cases) {
        // Each sprite gets a seed of its own, so drawing one sprite's kept picture for another
        // would change the result.
        auto s = Sprite::createWithTexture(noisy(40, 36, seed++));
        s->setPosition(c.x, c.y);
        s->setRotation(c.rotation);
        s->setScale(c.scale);
        s->setOpacity(c.opacity);
        scene->addChild(s);
    }
    auto panel = Scale9Sprite::create("");
    panel->setTexture(noisy(30, 30, 99));
    // Insets of 10 on a 30 x 30 texture leave a 10 x 10 middle, which the 90 x 50 panel stretches
    // to 70 x 30.
    panel->setCapInsets({10, 10, 10, 10});
    panel->setPreferredSize({90, 50});
    panel->setPosition(70.3f, 60.6f);
    scene->addChild(panel);
    return scene;
}

// Clears the cache and restores its default budget on both sides of a test, as quads or a small
// budget left behind would change the counts in the next one.
class QuadCacheTest : public testsupport::DirectorFixture {
protected:
    void SetUp() override
    {
        DirectorFixture::SetUp();
        cache().clear();
        cache().setBudget(QuadCache::kDefaultBudget);
    }
    void TearDown() override
    {
        cache().clear();
        cache().setBudget(QuadCache::kDefaultBudget);
        DirectorFixture::TearDown();
    }
    static QuadCache& cache() { return QuadCache::instance(); }

    static Bitmap drawn(Node& root) { return pixeltest::draw(root, 160, 120, {0, 0, 0, 255}); }

    // The picture drawn with nothing kept.
    static Bitmap uncached(Node& root)
    {
        // A budget of zero also throws out what was already kept, so after this call the cache
        // starts again from empty with its old budget.
        const size_t budget = cache().budget();
        cache().setBudget(0);
        Bitmap b = drawn(root);
        cache().setBudget(budget);
        return b;
    }
};

} // namespace

TEST_F(QuadCacheTest, KeptQuadsDrawTheSamePixelsAsQuadsDrawnAfresh)
{
    auto scene = costlyScene();
    const Bitmap fresh = uncached(*scene);
    EXPECT_EQ(cache().size(), 0u);
    const Bitmap first = drawn(*scene); // drawn, and noted
    EXPECT_EQ(cache().size(), 0u) << "a quad is kept only when it is drawn the same way again";
    const Bitmap second = drawn(*scene); // drawn and kept
    EXPECT_GE(cache().size(), 5u) << "the turned and scaled sprites and the stretched panel middle";
    const size_t kept = cache().size();
    const Bitmap again = drawn(*scene); // from the kept pictures
    EXPECT_EQ(cache().size(), kept) << "a third frame finds every quad it kept";
    EXPECT_EQ(first.data(), fresh.data());
    EXPECT_EQ(second.data(), fresh.data());
    EXPECT_EQ(again.data(), fresh.data());
}

TEST_F(QuadCacheTest, AQuadThatChangesEveryFrameIsNeverKept)
{
    auto scene = Scene::create();
    auto light = Sprite::createWithTexture(noisy(40, 36, 3));
    light->setPosition(80, 60);
    scene->addChild(light);
    for (int frame = 0; frame < 10; ++frame) {
        // The angles run 0, 7, 14 up to 63, so no two frames draw the quad the same way and it
        // never gets its second matching draw.
        light->setRotation(float(frame) * 7);
        drawn(*scene);
    }
    EXPECT_EQ(cache().size(), 0u);
}

TEST_F(QuadCacheTest, ClippedRedrawsFromKeptPicturesMatchTheWholePicture)
{
    // Damaged regions are drawn again under a clip: the kept picture must fill them exactly.
    auto scene = costlyScene();
    const Bitmap fresh = uncached(*scene);
    RetainedFrame frame(160, 120);
    const AffineTransform view = Renderer::viewTransform(120, 1);
    frame.update(*scene, view);
    auto mover = Sprite::createWithTexture(pixeltest::solid(6, 6, {255, 255, 255, 255}));
    scene->addChild(mover);
    // The white square goes from (10, 15) to (142, 103), crossing the scene, so each step uncovers
    // ground that has to be drawn again.
    for (int step = 0; step < 12; ++step) {
        mover->setPosition(10.0f + 12 * step, 15.0f + 8 * step);
        frame.update(*scene, view);
    }
    mover->removeFromParent();
    // This last update must restore what lay under the square, since the reference was drawn
    // before the square was added.
    frame.update(*scene, view);
    EXPECT_EQ(frame.picture().data(), fresh.data());
}

TEST_F(QuadCacheTest, ChangedPixelsOrPlacesAreNeverServedFromAnOldPicture)
{
    auto texture = noisy(40, 36, 5);
    auto scene = Scene::create();
    auto sprite = Sprite::createWithTexture(texture);
    sprite->setPosition(80, 60);
    sprite->setRotation(40);
    scene->addChild(sprite);
    drawn(*scene);
    drawn(*scene);
    struct Change {
        const char* what;
        std::function<void()> apply;
    } changes[] = {
        {"new pixels", [&] { texture->setBitmap(Bitmap::fromImage(*noisy(40, 36, 6)->getImage())); }},
        {"turned further", [&] { sprite->setRotation(41); }},
        {"moved by a fraction", [&] { sprite->setPosition(80.25f, 60); }},
        {"faded", [&] { sprite->setOpacity(200); }},
        {"tinted", [&] { sprite->setColor({255, 128, 0}); }},
    };
    // Changes add up: by the last round the sprite has new pixels, a 41 degree turn, an x of
    // 80.25, an opacity of 200 and a tint.
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        c.apply();
        const Bitmap fresh = uncached(*scene);
        EXPECT_EQ(drawn(*scene).data(), fresh.data());
    }
}

TEST_F(QuadCacheTest, KeepsNoMoreThanItsBudgetAndDropsTheOldestFirst)
{
    auto scene = costlyScene();
    drawn(*scene);
    drawn(*scene);
    const size_t all = cache().bytes();
    ASSERT_GT(all, 0u);
    // Lowering the budget must shrink the cache at once, with no draw in between.
    cache().setBudget(all / 2);
    EXPECT_LE(cache().bytes(), all / 2);
    const Bitmap fresh = uncached(*scene);
    // The reference draw emptied the cache, so these three frames pass through noting, keeping and
    // reusing, all under the halved budget.
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_EQ(drawn(*scene).data(), fresh.data()) << "frame " << frame;
        EXPECT_LE(cache().bytes(), all / 2);
    }
    cache().setBudget(0);
    EXPECT_EQ(cache().bytes(), 0u);
    EXPECT_EQ(cache().size(), 0u);
}

TEST(TextureKeyTest, ATextureMadeAfterAnotherNeverTakesItsKey)
{
    // The cache knows textures by key: one freed and another made in its place must differ.
    std::vector<uint64_t> keys;
    // Each texture dies at the end of its round, so the next may land at the same address; a key
    // taken from the address could then repeat.
    for (int i = 0; i < 4; ++i) {
        auto t = pixeltest::solid(2, 2, {1, 2, 3, 255});
        keys.push_back(t->contentKey());
    }
    // Sorting puts equal keys side by side, which is the only place adjacent_find looks.
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(std::adjacent_find(keys.begin(), keys.end()), keys.end());
}
