/*
 * Drives two rule pages as a player would: each test opens a page in the fixture's scene, taps
 * boxes by widget name, and compares the ticked boxes, the create record, the stored keys and the
 * cost label. GameBoxRuleLayer230 keeps its choices in process-wide state as well as in
 * UserDefault, so the fixture resets that state around each test, and a reset followed by a fresh
 * page plays the part of a new run. GameBoxRuleLayer225 keeps nothing between pages. Some tests
 * swap the layout search path to see how a page copes with missing widgets or no layout.
 */
#include "content/ContentModules.h"
#include "content/rules/GameBoxRuleLayer225.h"
#include "content/rules/GameBoxRuleLayer230.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "hall/HallUiFixture.h"

#include <nlohmann/json.hpp>

#include <fstream>

namespace content {
namespace {

// Keys under which the 230 page stores its choices. The spelling must match what the page writes,
// or the checks that nothing was stored would pass without testing anything.
constexpr const char* kKeys[] = {"MAIN_CARD", "MODEL", "ROUND", "SHULFF_CARD", "PAY"};

class GameBoxRuleLayerTest : public hall::testing::HallUiFixture {
protected:
    void SetUp() override
    {
        HallUiFixture::SetUp();
        // The choices outlive a page, so without this a test could start from what an earlier one
        // tapped.
        GameBoxRuleLayer230::resetChoices();
    }
    void TearDown() override
    {
        GameBoxRuleLayer230::resetChoices();
        HallUiFixture::TearDown();
    }
    template <class Page>
    std::shared_ptr<Page> open()
    {
        auto page = Page::create();
        // The scene and the returned pointer both own the page, so a test can still read its boxes
        // after removeFromParent.
        scene->addChild(page);
        return page;
    }
    static std::shared_ptr<engine::CheckBox> box(engine::Node& page, const std::string& name)
    {
        // Null both when no widget has the name and when the widget is not a check box; the
        // missing-box test relies on this.
        return std::dynamic_pointer_cast<engine::CheckBox>(page.findDescendantByName(name));
    }
    // The boxes of the page that are ticked.
    static std::vector<std::string> ticked(engine::Node& page)
    {
        std::vector<std::string> names;
        // The result follows the order of this list, not the order of taps, so expected vectors
        // must run main, model, round, play, fee. A box that is missing is left out rather than
        // reported.
        for (const char* name : {"main_checkBox_0", "main_checkBox_1", "main_checkBox_2", "model_checkBox_1",
                                 "model_checkBox_2", "round_checkBox_1", "round_checkBox_2", "round_checkBox_3",
                                 "play_checkBox", "fee_checkBox_1", "fee_checkBox_2"})
            if (auto b = box(page, name); b && b->isSelected())
                names.push_back(name);
        return names;
    }
    void tapBox(engine::Node& page, const std::string& name)
    {
        auto b = box(page, name);
        // A missing box fails the test but returns from this helper only; the calling test goes on
        // to its next line.
        ASSERT_TRUE(b) << name;
        tap(centreOf(*b));
    }
    static std::string stored(const char* key)
    {
        auto& defaults = engine::UserDefault::instance();
        // The marker tells a key that was never written from one stored as an empty string.
        return defaults.hasKey(key) ? defaults.getStringForKey(key) : "(none)";
    }
    static std::string costText(engine::Node& page)
    {
        auto label = std::dynamic_pointer_cast<engine::Text>(page.findDescendantByName("gem_label"));
        return label ? label->getString() : "(no label)";
    }
    static engine::Color4B costColour(engine::Node& page)
    {
        auto label = std::dynamic_pointer_cast<engine::Text>(page.findDescendantByName("gem_label"));
        return label ? label->getTextColor() : engine::Color4B{};
    }
    // A copy of the card game's layout without one widget, found before the packaged one.
    void useLayoutWithout(const std::string& widget)
    {
        const std::string file = std::string(TM_RES_DIR) + "/rules/uibehave_3/game_box_rule_230.layout.json";
        auto doc = nlohmann::json::parse(std::ifstream(file));
        // The search covers the direct children of the root's first child. A widget nested deeper
        // is not found, and the copy is then written unchanged.
        auto& children = doc["children"][0]["children"];
        for (auto it = children.begin(); it != children.end(); ++it)
            if ((*it)["name"] == widget) {
                // Erasing invalidates the iterator, so the loop must end here.
                children.erase(it);
                break;
            }
        // The process id keeps test processes running side by side out of each other's folders.
        const auto dir = std::filesystem::temp_directory_path() / ("trelmoor-rules-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir / "rules/uibehave_3");
        // The temporary stream closes at the end of this statement, so the file is complete before
        // a page loads it.
        std::ofstream(dir / "rules/uibehave_3/game_box_rule_230.layout.json") << doc.dump();
        m_extra = dir;
        // The temporary folder comes first and overrides this one layout; other files still come
        // from TM_RES_DIR. A layout cached by an earlier test would hide the copy, hence the
        // purge.
        engine::FileUtils::instance().setSearchPaths({dir.string(), TM_RES_DIR});
        engine::LayoutLoader::purgeCache();
    }
    ~GameBoxRuleLayerTest() override
    {
        if (!m_extra.empty())
            std::filesystem::remove_all(m_extra);
    }

    // Folder made by useLayoutWithout and removed by the destructor; empty in tests that change no
    // layout.
    std::filesystem::path m_extra;
};

TEST_F(GameBoxRuleLayerTest, WithNothingStoredThePageShowsTheDefaultsAndStoresNothing)
{
    auto page = open<GameBoxRuleLayer230>();
    EXPECT_EQ(ticked(*page), (std::vector<std::string>{"main_checkBox_0", "model_checkBox_1", "round_checkBox_3", "fee_checkBox_1"}));
    const hall::GameBoxCreateInfo info = page->getCreateBoxInfo();
    // The default round_checkBox_3 means 12 rounds; round_checkBox_2 gives 8 in the next test.
    EXPECT_EQ(info.boxRound, 12);
    EXPECT_EQ(info.baseScore, 1);
    EXPECT_EQ(info.duration, 0);
    EXPECT_EQ(info.payRule, 1);
    EXPECT_EQ(info.options, "chaoDiMode=0,mainCardMode=0,playShulffCard=0,PayRule=1");
    EXPECT_FALSE(info.reqChairCount);
    EXPECT_FALSE(info.reqCanStart);
    // Opening the page and reading its record must not write the defaults back.
    for (const char* key : kKeys)
        EXPECT_EQ(stored(key), "(none)") << key;
    EXPECT_GE(logged("chaoDiMode=0,mainCardMode=0,playShulffCard=0,PayRule=1"), 1u) << "the record is logged";
}

TEST_F(GameBoxRuleLayerTest, ChoicesAreStoredAndANewPageStartsWithThem)
{
    auto page = open<GameBoxRuleLayer230>();
    for (const char* name : {"round_checkBox_2", "fee_checkBox_2", "main_checkBox_2", "model_checkBox_2", "play_checkBox"}) {
        tapBox(*page, name);
        EXPECT_EQ(costText(*page), "限时免费") << "after " << name;
        EXPECT_EQ(costColour(*page), (engine::Color4B{71, 191, 60, 255}));
    }
    EXPECT_EQ(stored("ROUND"), "round_checkBox_2");
    EXPECT_EQ(stored("PAY"), "fee_checkBox_2");
    EXPECT_EQ(stored("MAIN_CARD"), "main_checkBox_2");
    EXPECT_EQ(stored("MODEL"), "model_checkBox_2");
    // The play box stores "2" when ticked and "1" when cleared, while the groups store the name of
    // the chosen box.
    EXPECT_EQ(stored("SHULFF_CARD"), "2");
    const auto expectChosen = [](GameBoxRuleLayer230& p) {
        const hall::GameBoxCreateInfo info = p.getCreateBoxInfo();
        // The record's numbers are not the box numbers: main_checkBox_2 gives mainCardMode=3,
        // model_checkBox_2 gives chaoDiMode=1, and fee_checkBox_2 gives PayRule=0, which payRule
        // repeats.
        EXPECT_EQ(info.options, "chaoDiMode=1,mainCardMode=3,playShulffCard=1,PayRule=0");
        EXPECT_EQ(info.boxRound, 8);
        EXPECT_EQ(info.payRule, 0);
    };
    expectChosen(*page);
    EXPECT_EQ(ticked(*page), (std::vector<std::string>{"main_checkBox_2", "model_checkBox_2", "round_checkBox_2",
                                                       "play_checkBox", "fee_checkBox_2"}));

    // A new run: the choices come from the stored values, not from the process.
    page->removeFromParent();
    // Clears the process-wide choices but leaves UserDefault alone, so the next page can get these
    // values from storage alone.
    GameBoxRuleLayer230::resetChoices();
    auto again = open<GameBoxRuleLayer230>();
    expectChosen(*again);
    EXPECT_EQ(ticked(*again), ticked(*page));

    // Clearing the play box stores "1"; each group keeps one ticked box.
    tapBox(*again, "play_checkBox");
    EXPECT_EQ(stored("SHULFF_CARD"), "1");
    tapBox(*again, "round_checkBox_2"); // the chosen box stays chosen
    EXPECT_TRUE(box(*again, "round_checkBox_2")->isSelected());
    EXPECT_FALSE(box(*again, "round_checkBox_1")->isSelected());
}

TEST_F(GameBoxRuleLayerTest, ChoosingTheDefaultBackWritesNothing)
{
    auto page = open<GameBoxRuleLayer230>();
    tapBox(*page, "round_checkBox_3"); // already the default: stays chosen
    tapBox(*page, "main_checkBox_1");
    // The tap before stored main_checkBox_1, so going back to the default is a change and is
    // written. ROUND never left its default, so its key stays absent.
    tapBox(*page, "main_checkBox_0");
    EXPECT_EQ(stored("ROUND"), "(none)");
    EXPECT_EQ(stored("MAIN_CARD"), "main_checkBox_0") << "the stored value was another box";
    EXPECT_TRUE(box(*page, "round_checkBox_3")->isSelected());
}

TEST_F(GameBoxRuleLayerTest, AStoredValueNamingNoBoxReadsAsTheDefault)
{
    // Set before the page opens, because the page takes its starting choices from storage.
    engine::UserDefault::instance().setStringForKey("ROUND", "round_checkBox_9");
    auto page = open<GameBoxRuleLayer230>();
    EXPECT_EQ(page->getCreateBoxInfo().boxRound, 12);
    // The unknown name is not just ignored: by now the key holds the default box's name.
    EXPECT_EQ(stored("ROUND"), "round_checkBox_3");
}

TEST_F(GameBoxRuleLayerTest, AMissingBoxIsSkippedAndItsGroupStillWorks)
{
    // Must come before open, since the page reads its layout while it is being created.
    useLayoutWithout("round_checkBox_1");
    auto page = open<GameBoxRuleLayer230>();
    EXPECT_FALSE(box(*page, "round_checkBox_1"));
    EXPECT_GE(logged("round_checkBox_1"), 1u);
    tapBox(*page, "round_checkBox_2");
    EXPECT_EQ(page->getCreateBoxInfo().boxRound, 8);
    EXPECT_FALSE(box(*page, "round_checkBox_3")->isSelected());
}

TEST_F(GameBoxRuleLayerTest, AMissingLayoutGivesAnEmptyPageThatSendsTheCurrentChoices)
{
    auto page = open<GameBoxRuleLayer230>();
    tapBox(*page, "round_checkBox_2");
    // With no usable search path the layout cannot be found; the purge is needed because the first
    // page left it in the cache.
    engine::FileUtils::instance().setSearchPaths({"/nonexistent-trelmoor"});
    engine::LayoutLoader::purgeCache();
    auto empty = open<GameBoxRuleLayer230>();
    EXPECT_TRUE(ticked(*empty).empty());
    EXPECT_EQ(empty->getCreateBoxInfo().boxRound, 8) << "the process-wide choice";
    GameBoxRuleLayer230::resetChoices();
    const hall::GameBoxCreateInfo first = empty->getCreateBoxInfo();
    // The round count depends on whether a page was ever set up: 4 straight after a reset, but 12
    // once a page has applied its defaults, as in the first test.
    EXPECT_EQ(first.boxRound, 4) << "before any page was set up";
    EXPECT_EQ(first.options, "chaoDiMode=0,mainCardMode=0,playShulffCard=0,PayRule=1");
}

TEST_F(GameBoxRuleLayerTest, TheCostWhenTablesAreNotFree)
{
    struct Case {
        int round, pay;
        int64_t diamonds;
        std::string text;
        bool enough;
    };
    // Each case gives round, pay and diamonds held. Holding exactly the price is enough: 2/2 costs
    // 12 and passes with 12. When short, as 3/1 with 3 diamonds, the text says so instead of
    // showing the price.
    for (const Case& c : {Case{1, 1, 2, "2", true}, Case{3, 1, 3, "钻石不足", false}, Case{2, 2, 12, "12", true},
                          Case{3, 2, 100, "16", true}, Case{1, 2, 7, "钻石不足", false}}) {
        const auto cost = GameBoxRuleLayer230::costOf(false, c.round, c.pay, c.diamonds);
        EXPECT_EQ(cost.text, c.text) << c.round << "/" << c.pay << "/" << c.diamonds;
        EXPECT_EQ(cost.enough, c.enough);
    }
    // Free tables win over everything: the choice that costs 16 above, with no diamonds held,
    // still shows the free text.
    EXPECT_EQ(GameBoxRuleLayer230::costOf(true, 3, 2, 0).text, "限时免费");
}

TEST_F(GameBoxRuleLayerTest, Game225StartsAtItsFirstBoxesEveryTime)
{
    auto page = open<GameBoxRuleLayer225>();
    hall::GameBoxCreateInfo info = page->getCreateBoxInfo();
    // JiShu carries the same number as baseScore: 1 for the first score box here, 5 for the third
    // one below.
    EXPECT_EQ(info.options, "JiShu=1,QuanGuan=100,Cost=0,BoxRound=1");
    EXPECT_EQ(info.boxRound, 1);
    EXPECT_EQ(info.baseScore, 1);
    EXPECT_EQ(info.payRule, 0);
    EXPECT_EQ(costText(*page), "限时免费");
    EXPECT_FALSE(page->findDescendantByName("tip_img")->isVisible());

    tapBox(*page, "score_checkBox_3");
    tapBox(*page, "spring_checkBox_3");
    tapBox(*page, "spring_checkBox_3"); // stays chosen
    EXPECT_FALSE(box(*page, "score_checkBox_1")->isSelected());
    EXPECT_TRUE(box(*page, "spring_checkBox_3")->isSelected());
    info = page->getCreateBoxInfo();
    EXPECT_EQ(info.options, "JiShu=5,QuanGuan=2,Cost=0,BoxRound=1");
    EXPECT_EQ(info.baseScore, 5);

    // The first page still has its third boxes chosen, yet a new one starts at the first, so
    // nothing is shared through the process or storage.
    EXPECT_EQ(open<GameBoxRuleLayer225>()->getCreateBoxInfo().options, "JiShu=1,QuanGuan=100,Cost=0,BoxRound=1");
}

} // namespace
} // namespace content
