// The table's tools on the simulated table: a room with the card counter lists the tool, gives each
// hand's tools, answers its use with every chair's plays so far, and the client adds the plays
// after it; a room with the wager offers its card after each hand and sells it through the lobby.
#include "SimTableFixture.h"

#include "cardgame/conf/GameShare.h"
#include "cardgame/models/core/GameClientEvent.h"
#include "cardgame/models/core/GameOpcode.h"
#include "host/HostEnums.h"

#include <algorithm>

namespace sim::testing {
namespace {

namespace GS = TrelMoor::GameShare;
// The same id is used for the request, for the lobby's held items and for the expected slot, so
// the tests follow it if it changes.
constexpr uint32_t kCounter = 2003;

using Cards = std::vector<uint8_t>;

// Takes its argument by value, so sorting works on a copy and the list the caller passed keeps its
// order of play.
Cards sorted(Cards cards)
{
    std::sort(cards.begin(), cards.end());
    return cards;
}

// Adds two helpers that go over chairs 0 to 3: one counts the cards played so far, the other
// compares the client's record of them with the server's.
class CardCounterServerTest : public SimTableFixture {
protected:
    // Sums the server's plays over the four chairs. The tests use the sum to measure how far a
    // hand has got, so a wait can ask for a number of cards instead of a number of frames.
    size_t playedCards() const
    {
        size_t n = 0;
        for (uint16_t chair = 0; chair < 4; ++chair)
            n += server->playedBy(chair).size();
        return n;
    }
    // Both sides are sorted first, so the order in which cards arrived doesn't matter, but a
    // missing, extra or doubled card still fails. The check is made chair by chair, so a card
    // credited to the wrong chair fails too.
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
    // Waits for six cards so the counter has earlier plays to answer with. Used at the very start
    // of a hand, it would leave only empty lists to compare.
    ASSERT_TRUE(runUntil([&] { return client->GetGameScene() == GS::GAME_SCENE_PLAY && playedCards() >= 6; }));
    EXPECT_FALSE(client->IsUseJipaiqi());
    client->SendUseTool(kCounter, 1);
    // The use is a request to the server, so a few frames must pass for it to arrive and for the
    // answer to come back before either side is checked.
    director().stepFrames(3);
    EXPECT_TRUE(server->counterInUse());
    EXPECT_TRUE(client->IsUseJipaiqi());
    expectClientHoldsThePlays();
    const size_t before = playedCards();
    // Eight more cards show that the client keeps adding plays after the answer. The hand may end
    // first, so leaving the play phase also ends the wait, and the comparison below is then
    // skipped.
    ASSERT_TRUE(runUntil([&] { return playedCards() >= before + 8 || server->phase() != GS::GAME_SCENE_PLAY; }));
    director().stepFrames(3);
    if (server->phase() == GS::GAME_SCENE_PLAY) {
        expectClientHoldsThePlays();
    }
    // The next hand starts without it.
    ASSERT_TRUE(runHands(1));
    // After a finished hand the table need not be in play yet, so this waits for the server's play
    // phase before checking that the use did not carry over.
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
    // The request goes out although the client has just said the tool can't be used here, so the
    // refusal checked below is the server's own.
    client->SendUseTool(kCounter, 1);
    director().stepFrames(3);
    EXPECT_FALSE(server->counterInUse());
    EXPECT_FALSE(client->IsUseJipaiqi());
    // Looks for part of a log line, so other text around these words doesn't matter.
    EXPECT_TRUE(std::any_of(server->log().begin(), server->log().end(),
                            [](const std::string& line) { return line.find("refused a tool use") != std::string::npos; }));
}

TEST_F(CardCounterServerTest, EachHandOfACounterRoomStartsWithThePlayersToolsFromTheLobby)
{
    TableSettings settings;
    settings.cardCounter = true;
    settings.seed = 8;
    open(settings, 2);
    TableLobbyHooks hooks;
    // The lobby reports three counters and none of any other item, which is why exactly one slot
    // with a count of 3 is expected below.
    hooks.heldItems = [](uint32_t item) { return item == kCounter ? 3u : 0u; };
    server->setLobbyHooks(std::move(hooks));
    int lists = 0;
    TrelMoor::GameEventOwner owner;
    client->registerGameEventHandler(TrelMoor::GameClientEvent::GAME_EVENT_ALL_USE_TOOL, owner,
                                     [&](const TrelMoor::GameClientEvent::AllUseTool&) { ++lists; });
    server->setAutoReady(true);
    server->setPlayerAuto(true);
    client->SendGetReady();
    ASSERT_TRUE(runUntil([&] { return client->GetGameScene() != GS::GAME_SCENE_FREE; }, 5));
    director().stepFrames(3);
    EXPECT_EQ(lists, 1);
    // The player sits at chair 2, the seat passed to open. The other three chairs are robots and
    // must have no tools listed.
    const auto slots = client->GetUserSlotToolInfo(2);
    ASSERT_EQ(slots.size(), 1u);
    EXPECT_EQ(slots[0].toolId, kCounter);
    EXPECT_EQ(slots[0].toolCount, 3u);
    for (uint16_t robot : {0, 1, 3})
        EXPECT_TRUE(client->GetUserSlotToolInfo(robot).empty()) << "chair " << robot;
    ASSERT_TRUE(runHands(1));
    // The count must go from 1 to 2, so the list comes once for each hand and not once for the
    // whole stay at the table.
    ASSERT_TRUE(runUntil([&] { return lists == 2; }, 5)) << "the next hand lists them again";
}

// Opens a wager room whose lobby is a hook in the test, and records what each side says: purchases
// that reach the lobby, offers, wager results and purchase codes. A test plays a hand, buys in one
// of two ways and then compares the recorded lists.
class WagerServerTest : public CardCounterServerTest {
protected:
    static constexpr uint32_t kWagerCard = 1012;
    // The lobby answers every purchase with buyCode, so success and failure run through the same
    // set-up. The hooks and handlers are in place before the player gets ready, so nothing from
    // the first hand is missed.
    void openWagerRoom(int buyCode)
    {
        TableSettings settings;
        settings.wagerPrice = 500;
        settings.wagerItem = kWagerCard;
        settings.seed = 9;
        open(settings);
        TableLobbyHooks hooks;
        // buyCode is captured by value because the hook is called long after this function has
        // returned.
        hooks.buyItem = [this, buyCode](uint32_t item, uint32_t count) {
            bought.emplace_back(item, count);
            return buyCode;
        };
        server->setLobbyHooks(std::move(hooks));
        client->registerGameEventHandler(TrelMoor::GameClientEvent::GAME_EVENT_START_BUY_DOUBLE_CARD, owner,
                                         [this](const TrelMoor::GameClientEvent::StartBuyDoubleCard& e) { offers.push_back(e); });
        client->registerGameEventHandler(TrelMoor::GameClientEvent::GAME_EVENT_BUY_DOUBLE_CARD_RESULT, owner,
                                         [this](const TrelMoor::GameClientEvent::BuyDoubleCardResult& e) { results.push_back(e.success); });
        client->RegisterScriptHandler(*client->EventType().id("EVENT_BUY_ITEM"),
                                      [this](const host::HostArgs& args) { buyCodes.push_back(args.i(0)); });
        server->setPlayerAuto(true);
        client->SendGetReady();
    }
    TrelMoor::GameEventOwner owner;
    // Item and count of each purchase that got as far as the lobby hook, in order. A purchase the
    // table refuses by itself leaves no entry here.
    std::vector<std::pair<uint32_t, uint32_t>> bought;
    std::vector<TrelMoor::GameClientEvent::StartBuyDoubleCard> offers;
    std::vector<bool> results;
    std::vector<int64_t> buyCodes;
};

TEST_F(WagerServerTest, TheCardIsOfferedAfterAHandAndBoughtThroughTheLobby)
{
    openWagerRoom(host::BuyItemResult::BUY_ITEM_ERR_SUCCESS);
    EXPECT_FALSE(client->IsCanUseJipaiqiTool()) << "no counter in this room";
    EXPECT_FALSE(server->wagerOffered());
    ASSERT_TRUE(runHands(1));
    ASSERT_EQ(offers.size(), 1u) << "one offer after the hand";
    EXPECT_EQ(offers[0].price, 500u);
    EXPECT_EQ(offers[0].toolId, std::optional<uint32_t>(kWagerCard)) << "the fifth of the table's tools";
    EXPECT_TRUE(server->wagerOffered());

    // This is the general purchase request, not the table's own. Because it names the offered
    // card, it also settles the offer: a wager result of true arrives and the offer closes.
    client->SendBuyItem(kWagerCard, 1);
    director().stepFrames(3);
    EXPECT_EQ(bought, (std::vector<std::pair<uint32_t, uint32_t>>{{kWagerCard, 1}}));
    EXPECT_EQ(buyCodes, std::vector<int64_t>{0});
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_FALSE(server->wagerOffered());
    // Once bought, the table's own purchase request finds no offer.
    client->SendBuyDoubleMoneyCard(true);
    director().stepFrames(3);
    // Still one entry, so the table refused the second request before asking the lobby.
    EXPECT_EQ(bought.size(), 1u);
    EXPECT_TRUE(std::any_of(server->log().begin(), server->log().end(),
                            [](const std::string& line) { return line == "refused a wager purchase"; }));
}

TEST_F(WagerServerTest, AFailedPurchaseIsReportedAndTheOfferLapsesWithTheNextHand)
{
    openWagerRoom(host::BuyItemResult::BUY_ITEM_ERR_NOT_ENOUGH_WEALTH);
    ASSERT_TRUE(runHands(1));
    // Buys through the table's own request this time. It names no item, yet the lobby must be
    // asked for one wager card.
    client->SendBuyDoubleMoneyCard(true);
    director().stepFrames(3);
    EXPECT_EQ(bought, (std::vector<std::pair<uint32_t, uint32_t>>{{kWagerCard, 1}}));
    EXPECT_EQ(results, std::vector<bool>{false});

    // The failed purchase must not have brought a second offer, and the table must still be after
    // its first hand, before the player gets ready for the next.
    ASSERT_TRUE(runUntil([&] { return offers.size() == 1 && server->handsPlayed() == 1; }, 1));
    client->SendGetReady();
    ASSERT_TRUE(runUntil([&] { return client->GetGameScene() != GS::GAME_SCENE_FREE; }, 5));
    EXPECT_FALSE(server->wagerOffered()) << "the next hand ends the offer";
    // Another item bought at the table goes through as any purchase, with no wager answer.
    client->SendBuyItem(201, 2);
    director().stepFrames(3);
    EXPECT_EQ(bought.back(), (std::pair<uint32_t, uint32_t>{201, 2}));
    // The hook answers this purchase with the failure code too, but results keeps its single entry
    // from the wager card.
    EXPECT_EQ(results.size(), 1u);
}

} // namespace
} // namespace sim::testing
