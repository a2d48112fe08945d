// What a player sees of the hand result once its details are in, against a stored picture.
#include "TableViewFixture.h"

#include "cardgame/CardGameModules.h"
#include "cardgame/views/GameResultLayer.h"

#include "support/GameDataProbe.h"
#include "support/GoldenPicture.h"

#include <gtest/gtest.h>

namespace TrelMoor::testing {
namespace {

// Fills the store with a finished hand, opens the result layer on it and compares a half-size
// picture of the scene with the stored one.
class GameResultScreenshotTest : public TableViewFixture {};

TEST_F(GameResultScreenshotTest, AWonHandWithASmallSweep)
{
    openTable();
    DealResultData data;
    data.score = {120, -120, 120, -120};
    data.gameScore = 35;
    // The result and the seat facts below are in the store before the layer is opened.
    TrelMoor::GameDataProbe::state(store())._gameResult = GameResult{0, data};
    TrelMoor::GameDataProbe::state(store())._bankerViewId = 1;
    TrelMoor::GameDataProbe::state(store())._bankerMainValue = 6;
    TrelMoor::GameDataProbe::state(store())._playerMainValue = 3;
    TrelMoor::GameDataProbe::state(store())._awardTicket = 2;
    // View ids run from 1 to 4, so the names are P1 to P4.
    for (int v = 1; v <= 4; ++v)
        TrelMoor::GameDataProbe::state(store())._userData[v].nickName = "P" + std::to_string(v);
    TrelMoor::GameDataProbe::state(store())._isBankruptcy[2] = true;
    auto layer = openLayer<GameResultLayer>(ModuleName::GameResultLayer, {}, 1);
    ASSERT_TRUE(layer);
    // Time has to pass before the picture is taken, so that it shows the details.
    director().advance(2);

    const auto image = testsupport::halfSizePicture(*scene, {20, 90, 50, 255});
    // The last argument grows with the picture: 100 by 100 pixels at four bytes each gives 40000 /
    // 200 = 200.
    testsupport::expectLooksLikeGolden(image, std::string(TM_TEST_DATA_DIR) + "/cardgame/screens/hand_result.png", 6,
                                       image.rgba().size() / 200);
}

} // namespace
} // namespace TrelMoor::testing
