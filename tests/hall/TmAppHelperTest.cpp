/*
 * Runs TmAppHelper against a scripted native bridge and an in-memory defaults store, for the
 * Other, Android and Apple platforms. A test puts the native answers in place, builds the helper
 * from native.call() and store(), then compares both the returned values and the recorded call
 * lines. A method without a scripted answer counts as a failed native call, which is how the
 * fallback values are reached. Both callables capture the fixture, so the helper has to stay local
 * to the test body.
 */
#include "hall/core/TmAppHelper.h"

#include "engine/base/Log.h"
#include "hall/common/HallLog.h"

#include <gtest/gtest.h>

#include <map>

namespace hall {
namespace {

using P = TmAppHelper::Platform;

// The lambda from call() keeps a pointer to this object, so answers added after the helper was
// built still take effect, and the object must outlive the helper.
struct FakeNative {
    std::map<std::string, TmAppHelper::Value, std::less<>> answers;
    std::vector<std::string> calls;
    TmAppHelper::NativeCall call()
    {
        return [this](std::string_view method, std::string_view signature, const std::vector<std::string>& args)
                   -> std::optional<TmAppHelper::Value> {
            std::string line = std::string(method) + std::string(signature);
            for (const auto& a : args)
                line += "|" + a;
            // Recorded before the lookup, so failed calls are counted too; the test of the failed
            // channel relies on that.
            calls.push_back(line);
            auto it = answers.find(method);
            if (it == answers.end())
                return std::nullopt;
            return it->second;
        };
    }
};

class TmAppHelperTest : public ::testing::Test {
protected:
    void SetUp() override { previous = engine::setLogSink([](std::string_view) {}); }
    void TearDown() override { engine::setLogSink(previous); }
    engine::LogSink previous;
    FakeNative native;
    std::map<std::string, std::string, std::less<>> defaults;
    TmAppHelper::Defaults store()
    {
        // A key that is absent reads as an empty string, so the helper can't tell it from a stored
        // empty one.
        return {[this](std::string_view k) { auto it = defaults.find(k); return it == defaults.end() ? std::string() : it->second; },
                [this](std::string_view k, const std::string& v) { defaults[std::string(k)] = v; }};
    }
};

TEST_F(TmAppHelperTest, DesktopGivesDefaultsWithoutCalls)
{
    TmAppHelper helper(P::Other, native.call(), store());
    EXPECT_EQ(helper.getAppChannel(), "release");
    EXPECT_EQ(helper.getDeviceName(), "windows");
    EXPECT_EQ(helper.getMacAddress(), "02:00:00:00:00:00");
    EXPECT_EQ(helper.getSpm(), "");
    EXPECT_EQ(helper.getStringFromClipboard(), "");
    EXPECT_EQ(helper.getLatitude(), 0);
    EXPECT_FALSE(helper.statrDownloadApk("http://x"));
    EXPECT_FALSE(helper.openWechat());
    EXPECT_TRUE(native.calls.empty());
}

TEST_F(TmAppHelperTest, AndroidChannelIsAskedOnce)
{
    native.answers["getAppChannel"] = std::string("XiaoMi");
    TmAppHelper helper(P::Android, native.call(), store());
    EXPECT_EQ(helper.getAppChannel(), "XiaoMi");
    EXPECT_EQ(helper.getAppChannel(), "XiaoMi");
    EXPECT_EQ(native.calls, std::vector<std::string>{"getAppChannel()Ljava/lang/String;"});
}

TEST_F(TmAppHelperTest, FailedChannelStaysReleaseForTheRun)
{
    TmAppHelper helper(P::Android, native.call(), store());
    EXPECT_EQ(helper.getAppChannel(), "release");
    // The answer arrives too late: the fallback of the first failed call is already kept, and the
    // count of one call proves there was no retry.
    native.answers["getAppChannel"] = std::string("XiaoMi");
    EXPECT_EQ(helper.getAppChannel(), "release");
    EXPECT_EQ(native.calls.size(), 1u);
}

TEST_F(TmAppHelperTest, SpmCachedInUserDefaults)
{
    defaults["appSpm"] = "stored";
    TmAppHelper helper(P::Android, native.call(), store());
    EXPECT_EQ(helper.getSpm(), "stored");
    EXPECT_TRUE(native.calls.empty());

    // Emptying the store makes the same helper ask the bridge, and the answer is then written back
    // under appSpm.
    defaults.clear();
    native.answers["getAppSpm"] = std::string("fresh");
    EXPECT_EQ(helper.getSpm(), "fresh");
    EXPECT_EQ(defaults["appSpm"], "fresh");
}

TEST_F(TmAppHelperTest, AppleHasOnlyItsWiredCalls)
{
    native.answers["getDeviceName"] = std::string("iPhone");
    // Scripted to succeed on purpose: the false result below then shows that the bridge wasn't
    // asked, not that it failed.
    native.answers["isInstallApp"] = true;
    native.answers["getLatitude"] = 22.5;
    TmAppHelper helper(P::Apple, native.call(), store());
    EXPECT_EQ(helper.getDeviceName(), "iPhone");
    EXPECT_EQ(helper.getLatitude(), 22.5);
    EXPECT_FALSE(helper.isInstalApp("com.tencent.mm")); // not wired on Apple
    EXPECT_EQ(helper.getSpm(), "");
    // On Apple the signature is empty, so the lines hold bare method names.
    EXPECT_EQ(native.calls, (std::vector<std::string>{"getDeviceName", "getLatitude"}));
}

TEST_F(TmAppHelperTest, AndroidArgumentsAndFailures)
{
    native.answers["isInstallApp"] = true;
    native.answers["statrDownloadApk"] = true;
    TmAppHelper helper(P::Android, native.call(), store());
    EXPECT_TRUE(helper.openWechat());
    EXPECT_TRUE(helper.statrDownloadApk("http://d/x.apk"));
    EXPECT_EQ(helper.getMacAddress2(), "02:00:00:00:00:00"); // failed call
    EXPECT_EQ(helper.getDeviceName(), "unknown");
    // Indexes follow the order of the calls above; openWechat shows up as an install check for the
    // package name.
    EXPECT_EQ(native.calls[0], "isInstallApp(Ljava/lang/String;)Z|com.tencent.mm");
    EXPECT_EQ(native.calls[1], "statrDownloadApk(Ljava/lang/String;)Z|http://d/x.apk");
}

} // namespace
} // namespace hall
