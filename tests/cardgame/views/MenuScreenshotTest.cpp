// What a player sees of the table menu opened, with the settings panel on it, against a stored
// picture (the other table layers are recording doubles).
#include "GameSceneFixture.h"

#include "cardgame/conf/ConstDef.h"
#include "cardgame/views/GameSetLayer.h"
#include "cardgame/views/MenuLayer.h"

#include "engine/render/Image.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Widget.h"
#include "support/GoldenPicture.h"

#include <gtest/gtest.h>

namespace TrelMoor::testing {
namespace {

class MenuScreenshotTest : public GameSceneFixture {};

TEST_F(MenuScreenshotTest, OpenMenuWithTheSettingsPanel)
{
    // The doubles must be defined before enter(), which builds the layers; only the menu keeps its
    // real module, so changes to the other layers do not alter the picture.
    for (const auto& row : GameScene::layerRows())
        if (row.module != std::string_view(ModuleName::MenuLayer))
            defineDouble(std::string(row.module));
    defineDouble(ModuleName::TrumpNode);
    enter();
    auto menu = std::dynamic_pointer_cast<MenuLayer>(gameScene->getChildByTag(ConstDef::Tags::MENU_LAYER));
    ASSERT_TRUE(menu);
    events().tap(menu->widget("btn_down")->getWorldPosition());
    // Added directly because tapping btn_set would close the menu, and the picture needs both.
    menu->addChild(GameSetLayer::create(loader));
    director().stepFrames(1);

    const auto size = director().getWinSize();
    // The picture is half the window's size, so the divisor here and the 0.5 scale of the view
    // transform must change together.
    const int w = int(size.width / 2), h = int(size.height / 2);
    engine::Bitmap picture(w, h, {20, 90, 50, 255});
    engine::Renderer(picture, engine::Renderer::viewTransform(float(h), 0.5f)).render(*gameScene);
    const engine::Image image = picture.toImage();
    // The last argument grows with the picture: one two-hundredth of the length of its RGBA data.
    testsupport::expectLooksLikeGolden(image, std::string(TM_TEST_DATA_DIR) + "/cardgame/screens/table_menu.png", 6,
                                       image.rgba().size() / 200);
}

} // namespace
} // namespace TrelMoor::testing
