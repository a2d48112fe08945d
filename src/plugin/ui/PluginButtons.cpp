/*
 * Describes the hall's package buttons and registers a factory for each. Packages that differ only
 * in data are Setup rows, from which the shared PluginBtnLayer is made when a button is asked for;
 * the others use the create() of their own class. Some taps store a day mark in the hall
 * configuration. The dot and image rules compare it with the current day's mark, so they return to
 * their first state on a later day without any reset.
 */
#include "plugin/ui/PluginButtons.h"

#include <memory>
#include <string>

#include "engine/platform/UserDefault.h"
#include "hall/common/TextUtil.h"
#include "hall/config/AnalyticsEventIds.h"
#include "hall/config/ConfigIds.h"
#include "hall/config/HallConfigMgr.h"
#include "hall/config/HallConstants.h"
#include "hall/common/HallScreens.h"
#include "hall/common/ModuleRegistry.h"
#include "host/ConfigMgr.h"
#include "host/HostObjects.h"
#include "plugin/tmPluginBank/BankBtnLayer.h"
#include "plugin/tmPluginContact/ContactBtnLayer.h"
#include "plugin/tmPluginFirstRecharge/FirstRechargeBtnLayer.h"
#include "plugin/tmPluginGameHelp/GameHelpBtnLayer.h"
#include "plugin/tmPluginMessage/MessageBtnLayer.h"
#include "plugin/tmPluginRecommend/RecommendBtnLayer.h"
#include "plugin/tmPluginShare/ShareBtnLayer.h"
#include "plugin/tmPluginWebActivity/WebActivityBtnLayer.h"
#include "plugin/ui/PluginBtnLayer.h"

namespace plugin::PluginButtons {

namespace {

using Look = PluginBtnLayer::Look;
using Setup = PluginBtnLayer::Setup;
namespace C = hall::HallConstants;

// Takes the enum so the rows below need no casts; the shared rule works on a plain int.
std::function<bool()> boolConfig(hall::ConfigBoolValues id) { return PluginBtnLayer::boolConfig(static_cast<int>(id)); }
std::function<bool()> switchSet(uint32_t bit) { return PluginBtnLayer::switchSet(bit); }
std::function<bool()> switchClear(uint32_t bit) { return PluginBtnLayer::switchClear(bit); }

// Equality is the whole test, so any stored text other than the current mark counts as not today.
bool notToday(const std::string& mark) { return mark != hall::TextUtil::dayMark(); }

// Both arguments have to name the same setting: the member pointer picks the value changed in
// memory, the id the one written to the user configuration.
void storeMark(std::string hall::HallConfigMgr::*field, hall::ConfigStringValues id)
{
    auto& config = hall::theHallConfigMgr();
    // The write below is given only the id, so the new mark has to be in the object before it.
    config.*field = hall::TextUtil::dayMark();
    config.writeStringUserConfig(id);
}

// The daily wheel's image: the bright one until either lottery button was tapped today.
std::string lotteryImage()
{
    return notToday(hall::theHallConfigMgr()._lastLotteryClickDate) ? "lottery_ani_0_1.png" : "lottery_ani_0.png";
}

// Runs as afterOpen, before refresh(), so the tapped button changes its picture on the same tap.
void afterLotteryTap()
{
    storeMark(&hall::HallConfigMgr::_lastLotteryClickDate, hall::ConfigStringValues::CONFIG_STRING_LAST_LOTTERY_CLICK_DATE);
}

// Shared by "Lottery" and "NewLottery": they have the same rules and the same stored mark, while
// the name selects each package's own image folder. A tap on one reaches the other's picture only
// at that button's next refresh().
Setup lotterySpec(std::string name)
{
    return {.name = std::move(name),
            .look = Look::TopAni,
            .shown = boolConfig(hall::ConfigBoolValues::CONFIG_BOOL_SHOW_LOTTERY),
            .analytics = hall::ANALYTICS_EVENT_ID_NORMAL_LOTTERY,
            .open = [] { PluginBtnLayer::openLotteryPage(0); },
            .aniImage = lotteryImage,
            .afterOpen = afterLotteryTap};
}

// The buttons that are only data.
std::vector<Setup> plainSpecs()
{
    using B = hall::ConfigBoolValues;
    // Members left out keep the defaults of Setup: "Setting" has no show rule and is always shown,
    // "GuideFlow" has no analytics id and logs nothing. Designated initialisers have to follow the
    // order in which Setup declares its members, so a new entry in a row cannot go just anywhere.
    return {
        {.name = "Activity", .look = Look::BottomTip, .image = "activity_btn.png", .shown = boolConfig(B::CONFIG_BOOL_SHOW_ACTIVITY),
         .analytics = hall::ANALYTICS_EVENT_ID_ACTIVITY, .open = [] {
             // create() wants the full module name, so the prefix that callers of openHallScreen()
             // leave out is written here.
             PluginBtnLayer::addToRunningScene(hall::nodeOf(hall::theModuleRegistry().create<hall::ActivityScreen>(
                 std::string(hall::UIBehave) + ".ui.ActivityLayer")));
         },
         .dot = [] { return notToday(hall::theHallConfigMgr()._lastActiveClickDate); },
         .afterOpen = [] { storeMark(&hall::HallConfigMgr::_lastActiveClickDate,
                                     hall::ConfigStringValues::CONFIG_STRING_LAST_ACTIVE_CLICK_DATE); }},
        {.name = "CollectionLottery", .look = Look::TopAni, .shown = switchSet(C::SWITCH_OPT_COLLECTION_LOTTERY_SHOW),
         .analytics = hall::ANALYTICS_EVENT_ID_WEALTH_LOTTERY,
         .open = [] { PluginBtnLayer::openLotteryPage(1); },
         .aniImage = [] { return std::string("CollectionLottery_ani.png"); }},
        {.name = "Exchange", .image = "exchange_btn.png", .shown = switchClear(C::SWITCH_OPT_EXCHANGE_HIDE),
         .analytics = hall::ANALYTICS_EVENT_ID_EXCHANGE, .open = [] {
             // hallPage() gives null when the screen is not registered, and the tap then opens
             // nothing.
             if (auto page = PluginBtnLayer::hallPage<hall::ExchangeScreen>("ui.ExchangeLayer")) {
                 PluginBtnLayer::addToRunningScene(hall::nodeOf(page));
                 // Called once the page is in the scene. The "NoviceBoot" row has the opposite
                 // order, with showWithFirstPage() before the guide is added.
                 page->showWithAward();
             }
         }},
        {.name = "GuideFlow", .image = "guide_flow_btn.png", .shown = switchSet(C::SWITCH_OPT_GUIDE_FLOW),
         .open = [] { PluginBtnLayer::openPackagePage("GuideFlow", "GuideFlowLayer"); }, .raisesMoreClick = true},
        {.name = "LongSignIn", .look = Look::TopBig, .image = "setting_btn.png",
         .open = [] { PluginBtnLayer::openPackagePage("LongSignIn", "LongSignInLayer"); }, .wobble = true,
         .naturalSize = true},
        lotterySpec("Lottery"),
        {.name = "MonthCard", .look = Look::TopAni2, .shown = switchSet(C::SWITCH_OPT_MONTHCARD_BTN_SHOW),
         .open = [] { PluginBtnLayer::openPackagePage("MonthCard", "MonthCardLayer"); }},
        lotterySpec("NewLottery"),
        {.name = "NoviceBoot", .image = "boot_btn.png", .shown = switchClear(C::SWITCH_OPT_NOVICE_BOOT),
         .analytics = hall::ANALYTICS_EVENT_ID_NOVICE_BOOT, .open = [] {
             if (auto guide = PluginBtnLayer::hallPage<hall::NoviceBootScreen>("ui.NoviceBootLayer")) {
                 guide->showWithFirstPage();
                 PluginBtnLayer::addToRunningScene(hall::nodeOf(guide));
             }
         }, .raisesMoreClick = true},
        {.name = "Rank", .image = "rank_btn.png", .shown = boolConfig(B::CONFIG_BOOL_SHOW_RANK),
         .analytics = hall::ANALYTICS_EVENT_ID_RANK, .open = [] { PluginBtnLayer::openHallScreen("ui.RankListLayer"); },
         .raisesMoreClick = true},
        {.name = "Setting", .image = "setting_btn.png", .analytics = hall::ANALYTICS_EVENT_ID_SETTING,
         .open = [] { PluginBtnLayer::openHallScreen("ui.SettingLayer"); }},
        {.name = "Shop", .look = Look::BottomAni, .shown = boolConfig(B::CONFIG_BOOL_SHOW_SHOP),
         .analytics = hall::ANALYTICS_EVENT_ID_SHOP, .open = [] {
             // Fetched as its own screen kind; openHallScreen() would ask for the general Screen.
             PluginBtnLayer::addToRunningScene(hall::nodeOf(PluginBtnLayer::hallPage<hall::RechargeSceneScreen>("ui.RechargeScene")));
         }},
        {.name = "Task", .look = Look::BottomTip, .image = "task_btn.png", .shown = boolConfig(B::CONFIG_BOOL_SHOW_TASK),
         .analytics = hall::ANALYTICS_EVENT_ID_TASK, .open = [] { PluginBtnLayer::openHallScreen("ui.TaskLayer"); },
         .dot = [] { return notToday(hall::theHallConfigMgr()._lastTaskClickDate); }},
    };
}

using Factory = std::function<std::shared_ptr<hall::PluginBtnScreen>()>;

// The buttons with logic of their own.
std::vector<std::pair<std::string, Factory>> ownButtons()
{
    // The keys become part of the module names, so they have to match the package names exactly.
    // Each create() returns its own class, which converts to the screen pointer that Factory
    // promises.
    return {
        {"Bank", [] { return BankBtnLayer::create(); }},
        {"Contact", [] { return ContactBtnLayer::create(); }},
        {"FirstRecharge", [] { return FirstRechargeBtnLayer::create(); }},
        {"GameHelp", [] { return GameHelpBtnLayer::create(); }},
        {"Message", [] { return MessageBtnLayer::create(); }},
        {"Recommend", [] { return RecommendBtnLayer::create(); }},
        {"Share", [] { return ShareBtnLayer::create(); }},
        {"WebActivity", [] { return WebActivityBtnLayer::create(); }},
    };
}

// Serves packages() alone. registerAll() works from the two lists above, 13 data rows and 8 own
// classes, so a new package has to be entered here and in one of them.
constexpr std::string_view kPackages[] = {
    "Activity",  "Bank",        "CollectionLottery", "Contact",    "Exchange", "FirstRecharge", "GameHelp",
    "GuideFlow", "LongSignIn",  "Lottery",           "Message",    "MonthCard", "NewLottery",   "NoviceBoot",
    "Rank",      "Recommend",   "Setting",           "Share",      "Shop",      "Task",         "WebActivity",
};

// "Bank" is registered as "plugin.tmPluginBank.src.BankBtnLayer" and as
// "plugin.tmPluginBank.src.64bit.BankBtnLayer". Both names share one factory, so a lookup for
// either width gets the same button.
void addUnderEveryName(hall::ModuleRegistry& registry, const std::string& name, const Factory& make)
{
    for (const char* width : {".src.", ".src.64bit."})
        registry.addScreen<hall::PluginBtnScreen>("plugin.tmPlugin" + name + width + name + "BtnLayer", make);
}

} // namespace

// The span refers to a static array, so it stays valid as long as the program runs.
std::span<const std::string_view> packages() { return kPackages; }

void registerAll(hall::ModuleRegistry& registry)
{
    for (Setup& setup : plainSpecs()) {
        const std::string name = setup.name;
        // The factory keeps its own copy of the Setup, because the list from plainSpecs() ends
        // with this loop. create() takes its argument by value, so each button made gets a further
        // copy and the factory can be called again.
        addUnderEveryName(registry, name, [setup] { return PluginBtnLayer::create(setup); });
    }
    for (auto& [name, make] : ownButtons())
        addUnderEveryName(registry, name, make);
}

} // namespace plugin::PluginButtons
