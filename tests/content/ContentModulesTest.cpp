/*
 * Checks that the content modules can be reached through the module registry by name and do what
 * their callers expect. The fixture registers them before each test, since every lookup depends on
 * that. A test then asks for a module by its full name, or builds the name from an id, and looks
 * at the result: a game list, rule texts, a screen, or an approach whose run ends in an address, a
 * dialog or a message box. Screens that the content opens but does not supply are registered by
 * the test itself.
 */
#include "content/ContentModules.h"
#include "content/lottery/ApproachRule.h"
#include "engine/ui/ImageView.h"
#include "hall/HallUiFixture.h"
#include "hall/config/ClientString.h"
#include "hall/core/TmClientLogic.h"
#include "hall/common/ModuleRegistry.h"
#include "hall/controller/GameBoxInvite.h"
#include "host/HostEnums.h"
#include "host/MessageBoxLayer.h"
#include "host/fake/FakeMyself.h"

namespace content {
namespace {

// Works on the registry that the program itself uses, so the approaches find both the content
// modules and the screens a test adds.
class ContentModulesTest : public hall::testing::HallUiFixture {
protected:
    void SetUp() override
    {
        HallUiFixture::SetUp();
        content::registerModules(registry());
    }
    static hall::ModuleRegistry& registry() { return hall::theModuleRegistry(); }
    // The approach of that id, looked up as the wheel does.
    static std::shared_ptr<hall::LotteryApproachModule> approach(std::string_view id)
    {
        // The name is empty when the id is refused as a name part. An accepted but unregistered
        // name is caught by the has check, so in both cases the result is null.
        auto name = hall::ModuleRegistry::nameWithPart(ApproachRule::kPrefix, id);
        return name && registry().has(*name) ? registry().require<hall::LotteryApproachModule>(*name) : nullptr;
    }
};

TEST_F(ContentModulesTest, EachModuleIsFoundByItsNameOnly)
{
    auto list = registry().require<hall::GameBoxGameList>(hall::kGameBoxGameList);
    ASSERT_TRUE(list);
    EXPECT_EQ(list->vaildGame, (std::vector<int64_t>{230, 225}));
    EXPECT_TRUE(list->invaildGame.empty());
    for (const char* name : {"rules.uibehave_3.GameBoxRuleLayer230", "rules.uibehave_3.GameBoxRuleLayer225"})
        EXPECT_TRUE(registry().create<hall::GameBoxRuleLayerScreen>(name)) << name;
    EXPECT_TRUE(registry().create<hall::ActivityPageScreen>("activities.uibehave_3.src.ActivityRuleLayer2"));
    EXPECT_FALSE(registry().has("activities.uibehave_3.src.64bit.ActivityRuleLayer2")) << "shipped in src only";
    for (const char* name : {"lottery.rule", "lottery.collection_rule", "lottery.approach_rule_1", "lottery.approach_rule_2"})
        EXPECT_TRUE(registry().has(name)) << name;

    // Names built from data: unknown ids give nothing, and parts with "." or "/" are refused.
    EXPECT_FALSE(approach("3"));
    EXPECT_FALSE(registry().has("rules.uibehave_3.GameBoxRuleLayer231"));
    for (const char* part : {"1.x", "../1", "1/2", ""})
        EXPECT_FALSE(approach(part)) << part;
    // Refused while the name is being built, before the registry is consulted.
    EXPECT_FALSE(hall::ModuleRegistry::nameWithPart("activities.uibehave_3.src.ActivityRuleLayer", "2/../x"));
}

TEST_F(ContentModulesTest, TheRuleTextsAreNumberedParagraphs)
{
    // Each text is paired with the number of paragraphs it must have.
    for (auto [name, count] : {std::pair{"lottery.rule", 7}, std::pair{"lottery.collection_rule", 3}}) {
        auto rule = registry().require<hall::LotteryRuleModule>(name);
        ASSERT_TRUE(rule) << name;
        std::vector<std::string> paragraphs;
        // Splits at blank lines. For "1. a", a blank line and "2. b", the first end is 4 and the
        // next start 6. No further break is found, so the end becomes the size, 10, and the start
        // moves to 12, which ends the loop.
        for (size_t at = 0; at < rule->info.size();) {
            const size_t end = std::min(rule->info.find("\n\n", at), rule->info.size());
            paragraphs.push_back(rule->info.substr(at, end - at));
            at = end + 2;
        }
        // Stops here on a wrong number, because the loop below indexes by the expected count.
        ASSERT_EQ(paragraphs.size(), static_cast<size_t>(count)) << name;
        for (int i = 0; i < count; ++i)
            EXPECT_TRUE(paragraphs[static_cast<size_t>(i)].starts_with(std::to_string(i + 1) + ".")) << name << " " << i;
    }
}

TEST_F(ContentModulesTest, ApproachOneStartsAQuickGameOfGame225)
{
    std::vector<std::string> urls;
    // Takes the address that would start the game's process, so the test can compare it.
    hall::theTmClientLogic().setGameProcessAppUrlCallFunc([&](const std::string& url) { urls.push_back(url); });
    approach("1")->approachTo();
    EXPECT_EQ(urls, std::vector<std::string>{"tmgame://goto_game?gameid=225"});
}

// Stands in for the phone-binding dialog. It is a node so that the scene can hold it and a screen
// so that the registry accepts it; the show methods do nothing because only its presence is
// checked.
struct BindMobileDouble : engine::Node, hall::BindMobileScreen {
    void showWithSysProperty(const std::shared_ptr<host::RoomInfo>&) override {}
    void showWithExchange() override {}
};

TEST_F(ContentModulesTest, ApproachTwoBindsAPhoneOrSaysItIsBound)
{
    // Registered before the approach runs, under the name by which the approach finds the dialog.
    registry().addScreen<hall::BindMobileScreen>("hall.uibehave_3.ui.BindMobileLayer", [] {
        auto dialog = std::make_shared<BindMobileDouble>();
        dialog->setName("BindMobileDouble");
        return dialog;
    });
    host().myself().bindMobile = true;
    approach("2")->approachTo();
    ASSERT_EQ(host::MessageBoxLayer::shownBoxes().size(), 1u);
    EXPECT_EQ(host::MessageBoxLayer::top()->getText(), hall::ClientString::STRING_BINDED);
    EXPECT_FALSE(scene->findDescendantByName("BindMobileDouble")) << "no binding dialog";
    // The box is answered so that the last check of this test tells only about the second run.
    host::MessageBoxLayer::top()->press(host::MSGBOX_RESULT_OK);

    host().myself().bindMobile = false;
    approach("2")->approachTo();
    // Looks among the scene's direct children only, so the dialog must have been added to the
    // scene itself. The check for its absence above searches the whole tree.
    EXPECT_TRUE(scene->getChildByName("BindMobileDouble"));
    EXPECT_TRUE(host::MessageBoxLayer::shownBoxes().empty());
}

TEST_F(ContentModulesTest, ActivityTwoIsItsPicture)
{
    auto page = hall::nodeOf(registry().create<hall::ActivityPageScreen>("activities.uibehave_3.src.ActivityRuleLayer2"));
    ASSERT_TRUE(page);
    auto picture = std::dynamic_pointer_cast<engine::ImageView>(page->findDescendantByName("activity_img"));
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->getRenderFile().name(), "activities/uibehave_3/activity_img_1.png");
    // The file name alone would match even if the picture could not be loaded; a width above 0
    // shows that it was.
    EXPECT_GT(picture->getContentSize().width, 0) << "the picture is there";
}

} // namespace
} // namespace content
