/*
 * Checks the bars of plug-in buttons in the hall: which buttons a bar builds from its lists, in
 * what order, and what becomes of those that do not fit. A test writes JSON lists to a writable
 * folder, registers fake buttons under module names, creates a bar and reads the node names back
 * from its list. Lists and modules must be in place before create(), because the bar picks its
 * buttons there. Two maps in the fixture count how often a fake button is built and entered. The
 * later tests put the overflow button into a scene and drive its pop-up by taps, events and the
 * clock.
 */
#include "HallUiFixture.h"
#include "HallWidgetTestSupport.h"
#include "engine/nodes/Layer.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/ScrollView.h"
#include "hall/common/TextUtil.h"
#include "hall/config/HallConfigMgr.h"
#include "hall/config/HallResourceReaders.h"
#include "hall/mgrs/HallEventType.h"
#include "hall/ui/plugin/PluginBottomLayer.h"
#include "hall/ui/plugin/PluginBottomMoreLayer.h"
#include "hall/ui/plugin/PluginMoreLayer.h"
#include "hall/ui/plugin/PluginTopLayer.h"
#include "host/fake/FakeConfigMgr.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <map>

namespace hall {
namespace {

// A plug-in button for the bars: shown or not, counting how it is made and entered.
struct TestButton : engine::Layer, PluginBtnScreen {
    // Counts itself in the fixture's maps through plain pointers, so the maps must outlive the
    // buttons. The node name is what names() reads back later.
    TestButton(std::string n, bool show, std::map<std::string, int>* made, std::map<std::string, int>* entered)
        : name(std::move(n)), show(show), entered(entered)
    {
        ++(*made)[name];
        setContentSize({100, 100});
        setName(name);
    }
    bool isShowBtn() override { return show; }
    void onEnter() override { ++(*entered)[name]; }
    std::string name;
    bool show;
    std::map<std::string, int>* entered;
};

class PluginBarsTest : public testing::HallUiFixture {
protected:
    // The test's own folder stands before the real resources in the search paths, so the lists
    // written here are found first. Both start as empty objects.
    void SetUp() override
    {
        HallUiFixture::SetUp();
        m_dir = engine::FileUtils::instance().getWritablePath() + "lists/";
        std::filesystem::create_directories(m_dir + "plugin");
        engine::FileUtils::instance().setSearchPaths({m_dir, TM_RES_DIR});
        writeList("pluginlist.json", nlohmann::json::object()); // the samples stay out of these tests
        writeList("pluginlistEx.json", nlohmann::json::object());
    }
    // Drops the lists that were read, so that the next test does not start with this one's.
    void TearDown() override
    {
        theHallResourceReaders().reset();
        HallUiFixture::TearDown();
    }
    // The temporary stream closes at the end of its statement, so the file is complete before the
    // readers are reset. Without the reset a bar could still get the old list. Bars made earlier
    // keep their buttons.
    void writeList(const std::string& file, const nlohmann::json& lists)
    {
        std::ofstream(m_dir + "plugin/" + file) << lists.dump();
        theHallResourceReaders().reset();
    }
    // Scene 0 or 1 limits an entry to that hall, and 2 puts it in both. The position is the sort
    // key, so the order inside the JSON array does not matter.
    static nlohmann::json entry(const std::string& name, int scene, int position)
    {
        return {{"pluginName", name}, {"pluginScene", scene}, {"pluginPositionId", position}};
    }
    // A button in the plain package (and in the extended one when asked).
    void addButton(const std::string& name, bool show = true, bool extended = false, bool plain = true)
    {
        // The empty suffix stands for the plain package and "Ex" for the extended one. By default
        // only the plain one is registered.
        for (const char* folder : {"", "Ex"}) {
            if ((*folder && !extended) || (!*folder && !plain))
                continue;
            // Registers the button under both module paths, so the test does not depend on which
            // one is asked for. "Both" in the extended package becomes
            // plugin.tmPluginBothEx.src.BothBtnLayer and its .64bit. twin.
            for (const char* width : {".src.", ".src.64bit."})
                theModuleRegistry().addScreen<PluginBtnScreen>(
                    "plugin.tmPlugin" + name + folder + width + name + "BtnLayer", [this, name, show, folder] {
                        // The suffix goes into the node name, so "BothEx" in a result shows that
                        // the extended module was used.
                        return engine::makeNode<TestButton>(name + folder, show, &m_made, &m_entered);
                    });
        }
    }
    // The button is the first child of its list item. An item without children gives an empty
    // string, so a bare slot would show up in the comparison.
    static std::vector<std::string> names(const engine::ListView& list)
    {
        std::vector<std::string> out;
        for (const auto& item : list.getItems())
            out.push_back(item->getChildren().empty() ? "" : item->getChildren().front()->getName());
        return out;
    }

    std::string m_dir;
    std::map<std::string, int> m_made;
    std::map<std::string, int> m_entered;
};

TEST_F(PluginBarsTest, SixShownButtonsTakeSixSlotsASeventhBringsTheMoreButton)
{
    for (const char* n : {"A", "B", "C", "D", "E", "F", "G"})
        addButton(n);
    addButton("Hidden", false);
    nlohmann::json bottom = nlohmann::json::array();
    int k = 0;
    // Seven entries, but Hidden reports that it is not shown and takes no slot, so six buttons fit
    // without an overflow button.
    for (const char* n : {"A", "Hidden", "B", "C", "D", "E", "F"})
        bottom.push_back(entry(n, 0, ++k));
    writeList("pluginlist.json", {{"bottom", bottom}});
    auto six = PluginBottomLayer::create(0);
    EXPECT_EQ(names(*six->list()), (std::vector<std::string>{"A", "B", "C", "D", "E", "F"}));

    // With a seventh shown button the last slot goes to the overflow button, so F moves behind it
    // together with G.
    bottom.push_back(entry("G", 0, ++k));
    writeList("pluginlist.json", {{"bottom", bottom}});
    auto seven = PluginBottomLayer::create(0);
    EXPECT_EQ(names(*seven->list()), (std::vector<std::string>{"A", "B", "C", "D", "E", "PluginMoreLayer"}));
    auto more = std::dynamic_pointer_cast<PluginMoreLayer>(seven->list()->getItem(5)->getChildren().front());
    ASSERT_TRUE(more);
    EXPECT_TRUE(more->isShowBtn());

    const float width = director().getWinSize().width;
    // The gap is 0.7 of the width divided by the item count less two, minus the item width and 18.
    // Six items divide by 4; three divide by 1, giving 954.8 - 118 = 836.8 at width 1364. Two
    // items would divide by zero and get 0 instead.
    EXPECT_FLOAT_EQ(seven->list()->getItemsMargin(), 0.7f * width / 4 - 100 - 18);
    EXPECT_FLOAT_EQ(PluginBottomLayer::itemGap(3, 1364, 100), 0.7f * 1364 - 118);
    EXPECT_FLOAT_EQ(PluginBottomLayer::itemGap(2, 1364, 100), 0);

    EXPECT_EQ(m_entered.size(), 0u) << "nothing entered a scene: making a button has no effect";
    // Two bars were made, and each builds the button once to ask whether it is shown and once to
    // place it: 2 * 2 = 4.
    EXPECT_EQ(m_made["A"], 4) << "a test instance and a placed instance per bar";
}

TEST_F(PluginBarsTest, ScenesPositionsAndTheExtendedList)
{
    // Missing does have a module, so its absence from the bottom bar can only come from the list
    // being replaced.
    addButton("Main");
    addButton("Lobby");
    addButton("Both", true, true);
    addButton("ExOnly", true, true, false);
    addButton("Missing");
    writeList("pluginlist.json", {{"top", {entry("Lobby", 1, 2), entry("Both", 2, 3), entry("Main", 0, 1), entry("ExOnly", 2, 4)}},
                                  {"bottom", {entry("Missing", 2, 1)}}});
    // This list has no "top", so the top bar keeps the plain one. Gone and ../x have no module and
    // are dropped, although Gone would sort first with position 0.
    writeList("pluginlistEx.json", {{"bottom", {entry("Both", 2, 3), entry("Main", 0, 1), entry("Lobby", 1, 2), entry("Gone", 2, 0),
                                                entry("ExOnly", 2, 5), entry("../x", 2, 6)}}});

    auto top0 = PluginTopLayer::create(0);
    EXPECT_EQ(names(*top0->list()), (std::vector<std::string>{"Main", "Both"})) << "plain modules only, sorted";
    auto top1 = PluginTopLayer::create(1);
    EXPECT_EQ(names(*top1->list()), (std::vector<std::string>{"Lobby", "Both"}));
    EXPECT_FLOAT_EQ(top0->list()->getItemsMargin(), 10);

    auto bottom0 = PluginBottomLayer::create(0);
    EXPECT_EQ(names(*bottom0->list()), (std::vector<std::string>{"Main", "BothEx", "ExOnlyEx"}))
        << "extended list replaces the bottom one; extended module first";
    // In hall 1 Lobby takes the place of Main, while the entries for both halls stay.
    auto bottom1 = PluginBottomLayer::create(1);
    EXPECT_EQ(names(*bottom1->list()), (std::vector<std::string>{"Lobby", "BothEx", "ExOnlyEx"}));
}

TEST_F(PluginBarsTest, AFailingExtendedButtonFallsBackToThePlainOne)
{
    addButton("Flaky");
    // Both extended paths throw, so whichever is tried fails. The plain module from addButton() is
    // then used, seen by the name Flaky without the suffix.
    for (const char* name : {"plugin.tmPluginFlakyEx.src.FlakyBtnLayer", "plugin.tmPluginFlakyEx.src.64bit.FlakyBtnLayer"})
        theModuleRegistry().addScreen<PluginBtnScreen>(name, []() -> std::shared_ptr<PluginBtnScreen> { throw std::runtime_error("no"); });
    writeList("pluginlistEx.json", {{"bottom", {entry("Flaky", 2, 1)}}});
    auto bar = PluginBottomLayer::create(0);
    EXPECT_EQ(names(*bar->list()), (std::vector<std::string>{"Flaky"}));
    // At least one line, not an exact number, since a bar may build a button more than once.
    EXPECT_GE(logged("failed to build"), 1u);
}

// Adds an overflow button placed in the scene, so that it can be tapped and can open its pop-up
// there.
class MoreButtonTest : public PluginBarsTest {
protected:
    // Registers each button and lists it for both halls, in the order given. The overflow button
    // is created directly for hall 0, without a bar around it.
    std::shared_ptr<PluginMoreLayer> placeMore(const std::vector<std::string>& buttons)
    {
        nlohmann::json entries = nlohmann::json::array();
        int k = 0;
        for (const auto& n : buttons) {
            addButton(n);
            entries.push_back(entry(n, 2, ++k));
        }
        auto more = PluginMoreLayer::create(PluginEntries::listOf(entries), 0);
        more->setPosition(900, 60);
        scene->addChild(more);
        return more;
    }
    void tapMore(PluginMoreLayer& more) { tap(centreOf(*more.findDescendantByName("btn"))); }
};

TEST_F(MoreButtonTest, TappingOpensAndClosesThePopUpAndItClosesItselfAfterFourSeconds)
{
    auto more = placeMore({"F", "G"});
    tapMore(*more);
    // This reference keeps the pop-up alive after it closes, so its missing parent can still be
    // checked.
    auto popUp = more->popUp();
    ASSERT_TRUE(popUp);
    EXPECT_EQ(popUp->getParent(), scene.get());
    EXPECT_EQ(popUp->shownButtons(), 2u);
    const engine::Vec2 button = more->findDescendantByName("btn")->getWorldPosition();
    // The pop-up hangs on the scene and not on the button, so its place is worked out from the
    // button's world position: 460 to the left and 45 up.
    EXPECT_FLOAT_EQ(popUp->getPositionX(), button.x - 460);
    EXPECT_FLOAT_EQ(popUp->getPositionY(), button.y + 45);
    tapMore(*more);
    EXPECT_FALSE(more->popUp());
    EXPECT_FALSE(popUp->getParent());
    EXPECT_FALSE(PluginMoreLayer::closeTimerPending());

    // Opening again starts a fresh four seconds: at 3.9 the pop-up is still there, at 4.1 it is
    // gone and no timer is left.
    tapMore(*more);
    step(3.9);
    EXPECT_TRUE(more->popUp());
    step(0.2);
    EXPECT_FALSE(more->popUp());
    EXPECT_FALSE(PluginMoreLayer::closeTimerPending());
}

TEST_F(MoreButtonTest, AButtonClickInsideClosesThePopUp)
{
    auto more = placeMore({"F", "G"});
    tapMore(*more);
    auto popUp = more->popUp();
    // The event is raised by hand in place of a real click on a button in the pop-up.
    theHallEventMgr().sendUiHandler(HallEventType::EVENT_MORE_BOTTOM_BTN_CLICK);
    EXPECT_FALSE(more->popUp());
    EXPECT_FALSE(popUp->getParent());
}

TEST_F(MoreButtonTest, ReplacingTheHallWithinFourSecondsCancelsTheSharedTimer)
{
    auto more = placeMore({"F"});
    tapMore(*more);
    ASSERT_TRUE(PluginMoreLayer::closeTimerPending());
    // A weak pointer watches the button without keeping it alive. The test's own pointer and the
    // fixture's scene both have to be released before it can expire.
    std::weak_ptr<PluginMoreLayer> gone = more;
    more.reset();
    director().replaceScene(engine::Scene::create());
    step(0.1);
    scene.reset();
    step(0.1);
    EXPECT_TRUE(gone.expired());
    EXPECT_FALSE(PluginMoreLayer::closeTimerPending());
    step(5); // nothing left to fire on
}

TEST_F(MoreButtonTest, RedDotFollowsTodaysMessageClickAndTheMail)
{
    struct Case {
        bool clickedToday;
        int64_t mail;
        bool dot;
    };
    // The dot shows when today's message was not clicked or mail is waiting. It is off in the last
    // case, where the message was clicked and the mail count is 0.
    for (const Case& c : {Case{false, 0, true}, Case{true, 3, true}, Case{true, 0, false}}) {
        theHallConfigMgr()._lastMessageClickDate = c.clickedToday ? TextUtil::dayMark() : "01/01/99";
        theHallDataMgr().mailCount = c.mail;
        auto more = PluginMoreLayer::create(PluginEntries::listOf(nlohmann::json::array({entry("F", 2, 1)})), 0);
        EXPECT_EQ(more->tipShown(), c.dot) << c.clickedToday << " " << c.mail;
    }
    // The last case leaves the message clicked today and no mail, so the new button starts without
    // a dot. The event then makes it look at the mail count again.
    host().configMgr().setBoolConfigDefault(static_cast<int>(ConfigBoolValues::CONFIG_BOOL_SHOW_MESSAGE), true);
    auto more = placeMore({"F"});
    EXPECT_FALSE(more->tipShown());
    theHallDataMgr().mailCount = 1;
    theHallEventMgr().sendUiHandler(HallEventType::EVENT_UNREAD_LETTER_COUNT);
    EXPECT_TRUE(more->tipShown());
}

TEST_F(MoreButtonTest, AnEmptyMoreButtonIsNotShownAndTheStripSizesItsBackground)
{
    auto empty = PluginMoreLayer::create(PluginEntries::listOf(nlohmann::json::array()), 0);
    EXPECT_FALSE(empty->isShowBtn());
    // Each button takes its width plus 20, with a gap between neighbours and 25 for the edges: 360
    // + 8 + 25 = 393.
    EXPECT_FLOAT_EQ(PluginBottomMoreLayer::backgroundWidth(3, 100, 4), 3 * 120 + 2 * 4 + 25);
    addButton("P");
    addButton("Q", false);
    // P is listed three times; the entries for both halls and for hall 0 count, which gives two
    // buttons and a background of 240 + 4 + 25 = 269.
    auto strip = PluginBottomMoreLayer::create(
        PluginEntries::listOf(nlohmann::json::array({entry("P", 2, 1), entry("Q", 2, 2), entry("P", 0, 3), entry("P", 1, 4)})), 0);
    EXPECT_EQ(strip->shownButtons(), 2u) << "Q is not shown, the scene-1 entry not for this hall";
    EXPECT_FLOAT_EQ(strip->findDescendantByName("bg")->getContentSize().width, PluginBottomMoreLayer::backgroundWidth(2, 100, 4));
}

} // namespace
} // namespace hall
