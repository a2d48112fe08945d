#pragma once
#include "engine/Director.h"
#include "engine/LayoutLoader.h"
#include "engine/Scene.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"

#include <gtest/gtest.h>

#include <filesystem>

// A running scene, with the test data folder as the place resources are found.
class UiFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_oldCwd = std::filesystem::current_path();
        std::filesystem::current_path(TM_TEST_DATA_DIR);
        engine::Director::instance().reset();
        scene = engine::Scene::create();
        engine::Director::instance().runWithScene(scene);
    }
    void TearDown() override
    {
        engine::Director::instance().reset();
        engine::LayoutLoader::purgeCache();
        engine::TextureCache::instance().removeAllTextures();
        engine::SpriteFrameCache::instance().removeSpriteFrames();
        std::filesystem::current_path(m_oldCwd);
    }
    engine::EventDispatcher& events() { return engine::Director::instance().getEventDispatcher(); }
    void step(double seconds) { engine::Director::instance().advance(seconds); }

    engine::ScenePtr scene;

private:
    std::filesystem::path m_oldCwd;
};
