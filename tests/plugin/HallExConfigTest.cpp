/*
 * Checks what the hall sees once a HallExConfig exists: the table of extend-property keys, the
 * room event logged for a tapped room, and the novice-boot record the guide layer reads. The
 * fixture creates the HallExConfig after the hall scene is set up, and the tests then look at the
 * hall's side through hall::tm(), the room list and theHallConfigMgr() instead of calling the
 * object.
 */
#include "hall/HallSceneFixture.h"
#include "hall/config/HallConfigMgr.h"
#include "hall/common/TmTable.h"
#include "hall/ui/NoviceBootLayer.h"
#include "engine/ui/ScrollView.h"
#include "hall/ui/RoomScene.h"
#include "host/fake/FakeAnalyticsMgr.h"
#include "plugin/tmPluginHallExConfig/AnalyticsEventDefineConstants.h"
#include "plugin/tmPluginHallExConfig/HallExConfig.h"

#include <gtest/gtest.h>

#include <set>

namespace plugin {
namespace {

class HallExConfigTest : public hall::testing::HallSceneFixture {
protected:
    HallExConfigTest() : HallSceneFixture(0.05) {}

    void SetUp() override
    {
        HallSceneFixture::SetUp();
        m_config = std::make_unique<HallExConfig>(false);
        m_game = game(kMainGame);
        m_root->addChild(m_game);
    }
    // The room events the list logs for a tap on a room with these extend properties.
    std::vector<std::string> roomEventsFor(const std::string& extend, uint32_t gameId = kMainGame)
    {
        room(m_game, 1, host::ScoreType::PRACTICE, 0, 0, gameId);
        // The property is set before the hall is entered and the list opened, so the list is built
        // from a node that already has it.
        roomNode(1)->extendProperties = extend;
        auto hall = enter();
        auto list = hall->openRoomList(kMainGame, m_game);
        step(0.5);
        // Opening the list may log events of its own; clearing here leaves just those of the tap.
        // The filter below also drops room_scene events that carry values.
        host().analyticsMgr().events.clear();
        auto button = list->rooms()->findDescendantByName("room_1");
        EXPECT_TRUE(button);
        if (button)
            tap(centreOf(*button));
        std::vector<std::string> names;
        for (const auto& event : host().analyticsMgr().events)
            if (event.label == "room_scene" && !event.values)
                names.push_back(event.name);
        return names;
    }

    std::unique_ptr<HallExConfig> m_config;
    std::shared_ptr<host::GameTreeNode> m_game;
};

TEST_F(HallExConfigTest, NineteenIdsAndSeventeenDistinctRoomKeys)
{
    EXPECT_EQ(roomAnalyticsIds().size(), 19u);
    EXPECT_EQ(ANALYTICS_EVENT_ID_510K_ROOM, "gameline2_hall_510k");
    EXPECT_EQ(ANALYTICS_EVENT_ID_FRIED_NOSHUFFLE_MASTER_ROOM, "gameline2_hall_fried_noshuffle_master");
    const auto* table = hall::tm().get<ExtendProperties>("ExtendProperties");
    ASSERT_TRUE(table);
    // With 19 ids and 17 entries, an id can lack a key.
    EXPECT_EQ(table->size(), 17u);
    std::set<std::string> keys;
    for (const auto& [name, key] : *table)
        keys.insert(key);
    // The set merges equal texts, so 17 entries in it prove that no two names share a key.
    EXPECT_EQ(keys.size(), 17u) << "a key text finds at most one name";
    EXPECT_FALSE(table->contains("ANALYTICS_EVENT_ID_FRIED_NOSHUFFLE_ROOM"));
    EXPECT_EQ(table->at("ANALYTICS_EVENT_ID_3V1_ADVANCE_ROOM"), "RoomType=4&PlayMethod=7");
}

TEST_F(HallExConfigTest, TheRoomListLogsTheRoomKindOfATappedRoom)
{
    // The event carries the name of the id, not its text "gameline2_hall_510k".
    EXPECT_EQ(roomEventsFor("RoomType=2&PlayMethod=5"), std::vector<std::string>{"ANALYTICS_EVENT_ID_510K_ROOM"});
}

TEST_F(HallExConfigTest, RoomsWithoutAKindLogNoRoomEvent)
{
    // The first text is well formed but has no entry. The next two are the halves of the 510K key,
    // and neither half matches alone.
    for (const char* extend : {"RoomType=4&PlayMethod=2", "RoomType=2", "PlayMethod=5", ""})
        EXPECT_TRUE(roomEventsFor(extend).empty()) << extend;
}

TEST_F(HallExConfigTest, EveryCallGivesAFreshNoviceBootRecordThatTheGuideReads)
{
    auto first = hall::theHallConfigMgr().getNoviceBootCfg();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->taskId, 203);
    // Changing the first record would show up in the second call if both shared one object.
    first->taskId = 1;
    EXPECT_EQ(hall::theHallConfigMgr().getNoviceBootCfg()->taskId, 203) << "a change reaches no later caller";
    EXPECT_EQ(hall::NoviceBootLayer::create()->taskId(), 203);

    // An empty hook takes the configuration away, so this step has to come last. The layer can
    // still be created, but it has no task id and logs that.
    hall::theHallConfigMgr().setNoviceBootCfgHook({});
    EXPECT_FALSE(hall::NoviceBootLayer::create()->taskId()) << "no configuration, no quest asked for";
    EXPECT_GE(logged("names no novice task"), 1u);
}

} // namespace
} // namespace plugin
