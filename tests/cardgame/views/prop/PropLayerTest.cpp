// The props layer on the table fixture: the hit counts of each seat with their five-second
// resets, the flights between the seats and their end, and landings it cannot draw.
#include "../TableViewFixture.h"
#include "../models/TableTexts.h"

#include "cardgame/conf/ConstDef.h"
#include "cardgame/views/prop/PropAniBase.h"
#include "cardgame/views/prop/PropLayer.h"
#include "cardgame/views/prop/PropState.h"

#include "engine/ui/TextAtlas.h"

#include <gtest/gtest.h>

namespace TrelMoor::testing {
namespace {

namespace E = GameEvents;

// The bend point depends on direction. Going down it takes the target's x and the thrower's y:
// (475, 717) to (55, 49) bends at (55, 717). Otherwise it takes the thrower's x and the target's
// y: (55, 49) to (1195, 445) bends at (55, 445). A level throw follows the second rule, so its
// bend point is the start itself.
TEST(PropAniBaseRules, ADownwardThrowGoesSidewaysFirstAnUpwardOneRisesFirst)
{
    struct Case {
        engine::Vec2 from, to, control;
    };
    const Case cases[] = {
        {{475, 717}, {55, 49}, {55, 717}},     // from the top seat down: sideways at the thrower's height
        {{55, 49}, {1195, 445}, {55, 445}},    // upwards: up at the thrower's x
        {{59, 445}, {1195, 445}, {59, 445}},   // level
    };
    for (const Case& c : cases)
        EXPECT_EQ(PropAniBase::controlPoint(c.from, c.to), c.control);
}

// The tests post landing events and then read the result in two places: the layer's nodes for what
// is drawn, and PropState for the counts behind it.
class PropLayerTest : public TableViewFixture {
protected:
    void SetUp() override
    {
        TableViewFixture::SetUp();
        prepareTableTexts(loader);
        openTable();
        layer = openLayer<PropLayer>(PropLayer::kModuleName, {}, 2, ConstDef::Tags::PROP_LAYER);
        ASSERT_TRUE(layer);
        director().stepFrames(1);
    }
    // The payload order is thrower's view, target's view, item. The default item is one the layer
    // can draw.
    void land(uint16_t from, uint16_t to, uint32_t item = 1013) { postEvent(E::E_EVENT_INTERACTIVE_ITEM2, {from, to, item}); }
    std::shared_ptr<engine::TextAtlas> count(uint16_t view) const
    {
        return std::dynamic_pointer_cast<engine::TextAtlas>(
            layer->findDescendantByPath("player" + std::to_string(view) + "_node/count_atlas"));
    }
    // A missing number and a hidden one both read as empty. A shown one keeps its leading dot, as
    // in ".2".
    std::string shownCount(uint16_t view) const
    {
        auto atlas = count(view);
        return atlas && atlas->isVisible() ? atlas->getString() : "";
    }
    size_t flying() const { return layer->flights()->getChildrenCount(); }
    engine::Vec2 seat(uint16_t view) const
    {
        return layer->findDescendantByName("player" + std::to_string(view) + "_node")->getPosition();
    }
    // The counts live in a loader module rather than in the layer, so they can still be read after
    // the layer has left the scene.
    PropState& state() { return *loader.require<PropState>(PropState::kModuleName); }

    std::shared_ptr<PropLayer> layer;
};

TEST_F(PropLayerTest, HitsInARowCountUpAndAPauseRestartsThem)
{
    land(1, 2);
    EXPECT_EQ(shownCount(2), "") << "no number for the first";
    // The hits land at 0, 4 and 8.5 seconds. The third is more than five seconds after the first
    // but only 4.5 after the second, so reaching ".3" shows that each hit starts the wait afresh.
    director().advance(4);
    land(3, 2);
    EXPECT_EQ(shownCount(2), ".2");
    EXPECT_EQ(count(2)->getPosition(), PropLayer::kCountAt);
    director().advance(4.5);
    land(1, 2);
    EXPECT_EQ(shownCount(2), ".3");
    director().advance(1);
    EXPECT_GT(count(2)->getPositionY(), PropLayer::kCountAt.y) << "it rises";
    EXPECT_LT(count(2)->getOpacity(), 255) << "and fades";
    // Together with the second above, this makes seven seconds without a hit, past the five-second
    // reset.
    director().advance(6);
    EXPECT_EQ(shownCount(2), "");
    land(1, 2);
    EXPECT_EQ(shownCount(2), "") << "six seconds later the count restarts";
    // The first hit is counted although no number is drawn for it.
    EXPECT_EQ(state().hits[2], 1);
}

TEST_F(PropLayerTest, SeatsCountApartAndUnknownPropsDrawNothing)
{
    land(1, 2);
    land(1, 3);
    land(1, 2);
    land(1, 3);
    land(1, 3);
    // The throws alternate between the seats, so a shared counter would give other numbers. No
    // time passes, so all 2 + 3 = 5 flights are still there.
    EXPECT_EQ(shownCount(2), ".2");
    EXPECT_EQ(shownCount(3), ".3");
    EXPECT_EQ(flying(), 5u);

    // An unknown item is dropped before it is counted: the flights stay at five and the target's
    // hits at zero.
    land(1, 4, 9999);
    EXPECT_EQ(flying(), 5u);
    EXPECT_EQ(state().hits[4], 0);
    land(1, 0);
    EXPECT_EQ(flying(), 5u) << "no seat";
}

TEST_F(PropLayerTest, APropFliesLandsPlaysAndRemovesItself)
{
    land(3, 1, 1016);
    land(4, 2, 1011);
    ASSERT_EQ(flying(), 2u);
    // The first child is the flight posted first, from view 3 to view 1, which the following
    // checks trace.
    auto flight = std::dynamic_pointer_cast<PropAniBase>(layer->flights()->getChildren().front());
    ASSERT_TRUE(flight);
    EXPECT_EQ(flight->flyingImage()->getPosition(), seat(3));
    EXPECT_TRUE(flight->flyingImage()->isVisible());
    ASSERT_TRUE(flight->animation());
    EXPECT_FALSE(flight->animation()->isVisible());
    director().advance(0.5);
    // Thrown down from the top seat: still near the thrower's height half way.
    EXPECT_GT(flight->flyingImage()->getPositionY(), (seat(3).y + seat(1).y) / 2);
    // At 1.05 seconds the flight is over: the flying image gives way to the animation, placed on
    // the target's seat.
    director().advance(0.55);
    EXPECT_FALSE(flight->flyingImage()->isVisible());
    EXPECT_TRUE(flight->animation()->isVisible()) << "event_start";
    EXPECT_EQ(flight->animation()->getPosition(), seat(1));
    director().advance(1.2);
    EXPECT_EQ(flying(), 0u) << "both ended with their event_end";
}

TEST_F(PropLayerTest, ResetTimersEndWhenTheLayerLeavesAndTheCountsStay)
{
    land(1, 2);
    land(1, 2);
    // The fixture's pointer keeps the removed layer alive, so it can be added again below. Six
    // seconds would be enough for a running timer to clear the count.
    layer->removeFromParent();
    director().advance(6);
    EXPECT_EQ(state().hits[2], 2);
    // A timer that had only been paused would resume here and reset the count within the next six
    // seconds.
    scene->addChild(layer, 2);
    director().advance(6);
    EXPECT_EQ(state().hits[2], 2) << "the cancelled timer does not come back";
}

} // namespace
} // namespace TrelMoor::testing
