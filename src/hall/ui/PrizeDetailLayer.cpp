/*
 * Shows the details of one prize the player owns or, in award mode, of one on offer, and starts
 * its exchange. Creation hides the fields that depend on an answer; showWithAward may then switch
 * the mode, and the request goes out when the enter animation ends. The mode selects both the
 * request and what the exchange button does. The prize answer is also kept in the shared hall
 * data, from where the exchange step hands it to the claim dialog.
 */
#include "hall/ui/PrizeDetailLayer.h"

#include "engine/base/Director.h"
#include "engine/base/Touch.h"
#include "engine/nodes/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "hall/mgrs/GameClientLibUtil.h"
#include "hall/common/TextUtil.h"
#include "hall/config/HallResourceReaders.h"
#include "hall/core/TmApiRequest.h"
#include "hall/common/WebAnswer.h"
#include "hall/common/ModuleRegistry.h"
#include "hall/mgrs/AudioMgr.h"
#include "hall/mgrs/HallDataMgr.h"
#include "hall/mgrs/HallEventMgr.h"
#include "hall/mgrs/HallEventType.h"
#include "hall/ui/ExchangeRules.h"
#include "host/HostObjects.h"
#include "host/Myself.h"

namespace hall {

namespace E = HallEventType;

namespace {

// The fields that stay hidden until an answer fills them.
constexpr const char* kAnswerFields[] = {"name_text", "number_text", "expire_text", "detail_text",
                                         "stock_label",  "stock_text", "prize_img",  "ticket_panel"};

// An answer worth showing: it came and it succeeded (so it is an object with something in it).
bool usable(const WebAnswer& answer) { return answer.arrived && answer.isSuccess; }

int64_t deviceNow()
{
    // A clock set on the shared utility object takes precedence over the engine's wall clock.
    auto& util = theGameClientLibUtil();
    return util.now ? util.now() : engine::Director::instance().getWallClock().unixTime();
}

} // namespace

PrizeDetailLayer::PrizeDetailLayer(Key key, std::optional<int64_t> prizeId, int64_t templateId)
    : DialogBase(key), m_prizeId(prizeId), m_templateId(templateId)
{
}

std::shared_ptr<PrizeDetailLayer> PrizeDetailLayer::create(std::optional<int64_t> prizeId, int64_t templateId)
{
    return make<PrizeDetailLayer>(prizeId, templateId);
}

void PrizeDetailLayer::onCreate()
{
    setName("PrizeDetailLayer");
    auto& store = theHallDataMgr();
    store.PrizeId = m_prizeId;
    store.PrizeTempId = m_templateId;
    loadLayout(kLayout);
    m_panel = find("bg_img");
    // Each name is optional; a field the layout lacks is skipped here and again when the answer is
    // shown.
    for (const char* name : kAnswerFields)
        if (auto node = find(name))
            node->setVisible(false);
    if ((m_tipBubble = find("tip_bubble")))
        m_tipBubble->setVisible(false);
    if (auto close = find<engine::Button>("close_btn"))
        close->addClickEventListener([this](engine::Widget&) { onClose(); });
    if (auto tip = find<engine::Button>("tip_btn"))
        tip->addClickEventListener([this](engine::Widget&) { onTipBtnClick(); });
    if ((m_exchange = find<engine::Button>("exchange_btn")))
        m_exchange->addClickEventListener([this](engine::Widget&) { onExchangeBtnClick(); });
}

// Call it after creation, since onCreate hides the stock label that is shown here, and before the
// enter animation ends, when requestDetail reads the mode. The stock number itself stays hidden
// until the answer comes.
void PrizeDetailLayer::showWithAward()
{
    m_mode = 1;
    if (auto stock = find("stock_label"))
        stock->setVisible(true);
    for (const char* name : {"expire_label", "tip_btn"})
        if (auto node = find(name))
            node->setVisible(false);
}

void PrizeDetailLayer::setPrizeTicket(int64_t price)
{
    auto panel = find("ticket_panel");
    if (panel)
        panel->setVisible(true);
    // Having exactly the price is enough: with 30 tickets a price of 30 keeps the normal colour
    // and 31 turns the count red. Only the colour changes; the exchange button is left as it is.
    const int64_t tickets = host::theMyself().GetAwardTicket();
    auto mine = find<engine::Text>("ticket_panel/ticket_text");
    auto cost = find<engine::Text>("ticket_panel/price_text");
    if (mine) {
        mine->setString(std::to_string(tickets));
        mine->setTextColor(price <= tickets ? kTicketColor : kRed);
    }
    if (cost) {
        cost->setString("/" + std::to_string(price));
        // The price stands right after the count.
        if (mine) {
            // Measured after the new count is set, because its width depends on the digits. Both
            // labels sit in the same panel, so the box can be used directly as a position; the
            // left-middle anchor makes the price start at the count's right edge.
            const engine::Rect box = mine->getBoundingBox();
            cost->setAnchorPoint({0, 0.5f});
            cost->setPosition(box.maxX(), box.midY());
        }
    }
}

void PrizeDetailLayer::onEnter()
{
    listen(E::EVENT_PRIZE_DETAIL, [this](const WebAnswerOf<PrizeDetailInfo>& a) { onPrizeDetailCallBack(a); });
    listen(E::EVENT_EXCHANGE_AWARD_DETAIL, [this](const WebAnswerOf<AwardDetailInfo>& a) { onAwardDetailCallBack(a); });
    // Both listeners are in place before the request can go out, so its answer cannot be missed.
    showEnterAnimation(_rootNode, [this] { requestDetail(); });
}

void PrizeDetailLayer::requestDetail()
{
    auto& api = theTmApiRequest();
    // An award is looked up by template id, an owned prize by its own id. Outside award mode a
    // missing prize id sends no request, and the answer fields stay hidden.
    if (m_mode == 1)
        api.requestAwardDetail(m_templateId);
    else if (m_prizeId)
        api.requestPrizeDetail(*m_prizeId);
}

void PrizeDetailLayer::showText(const char* path, const std::string& text)
{
    if (auto label = find<engine::Text>(path)) {
        label->setString(text);
        label->setVisible(true);
    }
}

void PrizeDetailLayer::showDetailText(const std::optional<std::string>& text)
{
    // No text hides the label, while a text that is present but empty still makes it visible.
    if (text)
        showText("detail_text", *text);
    else if (auto label = find("detail_text"))
        label->setVisible(false);
}

void PrizeDetailLayer::showPicture(const std::string& image)
{
    if (auto picture = find<engine::ImageView>("prize_img")) {
        picture->loadTexture(image);
        picture->ignoreContentAdaptWithSize(true);
        picture->setVisible(true);
    }
}

void PrizeDetailLayer::onPrizeDetailCallBack(const WebAnswerOf<PrizeDetailInfo>& answer)
{
    // A failed answer leaves the dialog as it stands, with its fields hidden and the shared record
    // untouched.
    if (!usable(answer))
        return;
    const PrizeDetailInfo& detail = answer.record;
    theHallDataMgr().PrizeDetail = detail;
    showText("name_text", detail.PrizeName);
    showText("number_text", std::to_string(detail.PrizeNum));
    showText("expire_text", detail.ExpireTime ? TextUtil::localTimeText(*detail.ExpireTime, "%Y.%m.%d") : kNoExpiry);
    showDetailText(detail.PrizeDetail);
    // The picture is looked up by the template id given at creation, not by anything in the
    // answer.
    showPicture(ExchangeRules::prizeImage(theHallResourceReaders().getPrizeJson(), m_templateId));
    // The comparison is strict, so a prize expiring at this very second can still be exchanged. A
    // prize without an expiry time never enters this branch.
    if (detail.ExpireTime && *detail.ExpireTime < deviceNow()) {
        if (auto expiry = find<engine::Text>("expire_text"))
            expiry->setTextColor(kRed);
        if (m_exchange)
            m_exchange->setEnabled(false);
    }
}

void PrizeDetailLayer::onAwardDetailCallBack(const WebAnswerOf<AwardDetailInfo>& answer)
{
    if (!usable(answer))
        return;
    const AwardDetailInfo& detail = answer.record;
    showText("name_text", detail.PrizeName);
    // An award always shows a quantity of one; how many remain goes into the stock field.
    showText("number_text", "1");
    showText("stock_text", std::to_string(detail.StockQty));
    showDetailText(detail.PrizeDetail);
    showPicture(ExchangeRules::awardImage(theHallResourceReaders().getAwardJson(), m_templateId));
}

void PrizeDetailLayer::onTipBtnClick()
{
    if (m_tipBubble)
        m_tipBubble->setVisible(!m_tipBubble->isVisible());
}

void PrizeDetailLayer::onTouchEnded(engine::Touch& touch, engine::Event& /*event*/)
{
    const engine::Vec2 at = touch.getLocation();
    // An open bubble takes the whole touch: outside it the bubble hides, inside nothing happens.
    // Closing the dialog by touching beside the panel therefore takes a second touch.
    if (m_tipBubble && m_tipBubble->isVisible()) {
        if (!m_tipBubble->getWorldBoundingBox().containsPoint(at))
            m_tipBubble->setVisible(false);
        return;
    }
    if (m_panel && !m_panel->getWorldBoundingBox().containsPoint(at))
        onClose();
}

void PrizeDetailLayer::onExchangeBtnClick()
{
    theAudioMgr().playClick();
    if (m_mode == 1) {
        // In award mode the exchange is left to the event's listeners, who get only the template
        // id.
        theHallEventMgr().sendUiHandler(E::EVENT_EXCHANGE_PRIZE_TEMPLATE_DETAIL_EXCHANGE_BTN_CLICKED, m_templateId);
        removeAtOnce();
        return;
    }
    const auto& stored = theHallDataMgr().PrizeDetail;
    // Without a stored record or a prize id the button only clicks and the dialog stays open.
    if (!stored || !m_prizeId)
        return;
    auto claim = theModuleRegistry().create<BindTipScreen>(std::string(UIBehave) + ".ui.BindTipLayer",
                                                           std::optional<PrizeDetailInfo>(stored), m_prizeId);
    if (claim) {
        // A player with a bound mobile number goes straight to confirming; others see the tip
        // panel first. The panel is chosen before the dialog joins the scene.
        if (host::theMyself().IsBindMobile())
            claim->showConfirmPanel();
        else
            claim->showTipPanel();
        if (auto scene = engine::Director::instance().getRunningScene())
            scene->addChild(nodeOf(claim));
    }
    // The details go away even when no claim dialog could be made.
    removeAtOnce();
}

void PrizeDetailLayer::removeAtOnce()
{
    markClosing();
    // Leaving the parent may drop the last other reference, so this one keeps the object alive
    // until the function ends. It is released on return, so callers must not touch members
    // afterwards.
    auto keep = self();
    removeFromParent();
}

void PrizeDetailLayer::onClose() { closeOnce(true); }

} // namespace hall
