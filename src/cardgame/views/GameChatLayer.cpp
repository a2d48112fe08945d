/*
 * Builds a pop-up window for chatting and sends what the player picks or types. onCreate wires the
 * layout first: tabs, phrase rows, emoticon buttons, past messages and the edit box. From then on
 * control comes from widget callbacks, touches and two game events that re-check whether free text
 * is allowed. Phrases and emoticons both leave through SendShortMsg, told apart by their code, and
 * free text goes through SendUserChat after filtering. Send times live in GameChatState and the
 * unsent draft in GameData, so both outlast this window.
 */
#include "cardgame/views/GameChatLayer.h"

#include "cardgame/CardGameModules.h"
#include "cardgame/Loader.h"
#include "cardgame/Print.h"
#include "cardgame/TrelMoorTable.h"
#include "cardgame/config/StringConfig.h"
#include "cardgame/views/GameChatState.h"
#include "cardgame/views/GameConfigMgr.h"
#include "cardgame/views/GameEventEnum.h"
#include "cardgame/views/GameSoundMgr.h"
#include "cardgame/views/ViewLookup.h"
#include "cardgame/views/models/GameData.h"

#include "engine/actions/Actions.h"
#include "engine/base/Director.h"
#include "engine/base/Touch.h"
#include "engine/platform/AudioEngine.h"
#include "engine/ui/Button.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextField.h"
#include "host/HostObjects.h"
#include "host/Myself.h"
#include "host/RoomUser.h"

#include <cmath>

namespace TrelMoor {

namespace E = GameEvents;

namespace {

// These two arrays run in parallel and follow the order of the Tab enum (Phrases, Emoticons,
// History): index i names a button and the view it opens, so a change in one needs the same change
// in the others.
constexpr const char* kTabButtons[] = {"chat_bg/common_use_btn", "chat_bg/talk_paopao_btn", "chat_bg/history_btn"};
constexpr const char* kTabViews[] = {"chat_bg/chat_list_view", "chat_bg/chat_biaoqing_view", "chat_bg/chat_history_view"};
constexpr const char* kBoxBackground = "TrelMoor/images/chat/liaotiankuang.png";
constexpr int kEmoticons = 16;
constexpr size_t kMostPhrases = 13; // the receivers' chat voices
// Code of the first phrase row. Rows 0 to 12 become 101 to 113, which fits a byte and stays clear
// of the emoticon codes 1 to 16.
constexpr uint8_t kPhraseBase = 101;

int64_t wholeSecondsNow() { return static_cast<int64_t>(std::floor(engine::Director::instance().getWallClock().now())); }

bool filtered(uint32_t c)
{
    return (c >= 0x2100 && c <= 0x2B7F) || (c >= 0x3000 && c <= 0x303F) || (c >= 0x3280 && c <= 0x32BF);
}

// The length of the UTF-8 sequence a lead byte starts; 0 for a byte no sequence starts with.
size_t sequenceLength(unsigned char lead)
{
    if (lead < 0x80)
        return 1;
    if ((lead & 0xE0) == 0xC0)
        return 2;
    if ((lead & 0xF0) == 0xE0)
        return 3;
    if ((lead & 0xF8) == 0xF0)
        return 4;
    return 0;
}

} // namespace

// The fetched modules are kept as shared pointers, and the methods below test them for null before
// use, so the window still opens with a module absent and just does less.
GameChatLayer::GameChatLayer(Key, Loader& loader)
    : WindowBase("GameChatLayer"), m_data(loader.require<GameData>(ModuleName::GameData)),
      m_state(loader.require<GameChatState>(GameChatState::kModuleName)),
      m_table(loader.require<TrelMoorTable>(ModuleName::TrelMoor))
{
}

std::shared_ptr<GameChatLayer> GameChatLayer::create(Loader& loader) { return make<GameChatLayer>(loader); }

// Decodes one character at a time and copies its original bytes when it passes. For the bytes E2
// 86 92, the lead gives length 3 and value 2, the next bytes make it 0x86 and then 0x2192, which
// lies in the first filtered range, so the arrow is dropped.
std::string GameChatLayer::filterText(std::string_view utf8)
{
    std::string kept;
    for (size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const size_t length = sequenceLength(lead);
        // A stray continuation byte, or a sequence cut off by the end of the text, costs one byte.
        // The bounds test must come before the inner loop, which reads utf8[i + k] unchecked.
        if (length == 0 || i + length > utf8.size()) {
            ++i;
            continue;
        }
        // Strips the length marker from the lead byte: for length 3 the mask is 0xFF >> 4 = 0x0F,
        // for length 2 it is 0x1F.
        uint32_t c = length == 1 ? lead : lead & (0xFF >> (length + 1));
        bool whole = true;
        for (size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(utf8[i + k]);
            whole = whole && (next & 0xC0) == 0x80;
            c = (c << 6) | (next & 0x3F);
        }
        if (whole && length <= 3 && !filtered(c))
            kept.append(utf8.substr(i, length));
        // After a broken sequence only the lead is skipped, so a valid character starting right
        // behind it is still found.
        i += whole ? length : 1;
    }
    return kept;
}

// With an index it reads one entry of a numbered text, without one the plain text under the key.
// An absent table or config manager gives an empty string.
std::string GameChatLayer::text(std::string_view key, std::optional<int> index) const
{
    if (!m_table || !m_table->ConfigMgr)
        return {};
    const StringConfig& strings = m_table->ConfigMgr->getStrCfg();
    return index ? strings.text(key, *index) : strings.text(key);
}

// Picks the list by the player's gender and falls back to the male one when no host exists, which
// must be checked before theMyself() is called. Entries numbered below 1 are skipped and the list
// stops growing at 13. The position in this list, not the entry's own number, later decides the
// code sent.
std::vector<std::string> GameChatLayer::phrases() const
{
    std::vector<std::string> list;
    if (!m_table || !m_table->ConfigMgr)
        return list;
    const bool female = host::hostExists() &&
                        host::theMyself().GetGenderType() == static_cast<int32_t>(host::GenderType::FEMALE);
    const auto& numbered = m_table->ConfigMgr->getStrCfg().GameString.numbered;
    auto found = numbered.find(female ? "CHAT_STRING_FEMALE" : "CHAT_STRING_MALE");
    if (found == numbered.end())
        return list;
    for (const auto& [number, phrase] : found->second)
        if (number >= 1 && list.size() < kMostPhrases)
            list.push_back(phrase);
    return list;
}

// --- building ---

void GameChatLayer::onCreate()
{
    loadLayout(kLayout);
    m_panel = find("chat_bg");
    m_lock = find("chat_bg/lock_bg");
    if (m_lock)
        m_lock->setVisible(false);
    if (auto close = find<engine::Widget>("chat_bg/close_btn"))
        close->addClickEventListener([this](engine::Widget&) { onClose(); });
    m_send = find<engine::Widget>("chat_bg/send_btn");
    if (m_send)
        m_send->addClickEventListener([this](engine::Widget&) { sendText(); });
    buildTabs();
    buildPhrases();
    buildEmoticons();
    buildHistory();
    buildEditBox();
    // select and applyTextRule work on the widgets found by the build steps, so they have to
    // follow them.
    select(Tab::Phrases);
    applyTextRule();
    listen(E::E_EVENT_GAME_PLAY, [this] { applyTextRule(); });
    listen(E::EVENT_GAME_END, [this](const GameResult&) { applyTextRule(); });
}

void GameChatLayer::buildTabs()
{
    for (size_t i = 0; i < 3; ++i) {
        m_views[i] = find(kTabViews[i]);
        m_tabs[i] = find<engine::Button>(kTabButtons[i]);
        if (m_tabs[i])
            m_tabs[i]->addClickEventListener([this, i](engine::Widget&) { select(static_cast<Tab>(i)); });
    }
}

void GameChatLayer::select(Tab tab)
{
    const auto chosen = static_cast<size_t>(tab);
    for (size_t i = 0; i < 3; ++i) {
        if (m_views[i])
            m_views[i]->setVisible(i == chosen);
        if (m_tabs[i])
            m_tabs[i]->setBright(i != chosen);
    }
}

void GameChatLayer::buildPhrases()
{
    m_phraseList = find<engine::ListView>("chat_bg/chat_list_view");
    if (!m_phraseList)
        return;
    // The first row designed in the layout serves as the template for all rows. It must be taken
    // before removeAllItems, which empties the list.
    if (m_phraseList->getItemCount() > 0)
        m_phraseList->setItemModel(m_phraseList->getItem(0));
    m_phraseList->removeAllItems();
    if (!m_phraseList->getItemModel()) {
        print("GameChatLayer: the phrase list has no row model; no phrases");
        return;
    }
    for (const std::string& phrase : phrases()) {
        m_phraseList->pushBackDefaultItem();
        auto row = m_phraseList->getItem(m_phraseList->getItemCount() - 1);
        setWidgetText(row->findDescendantByName("chat_text"), phrase);
    }
    m_phraseList->addItemEventListener([this](engine::ListView& list, engine::ListView::EventType type) {
        if (type == engine::ListView::EventType::SelectedItemEnd && list.getCurSelectedIndex() >= 0)
            sendPhrase(static_cast<size_t>(list.getCurSelectedIndex()));
    });
}

void GameChatLayer::buildEmoticons()
{
    // The loop number only finds the button. What gets sent is the tag set on the tapped widget,
    // which sendEmoticon checks against 1 to 16.
    for (int id = 1; id <= kEmoticons; ++id)
        if (auto button = find<engine::Button>("chat_bg/chat_biaoqing_view/biaoqing_" + std::to_string(id)))
            button->addClickEventListener([this](engine::Widget& tapped) { sendEmoticon(tapped.getTag()); });
}

// Each row is built from literal runs: a received line is never read as markup.
void GameChatLayer::buildHistory()
{
    m_historyList = find<engine::ListView>("chat_bg/chat_history_view");
    if (!m_historyList || !m_data)
        return;
    m_historyList->removeAllItems();
    for (const std::string& line : m_data->chatMsg()) {
        auto label = engine::RichText::create();
        label->pushBackElement({.tag = 0, .color = {50, 50, 50}, .opacity = 255, .text = line, .font = "Arial", .fontSize = 26});
        // The label gets a fixed width and its height is read back only after formatText has laid
        // the text out. A text 60 high then gives a row 70 high, so long lines don't overlap the
        // next row.
        label->ignoreContentAdaptWithSize(false);
        label->setContentSize({kRowWidth, 0});
        label->formatText();
        label->setAnchorPoint({0, 0});
        label->setPosition({10, -3});
        auto row = engine::Layout::create();
        row->setContentSize({kRowWidth, label->getContentSize().height + 10});
        row->addChild(label);
        m_historyList->pushBackCustomItem(row);
    }
    m_historyList->scrollToTop(0.1, true);
}

void GameChatLayer::buildEditBox()
{
    auto field = find<engine::TextField>("chat_bg/chat_text_bg/chat_msg_field");
    auto place = find("chat_bg/chat_text_bg");
    if (!field || !place)
        return;
    m_edit = engine::EditBox::replaceTextField(*field, kBoxBackground);
    if (!m_edit)
        return;
    // The position is offset by the anchor so that the box covers the background exactly: with
    // anchor (0.5, 0.5) and a size of 400 by 40 it goes to (200, 20).
    const engine::Size size = place->getContentSize();
    const engine::Vec2 anchor = m_edit->getAnchorPoint();
    m_edit->setContentSize(size);
    m_edit->setPosition({anchor.x * size.width, anchor.y * size.height});
    m_edit->setMaxLength(kMaxTextLength);
    m_edit->setFontColor({0, 0, 0});
    m_edit->setInputMode(engine::EditBox::InputMode::SingleLine);
    m_edit->setReturnType(engine::EditBox::ReturnType::Default);
    m_edit->setPlaceHolder(text("CHAT_INPUT_HOLD"));
    if (m_data)
        m_edit->setText(m_data->chatEdit());
    m_edit->onEditingDidEnd = [](engine::EditBox& box) { box.setText(filterText(box.getText())); };
}

// Free text only while playing the tricks of a hand, after more than 20 rounds; the lock shows
// below 20.
void GameChatLayer::applyTextRule()
{
    // Without data or a seated player the count is 0, which hides the input and shows the lock.
    // With custom chat on, 19 rounds show the lock, 20 show neither, and 21 show the input.
    const uint32_t rounds = m_data && m_data->myself() ? m_data->myself()->GetPlayRound() : 0;
    const bool allowed = m_data && m_data->isCustomChat() && rounds > kRoundsBeforeText;
    for (const std::shared_ptr<engine::Widget>& input : {std::static_pointer_cast<engine::Widget>(m_edit), m_send})
        if (input) {
            input->setVisible(allowed);
            input->setTouchEnabled(allowed);
        }
    if (m_lock)
        m_lock->setVisible(rounds < kRoundsBeforeText);
}

// --- sending ---

void GameChatLayer::tooSoon() const { postEvent(E::EVENT_SHOW_TIP, {text("COMMON_CHAT_TIPS", 0)}); }

void GameChatLayer::sendPhrase(size_t row)
{
    if (!m_state || !m_data)
        return;
    // A refused press leaves the stored time alone, so tapping again doesn't lengthen the wait.
    // After a phrase at second 100, a press at 102 is refused (2 < 3) and one at 103 goes out.
    const int64_t now = wholeSecondsNow();
    if (now - m_state->lastPhrase < kPhraseGapSeconds) {
        tooSoon();
        return;
    }
    m_state->lastPhrase = now;
    m_data->sender().SendShortMsg(static_cast<uint8_t>(kPhraseBase + row));
    closeSoon();
}

void GameChatLayer::sendEmoticon(int id)
{
    if (id >= 1 && id <= kEmoticons && m_data)
        m_data->sender().SendShortMsg(static_cast<uint8_t>(id));
    // Closes even when the id was out of range and nothing was sent.
    closeSoon();
}

// A press starts the 10-second wait even when the box is empty.
void GameChatLayer::sendText()
{
    if (!m_state || !m_data || !m_edit)
        return;
    const int64_t now = wholeSecondsNow();
    if (now - m_state->lastText < kTextGapSeconds) {
        tooSoon();
        return;
    }
    m_state->lastText = now;
    // Filtered again here because the box may hold a restored draft, which onClose stores as it
    // stood.
    const std::string line = filterText(m_edit->getText());
    if (line.empty())
        return;
    // The stored draft is cleared along with the box, otherwise the sent line would come back at
    // the next opening. The window leaves directly rather than through onClose, which would store
    // a draft again.
    m_data->setChatEdit({});
    m_edit->setText("");
    m_data->sender().SendUserChat(line);
    removeFromParent();
}

void GameChatLayer::closeSoon()
{
    // The window stays up for 0.2 seconds after a send. The flag is never reset, so further taps
    // in that time don't schedule a second removal.
    if (m_closing)
        return;
    m_closing = true;
    runAction(engine::Sequence::of(engine::DelayTime::create(kCloseDelaySeconds), engine::RemoveSelf::create()));
}

// --- closing ---

void GameChatLayer::onTouchEnded(engine::Touch& touch, engine::Event&)
{
    // Only a touch that ends outside the panel closes the window. If the layout has no panel, any
    // touch reaching this layer does.
    if (m_panel && m_panel->getWorldBoundingBox().containsPoint(touch.getLocation()))
        return;
    engine::AudioEngine::instance().playEffect(GameSoundMgr{}.getSoundPath(GameSoundMgr::Effect::CLICK));
    onClose();
}

// The unsent text waits for the next opening.
void GameChatLayer::onClose()
{
    if (m_data && m_edit)
        m_data->setChatEdit(m_edit->getText());
    removeFromParent();
}

} // namespace TrelMoor
