/*
 * Gives each hall test a fresh start in one process: SetUp points the file system at the project's
 * resources and at a private writable folder, then brings up the host and at last the hall.
 * TearDown goes the other way, ending the host's part first and then emptying the process-wide
 * hub, caches and defaults, so that nothing leaks into the next test. Derived fixtures call both
 * and drive the screens through the small time and touch helpers.
 */
#pragma once
#include "engine/layout/LayoutLoader.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/nodes/TextureCache.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/base/Log.h"
#include "hall/mgrs/AudioMgr.h"
#include "hall/mgrs/HallDataMgr.h"
#include "hall/mgrs/HallEventMgr.h"
#include "support/StartedHall.h"
#include "support/HostFixture.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <unistd.h>
#include <string>
#include <vector>

namespace hall::testing {

// Hall screens built headless on the project's own resources: a running scene, a host stand-in,
// fresh user defaults, an empty hub and store, and the hall's log lines captured.
class HallUiFixture : public testsupport::HostFixture {
protected:
    void SetUp() override
    {
        auto& files = engine::FileUtils::instance();
        files.reset();
        files.setSearchPaths({TM_RES_DIR});
        // The process id keeps test processes that run side by side out of each other's folder;
        // the removal below clears what an earlier process with the same id may have left.
        m_writable = std::filesystem::temp_directory_path() / ("trelmoor-hall-ui-" + std::to_string(::getpid()));
        std::filesystem::remove_all(m_writable);
        files.setWritablePath(m_writable.string());
        engine::UserDefault::instance().reset();
        // Search paths, writable folder and defaults are in place before the host and the hall
        // start, so both find them ready.
        HostFixture::SetUp();
        m_hall = startHall();
    }
    void TearDown() override
    {
        HostFixture::TearDown();
        // These singletons outlive the fixture object, so handlers and cached layouts, textures
        // and frames would otherwise still be there for the next test in the process.
        theHallEventMgr().removeUIAllMess();
        engine::LayoutLoader::purgeCache();
        engine::TextureCache::instance().removeAllTextures();
        engine::SpriteFrameCache::instance().removeSpriteFrames();
        engine::UserDefault::instance().reset();
        engine::FileUtils::instance().reset();
        std::filesystem::remove_all(m_writable);
    }

    void step(double seconds) { director().advance(seconds); }
    void tap(engine::Vec2 at) { events().tap(at); }
    void pressBack() { events().pressKey(engine::KeyCode::Back); }
    static engine::Vec2 centreOf(const engine::Node& node)
    {
        // Taps are given in world coordinates, so the box is the world one and not the node's own,
        // which is relative to its parent.
        const engine::Rect box = node.getWorldBoundingBox();
        return {box.midX(), box.midY()};
    }

    size_t logged(std::string_view text) const { return m_log.count(text); }

private:
    std::filesystem::path m_writable;
    std::unique_ptr<HallStartup> m_hall; // outlives TearDown: screens leaving the scene still reach the hub
    testsupport::LogCapture m_log;
};

} // namespace hall::testing
