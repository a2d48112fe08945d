// The full-screen shop over the hall: tabs for wealth, diamonds (unless hidden), items and ZC
// (when there are packs), the player's balances with their "+" buttons, the replace-order
// button (when switched on) and the channel tip. It holds one panel at a time, built afresh for
// each tab. While it is open it takes EVENT_RECHARGE_SCENE_SHOW, so a screen that wants the shop
// on a tab switches the open one instead of opening a second (showOnTab).
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "hall/common/SceneBase.h"
#include "hall/common/HallScreens.h"
#include "hall/mgrs/UiHandlerOwner.h"

namespace engine {
class Button;
class ListView;
class Widget;
} // namespace engine

namespace hall {

class RechargeBalanceBoxes;

class RechargeScene : public SceneBase, public RechargeSceneScreen {
public:
    static constexpr const char* kLayout = "ui/ui_3/recharge_full_layer.csb";
    static constexpr const char* kXiaoMi = "XiaoMi";

    // The tabs, in the order they stand.
    enum class Tab { Wealth, Diamond, Item, ZC };
    // The tab numbers of EVENT_RECHARGE_SCENE_SHOW.
    static constexpr int kShowWealth = 0, kShowDiamond = 1, kShowZC = 2, kShowItem = 3;

    explicit RechargeScene(Key key);
    ~RechargeScene() override;
    static std::shared_ptr<RechargeScene> create();

    // Raises EVENT_RECHARGE_SCENE_SHOW with the tab; when no open shop took it, puts a new shop
    // on the running scene on that tab.
    static void showOnTab(int tab);

    void showWealthPanel();
    void showDiamondPanel() override;
    void showZCPanel() override;
    void showItemPanel() override;
    void onClose() override;

    const std::vector<Tab>& tabs() const { return m_tabs; }
    std::optional<Tab> currentTab() const { return m_current; }
    std::shared_ptr<engine::Button> tabButton(Tab tab) const;
    // The panel shown now.
    engine::NodePtr panel() const;
    const RechargeBalanceBoxes& balances() const { return *m_balances; }

    void onEnter() override;
    void onExit() override;

protected:
    void onCreate() override;

private:
    void buildBalances();
    void buildTabs();
    void showTab(Tab tab);
    bool hasTab(Tab tab) const;
    void onSceneShow(int tab);
    void onReplaceOrderBtnClicked();
    void releaseHandlers();

    std::shared_ptr<engine::Widget> _panel;
    std::shared_ptr<engine::ListView> _tabList;
    engine::NodePtr _tabModel;
    std::vector<Tab> m_tabs;
    std::vector<std::shared_ptr<engine::Button>> m_tabButtons;
    std::optional<Tab> m_current;
    std::unique_ptr<RechargeBalanceBoxes> m_balances;
    std::shared_ptr<engine::Widget> _replaceOrderBtn;
    UiHandlerOwner m_handlers{"RechargeScene"};
};

} // namespace hall
