// What a player sees of the shared dialogs, against stored pictures (TM_UPDATE_GOLDEN=1 writes
// them anew after a deliberate change of look).
#include "hall/ui/DownloadProgressLayer.h"
#include "hall/ui/ReceiveRewardsLayer.h"
#include "hall/ui/SettingLayer.h"
#include "host/fake/FakeMyself.h"

#include "HallUiFixture.h"
#include "engine/render/Image.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Renderer.h"
#include "hall/mgrs/HallEventType.h"
#include "host/GameAppInfo.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace hall {
namespace {

// Renders the scene in software and compares it with a stored PNG. A small share of differing
// channels is allowed, so slight changes in edges or text do not fail a test.
class DialogScreenshotTest : public testing::HallUiFixture {
protected:
    // The running scene at half size, over black, as a screenshot shows it.
    engine::Image screenshot()
    {
        const auto size = director().getWinSize();
        // The conversion cuts off fractions, so a width of 1365 would give 682. The opaque black
        // ground leaves no transparent pixels to compare.
        const int w = int(size.width / 2), h = int(size.height / 2);
        engine::Bitmap picture(w, h, {0, 0, 0, 255});
        engine::Renderer(picture, engine::Renderer::viewTransform(float(h), 0.5f)).render(*scene);
        return picture.toImage();
    }

    void expectLooksLike(const engine::Image& picture, const std::string& name)
    {
        const std::string golden = std::string(TM_TEST_DATA_DIR) + "/hall/screens/" + name;
        // In update mode the new picture is written first and then read back and compared like any
        // other.
        if (std::getenv("TM_UPDATE_GOLDEN")) {
            ASSERT_TRUE(picture.savePng(golden, false));
        }
        std::ifstream in(golden, std::ios::binary);
        std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
        auto expected = engine::Image::fromPng(bytes, engine::Image::Detail::Pixels);
        ASSERT_TRUE(expected) << golden;
        // Both sizes must agree before the loop, which uses one index for the two pixel arrays.
        ASSERT_EQ(expected->width(), picture.width());
        ASSERT_EQ(expected->height(), picture.height());
        size_t off = 0;
        for (size_t i = 0; i < picture.rgba().size(); ++i)
            off += std::abs(int(picture.rgba()[i]) - int(expected->rgba()[i])) > 6;
        EXPECT_LE(off, picture.rgba().size() / 200) << name << ": channels off by more than 6";
    }
};

TEST_F(DialogScreenshotTest, RewardPopUpWithThreeRewards)
{
    RewardList rewards;
    for (int i = 1; i <= 3; ++i) {
        RewardEntry r;
        r.wealth = i * 1000;
        r.name = "reward " + std::to_string(i);
        rewards.push_back(r);
    }
    scene->addChild(ReceiveRewardsLayer::create(rewards));
    // The time must cover the pop animation of all three rewards, or the picture would catch one
    // halfway.
    director().step(1.5); // every item has popped
    expectLooksLike(screenshot(), "receive_rewards.png");
}

TEST_F(DialogScreenshotTest, DownloadDialogAtFortyPercent)
{
    DownloadProgressLayer::open(230);
    director().step(0.3); // popped in
    auto app = std::make_shared<host::GameAppInfo>();
    // The id is the one the dialog was opened for. The event is sent after the pop-in, and one
    // more frame draws the 40 percent.
    app->gameId = 230;
    app->updateStatus = 1;
    app->updatePercent = 40;
    theHallEventMgr().sendUiHandler(HallEventType::EVENT_GAMEAPP_UPDATE_STATUS_CHANGED, app);
    director().stepFrames(1);
    expectLooksLike(screenshot(), "download_progress.png");
}

TEST_F(DialogScreenshotTest, SettingsWithMusicOff)
{
    host().myself().nickname = "Ann";
    // Name and music switch are set before the dialog is created, so it is built with them in
    // place.
    theAudioMgr().setBGMSwitch(false);
    scene->addChild(SettingLayer::create());
    director().step(0.3); // popped in
    expectLooksLike(screenshot(), "settings.png");
}

} // namespace
} // namespace hall
