// Table views through whole hands on the simulated table server, the server choosing the
// player's plays: the ready panel of a room that seats by matching, the info bar through a hand,
// and the card counter bought for the hand and marking the cards played since.
#include "SimTableSceneFixture.h"
#include "support/GameDataProbe.h"

#include "cardgame/conf/GameShare.h"
#include "cardgame/models/core/GameOpcode.h"
#include "cardgame/models/utility.h"
#include "cardgame/views/GameCardsHelper.h"
#include "cardgame/views/GameInfoLayer.h"

#include "engine/ui/TextAtlas.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "host/UserItem.h"
#include "host/fake/FakeMyself.h"
#include "sim/table/TableRequestReader.h"

namespace TrelMoor::testing {
namespace {

namespace E = GameEvents;
namespace GS = GameShare;
namespace GD = host::GameDefine;
namespace Tags = ConstDef::Tags;

// Reads a label of either text type. A null node fails both casts and gives the fallback text, so
// a missing label ends as a readable mismatch instead of a crash.
std::string textOf(const engine::NodePtr& node)
{
    if (auto atlas = std::dynamic_pointer_cast<engine::TextAtlas>(node))
        return atlas->getString();
    if (auto text = std::dynamic_pointer_cast<engine::Text>(node))
        return text->getString();
    return "<no text>";
}

// Fixture that plays whole hands with the server choosing the player's cards. It records each
// finished trick and hand from the server, so that what the views show can be compared with what
// was really played.
class TableFlowsOnSimTest : public SimTableSceneFixture {
protected:
    void enter(sim::TableSettings settings, uint32_t roomOption = 0)
    {
        settings.failedThrowPenalty = 0; // the points label then follows the tricks alone
        enterRoom(settings, host::ScoreType::PRACTICE, roomOption);
        // These settings go on the server object, which exists only once the room has been
        // entered. They are in place before the clock runs, so no trick or hand is missed.
        server->setPlayerAuto(true);
        server->onTrick = [this](const sim::TrickRecord& t) { tricks.push_back(t); };
        server->onHand = [this](const sim::HandRecord& h) { hands.push_back(h); };
        // Both conditions are needed: the ready panel can be tapped only when it exists, and the
        // tests read the store's data right afterwards.
        ASSERT_TRUE(runFor([&] { return sceneChild(Tags::UI_PANEL_READY) != nullptr && countPosts(E::EVENT_DATA_INIT_COMPLETE.id) > 0; }, 5))
            << "the table scene never came";
        director().stepFrames(2);
    }
    void tapReadyButton(std::string_view name)
    {
        auto button = shownIn(Tags::UI_PANEL_READY, name);
        ASSERT_TRUE(button) << name << " is not shown";
        tapOnTable(*button);
    }
    size_t deals() const { return countPosts(E::EVENT_GAME_START.id); }
    // The store is null until its module is loaded, so it is checked before its client, and both
    // before the scene state. This makes the test usable as a wait condition from the very start.
    bool inPlay() const { return store() && store()->getClient() && client().GetGameScene() == GS::GAME_SCENE_PLAY; }
    // The hand's result shown and closed with its close button.
    void closeTheResult()
    {
        ASSERT_TRUE(runFor([&] { return sceneChild(Tags::GAME_RESULT_LAYER) != nullptr; }, 10)) << "no result";
        // The result needs this time on the clock before its close button is tapped.
        director().advance(1.6);
        auto close = sceneChild(Tags::GAME_RESULT_LAYER)->findDescendantByName("btn_close");
        ASSERT_TRUE(close);
        tap(*close);
        director().stepFrames(2);
        ASSERT_FALSE(sceneChild(Tags::GAME_RESULT_LAYER));
    }
    // Adds up the cards all four chairs have played in the hand, as the server knows them and not
    // as the views show them.
    size_t playedSoFar() const
    {
        size_t n = 0;
        for (uint16_t chair = 0; chair < 4; ++chair)
            n += server->playedBy(chair).size();
        return n;
    }

    std::vector<sim::TrickRecord> tricks;
    std::vector<sim::HandRecord> hands;
};

// --- a room that seats by matching ---

TEST_F(TableFlowsOnSimTest, TheReadyPanelOfAMatchedRoomFindsATablePlaysOnAndChangesTable)
{
    sim::TableSettings settings;
    settings.autoMatch = true;
    settings.seed = 5;
    // With these options the player is not seated on entering, so there is neither a table nor a
    // sit-down request until the match button is pressed.
    enter(settings, GD::ROOM_OPT_MATCH_TABLE_FOR_USER | GD::ROOM_OPT_SERVER_CTRL_SIT);
    EXPECT_FALSE(host().sessionMgr().find(kRoomId)->GetTable()) << "nobody sits the player down";
    EXPECT_EQ(host().calls().count("RoomSession", "SendSitdown"), 0u);

    tapReadyButton("btn_matchstart");
    EXPECT_EQ(host().calls().count("RoomSession", "SendMatchTable"), 1u);
    EXPECT_FALSE(shownIn(Tags::UI_PANEL_READY, "btn_matchstart"));
    // The info bar counts the players found; the full table deals without another press.
    std::vector<std::string> counted;
    // The condition runs before every frame, so it doubles as a sampler: the label is noted
    // whenever its text changes. A count that is shown only briefly, such as the last one before
    // the deal, is still caught.
    ASSERT_TRUE(runFor([&] {
        const std::string line = textOf(sceneChild(Tags::GAME_INFO_LAYER)->findDescendantByName("label_match_cnt"));
        if (counted.empty() || counted.back() != line)
            counted.push_back(line);
        return deals() == 1;
    }, 10)) << serverLog();
    EXPECT_NE(std::find(counted.begin(), counted.end(), "当前正在配桌人数：4"), counted.end());
    auto table = host().sessionMgr().find(kRoomId)->GetTable();
    ASSERT_TRUE(table);
    for (uint16_t chair = 0; chair < 4; ++chair)
        EXPECT_TRUE(table->GetChair(chair)) << "chair " << chair;
    for (const char* button : {"btn_matchstart", "btn_continue", "btn_changeTable"})
        EXPECT_FALSE(shownIn(Tags::UI_PANEL_READY, button)) << button << " during the deal";

    // After the hand: continue or change table; the change finds another table that deals too.
    ASSERT_TRUE(runFor([&] { return !hands.empty(); }, 900)) << serverLog();
    closeTheResult();
    EXPECT_TRUE(shownIn(Tags::UI_PANEL_READY, "btn_continue"));
    EXPECT_TRUE(shownIn(Tags::UI_PANEL_READY, "btn_changeTable"));
    // The id is noted before the tap because the same server object goes on to serve the next
    // table, and only the id tells the two apart.
    const uint32_t firstTable = server->tableId();
    tapReadyButton("btn_changeTable");
    ASSERT_TRUE(runFor([&] { return deals() == 2; }, 10)) << serverLog();
    EXPECT_NE(server->tableId(), firstTable);
    // The server logs what it turns down, so an empty search shows that the panel sent no request
    // at a wrong moment.
    EXPECT_EQ(serverLog().find("refused"), std::string::npos) << serverLog();
}

// --- the info bar through a hand ---

TEST_F(TableFlowsOnSimTest, TheInfoBarFollowsAHand)
{
    sim::TableSettings settings;
    settings.seed = 16;
    settings.baseScore = 20;
    enter(settings);
    tapReadyButton("btn_ready");
    ASSERT_TRUE(runFor([&] { return deals() == 1; }, 5));
    // The node is looked up afresh on each call, so the helper can be used at any point of the
    // hand.
    auto bar = [&](std::string_view name) { return sceneChild(Tags::GAME_INFO_LAYER)->findDescendantByName(name); };
    auto shownOnBar = [&](std::string_view name) { return shownIn(Tags::GAME_INFO_LAYER, name) != nullptr; };

    // In play: both sides' levels, the banker's side enlarged, the base score.
    ASSERT_TRUE(runFor([&] { return inPlay(); }, 120)) << serverLog();
    director().stepFrames(2);
    const sim::ChairView view = server->viewOf(me());
    // Partners sit opposite each other, so chairs of equal parity form a side. With the banker on
    // chair 3 and the player on chair 1 both remainders are 1, and the banker's side is the
    // player's own.
    const bool ours = view.banker % 2 == me() % 2;
    EXPECT_EQ(textOf(bar("label_lv10")), utility::makeLevelStr(view.levels[me() % 2], false));
    EXPECT_EQ(textOf(bar("label_lv20")), utility::makeLevelStr(view.levels[(me() + 1) % 2], false));
    // Each side has two level labels, one ending in 0 for when it holds the bank and one ending in
    // 1 for when it does not. So one of each kind is shown at a time.
    const char* enlarged = ours ? "label_lv10" : "label_lv20";
    const char* plain = ours ? "label_lv21" : "label_lv11";
    EXPECT_TRUE(shownOnBar(enlarged));
    EXPECT_GT(bar(enlarged)->getScaleX(), 1.2f);
    EXPECT_TRUE(shownOnBar(plain));
    EXPECT_TRUE(shownOnBar(ours ? "img_myside0" : "info_otherside0")) << "the banker's side mark";
    EXPECT_TRUE(shownOnBar("label_baseScore"));
    EXPECT_EQ(textOf(bar("label_baseScore")), "20");

    // The points label takes each trick's points of the side that is not the banker's, in turn,
    // as their animations land, and the bottom's at the end.
    std::vector<std::string> shown;
    // The label is sampled on every frame and only changes are kept. The points land with their
    // animations, later than the server's record of the trick, so comparing at the moment of a
    // trick would be too early.
    ASSERT_TRUE(runFor([&] {
        const std::string now = textOf(bar("label_score"));
        if (shown.empty() || shown.back() != now)
            shown.push_back(now);
        return sceneChild(Tags::GAME_RESULT_LAYER) != nullptr && !hands.empty();
    }, 900)) << serverLog();
    // The last animations may still be running when the result appears. After three more seconds
    // the final text is added, and a repeat of the value before it is removed.
    director().advance(3);
    shown.push_back(textOf(bar("label_score")));
    shown.erase(std::unique(shown.begin(), shown.end()), shown.end());
    std::vector<std::string> expected{"0"};
    int64_t total = 0;
    // The label shows a running total, and a trick without points leaves it unchanged. Tricks of
    // 10, 0 and 5 would give the totals 10 and 15 after the opening 0.
    for (const auto& t : tricks)
        if (t.points > 0)
            expected.push_back(GameInfoLayer::pointsText(total += t.points));
    const sim::HandRecord& hand = hands.front();
    // The bottom counts as its points times its multiplier, so 10 points at a multiplier of 2 add
    // 20. When the product is 0 the label does not change and no entry is expected.
    if (const int64_t bottom = int64_t(hand.bottomMultiplier) * hand.bottomPoints; bottom > 0)
        expected.push_back(GameInfoLayer::pointsText(total += bottom));
    EXPECT_EQ(shown, expected);
    // The hand's own record must agree with the sum built up from the single tricks.
    EXPECT_EQ(int64_t(hand.points) + int64_t(hand.bottomMultiplier) * hand.bottomPoints, total);

    closeTheResult();
    EXPECT_EQ(textOf(bar("label_score")), "0") << "the result's close clears the points";
}

// --- the card counter ---

TEST_F(TableFlowsOnSimTest, TheCounterGivenForTheHandMarksTheCardsPlayedSinceItsUse)
{
    // The player owns three counters before entering the room, and the label in the helper panel
    // later shows that 3.
    auto item = std::make_shared<host::UserItem>();
    item->itemId = GameCardsHelper::kCounter;
    item->count = 3;
    host().myself().items[GameCardsHelper::kCounter] = item;
    sim::TableSettings settings;
    settings.cardCounter = true;
    settings.seed = 7;
    enter(settings);
    EXPECT_FALSE(shownIn(Tags::CARD_HELPER, "btn_Jipaiqi")) << "not before the hand";
    tapReadyButton("btn_ready");
    // Waiting for at least six played cards makes sure the counter is used in the middle of a
    // hand, with earlier cards it has to mark as well.
    ASSERT_TRUE(runFor([&] { return inPlay() && playedSoFar() >= 6; }, 120)) << serverLog();

    auto button = shownIn(Tags::CARD_HELPER, "btn_Jipaiqi");
    ASSERT_TRUE(button) << "the room's counter for the hand";
    tap(*button);
    EXPECT_EQ(textOf(shownIn(Tags::CARD_HELPER, "label_cnt")), "3");
    auto use = shownIn(Tags::CARD_HELPER, "btn_use");
    ASSERT_TRUE(use);
    tap(*use);
    // The packet is read straight after the tap, before the clock moves, so the last one sent is
    // the request to use the tool.
    auto call = host().calls().last("GameFrame", "SendGamePacket");
    ASSERT_TRUE(call);
    auto request = sim::ReadUseToolRequest(*call->args.obj<host::ClientPacket>(0));
    ASSERT_TRUE(request);
    EXPECT_EQ(request->toolId, GameCardsHelper::kCounter);
    EXPECT_EQ(request->count, 1);
    // The server must have accepted the use and the client's store must have learned of it. Only
    // then do the marks mean anything.
    ASSERT_TRUE(runFor([&] { return server->counterInUse() && store()->isUsedJiPaiQi(); }, 2));

    // Later plays are marked as they come: every card played so far, and no other.
    const size_t atUse = playedSoFar();
    // The wait also ends if play stops, so that it does not run to its limit. The next check tells
    // the two outcomes apart.
    ASSERT_TRUE(runFor([&] { return playedSoFar() >= atUse + 8 || !inPlay(); }, 60));
    ASSERT_TRUE(inPlay()) << "the hand still runs";
    director().stepFrames(3);
    std::array<std::vector<uint8_t>, 4> played;
    for (uint16_t chair = 0; chair < 4; ++chair)
        played[chair] = server->playedBy(chair);
    const auto marked = GameCardsHelper::markedSlots(played, store()->hideCards());
    auto* panel = sceneChild(Tags::CARD_HELPER);
    ASSERT_TRUE(panel);
    auto colours = panel->findDescendantByName("panel_color");
    ASSERT_TRUE(colours);
    size_t dimmed = 0;
    for (const auto& child : colours->getChildren()) {
        auto slot = std::dynamic_pointer_cast<engine::ImageView>(child);
        if (!slot)
            continue;
        const bool isMarked = std::find(marked.begin(), marked.end(), slot->getName()) != marked.end();
        // A slot can be marked in two ways, hidden or dimmed. Comparing in both directions catches
        // a played card left unmarked as well as a mark on a card nobody has played.
        const bool looksMarked = !slot->isVisible() || slot->getOpacity() == GameCardsHelper::kDimmed;
        EXPECT_EQ(looksMarked, isMarked) << slot->getName();
        dimmed += looksMarked;
    }
    // Guards against a comparison that agrees only because nothing is marked. If six cards had
    // been played at the use, at least 14 slots must be marked by now.
    EXPECT_GE(dimmed, atUse + 8) << "the cards played before the use and since";
}

} // namespace
} // namespace TrelMoor::testing
