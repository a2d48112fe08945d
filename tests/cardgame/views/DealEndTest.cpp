// A deal's end on the driven clock: the card table's deal-end handlers, the end cards, the hand
// result with its amounts, win rule, levels and finish, the ways it closes, the counters and the
// offers after it.
#include "DealEndFixture.h"
#include "support/GameDataProbe.h"

#include "cardgame/models/utility.h"
#include "cardgame/views/GameNoTouchLayer.h"

#include "hall/mgrs/GameClientLibUtil.h"
#include "hall/config/ConfigIds.h"
#include "hall/config/HallConfigMgr.h"
#include "host/Config.h"
#include "host/ConfigMgr.h"
#include "host/HostObjects.h"
#include "host/fake/FakeConfigMgr.h"

#include <filesystem>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace TrelMoor::testing {
namespace {

using ::testing::ElementsAre;
namespace E = GameEvents;

// Starts from the open card table with the player on chair 0 and the list of posts empty, so a
// test's counts begin at zero. In the panels the player's own seat is view 1.
class DealEndTest : public DealEndFixture {
protected:
    void SetUp() override
    {
        DealEndFixture::SetUp();
        openCardTable();
    }
    engine::Node* panel(const char* name) const
    {
        auto node = widgetOf(result(), name);
        return node.get();
    }
    // Opens the user's file anew on each call, so it sees what the code under test has written
    // out; -1 tells a missing key from a stored 0.
    int64_t userInt(std::string_view key)
    {
        host::Config file;
        file.SetSource(host::theConfigMgr().GetCurrentUserDir() + "trelmoorCfg.ini");
        return file.GetIntDefault(key, -1);
    }
};

// --- the win rule, levels and finish ---

TEST_F(DealEndTest, WinAndLevelTable)
{
    // levels and levelShown are apart because the badge needs both a win and a level: a loss at 60
    // points carries one level that is not shown, and a win at 119 has none to show.
    struct Case {
        const char* name;
        uint16_t banker;
        int64_t points;
        bool chaoDi;
        bool win;
        int levels;
        std::string finish;
        bool levelShown;
    };
    const std::string R = "TrelMoor/images/result/";
    // The win turns at 80 points: below it the declaring side wins, from it the other side. The
    // rows fit three levels at 0, two at 35 and one at 75 for declarers, and one level per 40
    // points above 80 for the others: 200 gives (200 - 80) / 40 = 3, while 119 falls short of the
    // first.
    const std::vector<Case> cases = {
        {"ours declare, 75", 1, 75, false, true, 1, "", true},
        {"ours declare, 80: the role changes sides", 1, 80, false, false, 0, R + "lose_huanzhuang.png", false},
        {"ours declare, 0: big sweep", 3, 0, false, true, 3, R + "win_daguang.png", true},
        {"ours declare, 35: small sweep", 1, 35, false, true, 2, R + "win_xiaoguang.png", true},
        {"theirs declare, 200", 2, 200, false, true, 3, R + "win_huanzhuang.png", true},
        {"theirs declare, 200 on a chao-di table capped at 2", 4, 200, true, true, 2, R + "win_huanzhuang.png", true},
        {"theirs declare, 119: no level", 2, 119, false, true, 0, R + "win_huanzhuang.png", false},
        {"penalties make P negative: 3, not capped", 1, -20, true, true, 3, R + "win_daguang.png", true},
        {"theirs declare, 60: they keep it", 2, 60, false, false, 1, "", false},
        {"no declarer counts as odd", GameData::INVALID_VIEW, 60, false, true, 1, "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The store keeps its state from row to row, so both fields are set each time. Without the
        // chao-di flag the cap of 2 has no effect: 200 points give 3 levels without the flag and 2
        // with it. The negative total keeps its 3 even with the flag.
        TrelMoor::GameDataProbe::state(store())._isChaoDiMode = c.chaoDi;
        TrelMoor::GameDataProbe::state(store())._maxLevelUp = 2;
        // The player gains 10 in each row, losses included, so the win must come from the points
        // and the declarer and not from the money.
        auto* layer = openResult(0, {10, -10, 10, -10}, c.points, c.banker);
        ASSERT_TRUE(layer && layer->outcome());
        EXPECT_EQ(layer->outcome()->win, c.win);
        EXPECT_EQ(layer->outcome()->levels, c.levels);
        EXPECT_EQ(layer->outcome()->finish, c.finish);
        director().advance(1.5);
        EXPECT_EQ(visible(result(), "Panel_win"), c.win);
        EXPECT_EQ(visible(result(), "Panel_lose"), !c.win);
        EXPECT_TRUE(visible(result(), "Panel_2"));
        EXPECT_EQ(visible(result(), "up_lv_img"), c.levelShown);
        if (c.levelShown) {
            EXPECT_EQ(textIn(result(), "num_atlas"), std::to_string(c.levels));
        }
        auto finish = widgetOf(panel("Panel_2"), c.finish.empty() ? "<none>" : c.finish);
        EXPECT_EQ(finish != nullptr, !c.finish.empty());
        if (finish) {
            EXPECT_GT(finish->getLocalZOrder(), 0) << "drawn over the detail panel's own picture";
            if (c.levelShown) {
                EXPECT_FALSE(finish->getWorldBoundingBox().intersectsRect(widgetOf(result(), "num_atlas")->getWorldBoundingBox()))
                    << "the level count stands beside the finish picture";
            }
        }
        EXPECT_FALSE(visible(result(), "guang_img"));
        const std::string shown = c.win ? "Panel_win" : "Panel_lose";
        // A negative total has a slash in front, so -20 is expected as "/-20" and 75 as plain
        // "75".
        const std::string score = c.points < 0 ? "/" + std::to_string(c.points) : std::to_string(c.points);
        EXPECT_EQ(textIn(panel(shown.c_str()), "score_atlas"), score);
        result()->close();
    }
}

TEST_F(DealEndTest, LevelsOfBothSidesAndSeatMarks)
{
    TrelMoor::GameDataProbe::state(store())._bankerMainValue = 5;
    TrelMoor::GameDataProbe::state(store())._playerMainValue = 9;
    TrelMoor::GameDataProbe::state(store())._userData[2].nickName = "a long nickname";
    TrelMoor::GameDataProbe::state(store())._isBankruptcy[2] = true;
    TrelMoor::GameDataProbe::state(store())._isThrowCardBaopei[3] = true;
    TrelMoor::GameDataProbe::state(store())._isDelegateOutCardBaopei[4] = true;
    TrelMoor::GameDataProbe::state(store())._isWinLimitedFlag[1] = true;
    openResult(0, {10, -10, 10, -10}, 50, 2);
    EXPECT_EQ(textIn(result(), "lv_1_atlas"), utility::makeLevelStr(9)) << "theirs declared: ours is the other level";
    EXPECT_EQ(textIn(result(), "lv_2_atlas"), utility::makeLevelStr(5));
    EXPECT_EQ(textIn(result(), "name_2_text"), utility::GetShortName("a long nickname", 8));
    EXPECT_EQ(textIn(result(), "name_1_text"), "");
    director().advance(1.5);
    std::vector<bool> marks;
    // Goes seat by seat in the order break, mininum, toplimit, so the expected list reads in
    // threes: toplimit for view 1, break for view 2, and mininum for views 3 and 4, whose two
    // different flags lead to the same mark.
    for (int v = 1; v <= 4; ++v)
        for (const char* m : {"break_", "mininum_", "toplimit_"})
            marks.push_back(visible(result(), std::string(m) + std::to_string(v) + "_img"));
    EXPECT_THAT(marks, ElementsAre(false, false, true, true, false, false, false, true, false, false, true, false));
}

// --- seat amounts and the big panels ---

TEST_F(DealEndTest, SeatAmountsPopThenGiveWayToTheDropIn)
{
    // The four amounts go to views 1 to 4, and the zero tests the border: it is shown on the loss
    // label as "/0", with the win label of that seat hidden.
    auto* layer = openResult(0, {120, -50, 0, -70}, 30, 1);
    ASSERT_TRUE(layer);
    EXPECT_TRUE(visible(layer, "label_wingold1"));
    EXPECT_FALSE(visible(layer, "label_lostgold1"));
    EXPECT_EQ(textIn(layer, "label_wingold1"), ".120");
    EXPECT_EQ(textIn(layer, "label_lostgold2"), "/-50");
    EXPECT_EQ(textIn(layer, "label_lostgold3"), "/0");
    EXPECT_FALSE(visible(layer, "label_wingold3"));
    auto amount = widgetOf(layer, "label_wingold1");
    EXPECT_FLOAT_EQ(amount->getScale(), 0.5f);
    director().advance(0.25);
    // Fits an even growth from 0.5 to 1 over half a second: halfway, at 0.25 s, the scale is 0.5 +
    // 0.25 = 0.75.
    EXPECT_NEAR(amount->getScale(), 0.75f, 0.01);
    director().advance(0.3);
    EXPECT_FLOAT_EQ(amount->getScale(), 1);
    EXPECT_FALSE(visible(layer, "Panel_win"));
    EXPECT_FALSE(visible(layer, "Btn_share"));

    director().advance(0.5); // 1.05 s: the drop-in has started
    EXPECT_FALSE(visible(layer, "label_wingold1"));
    EXPECT_TRUE(visible(layer, "Panel_win"));
    EXPECT_FALSE(visible(layer, "Panel_2"));
    EXPECT_EQ(textIn(panel("Panel_win"), "wealth_atlas"), ".120");
    const auto size = director().getVisibleSize();
    // Ends at 1.55 s, when the dropped panel has come to rest in the middle of the screen. Panel_2
    // was still hidden at 1.05 s and is there now.
    director().advance(0.5);
    EXPECT_EQ(panel("Panel_win")->getPosition(), engine::Vec2(size.width / 2, size.height / 2));
    EXPECT_TRUE(visible(layer, "Panel_2"));
}

TEST_F(DealEndTest, OwnLossAndTheTicketLayout)
{
    TrelMoor::GameDataProbe::state(store())._awardTicket = 3;
    openResult(0, {-50, 50, -50, 50}, 100, 1);
    director().advance(1.5);
    auto* lose = panel("Panel_lose");
    ASSERT_TRUE(lose && lose->isVisible());
    EXPECT_EQ(textIn(lose, "wealth_atlas"), "/-50");
    EXPECT_EQ(textIn(lose, "ticket_atlas"), ".3");
    EXPECT_TRUE(visible(lose, "ticket_atlas"));
    const float middle = lose->getContentSize().width / 2;
    auto icon = widgetOf(lose, "gold_spr");
    auto ticketIcon = widgetOf(lose, "ticket_spr");
    // With a ticket award the two amounts share the row, one 100 to the left and the other 100 to
    // the right of the middle, each moved right by half the width of its own icon.
    EXPECT_FLOAT_EQ(widgetOf(lose, "wealth_atlas")->getPositionX(), middle + icon->getContentSize().width / 2 - 100);
    EXPECT_FLOAT_EQ(widgetOf(lose, "ticket_atlas")->getPositionX(),
                    middle + ticketIcon->getContentSize().width / 2 + 100);
    result()->close();

    TrelMoor::GameDataProbe::state(store())._awardTicket = 0;
    openResult(0, {-50, 50, -50, 50}, 100, 1);
    director().advance(1.5);
    EXPECT_FALSE(visible(panel("Panel_lose"), "ticket_atlas"));
}

TEST_F(DealEndTest, ADismissedDealShowsOnlyTheAmountsAndClosesAfterFiveSeconds)
{
    auto* layer = openResult(1, {0, 0, 30, -30}, 0, 1);
    ASSERT_TRUE(layer);
    EXPECT_TRUE(visible(layer, "label_wingold3"));
    director().advance(1.5);
    EXPECT_FALSE(visible(layer, "Panel_win"));
    EXPECT_FALSE(visible(layer, "Panel_lose"));
    EXPECT_FALSE(visible(layer, "Panel_2"));
    EXPECT_TRUE(visible(layer, "label_wingold3"));
    // 1.5 + 3.4 = 4.9 seconds, just short of the timer; the next 0.2 goes past five.
    director().advance(3.4);
    EXPECT_TRUE(result());
    director().advance(0.2);
    EXPECT_FALSE(result());
    EXPECT_EQ(countPosts(E::EVENT_RESULT_CLOSE), 1u);
}

TEST_F(DealEndTest, AMissingResultClosesBlank)
{
    // Posts the request itself, since openResult would put a result into the store. With none
    // there the panel has no outcome and no amounts, but its five-second timer still runs.
    TrelMoor::GameDataProbe::state(store())._gameResult.reset();
    postEvent(E::EVENT_CREATE_LAYER, {ConstDef::Tags::GAME_RESULT_LAYER, {}, 1});
    ASSERT_TRUE(result());
    EXPECT_FALSE(result()->outcome());
    EXPECT_FALSE(visible(result(), "label_wingold1"));
    director().advance(5.1);
    EXPECT_FALSE(result());
    EXPECT_EQ(countPosts(E::EVENT_RESULT_CLOSE), 1u);
}

// --- closing once ---

TEST_F(DealEndTest, ClosesOnceWhicheverWayComesFirst)
{
    struct Case {
        const char* name;
        double after; // seconds after it entered
        std::function<void()> closeIt;
        bool closes;
    };
    auto tapScreen = [] { events().tap({30, 30}); };
    // Between 1.2 and 1.6 seconds the panel begins to take taps. The start of the next deal does
    // not wait for that and closes it at 0.3, and the last row does nothing by hand, leaving it to
    // the timer.
    const std::vector<Case> cases = {
        {"a tap before the details is not taken", 1.2, tapScreen, false},
        {"a tap once the details are shown", 1.6, tapScreen, true},
        {"the close button", 1.6, [this] { tap(*widgetOf(result(), "btn_close")); }, true},
        {"the next deal's start", 0.3, [] { postEvent(E::EVENT_GAME_START); }, true},
        {"the timer", 5.0, [] {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        posts.clear();
        openResult(0, {10, -10, 10, -10}, 50, 1);
        director().advance(c.after);
        c.closeIt();
        EXPECT_EQ(result() == nullptr, c.closes);
        EXPECT_EQ(countPosts(E::EVENT_RESULT_CLOSE), c.closes ? 1u : 0u);
        // Nothing closes it a second time.
        postEvent(E::EVENT_GAME_START);
        // For the tap that was not taken, the deal start just posted is what closes the panel. In
        // the other rows it is closed already, and neither that event nor six seconds, longer than
        // the timer, may add a second post.
        director().advance(6);
        EXPECT_FALSE(result());
        EXPECT_EQ(countPosts(E::EVENT_RESULT_CLOSE), 1u);
    }
}

TEST_F(DealEndTest, TheFriendSeriesLastDealOpensItsRecordOnce)
{
    TrelMoor::msg::SceneHead head;
    head.boxMode = true;
    tableMessage(GameOpcode::SUB_S_SCENE_HEAD, head);
    ASSERT_TRUE(client().GetBoxMode());
    struct Case {
        const char* name;
        int round, rounds;
        bool recordOpen;
        size_t asked;
    };
    const std::vector<Case> cases = {
        {"a deal before the last", 3, 8, false, 0},
        {"the last deal", 8, 8, false, 1},
        {"the last deal with the record already open", 8, 8, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TrelMoor::GameDataProbe::state(store())._curRound = c.round;
        TrelMoor::GameDataProbe::state(store())._boxRound = c.rounds;
        // A bare node with the record layer's tag is enough to count as an open record.
        if (c.recordOpen)
            scene->addChild(engine::Node::create(), 1, ConstDef::Tags::LAYER_FRIENDRULE);
        openResult(0, {10, -10, 10, -10}, 50, 1);
        // Emptied after the panel is open, so its own create request does not count and what
        // remains was caused by closing. The factory has no module for the record's tag, so the
        // request is noted and nothing is built.
        posts.clear();
        requested.clear();
        result()->close();
        postEvent(E::EVENT_GAME_START); // closes nothing more
        EXPECT_EQ(countPosts(E::EVENT_RESULT_CLOSE), 1u);
        EXPECT_EQ(std::count(requested.begin(), requested.end(), ConstDef::Tags::LAYER_FRIENDRULE),
                  static_cast<long>(c.asked));
        if (c.asked) {
            const auto* request = lastPayload(E::EVENT_CREATE_LAYER);
            ASSERT_TRUE(request);
            EXPECT_EQ(std::any_cast<std::string>(request->argument), "reuslt");
            EXPECT_EQ(request->zOrder, 1);
        }
        scene->removeChildByTag(ConstDef::Tags::LAYER_FRIENDRULE);
    }
}

TEST_F(DealEndTest, ShareButtonHidesWhileSharingAndComesBack)
{
    host().configMgr().WriteUserBoolConfig(static_cast<int>(hall::ConfigBoolValues::CONFIG_BOOL_SHOW_APP_SHARE), true);
    std::vector<std::string> shared;
    // Takes the place of the table's own share flow and just notes the file name. Nothing then
    // reports the end of the sharing, so the event that brings the button back is posted by hand
    // below.
    GameResultLayer::setShare([&](const std::string& file) { shared.push_back(file); });
    openResult(0, {10, -10, 10, -10}, 50, 1);
    director().advance(1.4);
    EXPECT_FALSE(visible(result(), "Btn_share"));
    director().advance(0.2);
    ASSERT_TRUE(visible(result(), "Btn_share"));
    tap(*widgetOf(result(), "Btn_share"));
    EXPECT_THAT(shared, ElementsAre("screenPic.png"));
    EXPECT_FALSE(visible(result(), "Btn_share"));
    postEvent(E::EVENT_SHARE_SCREEN);
    EXPECT_TRUE(visible(result(), "Btn_share"));
}

TEST_F(DealEndTest, ShareButtonRunsTheTablesShareFlowWhenNothingReplacesIt)
{
    host().configMgr().WriteUserBoolConfig(static_cast<int>(hall::ConfigBoolValues::CONFIG_BOOL_SHOW_APP_SHARE), true);
    openResult(0, {10, -10, 10, -10}, 50, 1);
    director().advance(1.6);
    ASSERT_TRUE(visible(result(), "Btn_share"));
    auto scene = engine::Director::instance().getRunningScene();
    ASSERT_TRUE(scene);
    EXPECT_FALSE(scene->getChildByTag(ConstDef::Tags::GAME_NOTOUCHLAYER));
    tap(*widgetOf(result(), "Btn_share"));
    EXPECT_TRUE(std::dynamic_pointer_cast<GameNoTouchLayer>(scene->getChildByTag(ConstDef::Tags::GAME_NOTOUCHLAYER)))
        << "the share manager's touch mask is up while the picture is taken";
    EXPECT_FALSE(visible(result(), "Btn_share"));
}

TEST_F(DealEndTest, TenseTuneStopsAndTheNormalTuneComesBack)
{
    // Puts the table in the state where the tense tune is playing. Opening the panel stops the
    // music at once; by 1.05 s music plays again and the flag is cleared.
    manager()._isChangeBGM = true;
    engine::AudioEngine::instance().playBackgroundMusic("TrelMoor/sound/music/bgm2.mp3", true);
    openResult(0, {10, -10, 10, -10}, 50, 1);
    EXPECT_FALSE(engine::AudioEngine::instance().isBackgroundMusicPlaying());
    director().advance(1.05);
    EXPECT_TRUE(engine::AudioEngine::instance().isBackgroundMusicPlaying());
    EXPECT_FALSE(manager()._isChangeBGM);
    EXPECT_EQ(effectsPlayed(GameSoundMgr().getSoundPath(GameSoundMgr::Effect::GAMEEND2)), 1);
    EXPECT_EQ(effectsPlayed(GameSoundMgr().getSoundPath(GameSoundMgr::Effect::WIN)), 1);
}

// --- the end cards ---

TEST_F(DealEndTest, EndCardsOfATakenAndAKeptBottom)
{
    struct Case {
        const char* name;
        int64_t times;
        bool taken;
        std::string rate, score;
    };
    // The score is hideScore times the multiplier: 25 * 2 = 50. A multiplier of 0 means the bottom
    // was kept, which switches the pictures and gives 0.
    const std::vector<Case> cases = {{"taken with multiplier 2", 2, true, "2", "50"}, {"kept", 0, false, "0", "0"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DealResultData data;
        data.hideCards = {0x15, 0x2A, 0x3D, 0x11, 0x22, 0x33, 0x44, 0x5F};
        data.hideScore = 25;
        data.hideCardsTimes = c.times;
        postEvent(E::EVENT_CREATE_LAYER, {ConstDef::Tags::END_CARD_UI, data, 0, {682, 384}});
        auto* panel = endCards();
        ASSERT_TRUE(panel);
        EXPECT_EQ(visible(panel, "img_win"), c.taken);
        EXPECT_EQ(visible(panel, "img_koudi"), c.taken);
        EXPECT_EQ(visible(panel, "img_lost"), !c.taken);
        EXPECT_EQ(visible(panel, "img_baodi"), !c.taken);
        EXPECT_EQ(textIn(panel, "label_rate"), c.rate);
        EXPECT_EQ(textIn(panel, "label_score"), c.score);
        auto row = panel->row();
        EXPECT_EQ(row->getCards(), data.hideCards);
        std::vector<bool> grey;
        for (int i = 0; i < row->getCardCount(); ++i)
            grey.push_back(row->getCardSprite(i)->isDisabled());
        // The three cards whose low digit is 5, A or D stay bright and the other five are greyed.
        EXPECT_THAT(grey, ElementsAre(false, false, false, true, true, true, true, true));
        EXPECT_FLOAT_EQ(row->getMinHoriSpace(), 50);
        EXPECT_FLOAT_EQ(row->getMaxHoriSpace(), 50);
        panel->removeFromParent();
        // The end cards ask for the result panel as they leave, so that panel has to go too before
        // the next row.
        scene->removeChildByTag(ConstDef::Tags::GAME_RESULT_LAYER);
    }
}

TEST_F(DealEndTest, EndCardsWearTheDeclarersCardFrame)
{
    TrelMoor::GameDataProbe::state(store())._bankerViewId = 3;
    TrelMoor::GameDataProbe::state(store())._userData[3].cardFrame = 2701;
    postEvent(E::EVENT_CREATE_LAYER, {ConstDef::Tags::END_CARD_UI, DealResultData{}, 0, {682, 384}});
    EXPECT_EQ(endCards()->row()->getCardFrame(), "public/images/card_frame/frame_hai_1.png");
    endCards()->removeFromParent();
    TrelMoor::GameDataProbe::state(store())._bankerViewId = GameData::INVALID_VIEW;
    postEvent(E::EVENT_CREATE_LAYER, {ConstDef::Tags::END_CARD_UI, DealResultData{}, 0, {682, 384}});
    EXPECT_EQ(endCards()->row()->getCardFrame(), "");
}

TEST_F(DealEndTest, EndCardsLeavingAsksForTheResultAndClearsTrickRowsOneToThree)
{
    for (uint16_t v = 1; v <= 4; ++v)
        layer->outCardView(v)->setCards({0x11, 0x11});
    postEvent(E::EVENT_CREATE_LAYER, {ConstDef::Tags::END_CARD_UI, DealResultData{}, 0, {682, 384}});
    // Empties the list after the panel was made, so the ids checked below come from its leaving
    // alone: first the request for the result, then the notice that the box is gone.
    posts.clear();
    director().advance(2.9);
    EXPECT_TRUE(endCards());
    director().advance(0.2);
    EXPECT_FALSE(endCards());
    EXPECT_THAT(postedIds(), ElementsAre(E::EVENT_CREATE_LAYER.id, E::E_EVENT_KOUDI_BOX_DISAPPR.id));
    EXPECT_EQ(lastPayload(E::EVENT_CREATE_LAYER)->zOrder, 1);
    ASSERT_TRUE(result());
    for (uint16_t v = 1; v <= 3; ++v)
        EXPECT_EQ(layer->outCardView(v)->getCardCount(), 0) << v;
    EXPECT_EQ(layer->outCardView(4)->getCardCount(), 2);

    // Replaced early through the factory: the same two posts.
    posts.clear();
    postEvent(E::EVENT_CREATE_LAYER, {ConstDef::Tags::END_CARD_UI, DealResultData{}, 0, {682, 384}});
    // The factory removes the first panel to make room, and that removal sends the posts before
    // the three seconds are over. The second panel is still up, hence a count of one.
    postEvent(E::EVENT_CREATE_LAYER, {ConstDef::Tags::END_CARD_UI, DealResultData{}, 0, {682, 384}});
    EXPECT_EQ(countPosts(E::E_EVENT_KOUDI_BOX_DISAPPR), 1u);
}

// --- the chain from the deal end ---

TEST_F(DealEndTest, TheWholeChainOnTheDrivenClock)
{
    endDeal({40, -40, 40, -40}, 2, 30, 0, {0x15, 0x2A, 0x3D, 0x11, 0x22, 0x33, 0x44, 0x5F});
    ASSERT_EQ(countPosts(E::EVENT_GAME_END), 1u);
    const auto* ani = lastPayload(E::EVENT_PLAY_ANI);
    ASSERT_TRUE(ani);
    EXPECT_EQ(ani->key, "remoe_tuolaji_fire");
    director().advance(1.15); // whole frames: 1.15 s
    EXPECT_FALSE(endCards());
    director().advance(0.06);
    ASSERT_TRUE(endCards());
    // The panel hangs on the scene and not on the card layer, so the layer's point is turned into
    // world coordinates first.
    EXPECT_EQ(endCards()->getPosition(), layer->convertToWorldSpace({682, 384}));
    const auto* addSub = lastPayload(E::EVENT_PLAY_ANI);
    EXPECT_EQ(addSub->key, "add_sub");
    // The message carries no value for the bottom, so the 25 is worked out from its cards; times
    // the multiplier 2 that makes 50. The result then counts 30 + 50 = 80 points.
    EXPECT_THAT(std::any_cast<std::vector<int64_t>>(addSub->arguments), ElementsAre(2 * 25));
    director().advance(3.05);
    EXPECT_FALSE(endCards());
    ASSERT_TRUE(result());
    EXPECT_EQ(result()->outcome()->points, 30 + 2 * 25);
    director().advance(5.0);
    EXPECT_FALSE(result());
    EXPECT_EQ(countPosts(E::EVENT_RESULT_CLOSE), 1u);
}

TEST_F(DealEndTest, NoEndCardsWhenTheClientIsNotFree)
{
    GameResult end;
    end.data.hideCardsTimes = 2;
    // This flag is what keeps the end cards away. The two seconds waited below are well past the
    // 1.2 or so at which they appear in the chain test.
    end.sceneFree = false;
    postEvent(E::EVENT_GAME_END, end);
    director().advance(2);
    EXPECT_FALSE(endCards());
    EXPECT_EQ(countPosts(E::EVENT_CREATE_LAYER), 0u);
}

TEST_F(DealEndTest, DealEndStopsClocksAndClearsTheTableTwoSecondsLater)
{
    layer->outCardView(2)->setCards({0x11});
    layer->handCardView()->setCards({0x12, 0x13});
    endDeal({0, 0, 0, 0}, 0, 0, 0, {});
    EXPECT_TRUE(clocksShown().empty());
    EXPECT_EQ(layer->handCardView()->getCardCount(), 0);
    EXPECT_FALSE(shown("btn_tip"));
    EXPECT_FALSE(shown("btn_outCard"));
    // The hand and the buttons go at once, but the played cards stay for two seconds: still there
    // at 1.9, cleared at 2.1.
    director().advance(1.9);
    EXPECT_EQ(layer->outCardView(2)->getCardCount(), 1);
    director().advance(0.2);
    EXPECT_EQ(layer->outCardView(2)->getCardCount(), 0);
}

// --- the counters ---

TEST_F(DealEndTest, NoviceCountersAtEveryDealEnd)
{
    // The counters live in a file that outlasts a test, so it is deleted to start from no count at
    // all.
    std::filesystem::remove(host::theConfigMgr().GetCurrentUserDir() + "trelmoorCfg.ini");
    std::vector<int64_t> counts;
    std::vector<size_t> removals;
    for (int deal = 1; deal <= 5; ++deal) {
        posts.clear();
        postEvent(E::EVENT_GAME_END, GameResult{});
        counts.push_back(userInt("PlayGameCount"));
        removals.push_back(countPosts(E::EVENT_REMOVE_GUIDE_BUYTOOLS));
        EXPECT_EQ(userInt("GameTurnEnd"), 0);
    }
    // The count stops at 4, and the guide is removed on the deal that reaches it: the fifth deal
    // leaves the count at 4 and posts no further removal.
    EXPECT_THAT(counts, ElementsAre(1, 2, 3, 4, 4));
    EXPECT_THAT(removals, ElementsAre(0, 0, 0, 1, 0));
}

// --- the offers after the result ---

class DealEndOffersTest : public DealEndTest {
protected:
    // The table's message that the wager's stake came back (it carries no body).
    void returnWager()
    {
        // Posted to the client as a ready packet, because tableMessage is given a body and this
        // one has none; pump then delivers it.
        client().post("EVENT_GAME_OPCODE",
            {std::make_shared<host::ClientPacket>(0, 0, GameOpcode::SUB_S_RETURN_DOUBLE_MONEY)});
        pump();
    }
    void SetUp() override
    {
        DealEndTest::SetUp();
        // Notes the offer's text and returns a plain node as the dialog. The util is reached
        // through a global accessor, so TearDown clears the hook, which captures this object.
        hall::theGameClientLibUtil().setOfferDialogs({{}, [this](const std::string& tip) {
                                                          offers.push_back(tip);
                                                          return engine::Node::create();
                                                      }});
        hall::theHallConfigMgr()._gameLimitRechargeSwitch = "";
    }
    void TearDown() override
    {
        hall::theGameClientLibUtil().setOfferDialogs({});
        DealEndTest::TearDown();
    }
    std::vector<std::string> tips() const
    {
        std::vector<std::string> texts;
        for (const auto& p : posts)
            if (p.id == E::EVENT_SHOW_TIP.id)
                texts.push_back(p.as<BusPayload::Text>()->text);
        return texts;
    }
    std::vector<std::string> offers;
};

TEST_F(DealEndOffersTest, LimitedOfferTextAndWindow)
{
    postEvent(E::E_EVENT_LAST_PRESENT, {300, 200});
    EXPECT_EQ(layer->_lastPresentText, "由于你身上金蛋太少，这局最多只赢得300金蛋，少赢了200好可惜啊！");
    // A shortfall of 0 makes no new text, so the one for 300 won and 200 missed stays and is what
    // the close offers.
    postEvent(E::E_EVENT_LAST_PRESENT, {500, 0});
    EXPECT_EQ(layer->_lastPresentText, "由于你身上金蛋太少，这局最多只赢得300金蛋，少赢了200好可惜啊！");
    postEvent(E::EVENT_RESULT_CLOSE);
    EXPECT_THAT(offers, ElementsAre(layer->_lastPresentText));
    EXPECT_TRUE(hall::theGameClientLibUtil().getGameLimitRechargeBool().inWindow);
    postEvent(E::EVENT_RESULT_CLOSE); // the window is open now
    EXPECT_EQ(offers.size(), 1u);
}

TEST_F(DealEndOffersTest, LimitedOfferSkippedAfterAKickOrAWagerAndThenNoReturnTip)
{
    struct Case {
        const char* name;
        std::function<void()> arrange;
    };
    const std::vector<Case> cases = {
        {"kicked for too little money",
         [this] {
             manager().setKickedOutReason(
                 static_cast<int>(host::KickedOutTableReason::KICKED_OUT_TABLE_LESSTHANROOMMINSCORE));
         }},
        {"the wager taken", [] { postEvent(E::E_EVENT_BUY_DOUBLE_CARD_RESULT, {true}); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops any popup still pending from the row before, since the close acts on the first one
        // in the list.
        TrelMoor::GameDataProbe::state(store())._actitiveCurentLayer.clear();
        c.arrange();
        returnWager();
        postEvent(E::E_EVENT_LAST_PRESENT, {300, 200});
        // Taking the wager posts a tip of its own, so the list is emptied to leave the tips of the
        // close alone.
        posts.clear();
        postEvent(E::EVENT_RESULT_CLOSE);
        EXPECT_TRUE(offers.empty());
        EXPECT_TRUE(tips().empty());
        // Reset so that the kick of the first row cannot be what skips the offer in the second.
        manager().setKickedOutReason(0);
    }
}

TEST_F(DealEndOffersTest, OnlyTheFirstPendingPopupCounts)
{
    postEvent(E::E_EVENT_START_BUY_DOUBLE_CARD, {600, 3001});
    postEvent(E::E_EVENT_LAST_PRESENT, {300, 200});
    EXPECT_THAT(store().actitiveCurentLayer(), ElementsAre("GamedepositeggLayer", "RechargeLayer"));
    // The close takes the first popup alone: the wager layer is requested with its price and item,
    // 600 and 3001, and the recharge offer behind it is not shown.
    postEvent(E::EVENT_RESULT_CLOSE);
    EXPECT_TRUE(offers.empty());
    ASSERT_THAT(requested, ElementsAre(ConstDef::Tags::GAME_DEPOSITEGG_LAYER));
    const auto* request = lastPayload(E::EVENT_CREATE_LAYER);
    EXPECT_EQ(request->zOrder, 3);
    const auto* price = std::any_cast<BusPayload::PriceItem>(&request->argument);
    ASSERT_TRUE(price);
    EXPECT_EQ(price->price, 600);
    EXPECT_EQ(price->itemId, 3001u);
}

TEST_F(DealEndOffersTest, WagerLayerOnlyWhenTheFrameCanBuy)
{
    // Takes the purchase call away from the frame before the wager event is posted; the close then
    // requests no layer.
    host().disable("GameFrame", "SendBuyItem");
    postEvent(E::E_EVENT_START_BUY_DOUBLE_CARD, {600, 3001});
    postEvent(E::EVENT_RESULT_CLOSE);
    EXPECT_TRUE(requested.empty());
}

TEST_F(DealEndOffersTest, WagerResultAndReturnTips)
{
    postEvent(E::E_EVENT_BUY_DOUBLE_CARD_RESULT, {false});
    EXPECT_FALSE(layer->_hadDepositEgg);
    postEvent(E::E_EVENT_BUY_DOUBLE_CARD_RESULT, {true});
    EXPECT_TRUE(layer->_hadDepositEgg);
    returnWager();
    EXPECT_TRUE(store().bDoubleMoney());
    postEvent(E::EVENT_RESULT_CLOSE);
    EXPECT_THAT(tips(), ElementsAre("对局竞猜参与失败", "对局竞猜参与成功", "对局竞猜投入已返还"));
    // The flag covers one deal: a successful wager sets it and the start of the next deal clears
    // it.
    postEvent(E::EVENT_GAME_START);
    EXPECT_FALSE(layer->_hadDepositEgg);
}

} // namespace
} // namespace TrelMoor::testing
