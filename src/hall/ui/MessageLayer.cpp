/*
 * Runs the hall's message dialog, with one tab of notices read from a local XML file and one of
 * mails fetched from the web service. Notices are loaded once at creation, while the mail list is
 * requested anew each time its tab is selected and after a receive-all or delete-all answer.
 * Requests return nothing here: their answers arrive as events, and the handlers first take off
 * the waiting mark and then redraw. The unread count lives in the shared hall configuration, and
 * an event tells other views when it changes.
 */
#include "hall/ui/MessageLayer.h"

#include "engine/base/Director.h"
#include "engine/base/Touch.h"
#include "engine/base/WallClock.h"
#include "engine/ui/NodeCloner.h"
#include "engine/nodes/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "hall/mgrs/GameClientLibUtil.h"
#include "hall/common/NodeDisplay.h"
#include "hall/common/HallLog.h"
#include "hall/common/RequestFailureToast.h"
#include "hall/common/TextUtil.h"
#include "hall/core/WebAddressPolicy.h"
#include "hall/config/ClientString.h"
#include "hall/config/ConfigIds.h"
#include "hall/config/HallConfigMgr.h"
#include "hall/core/MailAnswers.h"
#include "hall/core/TmApiRequest.h"
#include "hall/common/WebAnswer.h"
#include "hall/common/ModuleRegistry.h"
#include "hall/mgrs/AudioMgr.h"
#include "hall/mgrs/HallEventMgr.h"
#include "hall/mgrs/HallEventType.h"
#include "hall/ui/MailDetailLayer.h"
#include "hall/ui/MailRules.h"
#include "hall/ui/ReceiveRewardsLayer.h"
#include "hall/ui/ToastLayer.h"

namespace hall {

namespace {

constexpr engine::Color4B kRed{255, 0, 0, 255};

// Accepts a null widget, so a button missing from the layout needs no test at the call.
void onClick(const std::shared_ptr<engine::Widget>& widget, std::function<void()> fn)
{
    if (widget)
        widget->addClickEventListener([fn = std::move(fn)](engine::Widget&) { fn(); });
}

std::string childText(const pugi::xml_node& node, const char* name) { return node.child(name).child_value(); }

// Keeps an absent element apart from an empty one, which childText does not. An empty Url element
// therefore counts as present, and selectNotice shows the go button for it.
std::optional<std::string> optionalChild(const pugi::xml_node& node, const char* name)
{
    const pugi::xml_node child = node.child(name);
    return child ? std::optional<std::string>(child.child_value()) : std::nullopt;
}

int64_t now() { return engine::Director::instance().getWallClock().unixTime(); }

// Dialogs opened this way belong to the scene and not to this layer, so they stay when it closes.
void addToRunningScene(const engine::NodePtr& node)
{
    if (auto scene = engine::Director::instance().getRunningScene(); scene && node)
        scene->addChild(node);
}

} // namespace

MessageLayer::MessageLayer(Key key) : DialogBase(key) {}

std::shared_ptr<MessageLayer> MessageLayer::create() { return make<MessageLayer>(); }

std::vector<MessageLayer::Notice> MessageLayer::readNotices(const char* path)
{
    std::vector<Notice> notices;
    auto doc = GameClientLibUtil::loadXml(path);
    // A file without the ActivityList element gives an empty list, as pugixml's missing nodes
    // simply have no children. An activity without a readable Id gets 0.
    for (const pugi::xml_node& activity : doc->child("ActivityList").children("Activity")) {
        Notice notice;
        notice.id = activity.child("Id").text().as_llong(0);
        notice.name = childText(activity, "Name");
        notice.itemName = optionalChild(activity, "ItemName");
        notice.info = childText(activity, "Info");
        notice.timeText = childText(activity, "TimeText");
        notice.url = optionalChild(activity, "Url");
        notices.push_back(std::move(notice));
    }
    return notices;
}

// --- construction and opening ---

void MessageLayer::onCreate()
{
    setName("MessageLayer");
    loadLayout(kLayout);
    findWidgets();
    // The mail buttons and the empty-box tip stay hidden until an answer shows which of them
    // apply.
    for (const auto& node : {_receiveAllBtn, _deleteAllBtn, _noMailTip})
        showNode(node, false);
    showNode(_goBtn, false);
    drawUnreadCount();
    listenToAnswers();
    // The notices and their rows must exist before the tab is selected, since that opens the first
    // notice.
    m_notices = readNotices();
    fillNotices();
    selectTab(Tab::Message);
}

void MessageLayer::findWidgets()
{
    _bg = find("bg_img");
    onClick(find<engine::Widget>("bg_img/back_btn"), [this] { onClose(); });
    _messageTab = find<engine::Widget>("bg_img/message_tab_btn");
    _mailTab = find<engine::Widget>("bg_img/mail_tab_btn");
    onClick(_messageTab, [this] { selectTab(Tab::Message); });
    onClick(_mailTab, [this] { selectTab(Tab::Mail); });
    _countBg = _mailTab ? find(_mailTab, "count_bg_img") : nullptr;
    _countText = _countBg ? find<engine::Text>(_countBg, "count_text") : nullptr;

    _messagePanel = find("bg_img/message_panel");
    _noticeList = find<engine::ListView>("message_panel/notice_list");
    if (_noticeList) {
        // The row template is cloned before the list is emptied, as the layout holds the only
        // sample. The mail list below does the same with its "mail_item" child.
        if (auto row = _noticeList->getItems().empty() ? nullptr : _noticeList->getItems().front())
            _noticeTemplate = engine::NodeCloner::clone(*row);
        _noticeList->removeAllItems();
    }
    _noticeTitle = find<engine::Text>("message_panel/notice_title_text");
    _noticeInfo = find<engine::Text>("message_panel/notice_info_text");
    _noticeTime = find<engine::Text>("message_panel/notice_time_text");
    _goBtn = find<engine::Widget>("message_panel/go_btn");

    _mailPanel = find("bg_img/mail_panel");
    _mailList = find<engine::ScrollView>("mail_panel/mail_list");
    if (_mailList) {
        if (auto row = _mailList->getChildByName("mail_item"))
            _mailTemplate = engine::NodeCloner::clone(*row);
        _mailList->removeAllChildren();
    }
    _receiveAllBtn = find("mail_panel/receive_all_btn");
    _deleteAllBtn = find("mail_panel/delete_all_btn");
    _noMailTip = find("mail_panel/no_mail_tip");
    onClick(std::dynamic_pointer_cast<engine::Widget>(_receiveAllBtn), [this] { onReceiveAllClicked(); });
    onClick(std::dynamic_pointer_cast<engine::Widget>(_deleteAllBtn), [this] { onDeleteAllClicked(); });
    if (!_noticeTemplate || !_mailTemplate)
        hallWarn("MessageLayer: the layout lacks a notice or mail row template; those rows are not shown");
}

void MessageLayer::listenToAnswers()
{
    namespace E = HallEventType;
    listen(E::EVENT_MAIL_LIST_DETAIL, [this](const WebAnswer& answer) { onMailList(answer); });
    listen(E::EVENT_MAIL_LIST_RECEIVE, [this](const WebAnswer& answer) { onReceiveAll(answer); });
    listen(E::EVENT_MAIL_LIST_DELETE, [this](const WebAnswer& answer) { onDeleteAll(answer); });
    // Only draws. Calling setUnreadCount here would send this same event again without end.
    listen(E::EVENT_UNREAD_LETTER_COUNT, [this] { drawUnreadCount(); });
    // Closing a mail selects the tab again, which fetches a fresh list and so picks up what
    // changed in the detail dialog.
    listen(E::EVENT_MAIL_DETAIL_CLOSED, [this] { selectTab(Tab::Mail); });
}

void MessageLayer::onEnter()
{
    DialogBase::onEnter();
    showEnterAnimation(_rootNode);
    auto& config = theHallConfigMgr();
    // The write below is given only the key and no value, so the field has to be set first.
    config._lastMessageClickDate = TextUtil::dayMark();
    config.writeStringUserConfig(ConfigStringValues::CONFIG_STRING_LAST_MESSAGE_CLICK_DATE);
}

void MessageLayer::onExit()
{
    // Once the templates are gone, fillNotices and makeMailRow add no rows, so an answer that
    // comes late builds nothing.
    _mailTemplate.reset();
    _noticeTemplate.reset();
    theHallEventMgr().removePopUpHandler("message");
    DialogBase::onExit();
}

void MessageLayer::onTouchEnded(engine::Touch& touch, engine::Event&)
{
    // A touch outside the panel closes the dialog. Without a panel there is no outside to judge,
    // and touches do nothing.
    if (_bg && !_bg->getWorldBoundingBox().containsPoint(touch.getLocation()))
        onClose();
}

void MessageLayer::onClose()
{
    // A request may still be unanswered at this point, so closing takes off the waiting mark
    // itself.
    closeOnce(true, [this] { m_waiting.remove(); });
}

// --- tabs ---

void MessageLayer::selectTab(Tab tab)
{
    theAudioMgr().playClick();
    m_tab = tab;
    const bool mail = tab == Tab::Mail;
    showNode(_messagePanel, !mail);
    showNode(_mailPanel, mail);
    showNode(_messageTab ? find(_messageTab, "light_img") : nullptr, !mail);
    showNode(_mailTab ? find(_mailTab, "light_img") : nullptr, mail);
    // The mail tab keeps no cached view: each selection asks the server again, even when the tab
    // is already open.
    if (mail)
        return requestNewMailList();
    // Coming back to this tab returns to the first notice, whichever was open before.
    if (!m_notices.empty())
        selectNotice(0);
}

// --- notices ---

void MessageLayer::fillNotices()
{
    _noticeRows.clear();
    if (!_noticeList || !_noticeTemplate)
        return;
    for (size_t i = 0; i < m_notices.size(); ++i) {
        const Notice& notice = m_notices[i];
        auto row = std::dynamic_pointer_cast<engine::Widget>(engine::NodeCloner::clone(*_noticeTemplate));
        if (!row)
            continue;
        // The row prefers the shorter item name when the file gives one; the title beside the list
        // uses the full name.
        setNodeText(find(row, "name_text"), notice.itemName.value_or(notice.name));
        // The index is copied into the handler, so each row opens its own notice after the loop
        // has ended.
        onClick(row, [this, i] { selectNotice(i); });
        _noticeList->pushBackCustomItem(row);
        _noticeRows.push_back(row);
    }
}

void MessageLayer::selectNotice(size_t index)
{
    if (index >= m_notices.size())
        return;
    const Notice& notice = m_notices[index];
    // Selection goes by id and not by index, so ids must differ: a notice sharing the open one's
    // id would not open.
    if (m_selected == notice.id)
        return;
    // The open notice's row is disabled so that it cannot be tapped again. The row left behind is
    // enabled first, which needs m_selected to hold the old id until the end of this method.
    for (size_t i = 0; i < m_notices.size() && i < _noticeRows.size(); ++i)
        if (m_selected == m_notices[i].id)
            _noticeRows[i]->setEnabled(true);
    if (index < _noticeRows.size())
        _noticeRows[index]->setEnabled(false);
    setNodeText(_noticeTitle, notice.name);
    setNodeText(_noticeInfo, notice.info);
    setNodeText(_noticeTime, notice.timeText);
    showNode(_goBtn, notice.url.has_value());
    if (_goBtn) {
        // The handler carries its own copy of this notice's address, so it has to be set again on
        // each selection.
        _goBtn->addClickEventListener([this, url = notice.url.value_or("")](engine::Widget&) { onGoClicked(url); });
    }
    m_selected = notice.id;
}

void MessageLayer::onGoClicked(const std::string& url)
{
    theAudioMgr().playClick();
    // The player's ids go only to the app's own https hosts; the web view opens only what its
    // address policy allows.
    const std::string address = WebAddressPolicy::withPlaceholdersFilled(url);
    // An empty result means there is no address to open, so the tap ends with the sound alone.
    if (address.empty())
        return;
    auto page = requireHall<WebViewScreen>("ui.WebViewLayer");
    auto node = nodeOf(page);
    if (!node) {
        hallWarn("MessageLayer: no web page dialog to open the notice's address");
        return;
    }
    // The web page is a child of this dialog and leaves with it, unlike the mail dialogs. It joins
    // the tree before it is told to load.
    addChild(node);
    page->loadURL(address);
}

// --- mails ---

void MessageLayer::showWaiting()
{
    if (_mailPanel)
        m_waiting.show(*_mailPanel);
}

// Changes the count in memory, redraws the badge here and tells the other listeners. It does not
// save the count; onMailList does that after calling it.
void MessageLayer::setUnreadCount(int64_t count)
{
    theHallConfigMgr()._unreadLetterCount = count;
    drawUnreadCount();
    theHallEventMgr().sendUiHandler(HallEventType::EVENT_UNREAD_LETTER_COUNT);
}

void MessageLayer::drawUnreadCount()
{
    const int64_t count = theHallConfigMgr()._unreadLetterCount;
    // At zero the badge disappears instead of showing "0".
    showNode(_countBg, count > 0);
    setNodeText(_countText, std::to_string(count));
}

void MessageLayer::requestNewMailList()
{
    // The badge is cleared while the answer is awaited. If the answer fails or holds no mails,
    // onMailList returns early and the count stays 0.
    setUnreadCount(0);
    showWaiting();
    theTmApiRequest().requestMailListDetail();
}

void MessageLayer::onMailList(const WebAnswer& answer)
{
    m_waiting.remove();
    // The old mails and rows go before the answer is examined, so a failed request shows an empty
    // box and not stale mails.
    m_mails.clear();
    if (_mailList)
        _mailList->removeAllChildren();
    const auto mails = MailAnswers::mailsOf(answer);
    if (!mails || mails->empty())
        return showMailBox(false);
    // One reading of the clock serves the filter and all the rows, so a mail cannot pass as
    // current and then be labelled by a later time.
    const int64_t at = now();
    m_mails = MailRules::keptMails(*mails, at);
    for (const MailRecord& mail : m_mails)
        if (auto row = makeMailRow(mail, at); row && _mailList)
            _mailList->addChild(row);
    auto& config = theHallConfigMgr();
    // The count comes from the kept mails only, so those the filter dropped do not raise the
    // badge. It must be set before the write, which passes just the key.
    setUnreadCount(MailRules::unreadCount(m_mails));
    config.writeIntUserConfig(ConfigUInt32Values::CONFIG_UINT32_UNREADLETTER_COUNT);
    // Without a row template no rows were made, so the box counts as empty even when there are
    // mails.
    showMailBox(!m_mails.empty() && _mailTemplate);
}

engine::NodePtr MessageLayer::makeMailRow(const MailRecord& mail, int64_t at)
{
    if (!_mailTemplate)
        return nullptr;
    engine::NodePtr row = engine::NodeCloner::clone(*_mailTemplate);
    setNodeText(find(row, "title_text"), TextUtil::getShortName(mail.Title, 22, 20));
    setNodeText(find(row, "time_text"), TextUtil::localTimeText(mail.CreateTime, "%m/%d  %H:%M"));
    setNodeText(find(row, "body_text"), TextUtil::getShortName(mail.Body, 42, 40));
    // A mail without an expiry time is given the present one: at 1000 the rule receives 1000 and
    // 1000, a difference of zero.
    const MailRules::TimeLeft left = MailRules::timeLeft(mail.ExpireTime.value_or(at), at);
    if (auto leftText = find<engine::Text>(row, "left_text")) {
        leftText->setString(left.text);
        if (left.red)
            leftText->setTextColor(kRed);
    }
    if (MailRules::looksRead(mail)) {
        showNode(find(row, "new_img"), false);
        if (auto bg = std::dynamic_pointer_cast<engine::ImageView>(row))
            bg->loadTexture(kReadRow);
        if (auto head = find<engine::ImageView>(row, "head_img"))
            head->loadTexture(kReadSender);
    }
    // The handler holds its own copy of the mail, because m_mails is cleared and refilled with
    // each new list.
    onClick(std::dynamic_pointer_cast<engine::Widget>(row), [this, mail] {
        theAudioMgr().playClick();
        openMail(mail);
    });
    return row;
}

void MessageLayer::showMailBox(bool any)
{
    // Runs after the rows are added, as it lays out those that are in the list. With nothing to
    // show the list, both buttons and the layout step are skipped, and only the tip appears.
    if (any && _mailList && _mailTemplate)
        GameClientLibUtil::alignItemsWithAverage(*_mailList, *_mailTemplate, "Horizontally", 1);
    showNode(_mailList, any);
    showNode(_receiveAllBtn, any);
    showNode(_deleteAllBtn, any);
    showNode(_noMailTip, !any);
}

void MessageLayer::openMail(const MailRecord& mail) { addToRunningScene(MailDetailLayer::create(mail)); }

void MessageLayer::onReceiveAllClicked()
{
    theAudioMgr().playClick();
    showWaiting();
    theTmApiRequest().requestMailListReceive();
}

void MessageLayer::onReceiveAll(const WebAnswer& answer)
{
    // The old waiting mark is removed before the new request puts up its own; the other way round
    // the new mark would vanish at once.
    m_waiting.remove();
    // Asked for before the result is judged, so the list is renewed on each of the early returns
    // below as well.
    requestNewMailList();
    const auto received = MailAnswers::receiveAllOf(answer);
    if (!received || !received->IsSuccess)
        return toastRequestFailure(answer, ClientString::STRING_GET_MAIL_ATTACH_FAILED);
    // A success without an attachment part is reported as a failure to collect, while an
    // attachment that yields no rewards gets the milder "nothing received" message. Only a list
    // with rewards opens the reward dialog.
    if (!received->Attachment)
        return ToastLayer::show(ClientString::STRING_GET_MAIL_ATTACH_FAILED);
    RewardList rewards = MailRules::receivedRewards(*received->Attachment, MailRules::hallLooks());
    if (rewards.empty())
        return ToastLayer::show(ClientString::STRING_MAIL_NO_RECEIVED);
    addToRunningScene(ReceiveRewardsLayer::create(std::move(rewards)));
}

void MessageLayer::onDeleteAllClicked()
{
    theAudioMgr().playClick();
    showWaiting();
    theTmApiRequest().requestMailListDetele();
}

void MessageLayer::onDeleteAll(const WebAnswer& answer)
{
    m_waiting.remove();
    // Both flags are needed: the answer must have come in and must also report success.
    if (answer.arrived && answer.isSuccess)
        ToastLayer::show(ClientString::STRING_MAIL_DELETE_SUCCESS);
    else
        toastRequestFailure(answer, ClientString::STRING_MAIL_DELETE_FAIL);
    // Reloads after failure too, so the rows match what the server still holds.
    requestNewMailList();
}

} // namespace hall
