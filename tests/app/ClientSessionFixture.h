// A session on the program's own start-up and the simulated servers, headless, on the driven
// clock with a seeded random source; its files go to the test's private writable folder.
#pragma once

#include "ClientStartup.h"
#include "ScreenTour.h"

#include "engine/base/Director.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/nodes/Scene.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileUtils.h"
#include "support/PrivateUserDefaults.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>

namespace testsupport {

class ClientSessionFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        director().reset();
        engine::FileUtils::instance().reset();
        m_defaults = std::make_unique<PrivateUserDefaults>();
        startClient();
    }
    // The program's start-up; a second one (after m_client.reset()) starts on the same folder.
    void startClient()
    {
        engine::Application::instance().setTargetPlatform(engine::TargetPlatform::Android);
        std::string error;
        app::StartOptions options;
        options.fixturePath = std::string(TM_RES_DIR) + "/sim/lobby.json";
        options.seed = 7;
        m_client = app::ClientStartup::start(options, error);
        ASSERT_TRUE(m_client) << error;
        director().stepFrames(3);
    }
    void TearDown() override
    {
        m_client.reset();
        engine::LayoutLoader::purgeCache();
        m_defaults.reset();
        director().reset();
        engine::FileUtils::instance().reset();
    }

    static engine::Director& director() { return engine::Director::instance(); }
    static std::shared_ptr<engine::Scene> running() { return director().getRunningScene(); }
    // Frames without moving the driven clock until `done` (web answers come from another thread).
    template <class Done>
    static bool waitFor(Done done)
    {
        for (int i = 0; i < 2000000 && !done(); ++i) {
            director().step(0);
            std::this_thread::yield();
        }
        return done();
    }

    std::unique_ptr<PrivateUserDefaults> m_defaults;
    std::unique_ptr<app::ClientStartup> m_client;
};

} // namespace testsupport
