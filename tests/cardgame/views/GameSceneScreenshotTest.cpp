// What a player sees of the table scene itself (its layers are recording doubles): the ready
// panel, a status tip that has risen and the judge's pause notice, against a stored picture.
#include "GameSceneFixture.h"

#include "engine/render/Image.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Renderer.h"
#include "support/GoldenPicture.h"

#include <gtest/gtest.h>

namespace TrelMoor::testing {
namespace {

class GameSceneScreenshotTest : public GameSceneFixture {};

TEST_F(GameSceneScreenshotTest, ReadyPanelStatusTipAndPauseNotice)
{
    for (const auto& row : GameScene::layerRows())
        defineDouble(std::string(row.module));
    for (const auto& entry : GameScene::factoryTable())
        if (!entry.hallModule)
            defineDouble(std::string(entry.module));
    enter();
    postEvent(GameEvents::EVENT_SHOW_TIP, {"等待其他玩家埋底牌"});
    postEvent(GameEvents::E_EVENT_GAME_PAUSE);
    director().advance(0.5);

    const auto size = director().getWinSize();
    const int w = int(size.width / 2), h = int(size.height / 2);
    engine::Bitmap picture(w, h, {20, 90, 50, 255});
    engine::Renderer(picture, engine::Renderer::viewTransform(float(h), 0.5f)).render(*gameScene);
    const engine::Image image = picture.toImage();
    testsupport::expectLooksLikeGolden(image, std::string(TM_TEST_DATA_DIR) + "/cardgame/screens/table_scene.png", 6,
                                       image.rgba().size() / 200);
}

} // namespace
} // namespace TrelMoor::testing
