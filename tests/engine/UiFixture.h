#pragma once
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/LayoutLoader.h"
#include "engine/Scene.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"

#include <gtest/gtest.h>

#include <filesystem>

// A running scene, with the test data folder as the search path of resources.
class UiFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::Director::instance().reset();
        auto& files = engine::FileUtils::instance();
        files.reset();
        files.setSearchPaths({TM_TEST_DATA_DIR});
        files.setWritablePath((std::filesystem::temp_directory_path() / "trelmoor-ui-test").string());
        scene = engine::Scene::create();
        engine::Director::instance().runWithScene(scene);
    }
    void TearDown() override
    {
        engine::Director::instance().reset();
        engine::LayoutLoader::purgeCache();
        engine::TextureCache::instance().removeAllTextures();
        engine::SpriteFrameCache::instance().removeSpriteFrames();
        engine::FileUtils::instance().reset();
    }
    engine::EventDispatcher& events() { return engine::Director::instance().getEventDispatcher(); }
    void step(double seconds) { engine::Director::instance().advance(seconds); }

    engine::ScenePtr scene;
};
