// What a player sees of the hand in its one-row and two-row styles, against stored pictures.
#include "CardWidgetFixture.h"

#include "engine/render/Image.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Renderer.h"

#include "support/GoldenPicture.h"

#include <gtest/gtest.h>

namespace TrelMoor::testing {
namespace {

class CardViewScreenshotTest : public CardWidgetFixture {
protected:
    // The running scene at half size, over a green table.
    engine::Image screenshot()
    {
        const auto size = director().getWinSize();
        // The size is halved here and the view transform scales by 0.5; the two must change
        // together or the picture crops the scene or leaves a margin.
        const int w = int(size.width / 2), h = int(size.height / 2);
        engine::Bitmap picture(w, h, {20, 90, 50, 255});
        engine::Renderer(picture, engine::Renderer::viewTransform(float(h), 0.5f)).render(*scene);
        return picture.toImage();
    }
    void expectLooksLike(const engine::Image& picture, const std::string& name)
    {
        testsupport::expectLooksLikeGolden(picture, std::string(TM_TEST_DATA_DIR) + "/cardgame/screens/" + name, 6,
                                           picture.rgba().size() / 200);
    }
};

TEST_F(CardViewScreenshotTest, HandInOneRowAndInTwoRows)
{
    auto view = handView(25);
    view->setPosition(682, 130);
    view->setCardsShoot(8, 10, true);
    view->getCardSprite(20)->setDisabled(true);
    // Layout and raised cards settle on the next frame, so one is run before drawing.
    director().stepFrames(1);
    expectLooksLike(screenshot(), "hand_one_row.png");

    const float width = 1200;
    view->setMaxWidth(width);
    // Equal bounds fix the step at 2 * 1200 / 34, about 70.6. Seventeen steps fill 1200, so the
    // rows hold 18 and 16 cards.
    view->setMaxHoriSpace(2 * width / 34);
    view->setMinHoriSpace(2 * width / 34);
    view->setMinVertSpace(159 + 30);
    view->setMaxVertSpace(159);
    view->setPosition(682, 300);
    view->setCards(hand(34));
    // Reused sprites keep their raised state across setCards, so the cards raised for the first
    // picture are lowered by hand.
    view->setCardsShoot(8, 10, false);
    view->setCardsShoot(20, 22, true);
    director().stepFrames(1);
    expectLooksLike(screenshot(), "hand_two_rows.png");
}

} // namespace
} // namespace TrelMoor::testing
