#pragma once
#include "engine/base/Director.h"
#include "engine/nodes/Scene.h"

#include <gtest/gtest.h>

namespace testsupport {

// A fresh director with a running, empty scene for every test.
class DirectorFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        director().reset();
        scene = engine::Scene::create();
        director().runWithScene(scene);
    }
    void TearDown() override
    {
        scene.reset();
        director().reset();
    }

    static engine::Director& director() { return engine::Director::instance(); }
    static engine::EventDispatcher& events() { return director().getEventDispatcher(); }

    std::shared_ptr<engine::Scene> scene;
};

} // namespace testsupport
