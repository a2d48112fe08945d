// The prize exchange: three tabs (the award-ticket shop, my prizes, the exchange records), each a
// list that loads pages of 20 as the player scrolls to its end. An award is exchanged through its
// detail dialog, then (by kind) a bound phone and the delivery address form; owned prizes are
// claimed through their detail and the claim panels.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "hall/common/DialogBase.h"
#include "hall/common/PrizeRecords.h"
#include "hall/common/HallScreens.h"

namespace engine {
class ScrollView;
}

namespace hall {

class WebAnswer;

class ExchangeLayer : public DialogBase, public ExchangeScreen {
public:
    static constexpr const char* kLayout = "ui/ui_3/exchange_ui.csb";
    static constexpr const char* kLowStocksImage = "images/Exchange/low_stocks_btn.png";
    static constexpr const char* kGrantImage = "images/Exchange/grant.png";
    static constexpr int kWaitingZ = 10;

    enum Tab { kAwardTab, kPrizeTab, kRecordTab, kTabs };

    // One tab's paging: the pages of its list, the page shown last and the one before, and the
    // next-page state (none, 1 asked, 2 arrived).
    struct Paging {
        std::optional<int64_t> total;
        std::optional<int64_t> current;
        std::optional<int64_t> before;
        std::optional<int> next;
    };

    explicit ExchangeLayer(Key key);
    static std::shared_ptr<ExchangeLayer> create();

    void showWithAward() override { setSwitchShow(kAwardTab); }
    void showWithPrize() override { setSwitchShow(kPrizeTab); }
    void showWithRecord() override { setSwitchShow(kRecordTab); }

    // Chooses a tab as its caption does: reloads it from page 1.
    void chooseTab(Tab tab);
    std::optional<Tab> shownTab() const { return m_shown; }
    const Paging& paging(Tab tab) const { return m_paging[tab]; }
    // Asks for the next page of the shown tab when its paging allows (its list's end reached).
    void onListBottom(Tab tab);
    bool isWaiting() const { return _waitingLayer != nullptr; }
    void onClose() override;

protected:
    void onCreate() override;
    void onEnter() override;
    void onExit() override;
    void onTouchEnded(engine::Touch& touch, engine::Event& event) override;

private:
    struct TabPage {
        engine::NodePtr panel;
        std::shared_ptr<engine::ScrollView> list;
        engine::NodePtr itemTemplate;
    };

    void setSwitchShow(Tab tab);
    void showHighlight(Tab tab);
    void registerEvents();
    void requestPage(Tab tab, int page);
    void onFirstPage(Tab tab, const WebAnswer& answer);
    void onNextPage(Tab tab, const WebAnswer& answer);
    bool pageFailed(Tab tab, const WebAnswer& answer);
    void addRows(Tab tab, const WebAnswer& answer, bool firstPage);
    void layOut(Tab tab, size_t rowsInPage);
    void mirrorPaging();
    engine::NodePtr awardTile(const AwardTemplate& award);
    engine::NodePtr prizeTile(const OwnedPrize& prize);
    engine::NodePtr recordRow(const ExchangeRecord& record, bool striped);
    void onAwardTileClick(const AwardTemplate& award);
    void onOwnedPrizeClick(const OwnedPrize& prize);
    void startExchange(int64_t templateId);
    void onExchangeAnswer(const WebAnswer& answer);
    void onRewardsDismissed();
    void setWaiting(Tab tab, bool on);

    std::array<TabPage, kTabs> m_tabs;
    std::array<Paging, kTabs> m_paging;
    std::optional<Tab> _switchShow;
    std::optional<Tab> m_shown;
    int _pageMax = 20;
    int64_t _awardExchangePrice = 0;
    std::string _awardExchangeName;
    std::optional<int64_t> _awardExchangeType;
    std::optional<int64_t> _awardExchangeId;
    engine::NodePtr _waitingLayer;
    engine::NodePtr m_tipBorder;
};

} // namespace hall
