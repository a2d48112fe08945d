// A dialog's own spinner: one at most, over the window wherever its parent sits, gone when taken
// down.
#include "hall/common/LocalWaitingIndicator.h"

#include "support/HostFixture.h"

#include "engine/nodes/Node.h"
#include "host/WaitingLayer.h"

#include <gtest/gtest.h>

namespace hall {
namespace {

class LocalWaitingIndicatorTest : public testsupport::HostFixture {};

// Counts direct children only; each comparison adds 0 or 1.
size_t spinners(const engine::Node& parent)
{
    size_t n = 0;
    for (const auto& child : parent.getChildren())
        n += std::dynamic_pointer_cast<host::WaitingLayer>(child) != nullptr;
    return n;
}

TEST_F(LocalWaitingIndicatorTest, OneSpinnerOverTheWindowUntilTakenDown)
{
    auto panel = engine::Node::create();
    // The panel sits away from the origin so that the spinner needs a visible correction: 200 +
    // (-200) = 0 puts it back at the window's corner.
    panel->setPosition(200, 100);
    scene->addChild(panel);
    LocalWaitingIndicator waiting;
    waiting.show(*panel);
    // The second call must not add another spinner.
    waiting.show(*panel);
    EXPECT_EQ(spinners(*panel), 1u);
    ASSERT_TRUE(waiting.isShown());
    EXPECT_EQ(waiting.node()->getLocalZOrder(), LocalWaitingIndicator::kZOrder);
    EXPECT_EQ(waiting.node()->getPosition(), engine::Vec2(-200, -100));

    panel->setPosition(50, 20);
    // The offset is worked out again from the parent's present position after the move.
    waiting.place();
    EXPECT_EQ(waiting.node()->getPosition(), engine::Vec2(-50, -20));

    waiting.remove();
    // Taking down twice must be harmless, and the indicator can be shown again afterwards.
    waiting.remove();
    EXPECT_FALSE(waiting.isShown());
    EXPECT_EQ(spinners(*panel), 0u);
    waiting.show(*panel);
    EXPECT_EQ(spinners(*panel), 1u);
}

} // namespace
} // namespace hall
