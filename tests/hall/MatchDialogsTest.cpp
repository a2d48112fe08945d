// The three tournament views on the host stand-in's tournament room, each bound to a real
// daemon: the information dialog, the prepare countdown and the floating timer.
#include "hall/ui/MatchInfoLayer.h"
#include "hall/ui/MatchPrepareLayer.h"
#include "hall/ui/MatchTimerLayer.h"

#include "HallUiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "hall/config/ClientString.h"
#include "hall/config/HallConstants.h"
#include "hall/controller/MatchRoomDaemon.h"
#include "hall/init/HallStartup.h"
#include "hall/mgrs/HallEventType.h"
#include "host/GameAppInfo.h"
#include "host/MatchInfo.h"
#include "host/MatchInstance.h"
#include "host/RoomInfo.h"
#include "host/fake/FakeGameAppRuntime.h"
#include "host/fake/FakePlazaController.h"
#include "host/fake/FakeRoomSession.h"
#include "host/fake/FakeSessionMgr.h"

#include <gtest/gtest.h>

namespace hall {
namespace {

namespace C = HallConstants;
// The id is also part of the node name that timerOnScene looks up, "MatchTimerLayer7", so the two
// have to change together.
constexpr uint32_t kRoom = 7;
constexpr uint32_t kGame = 100;

// Keeps one tournament room with its daemon, session and match. A test usually sets the daemon's
// _currentInstance, opens a view on that daemon, then moves time on with step() or sends hall
// events, and checks what is left on the scene.
class MatchDialogsTest : public testing::HallUiFixture {
protected:
    void SetUp() override
    {
        // The base set-up goes first, since host() is used further down.
        HallUiFixture::SetUp();
        room = std::make_shared<host::RoomInfo>();
        room->id = kRoom;
        room->gameId = kGame;
        room->scoreType = host::ScoreType::MATCH;
        // One row per line: the place first, then pairs of a tag and an amount. The blank line in
        // the middle must not become a row, which is why the reward test expects three.
        room->rewardDetail = "P <wealth>5000 <ticket>2\n第2名 <card12>1\n\n第3名 <wealth>1 <ticket>1 <diamond>1\n";
        room->matchDetail = "每天开赛，先到先得。";
        daemon = MatchRoomDaemon::create(room);
        daemon->_matchName = "周末杯";
        // Looked up after the daemon has been created, and asserted because the next lines and
        // most helpers dereference the session.
        session = host().sessionMgr().find(kRoom);
        ASSERT_TRUE(session);
        match = std::make_shared<host::MatchInfo>();
        // The session's game room and the fixture share this one object, so instances put into it
        // later by instance() are seen on both sides.
        session->GetGameRoom()->match = match;
    }
    // Takes things down in reverse dependence: the daemon and the game registration go while the
    // host fixture still stands. The check for null covers a set-up that stopped before the daemon
    // existed.
    void TearDown() override
    {
        // Two different resets: this one is the daemon's own method, the next one drops the
        // fixture's pointer to it.
        if (daemon)
            daemon->reset();
        daemon.reset();
        m_entry = {};
        HallUiFixture::TearDown();
    }

    // Replaces the match's list with this single instance, so a second call drops the earlier one
    // from the match. It does not make the instance current; a test assigns it to
    // daemon->_currentInstance itself.
    std::shared_ptr<host::MatchInstance> instance(int stage, int64_t remain)
    {
        auto i = std::make_shared<host::MatchInstance>();
        i->index = 3;
        i->matchStage = stage;
        i->stageRemainSeconds = remain;
        i->match = match;
        match->instances = {i};
        return i;
    }
    // Marks the session's own player as signed up by setting both the instance pointer and its
    // index, which have to agree.
    void signUp(const std::shared_ptr<host::MatchInstance>& own)
    {
        session->GetMyself()->matchInstance = own;
        session->GetMyself()->matchInstIndex = own->index;
    }
    // The success event is emitted by hand after the daemon has asked to connect, and pump() lets
    // it be handled. The waiting layer is hidden last, so a test begins without it on the screen.
    void connect()
    {
        daemon->connect();
        host().emit(*session, "EVENT_CONNECT_SUCCESS");
        pump();
        host::WaitingLayer::show(false);
    }
    // Starting a game needs both parts: the game's record in the plaza controller and a registered
    // entry. The entry does nothing when called, so a start ends there; its registration is held
    // in m_entry until TearDown.
    void installGame()
    {
        auto app = std::make_shared<host::GameAppInfo>();
        app->gameId = kGame;
        host().plazaController().apps[kGame] = app;
        m_entry = host().runtime().registerGameEntry(kGame, [](const host::GameAppStart&) {});
    }
    template <class T>
    std::shared_ptr<T> open()
    {
        auto view = T::create(daemon);
        scene->addChild(view);
        // These 0.3 seconds count towards a view's own timers. Tests that measure time have to
        // include them, as when a following step of 0.75 reaches 1.05 seconds and so the first
        // tick.
        step(0.3);
        return view;
    }
    // Gives null for a missing name and also for a node that is not a T, so a non-null result
    // confirms the type as well.
    template <class T = engine::Node>
    static std::shared_ptr<T> named(const engine::NodePtr& under, const std::string& name)
    {
        return std::dynamic_pointer_cast<T>(under->findDescendantByName(name));
    }
    // Goes through a tap at the node's centre instead of calling the button's handler, so
    // visibility, enabling and anything lying on top have their say. A failed ASSERT here leaves
    // just this helper; the calling test runs on.
    void tapNamed(const engine::NodePtr& under, const std::string& name)
    {
        auto node = named(under, name);
        ASSERT_TRUE(node) << name;
        tap(centreOf(*node));
        step(0.05);
    }
    // Counts the recorded calls to the room session, so a comparison with 1 also catches a request
    // sent twice.
    size_t sent(std::string_view operation) { return host().calls().count("RoomSession", operation); }
    // Finds the timer by name among the scene's direct children. It gives null once the timer has
    // been removed, even if a test still holds a pointer to it.
    std::shared_ptr<MatchTimerLayer> timerOnScene() const
    {
        return std::dynamic_pointer_cast<MatchTimerLayer>(scene->getChildByName("MatchTimerLayer7"));
    }
    // Counts by type among the direct children, each cast adding 0 or 1. Unlike a lookup by name,
    // it notices a second view of the same kind.
    template <class T>
    size_t countOnScene() const
    {
        size_t n = 0;
        for (const auto& child : scene->getChildren())
            n += std::dynamic_pointer_cast<T>(child) != nullptr;
        return n;
    }

    std::shared_ptr<host::RoomInfo> room;
    std::shared_ptr<MatchRoomDaemon> daemon;
    std::shared_ptr<host::FakeRoomSession> session;
    std::shared_ptr<host::MatchInfo> match;
    host::GameEntryRegistration m_entry;
};

// --- information dialog ---

TEST_F(MatchDialogsTest, ASignedPlayerSeesOnlyQuitAndQuitting)
{
    connect();
    auto own = instance(C::MATCH_STATUS_STAGE_ACCEPTSIGN, 600);
    // The daemon's current instance and the player's own one are the same object here, which is
    // the situation in which quitting is offered.
    daemon->_currentInstance = own;
    signUp(own);
    auto dialog = open<MatchInfoLayer>();
    EXPECT_EQ(named<engine::Text>(dialog, "title_text")->getString(), "周末杯");
    EXPECT_FALSE(named(dialog, "sign_btn")->isVisible());
    EXPECT_TRUE(named(dialog, "quit_btn")->isVisible());
    tapNamed(dialog, "quit_btn");
    EXPECT_EQ(sent("SendQuitMatch"), 1u);
    // The dialog needs a moment to leave the scene after the tap; having no parent is the sign
    // that it has gone.
    step(0.5);
    EXPECT_EQ(dialog->getParent(), nullptr);
}

TEST_F(MatchDialogsTest, SigningUpSendsTheRequestAndCloses)
{
    connect();
    // No signUp() here: the sign-up stage is open but the player is in no instance, so the dialog
    // offers signing instead of quitting.
    daemon->_currentInstance = instance(C::MATCH_STATUS_STAGE_ACCEPTSIGN, 600);
    auto dialog = open<MatchInfoLayer>();
    auto sign = named<engine::Widget>(dialog, "sign_btn");
    EXPECT_TRUE(sign->isVisible());
    EXPECT_TRUE(sign->isEnabled());
    EXPECT_FALSE(named(dialog, "quit_btn")->isVisible());
    tapNamed(dialog, "sign_btn");
    EXPECT_EQ(sent("SendUserSignMatch"), 1u);
    step(0.5);
    EXPECT_EQ(dialog->getParent(), nullptr);
    // Closed: a later event reaches nothing of it.
    theHallEventMgr().sendUiHandler(HallEventType::EVENT_MATCH_CAN_SIGN, true);
}

TEST_F(MatchDialogsTest, CanSignFromAnotherTournamentLeavesTheButtonAsItsDaemonSays)
{
    connect();
    // The event carries a bare bool and no tournament, so the dialog cannot tell whose answer it
    // is. It has to ask its own daemon each time; the steps below send values that contradict the
    // daemon to prove it.
    daemon->_currentInstance = instance(C::MATCH_STATUS_STAGE_PREPARE, 600);
    auto dialog = open<MatchInfoLayer>();
    auto sign = named<engine::Widget>(dialog, "sign_btn");
    EXPECT_TRUE(sign->isVisible());
    EXPECT_FALSE(sign->isEnabled()); // outside the sign-up stage

    // Another tournament's daemon may sign up now; this one may not.
    theHallEventMgr().sendUiHandler(HallEventType::EVENT_MATCH_CAN_SIGN, true);
    EXPECT_FALSE(sign->isEnabled());

    // This one opens; another one's "no" does not close it.
    daemon->_currentInstance->matchStage = C::MATCH_STATUS_STAGE_ACCEPTSIGN;
    // Sent as false, yet the button becomes enabled, because the daemon's instance has just
    // reached the sign-up stage.
    theHallEventMgr().sendUiHandler(HallEventType::EVENT_MATCH_CAN_SIGN, false);
    EXPECT_TRUE(sign->isEnabled());

    // Signed up meanwhile: only quit.
    signUp(daemon->_currentInstance);
    theHallEventMgr().sendUiHandler(HallEventType::EVENT_MATCH_CAN_SIGN, false);
    EXPECT_FALSE(sign->isVisible());
    EXPECT_TRUE(named(dialog, "quit_btn")->isVisible());
}

TEST_F(MatchDialogsTest, TheTournamentBeginningWhileTheDialogIsOpenStartsTheGame)
{
    connect();
    installGame();
    auto own = instance(C::MATCH_STATUS_STAGE_ACCEPTSIGN, 600);
    daemon->_currentInstance = own;
    signUp(own);
    auto dialog = open<MatchInfoLayer>();
    // The same event with the same value is sent twice. The first one, still in the sign-up stage,
    // must not start anything; after the change to the matching stage the second one does, so the
    // stage is what decides.
    theHallEventMgr().sendUiHandler(HallEventType::EVENT_MATCH_CAN_SIGN, false);
    EXPECT_FALSE(daemon->_isStarting);
    own->matchStage = C::MATCH_STATUS_STAGE_MATCHING;
    theHallEventMgr().sendUiHandler(HallEventType::EVENT_MATCH_CAN_SIGN, false);
    EXPECT_TRUE(daemon->_isStarting);
}

TEST_F(MatchDialogsTest, RewardRowsShowPlacesIconsAndAmounts)
{
    auto dialog = open<MatchInfoLayer>();
    auto rows = named<engine::ListView>(dialog, "reward_list");
    ASSERT_EQ(rows->getItemCount(), 3u);
    // Each row holds a list of its own, and the helpers below address a reward by row and item,
    // both counted from zero.
    auto itemsOf = [&](size_t row) { return named<engine::ListView>(rows->getItem(row), "reward_item_list"); };
    auto count = [&](size_t row, size_t item) {
        return named<engine::Text>(itemsOf(row)->getItem(item), "reward_count")->getString();
    };
    auto icon = [&](size_t row, size_t item) {
        return std::dynamic_pointer_cast<engine::ImageView>(itemsOf(row)->getItem(item))->getRenderFile().name();
    };
    EXPECT_EQ(named<engine::Text>(rows->getItem(0), "number_text")->getString(), "P");
    ASSERT_EQ(itemsOf(0)->getItemCount(), 2u);
    EXPECT_EQ(icon(0, 0), "images/Misc3/wealth_img.png");
    EXPECT_EQ(count(0, 0), "5000");
    EXPECT_EQ(icon(0, 1), "images/Misc3/ticket_img.png");
    EXPECT_EQ(count(0, 1), "2");
    // No package picture named card12: the template's picture and the reward word.
    EXPECT_EQ(icon(1, 0), "images/Match3/reward_item.png");
    EXPECT_EQ(count(1, 0), "1" + std::string(ClientString::STRING_SCORE_TYPE_REWARD));
    EXPECT_EQ(icon(2, 2), "images/Misc3/diamond_img.png");

    // Two items stand still; three scroll: wait 1 s, out over 3 s, wait 2 s, back over 3 s, wait 2 s
    // (the dialog has been open for 0.3 s).
    const float still = itemsOf(0)->getInnerContainerPosition().x;
    auto moving = itemsOf(2)->getInnerContainer();
    const float x0 = moving->getPositionX();
    // Together with the 0.3 seconds of open() this comes to exactly 1 second, the end of the first
    // wait, so the row must not have moved yet.
    step(0.7);
    EXPECT_NEAR(moving->getPositionX(), x0, 0.01);
    step(3.0);
    const float out = moving->getPositionX();
    // Each item takes 60 + 50 + 10 = 120, the last without its gap of 10, so three need 350. The
    // visible width is 300, which leaves 50 to travel. Two items need 230 and fit, so the first
    // row has nothing to scroll.
    EXPECT_NEAR(out, x0 - ((60 + 50 + 10) * 3 - 10 - 300), 0.01);
    step(2.0);
    EXPECT_NEAR(moving->getPositionX(), out, 0.01);
    step(3.0);
    EXPECT_NEAR(moving->getPositionX(), x0, 0.01);
    // The closing wait of 2 seconds, the opening wait of 1 second in the next round, then half of
    // the 3 seconds outward: the row is caught on its way, left of its start.
    step(2.0 + 1.0 + 1.5);
    EXPECT_LT(moving->getPositionX(), x0); // and again
    EXPECT_FLOAT_EQ(itemsOf(0)->getInnerContainerPosition().x, still);
}

TEST_F(MatchDialogsTest, TabsSwitchBetweenRewardsAndRules)
{
    auto dialog = open<MatchInfoLayer>();
    auto rewardTab = named<engine::Button>(dialog, "reward_btn");
    auto infoTab = named<engine::Button>(dialog, "match_info_btn");
    auto label = [&](const std::shared_ptr<engine::Button>& tab) {
        return named<engine::ImageView>(tab, "btn_text")->getRenderFile().name();
    };
    // The chosen tab is the disabled one and shows the picture ending in _1; the other stays
    // tappable and shows _2. Both pages exist from the beginning and just their visibility
    // changes, so the rules text can be read while its page is hidden.
    EXPECT_FALSE(rewardTab->isEnabled());
    EXPECT_TRUE(infoTab->isEnabled());
    EXPECT_EQ(label(rewardTab), "images/Match3/reward_text_1.png");
    EXPECT_EQ(label(infoTab), "images/Match3/match_info_text_2.png");
    EXPECT_TRUE(named(dialog, "reward_list")->isVisible());
    EXPECT_FALSE(named(dialog, "match_detail_scrollview")->isVisible());
    EXPECT_EQ(named<engine::Text>(dialog, "match_detail")->getString(), "每天开赛，先到先得。");

    tapNamed(dialog, "match_info_btn");
    EXPECT_TRUE(rewardTab->isEnabled());
    EXPECT_FALSE(infoTab->isEnabled());
    EXPECT_EQ(label(rewardTab), "images/Match3/reward_text_2.png");
    EXPECT_EQ(label(infoTab), "images/Match3/match_info_text_1.png");
    EXPECT_FALSE(named(dialog, "reward_list")->isVisible());
    EXPECT_TRUE(named(dialog, "match_detail_scrollview")->isVisible());
    tapNamed(dialog, "reward_btn");
    EXPECT_TRUE(named(dialog, "reward_list")->isVisible());

    // The back key closes the dialog as well, whichever tab was used last.
    pressBack();
    step(0.5);
    EXPECT_EQ(dialog->getParent(), nullptr);
}

// --- prepare dialog ---

TEST_F(MatchDialogsTest, PrepareCountsDownAndClosesAtZeroWithoutATimer)
{
    // The instance keeps its 3 seconds throughout the test, so the falling numbers below come from
    // the dialog's own count and not from rereading the instance.
    daemon->_currentInstance = instance(C::MATCH_STATUS_STAGE_PREPARE, 3);
    // The name is set before the timer is added, because timerOnScene() finds it by that name.
    daemon->setMatchTimerName();
    daemon->addMatchTimer();
    ASSERT_TRUE(timerOnScene());
    auto dialog = open<MatchPrepareLayer>();
    auto time = named<engine::Text>(dialog, "time");
    EXPECT_EQ(named<engine::Text>(dialog, "match_name")->getString(), "周末杯");
    EXPECT_EQ(time->getString(), ""); // the first number comes after a second
    // At 1.05 seconds after opening one tick has passed: 3 - 1 = 2. The following steps land just
    // after the second and third tick.
    step(0.75);
    EXPECT_EQ(time->getString(), "2");
    step(1.0);
    EXPECT_EQ(time->getString(), "1");
    step(1.0);
    EXPECT_EQ(time->getString(), "0");
    // Reaching zero does not close the dialog yet; "0" stays for another second, and the next tick
    // closes it and takes the floating timer along.
    EXPECT_NE(dialog->getParent(), nullptr);
    step(1.0);
    step(0.5);
    EXPECT_EQ(dialog->getParent(), nullptr);
    EXPECT_FALSE(timerOnScene());
}

TEST_F(MatchDialogsTest, PrepareWithoutAnInstanceClosesAfterOneSecond)
{
    // The remembered instance is set so that its clearing can be seen: opening the dialog must
    // empty it even when the daemon has no current instance.
    theHallDataMgr().extra.lastMatchInstance = instance(C::MATCH_STATUS_STAGE_PREPARE, 3);
    auto dialog = open<MatchPrepareLayer>();
    EXPECT_EQ(dialog->secondsLeft(), 0);
    EXPECT_EQ(theHallDataMgr().extra.lastMatchInstance, nullptr);
    // With no seconds left the dialog still opens and waits for its first tick, instead of
    // removing itself while it is being added.
    EXPECT_NE(dialog->getParent(), nullptr);
    step(1.0);
    step(0.5);
    EXPECT_EQ(dialog->getParent(), nullptr);
}

TEST_F(MatchDialogsTest, PrepareClosesWhenTheInstanceGoes)
{
    daemon->_currentInstance = instance(C::MATCH_STATUS_STAGE_PREPARE, 30);
    auto dialog = open<MatchPrepareLayer>();
    // A status event by itself is no reason to close: the daemon still has its instance, so the
    // dialog stays.
    theHallEventMgr().sendUiHandler(HallEventType::EVENT_ROOM_MATCH_STATUS, daemon->_currentInstance, int64_t(kRoom));
    step(0.5);
    EXPECT_NE(dialog->getParent(), nullptr); // still followed
    daemon->_currentInstance.reset();
    // The event names room 99, not this one, and the dialog closes all the same. What counts is
    // that its own daemon has lost the instance, not what the event carries.
    theHallEventMgr().sendUiHandler(HallEventType::EVENT_ROOM_MATCH_STATUS, HallEventType::MatchInstancePtr(), int64_t(99));
    step(0.5);
    EXPECT_EQ(dialog->getParent(), nullptr);
}

TEST_F(MatchDialogsTest, JoinNowConfirmsAndStartsAndTheDialogStays)
{
    connect();
    installGame();
    // A connected session and an installed game come first, since joining both sends a
    // confirmation and starts the game.
    daemon->_currentInstance = instance(C::MATCH_STATUS_STAGE_PREPARE, 30);
    daemon->setMatchTimerName();
    daemon->addMatchTimer();
    auto dialog = open<MatchPrepareLayer>();
    tapNamed(dialog, "just_join_btn");
    EXPECT_EQ(sent("SendConfirmEntryMatch"), 1u);
    EXPECT_TRUE(daemon->_isStarting);
    // The floating timer goes as soon as the player joins, whereas the dialog stays open with its
    // button still usable.
    EXPECT_FALSE(timerOnScene());
    step(0.5);
    EXPECT_NE(dialog->getParent(), nullptr);
    EXPECT_TRUE(named<engine::Widget>(dialog, "just_join_btn")->isEnabled());
}

TEST_F(MatchDialogsTest, WaitingLeavesTheFloatingTimerOnce)
{
    daemon->_currentInstance = instance(C::MATCH_STATUS_STAGE_PREPARE, 30);
    // Just the name is set, no timer is added: the one found after the tap has been put there by
    // the dialog.
    daemon->setMatchTimerName();
    auto dialog = open<MatchPrepareLayer>();
    tapNamed(dialog, "wait_moment_btn");
    step(0.5);
    EXPECT_EQ(dialog->getParent(), nullptr);
    ASSERT_TRUE(timerOnScene());
    // The digits are minutes and seconds read from the instance, which still says 30, so the time
    // spent in the dialog does not show.
    EXPECT_EQ(timerOnScene()->digits(), "00.30");

    // With a timer already on the scene, leaving by the back key must not add a second one. The
    // count goes by type, as a lookup by name would find one either way.
    auto again = open<MatchPrepareLayer>();
    pressBack();
    step(0.5);
    EXPECT_EQ(again->getParent(), nullptr);
    EXPECT_EQ(countOnScene<MatchTimerLayer>(), 1u);
}

// --- floating timer ---

TEST_F(MatchDialogsTest, TheTimerReadsItsInstanceEverySecondAndGoesWithIt)
{
    auto own = instance(C::MATCH_STATUS_STAGE_PREPARE, 605);
    daemon->_currentInstance = own;
    daemon->setMatchTimerName();
    daemon->addMatchTimer();
    auto timer = timerOnScene();
    ASSERT_TRUE(timer);
    // 605 seconds are 10 minutes and 5 seconds, and both parts are padded to two digits.
    EXPECT_EQ(timer->digits(), "10.05");
    EXPECT_FLOAT_EQ(timer->getPositionX(), 0);
    EXPECT_FLOAT_EQ(timer->getPositionY(), 384);
    EXPECT_FLOAT_EQ(timer->getContentSize().width, 130);
    // The remaining time is changed by hand and shows after one second: the timer rereads its
    // instance on each tick and keeps no count of its own. 60 and 59 lie on either side of the
    // change of minute.
    own->stageRemainSeconds = 60;
    step(1.0);
    EXPECT_EQ(timer->digits(), "01.00");
    own->stageRemainSeconds = 59;
    step(1.0);
    EXPECT_EQ(timer->digits(), "00.59");
    daemon->_currentInstance.reset();
    step(1.0);
    EXPECT_FALSE(timerOnScene());
    // The local pointer keeps the object alive after its removal, so its missing parent can still
    // be checked.
    EXPECT_EQ(timer->getParent(), nullptr);
}

TEST_F(MatchDialogsTest, TheTimerGoesWhenItsInstanceIsGoneOnAStatusEvent)
{
    daemon->_currentInstance = instance(C::MATCH_STATUS_STAGE_PREPARE, 600);
    daemon->setMatchTimerName();
    daemon->addMatchTimer();
    ASSERT_TRUE(timerOnScene());
    theHallEventMgr().sendUiHandler(HallEventType::EVENT_ROOM_MATCH_STATUS, daemon->_currentInstance, int64_t(kRoom));
    EXPECT_TRUE(timerOnScene());
    // No step() follows, so the timer has to go while the event is being handled and not at its
    // next tick.
    daemon->_currentInstance.reset();
    theHallEventMgr().sendUiHandler(HallEventType::EVENT_ROOM_MATCH_STATUS, HallEventType::MatchInstancePtr(), int64_t(kRoom));
    EXPECT_FALSE(timerOnScene());
}

TEST_F(MatchDialogsTest, ATapOnTheTimerOpensThePrepareDialogAndADragOnlyMovesIt)
{
    daemon->_currentInstance = instance(C::MATCH_STATUS_STAGE_PREPARE, 600);
    daemon->setMatchTimerName();
    daemon->addMatchTimer();
    auto timer = timerOnScene();
    ASSERT_TRUE(timer);

    // Drag to (100, 300) and let go: the left edge, at the release point's height.
    const engine::Vec2 start{40, 414};
    events().touchBegan(start);
    events().touchMoved({70, 350});
    events().touchMoved({100, 300});
    events().touchEnded({100, 300});
    EXPECT_FLOAT_EQ(timer->getPositionX(), 0);
    EXPECT_FLOAT_EQ(timer->getPositionY(), 300);
    EXPECT_EQ(countOnScene<MatchPrepareLayer>(), 0u);

    // Drag to (700, 700): the top edge at x 700.
    events().touchBegan({50, 320});
    events().touchMoved({400, 500});
    events().touchMoved({700, 700});
    events().touchEnded({700, 700});
    EXPECT_FLOAT_EQ(timer->getPositionX(), 700);
    // The scene is 768 high and the timer 60, so at the top edge its lower side is at 708.
    EXPECT_FLOAT_EQ(timer->getPositionY(), 768 - 60);

    // A touch outside it is not its own.
    events().tap({300, 100});
    EXPECT_EQ(countOnScene<MatchPrepareLayer>(), 0u);

    // The centre is taken from the timer's present place at the top edge. The tap swaps the two
    // views: one prepare dialog appears and the timer goes.
    tap(centreOf(*timer));
    EXPECT_EQ(countOnScene<MatchPrepareLayer>(), 1u);
    EXPECT_FALSE(timerOnScene());
}

TEST_F(MatchDialogsTest, TheStartUpRegistersTheThreeViewsForTheDaemon)
{
    for (const char* name : {"MatchInfoLayer", "MatchPrepareLayer", "MatchTimerLayer"}) {
        // Creates each view from its registered name, with the daemon as argument. The loop adds
        // none of them to the scene, so they do not disturb the count below.
        auto screen = theModuleRegistry().create<MatchScreen>(std::string("hall.uibehave_3.ui.") + name, daemon);
        EXPECT_TRUE(nodeOf(screen)) << name;
    }
    // Here the daemon opens the dialog itself, and it must reach the scene without the test adding
    // it.
    daemon->openMatchInfoLayer();
    EXPECT_EQ(countOnScene<MatchInfoLayer>(), 1u);
}

} // namespace
} // namespace hall
