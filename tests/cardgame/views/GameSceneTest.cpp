/*
 * Drives a GameScene through the fixture and checks its effects: child nodes, posted events,
 * recorded host calls, music and hall dialogs. A typical test calls enter(), posts an event, taps
 * a button or sends a URL, then reads the results; where one test covers several rooms, leave()
 * separates them. The posts and host call records add up until cleared, so counts are totals since
 * the last clear. The audio engine, the application and the hall managers are singletons that
 * outlive the scene, which lets the leaving tests see whether its hooks are really gone. Layer
 * doubles and settings that shape the stack must be in place before enter().
 */
#include "GameSceneFixture.h"
#include "support/GameDataProbe.h"

#include "cardgame/GameApp.h"
#include "cardgame/SceneClass.h"
#include "cardgame/conf/ConstDef.h"
#include "cardgame/models/GameCore.h"
#include "cardgame/views/GameStatusTip.h"
#include "cardgame/views/UI_CommonReadyOld.h"
#include "cardgame/views/UserInfoUI.h"

#include "engine/nodes/Label.h"
#include "engine/platform/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "hall/config/ClientString.h"
#include "hall/core/AppShare.h"
#include "hall/core/TmClientLogic.h"
#include "hall/mgrs/HallDataMgr.h"
#include "hall/mgrs/HallEventType.h"
#include "hall/ui/GetReliefLayer.h"
#include "hall/ui/LotteryLayer.h"
#include "hall/ui/PreferentialRechargeLayer.h"
#include "hall/ui/RechargeLayer.h"
#include "hall/ui/ToastLayer.h"
#include "host/fake/FakePluginMgr.h"
#include "host/fake/FakeSharePlugin.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace TrelMoor::testing {
namespace {

using ::testing::ElementsAre;
namespace Tags = ConstDef::Tags;
using host::GameDefine::ROOM_US_FREE;
using host::GameDefine::ROOM_US_PLAY;
using host::GameDefine::ROOM_US_SIT;

// Short forms over the fixture for finding children by tag, asking the scene's factory for a layer
// and closing the top message box.
class GameSceneTest : public GameSceneFixture {
protected:
    engine::NodePtr child(int tag) const { return gameScene->getChildByTag(tag); }
    // Returns null both when no child carries the tag and when the child is not a RecordingLayer,
    // so asserting the result checks presence and kind together.
    std::shared_ptr<RecordingLayer> recorded(int tag) const
    {
        return std::dynamic_pointer_cast<RecordingLayer>(child(tag));
    }
    // The payload is filled by position: tag, argument, z, place. The defaults given here are sent
    // explicitly, so this helper can't show what the scene does with unset fields; the factory
    // test posts a CreateLayer with only a tag for that.
    void createLayer(int tag, std::any argument = {}, int z = 10, engine::Vec2 at = {0, 0})
    {
        postEvent(GameEvents::EVENT_CREATE_LAYER, {tag, std::move(argument), z, at});
    }
    // A failed ASSERT_TRUE returns only from this helper, so the calling test goes on and fails at
    // its own next check. The pump() lets callers check the effect of the press directly
    // afterwards.
    void pressOk()
    {
        ASSERT_TRUE(host::MessageBoxLayer::top());
        host::MessageBoxLayer::top()->press(host::MSGBOX_RESULT_OK);
        pump();
    }
};

// --- creation: the stack and the factory ---

TEST_F(GameSceneTest, StackRowsInOrderWithTheirZAndTagsThenTheTickerHolderAndTheReadyPanel)
{
    // A row whose module is not defined is skipped, so each row gets a double before the scene is
    // built.
    for (const auto& row : GameScene::layerRows())
        defineDouble(std::string(row.module));
    // The ticker holder is not one of layerRows(), so the loop above does not cover it.
    defineDouble("TrelMoor.views.TrumpNode");
    enter();

    // name/z/tag of each child, in drawing order (by z, then order of addition).
    std::vector<std::string> seen;
    for (const auto& node : gameScene->getChildren())
        seen.push_back(node->getName() + "/" + std::to_string(node->getLocalZOrder()) + "/" +
                       std::to_string(node->getTag()));
    // Listed in order of addition, with z repeated as the sort key. The ticker holder and the
    // ready panel come after the table rows. Two layers share the tag -1, so they can be told
    // apart by name only.
    std::vector<std::pair<int, std::string>> rows = {
        {0, "GameEnterLayer/0/1001"},  {0, "GameInfoLayer/0/1002"},  {0, "GameCardsLayer/0/1003"},
        {0, "GamePlayStatus/0/1004"},  {1, "PlayersLayer/1/1006"},   {1, "GamePlayAnim/1/1007"},
        {1, "GameTimesIntro/1/1008"},  {1, "GameDoubleInfo/1/1031"}, {100, "GameResultShare/100/1032"},
        {2, "MenuLayer/2/1010"},       {1, "GameTips3/1/1011"},      {1, "GameTipsOnce/1/1012"},
        {1, "GameCardsHelper/1/1013"}, {2, "PropLayer/2/1014"},      {1, "GameTaskLayer/1/-1"},
        {1, "GameAchLayer/1/-1"},      {1, "TrumpNode/1/1016"},      {0, "ReadyPanel/0/1005"},
    };
    // Children with equal z are drawn in order of addition, so the sort must be stable.
    // ReadyPanel, added last with z 0, lands right after GamePlayStatus and before PlayersLayer;
    // GameResultShare with z 100 moves to the very end.
    std::ranges::stable_sort(rows, {}, &std::pair<int, std::string>::first);
    std::vector<std::string> expected;
    for (const auto& row : rows)
        expected.push_back(row.second);
    EXPECT_EQ(seen, expected);

    const engine::Size window = director().getWinSize();
    EXPECT_EQ(child(Tags::TRUMP_NODE)->getPosition(), engine::Vec2(window.width / 2, window.height - 50));
    EXPECT_EQ(child(Tags::UI_PANEL_READY)->getPosition(), engine::Vec2(window.width / 2, 240));
    // The double keeps whatever argument it was built with; an empty one shows that the ticker
    // holder is created without any.
    EXPECT_FALSE(recorded(Tags::TRUMP_NODE)->argument.has_value());
}

TEST_F(GameSceneTest, RowsWhoseModulesAreNotDefinedAreLeftOutWithOneLineEach)
{
    // A separate loader with one defined module replaces the fixture's, and the scene is only
    // created, not entered. The single child also shows that create() alone does not add the ready
    // panel.
    Loader bare;
    auto players = defineLayer<RecordingLayer>(bare, "TrelMoor.views.PlayersLayer");
    auto scene = GameScene::create(bare);
    ASSERT_EQ(scene->getChildrenCount(), 1u);
    EXPECT_EQ(scene->getChildByTag(Tags::PLAYERS_LAYER)->getLocalZOrder(), 1);
    size_t leftOut = 0;
    for (const auto& line : printed)
        leftOut += line.find("is not built yet; left out") != std::string::npos;
    // The full stack has sixteen rows; PlayersLayer is defined here, which leaves fifteen, and the
    // ticker holder is reported in the same way, giving sixteen lines.
    EXPECT_EQ(leftOut, 15u + 1u) << "fifteen rows and the ticker holder";
    EXPECT_TRUE(printedLine("GameScene: TrelMoor.views.GameCardsLayer is not built yet; left out"));
}

TEST_F(GameSceneTest, WithNoDisturbTrumpTheSceneStartsWithoutTheTickerHolder)
{
    defineDouble("TrelMoor.views.TrumpNode");
    // The setting is written before each enter(), because the holder is added or skipped while the
    // scene starts. The double stays defined throughout, so the setting is the only thing that
    // differs between the two halves.
    auto config = loader.require<TrelMoorTable>(ModuleName::TrelMoor)->ConfigMgr;
    config->setUserCfg("NoDisturbTrump", true);
    enter();
    EXPECT_FALSE(child(Tags::TRUMP_NODE));
    leave();
    config->setUserCfg("NoDisturbTrump", false);
    enter();
    EXPECT_TRUE(child(Tags::TRUMP_NODE));
}

TEST_F(GameSceneTest, FactoryReplacesTheSameTagUsesDefaultsAndOnlyRemovesForUnknownTags)
{
    defineDouble("TrelMoor.views.LastTurnLayer");
    defineDouble("TrelMoor.views.InviteFriendLayer");
    enter();

    // Defaults: z 10, the origin.
    postEvent(GameEvents::EVENT_CREATE_LAYER, BusPayload::CreateLayer{.tag = Tags::LAST_TURN_LAYER});
    auto first = recorded(Tags::LAST_TURN_LAYER);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->getLocalZOrder(), 10);
    EXPECT_EQ(first->getPosition(), engine::Vec2(0, 0));

    // The same tag again: the open layer goes, a new one with the new argument comes.
    createLayer(Tags::LAST_TURN_LAYER, std::string("again"), 3, {5, 6});
    auto second = recorded(Tags::LAST_TURN_LAYER);
    ASSERT_TRUE(second);
    // Both pointers are held, so the first layer is still alive and its address can't be reused by
    // the second; the comparison therefore proves that a new object was made.
    EXPECT_NE(second, first);
    EXPECT_FALSE(first->getParent());
    EXPECT_EQ(std::any_cast<std::string>(second->argument), "again");
    EXPECT_EQ(second->getLocalZOrder(), 3);
    EXPECT_EQ(second->getPosition(), engine::Vec2(5, 6));
    // child() returns just one match, so duplicates under a tag show up only by counting over all
    // children.
    size_t withTag = 0;
    for (const auto& node : gameScene->getChildren())
        withTag += node->getTag() == Tags::LAST_TURN_LAYER;
    EXPECT_EQ(withTag, 1u);

    // 1037 is the invite list; it displaces whatever holds the tag (the screenshot mask).
    auto mask = engine::Layer::create();
    // The mask is added under GAME_NOTOUCHLAYER and the request below names INVITE_FRIEND_LAYER.
    // Both stand for the same number, so opening the invite list removes the mask.
    gameScene->addChild(mask, 1, Tags::GAME_NOTOUCHLAYER);
    createLayer(Tags::INVITE_FRIEND_LAYER, {}, 1);
    EXPECT_FALSE(mask->getParent());
    ASSERT_TRUE(recorded(Tags::INVITE_FRIEND_LAYER));
    EXPECT_EQ(recorded(Tags::INVITE_FRIEND_LAYER)->module, "TrelMoor.views.InviteFriendLayer");

    // A tag with no module removes any child of the tag and makes nothing.
    auto stray = engine::Layer::create();
    gameScene->addChild(stray, 1, 4242);
    // Taken after the stray is added, so a drop of exactly one means that the stray went and
    // nothing took its place.
    const size_t before = gameScene->getChildrenCount();
    createLayer(4242);
    EXPECT_FALSE(stray->getParent());
    EXPECT_EQ(gameScene->getChildrenCount(), before - 1);

    postEvent(GameEvents::EVENT_REMOVE_LAYER, {Tags::LAST_TURN_LAYER});
    EXPECT_FALSE(child(Tags::LAST_TURN_LAYER));
}

TEST_F(GameSceneTest, FactoryMakesTheHallsPrizeWheelAndTheStandIns)
{
    enter();
    createLayer(Tags::GAME_LOTTERY_LAYER);
    // The cast to the concrete type tells the hall's own layer from a recording double, which
    // would give null here.
    auto wheel = std::dynamic_pointer_cast<hall::LotteryLayer>(child(Tags::GAME_LOTTERY_LAYER));
    ASSERT_TRUE(wheel) << "the real wheel";
    EXPECT_EQ(wheel->lotteryType(), 0);
    EXPECT_EQ(wheel->getLocalZOrder(), 10);
    EXPECT_TRUE(wheel->wheel()) << "its layout";
    createLayer(Tags::LAYER_FRIENDDISMISS, std::string("dismiss"), 1);
    ASSERT_TRUE(child(Tags::LAYER_FRIENDDISMISS));
    EXPECT_EQ(child(Tags::LAYER_FRIENDDISMISS)->getName(), "FriendDismissLayer");
    // The view number travels inside the std::any argument as a BusPayload::View, and the card
    // must unpack it: 3 here, then 2 for its replacement.
    createLayer(Tags::USER_INFO_UI, BusPayload::View{3}, 1);
    auto info = std::dynamic_pointer_cast<UserInfoUI>(child(Tags::USER_INFO_UI));
    ASSERT_TRUE(info);
    EXPECT_EQ(info->view(), 3);
    // Another head tapped: that card replaces the open one.
    createLayer(Tags::USER_INFO_UI, BusPayload::View{2}, 1);
    size_t cards = 0;
    for (const auto& node : gameScene->getChildren())
        cards += node->getTag() == Tags::USER_INFO_UI;
    EXPECT_EQ(cards, 1u);
    EXPECT_EQ(std::dynamic_pointer_cast<UserInfoUI>(child(Tags::USER_INFO_UI))->view(), 2);
}

// --- entering: the store and the sit-down by room kind ---

TEST_F(GameSceneTest, SitsDownByRoomKindAndPlayerState)
{
    // Both option bits together mark a table assigned by the server. The cases show that this
    // stops a free player from sitting down by himself in a coin room, but not in an audition
    // room.
    constexpr uint32_t autoMatch = host::GameDefine::ROOM_OPT_MATCH_TABLE_FOR_USER | host::GameDefine::ROOM_OPT_SERVER_CTRL_SIT;
    // One room and player state with the expected outcome. When sits is false the scene must send
    // the frame init instead, so exactly one of the two requests goes out in each case.
    struct Case {
        const char* name;
        host::ScoreType kind;
        uint32_t option;
        uint32_t status;
        bool sits;
    };
    const Case cases[] = {
        {"coin room, free", host::ScoreType::WEALTH, 0, ROOM_US_FREE, true},
        {"coin room, seated", host::ScoreType::WEALTH, 0, ROOM_US_SIT, false},
        {"coin room, free, matched by the server", host::ScoreType::WEALTH, autoMatch, ROOM_US_FREE, false},
        {"audition, free", host::ScoreType::AUDITION, 0, ROOM_US_FREE, true},
        {"audition, free, matched by the server", host::ScoreType::AUDITION, autoMatch, ROOM_US_FREE, true},
        {"audition, playing", host::ScoreType::AUDITION, 0, ROOM_US_PLAY, false},
        {"match, free", host::ScoreType::MATCH, 0, ROOM_US_FREE, true},
        {"match, seated", host::ScoreType::MATCH, 0, ROOM_US_SIT, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The sit-down or frame init is sent during enter(), so the record has to be emptied
        // before it, or the previous case would be counted too.
        host().calls().clear();
        enter({.kind = c.kind, .roomOption = c.option}, c.status);
        EXPECT_TRUE(loader.isLoaded(ModuleName::GameData)) << "the store is made on entering";
        EXPECT_EQ(hostCalls("RoomSession", "SendSitdown"), c.sits ? 1u : 0u);
        EXPECT_EQ(hostCalls("GameFrame", "SendFrameInit"), c.sits ? 0u : 1u);
        // Cases that don't sit down have no such call and skip the argument checks; the count
        // above has already settled whether one should exist.
        if (auto sit = host().calls().last("RoomSession", "SendSitdown")) {
            EXPECT_EQ(sit->args.i(0), 65535);
            EXPECT_EQ(sit->args.i(1), 65535);
            EXPECT_EQ(sit->args.s(2), "");
        }
        EXPECT_EQ(countPosts(GameEvents::EVENT_DATA_INIT_COMPLETE), 1u);
        EXPECT_TRUE(child(Tags::UI_PANEL_READY)) << "the ready panel exists before any table message";
        leave();
        // Cleared after leave(), so that nothing posted by this case, on entering or on leaving,
        // reaches the next case's count.
        posts.clear();
    }
}

TEST_F(GameSceneTest, MatchRoomsGetTheMatchOverlay)
{
    enter({.kind = host::ScoreType::MATCH});
    engine::NodePtr match;
    // The overlay's tag is -1, which other layers of the stack share, so it has to be found by
    // name.
    for (const auto& node : gameScene->getChildren())
        if (node->getName() == "MatchLayer")
            match = node;
    ASSERT_TRUE(match);
    EXPECT_EQ(match->getLocalZOrder(), 1);
    EXPECT_EQ(match->getTag(), -1);
    EXPECT_TRUE(child(Tags::UI_PANEL_READY));
    leave();
    enter();
    for (const auto& node : gameScene->getChildren())
        EXPECT_NE(node->getName(), "MatchLayer") << "coin rooms have none";
}

// --- music, the back key and the app's background ---

TEST_F(GameSceneTest, MusicOnEnterReadyResultCloseForegroundAndExit)
{
    const std::string tune1 = soundPath(GameSoundMgr::Music::BGM1);
    const std::string tune2 = soundPath(GameSoundMgr::Music::BGM2);
    enter();
    EXPECT_EQ(music(), tune1);
    // The last entry of the audio log is the music start itself, so this also shows that no other
    // sound follows it on entering.
    EXPECT_TRUE(engine::AudioEngine::instance().callLog().back().loop);

    // The player's ready starts tune 1 only when nothing plays.
    engine::AudioEngine::instance().playBackgroundMusic(tune2, true);
    manager()._isChangeBGM = true;
    postEvent(GameEvents::EVENT_USER_READY, {1});
    EXPECT_EQ(music(), tune2);
    EXPECT_TRUE(manager()._isChangeBGM);
    EXPECT_EQ(countPosts(GameEvents::E_EVENT_CLEAN_RESULT), 1u);
    engine::AudioEngine::instance().stopBackgroundMusic();
    postEvent(GameEvents::EVENT_USER_READY, {1});
    EXPECT_EQ(music(), tune1);
    EXPECT_FALSE(manager()._isChangeBGM);
    EXPECT_EQ(countPosts(GameEvents::E_EVENT_CLEAN_RESULT), 2u);
    // Silence first: if the other seat's ready started a tune, music() would no longer be empty.
    engine::AudioEngine::instance().stopBackgroundMusic();
    postEvent(GameEvents::EVENT_USER_READY, {2});
    EXPECT_FALSE(music()) << "another seat's ready changes nothing";
    EXPECT_EQ(countPosts(GameEvents::E_EVENT_CLEAN_RESULT), 2u);

    // Result close: tune 1 again.
    engine::AudioEngine::instance().playBackgroundMusic(tune2, true);
    manager()._isChangeBGM = true;
    postEvent(GameEvents::EVENT_RESULT_CLOSE);
    EXPECT_EQ(music(), tune1);
    EXPECT_FALSE(manager()._isChangeBGM);

    // Foreground: the tune the tense flag names.
    auto& app = engine::Application::instance();
    // The result close has just cleared the flag, so it is raised again by hand. Raised, the
    // return to the foreground plays tune 2; lowered, it plays tune 1.
    manager()._isChangeBGM = true;
    app.applicationDidEnterBackground();
    app.applicationWillEnterForeground();
    EXPECT_EQ(music(), tune2);
    manager()._isChangeBGM = false;
    app.applicationDidEnterBackground();
    app.applicationWillEnterForeground();
    EXPECT_EQ(music(), tune1);

    // The deal's start sound.
    postEvent(GameEvents::EVENT_GAME_START);
    EXPECT_EQ(engine::AudioEngine::instance().callLog().back().path, soundPath(GameSoundMgr::Effect::GAMESTART));

    leave();
    // Leaving must stop the looping music, which belongs to the audio engine and would otherwise
    // go on after the scene.
    EXPECT_FALSE(music());
}

TEST_F(GameSceneTest, TimeInTheBackgroundIsRealTimeOnTheWallClock)
{
    enter();
    auto& app = engine::Application::instance();
    // The test moves this clock by hand, so the time away is exact and no real waiting is
    // involved.
    auto* clock = director().getManualWallClock();
    ASSERT_TRUE(clock);

    app.applicationDidEnterBackground();
    // The departure time is kept only while the app is away: it is set on going to the background
    // and emptied on return, so one absence can't be counted twice.
    ASSERT_TRUE(manager()._last_back_time);
    clock->advance(12.5);
    app.applicationWillEnterForeground();
    EXPECT_DOUBLE_EQ(manager()._elapsed_time, 12.5);
    EXPECT_FALSE(manager()._last_back_time);
    EXPECT_EQ(countPosts(GameEvents::E_EVENT_ON_APP_ACTIVE), 1u);

    // A return with no recorded departure counts nothing.
    clock->advance(30);
    app.applicationWillEnterForeground();
    EXPECT_EQ(manager()._elapsed_time, 0);
    EXPECT_EQ(countPosts(GameEvents::E_EVENT_ON_APP_ACTIVE), 2u);
}

TEST_F(GameSceneTest, BackKeyPostsKeyBack)
{
    enter();
    events().pressKey(engine::KeyCode::Back);
    // A second, unrelated key shows that the handler filters by key code; the count stays at one.
    events().pressKey(engine::KeyCode::Enter);
    EXPECT_EQ(countPosts(GameEvents::E_EVENT_KEY_BACK), 1u);
}

TEST_F(GameSceneTest, AfterTheTableIsLeftTheForegroundPostsNothingAndPlaysNoMusic)
{
    enter();
    leave();
    // Entering and leaving post events of their own, and music has been played, so both records
    // are emptied before the app is sent away and back. Whatever appears after that comes from a
    // hook that outlived the scene.
    posts.clear();
    engine::AudioEngine::instance().reset();
    engine::Application::instance().applicationDidEnterBackground();
    engine::Application::instance().applicationWillEnterForeground();
    EXPECT_TRUE(posts.empty());
    EXPECT_FALSE(music());
}

TEST_F(GameSceneTest, ANewScenesHooksSurviveTheOldScenesExit)
{
    enter();
    auto core = loader.require<GameCore>(ModuleName::GameCore);
    core->clearIntance(); // a room change: the next scene comes before the old one leaves
    // The next scene exists before the old one gets its exit, so the old scene's clean-up runs
    // while the new one is already set up and must not take the new hooks away.
    auto next = GameScene::create(loader);
    director().replaceScene(next);
    director().stepFrames(1);
    // The fixture now points at the running scene and lets go of the old one, so helpers such as
    // child() look in the right place.
    gameScene = next;
    posts.clear();
    engine::Application::instance().applicationDidEnterBackground();
    engine::Application::instance().applicationWillEnterForeground();
    // None would mean that the old exit removed the new scene's hooks; two would mean that the old
    // hooks were still there.
    EXPECT_EQ(countPosts(GameEvents::E_EVENT_ON_APP_ACTIVE), 1u);
}

// --- kicked out, the recharge chain ---

TEST_F(GameSceneTest, KickedOutFollowUpInCoinAndMatchRooms)
{
    // A kick reason, the text posted when the result closes, and the reason left afterwards. Coin
    // rooms keep the reason, 1 giving "less" and 2 giving "more"; match rooms post nothing and
    // reset it to 0.
    struct Case {
        host::ScoreType kind;
        int reason;
        const char* posted; // EVENT_GOHIGN_LEVEL's text, or null
        int kept;
    };
    const Case cases[] = {
        {host::ScoreType::WEALTH, 2, "more", 2},
        {host::ScoreType::WEALTH, 1, "less", 1},
        {host::ScoreType::WEALTH, 3, nullptr, 3},
        {host::ScoreType::WEALTH, 0, nullptr, 0},
        {host::ScoreType::MATCH, 1, nullptr, 0},
        {host::ScoreType::MATCH, 2, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(int(c.kind)) + " reason " + std::to_string(c.reason));
        enter({.kind = c.kind});
        // Both flags start opposite to their expected end values, so the checks below pass only if
        // closing the result really changes them.
        store().setGameEnding(true);
        store().setGameEndUI(false);
        manager().setKickedOutReason(c.reason);
        posts.clear();
        postEvent(GameEvents::EVENT_RESULT_CLOSE);
        // Null when the event was not posted since the clear above, so an earlier case's text
        // can't be mistaken for this one's.
        const auto* level = lastPayload(GameEvents::EVENT_GOHIGN_LEVEL);
        if (c.posted) {
            ASSERT_TRUE(level);
            EXPECT_EQ(level->text, c.posted);
        } else {
            EXPECT_FALSE(level);
        }
        EXPECT_EQ(manager().getKickedOutReason(), c.kept);
        EXPECT_FALSE(store().isGameEnding());
        EXPECT_TRUE(store().getGameEndUI());
        leave();
    }
}

TEST_F(GameSceneTest, RechargeChainOfferThenRechargeDialogThenRelief)
{
    enter();
    auto panel = std::dynamic_pointer_cast<UI_CommonReadyOld>(child(Tags::UI_PANEL_READY));
    ASSERT_TRUE(panel);
    // Kicked for too little money: the player stands beside the table.
    session->GetMyself()->status = host::GameDefine::ROOM_US_FREE;
    // Closing the result in a coin room keeps reason 1, so it is still set when the match button
    // is tapped; that tap leads to the recharge flow.
    manager().setKickedOutReason(1);
    postEvent(GameEvents::EVENT_RESULT_CLOSE);
    auto match = panel->findDescendantByName("btn_matchstart");
    ASSERT_TRUE(match && match->isVisibleInTree());

    // The panel's match button asks for the recharge flow.
    events().tap(match->getWorldPosition());
    EXPECT_EQ(countPosts(GameEvents::E_EVENT_RECHARGE), 1u);
    EXPECT_EQ(countPosts(GameEvents::E_EVENT_RECHARGE_TIPEND), 1u);
    // The request uses the reason up. The repeated request further down therefore finds no kick
    // and must not raise the tip-end count above one.
    EXPECT_EQ(manager().getKickedOutReason(), 0);

    // Offer closed unpaid -> small recharge dialog.
    EXPECT_TRUE(hallEvent(hall::HallEventType::EVENT_PREFERENTIAL_RECHAREGE_LAYER_CLOSE));
    auto recharge = childrenOf<hall::RechargeLayer>(*gameScene);
    ASSERT_EQ(recharge.size(), 1u);
    EXPECT_EQ(recharge[0]->getLocalZOrder(), 1);
    auto logged = host().calls().last("AnalyticsMgr", "LogEvent");
    ASSERT_TRUE(logged);
    EXPECT_EQ(logged->args.s(0), "game_recharge");
    EXPECT_EQ(logged->args.s(1), "game");
    EXPECT_EQ(logged->args.i(2), 0);

    // Recharge dialog closed (however it leaves) -> relief money.
    recharge[0]->removeFromParent();
    auto relief = childrenOf<hall::GetReliefLayer>(*gameScene);
    ASSERT_EQ(relief.size(), 1u);
    EXPECT_EQ(relief[0]->getLocalZOrder(), 1);
    EXPECT_TRUE(hallEvent(hall::HallEventType::EVENT_RELIEF_LAYER_CLOSE)) << "heard, nothing more";
    EXPECT_EQ(childrenOf<hall::GetReliefLayer>(*gameScene).size(), 1u);

    // A second request registers nothing twice.
    postEvent(GameEvents::E_EVENT_RECHARGE);
    EXPECT_FALSE(host().calls().count("AnalyticsMgr", "LogEvent") > 1);
    // If the second request had added another handler for this event, it would now open two
    // recharge dialogs. The first dialog was removed above, so a single one is the right count.
    hallEvent(hall::HallEventType::EVENT_PREFERENTIAL_RECHAREGE_LAYER_CLOSE);
    EXPECT_EQ(childrenOf<hall::RechargeLayer>(*gameScene).size(), 1u) << "the first one has left";

    // Without a kick for too little wealth, no offer opens.
    EXPECT_EQ(countPosts(GameEvents::E_EVENT_RECHARGE_TIPEND), 1u);

    leave();
    EXPECT_FALSE(hallEvent(hall::HallEventType::EVENT_RECHAREGE_LAYER_CLOSE)) << "the scene's handlers went with it";
}

// The real dialogs of the chain: the offer closed unbought, the small recharge dialog closed,
// then the relief dialog, shown whatever claims are left.
TEST_F(GameSceneTest, ATooPoorKickChainsTheOfferTheRechargeDialogAndRelief)
{
    enter();
    // Set before the chain starts, so that the relief dialog opens with no claims left, the state
    // that the last checks depend on.
    hall::theHallDataMgr().reliefWealthInfo = hall::ReliefWealthInfo{2000, 3, 0};
    session->GetMyself()->status = host::GameDefine::ROOM_US_FREE;
    manager().setKickedOutReason(1);
    // The request is posted directly, without the ready panel. Unlike the test before, every later
    // step goes through the dialogs' own close buttons.
    postEvent(GameEvents::E_EVENT_RECHARGE);
    auto offers = childrenOf<hall::PreferentialRechargeLayer>(*gameScene);
    ASSERT_EQ(offers.size(), 1u) << "the sample offer list has one entry";
    EXPECT_EQ(offers[0]->getLocalZOrder(), 3);
    // The offer needs time to pop in before its button can be tapped where it finally stands; the
    // advance after the tap gives it time to go away.
    director().advance(0.5); // popped in
    auto close = offers[0]->findDescendantByName("close_btn");
    ASSERT_TRUE(close);
    events().tap(close->getWorldPosition());
    director().advance(0.5);
    EXPECT_TRUE(childrenOf<hall::PreferentialRechargeLayer>(*gameScene).empty());
    EXPECT_TRUE(childrenOf<hall::GetReliefLayer>(*gameScene).empty()) << "not from the offer in a game";

    auto recharge = childrenOf<hall::RechargeLayer>(*gameScene);
    ASSERT_EQ(recharge.size(), 1u);
    auto rechargeClose = recharge[0]->findDescendantByName("close_btn");
    ASSERT_TRUE(rechargeClose);
    events().tap(rechargeClose->getWorldPosition());
    director().advance(0.5);
    EXPECT_TRUE(childrenOf<hall::RechargeLayer>(*gameScene).empty());
    auto relief = childrenOf<hall::GetReliefLayer>(*gameScene);
    ASSERT_EQ(relief.size(), 1u);
    // Half a second more gives the relief dialog the chance to close by itself, which it must not
    // do.
    director().advance(0.5);
    EXPECT_EQ(relief[0]->getParent(), gameScene.get()) << "it stays with no claim left";
    EXPECT_TRUE(relief[0]->findDescendantByName("get_btn"));
}

// --- app URLs and toasts ---

TEST_F(GameSceneTest, UrlsDuringPlayAreRefusedWithABox)
{
    enter({}, ROOM_US_PLAY);
    // The refusal has three parts: the call returns false, the player sees a box, and no stand-up
    // is sent, so the hand goes on undisturbed.
    EXPECT_FALSE(hall::theTmClientLogic().processAppUrl("tmgame://goto_room?id=1"));
    ASSERT_TRUE(host::MessageBoxLayer::top());
    EXPECT_EQ(host::MessageBoxLayer::top()->getText(), configText(loader, "GAME_CANNOT_GOTO"));
    EXPECT_EQ(hostCalls("GameFrame", "SendSafeStandUp"), 0u);
}

TEST_F(GameSceneTest, GotoCommandsStandUpSafelyAndOthersAreIgnored)
{
    enter();
    auto& logic = hall::theTmClientLogic();
    for (const char* url : {"tmgame://entergamebox?boxid=3", "tmgame://goto_room?roomid=1", "tmgame://goto_game?gameid=main"})
        logic.processAppUrl(url);
    // One safe stand-up for each of the three commands. The record is not cleared, so the same
    // total after the next loop means that none of those URLs was acted on.
    EXPECT_EQ(hostCalls("GameFrame", "SendSafeStandUp"), 3u);
    // The rejected forms are a known command without a query, a missing scheme, an empty string,
    // an unknown command with a familiar beginning, the scheme in the middle of the text, and
    // another command that merely resembles a known one.
    for (const char* url : {"tmgame://goto_room", "goto_room?x=1", "", "tmgame://goto_rename?", "http://x?tmgame://goto_room",
                            "tmgame://goto_bootroom?"})
        logic.processAppUrl(url);
    EXPECT_EQ(hostCalls("GameFrame", "SendSafeStandUp"), 3u);
    auto& plugin = *host().pluginMgr().sharePlugin;
    logic.processAppUrl("tmgame://share");
    EXPECT_TRUE(plugin.shares.empty()) << "a share without a query is ignored";
    EXPECT_FALSE(host::MessageBoxLayer::top());
}

TEST_F(GameSceneTest, ShareToFriendOrMomentsToastsEachResultAndReportsOnlyAValidQuest)
{
    enter();
    auto& plugin = *host().pluginMgr().sharePlugin;
    auto& logic = hall::theTmClientLogic();
    // One share URL, the result code the fake plugin is to answer with, and what should follow. An
    // empty reported means that no quest report may be sent.
    struct Case {
        const char* url;
        int code;
        const char* platform;
        std::string_view toast;
        std::optional<uint32_t> reported;
    };
    // A URL without a platform shares as "1", the same as wechat. Quest ids must be whole numbers
    // from 1 to 4294967295: one more is refused rather than wrapped to 0, and 0, -3 and 7x are
    // refused too, though the success toast still shows. Codes 1 to 3 change the toast and
    // suppress the report even for the valid id 7.
    const Case cases[] = {
        {"tmgame://share?platform=wechatmoments&questId=7", 0, "2", hall::ClientString::STRING_SHARE_SUCCEED, 7},
        {"tmgame://share?platform=wechat", 0, "1", hall::ClientString::STRING_SHARE_SUCCEED, std::nullopt},
        {"tmgame://share?questId=4294967295", 0, "1", hall::ClientString::STRING_SHARE_SUCCEED, 4294967295u},
        {"tmgame://share?questId=4294967296", 0, "1", hall::ClientString::STRING_SHARE_SUCCEED, std::nullopt},
        {"tmgame://share?questId=0", 0, "1", hall::ClientString::STRING_SHARE_SUCCEED, std::nullopt},
        {"tmgame://share?questId=-3", 0, "1", hall::ClientString::STRING_SHARE_SUCCEED, std::nullopt},
        {"tmgame://share?questId=7x", 0, "1", hall::ClientString::STRING_SHARE_SUCCEED, std::nullopt},
        {"tmgame://share?questId=7", 1, "1", hall::ClientString::STRING_SHARE_FAIL, std::nullopt},
        {"tmgame://share?questId=7", 2, "1", hall::ClientString::STRING_SHARE_CANCEL, std::nullopt},
        {"tmgame://share?questId=7", 3, "1", hall::ClientString::STRING_SHARE_NETWORK_REEOR, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        host().calls().clear();
        // Several cases expect the same text, so a toast left from the case before would hide one
        // that never came.
        hall::theHallDataMgr().toastMsg.reset();
        // The fake plugin answers with this code, so it must be set before the URL starts the
        // share.
        plugin.nextCode = c.code;
        logic.processAppUrl(c.url);
        pump();
        ASSERT_FALSE(plugin.shares.empty());
        // The list grows over the cases, so the newest entry belongs to this one.
        const auto& shared = plugin.shares.back();
        EXPECT_EQ(shared.at("title"), "Tm游戏中心");
        EXPECT_EQ(shared.at("text"), "");
        EXPECT_EQ(shared.at("type"), "2");
        EXPECT_EQ(shared.at("platform"), c.platform);
        EXPECT_EQ(shared.at("imagePath"), engine::FileUtils::instance().fullPathForFilename("share/share_img.png"));
        EXPECT_TRUE(engine::FileUtils::isAbsolutePath(shared.at("imagePath")));
        EXPECT_EQ(hall::theHallDataMgr().toastMsg, std::string(c.toast));
        auto report = host().calls().last("PlazaSession", "SendQuestShareWechat");
        // Presence is compared both ways: a report that should not exist fails just like one that
        // never came.
        EXPECT_EQ(report != nullptr, c.reported.has_value());
        if (report && c.reported) {
            // Recorded arguments are read as 64-bit signed integers; widening keeps 4294967295
            // positive instead of letting it turn into -1.
            EXPECT_EQ(report->args.i(0), int64_t(*c.reported));
        }
    }
}

TEST_F(GameSceneTest, ToastsShowAboveTheTableAndTheHallsComeBackOnLeaving)
{
    enter();
    hall::ToastLayer::show("above the boxes");
    auto toasts = childrenOf<hall::ToastLayer>(*gameScene);
    ASSERT_EQ(toasts.size(), 1u);
    // While the scene runs, toasts join it at z 50, above the message boxes, which the scene
    // places at 25.
    EXPECT_EQ(toasts[0]->getLocalZOrder(), 50);
    hall::ToastLayer::show("above the boxes");
    EXPECT_EQ(childrenOf<hall::ToastLayer>(*gameScene).size(), 1u) << "the same text shows once";
    leave();

    // With the table left, the same call must use the running scene and the hall's own z again, so
    // the scene's toast handling has to be undone on exit.
    hall::ToastLayer::show("in the hall");
    auto hallToasts = childrenOf<hall::ToastLayer>(*director().getRunningScene());
    ASSERT_EQ(hallToasts.size(), 1u);
    EXPECT_EQ(hallToasts[0]->getLocalZOrder(), hall::ToastLayer::kZOrder);
}

// --- boxes, pause, tips ---

TEST_F(GameSceneTest, MessageBoxAndPauseNotice)
{
    enter();
    postEvent(GameEvents::E_EVENT_SHOW_MSG_BOX, {"hello"});
    auto boxes = childrenOf<host::MessageBoxLayer>(*gameScene);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0]->getText(), "hello");
    EXPECT_EQ(boxes[0]->getLocalZOrder(), 25);

    postEvent(GameEvents::E_EVENT_GAME_PAUSE);
    postEvent(GameEvents::E_EVENT_GAME_PAUSE);
    // Counting by tag is what reveals a second notice stacked on the first; child(255) would
    // return one of them either way.
    size_t notices = 0;
    for (const auto& node : gameScene->getChildren())
        notices += node->getTag() == 255;
    EXPECT_EQ(notices, 1u) << "a second pause replaces the first notice";
    auto notice = child(255);
    EXPECT_EQ(notice->getLocalZOrder(), 888);
    auto text = std::dynamic_pointer_cast<engine::Label>(notice->findDescendantByName("pause_text"));
    ASSERT_TRUE(text);
    EXPECT_EQ(text->getString(), "游戏暂停，请等待裁判继续游戏");
    postEvent(GameEvents::E_EVENT_GAME_RESUME);
    EXPECT_FALSE(child(255));
}

TEST_F(GameSceneTest, StatusTipSizeAndTimings)
{
    enter();
    postEvent(GameEvents::EVENT_SHOW_TIP, {"等待其他玩家埋底牌"});
    auto tips = childrenOf<GameStatusTip>(*gameScene);
    ASSERT_EQ(tips.size(), 1u);
    auto tip = tips[0];
    const engine::Size window = director().getWinSize();
    EXPECT_EQ(tip->getPosition(), engine::Vec2(window.width / 2, window.height / 2 + 120));
    EXPECT_EQ(tip->getLocalZOrder(), 10);
    auto bg = tip->background();
    auto label = tip->label();
    ASSERT_TRUE(bg && label);
    EXPECT_EQ(label->getString(), "等待其他玩家埋底牌");
    // The background follows the text with 250 units to spare: a label 200 wide gives 450, with
    // the text centred at 225. The bang picture stays at 70 whatever the width.
    EXPECT_FLOAT_EQ(bg->getContentSize().width, label->getContentSize().width + 250);
    EXPECT_FLOAT_EQ(label->getPosition().x, bg->getContentSize().width / 2);
    EXPECT_FLOAT_EQ(bg->findDescendantByName("img_bang")->getPosition().x, 70);

    // Read before any time passes, because the rise is checked relative to the starting height.
    const float startY = bg->getPosition().y;
    // The steps add up: risen by 140 at 0.4 s, fully opaque at 1.9 s, faded out at 2.9 s, still
    // attached at 3.8 s and removed by 4.0 s. The invisible tip thus stays a child for a while
    // after the fade.
    director().advance(0.4);
    EXPECT_NEAR(bg->getPosition().y, startY + 140, 0.01);
    director().advance(1.5);
    EXPECT_EQ(bg->getOpacity(), 255);
    director().advance(1.0);
    EXPECT_EQ(bg->getOpacity(), 0);
    director().advance(0.9);
    EXPECT_TRUE(tip->getParent());
    director().advance(0.2);
    EXPECT_FALSE(tip->getParent());
}

// --- match end, sit-down refused, the friend rule page ---

TEST_F(GameSceneTest, MatchEndedForLackOfPlayersLeavesTheTableWhenTheBoxCloses)
{
    enter({.kind = host::ScoreType::MATCH});
    // Adding 1 gives some reason other than the lack of players, for which the scene must open no
    // box.
    postEvent(GameEvents::E_EVENT_MATCH_ENDED, {int64_t(host::GameDefine::MATCH_END_MATCHER_NOT_ENOUGH) + 1});
    EXPECT_FALSE(host::MessageBoxLayer::top()) << "other reasons belong to the match overlay";
    postEvent(GameEvents::E_EVENT_MATCH_ENDED, {host::GameDefine::MATCH_END_MATCHER_NOT_ENOUGH});
    ASSERT_TRUE(host::MessageBoxLayer::top());
    EXPECT_EQ(host::MessageBoxLayer::top()->getText(),
              std::string(hall::ClientString::STRING_MATCH_ENDED_RESULT_MATCH_NOT_ENOUGH));
    // Checked while the box is still open: the exit hangs on closing it, so the player can read
    // the reason first.
    EXPECT_EQ(hostCalls("GameAppRuntime", "Exit"), 0u);
    pressOk();
    EXPECT_EQ(hostCalls("GameAppRuntime", "Exit"), 1u);
}

TEST_F(GameSceneTest, RefusedSitDownShowsItsTextAndLeavesOnClose)
{
    enter();
    // The event carries the text to show. With text, the exit waits for the box to be closed; the
    // next test covers the empty text.
    postEvent(GameEvents::EVENT_SHOE_EXIT_MSG, {"该桌子人已满，无法进入！"});
    ASSERT_TRUE(host::MessageBoxLayer::top());
    EXPECT_EQ(host::MessageBoxLayer::top()->getText(), "该桌子人已满，无法进入！");
    EXPECT_EQ(hostCalls("GameAppRuntime", "Exit"), 0u);
    pressOk();
    EXPECT_EQ(hostCalls("GameAppRuntime", "Exit"), 1u);
}

TEST_F(GameSceneTest, RefusedSitDownWithoutTextLeavesAtOnce)
{
    enter();
    // There is nothing to read, so no box opens to wait for, and the exit comes straight from the
    // event.
    postEvent(GameEvents::EVENT_SHOE_EXIT_MSG, {""});
    EXPECT_FALSE(host::MessageBoxLayer::top());
    EXPECT_EQ(hostCalls("GameAppRuntime", "Exit"), 1u);
}

TEST_F(GameSceneTest, RulePageOpensOnceOnTheFirstFrameInitOfAFreshFriendRoom)
{
    enter({.roomOption = host::GameDefine::ROOM_OPT_GAMEBOX_TABLE});
    postEvent(GameEvents::EVENT_FRAME_INIT_COMPLETE);
    auto page = child(Tags::LAYER_FRIENDRULE);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->getName(), "FriendAchLayer");
    EXPECT_EQ(page->getLocalZOrder(), 1);
    EXPECT_TRUE(gameScene->friendRulePageShown());
    // The page is taken away first, so the second frame init meets an empty place. Only the
    // scene's own record, read through friendRulePageShown(), then keeps the page from opening
    // again.
    page->removeFromParent();
    postEvent(GameEvents::EVENT_FRAME_INIT_COMPLETE);
    EXPECT_FALSE(child(Tags::LAYER_FRIENDRULE)) << "a reconnect on the same scene opens it no more";
    leave();

    enter({.roomOption = host::GameDefine::ROOM_OPT_GAMEBOX_TABLE});
    // The round is set between entering, which makes the store, and the frame init event, which
    // decides about the page. This scene has not shown the page yet, so the round alone must hold
    // it back.
    TrelMoor::GameDataProbe::state(store())._curRound = 1;
    postEvent(GameEvents::EVENT_FRAME_INIT_COMPLETE);
    EXPECT_FALSE(child(Tags::LAYER_FRIENDRULE)) << "a round was played";
    leave();

    enter();
    postEvent(GameEvents::EVENT_FRAME_INIT_COMPLETE);
    EXPECT_FALSE(child(Tags::LAYER_FRIENDRULE)) << "not a friend room";
}

// --- the scene choice, leaving, room change ---

TEST_F(GameSceneTest, TheTutorialRequestIsUsedUpByTheFirstSceneChoice)
{
    // The request lives in the hall's data, outside any scene, so the choice has to clear it or
    // the second create() would open the tutorial again.
    hall::theHallDataMgr().extra.isEnterGuideScene = true;
    auto first = loader.require<SceneClass>(GameApp::FirstSceneName)->create();
    EXPECT_EQ(first->getName(), "GameGuide");
    EXPECT_TRUE(manager()._isGuide);
    EXPECT_FALSE(hall::theHallDataMgr().extra.isEnterGuideScene);
    auto second = loader.require<SceneClass>(GameApp::FirstSceneName)->create();
    EXPECT_TRUE(std::dynamic_pointer_cast<GameScene>(second));
    // The manager's flag follows each choice: true with the tutorial, back to false once the
    // ordinary scene is chosen.
    EXPECT_FALSE(manager()._isGuide);
}

TEST_F(GameSceneTest, LeavingUndoesEverythingAndDropsTheModules)
{
    enter();
    ASSERT_TRUE(loader.isLoaded(ModuleName::GameData));
    // Makes sure that the store has handlers bound before leaving, so the scene did attach itself
    // to the module that is dropped below.
    EXPECT_GT(store().scriptHandlers().size(), 0u);
    // Makes the scene listen for hall events, so that leave() has handlers to remove; the
    // hallEvent() check below would prove little without it.
    postEvent(GameEvents::E_EVENT_RECHARGE);
    leave();

    EXPECT_FALSE(loader.isLoaded(ModuleName::GameData));
    EXPECT_FALSE(loader.isLoaded(ModuleName::GameManager));
    EXPECT_EQ(hostCalls("GameAppRuntime", "Exit"), 1u);
    EXPECT_FALSE(music());
    EXPECT_FALSE(hallEvent(hall::HallEventType::EVENT_PREFERENTIAL_RECHAREGE_LAYER_CLOSE));
    // The hall takes URLs again.
    auto& plugin = *host().pluginMgr().sharePlugin;
    // The true result together with the plugin's one share shows that the URL is now handled
    // outside the scene.
    EXPECT_TRUE(hall::theTmClientLogic().processAppUrl("tmgame://share?platform=wechat"));
    EXPECT_EQ(plugin.shares.size(), 1u);
}

TEST_F(GameSceneTest, ARoomChangeKeepsTheModulesAndTheNextSceneRebindsTheStore)
{
    enter();
    manager()._isChangeBGM = true;
    // Only the address is kept. Comparing it later is meaningful because the GameData module stays
    // loaded through the room change, so the store is not destroyed in between.
    auto* firstStore = &store();
    // Marks the coming leave as a room change. Without it, leave() drops the modules and exits the
    // app, as the test above shows.
    loader.require<GameCore>(ModuleName::GameCore)->clearIntance();
    leave();
    EXPECT_TRUE(loader.isLoaded(ModuleName::GameData));
    EXPECT_TRUE(manager()._isChangeBGM) << "the module table survives the change";
    EXPECT_EQ(hostCalls("GameAppRuntime", "Exit"), 0u);

    enterScene();
    EXPECT_EQ(&store(), firstStore);
    // The store is the same object as before, so handlers on it show that the new scene has bound
    // itself to a store it did not create.
    EXPECT_GT(store().scriptHandlers().size(), 0u);
    // Entering uses the mark up, so a later leave counts as really leaving the table.
    EXPECT_FALSE(loader.require<GameCore>(ModuleName::GameCore)->isChangeRoom());
}

TEST_F(GameSceneTest, TheReadyButtonHidesForTheHandAndComesBackOnceTheDealEndIsClosed)
{
    enter();
    auto panel = std::dynamic_pointer_cast<UI_CommonReadyOld>(child(Tags::UI_PANEL_READY));
    ASSERT_TRUE(panel) << "a free-seating room's panel";
    auto ready = panel->findDescendantByName("btn_ready");
    ASSERT_TRUE(ready);
    EXPECT_TRUE(ready->isVisibleInTree());
    postEvent(GameEvents::EVENT_GAME_START);
    EXPECT_FALSE(ready->isVisibleInTree());
    // The deal-end popup leaves; two seconds later the player can get ready for the next hand.
    postEvent(GameEvents::E_EVENT_KOUDI_BOX_DISAPPR);
    // Just over the two seconds, so that the delayed return of the button has certainly fallen
    // due.
    director().advance(2.1);
    EXPECT_TRUE(ready->isVisibleInTree());
    leave();
}

} // namespace
} // namespace TrelMoor::testing
