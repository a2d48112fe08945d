/*
 * Shows one mail with its text and attachments, lets the player collect them, and marks the mail
 * read. The attachment list is built on creation and rebuilt when the reward button event arrives;
 * each build also refills m_rewards, which the reward layer shows after a successful receipt.
 * m_received ties the parts together: it picks the button's caption and decides whether a click
 * sends the receive request or just closes the dialog. Answers come back through hall events, not
 * as return values of the requests.
 */
#include "hall/ui/MailDetailLayer.h"

#include <algorithm>

#include "engine/base/Director.h"
#include "engine/base/Touch.h"
#include "engine/ui/NodeCloner.h"
#include "engine/nodes/Scene.h"
#include "engine/render/TextMetrics.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "hall/mgrs/GameClientLibUtil.h"
#include "hall/common/NodeDisplay.h"
#include "hall/common/HallLog.h"
#include "hall/common/RequestFailureToast.h"
#include "hall/common/TextUtil.h"
#include "hall/config/ClientString.h"
#include "hall/core/TmApiRequest.h"
#include "hall/common/WebAnswer.h"
#include "hall/mgrs/AudioMgr.h"
#include "hall/mgrs/HallDataMgr.h"
#include "hall/mgrs/HallEventMgr.h"
#include "hall/mgrs/HallEventType.h"
#include "hall/ui/MailRules.h"
#include "hall/ui/ReceiveRewardsLayer.h"
#include "host/HostObjects.h"
#include "host/ItemPrototype.h"
#include "host/ObjectMgr.h"

namespace hall {

// The dialog keeps its own mail record, and nothing here updates its Acquired or Readed; what
// changes while it is open is held in m_received and m_markedRead.
MailDetailLayer::MailDetailLayer(Key key, std::optional<engine::Color4B> mask, MailRecord mail)
    : DialogBase(key, mask), m_mail(std::move(mail))
{
}

std::shared_ptr<MailDetailLayer> MailDetailLayer::create(MailRecord mail, std::optional<engine::Color4B> mask)
{
    return make<MailDetailLayer>(mask, std::move(mail));
}

// --- construction ---

void MailDetailLayer::onCreate()
{
    setName("MailDetailLayer");
    loadLayout(kLayout);
    findWidgets();
    showMail();
    initAttachmentList();
    hideInfo();
    listen(HallEventType::EVENT_MAIL_ID_RECEIVE, [this](const WebAnswer& answer) { onReceived(answer); });
    listen(HallEventType::EVENT_RECEIVE_REWARD_BTN_CLICK, [this] {
        // Set before the rebuild, so the new cells carry the received mark and the button turns to
        // the OK caption.
        m_received = true;
        initAttachmentList();
    });
}

void MailDetailLayer::findWidgets()
{
    _bg = find("bg_img");
    _title = find<engine::Text>("bg_img/title_text");
    _time = find<engine::Text>("bg_img/time_text");
    _bodyScroll = find<engine::ScrollView>("bg_img/body_scroll");
    _body = _bodyScroll ? find<engine::Text>(_bodyScroll, "body_text") : nullptr;
    _attachmentList = find<engine::ScrollView>("bg_img/attachment_list");
    if (_attachmentList) {
        if (auto cell = _attachmentList->getChildByName("attachment_item"))
            _cellTemplate = engine::NodeCloner::clone(*cell);
        _attachmentList->removeAllChildren();
    }
    _receiveBtn = find<engine::Widget>("bg_img/receive_btn");
    _caption = _receiveBtn ? find<engine::ImageView>(_receiveBtn, "caption_img") : nullptr;
    if (_receiveBtn)
        _receiveBtn->addClickEventListener([this](engine::Widget&) { onReceiveClicked(); });
    _info = find("info_panel");
    _infoName = _info ? find<engine::Text>(_info, "name_text") : nullptr;
    _infoIntro = _info ? find<engine::Text>(_info, "intro_text") : nullptr;
}

void MailDetailLayer::showMail()
{
    setNodeText(_title, TextUtil::getShortName(m_mail.Title, 32, 30));
    setNodeText(_time, TextUtil::localTimeText(m_mail.CreateTime, "%m/%d %H:%M"));
    if (!_body || !_bodyScroll)
        return;
    _body->setString(m_mail.Body);
    // The whole text, scrolled when it is longer than the area.
    const engine::Size area = _bodyScroll->getContentSize();
    // The text is never made lower than the area: in an area 300 high, a text of 120 gets 300 and
    // does not scroll, while one of 500 gets 500 and does.
    const float height = std::max(area.height,
                                  engine::TextMetrics::measure(m_mail.Body, _body->getFontSize(), area.width).height);
    _body->setContentSize({area.width, height});
    _body->setPosition(0, height);
    _bodyScroll->setInnerContainerSize({area.width, height});
}

void MailDetailLayer::onEnter()
{
    DialogBase::onEnter();
    // markRead is handed over as the animation's callback instead of being called here.
    showEnterAnimation(_rootNode, [this] { markRead(); });
}

void MailDetailLayer::onExit()
{
    _cellTemplate.reset();
    DialogBase::onExit();
}

// --- attachments ---

void MailDetailLayer::initAttachmentList()
{
    showNode(_attachmentList, true);
    if (_attachmentList)
        _attachmentList->removeAllChildren();
    // This method can run more than once, so the rewards are emptied first; otherwise the reward
    // layer would list each one again.
    m_rewards.clear();
    const bool acquired = m_mail.Attachment && m_mail.Attachment->Acquired;
    const auto cells = MailRules::attachmentCells(m_mail.Attachment, MailRules::hallLooks());
    for (const MailRules::Cell& cell : cells) {
        // Collected before the widget check, so the rewards are complete even when the layout has
        // no list or cell template.
        TextUtil::rewardConfig(m_rewards, cell.amount, cell.icon, cell.name, false);
        if (!_cellTemplate || !_attachmentList)
            continue;
        engine::NodePtr node = engine::NodeCloner::clone(*_cellTemplate);
        const TextUtil::WealthDisplay amount = TextUtil::wealthConvertion(cell.amount);
        setNodeText(find(node, "amount_text"), amount.text());
        // At most one of the two unit pictures shows; a unit other than 0 or 1 hides both.
        showNode(find(node, "wan_img"), amount.unit == 0);
        showNode(find(node, "yi_img"), amount.unit == 1);
        showNode(find(node, "received_img"), acquired || m_received);
        setNodeText(find(node, "name_text"), cell.name);
        auto icon = find<engine::ImageView>(node, "icon_img");
        if (icon) {
            icon->loadTexture(cell.icon);
            if (cell.infoItem != 0) {
                // The icon sits inside this cell, so a strong pointer in its listener would form a
                // cycle and keep the cell alive after the list is emptied. The weak one is locked
                // on click and does nothing if the cell is gone.
                std::weak_ptr<engine::Node> pressed = node;
                icon->addClickEventListener([this, item = cell.infoItem, pressed](engine::Widget&) {
                    if (auto shown = pressed.lock())
                        onAttachmentInfoClick(item, *shown);
                });
            }
        }
        _attachmentList->addChild(node);
    }
    if (!cells.empty()) {
        if (_attachmentList && _cellTemplate)
            GameClientLibUtil::alignItemsWithAverage(*_attachmentList, *_cellTemplate, "Vertically", 1);
        // Something is left to collect: returning here keeps m_received false, so the button sends
        // the request.
        if (!acquired && !m_received) {
            if (_caption)
                _caption->loadTexture(kReceiveCaption);
            return;
        }
    } else {
        showNode(_attachmentList, false);
        makeTextTaller();
    }
    if (_caption)
        _caption->loadTexture(kOkCaption);
    // Reached when there are no attachments or they are already collected; from now on the button
    // only closes the dialog.
    m_received = true;
}

void MailDetailLayer::makeTextTaller()
{
    // The list may be rebuilt, and without this guard a mail with no attachments would grow by
    // kTallerText each time.
    if (m_taller || !_bodyScroll)
        return;
    m_taller = true;
    const engine::Size area = _bodyScroll->getContentSize();
    _bodyScroll->setContentSize({area.width, area.height + kTallerText});
    // Moved down by as much as it grew, so the extra height goes into the space of the hidden
    // attachment list.
    _bodyScroll->setPositionY(_bodyScroll->getPositionY() - kTallerText);
    // The body was laid out for the old area, so its height and the scroll range are worked out
    // again.
    showMail();
}

// --- receiving and reading ---

void MailDetailLayer::onReceiveClicked()
{
    if (m_received)
        return onClose();
    // m_received stays false while the answer is awaited; onReceived takes over when it comes.
    theTmApiRequest().requestMailIdReceive(m_mail.Id);
}

void MailDetailLayer::onReceived(const WebAnswer& answer)
{
    // IsSuccess true means a non-empty answer arrived.
    if (!(answer.arrived && answer.isSuccess))
        return toastRequestFailure(answer, ClientString::STRING_GET_MAIL_ATTACH_FAILED);
    if (auto scene = engine::Director::instance().getRunningScene())
        scene->addChild(ReceiveRewardsLayer::create(m_rewards));
    onClose();
}

void MailDetailLayer::markRead()
{
    // Goes on once per dialog, and only for a mail whose Readed equals false, so the unread count
    // drops at most by one.
    if (m_markedRead || m_mail.Readed != false)
        return;
    m_markedRead = true;
    theTmApiRequest().requestMailIdRead(m_mail.Id);
    auto& count = theHallDataMgr().mailCount;
    // Lowered at once without waiting for the request's answer, and held at 0 if it was 0 already.
    // The event follows the change so that its listeners can read the new count.
    count = std::max<int64_t>(0, count - 1);
    theHallEventMgr().sendUiHandler(HallEventType::EVENT_UNREAD_LETTER_COUNT);
}

// --- the item info panel ---

void MailDetailLayer::onAttachmentInfoClick(int64_t itemId, const engine::Node& cell)
{
    // Makes the next touch that ends on this dialog hide the panel instead of closing the mail;
    // see onTouchEnded.
    m_infoJustShown = true;
    hideInfo();
    // The range is checked before the cast, which would otherwise wrap: 4294967297 would look up
    // item 1.
    auto prototype = itemId > 0 && itemId <= int64_t(UINT32_MAX) ? host::theObjectMgr().FindItemPrototype(uint32_t(itemId))
                                                                  : nullptr;
    if (!prototype || !_info)
        return;
    if (_infoName) {
        _infoName->setString(prototype->name);
        if (engine::TextMetrics::characterCount(prototype->name) > kLongItemName)
            _infoName->setFontSize(kLongItemNameSize);
    }
    setNodeText(_infoIntro, prototype->intro);
    // Just above the pressed cell, in the panel's parent's space.
    const engine::Rect box = cell.getWorldBoundingBox();
    if (auto* parent = _info->getParent()) {
        // With the anchor at the middle of its bottom edge, the panel stands centred on the point
        // set below, the middle of the cell's top edge.
        _info->setAnchorPoint({0.5f, 0});
        _info->setPosition(parent->convertToNodeSpace({box.midX(), box.maxY()}));
    }
    _info->setVisible(true);
}

void MailDetailLayer::hideInfo() { showNode(_info, false); }

// --- touches and closing ---

void MailDetailLayer::onTouchEnded(engine::Touch& touch, engine::Event&)
{
    // Handled before the outside test, so a tap beyond the background first dismisses the item
    // panel, and only a later one closes the dialog.
    if (m_infoJustShown) {
        m_infoJustShown = false;
        return hideInfo();
    }
    if (_bg && !_bg->getWorldBoundingBox().containsPoint(touch.getLocation()))
        onClose();
}

void MailDetailLayer::onClose()
{
    // The receive button, a successful receipt and a tap outside the background all end here. The
    // closed event is passed along as a callback, so closeOnce decides when it is sent.
    closeOnce(true, [] { theHallEventMgr().sendUiHandler(HallEventType::EVENT_MAIL_DETAIL_CLOSED); });
}

} // namespace hall
