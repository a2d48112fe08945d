// The simulated table server against the real table client, message by message.
#include "SimTableFixture.h"

#include "cardgame/conf/GameShare.h"

namespace sim::testing {
namespace {

namespace GS = TrelMoor::GameShare;

// One table setup for a whole run. The seed is part of the case, so a failing deal can be repeated
// exactly.
struct HandCase {
    // Becomes the suffix of the test's name, so it must be unique in the suite and may contain
    // only letters, digits and underscores.
    const char* name;
    uint8_t packs;
    bool chaoDi;
    bool doubling;
    uint16_t chair;
    uint64_t seed;
};

class WholeHandTest : public SimTableFixture, public ::testing::WithParamInterface<HandCase> {};

// Plays two hands and counts the tricks once on the server and once at the player. The two counts
// must agree, both hands must be reported, all four hands must be empty at the end, and neither
// side may have refused a play.
TEST_P(WholeHandTest, ClientHoldsWhatTheServerHoldsAfterEveryMessage)
{
    const HandCase& c = GetParam();
    TableSettings settings;
    settings.packs = c.packs;
    settings.chaoDi = c.chaoDi;
    settings.doubling = c.doubling;
    settings.seed = c.seed;
    open(settings, c.chair);
    int tricks = 0;
    std::vector<HandRecord> hands;
    // The hooks are set after open and before the ready is sent, so no trick or hand can pass
    // uncounted. They hold the local counters by reference, which therefore have to outlive the
    // play.
    server->onTrick = [&](const TrickRecord&) { ++tricks; };
    server->onHand = [&](const HandRecord& h) { hands.push_back(h); };
    int clientTricks = 0;
    player->onTrick = [&](uint16_t, const auto&, int64_t) { ++clientTricks; };
    server->setAutoReady(true);
    client->SendGetReady();
    ASSERT_TRUE(runHands(2)) << "the table stalled in phase " << server->phase();
    // A lower bound over both hands, ten tricks each, so that a hand cut short cannot pass as a
    // finished one.
    EXPECT_GE(tricks, 2 * 10);
    EXPECT_EQ(clientTricks, tricks);
    ASSERT_EQ(hands.size(), 2u);
    EXPECT_NE(hands[0].levelsAfter, hands[0].levelsBefore);
    for (uint16_t chair = 0; chair < 4; ++chair)
        EXPECT_TRUE(server->handOf(chair).empty());
    EXPECT_EQ(player->handsEnded(), 2);
    EXPECT_EQ(server->refusedRobotPlays(), 0);
    EXPECT_EQ(player->refusals(), 0);
    EXPECT_GT(messages, 100);
    EXPECT_TRUE(server->sentViews().size() < 50);
}

INSTANTIATE_TEST_SUITE_P(Tables, WholeHandTest,
    ::testing::Values(HandCase{"TwoPacks", 2, false, false, 0, 1}, HandCase{"ThreePacks", 3, false, false, 0, 2},
        HandCase{"TwoPacksChaoDiDoubling", 2, true, true, 2, 3}, HandCase{"ThreePacksChaoDi", 3, true, false, 1, 4},
        HandCase{"TwoPacksOtherSeed", 2, false, true, 3, 77}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace sim::testing

namespace sim::testing {
namespace {

// Drops the connection as the table reaches each phase, comes back, and checks that the client is
// restored to what the server holds (the scene message is checked like every other message) and
// that the hand still plays out.
struct DropCase {
    const char* name;
    // Compared with the server's phase number, so it must be one of the GAME_SCENE values that the
    // table reaches with the options of the same case.
    int phase;
    bool chaoDi;
    bool doubling;
    uint8_t packs;
};

class DroppedConnectionTest : public SimTableFixture, public ::testing::WithParamInterface<DropCase> {};

// Runs the table to the wanted phase, breaks the link there, connects again and asks for the
// state. It then compares the client with the server and plays the hand to its end, since a
// wrongly restored client may show only in later plays.
TEST_P(DroppedConnectionTest, ReconnectRestoresTheTable)
{
    const DropCase& c = GetParam();
    TableSettings settings;
    settings.chaoDi = c.chaoDi;
    settings.doubling = c.doubling;
    settings.packs = c.packs;
    settings.seed = 11;
    open(settings, 0);
    server->setAutoReady(true);
    client->SendGetReady();
    // The table is also in the free phase before its first hand. For that case one finished hand
    // is required, so the drop happens between hands; the other phases are caught in the first
    // hand.
    const int hand = c.phase == GS::GAME_SCENE_FREE ? 1 : 0;
    ASSERT_TRUE(runUntil([&] { return server->handsPlayed() == hand && server->phase() == c.phase; }))
        << "never reached phase " << c.phase;
    // Gives the messages sent on entering the phase time to arrive. The check below then makes
    // sure that none is still waiting to be compared when the link is cut.
    director().stepFrames(2);
    ASSERT_TRUE(server->sentViews().empty());

    server->dropConnection();
    director().stepFrames(2);
    EXPECT_TRUE(session->IsClosed());
    session->Connect(0);
    // Connecting opens the link again, but the table's state has to be asked for, just as after
    // sitting down.
    client->sendInit();
    director().stepFrames(3);
    EXPECT_TRUE(server->sentViews().empty()) << "the restored client was checked";
    expectClientHolds(server->viewOf(0), "after the reconnect");
    player->resume();

    // runHands takes the total number of hands, so a drop between hands needs 2 and a drop inside
    // the first hand needs 1.
    ASSERT_TRUE(runHands(hand + 1)) << "the table stalled after the reconnect";
    EXPECT_EQ(server->refusedRobotPlays(), 0);
}

INSTANTIATE_TEST_SUITE_P(Phases, DroppedConnectionTest,
    ::testing::Values(DropCase{"Dealing", GS::GAME_SCENE_SENDCARDS, false, false, 2},
        DropCase{"OverCalling", GS::GAME_SCENE_FANZHU, false, false, 2},
        DropCase{"Burying", GS::GAME_SCENE_HIDECARD, false, false, 2},
        DropCase{"ChaoDi", GS::GAME_SCENE_CHAODI, true, false, 2},
        DropCase{"Doubling", GS::GAME_SCENE_DOUBLE_TIMES, false, true, 2},
        DropCase{"Playing", GS::GAME_SCENE_PLAY, false, false, 2},
        DropCase{"PlayingThreePacks", GS::GAME_SCENE_PLAY, true, false, 3},
        DropCase{"BetweenHands", GS::GAME_SCENE_FREE, false, false, 2}),
    [](const auto& info) { return std::string(info.param.name); });

class RefusedPlayTest : public SimTableFixture {};

// A follow the rules refuse is refused by the client's check and by the server, which answers
// with a play error that changes nothing.
TEST_F(RefusedPlayTest, TheServerRefusesWhatTheClientRefuses)
{
    TableSettings settings;
    settings.seed = 5;
    open(settings, 1);
    // Keeps the scripted player from answering its turn, which leaves the turn open for the cards
    // chosen by the test.
    player->setPlays(false);
    client->SendGetReady();
    // Waits until chair 1 is to play and a lead lies on the table. With chair 1 leading there
    // would be nothing to follow, and the wrong card count would prove nothing.
    ASSERT_TRUE(runUntil([&] {
        return client->GetGameScene() == GS::GAME_SCENE_PLAY && client->GetTurnOutChairId() == 1
            && client->GetFirstOutCards() && !client->GetFirstOutCards()->empty();
    }));
    const auto lead = *client->GetFirstOutCards();
    const auto hand = client->GetHandCards(1);
    // One card more than the lead: never a follow.
    std::vector<uint8_t> bad(hand.begin(), hand.begin() + std::ptrdiff_t(lead.size() + 1));
    EXPECT_FALSE(client->CanOutCards(bad));
    // Sent as a bare packet after the client's own check has said no, so that the server has to
    // judge it as well. Both hands must then be unchanged and the turn must stay at chair 1.
    client->SendOutCardsPacket(bad, 0);
    director().stepFrames(2);
    EXPECT_EQ(player->refusals(), 1);
    EXPECT_EQ(server->refusedPlayerPlays(), 1);
    EXPECT_EQ(client->GetHandCards(1), hand);
    EXPECT_EQ(server->handOf(1), hand);
    EXPECT_EQ(client->GetTurnOutChairId(), 1);

    // The player's clock runs out: the server plays for the player and the hand goes on.
    player->setPlays(true);
    ASSERT_TRUE(runHands(1));
    EXPECT_EQ(server->refusedRobotPlays(), 0);
}

// A lead of a plain suit's highest and lowest card is a throw another hand beats: the server
// plays the low card instead, penalises the player's side, and the client follows it.
TEST_F(RefusedPlayTest, AFailedThrowIsPenalisedTheSameOnBothSides)
{
    TableSettings settings;
    settings.seed = 5;
    open(settings, 0);
    player->setPlays(false);
    client->SendGetReady();
    // The mirror of the wait above: chair 0 must be both the one to play and the first of the
    // trick, because only a lead can be a throw.
    ASSERT_TRUE(runUntil([&] {
        return client->GetGameScene() == GS::GAME_SCENE_PLAY && client->GetTurnOutChairId() == 0
            && client->GetFirstOutCardChairId() == 0;
    }));
    const auto& logic = client->logic();
    auto hand = client->GetHandCards(0);
    std::vector<uint8_t> throwCards;
    // Searches the four plain colours for a usable pair of cards and stops at the first. The cards
    // are grouped by logic colour, not by printed suit, so cards the rules count elsewhere are
    // left out.
    for (int colour = GS::LOGIC_CARD_COLOR_FANG_KUAI; colour <= GS::LOGIC_CARD_COLOR_HEI_TAO && throwCards.empty(); ++colour) {
        std::vector<uint8_t> suit;
        for (uint8_t card : hand)
            if (logic.GetLogicColor(card) == colour)
                suit.push_back(card);
        logic.SortCards(suit, false);
        // The sort puts the highest card first. The two ends must differ in value, or they would
        // form a pair and not a throw, and the lowest must be below 8 so that another hand is
        // likely to beat it.
        if (suit.size() >= 2 && logic.GetCardLogicValue(suit.front()) != logic.GetCardLogicValue(suit.back())
            && logic.GetCardLogicValue(suit.back()) < 8)
            throwCards = {suit.front(), suit.back()};
    }
    ASSERT_FALSE(throwCards.empty());
    ASSERT_EQ(logic.GetCardsType(throwCards), GS::CARD_TYPE_THROW_CARD);
    int64_t penaltyChange = 0;
    TrelMoor::GameEventOwner owner;
    client->registerGameEventHandler(TrelMoor::GameClientEvent::GAME_EVENT_THROW_CARDS_ERROR, owner,
        [&](const TrelMoor::GameClientEvent::ThrowCardsError& e) { penaltyChange = e.penaltyChange; });
    client->SendOutCards(throwCards);
    director().stepFrames(2);
    ASSERT_EQ(server->failedThrows(), 1);
    // Chairs 0 and 2 play together, so an even banker chair means the player is on the banker's
    // side. The penalty change is then positive; with banker 1 or 3 the same failed throw gives a
    // negative one.
    const bool bankerSide = server->viewOf(0).banker % 2 == 0;
    EXPECT_EQ(penaltyChange, bankerSide ? settings.failedThrowPenalty : -settings.failedThrowPenalty);
    EXPECT_EQ(client->GetPunishScore(), server->viewOf(0).penalty);
    EXPECT_EQ(client->GetOutCards()[0], std::vector<uint8_t>{throwCards.back()});
    // Two cards were offered but just the low one is played, so a hand of 25 would shrink to 24
    // and not 23.
    EXPECT_EQ(client->GetHandCards(0).size(), hand.size() - 1);
    EXPECT_EQ(client->GetHandCards(0), server->handOf(0));
}

} // namespace
} // namespace sim::testing
