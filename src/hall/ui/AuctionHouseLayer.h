// The auction house: three pages under one tab bar. The search page finds an auction by its order
// code (typed, or pasted from a share text) and buys it through the purchase dialog; my auctions
// lists the player's own sales and purchases with their state, details and revoke; my package shows
// the bag's items as tiles, each put up for sale through the sell dialog. Its dialogs are its
// children and call back through AuctionHouseCalls.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/ui/EditBox.h"
#include "hall/common/AuctionRecords.h"
#include "hall/common/TextFieldDialog.h"
#include "hall/common/HallScreens.h"

namespace engine {
class ListView;
class ScrollView;
} // namespace engine

namespace hall {

class WebAnswer;
template <class Record>
struct WebAnswerOf;

class AuctionHouseLayer : public TextFieldDialog, public Screen, public AuctionHouseCalls {
public:
    static constexpr const char* kLayout = "ui/ui_3/auction_house_layer.csb";
    static constexpr int kTilesPerRow = 4;

    enum Page { kSearchPage, kMinePage, kPackagePage, kPages };

    explicit AuctionHouseLayer(Key key);
    static std::shared_ptr<AuctionHouseLayer> create();

    // A tab label's click: shows the page; my auctions and my package reload.
    void selectPage(Page page);
    Page shownPage() const { return m_shown; }

    void onPaySuccessCallback() override;
    void refreshMinePackage() override;
    void onClose() override;

    // What tests read.
    const std::vector<AuctionOrder>& searchResults() const { return m_search; }
    const std::vector<AuctionOrder>& mineList() const { return m_mine; }
    const std::vector<AuctionPackageItem>& package() const { return m_package; }

protected:
    void onCreate() override;
    void onEnter() override;

private:
    struct PageParts {
        engine::NodePtr label;
        engine::NodePtr selected;
        engine::NodePtr page;
    };

    void findPages();
    void findLists();
    void bindButtons();
    void listenForAnswers();
    void waitOn(Page page);
    void stopWaiting();

    void search(const std::string& code);
    void paste();
    void onSearch(const WebAnswerOf<AuctionOrderList>& answer);
    void showSearchRows();
    engine::NodePtr searchRow(const AuctionOrder& order);
    void openPurchase(const AuctionOrder& order);

    void onMineList(const WebAnswerOf<AuctionOrderList>& answer);
    void showMineRows();
    engine::NodePtr mineRow(const AuctionOrder& order);
    void askRevoke(int64_t auctionId);
    void revoke(int64_t auctionId);
    void onRevoked(const WebAnswer& answer);

    void onPackage(const WebAnswerOf<AuctionPackage>& answer);
    void showTiles();
    engine::NodePtr packageTile(const AuctionPackageItem& item);
    void openSell(const AuctionPackageItem& item);

    AuctionHouseLink link();

    std::array<PageParts, kPages> m_pages;
    Page m_shown = kSearchPage;
    engine::EditBoxPtr m_codeBox;
    std::shared_ptr<engine::ListView> m_searchList;
    std::shared_ptr<engine::ListView> m_mineList;
    std::shared_ptr<engine::ScrollView> m_itemList;
    engine::NodePtr m_searchRowModel;
    engine::NodePtr m_mineRowModel;
    engine::NodePtr m_tileModel;
    engine::NodePtr m_tip;

    std::vector<AuctionOrder> m_search;
    std::vector<AuctionOrder> m_mine;
    std::vector<AuctionPackageItem> m_package;
    std::optional<int64_t> m_purchaseId; // the row whose purchase dialog was opened last
    std::optional<int64_t> m_revokeId;   // the auction being revoked
};

} // namespace hall
