/*
 * Checks what connectHallToHost joins together: a test builds a fake Host, picks a platform,
 * scripts or disables PhoneBridge replies, connects, and then reads the values back through the
 * hall's shared objects. The same questions are asked on Android, where the bridge's replies
 * count, and on Windows, where fixed defaults come out instead. Those objects outlive a test, so
 * the fixture puts back what a test changed.
 */
#include "hall/core/HallHostWiring.h"

#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/base/Log.h"
#include "hall/common/HallLog.h"
#include "hall/config/HallConfigMgr.h"
#include "hall/core/TmApiRequest.h"
#include "hall/core/TmAppHelper.h"
#include "host/fake/Host.h"
#include "host/HostObjects.h"
#include "support/StartedHall.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include <unistd.h>

namespace hall {
namespace {

using ::testing::HasSubstr;

class HallHostWiringTest : public ::testing::Test {
protected:
    // The old sink is kept because the sink is global and TearDown has to hand it back.
    void SetUp() override { previous = engine::setLogSink([](std::string_view) {}); }
    void TearDown() override
    {
        // The helper is shared by the whole process; without a fresh one, the next test would
        // start with this test's connection still in it.
        theTmAppHelper() = TmAppHelper();
        engine::setLogSink(previous);
    }
    engine::LogSink previous;
    // Started by the member initialiser, so the hall runs before SetUp silences the log and is
    // destroyed after TearDown.
    std::unique_ptr<HallStartup> hall = testing::startHall();
};

TEST_F(HallHostWiringTest, CatalogueReadsTheHostsAddressAndUser)
{
    host::Host h;
    h.setPlatform(host::Platform::Android);
    h.onCall("PhoneBridge", "getAppChannel", [](const host::HostCall&) { return host::HostValue("XiaoMi"); });
    connectHallToHost();
    EXPECT_EQ(theTmApiRequest().apiBase(), host::theConfigMgr().GetUrl(3, true));
    EXPECT_EQ(theHallConfigMgr().isQDVClient(), host::theConfigMgr().GetAppType() == 1);
    EXPECT_EQ(theTmAppHelper().getAppChannel(), "XiaoMi");
    const std::string global = theTmApiRequest().getGlobalParam();
    EXPECT_THAT(global, HasSubstr("&Uid=" + std::to_string(host::theMyself().GetId())));
    EXPECT_THAT(global, HasSubstr("&Channel=XiaoMi"));
}

TEST_F(HallHostWiringTest, SpmIsKeptInTheUserDefaults)
{
    auto& files = engine::FileUtils::instance();
    const std::string savedWritable = files.getWritablePath();
    // The process id keeps test processes that run side by side out of each other's directory.
    const auto dir = std::filesystem::temp_directory_path() / ("hall-wiring-" + std::to_string(::getpid()));
    files.setWritablePath(dir.string());
    engine::UserDefault::instance().reset();

    host::Host h;
    h.setPlatform(host::Platform::Android);
    h.onCall("PhoneBridge", "getAppSpm", [](const host::HostCall&) { return host::HostValue("spm-42"); });
    connectHallToHost();
    EXPECT_EQ(theTmAppHelper().getSpm(), "spm-42");
    EXPECT_EQ(engine::UserDefault::instance().getStringForKey("appSpm"), "spm-42");
    // Looking for the file shows that the value reached the disk and not just memory.
    EXPECT_TRUE(std::filesystem::exists(dir / engine::UserDefault::kFileName));

    files.setWritablePath(savedWritable);
    engine::UserDefault::instance().reset();
    std::filesystem::remove_all(dir);
}

TEST_F(HallHostWiringTest, MissingBridgeOperationGivesTheDefault)
{
    host::Host h;
    h.setPlatform(host::Platform::Android);
    h.disable("PhoneBridge", "getAppChannel");
    h.disable("PhoneBridge", "getDeviceName");
    connectHallToHost();
    EXPECT_EQ(theTmAppHelper().getAppChannel(), "release");
    EXPECT_EQ(theTmAppHelper().getDeviceName(), "unknown");
}

TEST_F(HallHostWiringTest, DesktopHostGivesDesktopDefaults)
{
    host::Host h;
    h.setPlatform(host::Platform::Windows);
    // The reply is scripted on purpose: "release" below shows that a desktop host's channel does
    // not come from the bridge.
    h.onCall("PhoneBridge", "getAppChannel", [](const host::HostCall&) { return host::HostValue("XiaoMi"); });
    connectHallToHost();
    EXPECT_EQ(theTmAppHelper().getAppChannel(), "release");
    EXPECT_EQ(theTmAppHelper().getDeviceName(), "windows");
}

} // namespace
} // namespace hall
