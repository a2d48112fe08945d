// The guide-flow page: rows by the app's channel, the rows not available yet, and the browser.
#include "hall/RechargeFixture.h"

#include "engine/platform/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "hall/init/HallStartup.h"
#include "hall/common/ModuleRegistry.h"
#include "host/fake/FakePhoneBridge.h"
#include "plugin/PluginModules.h"
#include "plugin/tmPluginGuideFlow/GuideFlowLayer.h"

#include <gtest/gtest.h>

namespace plugin {
namespace {

using Json = nlohmann::json;
using Row = GuideFlowLayer::Row;

// Opens the guide-flow page through the module registry for a chosen channel and reads the result
// from named widgets and from the addresses the Application recorded as opened.
class GuideFlowLayerTest : public hall::testing::RechargeFixture {
protected:
    void SetUp() override
    {
        RechargeFixture::SetUp();
        // The Application is one shared instance that outlives a test, so it is reset on both
        // sides to keep one test's state out of the next.
        engine::Application::instance().reset();
        plugin::registerModules(hall::theModuleRegistry());
    }
    void TearDown() override
    {
        engine::Application::instance().reset();
        RechargeFixture::TearDown();
    }
    std::shared_ptr<GuideFlowLayer> open(const std::string& channel)
    {
        // The channel has to be in the phone bridge before the page is made, because the page
        // chooses its rows by it.
        host().phoneBridge().values["getAppChannel"] = channel;
        auto page = std::dynamic_pointer_cast<GuideFlowLayer>(
            hall::theModuleRegistry().require<hall::Screen>("plugin.tmPluginGuideFlow.src.GuideFlowLayer"));
        EXPECT_TRUE(page);
        scene->addChild(page);
        step(0.5);
        return page;
    }
    static std::shared_ptr<engine::ListView> list(const std::shared_ptr<GuideFlowLayer>& page)
    {
        return std::dynamic_pointer_cast<engine::ListView>(page->findDescendantByName("game_list"));
    }
    static std::string textOf(const engine::NodePtr& under, std::string_view path)
    {
        auto text = std::dynamic_pointer_cast<engine::Text>(under->findDescendantByPath(path));
        return text ? text->getString() : "<none>";
    }
    static std::shared_ptr<engine::Button> button(const engine::NodePtr& under, std::string_view path)
    {
        return std::dynamic_pointer_cast<engine::Button>(under->findDescendantByPath(path));
    }
    static const std::vector<std::string>& opened() { return engine::Application::instance().openedUrls(); }
};

TEST_F(GuideFlowLayerTest, ChannelsAreMatchedByContainmentAndTheLastMatchDownloads)
{
    // The order of the channel entries matters: "release_huawei" contains both "release" and
    // "huawei", and the later entry wins, giving address 2. The order inside the channel string
    // does not matter, as "huawei_release" gives address 2 as well.
    const Row row{"游戏", "", "", "", false, {{"release", "https://a.test/1"}, {"huawei", "https://a.test/2"}, {"xiaomi", "https://a.test/3"}}};
    const std::pair<std::string, std::string> cases[] = {
        {"release", "https://a.test/1"},
        {"release_huawei", "https://a.test/2"}, // both occur: the later entry
        {"huawei_release", "https://a.test/2"},
        {"oppo", ""},
        {"", ""},
    };
    for (const auto& [channel, url] : cases) {
        // keeps and downloadUrl must agree: a row is kept exactly when some entry gives it an
        // address. The empty channel contains no entry's name, so it keeps nothing.
        EXPECT_EQ(GuideFlowLayer::keeps(row, channel), !url.empty()) << channel;
        EXPECT_EQ(GuideFlowLayer::downloadUrl(row, channel), url) << channel;
    }
    // Of the four entries, "a" stays although its channel list is empty, "b" has no list and goes,
    // "c" stays, and the bare 5 is skipped. That leaves two rows, with "c" at index 1.
    const auto rows = GuideFlowLayer::readRows(Json::parse(R"({"guideFlow":[{"name":"a","channels":[]},{"name":"b"},
        {"name":"c","enable":true,"channels":[{"channel":"x","url":"u"}]}, 5]})"));
    ASSERT_EQ(rows.size(), 2u) << "a row without channels is dropped";
    EXPECT_TRUE(rows[1].enable);
    EXPECT_TRUE(GuideFlowLayer::readRows(Json::parse(R"({"other":[]})")).empty());
}

TEST_F(GuideFlowLayerTest, OnlyWebAddressesOpenInTheBrowser)
{
    const std::pair<const char*, bool> cases[] = {
        {"https://dl.test/a.apk", true}, {"HTTP://dl.test/a.apk", true}, {"http://dl.test", true},
        {"file:///sdcard/a.apk", false}, {"intent://scan#Intent;end", false}, {"tmgame://goto_recharge?", false},
        {"javascript:alert(1)", false},  {"", false},                      {"dl.test/a.apk", false},
        {"https:dl.test", false},
    };
    for (const auto& [url, opens] : cases)
        EXPECT_EQ(GuideFlowLayer::opensInBrowser(url), opens) << url;
}

TEST_F(GuideFlowLayerTest, TheChannelsRowsListedAndTheFirstOnTop)
{
    auto page = open("release");
    auto rows = list(page);
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->getItemCount(), 2u) << "the xiaomi row is left out";
    auto first = rows->getItem(0);
    EXPECT_EQ(textOf(first, "name_text"), "欢乐斗地主");
    EXPECT_TRUE(first->findDescendantByName("icon_img")->isVisible());
    EXPECT_FALSE(first->findDescendantByName("soon_img")->isVisible());
    EXPECT_EQ(textOf(page, "top_panel/title_text"), "欢乐斗地主");
    auto top = button(page, "top_panel/download_btn");
    ASSERT_TRUE(top && top->isEnabled());

    // A row not available yet: coming soon, no downloads, but it still fills the top panel.
    auto later = rows->getItem(1);
    EXPECT_EQ(textOf(later, "name_text"), GuideFlowLayer::kComingSoon);
    EXPECT_TRUE(later->findDescendantByName("soon_img")->isVisible());
    EXPECT_FALSE(later->findDescendantByName("icon_img")->isVisible());
    EXPECT_FALSE(later->findDescendantByName("download_text")->isVisible());
    EXPECT_FALSE(button(later, "download_btn")->isEnabled());
    tapWidget(later);
    EXPECT_EQ(textOf(page, "top_panel/title_text"), "开心麻将");
    EXPECT_EQ(textOf(page, "top_panel/detail_text"), "地方麻将玩法合集，即将上线，敬请期待。");
    EXPECT_EQ(std::dynamic_pointer_cast<engine::ImageView>(page->findDescendantByPath("top_panel/max_icon_img"))->getRenderFile().name(),
              "plugin/tmPluginGuideFlow/res/images/max_mj.png");
    // The top panel has one download button shared by all rows, so choosing an unavailable row
    // switches off the very button that was enabled above.
    EXPECT_FALSE(top->isEnabled());
    EXPECT_TRUE(opened().empty());

    // Tapping the first row puts it back on top and so enables the top button again; without this
    // the next tap would reach a disabled button. The top button and the row's own button then
    // each open the same address, hence two equal entries.
    tapWidget(first);
    tapWidget(top);
    tapWidget(button(first, "download_btn"));
    EXPECT_EQ(opened(), (std::vector<std::string>{"https://dl.trelmoor.test/ddz/release.apk",
                                                  "https://dl.trelmoor.test/ddz/release.apk"}));
    EXPECT_TRUE(page->getParent()) << "the page stays";
}

TEST_F(GuideFlowLayerTest, AChannelNoRowNamesGivesAnEmptyPage)
{
    auto page = open("oppo");
    EXPECT_EQ(list(page)->getItemCount(), 0u);
    EXPECT_EQ(textOf(page, "top_panel/title_text"), "");
    EXPECT_FALSE(page->findDescendantByPath("top_panel/max_icon_img")->isVisible());
    EXPECT_FALSE(button(page, "top_panel/download_btn")->isEnabled());
}

// The rows are data: an address that is no web page never reaches the browser.
TEST_F(GuideFlowLayerTest, ANonWebAddressIsNotOpened)
{
    Json rows = {{"guideFlow", Json::array()}};
    for (const char* url : {"tmgame://goto_recharge?", "file:///sdcard/a.apk", "intent://x#Intent;end"})
        rows["guideFlow"].push_back({{"name", "游戏"}, {"channels", {{{"channel", "release"}, {"url", url}}}}});
    // The rows file is replaced before the page opens, since the page fills its list from it while
    // opening.
    resFile(GuideFlowLayer::kRowsFile, rows);
    auto page = open("release");
    // All three rows are listed because their channel matches. The address is judged only when a
    // download button is tapped, which is why each tap logs one refusal.
    ASSERT_EQ(list(page)->getItemCount(), 3u);
    for (size_t i = 0; i < 3; ++i)
        tapWidget(button(list(page)->getItem(i), "download_btn"));
    EXPECT_TRUE(opened().empty());
    EXPECT_EQ(logged("only http and https addresses open in the browser"), 3u);
}

} // namespace
} // namespace plugin
