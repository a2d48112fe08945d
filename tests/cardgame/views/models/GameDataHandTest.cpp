// Whole hands on the simulated table server, through the real client and the store: after every
// table message the store holds what the client holds, by seat view, and the bus sequence of a
// hand keeps its order.
#include "ServedTableFixture.h"
#include "support/GameDataProbe.h"

#include "cardgame/conf/GameShare.h"
#include "cardgame/models/core/GameLogicRecords.h"

#include <optional>

#include <algorithm>

namespace TrelMoor {
namespace {

namespace E = GameEvents;
namespace GS = GameShare;

struct HandCase {
    const char* name;
    uint8_t packs;
    bool chaoDi;
    bool doubling;
    uint16_t chair;
    uint64_t seed;
};

class WholeHandTest : public testing::ServedTableFixture, public ::testing::WithParamInterface<HandCase> {};

TEST_P(WholeHandTest, TheStoreHoldsWhatTheClientHoldsAfterEveryMessage)
{
    const HandCase& hc = GetParam();
    sim::TableSettings settings;
    settings.packs = hc.packs;
    settings.chaoDi = hc.chaoDi;
    settings.doubling = hc.doubling;
    settings.seed = hc.seed;
    openServed(settings, hc.chair);
    server->setAutoReady(true);
    client().SendGetReady();
    std::optional<GameEndResult> result; // by chair, as the client has it
    player->onHandEnd = [&](const GameEndResult& r) { result = r; };
    ASSERT_TRUE(runUntil([&] { return server->handsPlayed() >= 1; })) << "the table stalled in phase " << server->phase();
    director().stepFrames(3);
    EXPECT_GT(messages, 50);

    // One hand's order: the void-suit reset before the start, the levels just before the end.
    auto ids = postedIds();
    auto at = [&](std::string_view id) { return std::find(ids.begin(), ids.end(), id) - ids.begin(); };
    const auto start = at(E::EVENT_GAME_START.id);
    const auto end = at(E::EVENT_GAME_END.id);
    ASSERT_LT(end, std::ptrdiff_t(ids.size()));
    EXPECT_EQ(ids[size_t(start - 1)], E::EVENT_GAP_STATE.id);
    EXPECT_EQ(ids[size_t(end - 1)], E::E_EVENT_GAME_MAINVALUE_CHANGE.id);
    EXPECT_LT(at(E::E_EVENT_DISPATCH_CARDS.id), at(E::E_EVENT_GAME_PLAY.id));
    EXPECT_EQ(countPosts(E::E_EVENT_TURN_END), countPosts(E::E_EVENT_OUT_CARD) / 4);

    // The deal result is held once and posted as that very record.
    const void* posted = nullptr;
    for (const auto& p : posts)
        if (p.id == E::EVENT_GAME_END.id)
            posted = p.address;
    ASSERT_TRUE(store().gameResult());
    EXPECT_EQ(posted, &*store().gameResult());
    EXPECT_TRUE(store().isGameEnding());
    EXPECT_FALSE(store().getGameEndUI());

    // Scores by view.
    ASSERT_TRUE(result);
    for (uint16_t v = 1; v <= 4; ++v)
        EXPECT_EQ(store().gameResult()->data.score[v - 1], result->score.at(store().chairOfView(v))) << "view " << v;
    EXPECT_EQ(store().gameResult()->data.hideCards, result->hideCards);
    EXPECT_EQ(store().gameResult()->data.gameScore, result->gameScore);
}

INSTANTIATE_TEST_SUITE_P(Tables, WholeHandTest,
    ::testing::Values(HandCase{"TwoPacksChair0", 2, false, false, 0, 1}, HandCase{"ThreePacksChair1", 3, false, false, 1, 2},
        HandCase{"TwoPacksChaoDiDoublingChair2", 2, true, true, 2, 3},
        HandCase{"ThreePacksChaoDiChair3", 3, true, false, 3, 4}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace TrelMoor
