// The card counter at the table: a paid item that, once used in a hand, shows every card played
// so far, by suit (each card of the decks dimmed once played, jokers gone) and by seat (each
// seat's cards in play order or sorted). The button on the table asks for confirmation and
// sends the use; the server's answer and the plays after it fill the record panel.
#pragma once

#include "cardgame/views/GameEventPayloads.h"

#include "hall/common/WindowBase.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Widget;
}

namespace TrelMoor {

class GameData;
class Loader;

class GameCardsHelper : public hall::WindowBase<engine::Layer> {
public:
    using Cards = std::vector<uint8_t>;

    static constexpr const char* kModuleName = "TrelMoor.views.GameCardsHelper";
    static constexpr const char* kLayout = "TrelMoor/ui/GameCardsHelper.csb";
    static constexpr uint32_t kCounter = 2003;
    // The flags of the panel's state.
    static constexpr unsigned kSuitView = 1, kSeatView = 2, kAvailable = 4, kConfirm = 8;
    static constexpr uint8_t kDimmed = 76;
    // Cards a seat row of the seat view holds.
    static constexpr size_t kSeatSlots = 28;

    GameCardsHelper(Key key, Loader& loader);
    static std::shared_ptr<GameCardsHelper> create(Loader& loader);

    // The suit view's slot of a card's copy ("card_" suit value copy); empty for a byte that has
    // none (a face-down card).
    static std::string suitSlot(uint8_t card, int copy);
    // The slots the played lists mark, in order: a card takes its copy 0, then its copy 1; a
    // third copy and bytes without a slot are passed over. `bottom` continues the same pass.
    static std::vector<std::string> markedSlots(const std::array<Cards, 4>& played, const Cards& bottom);
    // The card's picture on the small-card sheet.
    static std::string cardImage(uint8_t card);

    unsigned flags() const { return m_flags; }
    bool panelOpen() const { return m_open; }
    bool sorted() const { return m_sorted; }

protected:
    void onCreate() override;
    void onEnter() override;

private:
    void rebuildAll();
    void onGameStart();
    void onGameEnd();
    void checkAvailable();
    void onButton();
    void use();
    void useFromElsewhere();
    void selectTab(unsigned tab);
    void applyTabs();
    void openPanel(bool open);
    void redraw();
    void drawSuitView();
    void drawSeatView();
    void rebuildSuitView();
    void clearSeatView();
    void showButton();
    void showConfirm(bool on);
    int ownedCounters() const;
    bool sceneFree() const;
    bool usedThisHand() const;

    std::shared_ptr<GameData> _data;
    std::shared_ptr<engine::Widget> _button, _touchArea, _useButton, _colourTab, _chairTab;
    engine::NodePtr _panel, _confirm, _countLabel, _colourPanel, _chairPanel;
    unsigned m_flags = 0;
    bool m_sorted = false;
    bool m_open = false;
};

} // namespace TrelMoor
