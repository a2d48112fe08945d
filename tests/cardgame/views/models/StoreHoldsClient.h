// What the table-state store must hold once it and the table client have handled a message: the
// client's state, seat by seat in views.
#pragma once

#include "cardgame/conf/GameShare.h"
#include "cardgame/models/core/GameClient.h"
#include "cardgame/models/core/GameLogic.h"
#include "cardgame/views/models/GameData.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace TrelMoor::testing {

inline void expectStoreHoldsClient(GameData& s, GameClient& c, const std::string& where)
{
    SCOPED_TRACE(where);
    auto view = [&](uint16_t chair) { return s.viewOfChair(chair); };
    // While the doubling runs, the client's choices change without an event; the store
    // takes them with the final result.
    const bool doubling = c.GetGameScene() == GameShare::GAME_SCENE_DOUBLE_TIMES;
    for (uint16_t v = 1; v <= 4; ++v) {
        const uint16_t chair = s.chairOfView(v);
        ASSERT_LT(chair, 4);
        EXPECT_EQ(s.handCards()[v], c.GetHandCards(chair)) << "hand of view " << v;
        EXPECT_EQ(s.outCards()[v], c.GetOutCards()[chair]) << "trick of view " << v;
        EXPECT_EQ(s.userAllOutCards()[v], c.GetUserAllOutCards(chair)) << "played cards of view " << v;
        if (!doubling) {
            EXPECT_EQ(s.doubleTimesGameTimes()[v], int(c.GetDoubleGameTimes(chair))) << "multiplier of view " << v;
        }
        EXPECT_EQ(s.isDelegate()[v], c.GetDelegatedChairid(chair)) << "automatic play of view " << v;
    }
    EXPECT_EQ(s.turnOutViewId(), view(c.GetTurnOutChairId()));
    EXPECT_EQ(s.turnWinViewId(), view(c.GetTurnWinChairId()));
    EXPECT_EQ(s.bankerViewId(), view(c.GetBankerChairID()));
    EXPECT_EQ(s.callCardViewId(), view(c.GetCallCardChairID()));
    EXPECT_EQ(s.callCards(), c.GetCallCards());
    EXPECT_EQ(s.firstOutViewId(), view(c.GetFirstOutCardChairId()));
    EXPECT_EQ(s.winCards(), c.GetWinScoreCards());
    EXPECT_EQ(s.mainValue(), c.logic().GetMainValue());
    if (!s.isGameEnding()) {
        EXPECT_EQ((std::array<uint8_t, 2>{uint8_t(s.lastMainValue()[0]), uint8_t(s.lastMainValue()[1])}),
            c.GetMainCardValue());
    }
    EXPECT_EQ(s.bankerMainValue(), c.GetBankerMainCardValue());
    EXPECT_EQ(s.playerMainValue(), c.GetPlayerMainCardValue());
    // A bury is recorded by the client as the bottom when it is sent, before the burial is
    // announced.
    const int scene = c.GetGameScene();
    if (scene != GameShare::GAME_SCENE_FANZHU && scene != GameShare::GAME_SCENE_HIDECARD) {
        EXPECT_EQ(s.hideCards(), c.GetHideCards());
    }
    if (!doubling) {
        EXPECT_EQ(s.gameTimes(), c.GetGameTimes());
    }
    EXPECT_EQ(s.winScore(), c.GetWinScore());
    EXPECT_EQ(s.punishScore(), c.GetPunishScore());
}

} // namespace TrelMoor::testing
