// The card-row viewers, the multiplier history and the deal-end panels in the real table scene:
// made by its tag factory and its layer stack, and the deal's end run through to the result's close.
#include "GameSceneFixture.h"
#include "support/GameDataProbe.h"

#include "cardgame/conf/ConstDef.h"
#include "cardgame/models/CardView.h"
#include "cardgame/models/ExtCardView.h"
#include "cardgame/models/core/GameOpcode.h"
#include "cardgame/views/BottomCardLayer.h"
#include "cardgame/views/EndCardUI.h"
#include "cardgame/views/GameResultLayer.h"
#include "cardgame/views/GameTimesIntro.h"
#include "cardgame/views/LastTurnLayer.h"
#include "cardgame/views/models/GameData.h"

#include "engine/nodes/SpriteFrameCache.h"
#include "engine/nodes/TextureCache.h"
#include "engine/ui/ListView.h"
#include "cardgame/models/core/GameProtocolDecoder.h"
#include "sim/table/TableMessages.h"

#include <gtest/gtest.h>

namespace TrelMoor::testing {
namespace {

namespace Tags = ConstDef::Tags;
namespace E = GameEvents;

// Adds the card, count and result sprite sheets to the scene fixture, and looks up the scene's
// children by tag and type.
class CardRowSceneTest : public GameSceneFixture {
protected:
    void SetUp() override
    {
        // The base fixture is set up before the sheets are loaded, and teardown runs the other
        // way: the scene's fixture first, then the caches. Those caches are shared by the whole
        // process, so whatever stayed in them would carry over into the next test.
        GameSceneFixture::SetUp();
        auto& frames = engine::SpriteFrameCache::instance();
        for (const char* sheet : {"TrelMoor/images/card_hand/card_hand.plist", "TrelMoor/images/card_desk/card_desk.plist",
                                  "TrelMoor/images/card/card-29603.plist", "TrelMoor/plist/count.plist",
                                  "TrelMoor/plist/result.plist"})
            ASSERT_TRUE(frames.addSpriteFramesWithFile(sheet)) << sheet;
        ExtCardView::initSpriteFrameWithFile(ConstDef::TM_FILE_CARD_NORMAL);
    }
    void TearDown() override
    {
        GameSceneFixture::TearDown();
        ExtCardView::purgeFrameCache();
        engine::SpriteFrameCache::instance().removeSpriteFrames();
        engine::TextureCache::instance().removeAllTextures();
    }
    template <class T>
    std::shared_ptr<T> child(int tag) const
    {
        // Null means either that no child has the tag or that the child is of another type. Tests
        // that expect a layer to be gone therefore first find it with the same tag and type.
        return std::dynamic_pointer_cast<T>(gameScene->getChildByTag(tag));
    }
};

TEST_F(CardRowSceneTest, TheHistoryStandsInTheStackAndTheViewersComeFromTheFactory)
{
    enter();
    // The history already exists, hidden, once the table is entered, and its event merely shows
    // it. The two viewers below appear only after a create event naming their tag.
    auto intro = child<GameTimesIntro>(Tags::GAME_TIMES_INTRO);
    ASSERT_TRUE(intro);
    EXPECT_EQ(intro->getLocalZOrder(), 1);
    EXPECT_FALSE(intro->isVisible());
    postEvent(E::E_EVENT_SHOW_INTRO);
    EXPECT_TRUE(intro->isVisible());

    // The store is filled before the create event, since the row is checked as soon as the layer
    // exists.
    TrelMoor::GameDataProbe::state(store())._lastOutCards[2] = {0x11, 0x12};
    postEvent(E::EVENT_CREATE_LAYER, BusPayload::CreateLayer{.tag = Tags::LAST_TURN_LAYER});
    auto last = child<LastTurnLayer>(Tags::LAST_TURN_LAYER);
    ASSERT_TRUE(last);
    EXPECT_EQ(last->rowOf(2)->getCardCount(), 2);
    EXPECT_EQ(last->getLocalZOrder(), 10);

    postEvent(E::EVENT_CREATE_LAYER,
              BusPayload::CreateLayer{.tag = Tags::BOTTOM_CARD_LAYER, .argument = BusPayload::Cards1{{0x15, 0x1D}}});
    auto bottom = child<BottomCardLayer>(Tags::BOTTOM_CARD_LAYER);
    ASSERT_TRUE(bottom);
    // The low hex digit is the card's value: 0x15 is a five worth 5 and 0x1D a king worth 10,
    // which makes 15.
    EXPECT_EQ(bottom->points(), 15);
    events().tap({20, 20});
    // The local pointer still holds the layer, so its removal is checked by asking the scene
    // again.
    EXPECT_FALSE(child<BottomCardLayer>(Tags::BOTTOM_CARD_LAYER));
}

TEST_F(CardRowSceneTest, ADealEndRunsItsChainThroughTheScene)
{
    enter();
    sceneMessage({});
    // Puts one row in the history, so that the zero count at the end proves the clearing and not a
    // list that was never filled.
    postEvent(E::E_EVENT_TIMES_CHANGE, {{0x33}, 3, ConstDef::CALLCARD_JIAOZHU, 2});
    auto intro = child<GameTimesIntro>(Tags::GAME_TIMES_INTRO);
    ASSERT_TRUE(intro);
    EXPECT_EQ(intro->list()->getItemCount(), 1u);

    TrelMoor::msg::GameEnd end;
    end.reason = 0;
    end.gameScore = 85;
    end.hideCards = {0x15, 0x2A};
    tableMessage(GameOpcode::SUB_S_GAME_END, end);
    ASSERT_TRUE(store().gameResult());

    // The clock is moved in steps that land inside each stage: the end cards are up at 1.25
    // seconds, the result has replaced them at 4.25, and it has closed by 9.3. A changed delay in
    // either panel means these steps must change as well.
    director().advance(1.25);
    auto cards = child<EndCardUI>(Tags::END_CARD_UI);
    ASSERT_TRUE(cards);
    EXPECT_EQ(cards->getLocalZOrder(), 0);
    director().advance(3.0);
    EXPECT_FALSE(child<EndCardUI>(Tags::END_CARD_UI));
    auto result = child<GameResultLayer>(Tags::GAME_RESULT_LAYER);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->getLocalZOrder(), 1);
    director().advance(5.05);
    EXPECT_FALSE(child<GameResultLayer>(Tags::GAME_RESULT_LAYER));
    // Closing the result posts its event once, and that event is what empties the multiplier
    // history for the next deal.
    EXPECT_EQ(countPosts(E::EVENT_RESULT_CLOSE), 1u);
    EXPECT_EQ(intro->list()->getItemCount(), 0u);
}

} // namespace
} // namespace TrelMoor::testing
