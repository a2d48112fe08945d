// Dealing, calling and over-calling, the server's call, burying, chao di and doubling on the card
// table, from table messages through the real client and store, and from snapshots.
#include "CardTableFixture.h"
#include "TablePicture.h"
#include "support/GameDataProbe.h"

#include "cardgame/CardGameModules.h"
#include "cardgame/conf/ConstDef.h"
#include "cardgame/conf/ConstDefData.h"
#include "cardgame/views/DoubleUI.h"
#include "cardgame/views/GameDoubleInfo.h"
#include "cardgame/views/GameManager.h"
#include "cardgame/views/GamePlayAnim.h"

#include "engine/ui/TextAtlas.h"
#include "engine/ui/Button.h"
#include "host/ItemPrototype.h"
#include "host/UserItem.h"
#include "host/fake/FakeMyself.h"
#include "host/fake/FakeObjectMgr.h"

#include <gmock/gmock.h>

namespace TrelMoor::testing {
namespace {

using ::testing::ElementsAre;
namespace E = GameEvents;

// 25 cards in dealing order; level 2 cards: S2, H2 (positions 3 and 10).
const Bytes kDealt = {0x41, 0x3D, 0x29, 0x42, 0x17, 0x4C, 0x33, 0x21, 0x1A, 0x36, 0x32, 0x2B, 0x45,
                      0x18, 0x3E, 0x24, 0x19, 0x48, 0x13, 0x2C, 0x37, 0x1D, 0x26, 0x4A, 0x5F};
// Eight cards, none of which is also in kDealt, so raising or burying them picks them out without
// doubt. The doubling test swaps the first for 0x17 when it wants a card the player holds twice.
const Bytes kBottom = {0x11, 0x14, 0x25, 0x28, 0x31, 0x34, 0x43, 0x47};

using msg::Empty;

// Plays a deal up to the doubling by sending the table messages a server would send. The helpers
// follow the order of a deal: openDealt, dealAll, beginOverCall, giveBottom, buried,
// startDoubling. They take chairs, while the layer counts views: with the player on chair 0, chair
// 1 is view 2 and chair 3 is view 4.
class PrePlayTest : public CardTableFixture {
protected:
    // Leaves the table with the cards sent but none shown yet; dealAll runs the dealing. The chao
    // di settings go in before the game starts, the doubling settings before the deal.
    void openDealt(uint16_t chair = 0, TrelMoor::msg::Scene scene = {}, bool chaoDi = false, uint16_t banker = 0)
    {
        openCardTable(chair, scene);
        if (chaoDi) {
            TrelMoor::msg::SceneHead head;
            head.chaoDiMode = true;
            head.chaoDiTime = 20;
            tableMessage(GameOpcode::SUB_S_SCENE_HEAD, head);
        }
        gameStart(2, banker);
        TrelMoor::msg::DoubleTimeTimes doubling;
        doubling.playWithDoubleTimes = true;
        doubling.doubleTimesTime = 8;
        tableMessage(GameOpcode::SUB_S_DOUBLE_TIME_TIMES, doubling);
        deal(kDealt);
        // Tests count posts from here on, so what the set-up itself posted must not be in the
        // list.
        posts.clear();
    }
    // Runs the dealing to its end and drops its posts, the CAN_GIVEUP that closes it included.
    // Post counts and indexes taken before this call are useless after it.
    void dealAll()
    {
        // 25 ticks show the cards and the 26th ends the dealing: 26 x 0.4 = 10.4 s. The extra 0.01
        // s puts the step clearly past the last tick instead of on its edge.
        director().step(0.4 * 26 + 0.01);
        posts.clear();
    }
    void beginOverCall() { tableMessage(GameOpcode::SUB_S_BEGIN_FANZHU, Empty{}); }
    // For chair 0 the eight cards join the shown hand, 25 + 8 = 33. For another chair the player's
    // hand stays at 25 and just the bury clock appears.
    void giveBottom(uint16_t chair, Bytes cards = kBottom)
    {
        tableMessage(GameOpcode::SUB_S_HIDE_CARDS, TrelMoor::msg::HideCards{chair, std::move(cards)});
    }
    // The server's word that the bury is done. The client's own request does not change the hand;
    // this message does.
    void buried(uint16_t chair, Bytes cards = kBottom)
    {
        tableMessage(GameOpcode::SUB_S_PUT_HIDECARD, TrelMoor::msg::PutHideCard{chair, std::move(cards)});
    }
    // Empty cards, the default, mean that the chair passes.
    void chaoDi(uint16_t chair, Bytes cards = {}, uint32_t multiplier = 1)
    {
        tableMessage(GameOpcode::SUB_S_CHAODI, TrelMoor::msg::ChaoDi{chair, std::move(cards), multiplier});
    }
    void chaoDiTurn(uint16_t chair)
    {
        tableMessage(GameOpcode::SUB_S_CUR_CHAODI_CHAIR, TrelMoor::msg::ChaoDiPlayer{chair});
    }
    void startDoubling() { tableMessage(GameOpcode::SUB_S_START_DOUBLE_TIMES, Empty{}); }
    // Choices and multipliers are both indexed by chair: choice 0 is no double, 1 a double, 2 a
    // super double. The rebuild test sends the same message without setting final and with the
    // time left instead.
    void doubleResult(TrelMoor::msg::PerChair<uint16_t> choices, TrelMoor::msg::PerChair<uint32_t> multipliers)
    {
        TrelMoor::msg::DoubleTimesResult body;
        body.final = true;
        body.playWithDoubleTimes = true;
        body.flag = choices;
        body.gameTimes = multipliers;
        tableMessage(GameOpcode::SUB_S_DOUBLE_TIMES_RESULT, body);
    }
    // Speaks for chair 0, so it switches the player's own seat on the tables opened with the
    // default chair.
    void delegate(bool on)
    {
        tableMessage(GameOpcode::SUB_S_TRUSTEE, TrelMoor::msg::Trustee{0, on});
    }
    // Sorts a copy with the client's own logic, so the expected order is what that logic gives at
    // the moment of the call. Comparing with a fixed list would tie the tests to one sorting rule.
    Bytes sorted(Bytes cards)
    {
        client().logic().SortCards(cards);
        return cards;
    }
    // Take posts.size() before the action and pass it in. The index holds as long as nothing
    // clears posts in between, which openDealt and dealAll both do.
    std::vector<std::string> postsAfter(size_t from) const
    {
        std::vector<std::string> ids;
        for (size_t i = from; i < posts.size(); ++i)
            ids.push_back(posts[i].id);
        return ids;
    }
    // Writes straight into the host's items and replaces an entry that is already there. The tests
    // call it before startDoubling, so that the panel finds the count when it opens.
    void holdSuperDoubleCards(uint32_t count)
    {
        auto card = std::make_shared<host::UserItem>();
        card->itemId = DoubleUI::kSuperDoubleCard;
        card->count = count;
        host().myself().items[DoubleUI::kSuperDoubleCard] = card;
    }
    // The doubling vote opened with the least doubling wealth 100, the player's wealth and cards.
    void openVote(int64_t wealth, uint32_t cards)
    {
        openDealt();
        // Sent after openDealt's own doubling settings, which set no least wealth; this message
        // adds the 100 that the wealth cases are measured against.
        TrelMoor::msg::DoubleTimeTimes rules{true, 8, 100};
        tableMessage(GameOpcode::SUB_S_DOUBLE_TIME_TIMES, rules);
        dealAll();
        giveBottom(1);
        buried(1);
        // Wealth and cards must be in place before the vote starts, because the tests look at the
        // buttons right after it opens.
        store().myself()->wealth = wealth;
        // With 0 cards the item is left out altogether instead of being held with a count of 0.
        if (cards)
            holdSuperDoubleCards(cards);
        startDoubling();
    }
    // Gives "none" for an empty slot, so one comparison covers both the time and the absence of a
    // clock.
    std::string clockText(int slot) const { return clock(slot) ? clock(slot)->getTimeText() : "none"; }
    // The "?" makes a comparison fail with a readable text when the widget is not a digit atlas,
    // where a plain cast would crash the run.
    std::string hideCount() const
    {
        auto digits = dynamic_cast<engine::TextAtlas*>(layer->widget("atlas_hide_num"));
        return digits ? digits->getString() : "?";
    }
    // Lowers the whole hand first, so n is the total that is up and not an addition: raiseFirst(7)
    // and then raiseFirst(8) leaves 8 raised. Card places start at 1 in this call. The single
    // frame lets the layer take note of the new count.
    void raiseFirst(int n)
    {
        layer->handCardView()->setAllCardsShoot(false);
        layer->handCardView()->setCardsShoot(1, n, true);
        director().stepFrames(1);
    }
};

// --- dealing ---

TEST_F(PrePlayTest, DealingShowsOneCardEveryTickResortedUntilTheTotal)
{
    // Both rounds share the same checks after the dealing begins; they differ in what sets it off:
    // the deal itself, or the end of the opening animation.
    for (bool opening : {false, true}) {
        SCOPED_TRACE(opening ? "with the opening animation" : "without");
        openCardTable();
        gameStart(2, 0);
        // Has to come after gameStart, which on a plain table turns the flag off, and before deal,
        // which looks at it to decide whether to start.
        store().setStartAniPlaying(opening);
        deal(kDealt);
        // The hand cannot be touched while cards still arrive; touch comes back with the tick that
        // ends the dealing.
        EXPECT_FALSE(layer->handCardView()->isTouchEnabled());
        if (opening) {
            director().step(3);
            EXPECT_TRUE(hand().empty()) << "nothing before the opening ends";
            EXPECT_FALSE(panel());
            // Stands in for the animation layer, which is not on this table. The event clears the
            // flag and lets the held dealing begin.
            postEvent(E::E_EVENT_PLAY_DISPATCH_ANI);
        }
        EXPECT_FALSE(store().isStartAniPlaying());
        ASSERT_TRUE(panel()) << "the calling panel opens with the dealing";
        EXPECT_TRUE(panel()->widget("bankcontinueImg")->isVisible());
        posts.clear();
        for (int n = 1; n <= 25; ++n) {
            director().step(0.4);
            ASSERT_EQ(hand().size(), size_t(n));
            // The first n cards as dealt, sorted as a whole: a new card moves to its place in the
            // hand instead of being put at the end.
            const Bytes expected = sorted(Bytes(kDealt.begin(), kDealt.begin() + n));
            EXPECT_EQ(hand(), expected);
            ASSERT_TRUE(lastPayload(E::E_EVENT_CALLCARD_CHANGE));
            EXPECT_EQ(*lastPayload(E::E_EVENT_CALLCARD_CHANGE), expected);
        }
        EXPECT_EQ(countPosts(E::E_EVENT_CALLCARD_CHANGE), 25u) << "25 cards in 10 seconds";
        EXPECT_EQ(countPosts(E::E_EVENT_CAN_GIVEUP), 0u);
        EXPECT_EQ(effectsPlayed("TrelMoor/sound/effect/dispatchcard.mp3"), 25);
        // The 26th tick brings no card. It ends the dealing, allows giving up and turns touch on.
        director().step(0.4);
        EXPECT_EQ(countPosts(E::E_EVENT_CAN_GIVEUP), 1u);
        EXPECT_TRUE(layer->handCardView()->isTouchEnabled());
        EXPECT_TRUE(manager()._canGiveUp);
        // Two seconds are room for five more ticks, so a timer left running would post again.
        director().step(2);
        EXPECT_EQ(countPosts(E::E_EVENT_CAN_GIVEUP), 1u) << "the tick is gone";
        EXPECT_EQ(hand().size(), 25u);
        // Gives the next round a fresh table. The framework runs these two just once around the
        // whole test body, and the last SetUp here is matched by its closing TearDown.
        TearDown();
        SetUp();
    }
}

// Five ticks fit into 2.05 s (5 x 0.4 = 2.0), the rest being a margin. The start event must empty
// the hand and drop the timer, or the old deal would go on filling the new one.
TEST_F(PrePlayTest, ANewDealStopsTheDealing)
{
    openDealt();
    director().step(2.05);
    ASSERT_EQ(hand().size(), 5u);
    postEvent(E::EVENT_GAME_START);
    director().step(2);
    EXPECT_TRUE(hand().empty());
    EXPECT_FALSE(layer->_timerDispatchCard);
}

TEST_F(PrePlayTest, ADealEndStopsTheDealing)
{
    openDealt();
    director().step(2.05);
    ASSERT_EQ(hand().size(), 5u);
    postEvent(E::EVENT_GAME_END, GameResult{});
    EXPECT_FALSE(layer->_timerDispatchCard);
    director().step(2);
    EXPECT_TRUE(hand().empty());
    // The dealing was cut off, not completed, so the closing post of a full dealing must not come.
    EXPECT_EQ(countPosts(E::E_EVENT_CAN_GIVEUP), 0u);
}

// Here the real animation layer holds the dealing back, where the first test posts the ending
// event by hand.
TEST_F(PrePlayTest, TheOpeningAnimationHoldsTheDealingOnRandomLevelTables)
{
    openCardTable();
    auto kind = loader.require<LayerClass>(GamePlayAnim::kModuleName);
    ASSERT_TRUE(kind);
    // The animation is a layer of its own and must be in the scene before the game starts, since
    // it is what posts E_EVENT_PLAY_DISPATCH_ANI when it is done.
    scene->addChild(kind->create(loader, {}));
    TrelMoor::msg::GameStart start;
    // This flag makes the game start set the opening flag in the store; the plain start at the end
    // of the test leaves it off.
    start.randStepValue = true;
    tableMessage(GameOpcode::SUB_S_GAME_START, start);
    EXPECT_TRUE(store().isStartAniPlaying());
    deal(kDealt);
    // 2.7 s is just short of the 2.8 s flip and the next 0.15 s takes it to 2.85 s, just past it.
    // The first card follows one full tick later.
    director().step(2.7);
    EXPECT_TRUE(hand().empty()) << "the level flip runs 2.8 s";
    EXPECT_EQ(countPosts(E::E_EVENT_PLAY_DISPATCH_ANI), 0u);
    director().step(0.15);
    EXPECT_EQ(countPosts(E::E_EVENT_PLAY_DISPATCH_ANI), 1u);
    director().step(0.4);
    EXPECT_EQ(hand().size(), 1u);
    // A plain table deals at once.
    gameStart();
    EXPECT_FALSE(store().isStartAniPlaying());
}

// --- calls ---

TEST_F(PrePlayTest, AFirstCallWhileDealingShowsTheCallRowAndStartsNoClock)
{
    openDealt();
    // 4.05 s is ten ticks, so the call arrives in the middle of the dealing with ten cards shown.
    director().step(4.05);
    const size_t from = posts.size();
    call(1, {0x12});
    EXPECT_THAT(layer->callCardView(2)->getCards(), ElementsAre(0x12));
    EXPECT_TRUE(layer->callCardView(2)->isVisible());
    // A call during the dealing has no time limit of its own; the clock belongs to the over-call
    // phase.
    EXPECT_TRUE(clocksShown().empty());
    // Pins the order as well as the set of posts, since the listeners are told in this sequence. A
    // new post in the call path has to be added here at its place.
    EXPECT_THAT(postsAfter(from),
                ElementsAre(E::E_EVENT_CALL_CARD.id, E::EVENT_PLAY_ANI.id, E::E_EVENT_GAME_MAINCOLOR_CHANGE.id,
                            E::E_EVENT_GAME_MAINVALUE_CHANGE.id, E::E_EVENT_CALLCARD_CHANGE.id,
                            E::E_EVENT_TIMES_CHANGE.id, E::E_EVENT_HAVEN_CALLCARD.id));
    auto ani = lastPayload(E::EVENT_PLAY_ANI);
    ASSERT_TRUE(ani);
    EXPECT_EQ(ani->key, "call_card");
    EXPECT_EQ(std::any_cast<BusPayload::AniNumbers>(ani->arguments), BusPayload::AniNumbers{65535});
    auto times = lastPayload(E::E_EVENT_TIMES_CHANGE);
    EXPECT_EQ(times->cards, Bytes{0x12});
    EXPECT_EQ(times->callerView, 2);
    EXPECT_EQ(times->kind, ConstDef::CALLCARD_JIAOZHU);
    EXPECT_EQ(*lastPayload(E::E_EVENT_CALLCARD_CHANGE), hand()) << "the hand so far, sorted again";
    EXPECT_EQ(*lastPayload(E::E_EVENT_GAME_MAINCOLOR_CHANGE), Bytes{0x12});
}

TEST_F(PrePlayTest, AnOverCallRestartsTheOverCallClockAtFullLength)
{
    openDealt();
    // Called before the dealing is over, so the table already has a call when the over-call phase
    // opens and the later call by chair 2 goes over it.
    call(1, {0x12});
    dealAll();
    beginOverCall();
    EXPECT_EQ(clocksShown(), std::vector<int>{GameCardsLayer::TAG_CLOCK_FANZHU});
    EXPECT_EQ(clockText(GameCardsLayer::TAG_CLOCK_FANZHU), "10");
    // Card 0 is a face-down card: the bottom row shows eight backs.
    EXPECT_EQ(layer->unknownCardView()->getCards(), Bytes(8, 0));
    EXPECT_FALSE(layer->callCardView(2)->isVisible()) << "the over-call view clears the call rows";
    ASSERT_TRUE(panel());
    // Whole seconds in separate steps take the clock from 10 to 7. The over-call below must set it
    // back to 10, not add to what is left.
    for (int i = 0; i < 3; ++i)
        director().step(1.0);
    EXPECT_EQ(clockText(GameCardsLayer::TAG_CLOCK_FANZHU), "7");
    const size_t from = posts.size();
    call(2, {0x32, 0x32}, 2);
    EXPECT_EQ(clockText(GameCardsLayer::TAG_CLOCK_FANZHU), "10");
    EXPECT_FALSE(layer->callCardView(2)->isVisible());
    EXPECT_THAT(layer->callCardView(3)->getCards(), ElementsAre(0x32, 0x32));
    auto ids = postsAfter(from);
    // The same sequence as for a first call, with one more animation after the times change: the
    // multiplier went up to 2 and "times_update" shows it.
    EXPECT_THAT(ids, ElementsAre(E::E_EVENT_CALL_CARD.id, E::EVENT_PLAY_ANI.id, E::E_EVENT_GAME_MAINCOLOR_CHANGE.id,
                                 E::E_EVENT_GAME_MAINVALUE_CHANGE.id, E::E_EVENT_CALLCARD_CHANGE.id,
                                 E::E_EVENT_TIMES_CHANGE.id, E::EVENT_PLAY_ANI.id, E::E_EVENT_HAVEN_CALLCARD.id));
    EXPECT_EQ(lastPayload(E::EVENT_PLAY_ANI)->key, "times_update");
    EXPECT_EQ(lastPayload(E::E_EVENT_TIMES_CHANGE)->times, 2);
    // The clock's end closes the panel; a pass by the panel removes clock and panel.
    director().step(10.5);
    EXPECT_FALSE(panel());
    EXPECT_TRUE(clocksShown().empty());
}

TEST_F(PrePlayTest, GivingUpRemovesTheClocksAndThePanel)
{
    openDealt();
    dealAll();
    beginOverCall();
    ASSERT_TRUE(panel());
    // Pressed on the panel itself, with no answer from the server afterwards: clock and panel go
    // at once.
    panel()->onGiveUpPress();
    EXPECT_FALSE(panel());
    EXPECT_TRUE(clocksShown().empty());
    // A call with a count of zero cards is the pass.
    EXPECT_EQ(lastRequest(), std::make_pair(GameOpcode::SUB_C_CALL_CARD, Bytes{0, 0}));
}

// --- the server's call ---

TEST_F(PrePlayTest, TheServerCallFlipsABottomCardAndShowsTheBankersRow)
{
    struct Case {
        const char* name;
        // Counted from the far end of the row: place = 7 - index, with places from 0 to 7. Index 0
        // gives 7, 3 gives 4 and 5 gives 2; index 8 gives -1, a place the row does not have.
        uint8_t index;
        // NO_CHAIR stands for a banker that is lost after the message. The message itself then
        // names chair 1, and the test removes the banker from the store.
        uint16_t banker;
        bool faceDown; // the bottom row was shown
        int flipped;   // place flipped, -1: none
        bool announced;
    };
    const std::vector<Case> cases = {
        {"index 0 flips place 7", 0, 2, true, 7, true},
        {"index 5 flips place 2", 5, 1, true, 2, true},
        {"index 8 of a three-pack bottom flips nothing", 8, 1, true, -1, true},
        {"no banker a second later: nothing is announced", 3, TrelMoor::msg::NO_CHAIR, true, 4, false},
        {"no face-down row: nothing but the panel", 3, 2, false, -1, false},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        openCardTable();
        // Starts without a banker, so the one seen later can come from the server's call alone.
        gameStart(2, TrelMoor::msg::NO_CHAIR);
        deal(kDealt);
        dealAll();
        // The over-call view lays out the face-down row. Without it there is nothing to flip, and
        // the announcement stays away too.
        if (k.faceDown)
            beginOverCall();
        ASSERT_TRUE(panel());
        posts.clear();
        tableMessage(GameOpcode::SUB_S_SYSTEM_CALL_CARD, TrelMoor::msg::SystemCallCard{k.index, 0x33, k.banker == TrelMoor::msg::NO_CHAIR ? uint16_t(1) : k.banker});
        EXPECT_FALSE(panel());
        // Read right after the message and kept, because the row of this view is looked at again
        // one and two seconds later.
        const uint16_t bankerView = store().bankerViewId();
        if (k.banker == TrelMoor::msg::NO_CHAIR)
            TrelMoor::GameDataProbe::state(store())._bankerViewId = GameData::INVALID_VIEW; // the banker went before the second was over
        if (k.flipped >= 0) {
            // The flip narrows the card, swaps its face and widens it again. At 0.15 s it is under
            // 0.3 of its width and still a back; at 0.41 s it is a face at full width. The swap
            // must happen while the card is narrow, or it would be seen.
            auto back = layer->unknownCardView()->getCardSprite(k.flipped);
            director().step(0.15);
            EXPECT_LT(back->getScaleX(), 0.3);
            EXPECT_EQ(back->getCard(), 0);
            director().step(0.26);
            EXPECT_EQ(back->getCard(), 0x33);
            EXPECT_NEAR(back->getScaleX(), 1, 0.05);
        } else {
            // The same 0.15 + 0.26 s as in the other branch, so the one-second wait below ends at
            // the same moment for each case.
            director().step(0.41);
        }
        int faces = 0;
        for (int i = 0; i < layer->unknownCardView()->getCardCount(); ++i)
            faces += layer->unknownCardView()->getCardSprite(i)->getCard() != 0;
        // Counting faces over the whole row also shows that no second card was turned by mistake.
        EXPECT_EQ(faces, k.flipped >= 0 ? 1 : 0);
        if (k.faceDown) {
            EXPECT_EQ(hand(), sorted(kDealt)) << "the hand is shown sorted at once";
        }
        // 0.41 + 0.6 = 1.01 s since the message, just past the second after which the banker is
        // announced.
        director().step(0.6);
        EXPECT_EQ(countPosts(E::EVENT_UPDATE_BANKER), k.announced ? 1u : 0u);
        if (k.announced) {
            EXPECT_EQ(*lastPayload(E::E_EVENT_GAME_MAINCOLOR_CHANGE), Bytes{0x33});
            // The call came from the server, so no view is given as its caller.
            EXPECT_EQ(lastPayload(E::E_EVENT_TIMES_CHANGE)->callerView, -1);
            EXPECT_THAT(layer->callCardView(bankerView)->getCards(), ElementsAre(0x33));
            EXPECT_TRUE(layer->callCardView(bankerView)->isVisible());
            // The banker's row stays up for about a second and is then hidden.
            director().step(1.0);
            EXPECT_FALSE(layer->callCardView(bankerView)->isVisible());
        }
        TearDown();
        SetUp();
    }
}

// --- burying ---

TEST_F(PrePlayTest, TheBuryCountAndButtonFollowTheRaisedCards)
{
    struct Case {
        uint8_t packs;
        int raisedCount;
        bool enabled;
    };
    // The raised count must match the bottom exactly: 8 cards with two packs, 10 with three. One
    // below and one above are both tried for two packs, so a check for "at least" would not pass.
    for (const Case& k : {Case{2, 7, false}, Case{2, 8, true}, Case{2, 9, false}, Case{3, 9, false}, Case{3, 10, true}}) {
        SCOPED_TRACE(std::to_string(k.packs) + " packs, " + std::to_string(k.raisedCount) + " raised");
        TrelMoor::msg::Scene scene;
        scene.packCount = k.packs;
        openDealt(0, scene);
        dealAll();
        Bytes bottom = kBottom;
        // Two more cards bring the bottom to the ten of a three-pack table, and the hand to 25 +
        // 10 = 35.
        if (k.packs == 3)
            bottom.insert(bottom.end(), {0x15, 0x16});
        giveBottom(0, bottom);
        EXPECT_EQ(countPosts(E::E_EVENT_HIDE_CARD), 1u);
        ASSERT_EQ(hand().size(), kDealt.size() + bottom.size());
        EXPECT_TRUE(shown("panel_hide_bg"));
        EXPECT_TRUE(shown("btn_hideCard") && shown("btn_autohideCard") && shown("img_hideCard"));
        EXPECT_FALSE(shown("btn_tip") || shown("btn_outCard"));
        EXPECT_EQ(hideCount(), "0");
        EXPECT_FALSE(enabled("btn_hideCard"));
        EXPECT_EQ(clocksShown(), std::vector<int>{GameCardsLayer::TAG_CLOCK_HIDECARD});
        // When the player buries, the clock sits 125 above the centre of the screen. For another
        // seat's bury it is at the centre itself.
        EXPECT_EQ(clock(GameCardsLayer::TAG_CLOCK_HIDECARD)->getPosition(),
                  (engine::Vec2{screenCentre().x, screenCentre().y + 125}));
        raiseFirst(k.raisedCount);
        EXPECT_EQ(hideCount(), std::to_string(k.raisedCount));
        EXPECT_EQ(enabled("btn_hideCard"), k.enabled);
        TearDown();
        SetUp();
    }
}

// Checks places and pixels, not just the text: the count must be clear of clock, buttons and
// cards, and its digits must really be drawn.
TEST_F(PrePlayTest, TheBuryCountIsReadableAndNothingCoversIt)
{
    openDealt();
    dealAll();
    giveBottom(0);
    auto* count = layer->widget("img_hideCard");
    auto* digits = layer->widget("atlas_hide_num");
    auto clockFace = clock(GameCardsLayer::TAG_CLOCK_HIDECARD)->findDescendantByName("clock_img");
    ASSERT_TRUE(count && digits && clockFace);
    std::vector<std::vector<bool>> digitShapes;
    for (int n : {3, 8}) {
        SCOPED_TRACE(std::to_string(n) + " raised");
        raiseFirst(n);
        director().step(0.5); // the hand settles in its two rows, the raised cards up
        ASSERT_EQ(hideCount(), std::to_string(n));
        const auto box = count->getWorldBoundingBox();
        // The clock pulses to 1.2 times its size in its last seconds.
        auto clockBox = clockFace->getWorldBoundingBox();
        // A pulse to 1.2 times the size adds a tenth of the width on either side, so a margin of 7
        // covers a clock face of up to 70 units.
        clockBox = {clockBox.minX() - 7, clockBox.minY() - 7, clockBox.size.width + 14, clockBox.size.height + 14};
        EXPECT_FALSE(overlaps(box, clockBox)) << "the bury clock covers the count";
        for (const char* other : {"btn_hideCard", "btn_autohideCard"})
            EXPECT_FALSE(overlaps(box, layer->widget(other)->getWorldBoundingBox())) << other;
        // Goes through the whole hand, raised cards included, since those reach furthest towards
        // the count.
        for (int i = 0; i < layer->handCardView()->getCardCount(); ++i)
            EXPECT_FALSE(overlaps(box, layer->handCardView()->getCardSprite(i)->getWorldBoundingBox())) << "card " << i;
        // Light digits on the dark plate, one shape per number.
        const auto picture = fullSizePicture(*scene);
        const auto d = digits->getWorldBoundingBox();
        // More than 40 light pixels in the digits' box means that something is drawn there; an
        // atlas without its image would leave the right text and no picture.
        EXPECT_GT(countPixels(picture, d, 0).light, 40);
        std::vector<bool> shape;
        // Scene coordinates grow upwards and picture rows downwards, hence the row height - 1 - y.
        // The shape is one flag for each pixel, true where the red value is above 215.
        for (int y = int(d.minY()); y < int(d.maxY()); ++y)
            for (int x = int(d.minX()); x < int(d.maxX()); ++x)
                shape.push_back(picture.at(x, picture.height() - 1 - y).r > 215);
        // Comparing the shapes of 3 and 8 shows that the drawing follows the number instead of
        // repeating one digit.
        for (const auto& other : digitShapes)
            EXPECT_NE(shape, other);
        digitShapes.push_back(std::move(shape));
    }
}

TEST_F(PrePlayTest, TheBuryButtonsSayWhatTheyDoAndTheBuryButtonGreysUntilTheCountIsRight)
{
    openDealt();
    dealAll();
    giveBottom(0);
    auto* bury = layer->button("btn_hideCard");
    auto* suggest = layer->button("btn_autohideCard");
    ASSERT_TRUE(bury && suggest);
    EXPECT_EQ(bury->getTitleText(), "扣底");
    EXPECT_EQ(suggest->getTitleText(), "推荐扣底");
    for (int n : {7, 8}) {
        raiseFirst(n);
        // Takes the picture after the raise, so the look of the button is measured and not just
        // its enabled flag. Above half coloured counts as enabled, below a tenth as grey.
        const auto looks = countPixels(fullSizePicture(*scene), bury->getWorldBoundingBox());
        if (n == 8)
            EXPECT_GT(looks.colouredShare(), 0.5) << "enabled at 8";
        else
            EXPECT_LT(looks.colouredShare(), 0.1) << "grey at 7";
        EXPECT_GT(looks.light, 40) << "the title shows in both looks";
    }
    // The suggestion button has no count to wait for, so it is coloured whatever is raised.
    const auto suggestLooks = countPixels(fullSizePicture(*scene), suggest->getWorldBoundingBox());
    EXPECT_GT(suggestLooks.colouredShare(), 0.5);
    EXPECT_GT(suggestLooks.light, 40);
}

TEST_F(PrePlayTest, TheSuggestionRaisesTheClientsBuryAndTheButtonSendsTheRaisedCards)
{
    openDealt();
    dealAll();
    giveBottom(0);
    tap(*layer->widget("btn_autohideCard"));
    director().stepFrames(1);
    Bytes tip = client().TipHideCard();
    Bytes up = raised();
    // The suggestion and the raised cards come in different orders; only which cards they are
    // matters, so both are sorted before comparing.
    std::sort(tip.begin(), tip.end());
    std::sort(up.begin(), up.end());
    EXPECT_EQ(up, tip);
    EXPECT_EQ(hideCount(), "8");
    ASSERT_TRUE(enabled("btn_hideCard"));
    // Raise the bottom itself and bury it: it sits last in the client's hand.
    layer->handCardView()->setAllCardsShoot(false);
    // These cards came last, so they fill known places in the client's hand and the request can be
    // checked byte by byte.
    layer->raiseCards(kBottom);
    director().stepFrames(1);
    const size_t before = requestCount();
    tap(*layer->widget("btn_hideCard"));
    ASSERT_EQ(requestCount(), before + 1);
    auto [sub, body] = lastRequest();
    EXPECT_EQ(sub, GameOpcode::SUB_C_HIDE_CARDS);
    ASSERT_EQ(body.size(), 10u);
    EXPECT_EQ(body[0], 8);
    // Places may be sent in any order. The first two bytes are the count and stay where they are.
    std::sort(body.begin() + 2, body.end());
    // The request names places in the client's hand, counted from 0, and not card values. The 25
    // dealt cards take 0 to 24, so the bottom has 25 to 32.
    EXPECT_EQ(body, (Bytes{8, 0, 25, 26, 27, 28, 29, 30, 31, 32}));
    EXPECT_EQ(hand().size(), 33u) << "the hand waits for the server";
    buried(0);
    EXPECT_EQ(hand().size(), 25u);
    EXPECT_FALSE(shown("panel_hide_bg"));
    EXPECT_FALSE(shown("btn_hideCard") || shown("btn_autohideCard") || shown("img_hideCard"));
    EXPECT_TRUE(clocksShown().empty());
}

TEST_F(PrePlayTest, AnotherSeatBuries)
{
    // The banker sits on chair 2, which is view 3 for the player on chair 0.
    openDealt(0, {}, false, 2);
    dealAll();
    giveBottom(2);
    EXPECT_EQ(layer->_hideCardViewID, 3);
    EXPECT_FALSE(shown("panel_hide_bg"));
    EXPECT_FALSE(shown("btn_hideCard") || shown("btn_autohideCard") || shown("img_hideCard"));
    ASSERT_EQ(clocksShown(), std::vector<int>{GameCardsLayer::TAG_CLOCK_HIDECARD});
    EXPECT_EQ(clock(GameCardsLayer::TAG_CLOCK_HIDECARD)->getPosition(), screenCentre());
    // The other seat's bottom must not reach the player's hand, neither when it is given nor when
    // it is buried.
    EXPECT_EQ(hand().size(), 25u);
    buried(2);
    EXPECT_TRUE(clocksShown().empty());
    EXPECT_EQ(hand().size(), 25u);
}

// --- chao di ---

TEST_F(PrePlayTest, ChaoDiTurnsSkipTheLastBurierAndStopAtTheCaller)
{
    // Chair 1 (view 2) called, the banker on chair 2 (view 3) buries: the turn goes 3 -> 4.
    openDealt(0, {}, true, 2);
    call(1, {0x42});
    dealAll();
    giveBottom(2);
    buried(2);
    // No message named the next chair: the client works out the turn itself once the bury is
    // reported.
    ASSERT_EQ(clocksShown(), std::vector<int>{GameCardsLayer::TAG_CLOCK_CHAODI});
    auto shared = loader.require<ConstDef::Data>(ModuleName::ConstDefData);
    // The table of places is indexed from 0, so view 4 is entry 3.
    EXPECT_EQ(clock(GameCardsLayer::TAG_CLOCK_CHAODI)->getPosition(), shared->OUT_CARD_POS[3]) << "view 4's place";
    EXPECT_FALSE(panel());
    // View 4 passes: the player's turn, with the panel in its re-grab form.
    chaoDi(3);
    EXPECT_TRUE(shown("img_dipi_4"));
    EXPECT_EQ(effectsPlayed("TrelMoor/sound/voice/man/buchaodi.mp3"), 1);
    ASSERT_EQ(clocksShown(), std::vector<int>{GameCardsLayer::TAG_CLOCK_CHAODI});
    EXPECT_EQ(clock(GameCardsLayer::TAG_CLOCK_CHAODI)->getPosition(),
              (engine::Vec2{screenCentre().x - 430, screenCentre().y - 50}));
    // The full chao di time from the scene head, started anew for the next seat.
    EXPECT_EQ(clockText(GameCardsLayer::TAG_CLOCK_CHAODI), "20");
    ASSERT_TRUE(panel());
    EXPECT_TRUE(panel()->widget("img_chaodi")->isVisible());
    // The player passes: view 2 is the caller, so the round is over.
    chaoDi(0);
    EXPECT_TRUE(shown("img_dipi_1"));
    EXPECT_FALSE(panel());
    EXPECT_TRUE(clocksShown().empty());
}

TEST_F(PrePlayTest, AChaoDiMovesTheCallAndLeadsToTheReBuryByThatSeat)
{
    // Chair 1 is banker, caller and burier at once, so the next seat to be asked is chair 2.
    openDealt(0, {}, true, 1);
    call(1, {0x42});
    dealAll();
    giveBottom(1);
    buried(1);
    // View 3 re-grabs with two hearts 2.
    chaoDiTurn(2);
    posts.clear();
    // The call goes from view 2 to view 3: the old row is hidden, the new one shown, and the
    // colour posted again from the new cards.
    chaoDi(2, {0x32, 0x32}, 2);
    EXPECT_EQ(effectsPlayed("TrelMoor/sound/voice/man/chaodi.mp3"), 1);
    EXPECT_FALSE(layer->callCardView(2)->isVisible());
    EXPECT_THAT(layer->callCardView(3)->getCards(), ElementsAre(0x32, 0x32));
    EXPECT_TRUE(clocksShown().empty());
    EXPECT_EQ(*lastPayload(E::E_EVENT_GAME_MAINCOLOR_CHANGE), (Bytes{0x32, 0x32}));
    EXPECT_EQ(lastPayload(E::E_EVENT_TIMES_CHANGE)->kind, ConstDef::CALLCARD_CHAODI);
    EXPECT_EQ(lastPayload(E::E_EVENT_TIMES_CHANGE)->callerView, 3);
    EXPECT_EQ(lastPayload(E::EVENT_PLAY_ANI)->key, "times_update");
    EXPECT_EQ(*lastPayload(E::E_EVENT_CALLCARD_CHANGE), sorted(hand()));
    // A second bottom in the same deal. The banker is still chair 1, so view 3 as the burier comes
    // from the chair in this message.
    giveBottom(2);
    EXPECT_EQ(layer->_hideCardViewID, 3) << "the re-grabber buries";
    EXPECT_FALSE(layer->callCardView(3)->isVisible());
    EXPECT_EQ(clocksShown(), std::vector<int>{GameCardsLayer::TAG_CLOCK_HIDECARD});
}

TEST_F(PrePlayTest, NoChaoDiTurnOnTablesWithoutChaoDi)
{
    // The same steps as above without the chao di scene head, so the end of the bury must start
    // neither a clock nor a panel.
    openDealt();
    call(1, {0x42});
    dealAll();
    giveBottom(0);
    buried(0);
    EXPECT_TRUE(clocksShown().empty());
    EXPECT_FALSE(panel());
}

// --- doubling ---

TEST_F(PrePlayTest, TheDoublingViewAfterTheBuryAndItsResult)
{
    TrelMoor::msg::Scene scene;
    openDealt(0, scene);
    dealAll();
    // The bottom holds a second diamonds 7: a copy the player keeps.
    Bytes bottom = kBottom;
    bottom[0] = 0x17;
    giveBottom(0, bottom);
    // The hand now holds 0x17 twice, and one of them is to be buried. Removing by value without
    // counting would take both and leave 24 cards.
    layer->raiseCards(bottom);
    director().stepFrames(1);
    tap(*layer->widget("btn_hideCard"));
    buried(0, bottom);
    startDoubling();
    EXPECT_EQ(countPosts(E::E_EVENT_HIDE_END), 1u);
    EXPECT_EQ(hand(), sorted(kDealt)) << "the hand as the server left it, the kept copy included";
    ASSERT_TRUE(layer->slot(GameCardsLayer::TAG_UI_DOUBLE));
    EXPECT_EQ(clocksShown(), std::vector<int>{GameCardsLayer::TAG_CLOCK_DOUBLE});
    EXPECT_EQ(clockText(GameCardsLayer::TAG_CLOCK_DOUBLE), std::to_string(client().GetDoubleTimesTime()));

    struct Case {
        const char* name;
        // The number is also the index into images below: 0 no double, 1 double, 2 super double.
        TrelMoor::msg::PerChair<uint16_t> choices;
        TrelMoor::msg::PerChair<uint32_t> multipliers;
        // In these cases it is the highest multiplier at the table, no matter whose it is: {4, 2,
        // 1, 2} gives 4 and {1, 2, 1, 1} gives 2. With every seat at 1 nothing is animated.
        std::optional<int64_t> animation;
    };
    const std::vector<Case> cases = {
        {"one super double and two doubles", {2, 1, 0, 1}, {4, 2, 1, 2}, 4},
        {"one double", {0, 1, 0, 0}, {1, 2, 1, 1}, 2},
        {"four no-doubles", {0, 0, 0, 0}, {1, 1, 1, 1}, std::nullopt},
    };
    const char* images[] = {"TrelMoor/images/callcard/tip_nodouble.png", "TrelMoor/images/callcard/tip_double.png",
                            "TrelMoor/images/callcard/tip_double_super.png"};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        posts.clear();
        doubleResult(k.choices, k.multipliers);
        ASSERT_TRUE(lastPayload(E::E_EVENT_RESULT_TIME_INFO));
        EXPECT_TRUE(lastPayload(E::E_EVENT_RESULT_TIME_INFO)->live);
        for (uint16_t chair = 0; chair < 4; ++chair) {
            // The result is ordered by chair and the marks by view, so the chair has to be turned
            // into a view first.
            auto image = layer->doubleImage(store().viewOfChair(chair));
            EXPECT_TRUE(image->isVisible());
            EXPECT_EQ(image->getRenderFile().name(), images[k.choices[chair]]);
        }
        auto ani = lastPayload(E::EVENT_PLAY_ANI);
        if (k.animation) {
            ASSERT_TRUE(ani);
            EXPECT_EQ(ani->key, "doubletimes_update");
            EXPECT_EQ(std::any_cast<BusPayload::AniNumbers>(ani->arguments), BusPayload::AniNumbers{*k.animation});
        } else {
            EXPECT_FALSE(ani);
        }
    }
}

TEST_F(PrePlayTest, TheDoublingPanelAndItsAnswers)
{
    struct Case {
        const char* name;
        const char* button;
        // Starts with the choice, low byte first: 0, 1 or 2. A super double is longer, as it also
        // carries the item it uses up.
        Bytes body;
        // A refusal closes the panel on the press. The two doubles leave it open until the server
        // confirms them.
        bool closes;
    };
    const std::vector<Case> cases = {
        {"no double", "btn_nodouble", {0, 0}, true},
        {"double", "btn_double", {1, 0}, false},
        {"super double", "btn_super_double", {2, 0, 34, 0, 0, 0, 1, 0}, false},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        openDealt();
        dealAll();
        giveBottom(1);
        buried(1);
        holdSuperDoubleCards(1); // so the super double needs no purchase
        startDoubling();
        auto panelNode = layer->slot(GameCardsLayer::TAG_UI_DOUBLE);
        ASSERT_TRUE(panelNode);
        tap(*panelNode->findDescendantByName(k.button));
        EXPECT_EQ(lastRequest(), std::make_pair(GameOpcode::SUB_C_DOUBLE_TIMES, k.body));
        EXPECT_EQ(layer->slot(GameCardsLayer::TAG_UI_DOUBLE) == nullptr, k.closes);
        EXPECT_EQ(countPosts(E::E_EVENT_BU_JIABEI), k.closes ? 1u : 0u);
        if (k.closes) {
            EXPECT_TRUE(clocksShown().empty());
        }
        // The server took the answer.
        tableMessage(GameOpcode::SUB_S_DOUBLE_TIMES_SINGLE, Empty{});
        // True for the refusal as well: the confirmation must cope with a panel that is already
        // gone.
        EXPECT_FALSE(layer->slot(GameCardsLayer::TAG_UI_DOUBLE));
        EXPECT_FALSE(clock(GameCardsLayer::TAG_CLOCK_DOUBLE));
        TearDown();
        SetUp();
    }
}

// The doubling choices and each seat's mark of its choice say which choice it is: titled buttons,
// and marks whose words (light letters, each choice its own) are drawn in the image the code picks.
TEST_F(PrePlayTest, TheDoublingChoicesAndTheSeatMarksSayWhichChoiceTheyAre)
{
    openDealt();
    dealAll();
    giveBottom(1);
    buried(1);
    holdSuperDoubleCards(1);
    startDoubling();
    auto panelNode = layer->slot(GameCardsLayer::TAG_UI_DOUBLE);
    ASSERT_TRUE(panelNode);
    director().stepFrames(1);
    // Title and pixels are both checked, since a title can be set and still not be drawn.
    for (auto [name, title] : {std::pair{"btn_nodouble", "不加倍"}, std::pair{"btn_double", "加倍"},
                               std::pair{"btn_super_double", "超级加倍"}}) {
        auto* button = dynamic_cast<engine::Button*>(panelNode->findDescendantByName(name).get());
        ASSERT_TRUE(button) << name;
        EXPECT_EQ(button->getTitleText(), title) << name;
        EXPECT_GT(countPixels(fullSizePicture(*scene), button->getWorldBoundingBox()).light, 40) << name;
    }

    // Chairs 0 to 2 get the three different choices. Chair 3 repeats the first one, so the loop
    // below leaves it out.
    doubleResult({0, 1, 2, 0}, {1, 2, 4, 1});
    std::vector<std::vector<bool>> marks;
    for (uint16_t chair = 0; chair < 3; ++chair) {
        SCOPED_TRACE("chair " + std::to_string(chair));
        auto* image = layer->doubleImage(store().viewOfChair(chair));
        ASSERT_TRUE(image && image->isVisible());
        const auto picture = fullSizePicture(*scene);
        const auto box = image->getWorldBoundingBox();
        EXPECT_GT(countPixels(picture, box).light, 30) << "its words are drawn";
        std::vector<bool> mark = lightMask(picture, box, 4);
        for (const auto& other : marks)
            EXPECT_NE(mark, other) << "each choice has its own words";
        marks.push_back(std::move(mark));
    }
}

TEST_F(PrePlayTest, TheDoublingButtonsFollowWealthAndCardsAndTheSuperDoubleBuysFirst)
{
    struct Case {
        const char* name;
        int64_t wealth;
        uint32_t cards;
        // A double needs wealth of at least 100. With a card, the super double needs no wealth (50
        // is enough); without one it has to be bought, which takes more than twice the least: 201
        // opens it and 200 does not. Price and purchase go with that one case.
        bool doubleOn, superOn, priceShown, buyFirst;
        // The badge widens with its number: 42 for one digit, 48 for two and 80 for four, with the
        // number kept in the middle.
        float badgeWidth; // 0: no count badge
    };
    // The least doubling wealth is 100 throughout.
    const std::vector<Case> cases = {
        {"exactly the least, no card", 100, 0, true, false, false, false, 0},
        {"twice the least and one, no card", 201, 0, true, true, true, true, 0},
        {"twice the least, no card", 200, 0, true, false, false, false, 0},
        {"below the least with cards", 50, 3, false, true, false, false, 42},
        {"enough with cards", 100, 12, true, true, false, false, 48},
        {"enough with many cards", 100, 1234, true, true, false, false, 80},
    };
    auto price = std::make_shared<host::ItemPrototype>();
    price->itemId = DoubleUI::kSuperDoubleCard;
    price->price = 3000;
    // Set in each round and before the vote opens, because SetUp runs again between the rounds and
    // the panel shows the price.
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        host().objectMgr().itemPrototypes[DoubleUI::kSuperDoubleCard] = price;
        openVote(k.wealth, k.cards);
        auto* panel = dynamic_cast<DoubleUI*>(layer->slot(GameCardsLayer::TAG_UI_DOUBLE));
        ASSERT_TRUE(panel);
        auto widget = [&](const char* name) {
            return std::dynamic_pointer_cast<engine::Widget>(panel->findDescendantByName(name));
        };
        EXPECT_TRUE(widget("btn_nodouble")->isEnabled());
        EXPECT_EQ(widget("btn_double")->isEnabled(), k.doubleOn);
        EXPECT_EQ(widget("btn_super_double")->isEnabled(), k.superOn);
        EXPECT_EQ(panel->findDescendantByName("buyBg")->isVisible(), k.priceShown);
        EXPECT_EQ(std::dynamic_pointer_cast<engine::Text>(panel->findDescendantByName("payNum"))->getString(), ".3000");
        EXPECT_EQ(panel->buyFirst(), k.buyFirst);
        auto badge = panel->findDescendantByName("tool_num_bg");
        EXPECT_EQ(badge->isVisible(), k.badgeWidth > 0);
        if (k.badgeWidth > 0) {
            EXPECT_FLOAT_EQ(badge->getContentSize().width, k.badgeWidth);
            EXPECT_EQ(std::dynamic_pointer_cast<engine::Text>(badge->findDescendantByName("num"))->getString(),
                      std::to_string(k.cards));
            EXPECT_FLOAT_EQ(badge->findDescendantByName("num")->getPositionX(), k.badgeWidth / 2);
        }

        if (k.buyFirst) {
            // The card is bought first; the double follows the confirmed purchase only.
            const size_t sent = requestCount();
            tap(*widget("btn_super_double"));
            EXPECT_EQ(host().calls().count("GameFrame", "SendBuyItem"), 1u);
            EXPECT_EQ(store().buyToolsState(), DoubleUI::kBuyToolsState);
            // The press itself clears the flag, before any answer to the purchase has come.
            EXPECT_FALSE(panel->buyFirst());
            EXPECT_EQ(requestCount(), sent);
            // A failed purchase does not end the wait: the success posted next still sends the
            // double.
            postEvent(E::E_EVENT_BUY_ITEM, {int64_t(host::BuyItemResult::BUY_ITEM_ERR_NOT_ENOUGH_WEALTH)});
            EXPECT_EQ(requestCount(), sent) << "a failed purchase sends nothing";
            postEvent(E::E_EVENT_BUY_ITEM, {int64_t(host::BuyItemResult::BUY_ITEM_ERR_SUCCESS)});
            EXPECT_EQ(lastRequest(), std::make_pair(GameOpcode::SUB_C_DOUBLE_TIMES, Bytes{2, 0, 34, 0, 0, 0, 1, 0}));
            // The flag stays cleared: a second press doubles with the card directly.
            tap(*widget("btn_super_double"));
            EXPECT_EQ(host().calls().count("GameFrame", "SendBuyItem"), 1u);
            // Two requests in all: one from the confirmed purchase, one from the second press.
            EXPECT_EQ(requestCount(), sent + 2);
        }
        TearDown();
        SetUp();
    }
}

TEST_F(PrePlayTest, APlayerWhoCanDoubleNeitherWayDeclinesAtOnce)
{
    // One short of the least wealth of 100 and without a card, so both ways are closed.
    openVote(99, 0);
    auto panel = layer->slot(GameCardsLayer::TAG_UI_DOUBLE);
    ASSERT_TRUE(panel);
    for (const char* name : {"btn_nodouble", "btn_double", "btn_super_double"})
        EXPECT_FALSE(panel->findDescendantByName(name)->isVisible()) << name;
    // The panel is still there right after the vote opens; by the next frame it has sent the
    // refusal and closed itself.
    director().stepFrames(1);
    EXPECT_EQ(lastRequest(), std::make_pair(GameOpcode::SUB_C_DOUBLE_TIMES, Bytes{0, 0}));
    EXPECT_EQ(countPosts(E::E_EVENT_BU_JIABEI), 1u);
    EXPECT_FALSE(layer->slot(GameCardsLayer::TAG_UI_DOUBLE));
    EXPECT_FALSE(clock(GameCardsLayer::TAG_CLOCK_DOUBLE));
}

TEST_F(PrePlayTest, DoublingPressesOutsideTheVoteSendNothing)
{
    openDealt();
    dealAll();
    giveBottom(1);
    buried(1);
    startDoubling();
    auto* panel = dynamic_cast<DoubleUI*>(layer->slot(GameCardsLayer::TAG_UI_DOUBLE));
    ASSERT_TRUE(panel);
    // Changes the client's scene directly instead of by a table message, so the panel stays open
    // although the vote is over.
    client().SetGameScene(GS::GAME_SCENE_FREE);
    const size_t sent = requestCount();
    panel->onDouble();
    panel->onSuperDouble();
    EXPECT_EQ(requestCount(), sent);
    // The refusal keeps one effect outside the vote, closing the panel. It neither sends a request
    // nor posts E_EVENT_BU_JIABEI.
    panel->onNoDouble();
    EXPECT_EQ(requestCount(), sent);
    EXPECT_EQ(countPosts(E::E_EVENT_BU_JIABEI), 0u);
    EXPECT_FALSE(layer->slot(GameCardsLayer::TAG_UI_DOUBLE)) << "no double only closes the panel";
}

TEST_F(PrePlayTest, TheDoublingSummaryIsAnnouncedOncePerDeal)
{
    openDealt();
    auto kind = loader.require<LayerClass>(GameDoubleInfo::kModuleName);
    // The summary is worked out by a layer of its own, which has to be in the scene before the
    // result arrives.
    scene->addChild(kind->create(loader, {}));
    dealAll();
    giveBottom(1);
    buried(1);
    startDoubling();
    doubleResult({2, 1, 0, 1}, {4, 2, 1, 2});
    ASSERT_EQ(countPosts(E::E_EVENT_DOUBLE_CHANGE), 1u);
    const auto* change = lastPayload(E::E_EVENT_DOUBLE_CHANGE);
    EXPECT_DOUBLE_EQ(change->realMyTime, 4);
    EXPECT_DOUBLE_EQ(change->realOtherTime, 2);
    // With multipliers {4, 2, 1, 2} the player's own 4 and the others' 2 make 4 x 2 = 8, scaled by
    // the times of the game in the store.
    EXPECT_DOUBLE_EQ(change->myTimes, 8 * double(store().gameTimes()));
    EXPECT_DOUBLE_EQ(change->otherTimes, 2 * double(store().gameTimes()));
    // The same result once more within the deal must not be announced again.
    doubleResult({2, 1, 0, 1}, {4, 2, 1, 2});
    EXPECT_EQ(countPosts(E::E_EVENT_DOUBLE_CHANGE), 1u);
    // A restored result is not announced.
    gameStart();
    // A new deal was started first, so the earlier announcement cannot be the reason for the
    // silence; the false at the end marks the result as not live.
    postEvent(E::E_EVENT_RESULT_TIME_INFO, {{}, {1, 1, 1, 1}, false});
    EXPECT_EQ(countPosts(E::E_EVENT_DOUBLE_CHANGE), 1u);
}

// --- automatic play ---

TEST_F(PrePlayTest, AutomaticPlayAnswersEachPhaseWhenItsClockStarts)
{
    // Over-call: pass.
    openDealt();
    dealAll();
    // Switched on once and kept through the phases below, so each answer comes from the start of
    // its phase and not from the switch.
    delegate(true);
    posts.clear();
    size_t before = requestCount();
    beginOverCall();
    // No time is stepped between the message and this check: the answer goes out as soon as the
    // phase begins.
    ASSERT_EQ(requestCount(), before + 1);
    EXPECT_EQ(lastRequest(), std::make_pair(GameOpcode::SUB_C_CALL_CARD, Bytes{0, 0}));
    EXPECT_TRUE(manager()._isGiveUp);
    EXPECT_EQ(countPosts(E::E_EVENT_BU_JIAOZHU), 1u);
    EXPECT_FALSE(panel());
    EXPECT_TRUE(clocksShown().empty());

    // Bury: the bottom as received.
    before = requestCount();
    giveBottom(0);
    ASSERT_EQ(requestCount(), before + 1);
    // Places 25 to 32 are the bottom itself. Automatic play puts the received cards back and does
    // not use the suggestion.
    EXPECT_EQ(lastRequest(), std::make_pair(GameOpcode::SUB_C_HIDE_CARDS, Bytes{8, 0, 25, 26, 27, 28, 29, 30, 31, 32}));

    // Doubling: no double, logged.
    buried(0);
    before = requestCount();
    // Empties the host's record, so the log entry found below belongs to the doubling.
    host().calls().clear();
    startDoubling();
    EXPECT_EQ(lastRequest(), std::make_pair(GameOpcode::SUB_C_DOUBLE_TIMES, Bytes{0, 0}));
    EXPECT_EQ(countPosts(E::E_EVENT_BU_JIABEI), 1u);
    EXPECT_FALSE(layer->slot(GameCardsLayer::TAG_UI_DOUBLE));
    EXPECT_TRUE(clocksShown().empty());
    auto logged = host().calls().last("AnalyticsMgr", "LogEvent");
    ASSERT_TRUE(logged);
    EXPECT_EQ(logged->args.s(0), "undouble_btn_clicked");
    EXPECT_EQ(logged->args.s(1), "game");
    EXPECT_EQ(logged->args.i(2), 0);
}

TEST_F(PrePlayTest, AutomaticPlayPassesTheChaoDi)
{
    openDealt(0, {}, true);
    // Chair 3 calls and buries, so the turn passes from view 4 round to view 1, the player, as
    // soon as the bury is reported.
    call(3, {0x42});
    dealAll();
    giveBottom(3);
    delegate(true);
    const size_t before = requestCount();
    buried(3);
    ASSERT_EQ(requestCount(), before + 1);
    EXPECT_EQ(lastRequest(), std::make_pair(GameOpcode::SUB_C_CHAODI, Bytes{0, 0}));
}

// --- rebuild from a snapshot ---

TEST_F(PrePlayTest, RebuildOfTheOverCallShortensItsFirstClockOnce)
{
    TrelMoor::msg::Scene scene;
    scene.phase = GS::GAME_SCENE_FANZHU;
    scene.fanZhuTime = 10;
    // In milliseconds, while the phase time is in seconds: 10 s less 3 s leaves the 7 on the
    // clock.
    scene.sceneTimerPassed = 3000;
    scene.handCards[0] = kDealt;
    openCardTable(0, scene);
    // The snapshot is in the client by now; this event makes the layer build its view from it.
    frameEvent("FRAME_INIT_COMPLETE");
    EXPECT_EQ(hand(), sorted(kDealt));
    ASSERT_TRUE(panel());
    EXPECT_TRUE(panel()->widget("bankcontinue_wait")->isVisible());
    EXPECT_EQ(clockText(GameCardsLayer::TAG_CLOCK_FANZHU), "7");
    EXPECT_EQ(layer->unknownCardView()->getCards(), Bytes(8, 0));
    call(1, {0x12});
    call(2, {0x32, 0x32});
    // The 3 s that had passed count for the first clock alone. A clock restarted by an over-call
    // runs its full 10 s.
    EXPECT_EQ(clockText(GameCardsLayer::TAG_CLOCK_FANZHU), "10");
}

TEST_F(PrePlayTest, RebuildOfTheBury)
{
    for (uint16_t banker : {uint16_t(0), uint16_t(1)}) {
        SCOPED_TRACE(banker);
        TrelMoor::msg::Scene scene;
        scene.phase = GS::GAME_SCENE_HIDECARD;
        scene.hideCardTime = 60;
        scene.sceneTimerPassed = 15000;
        scene.banker = banker;
        // A banker who is burying already holds the bottom, so the snapshot gives 33 cards to
        // chair 0 as banker and 25 otherwise.
        Bytes held = kDealt;
        if (banker == 0)
            held.insert(held.end(), kBottom.begin(), kBottom.end());
        scene.handCards[0] = held;
        openCardTable(0, scene);
        frameEvent("FRAME_INIT_COMPLETE");
        EXPECT_EQ(hand().size(), held.size());
        EXPECT_EQ(shown("panel_hide_bg"), banker == 0);
        EXPECT_EQ(shown("btn_hideCard"), banker == 0);
        // 60 s less the 15000 ms that have passed.
        EXPECT_EQ(clockText(GameCardsLayer::TAG_CLOCK_HIDECARD), "45");
        // The bottom has been taken up, so no face-down row may be rebuilt.
        EXPECT_EQ(layer->unknownCardView()->getCardCount(), 0);
        TearDown();
        SetUp();
    }
}

TEST_F(PrePlayTest, RebuildOfTheDoubling)
{
    struct Case {
        const char* name;
        int64_t wealth;
        bool panel;
    };
    for (const Case& k : {Case{"may double", 1000, true}, Case{"too poor to double", 10, false}}) {
        SCOPED_TRACE(k.name);
        openCardTable(0);
        TrelMoor::msg::DoubleTimeTimes settings;
        settings.playWithDoubleTimes = true;
        settings.doubleTimesTime = 8;
        settings.minDoubleMoney = 500;
        tableMessage(GameOpcode::SUB_S_DOUBLE_TIME_TIMES, settings);
        // Gives the 5 s left of the 8, and comes before the scene so that the rebuild can start
        // its clock from it.
        TrelMoor::msg::DoubleTimesResult left;
        left.playWithDoubleTimes = true;
        left.doubleTimesTime = 8;
        left.leftTime = 5;
        tableMessage(GameOpcode::SUB_S_DOUBLE_TIMES_RESULT, left);
        store().myself()->wealth = k.wealth;
        TrelMoor::msg::Scene scene;
        scene.phase = GS::GAME_SCENE_DOUBLE_TIMES;
        scene.handCards[0] = kDealt;
        // Sent last, once settings, time left and wealth are in place, because the frame event
        // below builds the view from them.
        sceneMessage(scene);
        frameEvent("FRAME_INIT_COMPLETE");
        EXPECT_EQ(hand(), sorted(kDealt));
        EXPECT_EQ(layer->slot(GameCardsLayer::TAG_UI_DOUBLE) != nullptr, k.panel);
        // The clock goes with the panel: wealth 1000 is above the least 500 and gets the remaining
        // 5 s, wealth 10 gets neither.
        EXPECT_EQ(clockText(GameCardsLayer::TAG_CLOCK_DOUBLE), k.panel ? "5" : "none");
        TearDown();
        SetUp();
    }
}

TEST_F(PrePlayTest, RebuildOfTheChaoDi)
{
    struct Case {
        const char* name;
        // The seat whose turn it is buries when it is also the last burier and the caller, as in
        // the first case. With another seat's turn the chao di clock runs instead.
        uint16_t turn, lastBurier, caller;
        bool burying;
        std::vector<int> clocks;
    };
    const std::vector<Case> cases = {
        {"the re-grabber buries", 1, 1, 1, true, {GameCardsLayer::TAG_CLOCK_HIDECARD}},
        {"another seat's turn", 2, 1, 1, false, {GameCardsLayer::TAG_CLOCK_CHAODI}},
        {"the player's turn", 0, 1, 1, false, {GameCardsLayer::TAG_CLOCK_CHAODI}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        TrelMoor::msg::Scene scene;
        scene.phase = GS::GAME_SCENE_CHAODI;
        scene.handCards[0] = kDealt;
        scene.callCardChair = k.caller;
        scene.callCards = {0x42};
        scene.sceneTimerPassed = 5000;
        scene.curChaoDiChair = k.turn;
        scene.lastHideChair = k.lastBurier;
        scene.chaoDiCaller = k.caller;
        openCardTable(0, scene);
        TrelMoor::msg::SceneHead head;
        head.chaoDiMode = true;
        head.chaoDiTime = 20;
        tableMessage(GameOpcode::SUB_S_SCENE_HEAD, head);
        // The scene went in with the opening, before the head had switched chao di on. Sending it
        // again has it taken in with that mode set.
        sceneMessage(scene);
        frameEvent("FRAME_INIT_COMPLETE");
        EXPECT_EQ(clocksShown(), k.clocks);
        // The calling panel belongs to the player's own turn; another seat's turn shows a clock
        // and nothing more.
        EXPECT_EQ(panel() != nullptr, k.turn == 0);
        if (k.burying) {
            EXPECT_EQ(layer->_hideCardViewID, 2);
        }
        TearDown();
        SetUp();
    }
}

TEST_F(PrePlayTest, TheBuryLayoutLooksAsStored)
{
    openCardTable();
    gameStart(2, 0);
    Bytes dealt = kDealt;
    dealt.back() = 0x1B; // no joker: its stars are the decorations' business
    deal(dealt);
    dealAll();
    giveBottom(0);
    // Eight raised cards are the right count for two packs, so the stored picture shows the bury
    // button enabled.
    layer->raiseCards(kBottom);
    // Lets the raise reach both the cards and the count before the picture is taken.
    director().stepFrames(2);
    expectTableLooksLike("card_table_bury.png");
}

} // namespace
} // namespace TrelMoor::testing
