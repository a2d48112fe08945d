/*
 * Shows the broadcast log and sends the player's own horn messages. The layout is loaded on
 * creation, while the stored log and the horn item are read when the enter transition ends; later
 * messages arrive as events and become rows cloned from one template. Sending passes a chain of
 * checks and a confirmation, then shows a waiting mark. An update of the horn item ends that wait
 * and clears the editor, so m_horn, m_lastSent and m_waiting have to change together.
 */
#include "hall/ui/PlazaMessageLayer.h"

#include "engine/base/Director.h"
#include "engine/ui/NodeCloner.h"
#include "engine/nodes/Scene.h"
#include "engine/ui/TextAtlas.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "hall/common/HallLog.h"
#include "hall/common/NodeDisplay.h"
#include "hall/config/ClientString.h"
#include "hall/config/HallConstants.h"
#include "hall/config/ServiceString.h"
#include "hall/common/ModuleRegistry.h"
#include "hall/mgrs/AudioMgr.h"
#include "hall/mgrs/HallDataMgr.h"
#include "hall/mgrs/HallEventMgr.h"
#include "hall/mgrs/HallEventType.h"
#include "hall/ui/PlazaMessageRules.h"
#include "hall/ui/ToastLayer.h"
#include "host/HostObjects.h"
#include "host/HostValue.h"
#include "host/MessageBoxLayer.h"
#include "host/Myself.h"
#include "host/ObjectMgr.h"
#include "host/PlazaSession.h"
#include "host/UserItem.h"

namespace hall {

namespace R = PlazaMessageRules;
namespace GameDefine = ServiceString::GameDefine;

namespace {

// Asks with OK and Cancel; `onOk` runs only while the dialog still exists.
void askThen(const std::string& text, const std::shared_ptr<engine::Node>& dialog, std::function<void(PlazaMessageLayer&)> onOk)
{
    // Holding the dialog weakly keeps an open question from prolonging its life. The callback
    // receives the layer as an argument, so callers need not capture a raw this.
    std::weak_ptr<engine::Node> alive = dialog;
    host::MessageBoxLayer::show(text, HallConstants::MSGBOX_TYPE_OK_CANCEL, [alive, onOk](host::MessageBoxLayer& box) {
        if (box.getResult() != HallConstants::MSGBOX_RESULT_OK)
            return;
        if (auto layer = std::dynamic_pointer_cast<PlazaMessageLayer>(alive.lock()))
            onOk(*layer);
    });
}

} // namespace

PlazaMessageLayer::PlazaMessageLayer(Key key) : TextFieldDialog(key) {}

void PlazaMessageLayer::onCreate()
{
    setName("PlazaMessageLayer");
    loadUI();
    // Registered after loadUI so that the handler finds the list and the row template already set.
    listen(HallEventType::EVENT_PLAZA_MESSAGE,
           [this](int type, int flags, const std::string& text) { handlePlazaMessage(type, flags, text); });
    showEnterAnimation(_rootNode);
}

void PlazaMessageLayer::loadUI()
{
    loadLayout(kLayout);
    if (auto back = find<engine::Widget>("message_bg_img/back_btn"))
        back->addClickEventListener([this](engine::Widget&) { onClose(); });
    if (auto buy = find<engine::Widget>("message_bg_img/buy_horn_btn"))
        buy->addClickEventListener([this](engine::Widget&) { onBuyHornBtnClick(); });
    if (auto send = find<engine::Widget>("message_bg_img/send_out_btn"))
        send->addClickEventListener([this](engine::Widget&) { onSendOutBtnClick(); });
    _hornCount = find("message_bg_img/horn_count");
    _messagePanel = find("message_bg_img/message_panel");
    _messageList = find<engine::ListView>("message_bg_img/message_list");
    // The first row of the layout serves as the template: it is cloned before the list is emptied.
    // If the layout has no row, the template stays null and insertItem appends nothing.
    if (_messageList) {
        if (auto row = _messageList->getItems().empty() ? nullptr : _messageList->getItems().front())
            _messageTemplate = engine::NodeCloner::clone(*row);
        _messageList->removeAllItems();
    }
    // This label stays invisible; insertItem uses it to measure how wide a text is on a single
    // line.
    _tempText = find<engine::Text>("message_bg_img/temp_text");
    showNode(_tempText, false);
    _textCount = find<engine::Text>("message_bg_img/text_count");
    showNode(_textCount, false);

    const float halfScreen = engine::Director::instance().getWinSize().height / 2;
    Field edit = field(kMaxLength, halfScreen);
    edit.onReturn = [this](engine::EditBox& box) { onEditReturn(box); };
    if (auto editArea = find("message_bg_img/message_edit_bg_img")) {
        _editBox = makeEditBox(editArea, "message_edit", edit);
        if (_editBox)
            _editBox->setFontColor(engine::Color3B::white());
    }
    // With no item read yet the count is drawn as ".0/"; readHornItem replaces it after the
    // transition.
    m_horn.reset();
    drawHornCount();
}

void PlazaMessageLayer::onEnterTransitionFinish()
{
    TextFieldDialog::onEnterTransitionFinish();
    // Entering the scene again can bring this call back. Without the flag the log would be listed
    // a second time and a second item listener added.
    if (m_filled)
        return;
    m_filled = true;
    initMessageLogList();
    readHornItem();
    listen(HallEventType::EVENT_ITEM_UPDATE, [this](int64_t itemId) { handleItemUpdate(itemId); });
}

void PlazaMessageLayer::onExit()
{
    m_waiting.remove();
    TextFieldDialog::onExit();
}

void PlazaMessageLayer::onBackKey(engine::Event& event)
{
    // onClose takes no argument, so the flag carries the choice: a close made during the base call
    // passes click as false, while one from the back button passes true.
    m_clickOnClose = false;
    TextFieldDialog::onBackKey(event);
    m_clickOnClose = true;
}

void PlazaMessageLayer::closeLog(bool click)
{
    closeOnce(click, [this] { m_waiting.remove(); });
}

// --- the list ---

void PlazaMessageLayer::initMessageLogList()
{
    const auto& log = theHallDataMgr().plazaMessageLog;
    // Listing runs from oldest to newest so that the latest message ends up at the bottom. With 30
    // entries it starts at index 8 and adds 22 rows.
    for (size_t i = R::firstListed(log.size()); i < log.size(); ++i)
        insertItem(log[i].msgType, log[i].context);
    scrollToBottom();
}

void PlazaMessageLayer::handlePlazaMessage(int type, int flags, const std::string& text)
{
    // Only messages that carry the scroller flag get a row; the mask is compared with the whole
    // flag value, so other bits may be set too.
    if ((flags & GameDefine::MSG_FLAG_SHOW_SCROLLER) == GameDefine::MSG_FLAG_SHOW_SCROLLER)
        insertItem(type, text);
    scrollToBottom();
}

void PlazaMessageLayer::insertItem(int type, const std::string& text)
{
    // A system text is listed once in the dialog's lifetime, whether it came from the log or an
    // event, since insert reports false for a repeat. Players' horns are not filtered and may
    // repeat.
    if (type == GameDefine::MSG_TYPE_SYSTEM && !m_listedSystemTexts.insert(text).second)
        return;
    if (!_messageList || !_messageTemplate)
        return;
    engine::NodePtr row = engine::NodeCloner::clone(*_messageTemplate);
    auto context = find<engine::Text>(row, "context_text");
    float singleLine = 0;
    if (_tempText) {
        _tempText->setString(text);
        singleLine = _tempText->getContentSize().width;
    }
    // The row, the text area and the marks all grow by this factor. A text 500 wide in an area of
    // 200 takes 3 lines, so a row 40 high becomes 120. Without the measuring label or the text
    // field the count is 1.
    const int lines = R::lineCount(singleLine, context ? context->getContentSize().width : 0);
    row->setVisible(true);
    const engine::Size size = row->getContentSize();
    row->setContentSize({size.width, size.height * float(lines)});
    auto system = find(row, "system_img");
    auto player = find(row, "player_img");
    showNode(system, type == GameDefine::MSG_TYPE_SYSTEM);
    showNode(player, type == GameDefine::MSG_TYPE_ITEM_USE);
    if (player) {
        // Scaling the height keeps the mark at the same relative place in the taller row: 20 in a
        // row of 40 becomes 60 in one of 120. The system mark takes the player mark's position, as
        // one spot serves both types.
        const engine::Vec2 mark{player->getPositionX(), player->getPositionY() * float(lines)};
        player->setPosition(mark);
        if (system)
            system->setPosition(mark);
    }
    if (context) {
        const engine::Size area = context->getContentSize();
        context->setContentSize({area.width, area.height * float(lines)});
        context->setString(type == GameDefine::MSG_TYPE_ITEM_USE ? R::withHornBreak(text) : text);
    }
    _messageList->pushBackCustomItem(row);
}

void PlazaMessageLayer::scrollToBottom()
{
    if (_messageList)
        _messageList->jumpToBottom();
}

// --- horns ---

void PlazaMessageLayer::readHornItem()
{
    m_horn = host::theMyself().GetItemByID(HallConstants::ITEM_BIG_HORN);
    drawHornCount();
}

void PlazaMessageLayer::drawHornCount()
{
    // A missing item and a count of zero draw the same text. The count node is kept as a plain
    // node because it may be an atlas or an ordinary label.
    const std::string text = R::hornCountText(m_horn ? std::optional<int64_t>(m_horn->count) : std::nullopt);
    if (auto atlas = std::dynamic_pointer_cast<engine::TextAtlas>(_hornCount))
        atlas->setString(text);
    else if (auto label = std::dynamic_pointer_cast<engine::Text>(_hornCount))
        label->setString(text);
}

void PlazaMessageLayer::handleItemUpdate(int64_t itemId)
{
    if (itemId != HallConstants::ITEM_BIG_HORN)
        return;
    // An update of the horn item is taken as the end of a send, whatever changed the count. The
    // last text becomes an empty string rather than no value, so pressing send on an empty editor
    // now returns silently, whereas before the first send it shows the empty-message toast.
    m_lastSent = std::string();
    showNode(_textCount, false);
    m_waiting.remove();
    readHornItem();
    if (_editBox)
        _editBox->setText("");
}

void PlazaMessageLayer::onBuyHornBtnClick()
{
    theAudioMgr().playClick();
    auto horn = host::theObjectMgr().FindItemPrototype(HallConstants::ITEM_BIG_HORN);
    // The registry may give no dialog, and there may be no running scene; either case is only
    // logged.
    auto details = nodeOf(theModuleRegistry().create<PropDetailsScreen>(std::string(UIBehave) + ".ui.PropDetailsLayer", horn));
    auto scene = engine::Director::instance().getRunningScene();
    if (!details || !scene) {
        hallWarn("PlazaMessageLayer: no purchase dialog for the horn");
        return;
    }
    scene->addChild(details);
}

void PlazaMessageLayer::onSendOutBtnClick()
{
    theAudioMgr().playClick();
    // Checked before the text, so a player without horns is offered the purchase even when the
    // editor is empty.
    if (!m_horn || m_horn->count == 0)
        return askThen(std::string(ClientString::STRING_PLAZA_MESSAGE_NO_HORN), self(),
                       [](PlazaMessageLayer& layer) { layer.onBuyHornBtnClick(); });
    const std::string text = _editBox ? _editBox->getText() : std::string();
    // Blocks sending the same text again while the previous send is still waiting for the item
    // update. An optional without a value equals no string, so the first send always passes.
    if (m_lastSent == text)
        return;
    if (R::isTooLong(text))
        return ToastLayer::show(ClientString::STRING_PLAZA_MESSAGE_STRING_LEN_LONG);
    if (text.empty())
        return ToastLayer::show(ClientString::STRING_PLAZA_MESSAGE_MSG_EMPTY);
    // The text is copied at the press, so what is confirmed is what is sent, even if the editor
    // changes meanwhile. It is remembered only after OK; a cancelled question leaves the same text
    // free to be tried again.
    askThen(std::string(ClientString::STRING_PLAZA_MESSAGE_SEND_OUT_TIP), self(), [text](PlazaMessageLayer& layer) {
        if (layer._messagePanel)
            layer.m_waiting.show(*layer._messagePanel);
        host::thePlazaSession().SendSpeakOverAll(text);
        layer.m_lastSent = text;
    });
}

void PlazaMessageLayer::onEditReturn(engine::EditBox& box)
{
    if (!_textCount)
        return;
    // The counter is refreshed when editing returns, not on each key, and stays hidden until the
    // first time.
    _textCount->setString(std::to_string(R::counterValue(box.getText())));
    _textCount->setVisible(true);
}

} // namespace hall
