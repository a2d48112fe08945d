// What a player sees of the shop's screens, against stored pictures (TM_UPDATE_GOLDEN=1 writes
// them anew after a deliberate change of look).
#include "RechargeFixture.h"

#include "hall/ui/FirstRechargeLayer.h"
#include "hall/ui/RechargeWealthPanel.h"
#include "support/GoldenPicture.h"

namespace hall::testing {
namespace {

class RechargeScreenshotTest : public RechargeFixture {
protected:
    void expectLooksLike(const std::string& name)
    {
        testsupport::expectLooksLikeGolden(testsupport::halfSizePicture(*scene, {0, 0, 0, 255}),
                                           std::string(TM_TEST_DATA_DIR) + "/hall/screens/" + name, 6,
                                           683 * 384 * 4 / 200);
    }
};

TEST_F(RechargeScreenshotTest, WealthPanelWithTheSampleProducts)
{
    auto panel = RechargeWealthPanel::create({1100, 520});
    panel->setPosition(132, 100);
    scene->addChild(panel);
    director().stepFrames(2);
    expectLooksLike("recharge_wealth_panel.png");
}

// The packaged first-recharge offer with a button for each of the stand-in's two plug-ins.
TEST_F(RechargeScreenshotTest, FirstRechargeOfferWithTwoPayButtons)
{
    usePlugins(2);
    scene->addChild(FirstRechargeLayer::create());
    step(0.5); // popped in
    expectLooksLike("first_recharge_layer.png");
}

} // namespace
} // namespace hall::testing
