// The tutorial scene on a fast-started room: the step machine from the first tip to the end,
// played by the scripted player, with the quest commands, the game name, the masks and the menu.
#include "GuidePlayer.h"

#include "cardgame/CardGameModules.h"
#include "cardgame/SceneClass.h"
#include "cardgame/models/CardView.h"
#include "cardgame/views/GameGuide.h"
#include "cardgame/views/TableViewFixture.h"
#include "cardgame/views/models/TableTexts.h"
#include "cardgame/views/guide/GuideGameCardsLayer.h"
#include "cardgame/views/guide/GuideKit.h"
#include "cardgame/views/guide/GuideSetLayer.h"
#include "cardgame/views/guide/GuideTip.h"

#include "engine/platform/AudioEngine.h"
#include "hall/mgrs/HallDataMgr.h"
#include "host/HostEnums.h"
#include "host/MessageBoxLayer.h"
#include "support/GoldenPicture.h"

#include <map>

namespace TrelMoor::testing {
namespace {

// Each test starts with the tutorial scene running on an opened table, at step "1" and with both
// novice flags false. The scene comes out of the module loader as a SceneClass product, so the
// cast to GameGuide must succeed before anything else is worth running. Tests then either let the
// scripted player move the steps on through playUntil, or tap, press and post events themselves to
// see how one step reacts.
class GameGuideTest : public TableViewFixture {
protected:
    void SetUp() override
    {
        TableViewFixture::SetUp();
        auto& extra = hall::theHallDataMgr().extra;
        // Both flags start false, so a true seen later can only come from the tutorial under test.
        extra.bNoviceBootFinish = false;
        extra.bNoviceBootRewarded = false;
        prepareTableTexts(loader);
        Table t;
        t.openStore = false;
        openTable(t);
        guide = std::dynamic_pointer_cast<GameGuide>(loader.require<SceneClass>(ModuleName::GameGuide)->create());
        ASSERT_TRUE(guide);
        director().replaceScene(guide);
        // The first checks read the step, the overlay and the tip without stepping again, so the
        // scene gets its frames here.
        director().stepFrames(2);
    }
    void TearDown() override
    {
        // The scene is let go before the base class takes down the table and host it was built on.
        guide.reset();
        TableViewFixture::TearDown();
    }

    // The scene plays from this same script, so its round cursor can be read while the tutorial
    // runs.
    GuidePlayData& script() { return *guide::script(loader); }
    std::string text(std::string_view key) { return guide::tableText(loader, key); }
    size_t calls(std::string_view op) { return host().calls().count("GameFrame", op); }
    // Plays until the step is entered (or the tutorial is gone); false when it never came.
    bool playUntil(std::string_view step, int maxFrames = 20000)
    {
        // The step is tested before the player acts, so on success the step has been entered but
        // not yet played. A step already current returns true at once, without a frame; one
        // already passed is never found, and the call runs on to the player's end or to maxFrames.
        for (int i = 0; i < maxFrames; ++i) {
            if (guide->step() == step)
                return true;
            if (!player.step())
                return false;
            director().stepFrames(1);
        }
        return false;
    }
    void questProgress(int64_t quest, int64_t status)
    {
        sessionEvent("EVENT_UPDATE_QUEST_PROGRESS", {quest, status, 0, 1});
    }
    std::string tipBody()
    {
        auto mask = guide->overlayNode();
        // With no overlay the empty vector stands in for the children, the loop does nothing and
        // the placeholder is returned. Only direct children of the overlay are looked at, and the
        // first GuideTip wins.
        for (const auto& child : mask ? mask->getChildren() : std::vector<engine::NodePtr>{})
            if (auto tip = std::dynamic_pointer_cast<GuideTip>(child))
                return tip->body();
        return "<no tip>";
    }

    std::shared_ptr<GameGuide> guide;
    GuidePlayer player;
};

TEST_F(GameGuideTest, TheStepsRunInOrderToTheEnd)
{
    EXPECT_EQ(guide->step(), "1");
    EXPECT_EQ(guide->overlay(), GameGuide::Overlay::Mask);
    EXPECT_EQ(calls("SendQuestGamingBegin"), 1u);
    std::vector<int> cursorAtPlay;
    addEvent(GameEvents::E_EVENT_GUIDE_7, *guide, [this, &cursorAtPlay] {
        // The scene heard the play first and has moved the cursor past it.
        cursorAtPlay.push_back(script().getRoundIdx() - 1);
    });
    std::vector<std::pair<std::string, GameGuide::Overlay>> seen;
    player.onStep = [&](std::string_view step) { seen.emplace_back(std::string(step), guide->overlay()); };
    ASSERT_TRUE(playUntil("END", 40000));
    // playUntil returns as soon as "END" is current, before the player has acted on it; this gives
    // the player its turn there before its steps are compared.
    player.step();
    const std::vector<std::string> order = {"1", "2", "3", "3_0", "4", "5", "6", "7", "8", "9", "10", "11",
                                            "12", "13", "14", "15", "16", "bottom", "result", "END"};
    EXPECT_EQ(player.steps(), order);
    using O = GameGuide::Overlay;
    // Steps 2, 3, 4, 13 and END have no entry, and the loop below passes over them. The overlay
    // compared is the one up when the player reported the step, not a later one.
    const std::map<std::string, O> overlays = {{"1", O::Mask},  {"3_0", O::Mask}, {"5", O::Mask},   {"6", O::Mask},
                                               {"7", O::Hint},  {"8", O::Mask},   {"9", O::Hint},   {"10", O::Hint},
                                               {"11", O::Mask}, {"12", O::Hint},  {"14", O::Hint},  {"15", O::Hint},
                                               {"16", O::Mask}, {"bottom", O::Mask}, {"result", O::Result}};
    for (const auto& [step, overlay] : seen) {
        if (auto it = overlays.find(step); it != overlays.end()) {
            EXPECT_EQ(overlay, it->second) << "step " << step;
        }
    }
    // Six plays are heard, with the cursor at 1, 5, 9, 14, 18 and 21.
    EXPECT_EQ(cursorAtPlay, (std::vector<int>{0, 4, 8, 13, 17, 20}));
    EXPECT_EQ(calls("SendQuestGamingBegin"), 1u);
    EXPECT_EQ(calls("SendQuestGamingEnd"), 1u);
    EXPECT_TRUE(hall::theHallDataMgr().extra.bNoviceBootFinish);
    EXPECT_EQ(host().calls().count("GameAppRuntime", "Exit"), 1u);
}

TEST_F(GameGuideTest, TheGameNameFollowsTheVersionsLastCharacter)
{
    const std::string ours = text("TRELMOOR"), sibling = text("MORVEL");
    // If both texts were equal, the table below would pass whichever name was chosen.
    ASSERT_NE(ours, sibling);
    // "2.1.3" and "2.1.13" both end in 3 and give our name; "2.1.0" ends in 0 and gives the
    // sibling's, as does an empty version, which has no last character.
    for (const auto& [version, name] : std::vector<std::pair<std::string, std::string>>{
             {"2.1.3", ours}, {"2.1.13", ours}, {"2.1.0", sibling}, {"", sibling}})
        EXPECT_EQ(GameGuide::gameName(loader, version), name) << version;
    // The fake host has no version: the sibling's name is in the first tip.
    EXPECT_NE(tipBody().find(sibling), std::string::npos) << tipBody();
    // No placeholder is left in the tip, so the name was really filled in.
    EXPECT_EQ(tipBody().find("%s"), std::string::npos);
}

TEST_F(GameGuideTest, DarkMasksSwallowEveryTouchAndHintsLetTheMenuOpen)
{
    auto menu = guide->menuLayer();
    auto down = menu->widget("Panel_5/btn_down");
    // The tap goes to the button's place on screen rather than to the widget, so the overlay gets
    // its chance to take it.
    tap(down->getWorldPosition());
    director().stepFrames(2);
    EXPECT_FALSE(menu->menuOpen()) << "the dark mask takes the touch";
    EXPECT_EQ(guide->step(), "2") << "and the touch ran the step's tap";

    ASSERT_TRUE(playUntil("3_0"));
    director().stepFrames(2);
    // The count is compared with its value before the tap, so the test doesn't depend on how many
    // cards are already raised.
    const auto before = guide->cardsLayer()->hand()->getShootedCardCount();
    auto card = guide->cardsLayer()->hand()->getCardSprite(3)->getWorldBoundingBox();
    tap({card.minX() + 8, card.midY()});
    director().stepFrames(2);
    EXPECT_EQ(guide->cardsLayer()->hand()->getShootedCardCount(), before) << "the table is under the mask";
    EXPECT_EQ(guide->step(), "4");
    EXPECT_EQ(guide->overlay(), GameGuide::Overlay::Hint);
    // This is the same spot as the first tap; only the overlay differs, Hint now instead of Mask.
    tap(down->getWorldPosition());
    director().stepFrames(2);
    EXPECT_TRUE(menu->menuOpen()) << "a hint lets the touch through";
}

TEST_F(GameGuideTest, TheNoviceQuestRewardsOnlyAboveAccepted)
{
    auto& extra = hall::theHallDataMgr().extra;
    // The reward needs both quest 203 and a status above ACCEPT. Each condition is missed once
    // before both are met, because the flag stays true once set and would hide a later miss.
    questProgress(203, host::QuestDefine::QUEST_STATUS_ACCEPT);
    EXPECT_FALSE(extra.bNoviceBootRewarded);
    questProgress(204, host::QuestDefine::QUEST_STATUS_ACCEPT + 1);
    EXPECT_FALSE(extra.bNoviceBootRewarded);
    questProgress(203, host::QuestDefine::QUEST_STATUS_ACCEPT + 1);
    EXPECT_TRUE(extra.bNoviceBootRewarded);
    // Leaving through the menu keeps it.
    guide->menuLayer()->pressExit();
    auto box = std::dynamic_pointer_cast<host::MessageBoxLayer>(guide->getChildByTag(GuideSetLayer::kExitBoxTag));
    ASSERT_TRUE(box);
    box->press(host::MSGBOX_RESULT_OK);
    director().stepFrames(2);
    EXPECT_TRUE(extra.bNoviceBootRewarded);
    EXPECT_FALSE(extra.bNoviceBootFinish);
}

TEST_F(GameGuideTest, LeavingThroughTheMenuAtStepNineSendsNoEndAndSetsNoFlag)
{
    ASSERT_TRUE(playUntil("9"));
    guide->menuLayer()->pressExit();
    auto box = std::dynamic_pointer_cast<host::MessageBoxLayer>(guide->getChildByTag(GuideSetLayer::kExitBoxTag));
    ASSERT_TRUE(box);
    box->press(host::MSGBOX_RESULT_CANCEL);
    director().stepFrames(2);
    EXPECT_EQ(guide->step(), "9") << "cancel leaves the tutorial where it was";
    EXPECT_EQ(host().calls().count("GameAppRuntime", "Exit"), 0u);
    guide->menuLayer()->pressExit();
    // The first box has been answered, so the one opened by the second pressExit is looked up
    // afresh.
    box = std::dynamic_pointer_cast<host::MessageBoxLayer>(guide->getChildByTag(GuideSetLayer::kExitBoxTag));
    ASSERT_TRUE(box);
    box->press(host::MSGBOX_RESULT_OK);
    director().stepFrames(2);
    EXPECT_EQ(host().calls().count("GameAppRuntime", "Exit"), 1u);
    // A full run sends one SendQuestGamingEnd and sets bNoviceBootFinish; leaving early must do
    // neither, though both exit the game once.
    EXPECT_EQ(calls("SendQuestGamingEnd"), 0u);
    EXPECT_FALSE(hall::theHallDataMgr().extra.bNoviceBootFinish);
}

TEST_F(GameGuideTest, ASelectEventWithoutAHintChangesNothing)
{
    // Step 6 shows a Mask, so the select event finds no hint to act on.
    ASSERT_TRUE(playUntil("6"));
    const auto overlay = guide->overlayNode();
    postEvent(GameEvents::E_EVENT_GUIDE_7_0);
    // Comparing the node as well as the kind catches a mask replaced by another mask.
    EXPECT_EQ(guide->overlayNode(), overlay);
    EXPECT_EQ(guide->overlay(), GameGuide::Overlay::Mask);
}

TEST_F(GameGuideTest, StepsOneFiveAndTheResultLookLikeTheirPictures)
{
    auto picture = [this](const char* name) {
        const auto image = testsupport::halfSizePicture(*guide, {20, 90, 50, 255});
        // The last argument grows with the picture: a buffer of 40000 values gives 40000 / 200 =
        // 200, or 0.5%.
        testsupport::expectLooksLikeGolden(image, std::string(TM_TEST_DATA_DIR) + "/cardgame/screens/" + name, 6,
                                           image.rgba().size() / 200);
    };
    picture("guide_step1.png");
    ASSERT_TRUE(playUntil("5"));
    director().stepFrames(2);
    picture("guide_step5.png");
    ASSERT_TRUE(playUntil("result"));
    // The picture is taken a fixed 1.6 s into the result, so whatever moves there has reached the
    // same point in each run.
    director().advance(1.6);
    picture("guide_result.png");
}

} // namespace
} // namespace TrelMoor::testing
