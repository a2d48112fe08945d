/*
 * Gives UI tests a running scene whose resources come from the test data folder, and clears file
 * settings and caches afterwards.
 */
#pragma once
#include "engine/base/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/nodes/TextureCache.h"
#include "support/DirectorFixture.h"

#include <gtest/gtest.h>

#include <filesystem>

// A running scene, with the test data folder as the search path of resources.
class UiFixture : public testsupport::DirectorFixture {
protected:
    void SetUp() override
    {
        auto& files = engine::FileUtils::instance();
        files.reset();
        files.setSearchPaths({TM_TEST_DATA_DIR});
        files.setWritablePath((std::filesystem::temp_directory_path() / "trelmoor-ui-test").string());
        // The scene starts only once the file paths are in place.
        DirectorFixture::SetUp();
    }
    void TearDown() override
    {
        // The scene is torn down before the caches are emptied, so that nothing loaded here
        // reaches the next test.
        DirectorFixture::TearDown();
        engine::LayoutLoader::purgeCache();
        engine::TextureCache::instance().removeAllTextures();
        engine::SpriteFrameCache::instance().removeSpriteFrames();
        engine::FileUtils::instance().reset();
    }
    void step(double seconds) { director().advance(seconds); }
};
