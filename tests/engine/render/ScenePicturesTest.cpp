/*
 * Checks pictures of the running scene as PNG files on disk. The first test lets ScenePictures
 * watch scene changes and looks at which files it writes, when, and under what names; the second
 * asks Screenshot for a single picture at half size. Both step the director's frames, since the
 * pictures are taken as frames run, and then decode the files to compare sizes and single channel
 * values.
 */
#include "engine/render/Image.h"
#include "engine/nodes/LayerColor.h"
#include "engine/render/ScenePictures.h"
#include "engine/render/Screenshot.h"
#include "support/DirectorFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

using namespace engine;

namespace {

class ScenePicturesTest : public testsupport::DirectorFixture {
protected:
    void SetUp() override
    {
        DirectorFixture::SetUp();
        // The process id keeps test processes that run side by side out of each other's folder.
        folder = std::filesystem::temp_directory_path() / ("scene-pictures-" + std::to_string(::getpid()));
        // A folder left by an earlier process with the same id would mix its files with this
        // run's.
        std::filesystem::remove_all(folder);
    }
    void TearDown() override
    {
        std::filesystem::remove_all(folder);
        DirectorFixture::TearDown();
    }
    static std::optional<Image> read(const std::string& path)
    {
        // A file that cannot be opened gives an empty byte list here, not an error.
        std::ifstream in(path, std::ios::binary);
        std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
        return Image::fromPng(bytes, Image::Detail::Pixels);
    }
    static ScenePtr filled(const char* name, Color4B c)
    {
        auto s = Scene::create();
        s->setName(name);
        s->addChild(LayerColor::create(c));
        return s;
    }
    std::filesystem::path folder;
};

} // namespace

TEST_F(ScenePicturesTest, EachNewSceneIsWrittenOnceAfterItSettlesOrBeforeItGoes)
{
    // With 5 given here, nothing is written after 3 frames and the picture is there after 13.
    ScenePictures pictures(folder.string(), 5);
    director().replaceScene(filled("Login Scene", {255, 0, 0, 255}));
    director().stepFrames(3);
    EXPECT_TRUE(pictures.written().empty()); // still settling
    director().stepFrames(10);
    ASSERT_EQ(pictures.written().size(), 1u);
    // The space in the scene's name becomes an underscore in the file name.
    EXPECT_EQ(std::filesystem::path(pictures.written()[0]).filename(), "001-Login_Scene.png");
    auto first = read(pictures.written()[0]);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->width(), 1364);
    EXPECT_EQ(first->height(), 768);
    EXPECT_EQ(first->rgba()[0], 255);
    EXPECT_EQ(first->rgba()[1], 0);

    // Replaced before it settled: taken on its last frame.
    director().replaceScene(filled("", {0, 0, 255, 255}));
    director().stepFrames(2);
    director().replaceScene(filled("Hall", {0, 255, 0, 255}));
    director().stepFrames(1);
    ASSERT_EQ(pictures.written().size(), 2u);
    // A scene without a name is filed as "scene", and the number goes on counting.
    EXPECT_EQ(std::filesystem::path(pictures.written()[1]).filename(), "002-scene.png");
    auto second = read(pictures.written()[1]);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->rgba()[2], 255);
}

TEST_F(ScenePicturesTest, ScreenshotHoldsWhatTheSceneShowsAtHalfSize)
{
    director().setFrameSize({1364, 768});
    auto layer = LayerColor::create({10, 200, 30, 255}, 682, 768); // the left half
    scene->addChild(layer);
    std::string path;
    // The callback fills in the path during the next frame, so path has to outlive that step. It
    // stays empty when the capture fails.
    Screenshot::capture({"half.png", 0.5f, {}, {}, [&](bool ok, const std::string& p) { path = ok ? p : ""; }});
    director().stepFrames(1);
    ASSERT_FALSE(path.empty());
    auto shot = read(path);
    ASSERT_TRUE(shot);
    ASSERT_EQ(shot->width(), 682);
    const auto& px = shot->rgba();
    EXPECT_EQ(px[0], 10);                    // top-left: the layer
    EXPECT_EQ(px[1], 200);
    // At half size a row has 682 pixels and the layer fills the first 341. Pixel 681 is the last
    // one in the top row, with its green value at offset 1.
    EXPECT_EQ(px[(681) * 4 + 1], 0);         // top-right: the black clear colour
    EXPECT_EQ(px[(681) * 4 + 3], 255);       // saved without alpha: opaque
    std::filesystem::remove(path);
}
