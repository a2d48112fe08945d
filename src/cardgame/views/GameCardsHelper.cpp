/*
 * Keeps the card counter's button, confirmation box and two record views in step with the table.
 * One word of flags, m_flags, holds the chosen tab, whether the button is offered and whether
 * confirmation is pending. The cards come from the data store at each redraw, so no play history
 * is kept here. Drawing only adds marks to the slots; they are wiped by rebuildSuitView() and
 * clearSeatView(), which run on frame init and at the end of a game. Play events cause a redraw
 * only when the counter has been used in this hand.
 */
#include "cardgame/views/GameCardsHelper.h"

#include "cardgame/CardGameModules.h"
#include "cardgame/Loader.h"
#include "cardgame/conf/Card.h"
#include "cardgame/conf/GameShare.h"
#include "cardgame/models/core/GameLogic.h"
#include "cardgame/views/GameEventEnum.h"
#include "cardgame/views/ViewLookup.h"
#include "cardgame/views/models/GameData.h"
#include "cardgame/views/models/TableSender.h"

#include "engine/ui/ImageView.h"
#include "engine/ui/Widget.h"
#include "host/HostEnums.h"
#include "host/RoomUser.h"
#include "host/UserItem.h"

#include <cstdio>
#include <set>

namespace TrelMoor {

namespace E = GameEvents;
namespace GS = GameShare;

namespace {
// Two decks are in play, so each card has two slots, copy 0 and copy 1.
constexpr int kCopies = 2;
constexpr int kCountCap = 100;

bool isJoker(uint8_t card) { return card == Card::CARD_BJOKER || card == Card::CARD_RJOKER; }

bool hasSlot(uint8_t card)
{
    // The high four bits are the suit and the low four the value: 0x2B is 43, so 43 / 16 = 2 and
    // 43 % 16 = 11. Jokers fall outside the suit range and are let through by name.
    const int suit = card / 16, value = card % 16;
    return isJoker(card) || (suit >= 1 && suit <= 4 && value >= 1 && value <= 13);
}

std::shared_ptr<engine::ImageView> slotIn(const engine::NodePtr& panel, const std::string& name)
{
    // The search must start at the view's own panel because both views use the same naming.
    // "card_110" is suit 1, value 1, copy 0 in the suit view, but row 1, place 10 in the seat
    // view.
    return panel ? std::dynamic_pointer_cast<engine::ImageView>(panel->findDescendantByName(name)) : nullptr;
}
} // namespace

GameCardsHelper::GameCardsHelper(Key, Loader& loader)
    : WindowBase("GameCardsHelper"), _data(loader.require<GameData>(ModuleName::GameData))
{
}

std::shared_ptr<GameCardsHelper> GameCardsHelper::create(Loader& loader) { return make<GameCardsHelper>(loader); }

std::string GameCardsHelper::suitSlot(uint8_t card, int copy)
{
    if (!hasSlot(card) || copy < 0 || copy >= kCopies)
        return {};
    // The value is written in decimal, one or two digits, between a one-digit suit and a one-digit
    // copy, so names cannot collide: 0x21 copy 1 is "card_211" and 0x2B copy 1 is "card_2111".
    return "card_" + std::to_string(card / 16) + std::to_string(card % 16) + std::to_string(copy);
}

std::vector<std::string> GameCardsHelper::markedSlots(const std::array<Cards, 4>& played, const Cards& bottom)
{
    std::vector<std::string> marked;
    std::set<std::string> taken;
    // Finds the first copy not yet taken. If 0x11 comes up three times, the first takes
    // "card_110", the second "card_111", and the third finds both in the set and adds nothing.
    auto mark = [&](uint8_t card) {
        for (int copy = 0; copy < kCopies; ++copy) {
            std::string slot = suitSlot(card, copy);
            // An empty name means the byte has no slot for any copy, so there is no point in
            // trying the next one.
            if (slot.empty())
                return;
            if (taken.insert(slot).second) {
                marked.push_back(std::move(slot));
                return;
            }
        }
    };
    for (const auto& cards : played)
        for (uint8_t card : cards)
            mark(card);
    for (uint8_t card : bottom)
        mark(card);
    return marked;
}

std::string GameCardsHelper::cardImage(uint8_t card)
{
    char name[48];
    // The byte is written in lower-case hex, unlike the decimal slot names: 0x1D gives
    // "card_1d.png". The longest result is 32 characters plus the terminator, which fits the
    // buffer.
    std::snprintf(name, sizeof name, "TrelMoor/images/card/card_%x.png", card);
    return name;
}

void GameCardsHelper::onCreate()
{
    // The button and the panel take their own touches; the back key stays the table menu's.
    setTouchEnabled(false);
    setKeyboardEnabled(false);
    loadLayout(kLayout);
    _button = find<engine::Widget>("btn_Jipaiqi");
    _touchArea = find<engine::Widget>("touchLayer");
    _panel = find("jipaiqi_bg");
    _colourTab = find<engine::Widget>("jipaiqi_bg/btn_color");
    _chairTab = find<engine::Widget>("jipaiqi_bg/btn_chair");
    _confirm = find("jipaiqi_bg/use_ok");
    _useButton = find<engine::Widget>("jipaiqi_bg/use_ok/btn_use");
    _countLabel = find("jipaiqi_bg/use_ok/jipaiqi_cnt/label_cnt");
    _colourPanel = find("jipaiqi_bg/panel_color");
    _chairPanel = find("jipaiqi_bg/panel_chair");
    if (_button)
        _button->addClickEventListener([this](engine::Widget&) { onButton(); });
    // The touch area takes touches only while the panel is open, and a tap on it closes the panel.
    if (_touchArea)
        _touchArea->addClickEventListener([this](engine::Widget&) { openPanel(false); });
    if (_useButton)
        _useButton->addClickEventListener([this](engine::Widget&) { use(); });
    if (_colourTab)
        _colourTab->addClickEventListener([this](engine::Widget&) { selectTab(kSuitView); });
    if (_chairTab)
        _chairTab->addClickEventListener([this](engine::Widget&) { selectTab(kSeatView); });

    listen(E::EVENT_FRAME_INIT_COMPLETE, [this] { rebuildAll(); });
    listen(E::EVENT_GAME_START, [this] { onGameStart(); });
    listen(E::EVENT_GAME_END, [this](const GameResult&) { onGameEnd(); });
    listen(E::E_EVENT_OUT_CARD, [this](const BusPayload::OutCard&) {
        if (usedThisHand())
            redraw();
    });
    listen(E::E_EVENT_OUT_CARD_ERROR, [this](const BusPayload::PlayError&) {
        if (usedThisHand())
            redraw();
    });
    listen(E::E_EVENT_THROW_CARDS_ERROR, [this](const BusPayload::PlayError&) {
        if (usedThisHand())
            redraw();
    });
    // Use of the tool is announced for any seat, so both the tool id and the player's own view are
    // checked before drawing.
    listen(E::E_EVENT_USE_TOOL, [this](const BusPayload::UseTool& p) {
        if (p.toolId == kCounter && p.view == 1)
            redraw();
    });
    listen(E::EVENT_USER_CARD_HELPER, [this] { useFromElsewhere(); });
    listen(E::E_EVENT_USE_ITEM, [this](const BusPayload::UseItem& p) {
        if (p.itemId == kCounter && p.code == host::UseItemResult::USE_ITEM_ERR_SUCCESS)
            useFromElsewhere();
    });
}

void GameCardsHelper::onEnter()
{
    WindowBase::onEnter();
    // Entering starts from nothing: no tab, no offer, no pending confirmation. The tab bit comes
    // back with rebuildAll() or onGameStart().
    m_flags = 0;
    m_sorted = false;
    openPanel(false);
    showConfirm(false);
    showButton();
}

// --- state ---

bool GameCardsHelper::sceneFree() const { return !_data || _data->gameScene() == GS::GAME_SCENE_FREE; }

bool GameCardsHelper::usedThisHand() const { return _data && _data->isUsedJiPaiQi(); }

// -1 means there is no item record and 0 means a record with none left. Neither passes the "at
// least one" test in checkAvailable().
int GameCardsHelper::ownedCounters() const
{
    auto item = _data ? _data->getItemInfo(kCounter) : nullptr;
    return item ? static_cast<int>(item->count) : -1;
}

void GameCardsHelper::checkAvailable()
{
    if (!_data)
        return;
    // The first condition is an offer to use a counter now; the other two cover a hand in which it
    // is already in use, when owning another no longer matters. This method only sets the bit, so
    // callers that need it re-evaluated must reset m_flags first.
    if ((ownedCounters() >= 1 && _data->canUseJiPaiQi() && !sceneFree()) || usedThisHand() || _data->usedHelpCardState())
        m_flags |= kAvailable;
}

void GameCardsHelper::showButton()
{
    if (_button)
        _button->setVisible((m_flags & kAvailable) != 0);
}

void GameCardsHelper::showConfirm(bool on)
{
    if (_confirm)
        _confirm->setVisible(on);
}

void GameCardsHelper::rebuildAll()
{
    // Closing returns before any tab or card is drawn, so it can run ahead of the reset below.
    openPanel(false);
    m_flags = kSuitView;
    m_sorted = false;
    rebuildSuitView();
    clearSeatView();
    checkAvailable();
    // The reset above has cleared the confirm bit, so this hides a confirmation left over from
    // before the snapshot.
    showConfirm((m_flags & kConfirm) != 0);
    showButton();
    applyTabs();
}

void GameCardsHelper::onGameStart()
{
    m_flags = kSuitView;
    m_sorted = false;
    openPanel(false);
    checkAvailable();
    showButton();
}

void GameCardsHelper::onGameEnd()
{
    // Clearing all the flags also drops the availability bit, so showButton() below hides the
    // button until the next start or snapshot sets it again.
    m_flags = 0;
    rebuildSuitView();
    clearSeatView();
    showConfirm(false);
    showButton();
    for (const auto& panel : {_colourPanel, _chairPanel})
        if (panel)
            panel->setVisible(false);
    openPanel(false);
}

// --- taps ---

void GameCardsHelper::onButton()
{
    // The tap toggles the panel in any case. The confirmation is added only while the counter is
    // unused and on offer.
    openPanel(!m_open);
    if (usedThisHand() || !_data)
        return;
    if (_data->canUseJiPaiQi() && (m_flags & kAvailable) && !sceneFree()) {
        m_flags |= kConfirm;
        const int count = ownedCounters();
        // Counts of 100 and above share one label: 99 shows as "99", while 100 and 150 both show
        // as "99.".
        setWidgetText(_countLabel, count >= kCountCap ? "99." : std::to_string(count));
        showConfirm(true);
    }
}

void GameCardsHelper::use()
{
    if (_data)
        _data->sender().SendUseTool(kCounter, 1);
    // Only the confirmation is taken down here. The views are drawn when the tool event for the
    // player's own seat comes back.
    m_flags &= ~kConfirm;
    showConfirm(false);
}

void GameCardsHelper::useFromElsewhere()
{
    auto me = _data ? _data->tableMyself() : nullptr;
    // A player who is merely seated or watching has no hand to count for. A non-null user also
    // implies that _data is set, so it is used unchecked below.
    if (!me || !me->InPlay())
        return;
    if (_button)
        _button->setVisible(true);
    _data->sender().SendUseTool(kCounter, 1);
    m_flags &= ~kConfirm;
    checkAvailable();
    showConfirm(false);
}

void GameCardsHelper::selectTab(unsigned tab)
{
    // A tap on the seat tab while it is already selected switches between play order and sorted
    // order; the first tap only selects it. From flags 5 (suit view and available) the first tap
    // gives (5 & ~3) | 2 = 6.
    if (tab == kSeatView && (m_flags & kSeatView))
        m_sorted = !m_sorted;
    m_flags = (m_flags & ~(kSuitView | kSeatView)) | tab;
    applyTabs();
    if (tab == kSeatView)
        drawSeatView();
}

void GameCardsHelper::applyTabs()
{
    const bool suit = (m_flags & kSuitView) != 0, seat = (m_flags & kSeatView) != 0;
    if (_colourPanel)
        _colourPanel->setVisible(suit);
    if (_chairPanel)
        _chairPanel->setVisible(seat);
    // The selected tab is drawn not bright and the other one bright.
    if (_colourTab)
        _colourTab->setBright(!suit);
    if (_chairTab)
        _chairTab->setBright(!seat);
}

void GameCardsHelper::openPanel(bool open)
{
    m_open = open;
    if (_touchArea)
        _touchArea->setTouchEnabled(open);
    if (_panel)
        _panel->setVisible(open);
    // Opening redraws from the store, which picks up plays made while the panel was closed;
    // closing needs no drawing.
    if (!open)
        return;
    applyTabs();
    redraw();
}

// --- the views ---

void GameCardsHelper::redraw()
{
    drawSuitView();
    drawSeatView();
}

void GameCardsHelper::rebuildSuitView()
{
    for (uint8_t suit = 1; suit <= 4; ++suit)
        for (uint8_t value = 1; value <= 13; ++value)
            for (int copy = 0; copy < kCopies; ++copy) {
                // Builds the byte that the card is dealt as: suit 3, value 12 gives 60, or 0x3C.
                const auto card = static_cast<uint8_t>(suit * 16 + value);
                if (auto slot = slotIn(_colourPanel, suitSlot(card, copy))) {
                    slot->loadTexture(cardImage(card), engine::ImageRef::Source::Frame);
                    // Full opacity undoes the dimming from the last hand. Jokers are hidden
                    // instead of dimmed, so the loop after this one shows them again.
                    slot->setOpacity(255);
                }
            }
    for (uint8_t joker : {Card::CARD_BJOKER, Card::CARD_RJOKER})
        for (int copy = 0; copy < kCopies; ++copy)
            if (auto slot = slotIn(_colourPanel, suitSlot(joker, copy)))
                slot->setVisible(true);
}

void GameCardsHelper::clearSeatView()
{
    // The empty file name takes the picture off each place. Without this a shorter list in the
    // next hand would leave old cards standing to its right.
    for (int row = 0; row < 4; ++row)
        for (size_t place = 0; place < kSeatSlots; ++place)
            if (auto slot = slotIn(_chairPanel, "card_" + std::to_string(row) + std::to_string(place)))
                slot->loadTexture("");
}

void GameCardsHelper::drawSuitView()
{
    if (!_data)
        return;
    std::array<Cards, 4> played;
    for (uint16_t view = 1; view <= 4; ++view)
        played[view - 1] = _data->userAllOutCards()[view];
    const Cards none;
    // The bottom cards are marked only during the play scene; in other scenes an empty list takes
    // their place.
    const Cards& bottom = _data->inGameScene(GS::GAME_SCENE_PLAY) ? _data->hideCards() : none;
    for (const std::string& name : markedSlots(played, bottom)) {
        auto slot = slotIn(_colourPanel, name);
        if (!slot)
            continue;
        // "card_5..." are the jokers' slots.
        if (name.compare(0, 6, "card_5") == 0)
            slot->setVisible(false);
        else
            slot->setOpacity(kDimmed);
    }
}

void GameCardsHelper::drawSeatView()
{
    if (!_data)
        return;
    const GameLogic* logic = _data->logic();
    for (uint16_t view = 1; view <= 4; ++view) {
        // This is a copy, so sorting it for display leaves the play order in the store intact for
        // when the player switches back.
        Cards cards = _data->userAllOutCards()[view];
        if (m_sorted && logic)
            logic->SortCards(cards, false);
        // Cards past the last place in the row are not shown. Places beyond the list are left as
        // they are, which is why clearSeatView() has to run between hands.
        for (size_t k = 0; k < cards.size() && k < kSeatSlots; ++k)
            if (auto slot = slotIn(_chairPanel, "card_" + std::to_string(view - 1) + std::to_string(k))) {
                slot->loadTexture(cardImage(cards[k]), engine::ImageRef::Source::Frame);
                slot->setColor({255, 255, 255});
            }
    }
}

} // namespace TrelMoor
