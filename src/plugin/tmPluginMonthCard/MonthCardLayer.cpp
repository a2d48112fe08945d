/*
 * Runs a dialog that asks the server for the player's month-card state and shows the held card,
 * the cards on sale or a message. Requests go out through theTmApiRequest and their answers come
 * back as hall events, so each step continues in a handler registered by listenToAnswers. The
 * handlers build their cells from templates that onCreate takes out of the layout beforehand.
 * m_paying marks a payment begun on this page and lets handleIAPPlugin ignore the others. A
 * successful payment or a dismissed reward pop-up starts the cycle again with requestState.
 */
#include "plugin/tmPluginMonthCard/MonthCardLayer.h"

#include <cmath>
#include <cstdio>

#include "engine/base/Director.h"
#include "engine/base/TextReplace.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/actions/Timeline.h"
#include "engine/ui/NodeCloner.h"
#include "engine/nodes/Scene.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileUtils.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "hall/mgrs/GameClientLibUtil.h"
#include "hall/common/HallLog.h"
#include "hall/config/AnalyticsEventIds.h"
#include "hall/config/ClientString.h"
#include "hall/config/HallConstants.h"
#include "hall/core/TmApiRequest.h"
#include "hall/common/ModuleRegistry.h"
#include "hall/mgrs/AudioMgr.h"
#include "hall/mgrs/HallEventMgr.h"
#include "hall/mgrs/HallEventType.h"
#include "hall/mgrs/PayEventMgr.h"
#include "hall/ui/PayResultPresenter.h"
#include "hall/ui/ToastLayer.h"
#include "host/AnalyticsMgr.h"
#include "host/HostObjects.h"
#include "host/ItemPrototype.h"
#include "host/ObjectMgr.h"
#include "host/WaitingLayer.h"

namespace plugin {

namespace {

namespace S = hall::ClientString;
namespace C = hall::HallConstants;

constexpr const char* kDefaultPicture = "images/Package3/default.png";

// Ties a card's name to its two pictures. cardPictures compares the name for exact equality, so a
// card whose name differs in any character from the text constant gets the plain picture.
struct CardLook {
    std::string_view name;
    const char* title;
    const char* content;
};

const CardLook kCards[] = {
    {S::STRING_MONTHCARD_HUANGJIN, "images/MonthCard3/huangjinzi.png", "images/MonthCard3/yk_huangjin.png"},
    {S::STRING_MONTHCARD_BAIYIN, "images/MonthCard3/baiyinzi.png", "images/MonthCard3/yk_baiyin.png"},
    {S::STRING_MONTHCARD_QINGTONG, "images/MonthCard3/qingtongzi.png", "images/MonthCard3/yk_qingtong.png"},
};
constexpr const char* kPlainCard = "images/MonthCard3/yuekazi.png";

struct GiftLook {
    int type;
    const char* picture;
};

constexpr GiftLook kGifts[] = {
    {0, "images/Task3/wealth.png"},
    {4, "images/Task3/ticket.png"},
    {10, "images/Lottery3/lucky_bag_img.png"},
    {11, "images/Task3/diamond.png"},
};
// Has no entry in kGifts because its picture depends on the item: giftPicture sends this type to
// itemPicture together with the item's id.
constexpr int kItemGift = 2;

std::string itemPicture(int64_t itemId)
{
    // The range is checked before the cast to 32 bits, which would otherwise wrap 4294967297 round
    // to item 1. The prototypes come from the host, so without one there is nothing to look up.
    if (itemId < 0 || itemId > int64_t(UINT32_MAX) || !host::hostExists())
        return kDefaultPicture;
    auto item = host::theObjectMgr().FindItemPrototype(static_cast<uint32_t>(itemId));
    if (!item)
        return kDefaultPicture;
    char path[32];
    // Image 7 gives "items/img/007.png". Longer numbers are not cut, and even ten digits take only
    // 25 of the 32 bytes, the end mark included.
    std::snprintf(path, sizeof path, "items/img/%03u.png", item->imageId);
    return engine::FileUtils::instance().isFileExist(path) ? std::string(path) : std::string(kDefaultPicture);
}

void setPicture(const std::shared_ptr<engine::ImageView>& view, const std::string& path)
{
    if (!view)
        return;
    view->ignoreContentAdaptWithSize(true);
    view->loadTexture(path);
}

template <class T>
std::shared_ptr<T> partOf(const engine::NodePtr& under, std::string_view path)
{
    // A null parent and a node of another type both come back as null, so callers need a single
    // check.
    return std::dynamic_pointer_cast<T>(under ? under->findDescendantByPath(path) : nullptr);
}

void setText(const engine::NodePtr& under, std::string_view path, const std::string& text)
{
    if (auto label = partOf<engine::Text>(under, path))
        label->setString(text);
    else
        hall::hallWarn("MonthCardLayer: a cell has no " + std::string(path));
}

} // namespace

MonthCardLayer::MonthCardLayer(Key key) : DialogBase(key) { setName("MonthCardLayer"); }

std::shared_ptr<MonthCardLayer> MonthCardLayer::create() { return make<MonthCardLayer>(); }

MonthCardLayer::CardPictures MonthCardLayer::cardPictures(std::string_view name)
{
    for (const CardLook& card : kCards)
        if (card.name == name)
            return {card.title, card.content};
    return {kPlainCard, kPlainCard};
}

std::string MonthCardLayer::giftPicture(int itemType, int64_t itemParam)
{
    if (itemType == kItemGift)
        return itemPicture(itemParam);
    for (const GiftLook& gift : kGifts)
        if (gift.type == itemType)
            return gift.picture;
    return kDefaultPicture;
}

std::string MonthCardLayer::wealthText(int64_t wealth)
{
    // Adding 9999 before the division rounds a positive amount up: 10001 becomes 20000 / 10000 =
    // 2. A negative one is divided as a positive number and negated, which drops the remainder, so
    // -10001 gives -1 and -9999 gives 0.
    const int64_t tenThousands = wealth > 0 ? (wealth + 9999) / 10000 : -((-wealth) / 10000);
    return std::to_string(tenThousands) + std::string(S::STRING_MONTHCARD_WAN);
}

std::string MonthCardLayer::rewardLine(std::string_view dailyText, int64_t daily, const std::vector<hall::MonthCardGift>& items)
{
    std::string line(dailyText);
    // The placeholder is filled before the items are appended, so an item's name is never searched
    // for it. An item "A" with ItemNum 3 adds "+Ax3".
    engine::replaceAll(line, "$daily$", std::to_string(daily));
    for (const hall::MonthCardGift& item : items)
        line += "+" + item.ItemName + "x" + std::to_string(item.ItemNum);
    return line;
}

std::optional<std::vector<float>> MonthCardLayer::rowPositions(size_t count, float cellWidth, float viewWidth)
{
    const float n = static_cast<float>(count);
    // No cells is an empty row, not a failure to fit: the caller takes nullopt as the order to
    // scroll.
    if (count == 0 || n * cellWidth > viewWidth)
        return count == 0 ? std::optional<std::vector<float>>(std::vector<float>{}) : std::nullopt;
    // Centres the cells together with the gaps between them. Two cells of 200 in a view of 600
    // leave 600 - 400 - 50 = 150, so the first starts at 75 and the second at 75 + 250 = 325.
    const float first = std::floor((viewWidth - n * cellWidth - (n - 1) * kCellGap) / 2);
    std::vector<float> xs;
    for (size_t i = 0; i < count; ++i)
        xs.push_back(first + static_cast<float>(i) * (cellWidth + kCellGap));
    return xs;
}

void MonthCardLayer::layoutScrollView(engine::ScrollView& view, const engine::Node& cellTemplate, float y)
{
    // The row is measured from the children already in the view, so callers add all their cells
    // before calling this.
    const auto& cells = view.getChildren();
    const auto row = rowPositions(cells.size(), cellTemplate.getContentSize().width, view.getContentSize().width);
    if (!row) {
        view.setDirection(engine::ScrollView::Direction::Horizontal);
        // The lists are reused from answer to answer, and an earlier row that fitted has turned
        // touch off.
        view.setTouchEnabled(true);
        hall::GameClientLibUtil::alignItemsWithAverage(view, cellTemplate, "Vertically", 1);
        return;
    }
    // Puts the inner container back to the view's own size and origin, since an earlier, scrolling
    // layout of the same view can have left it wider or moved.
    view.setInnerContainerSize(view.getContentSize());
    view.setInnerContainerPosition({0, 0});
    for (size_t i = 0; i < cells.size(); ++i) {
        // The computed positions are left edges, so each cell is anchored at its lower left
        // corner.
        cells[i]->setAnchorPoint({0, 0});
        cells[i]->setPosition((*row)[i], y);
    }
    view.setScrollBarEnabled(false);
    view.setTouchEnabled(false);
}

// The order matters: widgets and templates are looked up in the loaded layout, and the listeners
// come last so that an answer finds both in place.
void MonthCardLayer::onCreate()
{
    loadLayout(kLayout);
    findWidgets();
    takeTemplates();
    if (auto decoration = engine::LayoutLoader::loadTimeline(kLayout); decoration && _rootNode) {
        _rootNode->runAction(decoration);
        decoration->gotoFrameAndPlay(0, true);
    }
    if (m_collectView)
        m_collectView->setVisible(false);
    if (m_message)
        m_message->setVisible(false);
    listenToAnswers();
}

// A widget that the layout lacks stays null here, which is why the other methods test these
// members before using them.
void MonthCardLayer::findWidgets()
{
    m_panel = find("bg_img");
    m_purchaseView = find("bg_img/purchase_view");
    m_collectView = find("bg_img/collect_view");
    m_message = find<engine::Text>("bg_img/message_text");
    m_cardList = find<engine::ScrollView>("purchase_view/card_list");
    m_rewardList = find<engine::ScrollView>("collect_view/reward_list");
    m_rewardLine = find<engine::Text>("collect_view/reward_text");
    m_cardTitle = find<engine::ImageView>("collect_view/card_title_img");
    m_days = find<engine::Text>("collect_view/days_text");
    m_receiveBtn = find<engine::Button>("collect_view/receive_btn");
    m_receivedText = find("collect_view/received_text");
    if (m_receiveBtn)
        m_receiveBtn->addClickEventListener([this](engine::Widget&) { onReceiveMonthCardClick(); });
    if (auto close = find<engine::Button>("bg_img/close_btn"))
        close->addClickEventListener([this](engine::Widget&) { onClose(); });
}

// The cell templates leave the layout; cells are copies of them.
void MonthCardLayer::takeTemplates()
{
    for (auto [slot, path] : {std::pair{&m_cardTemplate, "bg_img/card_cell"}, std::pair{&m_rewardTemplate, "bg_img/reward_cell"}}) {
        // Without this cell the slot stays null, and showCard or addCardCell then adds no cells to
        // its list.
        auto cell = find(path);
        if (!cell)
            continue;
        *slot = engine::NodeCloner::clone(*cell);
        (*slot)->setVisible(true);
        // Removed only after it has been cloned; from here on the page's copy is the one that
        // cells are made from.
        cell->removeFromParent();
    }
}

void MonthCardLayer::listenToAnswers()
{
    namespace E = hall::HallEventType;
    listen(E::EVENT_MONTH_CARD_STATE, [this](const hall::WebAnswerOf<hall::MonthCardStateAnswer>& a) { handleMonthCardState(a); });
    listen(E::EVENT_MONTH_CARD_RECEIVE,
           [this](const hall::WebAnswerOf<hall::MonthCardReceiveAnswer>& a) { handleMonthCardReceive(a); });
    listen(E::EVENT_MONTH_CARD_RECHARGE_LIST,
           [this](const hall::WebAnswerOf<hall::MonthCardListAnswer>& a) { handleMonthCardList(a); });
    listen(E::EVENT_RECEIVE_REWARD_BTN_CLICK, [this] { handleReceiveReward(); });
    listen(E::EVENT_IAP_PLUGIN_CALL_BACK, [this](int code, const hall::PayMessage& message, const std::string& plugin) {
        handleIAPPlugin(code, message, plugin);
    });
}

void MonthCardLayer::onEnter()
{
    DialogBase::onEnter();
    // The first request is sent from the callback handed to the animation, not directly on
    // entering.
    showEnterAnimation(_rootNode, [this] { requestState(); });
}

void MonthCardLayer::onExit()
{
    // Leaving with a request still open would otherwise keep the waiting layer up, as its answer
    // may come too late to take it down.
    showWaiting(false);
    DialogBase::onExit();
}

void MonthCardLayer::requestState()
{
    showWaiting(true);
    hall::theTmApiRequest().requestMonthCardState();
}

// Each part is compared with the same value, so showing one hides the other two, and Loading would
// hide all three.
void MonthCardLayer::show(View view)
{
    m_view = view;
    if (m_purchaseView)
        m_purchaseView->setVisible(view == View::Purchase);
    if (m_collectView)
        m_collectView->setVisible(view == View::Collect);
    if (m_message)
        m_message->setVisible(view == View::Message);
}

void MonthCardLayer::showWaiting(bool show)
{
    if (m_panel)
        hall::theGameClientLibUtil().showWaitingLayer(*m_panel, show);
}

void MonthCardLayer::handleMonthCardState(const hall::WebAnswerOf<hall::MonthCardStateAnswer>& answer)
{
    showWaiting(false);
    if (m_purchaseView)
        m_purchaseView->setVisible(false);
    // This handler runs again after every payment and reward pop-up, so the old cells go first;
    // otherwise showCard would add the new ones behind them.
    if (m_rewardList)
        m_rewardList->removeAllChildren();
    // A failed request is not "no card": offering cards then could sell a second one.
    if (!answer.arrived || !answer.isSuccess) {
        showMessage(answer.messageOr(S::STRING_MONTHCARD_DATA_FAILED));
        return;
    }
    // A successful answer without a card means the player holds none, and the page goes on to the
    // cards on sale.
    if (answer.record.MonthCard)
        showCard(answer.record);
    else
        requestMonthCardList();
}

void MonthCardLayer::showCard(const hall::MonthCardStateAnswer& state)
{
    // The caller must have checked that MonthCard holds a value; it is dereferenced here without a
    // test.
    const hall::MonthCardInfo& card = *state.MonthCard;
    show(View::Collect);
    if (m_rewardList && m_rewardTemplate) {
        // The first cell is the template as it stands, with no picture set, and the items follow
        // it: two items make three cells.
        m_rewardList->addChild(engine::NodeCloner::clone(*m_rewardTemplate));
        for (const hall::MonthCardGift& item : card.GivePackage.Items) {
            auto cell = engine::NodeCloner::clone(*m_rewardTemplate);
            setPicture(partOf<engine::ImageView>(cell, "reward_img"), giftPicture(item.ItemType, item.ItemParam));
            m_rewardList->addChild(cell);
        }
        layoutScrollView(*m_rewardList, *m_rewardTemplate, kRewardRowY);
    }
    if (m_rewardLine)
        m_rewardLine->setString(rewardLine(S::STRING_MONTHCARD_DAILYWEALTH2, card.DailyReturnWealth, card.GivePackage.Items));
    setPicture(m_cardTitle, cardPictures(card.Name).title);
    if (m_days) {
        std::string days(S::STRING_MONTHCARD_DAYS);
        engine::replaceAll(days, "$days$", std::to_string(state.Days));
        m_days->setString(days);
    }
    // The button and the received text take opposite values, so exactly one of them is switched
    // on.
    if (m_receiveBtn)
        m_receiveBtn->setVisible(!state.HasReceived);
    if (m_receivedText)
        m_receivedText->setVisible(state.HasReceived);
}

void MonthCardLayer::requestMonthCardList()
{
    // The view changes before the request is sent, so view() already says Purchase while the
    // answer is awaited.
    show(View::Purchase);
    showWaiting(true);
    hall::theTmApiRequest().requestMonthCardList();
}

void MonthCardLayer::handleMonthCardList(const hall::WebAnswerOf<hall::MonthCardListAnswer>& answer)
{
    showWaiting(false);
    if (m_cardList)
        m_cardList->removeAllChildren();
    // A successful answer without a list counts as a failure, while an empty list does not: it
    // shows the purchase view with no cells.
    if (!answer.arrived || !answer.isSuccess || !answer.record.MonthCardItem) {
        // The answer's own message is considered only when an answer arrived at all; otherwise the
        // fixed text is used.
        showMessage(answer.arrived ? answer.messageOr(S::STRING_MONTHCARD_DATA_FAILED) : std::string(S::STRING_MONTHCARD_DATA_FAILED));
        return;
    }
    show(View::Purchase);
    for (const hall::MonthCardInfo& card : *answer.record.MonthCardItem)
        addCardCell(card);
    if (m_cardList && m_cardTemplate)
        layoutScrollView(*m_cardList, *m_cardTemplate, 0);
}

void MonthCardLayer::addCardCell(const hall::MonthCardInfo& card)
{
    if (!m_cardList || !m_cardTemplate)
        return;
    auto cell = engine::NodeCloner::clone(*m_cardTemplate);
    const CardPictures pictures = cardPictures(card.Name);
    setPicture(partOf<engine::ImageView>(cell, "title_img"), pictures.title);
    if (auto content = partOf<engine::ImageView>(cell, "content_img")) {
        setPicture(content, pictures.content);
        auto shine = engine::Node::create();
        shine->setName("card_ani");
        // The animation is loaded into a node of its own, which joins the card only if loading
        // worked. A card without it is still complete and can be bought.
        if (engine::LayoutLoader::embed(*shine, kCardAnimation)) {
            content->addChild(shine);
            if (auto timeline = engine::Timeline::embeddedIn(*shine))
                timeline->gotoFrameAndPlay(0, true);
        }
    }
    setText(cell, "wealth_text", wealthText(card.Wealth));
    setText(cell, "daily_text", rewardLine(S::STRING_MONTHCARD_DAILYWEALTH, card.DailyReturnWealth, card.GivePackage.Items));
    setText(cell, "price_text", hall::numberText(card.Price));
    if (auto buy = partOf<engine::Button>(cell, "buy_btn"))
        buy->addClickEventListener([this, card](engine::Widget&) { onMonthCardItemClick(card); });
    m_cardList->addChild(cell);
}

void MonthCardLayer::showMessage(const std::string& text)
{
    show(View::Message);
    if (m_message)
        m_message->setString(text);
}

void MonthCardLayer::onReceiveMonthCardClick()
{
    hall::theAudioMgr().playClick();
    showWaiting(true);
    hall::theTmApiRequest().requestMonthCardReceive();
}

void MonthCardLayer::handleMonthCardReceive(const hall::WebAnswerOf<hall::MonthCardReceiveAnswer>& answer)
{
    showWaiting(false);
    // A failed collection closes the whole page after the toast, unlike a failed state request,
    // which leaves it open with a message.
    if (!answer.arrived || !answer.isSuccess) {
        hall::ToastLayer::show(S::STRING_MONTHCARD_RECEIVE_FAILED);
        onClose();
        return;
    }
    hall::RewardList rewards;
    // The daily wealth is the first reward and the card's items follow. When the answer carries no
    // card, the pop-up shows the wealth alone.
    hall::GameClientLibUtil::rewardConfig(rewards, answer.record.DailyWealth, "images/Task3/wealth.png",
                                          std::string(S::STRING_SCORE_TYPE_WEALTH), false);
    if (answer.record.MonthCard)
        for (const hall::MonthCardGift& item : answer.record.MonthCard->GivePackage.Items)
            hall::GameClientLibUtil::rewardConfig(rewards, item.ItemNum, giftPicture(item.ItemType, item.ItemParam), item.ItemName,
                                                  false);
    auto scene = engine::Director::instance().getRunningScene();
    auto popUp = hall::nodeOf(hall::theModuleRegistry().create<hall::RewardsScreen>(
        std::string(hall::UIBehave) + ".ui.ReceiveRewardsLayer", rewards, std::nullopt));
    // The pop-up goes into the running scene, not into this page. The collect button is not
    // updated here: dismissing the pop-up raises the event that leads through handleReceiveReward
    // to a new state request.
    if (popUp && scene)
        scene->addChild(popUp);
}

// Any reward pop-up dismissed while the page is open, another screen's too.
void MonthCardLayer::handleReceiveReward() { requestState(); }

void MonthCardLayer::onMonthCardItemClick(const hall::MonthCardInfo& card)
{
    hall::theAudioMgr().playClick();
    // On Windows the click makes its sound and ends here, before any payment starts.
    if (engine::Application::instance().getTargetPlatform() == engine::TargetPlatform::Windows)
        return;
    pay(hall::RechargeProduct{.id = card.RechargeId, .name = card.Name, .price = card.Price});
}

void MonthCardLayer::pay(const hall::RechargeProduct& product)
{
    auto& payments = hall::thePayEventMgr();
    // The plug-ins have to be loaded before they are counted below.
    payments.loadIAPPlugins();
    // Set before payInPlugin, so that a result reported during that very call is not taken for
    // another screen's.
    m_paying = true;
    // Only a single plug-in is used directly. With none or with several the chooser opens instead.
    if (payments.getIAPCount() == 1) {
        host::WaitingLayer::show(true);
        payments.payInPlugin(product, payments.getIAPPlugins()[0]);
        return;
    }
    // A second press on a buy button would otherwise stack another chooser on the first.
    removeChooser();
    auto chooser = hall::nodeOf(hall::theModuleRegistry().create<hall::RechargePayScreen>(
        std::string(hall::UIBehave) + ".ui.RechargePayLayer", product, std::optional<hall::RechargeProduct>()));
    if (!chooser)
        return;
    addChild(chooser, 10);
    // Held weakly because the page's child list keeps it alive; once it has been removed and
    // released, removeChooser finds nothing to do.
    m_chooser = chooser;
}

void MonthCardLayer::removeChooser()
{
    if (auto chooser = m_chooser.lock())
        chooser->removeFromParent();
    m_chooser.reset();
}

void MonthCardLayer::handleIAPPlugin(int code, const hall::PayMessage&, const std::string&)
{
    // Another screen's payment is that screen's to present.
    if (!m_paying)
        return;
    // Taken down for every result of this page's payment, one still in progress included; pay put
    // it up for the single plug-in.
    host::WaitingLayer::show(false);
    if (code == C::kPaySuccess) {
        // Cleared before the new state request, so a further result counts as another screen's
        // until pay runs again.
        m_paying = false;
        hall::ToastLayer::show(S::STRING_PAY_SUCCESS);
        removeChooser();
        requestState();
        return;
    }
    // Not a final result: m_paying stays set so that the one that follows is still handled here.
    if (code == C::kPayNowPaying) {
        hall::ToastLayer::show(S::STRING_PAY_NOW_PAYING);
        return;
    }
    // Any other code ends the payment but leaves an open chooser in place; only success removes
    // it.
    m_paying = false;
    // Only kPayFail is logged; the remaining codes just show their text.
    if (code == C::kPayFail && host::hostExists())
        host::theAnalyticsMgr().LogEvent(std::string(hall::ANALYTICS_EVENT_ID_RECHARGE_FAILED), "recharge_layer", 0);
    const std::string_view text = hall::PayResultPresenter::codeText(code);
    // A code without a text of its own falls back to the general failure text.
    hall::ToastLayer::show(text.empty() ? S::STRING_PAY_FAIL : text);
}

void MonthCardLayer::onClose()
{
    // Reached from the close button and from a failed collection alike. The waiting layer comes
    // down in the callback given to closeOnce, and onExit hides it as well.
    closeOnce(true, [this] { showWaiting(false); });
}

} // namespace plugin
