/*
 * Builds the shop screen and swaps its sales panels. onCreate loads the layout, sets up the
 * balances, then the tab row, and opens the wealth tab. Tab clicks, the "+" buttons and the show
 * event all end in showTab, which moves the selection and puts a new panel in the shared holder.
 * The tabs offered are decided once, while the screen is built, from the diamond switch and the ZC
 * pack list, and later requests are checked against them. Event handlers live from onEnter to
 * onExit or onClose.
 */
#include "hall/ui/RechargeScene.h"

#include "engine/base/Director.h"
#include "engine/base/JsonText.h"
#include "engine/nodes/NodeCloner.h"
#include "engine/nodes/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "hall/common/HallLog.h"
#include "hall/config/ClientString.h"
#include "hall/config/HallConstants.h"
#include "hall/config/HallResourceReaders.h"
#include "hall/core/TmAppHelper.h"
#include "hall/mgrs/HallEventMgr.h"
#include "hall/mgrs/HallEventType.h"
#include "hall/mgrs/PayEventMgr.h"
#include "hall/ui/RechargeBalanceBoxes.h"
#include "hall/ui/RechargeDiamondPanel.h"
#include "hall/ui/RechargePropPanel.h"
#include "hall/ui/RechargeWealthPanel.h"
#include "hall/ui/RechargeZCPanel.h"
#include "hall/ui/ToastLayer.h"
#include "host/HostObjects.h"

namespace hall {

namespace {

using Tab = RechargeScene::Tab;

// Ties a tab to the word used in its image names and to the factory of its panel, so a new tab
// needs a row here and no new branch in showTab.
struct TabSpec {
    Tab tab;
    const char* kind; // of the tab's images
    engine::NodePtr (*make)(engine::Size size);
};

// Rows stand in the order of the Tab enum, because specOf uses the enum value as the index:
// Tab::Item is 2 and must find the "item" row at position 2. Moving one without the other gives
// tabs the wrong image and panel.
const TabSpec kTabs[] = {
    {Tab::Wealth, "wealth", [](engine::Size s) -> engine::NodePtr { return RechargeWealthPanel::create(s); }},
    {Tab::Diamond, "diamond", [](engine::Size s) -> engine::NodePtr { return RechargeDiamondPanel::create(s); }},
    {Tab::Item, "item", [](engine::Size s) -> engine::NodePtr { return RechargePropPanel::create(s); }},
    {Tab::ZC, "zc", [](engine::Size s) -> engine::NodePtr { return RechargeZCPanel::create(s); }},
};

const TabSpec& specOf(Tab tab) { return kTabs[static_cast<size_t>(tab)]; }

// For Tab::ZC this gives images/RechargeFull3/recharge_type_zc_1.png when selected and
// recharge_type_zc_2.png when not.
std::string tabImage(Tab tab, bool selected)
{
    return std::string("images/RechargeFull3/recharge_type_") + specOf(tab).kind + (selected ? "_1.png" : "_2.png");
}

bool diamondHidden() { return host::theConfigMgr().HasSwitchOption(HallConstants::SWITCH_OPT_DIAMOND_HIDE); }
bool hasZcPacks()
{
    return engine::jsonArraySize(theHallResourceReaders().getZCJson()) > 0;
}

} // namespace

RechargeScene::RechargeScene(Key key) : SceneBase(key) { setName("RechargeScene"); }

RechargeScene::~RechargeScene() = default;

std::shared_ptr<RechargeScene> RechargeScene::create() { return make<RechargeScene>(); }

void RechargeScene::showOnTab(int tab)
{
    // A true result means an open shop's handler took the event and changes tab itself, so no
    // second shop is made.
    if (theHallEventMgr().sendUiHandler(HallEventType::EVENT_RECHARGE_SCENE_SHOW, tab))
        return;
    auto scene = engine::Director::instance().getRunningScene();
    if (!scene)
        return;
    auto shop = create();
    if (tab == kShowZC)
        shop->showZCPanel();
    scene->addChild(shop);
}

void RechargeScene::onCreate()
{
    loadLayout(kLayout);
    if (auto back = find<engine::Widget>("back_btn"))
        back->addClickEventListener([this](engine::Widget&) { onClose(); });
    _panel = find<engine::Widget>("list_panel");
    buildBalances();
    // Must come before showWealthPanel below, since showTab refuses a tab that is not yet in
    // m_tabs.
    buildTabs();
    if ((_replaceOrderBtn = find<engine::Widget>("replace_order_btn"))) {
        _replaceOrderBtn->setVisible(host::theConfigMgr().HasSwitchOption(HallConstants::SWITCH_OPT_REPLACE_ORDER_SHOW));
        _replaceOrderBtn->addClickEventListener([this](engine::Widget&) { onReplaceOrderBtnClicked(); });
    }
    thePayEventMgr().loadIAPPlugins();
    showWealthPanel();
    if (theTmAppHelper().getAppChannel() == kXiaoMi)
        if (auto tip = find<engine::Text>("tip_Text_1"))
            tip->setString(std::string(ClientString::STRING_RECHARGE_XIAOMI_TIP));
}

void RechargeScene::buildBalances()
{
    m_balances = std::make_unique<RechargeBalanceBoxes>(_rootNode);
    // The box is shown on the same test that gives buildTabs its ZC tab, so balance and tab appear
    // together; the diamond box follows its tab in the same way.
    m_balances->setShown(RechargeBalanceBoxes::ZC, hasZcPacks());
    m_balances->setShown(RechargeBalanceBoxes::Diamond, !diamondHidden());
    m_balances->refreshAll();
    const std::pair<const char*, void (RechargeScene::*)()> adds[] = {
        {"add_wealth_btn", &RechargeScene::showWealthPanel},
        {"add_zc_btn", &RechargeScene::showZCPanel},
        {"add_diamond_btn", &RechargeScene::showDiamondPanel},
    };
    // A "+" button goes through showTab like a tab click, so one whose tab is not offered just
    // logs a line and leaves the present panel.
    for (const auto& [name, show] : adds)
        if (auto button = find<engine::Widget>(name))
            button->addClickEventListener([this, show = show](engine::Widget&) { (this->*show)(); });
}

void RechargeScene::buildTabs()
{
    // Filled before the list widget is looked up, so hasTab and the panels work even when the
    // layout has no tab list.
    m_tabs = {Tab::Wealth};
    if (!diamondHidden())
        m_tabs.push_back(Tab::Diamond);
    m_tabs.push_back(Tab::Item);
    if (hasZcPacks())
        m_tabs.push_back(Tab::ZC);
    if (!(_tabList = find<engine::ListView>("task_type_list")))
        return;
    // The layout's first item is the pattern for the tabs and has to be cloned before
    // removeAllItems clears the list.
    if (auto model = _tabList->getItem(0))
        _tabModel = engine::NodeCloner::clone(*model);
    _tabList->removeAllItems();
    if (!_tabModel)
        return;
    for (Tab tab : m_tabs) {
        auto button = std::dynamic_pointer_cast<engine::Button>(engine::NodeCloner::clone(*_tabModel));
        if (!button)
            continue;
        // The selected image goes in the disabled slot, because showTab marks the current tab by
        // disabling its button; that also stops a second click on it.
        button->loadTextures(tabImage(tab, false), tabImage(tab, false), tabImage(tab, true));
        button->addClickEventListener([this, tab](engine::Widget&) { showTab(tab); });
        _tabList->pushBackCustomItem(button);
        // tabButton pairs this vector with m_tabs by index, so both are filled in the same order.
        m_tabButtons.push_back(button);
    }
}

bool RechargeScene::hasTab(Tab tab) const { return std::find(m_tabs.begin(), m_tabs.end(), tab) != m_tabs.end(); }

// Gives null when the tab is not offered or no buttons could be built; the loop is bounded by both
// vectors because m_tabButtons may be the shorter.
std::shared_ptr<engine::Button> RechargeScene::tabButton(Tab tab) const
{
    for (size_t i = 0; i < m_tabs.size() && i < m_tabButtons.size(); ++i)
        if (m_tabs[i] == tab)
            return m_tabButtons[i];
    return nullptr;
}

engine::NodePtr RechargeScene::panel() const
{
    return _panel && !_panel->getChildren().empty() ? _panel->getChildren().front() : nullptr;
}

void RechargeScene::showWealthPanel() { showTab(Tab::Wealth); }
void RechargeScene::showDiamondPanel() { showTab(Tab::Diamond); }
void RechargeScene::showZCPanel() { showTab(Tab::ZC); }
void RechargeScene::showItemPanel() { showTab(Tab::Item); }

void RechargeScene::showTab(Tab tab)
{
    // Refused before anything changes, so the old panel, selection and buttons stay as they were.
    if (!hasTab(tab)) {
        hallLog(std::string("the shop has no ") + specOf(tab).kind + " tab");
        return;
    }
    // The old button is enabled before the new one is disabled. When the same tab is shown again
    // both are one button, and this order leaves it disabled, as a selected tab must be.
    if (m_current)
        if (auto old = tabButton(*m_current))
            old->setEnabled(true);
    if (auto now = tabButton(tab))
        now->setEnabled(false);
    m_current = tab;
    if (!_panel)
        return;
    _panel->removeAllChildren();
    _panel->addChild(specOf(tab).make(_panel->getContentSize()));
}

// Translates by case and not by cast, because the event numbers differ from the enum order:
// kShowZC is 2 while Tab::ZC is 3. Unknown numbers are ignored.
void RechargeScene::onSceneShow(int tab)
{
    switch (tab) {
    case kShowWealth: showTab(Tab::Wealth); return;
    case kShowDiamond: showTab(Tab::Diamond); return;
    case kShowZC: showTab(Tab::ZC); return;
    case kShowItem: showTab(Tab::Item); return;
    default: return;
    }
}

void RechargeScene::onReplaceOrderBtnClicked()
{
    const auto& plugins = thePayEventMgr().getIAPPlugins();
    if (plugins.empty()) {
        ToastLayer::show(ClientString::STRING_FAILED_TO_GET_DATA);
        return;
    }
    if (plugins.size() == 1)
        thePayEventMgr().replaceOrder(plugins[0]);
}

void RechargeScene::onEnter()
{
    SceneBase::onEnter();
    auto& hub = theHallEventMgr();
    // Both handlers capture this and are registered under m_handlers, so one removeUiHandler call
    // drops the pair.
    hub.registerUiHandler(HallEventType::EVENT_USER_UPDATE, m_handlers, [this] { m_balances->onUserUpdate(); });
    hub.registerUiHandler(HallEventType::EVENT_RECHARGE_SCENE_SHOW, m_handlers, [this](const int& tab) { onSceneShow(tab); });
}

void RechargeScene::onExit()
{
    releaseHandlers();
    SceneBase::onExit();
}

void RechargeScene::releaseHandlers() { theHallEventMgr().removeUiHandler(m_handlers); }

void RechargeScene::onClose()
{
    // Handlers go first, so from here on showOnTab finds no taker in this closing shop.
    releaseHandlers();
    removeFromParent();
}

} // namespace hall
