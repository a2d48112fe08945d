// The novice tips (choice by the situation, once per deal, only in the device's first three deals)
// and the one-time pages of special tables (choice by the table's head message, marked seen for
// good, the tournament page staying until closed, the no-shuffle sample), both kept in the
// engine's user defaults.
#include "CardTableFixture.h"
#include "support/GameDataProbe.h"

#include "cardgame/CardGameModules.h"
#include "cardgame/views/GameTips3.h"
#include "cardgame/views/GameTipsOnce.h"
#include "cardgame/views/ViewLayout.h"

#include "engine/platform/UserDefault.h"

#include <gmock/gmock.h>

namespace TrelMoor::testing {
namespace {

namespace E = GameEvents;
using ::testing::ElementsAreArray;

// Panels built by a test are put into the scene and also remembered in `made`, so that teardown
// can detach them before the base fixture takes the table apart.
class TipsTest : public CardTableFixture {
protected:
    void TearDown() override
    {
        // The panels leave their parents first and the references in `made` go next. The base
        // teardown then starts with none of these panels attached to the scene.
        for (auto& node : made)
            node->removeFromParent();
        made.clear();
        CardTableFixture::TearDown();
    }

    template <class T>
    std::shared_ptr<T> make(const char* module)
    {
        // The panel comes through the loader by module name and gets an empty argument. An unknown
        // module or a class of another type gives null, and just a non-null panel is attached and
        // remembered, so callers assert the result.
        auto kind = loader.require<LayerClass>(module);
        auto panel = kind ? std::dynamic_pointer_cast<T>(kind->create(loader, {})) : nullptr;
        if (panel) {
            scene->addChild(panel);
            made.push_back(panel);
        }
        return panel;
    }

    // A play-phase table with spades trump at level 2, the player on chair 0.
    void openPlayTable()
    {
        // In a card byte the high digit is the suit and the low digit the rank: 0x33 and 0x36 are
        // hearts, 0x41 is a spade and so a trump here. The other three chairs get card counts
        // without faces.
        TrelMoor::msg::Scene body;
        body.phase = GS::GAME_SCENE_PLAY;
        body.banker = 0;
        body.mainColor = 0x40;
        body.handCards[0] = {0x33, 0x36, 0x41};
        for (uint16_t c = 1; c < 4; ++c)
            body.handCardCount[c] = 25;
        TrelMoor::msg::ScenePlayPart play;
        play.bottom = Bytes(8, 0x11);
        play.firstOutChair = 3;
        play.turnOutChair = 0;
        body.play = play;
        openCardTable(0, body);
    }

    static int storedInt(const char* key)
    {
        // Stored and flushed: nothing is left unwritten.
        auto& defaults = engine::UserDefault::instance();
        // A store with unwritten changes answers -2 and a missing key answers -1. Neither can
        // equal a deal count or a seen set, so a write that was not flushed fails the comparison.
        return defaults.isDirty() ? -2 : defaults.getIntegerForKey(key, -1);
    }

    std::vector<engine::NodePtr> made;
};

// --- novice tips ---

TEST_F(TipsTest, NoviceTipsFollowTheSituationInOrderOncePerDeal)
{
    openPlayTable();
    auto tips = make<GameTips3>(ModuleName::GameTips3);
    ASSERT_TRUE(tips);
    postEvent(E::EVENT_GAME_START);

    // Winner and banker are view ids. In the rows below winner 3 is the partner and 2 or 4 an
    // opponent, while banker 1 puts the player on the declaring side and 2 on the attacking side.
    struct Step {
        const char* name;
        Bytes lead;
        Bytes usable;
        uint16_t winner;
        uint16_t banker;
        int64_t attackers;
        std::optional<int> tip;
    };
    // The hand has hearts, one trump and a diamond but no clubs. A lead of 0x39 must therefore be
    // followed with 0x33 or 0x36, while a lead of 0x29 leaves the player free to trump with 0x41.
    const Bytes hand{0x33, 0x36, 0x41, 0x17};
    // The rows depend on their order, because chooseTip remembers what it has given. Rows two and
    // three have the same input: the first gets tip 0, the second finds 0 used and gets tip 2. By
    // the tenth row tips 0 to 5 are all used up.
    const Step steps[] = {
        {"trump lead", {0x42}, {0x41}, 2, 1, 0, std::nullopt},
        {"follow suit", {0x39}, {0x33, 0x36}, 2, 1, 0, 0},
        {"follow suit again: the side's tip", {0x39}, {0x33, 0x36}, 2, 1, 0, 2},
        {"trump a single", {0x29}, {0x41, 0x17}, 2, 1, 0, 1},
        {"opponents again, attackers at 50: nothing", {0x39}, {0x33, 0x36}, 4, 1, 50, std::nullopt},
        {"declaring, attackers near 80", {0x39}, {0x33, 0x36}, 4, 1, 60, 4},
        {"declaring, attackers at 80: nothing", {0x39}, {0x33, 0x36}, 4, 1, 80, std::nullopt},
        {"partner winning", {0x39}, {0x33, 0x36}, 3, 1, 0, 3},
        {"attacking at zero", {0x39}, {0x33, 0x36}, 3, 2, 0, 5},
        {"everything shown", {0x39}, {0x33, 0x36}, 2, 2, 0, std::nullopt},
        {"the player leads", {}, {0x33}, 2, 2, 0, std::nullopt},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.name);
        // The situation is written straight into the game data, so a row needs no real trick to be
        // played. The penalty score stays at zero, which leaves the attackers' score to
        // `_winScore` alone.
        TrelMoor::GameDataProbe::state(store())._turnWinViewId = s.winner;
        TrelMoor::GameDataProbe::state(store())._bankerViewId = s.banker;
        TrelMoor::GameDataProbe::state(store())._winScore = s.attackers;
        TrelMoor::GameDataProbe::state(store())._punishScore = 0;
        EXPECT_EQ(tips->chooseTip(s.lead, hand, s.usable), s.tip);
    }

    // A new deal forgets what was shown.
    postEvent(E::EVENT_GAME_START);
    // The winner alone is set again; banker 2 and zero attackers remain from the last row. Tip 0
    // can come back here because the game start emptied the shown set.
    TrelMoor::GameDataProbe::state(store())._turnWinViewId = 2;
    EXPECT_EQ(tips->chooseTip({0x39}, hand, {0x33, 0x36}), 0);
}

TEST_F(TipsTest, TheDealCounterIsStoredAtEveryDealAndEndsTheTipsAfterThree)
{
    openPlayTable();
    auto tips = make<GameTips3>(ModuleName::GameTips3);
    ASSERT_TRUE(tips);
    // The count starts at zero because nothing is stored yet. Making the panel does not count as a
    // deal.
    EXPECT_EQ(tips->dealCount(), 0);
    // Four deals go one past the limit, so both sides of it are tested.
    for (int deal = 1; deal <= 4; ++deal) {
        SCOPED_TRACE(deal);
        postEvent(E::EVENT_GAME_START);
        EXPECT_EQ(storedInt(GameTips3::kCounterKey), deal);
        TrelMoor::GameDataProbe::state(store())._turnWinViewId = 2;
        // The game start has just cleared the shown tips, so tip 0 would be free in every round.
        // In the fourth deal it is the counter that holds it back.
        EXPECT_EQ(tips->chooseTip({0x39}, {0x33}, {0x33}).has_value(), deal <= 3);
    }
    // A panel made later starts from the stored count.
    auto again = make<GameTips3>(ModuleName::GameTips3);
    // The count is 4 and not 3: deals go on being counted after the tips have ended.
    EXPECT_EQ(again->dealCount(), 4);
}

TEST_F(TipsTest, ATipShowsItsTextsForThreeSecondsAndHidesOnAPlay)
{
    openPlayTable();
    auto tips = make<GameTips3>(ModuleName::GameTips3);
    ASSERT_TRUE(tips);
    EXPECT_FALSE(tips->isVisible());
    // The touch layer must start hidden along with the panel.
    auto touch = tips->widget("touch_layout");
    ASSERT_TRUE(touch);
    EXPECT_FALSE(touch->isVisible());
    postEvent(E::EVENT_GAME_START);
    // The leading `true` asks for a tip. The lists describe a hearts lead that the player can
    // follow, which is the case of tip 0.
    postEvent(E::EVENT_SHOW_TIP_LAYER, {true, {0x39}, {0x33, 0x36}, {0x33, 0x36}});
    EXPECT_TRUE(tips->isVisible());
    EXPECT_EQ(ViewLayout::textOf(tips->widget("img_tips/label_title")), "跟牌");
    EXPECT_EQ(ViewLayout::textOf(tips->widget("img_tips/label_tips")), "跟牌时必须先出与首家相同花色的牌");
    // The steps of 2.9 and 0.2 seconds put the checks at 2.9 and 3.1, on either side of the
    // three-second limit.
    director().step(2.9);
    EXPECT_TRUE(tips->isVisible());
    director().step(0.2);
    EXPECT_FALSE(tips->isVisible());

    // Tip 0 is used in this deal, so an opponent has to be winning the trick for the same cards to
    // bring up another tip.
    TrelMoor::GameDataProbe::state(store())._turnWinViewId = 2;
    postEvent(E::EVENT_SHOW_TIP_LAYER, {true, {0x39}, {0x33, 0x36}, {0x33, 0x36}});
    EXPECT_TRUE(tips->isVisible());
    // A payload of just `false` hides the tip at once, with no time stepped in between.
    postEvent(E::EVENT_SHOW_TIP_LAYER, {false});
    EXPECT_FALSE(tips->isVisible());
    // Nothing left to choose: the panel stays hidden.
    TrelMoor::GameDataProbe::state(store())._bankerViewId = 1;
    postEvent(E::EVENT_SHOW_TIP_LAYER, {true, {0x39}, {0x33, 0x36}, {0x33, 0x36}});
    EXPECT_FALSE(tips->isVisible());
}

// --- one-time tips ---

struct OnceCase {
    const char* name;
    uint32_t base = 500;
    bool chaoDi = false;
    bool shuffled = true;
    bool randomLevels = false;
    uint16_t rounds = 0;
    int16_t finishLevel = 0;
    bool tournament = false;
    // One bit per page: 1 stands for page 0, 2 for page 1 and 4 for page 2.
    int seenBefore = 0;
    std::optional<int> tip;
};

class OnceTest : public TipsTest {
protected:
    std::shared_ptr<GameTipsOnce> openOnce(const OnceCase& c)
    {
        // The seen set is stored before the panel is made, so the panel finds this case's value
        // whenever it reads it, and a set left by an earlier case is overwritten.
        engine::UserDefault::instance().setIntegerForKey(GameTipsOnce::kSeenKey, c.seenBefore);
        openCardTable();
        auto once = make<GameTipsOnce>(ModuleName::GameTipsOnce);
        if (!once)
            return nullptr;
        TrelMoor::msg::SceneHead head;
        head.baseScore = c.base;
        head.chaoDiMode = c.chaoDi;
        head.playWithShuffledCards = c.shuffled;
        if (c.randomLevels)
            head.levels = std::pair<uint8_t, uint8_t>{2, 2};
        head.randStepValue = c.randomLevels;
        head.maxRound = c.rounds;
        head.mustFinishStepValue = c.finishLevel;
        // The box mode follows from the other two fields: 8 rounds or a finish level of 14
        // switches it on, and zero in both leaves it off.
        head.boxMode = c.rounds != 0 || c.finishLevel != 0;
        tableMessage(GameOpcode::SUB_S_SCENE_HEAD, head);
        // The tournament type is set after the head message, so that handling the head cannot
        // replace it.
        if (c.tournament)
            TrelMoor::GameDataProbe::state(store())._scoreType = host::ScoreType::MATCH;
        return once;
    }
};

TEST_F(OnceTest, TheOneTimeChoiceFollowsTheTableKindAndWhatWasSeen)
{
    // Several rows settle which page wins. Base 200 with chao-di gives page 2 and not page 0, and
    // once page 2 is seen it does not fall back to page 0. A fixed number of deals, a finish level
    // or random levels suppress the page that base 200 would otherwise bring.
    const OnceCase cases[] = {
        {.name = "plain table", .tip = std::nullopt},
        {.name = "newcomer table", .base = 200, .tip = 0},
        {.name = "newcomer table seen", .base = 200, .seenBefore = 1, .tip = std::nullopt},
        {.name = "base 1200", .base = 1200, .tip = 1},
        {.name = "chao-di table of base 200", .base = 200, .chaoDi = true, .tip = 2},
        {.name = "chao-di table seen", .base = 200, .chaoDi = true, .seenBefore = 4, .tip = std::nullopt},
        {.name = "tournament", .tournament = true, .tip = 4},
        {.name = "no shuffling", .shuffled = false, .tip = 3},
        {.name = "base 1200 without shuffling, 1200 seen", .base = 1200, .shuffled = false, .seenBefore = 2, .tip = 3},
        {.name = "fixed number of deals", .base = 200, .rounds = 8, .tip = std::nullopt},
        {.name = "series-ending level", .base = 200, .finishLevel = 14, .tip = std::nullopt},
        {.name = "random levels", .base = 200, .randomLevels = true, .tip = std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto once = openOnce(c);
        ASSERT_TRUE(once);
        // Asking for the choice must not mark it as seen. Otherwise the frame event below would
        // pick another page or none, and the visibility and seen checks would fail.
        EXPECT_EQ(once->chooseTip(), c.tip);
        frameEvent("FRAME_INIT_COMPLETE");
        EXPECT_EQ(once->isVisible(), c.tip.has_value());
        // Old bits are kept and the chosen page's bit is added. The last no-shuffle row starts
        // with 2 and gains the bit of page 3; a row without a tip keeps its set unchanged.
        const int expectedSet = c.seenBefore | (c.tip ? GameTipsOnce::bitOf(*c.tip) : 0);
        EXPECT_EQ(once->seenSet(), expectedSet);
        // Without a chosen page the value put in by openOnce may still be unflushed, which
        // storedInt would report as -2, so the stored value is checked just for rows with a page.
        if (c.tip) {
            EXPECT_EQ(storedInt(GameTipsOnce::kSeenKey), expectedSet);
            for (int tip = 0; tip < GameTipsOnce::kTipCount; ++tip) {
                // The tournament page is a widget of its own, outside the image that holds the
                // four score pages.
                auto page = once->widget(tip == 4 ? "match_tips" : "img_tips/layout_score" + std::to_string(tip));
                ASSERT_TRUE(page);
                EXPECT_EQ(page->isVisible(), tip == *c.tip) << "page " << tip;
            }
        }
        // A fresh fixture keeps one case's table and panel out of the next. The framework's own
        // final teardown pairs with the last SetUp here.
        TearDown();
        SetUp();
    }
}

TEST_F(OnceTest, APageHidesAfterThreeSecondsButTheTournamentPageWaitsForItsButton)
{
    for (bool tournament : {false, true}) {
        SCOPED_TRACE(tournament ? "tournament" : "newcomer");
        // Base 200 brings the newcomer page; the tournament keeps the plain base 500, so its page
        // comes from the score type alone.
        OnceCase c{.name = "", .base = tournament ? 500u : 200u, .tournament = tournament, .tip = std::nullopt};
        auto once = openOnce(c);
        ASSERT_TRUE(once);
        frameEvent("FRAME_INIT_COMPLETE");
        ASSERT_TRUE(once->isVisible());
        director().step(3.1);
        EXPECT_EQ(once->isVisible(), tournament);
        if (tournament) {
            // Ten times the usual limit shows that the tournament page has no longer timer either.
            director().step(30);
            EXPECT_TRUE(once->isVisible());
            tap(*once->widget("match_tips/btn_close"));
            director().stepFrames(1);
            EXPECT_FALSE(once->isVisible());
        }
        // A second visit shows nothing.
        frameEvent("FRAME_INIT_COMPLETE");
        // The first visit marked the page, so this holds for the timed page and for the one closed
        // by its button.
        EXPECT_FALSE(once->isVisible());
        TearDown();
        SetUp();
    }
}

TEST_F(OnceTest, ATouchOrTheDealsStartHidesThePageWithoutChoosingAgain)
{
    // Two pages are due at this table, base 1200 and no shuffling. That makes a wrong second
    // choice visible: if hiding chose again, the no-shuffle bit would turn up in the seen set.
    auto once = openOnce({.name = "", .base = 1200, .shuffled = false, .tip = 1});
    ASSERT_TRUE(once);
    frameEvent("FRAME_INIT_COMPLETE");
    ASSERT_TRUE(once->isVisible());
    postEvent(E::EVENT_GAME_START);
    EXPECT_FALSE(once->isVisible());
    // The no-shuffle page was not chosen and marked by the hide.
    EXPECT_EQ(once->seenSet(), GameTipsOnce::bitOf(GameTipsOnce::BASE_1200));
    // With the base 1200 page seen, the next visit brings the no-shuffle page.
    frameEvent("FRAME_INIT_COMPLETE");
    ASSERT_TRUE(once->isVisible());
    // The touch is not aimed at a button, since a touch elsewhere must close the page too.
    events().tap({10, 10});
    director().stepFrames(1);
    EXPECT_FALSE(once->isVisible());
}

TEST_F(OnceTest, TheNoShufflePageShowsItsSampleRow)
{
    auto once = openOnce({.name = "", .shuffled = false, .tip = 3});
    ASSERT_TRUE(once);
    frameEvent("FRAME_INIT_COMPLETE");
    auto panel = once->widget("img_tips/layout_score3/img_cardbg/panel_card");
    ASSERT_TRUE(panel);
    EXPECT_FLOAT_EQ(panel->getScaleX(), GameTipsOnce::kSampleScale);
    // Exactly one child means the sample was built once, with nothing else left in the panel.
    ASSERT_EQ(panel->getChildrenCount(), 1u);
    auto row = std::dynamic_pointer_cast<CardView>(once->sampleRow());
    ASSERT_TRUE(row);
    // The comparison covers order as well as content, so the sample must appear as it is listed.
    EXPECT_THAT(row->getCards(), ElementsAreArray(GameTipsOnce::kNoShuffleSample));
}

} // namespace
} // namespace TrelMoor::testing
