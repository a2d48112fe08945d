// The achievement toast at the table: it slides in from the right, stays, and slides out; a
// second achievement restarts it; an answer without an achievement shows nothing.
#include "TableViewFixture.h"

#include "cardgame/views/GameAchLayer.h"
#include "cardgame/views/GameEventEnum.h"

#include "engine/ui/TextAtlas.h"
#include "engine/ui/ImageView.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace TrelMoor::testing {
namespace {

namespace E = GameEvents;

// Drives the layer with posted events and a clock moved by hand, then reads positions and texts
// back from its nodes. SetUp opens a table, puts the layer on it and keeps the toast node, so the
// tests follow that one node from hidden to shown and back. achieve() builds the answer's json and
// posts it; the seconds then passed to director().advance() add up to the toast's age. The
// malformed package is checked on the static reader, without an event.
class GameAchLayerTest : public TableViewFixture {
protected:
    void SetUp() override
    {
        TableViewFixture::SetUp();
        openTable();
        layer = openLayer<GameAchLayer>(GameAchLayer::kModuleName, {}, 1);
        ASSERT_TRUE(layer);
        toast = layer->findDescendantByName("img_bg");
        ASSERT_TRUE(toast);
    }
    void achieve(int64_t id, const char* name, int64_t count)
    {
        // PackageItems is an array holding one object, hence the extra pair of braces around
        // Count.
        const nlohmann::json data = {{"Achievement",
                                      {{"Id", id}, {"Name", name}, {"Package", {{"PackageItems", {{{"Count", count}}}}}}}}};
        postEvent(E::EVENT_ACH_ITEM_INFO, {data});
    }
    std::string count() const
    {
        auto atlas = std::dynamic_pointer_cast<engine::TextAtlas>(layer->findDescendantByName("atlas_ach_count"));
        return atlas ? atlas->getString() : "<none>";
    }

    std::shared_ptr<GameAchLayer> layer;
    engine::NodePtr toast;
    static constexpr float kWidth = 1364;
};

TEST_F(GameAchLayerTest, TheToastSlidesInStaysThreeSecondsAndSlidesOut)
{
    EXPECT_FALSE(toast->isVisible());
    achieve(3, "连胜达人", 50);
    EXPECT_TRUE(toast->isVisible());
    EXPECT_FLOAT_EQ(toast->getPositionX(), kWidth + 320);
    EXPECT_EQ(textOf(layer->findDescendantByName("text_ach")), "连胜达人");
    EXPECT_EQ(count(), ".50");
    EXPECT_EQ(std::dynamic_pointer_cast<engine::ImageView>(layer->findDescendantByName("img_ach"))->getRenderFile().name(),
              "achievement/icon/ac_3.png");
    // With a width of 1364 the toast starts at 1684 and rests at 1049, which it has reached by
    // 0.45 s. The next two steps bring its age to 3.35 s, still resting, and 3.95 s, hidden and
    // back at 1684.
    director().advance(0.45);
    EXPECT_FLOAT_EQ(toast->getPositionX(), kWidth - 315);
    director().advance(2.9);
    EXPECT_FLOAT_EQ(toast->getPositionX(), kWidth - 315) << "it stays";
    director().advance(0.6);
    EXPECT_FALSE(toast->isVisible());
    EXPECT_FLOAT_EQ(toast->getPositionX(), kWidth + 320);
}

TEST_F(GameAchLayerTest, ASecondAchievementRestartsTheSlideAndStaysItsFullTime)
{
    achieve(3, "连胜达人", 50);
    director().advance(1);
    achieve(4, "对局能手", 20);
    EXPECT_FLOAT_EQ(toast->getPositionX(), kWidth + 320) << "from the right again";
    EXPECT_EQ(count(), ".20");
    // The first achievement is now 4.3 s old and the second 3.3 s, so the toast is still here only
    // if the restart dropped the first one's timing.
    director().advance(3.3);
    EXPECT_TRUE(toast->isVisible()) << "the first one would have gone by now";
    EXPECT_FLOAT_EQ(toast->getPositionX(), kWidth - 315);
    director().advance(0.6);
    EXPECT_FALSE(toast->isVisible());
}

TEST_F(GameAchLayerTest, AnAnswerWithoutAnAchievementShowsNothing)
{
    for (const nlohmann::json& data : {nlohmann::json::object(), nlohmann::json{{"Achievement", "x"}}, nlohmann::json(3)}) {
        postEvent(E::EVENT_ACH_ITEM_INFO, {data});
        EXPECT_FALSE(toast->isVisible()) << data.dump();
    }
    // A malformed package keeps the name and shows no count.
    const auto read = GameAchLayer::readAchievement({{"Achievement", {{"Id", "7"}, {"Name", "x"}, {"Package", 1}}}});
    ASSERT_TRUE(read);
    // An Id sent as text is not parsed: "7" reads as 0, and the achievement is still returned.
    EXPECT_EQ(read->id, 0);
    EXPECT_FALSE(read->count);
}

} // namespace
} // namespace TrelMoor::testing
