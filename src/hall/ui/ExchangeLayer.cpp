/*
 * Runs the exchange screen's tabs on one shared path: chooseTab() resets a tab's paging and asks
 * for page 1, answers come back as hall events, and addRows() turns them into cloned tiles,
 * updates the paging and lays out the list, whose lower end asks for the next page. Exchanging an
 * award is a second path across several dialogs: a tile click stores price, name and kind, a later
 * event enters startExchange(), and the answer event shows the reward. Templates are taken in
 * onCreate() and listeners set in onEnter(), both before the opening tab loads.
 */
#include "hall/ui/ExchangeLayer.h"

#include "engine/base/Director.h"
#include "engine/base/TextReplace.h"
#include "engine/base/Touch.h"
#include "engine/nodes/NodeCloner.h"
#include "engine/nodes/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "hall/common/GameClientLibUtil.h"
#include "hall/common/TextUtil.h"
#include "hall/config/ClientString.h"
#include "hall/config/HallConstants.h"
#include "hall/config/HallResourceReaders.h"
#include "hall/core/PrizeAnswers.h"
#include "hall/core/TmApiRequest.h"
#include "hall/core/WebAnswer.h"
#include "hall/init/HallStartup.h"
#include "hall/mgrs/AudioMgr.h"
#include "hall/mgrs/HallDataMgr.h"
#include "hall/mgrs/HallEventMgr.h"
#include "hall/mgrs/HallEventType.h"
#include "hall/ui/ExchangeRules.h"
#include "hall/ui/ToastLayer.h"
#include "host/HostObjects.h"
#include "host/MessageBoxLayer.h"
#include "host/Myself.h"
#include "host/WaitingLayer.h"

namespace hall {

namespace E = HallEventType;
namespace R = ExchangeRules;

namespace {

struct TabSpec {
    const char* label;
    const char* highlight;
    const char* panel;
};

// Indexed by Tab, so the order here must follow the enum. The strings are node names in the
// layout.
constexpr TabSpec kTabSpecs[ExchangeLayer::kTabs] = {
    {"award_label", "award_btn", "award_panel"},
    {"prize_label", "prize_btn", "prize_panel"},
    {"exchange_record_label", "exchange_record_btn", "record_panel"},
};

// The award and prize tabs share one text; the records have their own.
std::string_view failureText(ExchangeLayer::Tab tab)
{
    return tab == ExchangeLayer::kRecordTab ? ClientString::STRING_REQUEST_AWARD_RECORD_FAID
                                            : ClientString::STRING_REQUEST_PRIZE_DETAIL_FAID;
}

// Finds a named node in a row and casts it. A missing node and one of another type both give null,
// so setText(), setImage() and show() quietly skip parts that a layout lacks.
template <class T = engine::Node>
std::shared_ptr<T> part(const engine::NodePtr& row, std::string_view name)
{
    return std::dynamic_pointer_cast<T>(GameClientLibUtil::seekChildByName(row, name));
}

void setText(const engine::NodePtr& row, std::string_view name, const std::string& text)
{
    if (auto label = part<engine::Text>(row, name))
        label->setString(text);
}

void setImage(const engine::NodePtr& row, std::string_view name, const std::string& image)
{
    if (auto picture = part<engine::ImageView>(row, name)) {
        picture->loadTexture(image);
        picture->ignoreContentAdaptWithSize(true);
    }
}

void show(const engine::NodePtr& row, std::string_view name, bool on)
{
    if (auto node = part(row, name))
        node->setVisible(on);
}

bool boundPhone()
{
    // The store holds the number once a binding of this run succeeded, before the host's flag follows.
    const auto& cached = theHallDataMgr().mobilePhone;
    return host::theMyself().IsBindMobile() || (cached && !cached->empty());
}

} // namespace

ExchangeLayer::ExchangeLayer(Key key) : DialogBase(key) {}

std::shared_ptr<ExchangeLayer> ExchangeLayer::create() { return make<ExchangeLayer>(); }

void ExchangeLayer::onCreate()
{
    setName("ExchangeLayer");
    loadLayout(kLayout);
    for (int t = kAwardTab; t < kTabs; ++t) {
        const Tab tab = Tab(t);
        TabPage& page = m_tabs[t];
        if ((page.panel = find(kTabSpecs[t].panel)))
            page.panel->setVisible(false);
        page.list = find<engine::ScrollView>(page.panel, "item_list");
        // The layout carries one sample row. A clone of it is kept outside the node tree as the
        // pattern for the tiles, and the sample itself is removed so that it does not show as an
        // entry.
        if (auto example = find(page.panel, "item_example")) {
            page.itemTemplate = engine::NodeCloner::clone(*example);
            example->removeFromParent();
        }
        if (page.list)
            page.list->addEventListener([this, tab](engine::ScrollView&, engine::ScrollView::EventType type) {
                if (type == engine::ScrollView::EventType::ScrollToBottom)
                    onListBottom(tab);
            });
        if (auto label = find<engine::Widget>(kTabSpecs[t].label)) {
            label->setTouchEnabled(true);
            label->addClickEventListener([this, tab](engine::Widget&) { chooseTab(tab); });
        }
    }
    if (auto notice = find("prize_panel/tip_text"))
        notice->setVisible(false);
    if ((m_tipBorder = find("tip_border")))
        m_tipBorder->setVisible(false);
    if (auto tip = find<engine::Button>("tip_btn"))
        tip->addClickEventListener([this](engine::Widget&) {
            if (m_tipBorder)
                m_tipBorder->setVisible(!m_tipBorder->isVisible());
        });
    if (auto close = find<engine::Button>("close_btn")) {
        close->setLocalZOrder(100);
        close->addClickEventListener([this](engine::Widget&) { onClose(); });
    }
    // No tab is shown yet, so this clears the page numbers that an earlier use left in the shared
    // store.
    mirrorPaging();
}

// Only remembers the tab and marks its caption; loading waits for the callback in onEnter(). A
// call after that callback moves the highlight without changing the list.
void ExchangeLayer::setSwitchShow(Tab tab)
{
    _switchShow = tab;
    showHighlight(tab);
}

void ExchangeLayer::showHighlight(Tab tab)
{
    for (int t = kAwardTab; t < kTabs; ++t)
        if (auto highlight = find(kTabSpecs[t].highlight))
            highlight->setVisible(t == tab);
}

void ExchangeLayer::onEnter()
{
    // The listeners are in place before the animation callback can send the first request, so its
    // answer is not missed. Without a remembered tab the callback loads nothing.
    registerEvents();
    showEnterAnimation(_rootNode, [this] {
        if (_switchShow)
            chooseTab(*_switchShow);
    });
}

void ExchangeLayer::registerEvents()
{
    listen(E::EVENT_AWARD_TICKET_LIST, [this](const WebAnswer& a) { onFirstPage(kAwardTab, a); });
    listen(E::EVENT_AWARD_TICKET_NEXT_LIST, [this](const WebAnswer& a) { onNextPage(kAwardTab, a); });
    listen(E::EVENT_PRIZE_LIST, [this](const WebAnswer& a) { onFirstPage(kPrizeTab, a); });
    listen(E::EVENT_PRIZE_LIST_NEXT_LIST, [this](const WebAnswer& a) { onNextPage(kPrizeTab, a); });
    listen(E::EVENT_PRIZE_RECORD_LIST, [this](const WebAnswer& a) { onFirstPage(kRecordTab, a); });
    listen(E::EVENT_PRIZE_RECORD_NEXT_LIST, [this](const WebAnswer& a) { onNextPage(kRecordTab, a); });
    listen(E::EVENT_AWARD_TICKET_EXCHANGE, [this](const WebAnswer& a) { onExchangeAnswer(a); });
    listen(E::EVENT_EXCHANGE_PRIZE_TEMPLATE_DETAIL_EXCHANGE_BTN_CLICKED, [this](const int64_t& id) { startExchange(id); });
    // Resumes an exchange that stopped for want of a bound phone: the id was kept when the player
    // agreed to bind, and startExchange() runs its checks again from the start.
    listen(E::EVENT_BINDED_MOBILE_CLICKED, [this] {
        if (_awardExchangeId)
            startExchange(*_awardExchangeId);
    });
    listen(E::EVENT_EXCHANGE_PRIZE_SUCCEED, [this] { chooseTab(kPrizeTab); });
    listen(E::EVENT_EXCHANGE_RECORD_TEXT_CLICKED, [this] { chooseTab(kRecordTab); });
    listen(E::EVENT_RECEIVE_REWARD_BTN_CLICK, [this] { onRewardsDismissed(); });
}

// --- tabs and pages ---

void ExchangeLayer::chooseTab(Tab tab)
{
    for (int t = kAwardTab; t < kTabs; ++t) {
        // The chosen caption takes no touches, so tapping it again does not reload the tab. Calls
        // from code, such as the one on EVENT_EXCHANGE_PRIZE_SUCCEED, still do.
        if (auto label = find<engine::Widget>(kTabSpecs[t].label))
            label->setTouchEnabled(t != tab);
        if (m_tabs[t].panel)
            m_tabs[t].panel->setVisible(t == tab);
    }
    showHighlight(tab);
    if (m_tipBorder)
        m_tipBorder->setVisible(false);
    m_shown = tab;
    // Empty paging also blocks onListBottom(), which needs a current page, until the first page
    // has arrived. The list keeps its old rows until then, because it is onFirstPage() that clears
    // it.
    m_paging[tab] = {};
    mirrorPaging();
    setWaiting(tab, true);
    requestPage(tab, 1);
}

void ExchangeLayer::requestPage(Tab tab, int page)
{
    auto& api = theTmApiRequest();
    switch (tab) {
    case kAwardTab:
        api.requestAwardTicketList(page, _pageMax);
        break;
    case kPrizeTab:
        api.requestPrizeList(page, _pageMax);
        break;
    default:
        api.requestAwardRecord(page, _pageMax);
        break;
    }
}

// The store holds the numbers of the shown tab only, so a change of tab and a page added to the
// shown tab both have to pass through here. The next-page state is not copied.
void ExchangeLayer::mirrorPaging()
{
    auto& store = theHallDataMgr();
    const Paging shown = m_shown ? m_paging[*m_shown] : Paging{};
    store.TotalPageIndex = shown.total;
    store.CurPageIndex = shown.current;
    store.BefPageIndex = shown.before;
}

// Ends the waiting for either outcome, then shows a toast and returns true if the page cannot be
// used. The answer's own message is considered only when an answer arrived; otherwise the tab's
// fixed text is shown.
bool ExchangeLayer::pageFailed(Tab tab, const WebAnswer& answer)
{
    setWaiting(tab, false);
    if (answer.arrived && answer.isSuccess) // a success is always an object
        return false;
    ToastLayer::show(answer.arrived && !answer.isSuccess ? answer.messageOr(failureText(tab)) : std::string(failureText(tab)));
    return true;
}

void ExchangeLayer::onFirstPage(Tab tab, const WebAnswer& answer)
{
    // Cleared before the failure check, so a failed reload leaves an empty list and not old rows
    // that no longer match the reset paging.
    if (m_tabs[tab].list)
        m_tabs[tab].list->removeAllChildren();
    if (pageFailed(tab, answer))
        return;
    addRows(tab, answer, true);
}

void ExchangeLayer::onNextPage(Tab tab, const WebAnswer& answer)
{
    // A failed next page stops this tab's paging (its flag stays "asked") until it is chosen again.
    if (pageFailed(tab, answer))
        return;
    addRows(tab, answer, false);
}

// Shared by the tabs: the switch picks the parser and the tile builder, and fill() reads total,
// page and entries from whichever record type came. The row count is that of the entries received,
// even if a tile could not be built.
void ExchangeLayer::addRows(Tab tab, const WebAnswer& answer, bool firstPage)
{
    TabPage& page = m_tabs[tab];
    Paging& paging = m_paging[tab];
    size_t rows = 0;
    int64_t total = 0, current = 0;
    auto fill = [&](const auto& pageRecord, auto makeRow) {
        total = pageRecord.TotalNum;
        current = pageRecord.CurrentPageIndex;
        rows = pageRecord.Items.size();
        for (size_t i = 0; i < rows; ++i)
            if (auto row = makeRow(pageRecord.Items[i], i); row && page.list)
                page.list->addChild(row);
    };
    switch (tab) {
    case kAwardTab:
        fill(PrizeAnswers::awardPageOf(answer), [this](const AwardTemplate& a, size_t) { return awardTile(a); });
        break;
    case kPrizeTab:
        fill(PrizeAnswers::prizePageOf(answer), [this](const OwnedPrize& p, size_t) { return prizeTile(p); });
        break;
    default:
        fill(PrizeAnswers::recordPageOf(answer), [this](const ExchangeRecord& r, size_t i) { return recordRow(r, i % 2 == 1); });
        break;
    }
    // Only a first page sets the total. With 45 entries it becomes 3 pages with current 1, and
    // before stays empty from the reset. Page 2 then gives before 1, current 2 and next 2, which
    // lets onListBottom() ask again.
    if (firstPage) {
        paging.total = R::pageCount(total);
        paging.current = current;
        if (tab == kPrizeTab)
            if (auto notice = find("prize_panel/tip_text"))
                notice->setVisible(rows == 0);
    } else {
        paging.before = paging.current;
        paging.current = current;
        paging.next = 2;
    }
    // The answer may belong to a tab the player has left in the meantime. It still fills that
    // tab's own list but must not overwrite the shown tab's numbers.
    if (m_shown == tab)
        mirrorPaging();
    layOut(tab, rows);
}

// Needs the paging already updated, since the jump target depends on the current page. The jump
// brings the view to about where the new page's rows begin; the prize tab returns before it.
void ExchangeLayer::layOut(Tab tab, size_t rowsInPage)
{
    TabPage& page = m_tabs[tab];
    if (!page.list || !page.itemTemplate)
        return;
    switch (tab) {
    case kAwardTab:
        GameClientLibUtil::alignItemsWithAverage(*page.list, *page.itemTemplate, "Horizontally", 4, 10.f);
        break;
    case kPrizeTab:
        GameClientLibUtil::alignItemsWithAverage(*page.list, *page.itemTemplate, "Horizontally", 4, 1.f);
        return;
    default:
        GameClientLibUtil::alignItemsWithAverage(*page.list, *page.itemTemplate, "Horizontally", 1, 0.f, 1.f);
        break;
    }
    page.list->jumpToPercentVertical(R::scrollPercent(rowsInPage, m_paging[tab].current.value_or(1)));
}

void ExchangeLayer::onListBottom(Tab tab)
{
    Paging& paging = m_paging[tab];
    // Asks only if a page is known, its number differs from the one before, more pages remain and
    // no request is pending. On page 1 of 3 it asks for page 2 and sets next to 1, so further
    // bottom events do nothing until onNextPage() has added the page.
    if (!paging.current || !paging.total || paging.before == paging.current || *paging.current >= *paging.total
        || paging.next == 1)
        return;
    setWaiting(tab, true);
    paging.next = 1;
    requestPage(tab, int(*paging.current + 1));
}

// --- rows ---

engine::NodePtr ExchangeLayer::awardTile(const AwardTemplate& award)
{
    const auto& templ = m_tabs[kAwardTab].itemTemplate;
    if (!templ)
        return nullptr;
    auto tile = engine::NodeCloner::clone(*templ);
    setText(tile, "name_text", award.PrizeName);
    const R::AwardLook look = R::awardLook(theHallResourceReaders().getAwardJson(), award.PrizeTemplateId, award.PrizeType);
    setImage(tile, "icon_img", look.image);
    show(tile, "label_img", look.hot);
    // Stock and permission are separate. An award in stock that may not be drawn keeps its price
    // but cannot be clicked; one out of stock also loses the price and gets its own disabled
    // image.
    const bool inStock = award.StockStatus != 0;
    const bool enabled = award.AllowDraw != 0 && inStock;
    auto buy = part<engine::Button>(tile, "buy_btn");
    if (buy) {
        buy->setEnabled(enabled);
        // The award is captured by value, so a click does not depend on the parsed page still
        // existing.
        buy->addClickEventListener([this, award](engine::Widget&) { onAwardTileClick(award); });
        if (!inStock)
            buy->loadTextureDisabled(kLowStocksImage);
    }
    if (auto background = part<engine::Widget>(tile, "item_bg")) {
        background->setTouchEnabled(enabled);
        if (enabled)
            background->addClickEventListener([this, award](engine::Widget&) { onAwardTileClick(award); });
    }
    // All price parts start hidden, whatever the template shows, so an award out of stock needs no
    // further step. In stock, unit 0 adds one sign, unit 1 the other, and another unit neither.
    for (const char* name : {"price_text", "shop_img", "wan_img", "yi_img"})
        show(tile, name, false);
    if (inStock) {
        const auto price = TextUtil::wealthConvertion(award.ExchangePrice);
        setText(tile, "price_text", price.text());
        show(tile, "price_text", true);
        show(tile, "shop_img", true);
        show(tile, "wan_img", price.unit == 0);
        show(tile, "yi_img", price.unit == 1);
    }
    return tile;
}

engine::NodePtr ExchangeLayer::prizeTile(const OwnedPrize& prize)
{
    const auto& templ = m_tabs[kPrizeTab].itemTemplate;
    if (!templ)
        return nullptr;
    auto tile = engine::NodeCloner::clone(*templ);
    setText(tile, "name_text", prize.PrizeName);
    setText(tile, "number_text", "/" + std::to_string(prize.PrizeNum));
    setImage(tile, "icon_img", R::prizeImage(theHallResourceReaders().getPrizeJson(), prize.PrizeTemplateId));
    for (const char* name : {"item_bg", "exchange_btn"})
        if (auto widget = part<engine::Widget>(tile, name)) {
            widget->setTouchEnabled(true);
            widget->addClickEventListener([this, prize](engine::Widget&) { onOwnedPrizeClick(prize); });
        }
    return tile;
}

engine::NodePtr ExchangeLayer::recordRow(const ExchangeRecord& record, bool striped)
{
    const auto& templ = m_tabs[kRecordTab].itemTemplate;
    if (!templ)
        return nullptr;
    auto row = engine::NodeCloner::clone(*templ);
    // The row index restarts with each page, but a full page has 20 rows, an even number, so the
    // alternation runs on across pages. A striped row has its background made fully transparent.
    if (striped)
        if (auto background = part(row, "item_bg"))
            background->setOpacity(0);
    setText(row, "prize_name_text", record.PrizeName);
    setText(row, "exchange_time_text", TextUtil::localTimeText(record.PrizeExchangeTime, "%Y-%m-%d %X"));
    // Any other status keeps the image that came with the template.
    if (record.PrizeStatus == 1)
        if (auto result = part<engine::ImageView>(row, "examine_result_img"))
            result->loadTexture(kGrantImage);
    // Touches that the row does not swallow can go on to what lies beneath it, such as the
    // scrolling list.
    if (auto widget = std::dynamic_pointer_cast<engine::Widget>(row))
        widget->setSwallowTouches(false);
    return row;
}

// --- exchanging ---

void ExchangeLayer::onAwardTileClick(const AwardTemplate& award)
{
    // Kept here because the later exchange event carries only the template id; startExchange()
    // reads price, name and kind from these fields. The detail is opened with an empty prize id,
    // as the award is not owned yet.
    _awardExchangePrice = award.ExchangePrice;
    _awardExchangeName = award.PrizeName;
    _awardExchangeType = award.PrizeType;
    auto detail = theModuleRegistry().create<PrizeDetailScreen>(std::string(UIBehave) + ".ui.PrizeDetailLayer",
                                                               std::optional<int64_t>{}, award.PrizeTemplateId);
    if (!detail)
        return;
    detail->showWithAward();
    detail->setPrizeTicket(award.ExchangePrice);
    addChild(nodeOf(detail));
}

void ExchangeLayer::onOwnedPrizeClick(const OwnedPrize& prize)
{
    theAudioMgr().playClick();
    // Without a prize id the click plays its sound and opens nothing.
    if (!prize.PrizeId)
        return;
    auto detail = theModuleRegistry().create<PrizeDetailScreen>(std::string(UIBehave) + ".ui.PrizeDetailLayer",
                                                               prize.PrizeId, prize.PrizeTemplateId);
    if (detail)
        addChild(nodeOf(detail));
}

// Checks in order: a template id, enough tickets, a bound phone where the kind asks for one, and
// last the player's consent. Owning exactly the price is enough.
void ExchangeLayer::startExchange(int64_t templateId)
{
    if (templateId == 0)
        return;
    if (host::theMyself().GetAwardTicket() < _awardExchangePrice) {
        ToastLayer::show(ClientString::STRING_AWARD_TICKET_NOT_ENOUGH);
        return;
    }
    // An unset kind counts as 0, which needs a bound phone and leads to the address form. The
    // consent callback copies the value, so a later tile click cannot change the kind of an
    // exchange that awaits its answer.
    const int64_t kind = _awardExchangeType.value_or(0);
    // The box may be answered after this layer has gone, so the callbacks ask this watch before
    // they touch a member.
    auto alive = lifetime().watch();
    if (R::needsBoundPhone(kind) && !boundPhone()) {
        host::MessageBoxLayer::show(std::string(ClientString::STRING_TIP_BIND_MOBILE), HallConstants::MSGBOX_TYPE_OK_CANCEL,
                                    [this, alive, templateId](host::MessageBoxLayer& box) {
                                        if (!alive.alive() || box.getResult() != HallConstants::MSGBOX_RESULT_OK)
                                            return;
                                        _awardExchangeId = templateId;
                                        auto bind = requireHall<BindMobileScreen>("ui.BindMobileLayer");
                                        auto scene = engine::Director::instance().getRunningScene();
                                        if (!bind || !scene)
                                            return;
                                        bind->showWithExchange();
                                        scene->addChild(nodeOf(bind));
                                    });
        return;
    }
    std::string text(ClientString::STRING_WHETHER_EXCHANGE_AWARD);
    engine::replaceAll(text, "$awardCount$", std::to_string(_awardExchangePrice));
    engine::replaceAll(text, "$awardName$", _awardExchangeName);
    host::MessageBoxLayer::show(text, HallConstants::MSGBOX_TYPE_OK_CANCEL, [this, alive, templateId, kind](host::MessageBoxLayer& box) {
        if (!alive.alive() || box.getResult() != HallConstants::MSGBOX_RESULT_OK)
            return;
        // Set before the exchange goes on, since onExchangeAnswer() finds the reward image by this
        // id and shows no reward without it.
        _awardExchangeId = templateId;
        // Kind 0 sends no request from here; the address form opens with the template id instead.
        // The other kinds request the exchange at once.
        if (kind == 0) {
            auto form = theModuleRegistry().create<AddresseeInfoScreen>(std::string(UIBehave) + ".ui.AddresseeInfoLayer", templateId);
            if (form)
                addChild(nodeOf(form));
            return;
        }
        theTmApiRequest().requestAwardTicket2(templateId);
    });
}

void ExchangeLayer::onExchangeAnswer(const WebAnswer& answer)
{
    if (!answer.arrived || !answer.isSuccess) {
        ToastLayer::show(answer.messageOr(ClientString::STRING_REQUEST_AWARD_FAID));
        return;
    }
    ToastLayer::show(ClientString::STRING_EXCHANGE_SUCCEED);
    // On success the reward is built from the remembered id and name, not from the answer. If
    // either is missing, the toast is all the player sees.
    if (!_awardExchangeId || _awardExchangeName.empty())
        return;
    RewardList rewards;
    GameClientLibUtil::rewardConfig(rewards, 1, R::awardImage(theHallResourceReaders().getAwardJson(), *_awardExchangeId),
                                    _awardExchangeName, false);
    auto popUp = theModuleRegistry().create<RewardsScreen>(std::string(UIBehave) + ".ui.ReceiveRewardsLayer", std::move(rewards),
                                                           std::optional<engine::Color4B>{});
    if (popUp)
        addChild(nodeOf(popUp));
}

void ExchangeLayer::onRewardsDismissed()
{
    // An unset kind also differs from 0, so the offer to go to the prize tab comes only for an
    // award known to be of kind 0. This is stricter than startExchange(), which treats unset as 0.
    if (_awardExchangeType != 0)
        return;
    std::string text(ClientString::STRING_EXCHANGE_TO_PRIZE);
    engine::replaceAll(text, "$prizeName$", _awardExchangeName);
    auto alive = lifetime().watch();
    host::MessageBoxLayer::show(text, HallConstants::MSGBOX_TYPE_OK_CANCEL, [this, alive](host::MessageBoxLayer& box) {
        if (alive.alive() && box.getResult() == HallConstants::MSGBOX_RESULT_OK)
            chooseTab(kPrizeTab);
    });
}

// --- waiting, touches, closing ---

void ExchangeLayer::setWaiting(Tab tab, bool on)
{
    // One waiting layer serves all tabs: switching on while one stands keeps it where it is, and
    // without a panel none is made.
    if (on && !_waitingLayer && m_tabs[tab].panel) {
        auto& panel = m_tabs[tab].panel;
        _waitingLayer = host::WaitingLayer::create();
        _waitingLayer->setAnchorPoint({0, 0});
        // Puts the layer's lower left corner at the world origin, whatever the panel's own offset.
        _waitingLayer->setPosition(panel->convertToNodeSpace({0, 0}));
        panel->addChild(_waitingLayer, kWaitingZ);
    } else if (!on && _waitingLayer) {
        _waitingLayer->removeFromParent();
        _waitingLayer.reset();
    }
}

void ExchangeLayer::onTouchEnded(engine::Touch& touch, engine::Event& /*event*/)
{
    const engine::Vec2 at = touch.getLocation();
    // While the tip is open, a touch concerns only the tip: outside it hides the tip, inside it
    // does nothing, and neither closes the layer.
    if (m_tipBorder && m_tipBorder->isVisible()) {
        if (!m_tipBorder->getWorldBoundingBox().containsPoint(at))
            m_tipBorder->setVisible(false);
        return;
    }
    // A touch on either body node keeps the layer open, and one outside both closes it. A node the
    // layout lacks does not count as touched.
    for (const char* body : {"bg_img", "btn_bg_img"})
        if (auto node = _rootNode ? _rootNode->findDescendantByName(body) : nullptr)
            if (node->getWorldBoundingBox().containsPoint(at))
                return;
    onClose();
}

void ExchangeLayer::onExit()
{
    // The templates have no parent node, so the pages' own pointers are let go here. Afterwards
    // the tile builders give null and layOut() returns early.
    for (auto& page : m_tabs)
        page.itemTemplate.reset();
}

void ExchangeLayer::onClose()
{
    // Any tab would do here, since switching off ignores which panel holds the waiting layer.
    closeOnce(true, [this] { setWaiting(kAwardTab, false); });
}

} // namespace hall
