/*
 * Runs the auction screen, where each page works as a request, an answer event, a list of records
 * and cloned rows. onCreate takes the sample row or tile of each list as a model, subscribes to
 * the answers and then shows the search page. An accepted answer replaces m_search, m_mine or
 * m_package and rebuilds the matching list from its model. Rows and records keep the same order,
 * so a purchase or a revoke is applied in place by index. The purchase and sell dialogs get a link
 * to this layer to report back.
 */
#include "hall/ui/AuctionHouseLayer.h"

#include <nlohmann/json_fwd.hpp>

#include "engine/nodes/NodeCloner.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "hall/common/GameClientLibUtil.h"
#include "hall/common/NodeDisplay.h"
#include "hall/config/ClientString.h"
#include "hall/config/HallConstants.h"
#include "hall/core/TmApiRequest.h"
#include "hall/core/TmAppHelper.h"
#include "hall/core/WebAnswer.h"
#include "hall/mgrs/HallEventMgr.h"
#include "hall/mgrs/HallEventType.h"
#include "hall/ui/AuctionOrderInfoLayer.h"
#include "hall/ui/AuctionPurchaseLayer.h"
#include "hall/ui/AuctionRules.h"
#include "hall/ui/AuctionSellOptionLayer.h"
#include "hall/ui/ToastLayer.h"
#include "host/HostObjects.h"
#include "host/MessageBoxLayer.h"
#include "host/Myself.h"

namespace hall {

namespace {

namespace E = HallEventType;
namespace R = AuctionRules;

struct PageNames {
    const char* label;
    const char* selected;
    const char* page;
};

// Indexed by Page, so the order of the entries must follow the enum: kSearchPage, kMinePage,
// kPackagePage.
constexpr PageNames kPageNames[AuctionHouseLayer::kPages] = {
    {"auction_house_label", "auction_house_btn", "auction_house_page"},
    {"mine_auction_label", "mine_auction_btn", "mine_auction_page"},
    {"mine_package_label", "mine_package_btn", "mine_package_page"},
};

engine::NodePtr part(const engine::NodePtr& row, std::string_view name)
{
    return GameClientLibUtil::seekChildByName(row, name);
}

void setPartText(const engine::NodePtr& row, std::string_view name, const std::string& text)
{
    setNodeText(part(row, name), text);
}

// A node that is missing or is not a widget is passed over, since the cast then gives null; a
// layout without some button only loses that click.
void onClick(const engine::NodePtr& node, std::function<void()> action)
{
    if (auto widget = std::dynamic_pointer_cast<engine::Widget>(node))
        widget->addClickEventListener([action = std::move(action)](engine::Widget&) { action(); });
}

// The row model: the list's first item, taken out of the list.
engine::NodePtr takeRowModel(const std::shared_ptr<engine::ListView>& list)
{
    if (!list)
        return nullptr;
    // The clone has to be made before removeAllItems takes the sample out. An empty list gives a
    // null model, and the row builders then make no rows at all.
    engine::NodePtr model = list->getItemCount() > 0 ? engine::NodeCloner::clone(*list->getItem(0)) : nullptr;
    list->removeAllItems();
    return model;
}

void showOrderTexts(const engine::NodePtr& row, const AuctionOrder& order)
{
    setPartText(row, "order_num_text", order.ItemAuctionCode);
    setPartText(row, "prop_text", order.ItemAuctionName);
    setPartText(row, "count_text", std::to_string(order.AuctionCount));
    setPartText(row, "price_text", R::rowPriceText(order.AuctionPrice));
}

int64_t myId() { return host::hostExists() ? int64_t(host::theMyself().GetId()) : 0; }

} // namespace

AuctionHouseLayer::AuctionHouseLayer(Key key) : TextFieldDialog(key) { setName("AuctionHouseLayer"); }

std::shared_ptr<AuctionHouseLayer> AuctionHouseLayer::create() { return make<AuctionHouseLayer>(); }

// The purchase dialog has to lock this link before it can call, so holding it does not keep the
// layer alive.
AuctionHouseLink AuctionHouseLayer::link()
{
    return std::static_pointer_cast<AuctionHouseLayer>(self());
}

// The layout must be loaded before anything is looked up in it, and findPages must have filled
// m_pages before selectPage shows and hides those nodes.
void AuctionHouseLayer::onCreate()
{
    loadLayout(kLayout);
    setBody(find("bg_img"));
    findPages();
    findLists();
    bindButtons();
    m_codeBox = makeEditBox("order_num_img/order_number_textfield", field(0));
    listenForAnswers();
    selectPage(kSearchPage);
}

void AuctionHouseLayer::findPages()
{
    for (int p = kSearchPage; p < kPages; ++p) {
        PageParts& parts = m_pages[p];
        parts.label = find(kPageNames[p].label);
        parts.selected = find(kPageNames[p].selected);
        parts.page = find(kPageNames[p].page);
        const Page page = Page(p);
        onClick(parts.label, [this, page] { selectPage(page); });
    }
    // The pages share one place: the search page's.
    if (const auto& search = m_pages[kSearchPage].page)
        for (int p = kMinePage; p < kPages; ++p)
            if (m_pages[p].page)
                m_pages[p].page->setPosition(search->getPosition());
}

void AuctionHouseLayer::findLists()
{
    m_searchList = find<engine::ListView>("auction_list");
    m_searchRowModel = takeRowModel(m_searchList);
    m_mineList = find<engine::ListView>("mine_auction_list");
    m_mineRowModel = takeRowModel(m_mineList);
    m_itemList = find<engine::ScrollView>("item_list");
    if (auto example = find(m_itemList, "item_example")) {
        // The sample tile is cloned before it leaves its scroll view. Without a sample m_tileModel
        // stays null and the package page shows no tiles.
        m_tileModel = engine::NodeCloner::clone(*example);
        example->removeFromParent();
    }
    m_tip = find("auction_house_tip");
    showNode(m_tip, true);
}

void AuctionHouseLayer::bindButtons()
{
    onClick(find("back_btn"), [this] { onClose(); });
    onClick(find("search_btn"), [this] { search(m_codeBox ? m_codeBox->getText() : std::string()); });
    onClick(find("paste_btn"), [this] { paste(); });
}

void AuctionHouseLayer::listenForAnswers()
{
    listen(E::EVENT_AUCTION_SEARCH, [this](const WebAnswerOf<AuctionOrderList>& a) { onSearch(a); });
    listen(E::EVENT_AUCTION_MINE_LIST, [this](const WebAnswerOf<AuctionOrderList>& a) { onMineList(a); });
    listen(E::EVENT_AUCTION_PACKAGE, [this](const WebAnswerOf<AuctionPackage>& a) { onPackage(a); });
}

void AuctionHouseLayer::onEnter() { showEnterAnimation(_rootNode); }

void AuctionHouseLayer::onClose()
{
    // Once the tile model is gone packageTile returns null, so a package answer that still arrives
    // builds no tiles.
    closeOnce(true, [this] { m_tileModel.reset(); });
}

// --- pages ---

void AuctionHouseLayer::selectPage(Page page)
{
    // The open page shows its selected node and hides its label, and the others do the reverse.
    // For kMinePage that leaves mine_auction_btn and mine_auction_page visible beside the labels
    // of the other two.
    for (int p = kSearchPage; p < kPages; ++p) {
        showNode(m_pages[p].label, p != page);
        showNode(m_pages[p].selected, p == page);
        showNode(m_pages[p].page, p == page);
    }
    m_shown = page;
    // These two pages ask for their records at each opening, while the search page keeps its last
    // results and sends nothing.
    if (page == kMinePage) {
        waitOn(kMinePage);
        theTmApiRequest().requestMineAuctionList();
    } else if (page == kPackagePage) {
        refreshMinePackage();
    }
}

void AuctionHouseLayer::waitOn(Page page)
{
    if (const auto& node = m_pages[page].page)
        theGameClientLibUtil().showWaitingLayer(*node, true);
}

// The three list handlers call this before they test the answer, so a failed request does not
// leave the page waiting.
void AuctionHouseLayer::stopWaiting() { theGameClientLibUtil().showWaitingLayer(*this, false); }

// --- search ---

void AuctionHouseLayer::search(const std::string& code)
{
    waitOn(kSearchPage);
    theTmApiRequest().requestAuctionItemsOrder(code);
}

void AuctionHouseLayer::paste()
{
    // A clipboard without a code changes nothing: the box keeps its text and no request goes out.
    // The search takes the code found here, so it works without a box too.
    const auto code = R::pastedCode(theTmAppHelper().getStringFromClipboard());
    if (!code)
        return;
    if (m_codeBox)
        m_codeBox->setText(*code);
    search(*code);
}

void AuctionHouseLayer::onSearch(const WebAnswerOf<AuctionOrderList>& answer)
{
    stopWaiting();
    // A successful answer without records is handled like a failure. m_search must stay untouched
    // as well, since it has to match the rows that remain.
    if (!answer.arrived || !answer.isSuccess || answer.record.Records.empty()) {
        // The rows already shown stay.
        ToastLayer::show(answer.messageOr(ClientString::STRING_AUCTION_SEARCH_NO_ITEM));
        return;
    }
    m_search = answer.record.Records;
    showSearchRows();
    showNode(m_tip, false);
}

void AuctionHouseLayer::showSearchRows()
{
    if (!m_searchList)
        return;
    // Rows and m_search have to line up, because onPaySuccessCallback removes from both by one
    // index. searchRow returns null only without a model, which skips either every row or none.
    m_searchList->removeAllItems();
    for (const AuctionOrder& order : m_search)
        if (auto row = searchRow(order))
            m_searchList->pushBackCustomItem(row);
}

engine::NodePtr AuctionHouseLayer::searchRow(const AuctionOrder& order)
{
    if (!m_searchRowModel)
        return nullptr;
    auto row = engine::NodeCloner::clone(*m_searchRowModel);
    showOrderTexts(row, order);
    setPartText(row, "seller_id_text", std::to_string(order.AuctioneerId));
    onClick(part(row, "buy_btn"), [this, order] { openPurchase(order); });
    return row;
}

void AuctionHouseLayer::openPurchase(const AuctionOrder& order)
{
    // The success callback brings no id, so the auction is remembered here for
    // onPaySuccessCallback.
    m_purchaseId = order.ItemAuctionId;
    addChild(AuctionPurchaseLayer::createWithData(order, link()));
}

// Takes the bought auction out of the records and the rows without a new search. With ids 5, 8, 9
// and m_purchaseId 8, i is 1: record 1 and row 1 go, and 9 moves to index 1 in both. If a newer
// search no longer holds the id, nothing is removed.
void AuctionHouseLayer::onPaySuccessCallback()
{
    if (!m_purchaseId)
        return;
    for (size_t i = 0; i < m_search.size(); ++i)
        if (m_search[i].ItemAuctionId == *m_purchaseId) {
            m_search.erase(m_search.begin() + long(i));
            if (m_searchList && i < m_searchList->getItemCount())
                m_searchList->removeItem(i);
            return;
        }
}

// --- my auctions ---

void AuctionHouseLayer::onMineList(const WebAnswerOf<AuctionOrderList>& answer)
{
    stopWaiting();
    // A failed answer leaves the old rows without a toast, but a success with no records is
    // accepted and clears the list.
    if (!answer.arrived || !answer.isSuccess)
        return;
    m_mine = answer.record.Records;
    showMineRows();
}

void AuctionHouseLayer::showMineRows()
{
    if (!m_mineList)
        return;
    m_mineList->removeAllItems();
    for (const AuctionOrder& order : m_mine)
        if (auto row = mineRow(order))
            m_mineList->pushBackCustomItem(row);
}

engine::NodePtr AuctionHouseLayer::mineRow(const AuctionOrder& order)
{
    if (!m_mineRowModel)
        return nullptr;
    auto row = engine::NodeCloner::clone(*m_mineRowModel);
    showOrderTexts(row, order);
    // The marks are worked out once, when the row is built. A sale that runs out while the page is
    // open keeps its selling mark until the list is rebuilt.
    const R::Marks marks = R::marksOf(order, theGameClientLibUtil().now(), myId());
    showNode(part(row, "state_selling"), marks.selling);
    showNode(part(row, "state_overdue"), marks.overdue);
    showNode(part(row, "state_sold"), marks.sold);
    showNode(part(row, "state_purchase"), marks.purchase);
    showNode(part(row, "details_btn"), marks.details);
    showNode(part(row, "revoke_btn"), marks.revoke);
    onClick(part(row, "details_btn"), [this, order] { addChild(AuctionOrderInfoLayer::createWithData(order)); });
    onClick(part(row, "revoke_btn"), [this, id = order.ItemAuctionId] { askRevoke(id); });
    return row;
}

void AuctionHouseLayer::askRevoke(int64_t auctionId)
{
    // The message box can outlast this layer, so its callback holds a weak reference and checks
    // that the layer still exists and is not closing before it revokes.
    std::weak_ptr<engine::Node> alive = self();
    host::MessageBoxLayer::show(std::string(ClientString::STRING_AUCTION_REVOKE_MSG), HallConstants::MSGBOX_TYPE_OK_CANCEL,
                                [alive, auctionId](host::MessageBoxLayer& box) {
                                    auto house = std::dynamic_pointer_cast<AuctionHouseLayer>(alive.lock());
                                    if (house && !house->isClosing() && box.getResult() == HallConstants::MSGBOX_RESULT_OK)
                                        house->revoke(auctionId);
                                });
}

void AuctionHouseLayer::revoke(int64_t auctionId)
{
    // onRevoked finds the row by this id, so it must be set before the request is sent.
    m_revokeId = auctionId;
    theTmApiRequest().requestRevokeAuctionItem(
        auctionId, {lifetime(), [this](bool ok, const nlohmann::json& data) { onRevoked(WebAnswer::decode(ok, data)); }});
}

void AuctionHouseLayer::onRevoked(const WebAnswer& answer)
{
    if (!answer.arrived || !answer.isSuccess) {
        ToastLayer::show(answer.messageOr(ClientString::STRING_AUCTION_REVOKE_FAIL_MSG));
        return;
    }
    ToastLayer::show(ClientString::STRING_AUCTION_REVOKE_SUCCESS_MSG);
    if (!m_revokeId || !m_mineList)
        return;
    for (size_t i = 0; i < m_mine.size() && i < m_mineList->getItemCount(); ++i) {
        if (m_mine[i].ItemAuctionId != *m_revokeId)
            continue;
        // The record and its three nodes are set to what marksOf gives a cancelled auction:
        // overdue on, selling and revoke off. The row then matches a freshly built one without a
        // reload.
        m_mine[i].AuctionStatus = HallConstants::AUCTION_ITEM_STATE_CANCEL;
        const auto row = m_mineList->getItem(i);
        showNode(part(row, "state_selling"), false);
        showNode(part(row, "revoke_btn"), false);
        showNode(part(row, "state_overdue"), true);
        return;
    }
}

// --- my package ---

void AuctionHouseLayer::refreshMinePackage()
{
    waitOn(kPackagePage);
    theTmApiRequest().requestAuctionItemsPackage();
}

void AuctionHouseLayer::onPackage(const WebAnswerOf<AuctionPackage>& answer)
{
    stopWaiting();
    if (!answer.arrived || !answer.isSuccess)
        return;
    m_package = answer.record.Records;
    showTiles();
}

void AuctionHouseLayer::showTiles()
{
    if (!m_itemList)
        return;
    // The old tiles go first, or each reload would add a second set. Alignment waits until the
    // last tile is in.
    m_itemList->removeAllChildren();
    for (const AuctionPackageItem& item : m_package)
        if (auto tile = packageTile(item))
            m_itemList->addChild(tile);
    if (m_tileModel)
        GameClientLibUtil::alignItemsWithAverage(*m_itemList, *m_tileModel, "Horizontally", kTilesPerRow);
}

engine::NodePtr AuctionHouseLayer::packageTile(const AuctionPackageItem& item)
{
    if (!m_tileModel)
        return nullptr;
    auto tile = engine::NodeCloner::clone(*m_tileModel);
    setPartText(tile, "name_text", item.ItemName);
    setPartText(tile, "count", std::to_string(item.ItemCount));
    if (auto icon = std::dynamic_pointer_cast<engine::ImageView>(part(tile, "icon")))
        icon->loadTexture(theGameClientLibUtil().getRewardIconPathAndName(2, item.ItemId).icon);
    onClick(part(tile, "auction_btn"), [this, item] { openSell(item); });
    return tile;
}

void AuctionHouseLayer::openSell(const AuctionPackageItem& item)
{
    // Tiles are built for items with a count of 0 too, so the count is checked here, before
    // opening a sell dialog whose count starts at 1.
    if (item.ItemCount <= 0) {
        ToastLayer::show(ClientString::STRING_AUCTION_PACKAGE_ITEM_NO_ENOUGH);
        return;
    }
    addChild(AuctionSellOptionLayer::createWithData(item, link()));
}

} // namespace hall
