/*
 * Checks the texture cache, the sprite frame cache and the sprites built from them against small
 * pictures and plists in the test data. Both caches are singletons, so what one step loads is
 * there for the later steps of the same test. The pointers a test still holds decide what the
 * removeUnused calls may drop, which makes the order of loading, releasing and purging matter. A
 * failed load is expected to give null or false and to leave the widget as it was.
 */
#include "UiFixture.h"

#include "engine/nodes/Scale9Sprite.h"
#include "engine/nodes/Sprite.h"

#include <fstream>
#include <iterator>

using namespace engine;

using ResourceCacheTest = UiFixture;

TEST_F(ResourceCacheTest, SamePathGivesTheSameTextureMissingGivesNull)
{
    auto& cache = TextureCache::instance();
    auto a = cache.addImage("images/btn.png");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->getContentSize(), (Size{40, 20}));
    EXPECT_EQ(cache.addImage("images/btn.png"), a);
    EXPECT_EQ(cache.getTextureForKey("images/btn.png"), a);
    EXPECT_EQ(cache.addImage("images/none.png"), nullptr);
    EXPECT_EQ(cache.addImage(""), nullptr);
    EXPECT_EQ(cache.addImage("layouts/test/ani.layout.json"), nullptr); // not an image

    auto b = cache.addImage("images/dot.png");
    // Gives up the test's own reference, so the cache is the last holder of dot.png when the purge
    // runs.
    b.reset();
    // The purge must drop exactly one entry. That holds only while dot.png is the one texture
    // without another holder: btn.png is still held by a.
    size_t before = cache.count();
    cache.removeUnusedTextures(); // dot.png is held by nothing but the cache
    EXPECT_EQ(cache.count(), before - 1);
    EXPECT_EQ(cache.addImage("images/btn.png"), a); // still held, still the same
}

TEST_F(ResourceCacheTest, TextureFromImageBytes)
{
    std::ifstream in(std::string(TM_TEST_DATA_DIR) + "/images/dot.png", std::ios::binary);
    std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    // With raw bytes the key is a free name rather than a path, and the same name finds the
    // texture again below.
    auto tex = TextureCache::instance().addImage(bytes, "verify-code");
    ASSERT_TRUE(tex);
    EXPECT_EQ(tex->getContentSize(), (Size{8, 6}));
    ASSERT_TRUE(tex->getImage());
    // Four bytes for each of the 8 x 6 pixels: 192 in all.
    EXPECT_EQ(tex->getImage()->rgba().size(), 8u * 6 * 4);
    EXPECT_EQ(tex->getImage()->rgba()[0], 0xFF); // red
    EXPECT_EQ(TextureCache::instance().getTextureForKey("verify-code"), tex);

    // Needs a source picture of at least 40 bytes, otherwise the end iterator would run past the
    // vector.
    std::vector<uint8_t> junk(bytes.begin(), bytes.begin() + 40); // a cut-off picture
    EXPECT_EQ(TextureCache::instance().addImage(junk, "cut"), nullptr);
    EXPECT_EQ(TextureCache::instance().addImage(std::vector<uint8_t>{1, 2, 3}, "junk"), nullptr);
}

TEST_F(ResourceCacheTest, SpriteFramesFromASheetByName)
{
    auto& frames = SpriteFrameCache::instance();
    ASSERT_TRUE(frames.addSpriteFramesWithFile("plist/cards.plist"));
    EXPECT_TRUE(frames.isSpriteFramesWithFileLoaded("plist/cards.plist"));
    auto f = frames.getSpriteFrameByName("card_11.png");
    ASSERT_TRUE(f);
    EXPECT_EQ(f->getRect(), (Rect{0, 0, 20, 30}));
    // The frame covers 20 x 30 in the sheet, but its original size is 22 x 32. The sprite below
    // takes the original size, so trimming a picture does not change its layout.
    EXPECT_EQ(f->getOriginalSize(), (Size{22, 32}));
    EXPECT_EQ(f->getTexture(), TextureCache::instance().addImage("images/btn.png"));
    EXPECT_EQ(frames.getSpriteFrameByName("card_ff.png"), nullptr);

    auto sprite = Sprite::createWithSpriteFrameName("card_11.png");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->getContentSize(), (Size{22, 32}));
    EXPECT_EQ(Sprite::createWithSpriteFrameName("card_ff.png"), nullptr);
    EXPECT_FALSE(sprite->setSpriteFrame("card_ff.png"));
    EXPECT_EQ(sprite->getSpriteFrame(), f); // unchanged

    frames.removeUnusedSpriteFrames(); // card_12 goes, card_11 is held by the sprite
    EXPECT_TRUE(frames.getSpriteFrameByName("card_11.png"));
    EXPECT_EQ(frames.getSpriteFrameByName("card_12.png"), nullptr);
    // Unlike the purge of unused frames, removal by file drops the name even though the sprite
    // using card_11 is still alive.
    frames.removeSpriteFramesFromFile("plist/cards.plist");
    EXPECT_EQ(frames.getSpriteFrameByName("card_11.png"), nullptr);

    // A plist that does not exist and a file that is no plist both report false.
    EXPECT_FALSE(frames.addSpriteFramesWithFile("plist/none.plist"));
    EXPECT_FALSE(frames.addSpriteFramesWithFile("layouts/test/broken.layout.json"));
}

TEST_F(ResourceCacheTest, SpritesFromFilesAndRectangles)
{
    EXPECT_EQ(Sprite::create("images/none.png"), nullptr);
    auto s = Sprite::create("images/btn.png");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->getContentSize(), (Size{40, 20}));
    EXPECT_EQ(s->getAnchorPoint(), (Vec2{0.5f, 0.5f}));
    auto column = Sprite::createWithTexture(s->getTexture(), Rect{10, 0, 10, 20});
    // The size comes from the rectangle, not from the 40 x 20 texture.
    EXPECT_EQ(column->getContentSize(), (Size{10, 20}));
    // A new texture resizes the sprite from 40 x 20 to 8 x 6; the failed one below keeps both the
    // false result and the old size apart from that.
    EXPECT_TRUE(s->setTexture("images/dot.png"));
    EXPECT_EQ(s->getContentSize(), (Size{8, 6}));
    EXPECT_FALSE(s->setTexture("images/none.png"));
    EXPECT_EQ(s->getContentSize(), (Size{8, 6}));

    // The grey program keeps its source and names the CPU program a drawing build runs.
    auto grey = ShaderProgram::grey();
    EXPECT_EQ(grey->cpuProgram(), "grey");
    EXPECT_NE(grey->fragmentSource().find("0.299"), std::string::npos);
    s->setShaderProgram(grey);
    auto copy = std::static_pointer_cast<Sprite>(s->cloneSelf());
    // The clone shares the very same program object; it does not get a copy.
    EXPECT_EQ(copy->getShaderProgram(), grey);
    auto blur = ShaderProgram::createWithSource("vertex", "fragment", "blur");
    blur->setUniformFloat("blurRadius", 15);
    blur->setUniformVec2("resolution", 40, 20);
    EXPECT_EQ(blur->getUniform("resolution"), (std::vector<float>{40, 20}));
    // A uniform that was never set reads as an empty list, so it can be told from one set to zero.
    EXPECT_TRUE(blur->getUniform("sampleNum").empty());

    // A nine-slice background exists even when its image does not.
    auto bg = Scale9Sprite::create("images/none.png");
    ASSERT_TRUE(bg);
    bg->setPreferredSize({300, 70});
    EXPECT_EQ(bg->getPreferredSize(), (Size{300, 70}));
}
