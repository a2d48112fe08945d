/*
 * Walks a prize claim through the panels of one layout; the caller opens the first with
 * showTipPanel or showConfirmPanel. After the enter animation the bound number is taken from the
 * hall data or requested, and the answer comes back as an event. Submitting either opens the
 * address form or sends the exchange request, whose answer, again an event, leads to the success
 * panel, a toast or removal. m_waiting marks an exchange request under way; both ways out, onClose
 * and removeAtOnce, clear it.
 */
#include "hall/ui/BindTipLayer.h"

#include "engine/base/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "hall/config/ClientString.h"
#include "hall/core/TmApiRequest.h"
#include "hall/common/WebAnswer.h"
#include "hall/common/ModuleRegistry.h"
#include "hall/mgrs/AudioMgr.h"
#include "hall/mgrs/HallDataMgr.h"
#include "hall/mgrs/HallEventMgr.h"
#include "hall/mgrs/HallEventType.h"
#include "hall/ui/ToastLayer.h"
#include "host/WaitingLayer.h"

namespace hall {

namespace E = HallEventType;

namespace {

constexpr const char* kPanels[] = {"tip_panel", "confirm_panel", "success_panel"};

void setText(const engine::NodePtr& node, const std::string& text)
{
    if (auto label = std::dynamic_pointer_cast<engine::Text>(node))
        label->setString(text);
}

} // namespace

BindTipLayer::BindTipLayer(Key key, std::optional<PrizeDetailInfo> detail, std::optional<int64_t> prizeId)
    : DialogBase(key), m_detail(std::move(detail)), m_prizeId(prizeId)
{
}

std::shared_ptr<BindTipLayer> BindTipLayer::create(std::optional<PrizeDetailInfo> detail, std::optional<int64_t> prizeId)
{
    return make<BindTipLayer>(std::move(detail), prizeId);
}

void BindTipLayer::onCreate()
{
    setName("BindTipLayer");
    loadLayout(kLayout);
    m_background = find("bind_tip_img");
    // The panels start hidden, so showing one is enough for the caller.
    for (const char* panel : kPanels)
        if (auto node = find(panel))
            node->setVisible(false);
    if (auto phone = find("confirm_panel/phone_text"))
        phone->setVisible(false);
    if (m_detail && m_prizeId) {
        setText(find("confirm_panel/name_text"), m_detail->PrizeName);
        setText(find("confirm_panel/number_text"), std::to_string(m_detail->PrizeNum));
        setText(find("success_panel/name_text"), m_detail->PrizeName);
    }
    auto onClick = [this](std::string_view path, void (BindTipLayer::*action)()) {
        if (auto widget = find<engine::Widget>(path))
            widget->addClickEventListener([this, action](engine::Widget&) { (this->*action)(); });
    };
    onClick("close_btn", &BindTipLayer::onClose);
    onClick("tip_panel/bind_btn", &BindTipLayer::onBindClick);
    onClick("success_panel/finish_btn", &BindTipLayer::onClose);
    onClick("success_panel/record_text", &BindTipLayer::onRecordClick);
    if ((m_submit = find<engine::Button>("confirm_panel/submit_btn")))
        m_submit->addClickEventListener([this](engine::Widget&) { onSubmitClick(); });
}

void BindTipLayer::showPanel(const char* panel, const char* title)
{
    if (auto image = find<engine::ImageView>("title_img")) {
        image->loadTexture(title);
        image->ignoreContentAdaptWithSize(true);
    }
    if (auto node = find(panel))
        node->setVisible(true);
}

void BindTipLayer::showTipPanel() { showPanel("tip_panel", kTipTitle); }

void BindTipLayer::showConfirmPanel() { showPanel("confirm_panel", kConfirmTitle); }

void BindTipLayer::showSuccessPanel()
{
    // showPanel hides nothing itself, so without this the confirmation would stay visible along
    // with the success panel.
    if (auto confirm = find("confirm_panel"))
        confirm->setVisible(false);
    showPanel("success_panel", kSuccessTitle);
}

void BindTipLayer::onEnter()
{
    listen(E::EVENT_GET_BIND_MOBILE, [this](const WebAnswerOf<BoundMobileAnswer>& a) { onBoundNumber(a); });
    listen(E::EVENT_PRIZE_ECHANGE, [this](const WebAnswer& a) { onExchangeAnswer(a); });
    showEnterAnimation(_rootNode, [this] { onEnterAnimationDone(); });
}

void BindTipLayer::onEnterAnimationDone()
{
    // An unset number and an empty one both count as unknown and lead to a request.
    const auto& cached = theHallDataMgr().mobilePhone;
    if (cached && !cached->empty())
        showPhone(*cached);
    else
        theTmApiRequest().requestGetBindMobile();
}

void BindTipLayer::showPhone(const std::string& number)
{
    auto phone = find("confirm_panel/phone_text");
    setText(phone, number);
    if (phone)
        phone->setVisible(true);
}

void BindTipLayer::onBoundNumber(const WebAnswerOf<BoundMobileAnswer>& answer)
{
    if (!answer.arrived || !answer.isSuccess) {
        // Without a number to confirm, the claim is blocked; nothing in this dialog enables the
        // button again.
        if (m_submit)
            m_submit->setEnabled(false);
        return;
    }
    auto& cached = theHallDataMgr().mobilePhone;
    // A number that reached the hall data while the request was running is kept and shown instead
    // of the answer's.
    if (!cached || cached->empty())
        cached = answer.record.MobileNum.value;
    showPhone(*cached);
}

void BindTipLayer::onBindClick()
{
    theAudioMgr().playClick();
    removeAtOnce();
    // The bind dialog goes into the running scene rather than under this one, which has just been
    // removed.
    auto bind = nodeOf(requireHall<BindMobileScreen>("ui.BindMobileLayer"));
    if (auto scene = engine::Director::instance().getRunningScene(); bind && scene)
        scene->addChild(bind);
}

void BindTipLayer::onSubmitClick()
{
    theAudioMgr().playClick();
    if (!m_prizeId)
        return;
    // Type 0 opens the address form as a child of this dialog and sends no request here. Any other
    // type, or a missing detail, goes straight to the exchange request.
    if (m_detail && m_detail->PrizeType == 0) {
        auto form = theModuleRegistry().create<AddresseeInfoScreen>(std::string(UIBehave) + ".ui.AddresseeInfoLayer", *m_prizeId);
        if (form) {
            form->showWithPrize();
            if (auto node = nodeOf(form))
                addChild(node);
        }
        return;
    }
    setWaiting(true);
    theTmApiRequest().requestPrizeExchange(*m_prizeId);
}

void BindTipLayer::onExchangeAnswer(const WebAnswer& answer)
{
    setWaiting(false);
    // Sent before the outcome is looked at, so listeners hear of failed claims too, whatever the
    // event's name suggests.
    theHallEventMgr().sendUiHandler(E::EVENT_EXCHANGE_PRIZE_SUCCEED);
    // No answer leaves the dialog open for another try, a refusal shows its message and removes
    // the dialog, and a success moves on to the success panel.
    if (!answer.arrived) {
        ToastLayer::show(ClientString::STRING_REQUEST_AWARD_FAID);
        return;
    }
    if (!answer.isSuccess) {
        ToastLayer::show(answer.messageOr(ClientString::STRING_REQUEST_AWARD_FAID));
        removeAtOnce();
        return;
    }
    showSuccessPanel();
}

void BindTipLayer::onRecordClick()
{
    theHallEventMgr().sendUiHandler(E::EVENT_EXCHANGE_RECORD_TEXT_CLICKED);
    removeAtOnce();
}

// Repeated calls change nothing: a second true keeps the layer already shown, and false without
// one does nothing. With no background node no layer is created.
void BindTipLayer::setWaiting(bool on)
{
    if (on && !m_waiting && m_background) {
        m_waiting = host::WaitingLayer::create();
        m_background->addChild(m_waiting, kWaitingZ);
    } else if (!on && m_waiting) {
        m_waiting->removeFromParent();
        m_waiting.reset();
    }
}

void BindTipLayer::removeAtOnce()
{
    markClosing();
    setWaiting(false);
    // Leaving the parent may drop the last owner, so this pointer keeps the object alive until the
    // function returns.
    auto keep = self();
    removeFromParent();
}

void BindTipLayer::onClose()
{
    closeOnce(true, [this] { setWaiting(false); });
}

} // namespace hall
