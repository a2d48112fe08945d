/*
 * Pins the layout data that table views share through ConstDef::Data, and a few constants whose
 * numbers must stay put. Positions that a view publishes later are optional, so a reader can tell
 * "not yet known" from a real zero position.
 */
#include "cardgame/conf/ConstDef.h"
#include "cardgame/conf/ConstDefData.h"
#include "cardgame/conf/GameDefine.h"
#include "cardgame/conf/GameShare.h"

#include <gtest/gtest.h>

using namespace TrelMoor;

TEST(ConstDefData, StartsEmpty)
{
    const ConstDef::Data data;
    for (const engine::Vec2& p : data.OUT_CARD_POS)
        EXPECT_EQ(p, engine::Vec2{});
    EXPECT_FALSE(data.GAME_TIMES_POS.has_value()) << "until the seat panels publish it";
    EXPECT_FALSE(data.ADD_SUB_DATA_POS.has_value()) << "until the info bar publishes it";
    EXPECT_TRUE(data.HAND_CARD_VIEW.expired());
    EXPECT_FALSE(data.getBtmMenuLeft().has_value());
    EXPECT_FALSE(data.btmMenuEdgesOrdered());
}

TEST(ConstDefData, BottomMenuEdgesAreRightEdges)
{
    ConstDef::Data data;
    data.setBtmMenuLeft({100, 0}, {0.5f, 0.5f}, {40, 10});
    // The right edge is x + (1 - anchor x) * width: 100 + 0.5 * 40 = 120.
    EXPECT_FLOAT_EQ(*data.getBtmMenuLeft(), 120);
    EXPECT_FALSE(data.btmMenuEdgesOrdered()); // compared only when both are present
    data.setBtmMenuRight({100, 0}, {0.5f, 0.5f}, {40, 10});
    EXPECT_FLOAT_EQ(*data.getBtmMenuRight(), 120);
    // Both edges are 120 here, and equal edges do not count as ordered.
    EXPECT_FALSE(data.btmMenuEdgesOrdered());
    // With anchor 0 the whole width lies to the right: 300 + 10 = 310, beyond 120.
    data.setBtmMenuRight({300, 0}, {0, 0}, {10, 10});
    EXPECT_TRUE(data.btmMenuEdgesOrdered());
}

TEST(ConstDefData, HandViewIsHeldWeakly)
{
    ConstDef::Data data;
    {
        auto node = engine::Node::create();
        data.HAND_CARD_VIEW = node;
        EXPECT_FALSE(data.HAND_CARD_VIEW.expired());
    }
    // The node's last owner left with the block, so the stored handle must not have kept it alive.
    EXPECT_TRUE(data.HAND_CARD_VIEW.expired());
}

TEST(ConstDef, SharedValues)
{
    EXPECT_EQ(ConstDef::Tags::GAME_NOTOUCHLAYER, ConstDef::Tags::INVITE_FRIEND_LAYER);
    EXPECT_STREQ(ConstDef::TM_FILE_ANI_FANZHUAN2, "TrelMoor/animation/ani_show_card/guangxiao_zuizhong _0.csb");
    EXPECT_EQ(static_cast<int>(ScoreType::AUDITION), 5);
    EXPECT_EQ(static_cast<int>(GTIType::GTI_WEBGAMESERVER), 7);
    EXPECT_EQ(MSGBOX_NO_LAYER_COLOR, 65536);
    EXPECT_EQ(GameShare::CARD_TYPE_THROW_CARD, 8);
    EXPECT_EQ(GameShare::GAME_SCENE_DOUBLE_TIMES, 106);
}
