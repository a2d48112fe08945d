/*
 * Sharing is driven through a fake plugin that records what it is given and answers with a code
 * the test picks. The tests call share() with or without a record, then read the recorded fields
 * to see defaults and image paths filled in, or collect the codes that reach the callback. Answers
 * can come inside the call or later, in which case pump() has to run before they are looked for.
 * The target platform is process-wide state, so it is put back after each test.
 */
#include "ClientLogicFixture.h"
#include "engine/platform/Application.h"
#include "hall/config/HallConfigMgr.h"
#include "hall/core/AppShare.h"
#include "host/fake/FakePluginMgr.h"

#include <gtest/gtest.h>

namespace hall {
namespace {

class AppShareTest : public testing::ClientLogicFixture {
protected:
    // The application object outlives the test, so a platform set to Windows would otherwise leak
    // into later tests, even when an assertion ended this one early.
    void TearDown() override
    {
        engine::Application::instance().reset();
        ClientLogicFixture::TearDown();
    }
    // Dereferences the plugin pointer, so it must not be called once a test has reset that
    // pointer.
    host::FakeSharePlugin& plugin() { return *host().pluginMgr().sharePlugin; }
};

TEST_F(AppShareTest, WithoutARecordTheDefaultOneIsSharedWithTheAppIcon)
{
    theHallConfigMgr()._webSiteUrl = "https://www.trelmoor.test/";
    theAppShare().share();
    ASSERT_EQ(plugin().shares.size(), 1u);
    const auto& shared = plugin().shares[0];
    for (const char* key : {"title", "description", "text", "content"})
        EXPECT_EQ(shared.at(key), "Tm游戏中心") << key;
    // The configured site address fills all five of these fields, the image URL included.
    for (const char* key : {"titleUrl", "imageUrl", "site", "siteUrl", "url"})
        EXPECT_EQ(shared.at(key), "https://www.trelmoor.test/") << key;
    EXPECT_EQ(shared.at("imagePath"), engine::FileUtils::instance().fullPathForFilename(AppShare::kDefaultImage));
    EXPECT_TRUE(engine::FileUtils::isAbsolutePath(shared.at("imagePath")));
}

TEST_F(AppShareTest, ImagePathsResolveAndAFullPathStaysAsItIs)
{
    struct Case {
        std::string given;
        std::string shared;
    };
    const std::string screenshot = "/tmp/trelmoor-not-written-yet/screenshot.png";
    // A relative name that is found becomes its full path. An absolute path passes through
    // although no such file exists yet. A relative name that is not found goes out unchanged and
    // is logged.
    const Case cases[] = {
        {"share/share_img.png", engine::FileUtils::instance().fullPathForFilename("share/share_img.png")},
        {screenshot, screenshot},
        {"share/missing.png", "share/missing.png"},
    };
    for (const Case& c : cases) {
        theAppShare().share(AppShare::Record{{"imagePath", c.given}, {"type", "2"}});
        EXPECT_EQ(plugin().shares.back().at("imagePath"), c.shared) << c.given;
        EXPECT_EQ(plugin().shares.back().at("type"), "2");
    }
    EXPECT_GE(logged("share/missing.png"), 1u);
}

TEST_F(AppShareTest, OnWindowsOrWithoutAPluginNothingIsSharedAndNoResultComes)
{
    int results = 0;
    engine::Application::instance().setTargetPlatform(engine::TargetPlatform::Windows);
    EXPECT_FALSE(theAppShare().hasAppShare());
    theAppShare().share(std::nullopt, [&](int, const std::string&) { ++results; });
    engine::Application::instance().reset();

    // The platform was put back just before, so from here the absent plugin is the sole reason for
    // refusing.
    host().pluginMgr().sharePlugin.reset();
    EXPECT_FALSE(theAppShare().hasAppShare());
    theAppShare().share(std::nullopt, [&](int, const std::string&) { ++results; });
    // Gives a delayed result the chance to arrive, without which the zero below would prove
    // little.
    pump();
    EXPECT_EQ(results, 0);
    EXPECT_EQ(host().calls().count("SharePlugin", "share"), 0u);
}

TEST_F(AppShareTest, APluginThatAnswersInsideTheCallReachesTheCallback)
{
    EXPECT_TRUE(theAppShare().hasAppShare());
    // The answer comes before share() returns, so the callback has to be in place before the
    // plugin is called. No pump is needed before the codes are checked.
    plugin().answerInsideCall = true;
    plugin().nextCode = AppShare::kShareCancel;
    std::vector<int> codes;
    theAppShare().share(std::nullopt, [&](int code, const std::string&) { codes.push_back(code); });
    EXPECT_EQ(codes, std::vector<int>{AppShare::kShareCancel});

    plugin().answerInsideCall = false;
    theAppShare().share(); // no callback: the earlier one hears nothing of this share
    // Delivers the second share's delayed answer. The list still holding one code shows that the
    // first callback was let go.
    pump();
    EXPECT_EQ(codes, std::vector<int>{AppShare::kShareCancel});
}

} // namespace
} // namespace hall
