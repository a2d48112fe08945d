// The table's chat pop-up: a quick phrase from the player's list (one per 3 seconds), one of 16
// emoticons (no limit), or a short free text (one per 10 seconds, at most 15 characters, only
// while the player plays the tricks of a hand after more than 20 rounds), and the history of the
// free-text messages received at this table, shown as they were written.
#pragma once

#include "hall/common/WindowBase.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Button;
class EditBox;
class ListView;
class Widget;
} // namespace engine

namespace TrelMoor {

struct GameChatState;
class GameData;
class Loader;
struct TrelMoorTable;

class GameChatLayer : public hall::WindowBase<engine::Layer> {
public:
    static constexpr const char* kModuleName = "TrelMoor.views.GameChatLayer";
    static constexpr const char* kLayout = "TrelMoor/ui/game_ui_chat.csb";
    static constexpr int64_t kPhraseGapSeconds = 3;
    static constexpr int64_t kTextGapSeconds = 10;
    static constexpr int kMaxTextLength = 15;
    static constexpr int kRoundsBeforeText = 20;
    static constexpr double kCloseDelaySeconds = 0.2;
    static constexpr float kRowWidth = 600;

    GameChatLayer(Key key, Loader& loader);
    static std::shared_ptr<GameChatLayer> create(Loader& loader);

    // The text kept of what was typed: characters of at most 3 UTF-8 bytes outside the letter-like
    // symbols to the miscellaneous symbols and arrows (U+2100-U+2B7F), the CJK symbols and
    // punctuation (U+3000-U+303F) and the circled ideographs (U+3280-U+32BF); broken bytes go too.
    static std::string filterText(std::string_view utf8);

    const std::shared_ptr<engine::EditBox>& editBox() const { return m_edit; }

protected:
    void onCreate() override;
    void onTouchEnded(engine::Touch& touch, engine::Event& event) override;
    void onClose() override;

private:
    enum class Tab { Phrases, Emoticons, History };

    std::string text(std::string_view key, std::optional<int> index = std::nullopt) const;
    std::vector<std::string> phrases() const;
    void buildTabs();
    void buildPhrases();
    void buildEmoticons();
    void buildHistory();
    void buildEditBox();
    void select(Tab tab);
    void applyTextRule();
    void sendPhrase(size_t row);
    void sendEmoticon(int id);
    void sendText();
    void closeSoon();
    void tooSoon() const;

    std::shared_ptr<GameData> m_data;
    std::shared_ptr<GameChatState> m_state;
    std::shared_ptr<TrelMoorTable> m_table;
    engine::NodePtr m_panel, m_lock;
    std::shared_ptr<engine::Button> m_tabs[3];
    engine::NodePtr m_views[3];
    std::shared_ptr<engine::ListView> m_phraseList, m_historyList;
    std::shared_ptr<engine::Widget> m_send;
    std::shared_ptr<engine::EditBox> m_edit;
    bool m_closing = false;
};

} // namespace TrelMoor
