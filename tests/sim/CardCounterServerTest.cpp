// The card counter on the simulated table: a room that offers it lists the tool, answers its use
// with every chair's plays so far, and the client adds the plays after it.
#include "SimTableFixture.h"

#include "cardgame/conf/GameShare.h"
#include "cardgame/models/core/GameOpcode.h"

#include <algorithm>

namespace sim::testing {
namespace {

namespace GS = TrelMoor::GameShare;
constexpr uint32_t kCounter = 2003;

using Cards = std::vector<uint8_t>;

Cards sorted(Cards cards)
{
    std::sort(cards.begin(), cards.end());
    return cards;
}

class CardCounterServerTest : public SimTableFixture {
protected:
    size_t playedCards() const
    {
        size_t n = 0;
        for (uint16_t chair = 0; chair < 4; ++chair)
            n += server->playedBy(chair).size();
        return n;
    }
    void expectClientHoldsThePlays()
    {
        for (uint16_t chair = 0; chair < 4; ++chair)
            EXPECT_EQ(sorted(client->GetUserAllOutCards(chair)), sorted(server->playedBy(chair))) << "chair " << chair;
    }
};

TEST_F(CardCounterServerTest, ARoomWithTheCounterAnswersItsUseWithThePlaysAndTheClientAddsTheLaterOnes)
{
    TableSettings settings;
    settings.cardCounter = true;
    settings.seed = 5;
    open(settings);
    EXPECT_TRUE(client->IsCanUseJipaiqiTool());
    server->setAutoReady(true);
    client->SendGetReady();
    ASSERT_TRUE(runUntil([&] { return client->GetGameScene() == GS::GAME_SCENE_PLAY && playedCards() >= 6; }));
    EXPECT_FALSE(client->IsUseJipaiqi());
    client->SendUseTool(kCounter, 1);
    director().stepFrames(3);
    EXPECT_TRUE(server->counterInUse());
    EXPECT_TRUE(client->IsUseJipaiqi());
    expectClientHoldsThePlays();
    const size_t before = playedCards();
    ASSERT_TRUE(runUntil([&] { return playedCards() >= before + 8 || server->phase() != GS::GAME_SCENE_PLAY; }));
    director().stepFrames(3);
    if (server->phase() == GS::GAME_SCENE_PLAY) {
        expectClientHoldsThePlays();
    }
    // The next hand starts without it.
    ASSERT_TRUE(runHands(1));
    ASSERT_TRUE(runUntil([&] { return server->phase() == GS::GAME_SCENE_PLAY; }));
    EXPECT_FALSE(server->counterInUse());
    EXPECT_FALSE(client->IsUseJipaiqi());
}

TEST_F(CardCounterServerTest, ARoomWithoutTheCounterRefusesItsUse)
{
    TableSettings settings;
    settings.seed = 6;
    open(settings);
    EXPECT_FALSE(client->IsCanUseJipaiqiTool());
    server->setAutoReady(true);
    client->SendGetReady();
    ASSERT_TRUE(runUntil([&] { return client->GetGameScene() == GS::GAME_SCENE_PLAY; }));
    client->SendUseTool(kCounter, 1);
    director().stepFrames(3);
    EXPECT_FALSE(server->counterInUse());
    EXPECT_FALSE(client->IsUseJipaiqi());
    EXPECT_TRUE(std::any_of(server->log().begin(), server->log().end(),
                            [](const std::string& line) { return line.find("refused a tool use") != std::string::npos; }));
}

} // namespace
} // namespace sim::testing
