// The in-game quests on the program's start-up and the simulated servers: the table fetches the
// player's quests from the web API, and a deal that ends a novice stage turns the corner widget
// into the treasure box.
#include "ClientSessionFixture.h"

#include "cardgame/views/GameScene.h"
#include "cardgame/views/task/GameTaskLayer.h"
#include "cardgame/views/task/TaskManager.h"
#include "cardgame/views/task/TaskWidget.h"
#include "engine/ui/ScrollView.h"
#include "hall/ui/HallScene.h"
#include "hall/ui/RoomScene.h"
#include "sim/lobby/SimLobby.h"

#include <gtest/gtest.h>

namespace {

class TableQuestsSessionTest : public testsupport::ClientSessionFixture {
protected:
    static std::shared_ptr<TrelMoor::GameTaskLayer> corner()
    {
        auto scene = running();
        return scene ? std::dynamic_pointer_cast<TrelMoor::GameTaskLayer>(scene->getChildByName("GameTaskLayer")) : nullptr;
    }
    static bool shows(int type)
    {
        auto host = corner();
        auto widget = host ? host->widget(type) : nullptr;
        return widget && widget->isVisible();
    }
};

TEST_F(TableQuestsSessionTest, ADealThatEndsANoviceStageShowsTheTreasureBox)
{
    auto guest = running()->findDescendantByName("guest_login_btn");
    ASSERT_TRUE(guest && app::tapWhereShown(*guest));
    ASSERT_TRUE(waitFor([] { return hall::HallScene::running() != nullptr; }));
    director().advance(0.5);
    if (auto guide = running()->getChildByName("NoviceBootLayer")) {
        ASSERT_TRUE(app::tapWhereShown(*guide->findDescendantByName("goto_hall_btn")));
    }
    director().advance(0.5);
    auto hall = hall::HallScene::running();
    ASSERT_TRUE(app::tapWhereShown(*hall->gamePanel()->findDescendantByName("fGame_panel")->findDescendantByName("main_btn")));
    director().advance(0.5);
    ASSERT_TRUE(app::tapWhereShown(*hall->gamePanel()->findDescendantByName("row_0")->findDescendantByName("main_btn")));
    director().advance(0.5);
    ASSERT_TRUE(app::tapWhereShown(*hall->roomList()->rooms()->findDescendantByName("room_1")));
    for (int i = 0; i < 60 && !std::dynamic_pointer_cast<TrelMoor::GameScene>(running()); ++i)
        director().advance(0.1);
    ASSERT_TRUE(corner()) << "the table's corner widgets";

    // The quest in progress (the wins quest) shows the more-benefits button.
    ASSERT_TRUE(waitFor([] { return shows(TrelMoor::TaskManager::kActiveMore); }));
    EXPECT_FALSE(shows(TrelMoor::TaskManager::kActiveBox));

    auto table = m_client->lobby().tableOf(1);
    ASSERT_TRUE(table);
    table->setPlayerAuto(true);
    // On a first visit the first tap closes the table's one-time tip.
    for (int i = 0; i < 3; ++i) {
        auto ready = running()->findDescendantByName("btn_ready");
        if (!ready || !ready->isVisibleInTree())
            break;
        app::tapWhereShown(*ready);
        director().advance(0.5);
    }
    const double limit = director().getTotalTime() + 1800;
    while (table->handsPlayed() < 1 && director().getTotalTime() < limit)
        director().advance(1);
    ASSERT_EQ(table->handsPlayed(), 1) << "a deal played to its end; phase " << table->phase() << " at "
                                       << director().getTotalTime() << " of " << limit;
    director().stepFrames(2);
    EXPECT_TRUE(shows(TrelMoor::TaskManager::kActiveBox)) << "the first novice stage waits to be collected";
}

} // namespace
