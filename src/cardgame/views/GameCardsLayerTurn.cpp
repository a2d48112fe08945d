// The player's turn: the play clock, the selection checked through the store, hints, forced and
// automatic plays, the auto-play cover, the reason tip and the finger guide.
#include "cardgame/views/GameCardsLayer.h"

#include "cardgame/CardGameModules.h"
#include "cardgame/LayerClass.h"
#include "cardgame/Loader.h"
#include "cardgame/TrelMoorTable.h"
#include "cardgame/conf/ConstDefData.h"
#include "cardgame/conf/GameShare.h"
#include "cardgame/models/core/GameLogic.h"
#include "cardgame/views/ClockUI.h"
#include "cardgame/views/GameConfigMgr.h"
#include "cardgame/views/GameEventEnum.h"
#include "cardgame/views/GameSoundMgr.h"
#include "cardgame/views/models/GameCache.h"
#include "cardgame/views/models/GameData.h"
#include "cardgame/views/guide/GuideLabel.h"
#include "cardgame/views/utils/FileUtil.h"

#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "host/HostEnums.h"
#include "host/RoomInfo.h"
#include "host/RoomUser.h"

#include <algorithm>
#include <set>

namespace TrelMoor {

namespace E = GameEvents;
namespace GS = GameShare;

namespace {

// Runs the local player's turn and the clock of whichever seat is to play. When the turn comes,
// the hand is compared with the led cards: unusable cards are greyed, forced ones raised, and the
// hints kept for the tip button and for completing a selection. Changes of the raised cards go
// through onOutCardsSellectChange, which asks the store whether they may be played and sets the
// play button. The clock sends automatic plays only while _isTurnEnd is true, so the pause after a
// trick holds them back.
bool isView(uint16_t view) { return view >= 1 && view <= 4; }

// How many of each card a list holds.
std::array<int, 256> countOf(const std::vector<uint8_t>& cards)
{
    // The card byte itself is the index, so 256 places cover every possible value.
    std::array<int, 256> n{};
    for (uint8_t c : cards)
        ++n[c];
    return n;
}

} // namespace

// --- shared reads of the turn ---

bool GameCardsLayer::isMyTurn() const
{
    const auto* table = store().tableState();
    const uint16_t me = store().myChair();
    // The chair is tested first, because two invalid chairs would compare equal and look like a
    // turn.
    return table && me != GS::INVALID_CHAIR_ID && table->_turnOutChairId == me;
}

GameCardsLayer::Cards GameCardsLayer::leadCards() const
{
    const uint16_t leader = store().firstOutViewId();
    // An empty list means there is nothing to follow, either because no card has been led or
    // because the leader is unknown.
    return isView(leader) ? store().outCards()[leader] : Cards{};
}

int GameCardsLayer::logicColourCount(const Cards& cards) const
{
    const GameLogic* rules = logic();
    // Returns 0 without rules, which callers testing for more than one colour read as not mixed.
    if (!rules)
        return 0;
    std::set<int> colours;
    for (uint8_t c : cards)
        colours.insert(rules->GetLogicColor(c));
    return static_cast<int>(colours.size());
}

std::string GameCardsLayer::tableText(std::string_view key) const
{
    return _table && _table->ConfigMgr ? _table->ConfigMgr->getStrCfg().text(key) : std::string();
}

bool GameCardsLayer::isFriendRoom() const
{
    // Without a loader or cache the room counts as an ordinary one, so the play clock keeps its
    // time-out.
    auto cache = _loader ? _loader->require<GameCache>(ModuleName::GameCache) : nullptr;
    return cache && cache->isFriendRoom();
}

engine::NodePtr GameCardsLayer::makeModuleLayer(const char* name) const
{
    // An unknown module gives a null pointer, and showFingerGuide then leaves that part out.
    if (!_loader || !_loader->isKnown(name))
        return nullptr;
    auto kind = _loader->require<LayerClass>(name);
    return kind && kind->create ? kind->create(*_loader, {}) : nullptr;
}

// --- a seat's turn ---

void GameCardsLayer::turnToOutCard()
{
    const uint16_t turn = store().turnOutViewId();
    if (!isView(turn))
        return;
    // Cleared before the seat is looked at, so another seat's turn does not inherit the player's
    // forced state.
    _isOnlyCards = false;
    const auto* table = store().tableState();
    const GameLogic* rules = logic();
    if (turn == 1 && table && rules) {
        setButtonShown("btn_tip", true, true);
        setShown(widget("btn_outCard"), true);
        _handCardView->setTouchEnabled(true);

        const Cards shown = _handCardView->getCards();
        Cards lead = leadCards();
        Cards sortedShown = shown;
        // Only the copy is sorted; the event below still gets the cards in the order of the hand.
        rules->SortCards(sortedShown);
        Cards required, usable;
        rules->GetUniqueoutCards(sortedShown, lead, required, usable);
        _tipCardsTab = store().tipCards();
        // Counts from 1, so the first press of the tip button raises the first candidate.
        _tipIndex = 1;
        // Nothing is left to choose when as many cards are usable as were led, for example 2 and
        // 2, or when the last single card is to be led.
        _isOnlyCards = (!lead.empty() && lead.size() == usable.size()) || (lead.empty() && shown.size() == 1);
        Cards sameColour;
        for (uint8_t card : usable)
            if (rules->GetLogicColor(card) == table->_turnLogicColor)
                sameColour.push_back(card);
        if (!store().isDelegate()[1])
            setShown(widget("unique_out_img"), _isOnlyCards);

        // Grey what may not take part; raise what must.
        auto left = countOf(usable);
        // Counts the copies down: if one 7 is usable and the hand holds two equal ones, the first
        // stays bright and the second is greyed and lowered.
        for (int i = 0; i < _handCardView->getCardCount(); ++i) {
            auto sprite = _handCardView->getCardSprite(i);
            const bool may = left[sprite->getCard()] > 0;
            if (may)
                --left[sprite->getCard()];
            else
                sprite->setShooted(false);
            sprite->setDisabled(!may);
        }
        if (_isOnlyCards)
            raiseCards(usable);
        // Too few cards of the turn's colour means all of them have to go. With 4 led and 2 held,
        // both are raised and the player picks the other two. When leading, the size is 0 and this
        // never applies.
        if (sameColour.size() < lead.size())
            raiseCards(sameColour);

        // Candidates of an earlier turn may name cards that have since been played.
        _autotips.reset();
        _autotipidx.reset();
        // Completion works only for a led single, or a led pair whose colour the first hint
        // shares, and only if that hint has the type of the lead. The tests for empty lists
        // protect the front() calls below.
        if (!_isOnlyCards && !lead.empty() && !_tipCardsTab.empty() && !_tipCardsTab.front().empty()) {
            const int leadType = rules->GetCardsType(lead);
            const Cards& first = _tipCardsTab.front();
            const bool single = leadType == GS::CARD_TYPE_SINGLE;
            const bool pair = leadType == GS::CARD_TYPE_SAME_2 &&
                              rules->GetLogicColor(first.front()) == rules->GetLogicColor(lead.front());
            if (leadType == rules->GetCardsType(first) && (single || pair))
                _autotips = _tipCardsTab;
        }
        postEvent(E::EVENT_SHOW_TIP_LAYER, {true, lead, shown, usable});
        // Passing false refreshes the button without treating the cards raised here as the
        // player's touch, which could send a play or switch candidates.
        onOutCardsSellectChange(false);
    }
    // Reached for every seat. Only the player's own clock can be shortened for a forced play or
    // sound its alarm.
    showOutCardClock(turn, turn == 1 && _isOnlyCards, turn != 1);
}

// --- the selection ---

void GameCardsLayer::onOutCardsSellectChange(bool byPlayer)
{
    const Cards raisedCards = _handCardView->getShootedCards();
    const GameLogic* rules = logic();
    if (rules && !raisedCards.empty() && rules->isTractor(raisedCards)) {
        // The selection may change within this tenth of a second, so it is read and tested again
        // before the effect is placed.
        after(0.1, [this] {
            const Cards now = _handCardView->getShootedCards();
            const GameLogic* r = logic();
            if (!r || now.empty() || !r->isTractor(now))
                return;
            auto sprites = _handCardView->getShootSprites();
            const auto& firstCard = *sprites.front();
            const auto& lastCard = *sprites.back();
            // The distance between the first and last card plus one card width: positions 100 and
            // 180 with width 90 give 170.
            const float width = lastCard.getPositionX() - firstCard.getPositionX() + _handCardView->getCardWidth();
            const engine::Vec2 point = _handCardView->convertToWorldSpace(
                {firstCard.getPositionX(), firstCard.getPositionY()});
            postEvent(E::EVENT_PLAY_ANI,
                      {"tuolaji_fire", BusPayload::AniTractorFire{point, width, _handCardView->getCardWidth()}});
        });
    } else {
        postEvent(E::EVENT_PLAY_ANI, {"remoe_tuolaji_fire", {}});
    }

    if (!store().tableState())
        return;
    auto me = store().tableMyself();
    // The tractor effect above also works out of turn; the button and all that follows need the
    // player's own turn in the play scene.
    if (!me || !me->InPlay() || !store().inGameScene(GS::GAME_SCENE_PLAY) || !isMyTurn())
        return;
    const bool playable = store().canOutCards(raisedCards);
    setButtonShown("btn_outCard", true, playable);
    postEvent(E::EVENT_CARDS_SELECT_CHANGED, {raisedCards});
    if (!byPlayer)
        return;
    if (_isOnlyCards) {
        const Cards* led = store().firstOutCards();
        const int ledCount = led ? static_cast<int>(led->size()) : 0;
        // Counts only when all forced cards go down in a single change: with 2 led, 2 raised and
        // then 0 sends the play, while 2, 1, 0 does not, as _preshoots is 1 by then. The test
        // against 0 keeps an empty lead from matching an empty selection.
        if (raisedCards.empty() && _preshoots != 0 && _preshoots == ledCount) {
            // Lowering every pre-raised forced card plays them.
            _preshoots = 0;
            store().sender().AutoOutCard();
        } else {
            _preshoots = static_cast<int>(raisedCards.size());
        }
        return;
    }
    if (raisedCards.empty() || !_autotips)
        return;
    switchCompletion();
}

// Lets a touch on one card raise the whole candidate it belongs to, and a touch on a card of
// another candidate switch to that one.
void GameCardsLayer::switchCompletion()
{
    // Which candidates the raised cards belong to, in the hand's order.
    std::vector<int> indexes;
    for (const auto& sprite : _handCardView->getShootSprites()) {
        const uint8_t card = sprite->getCard();
        for (int i = 0; i < static_cast<int>(_autotips->size()); ++i) {
            const Cards& tip = (*_autotips)[size_t(i)];
            if (std::find(tip.begin(), tip.end(), card) != tip.end()) {
                if (std::find(indexes.begin(), indexes.end(), i) == indexes.end())
                    indexes.push_back(i);
                // Only the first candidate holding the card counts, so a card found in two of them
                // is credited to the earlier.
                break;
            }
        }
    }
    std::optional<int> to;
    // A single candidate is raised unless it is already the current one. With two, the one that is
    // not current wins: current 0 and a touch in 2 give indexes 0 and 2, so 2 is raised. Any other
    // mixture leaves the selection as the player made it.
    if (indexes.size() == 1 && _autotipidx != indexes[0])
        to = indexes[0];
    else if (indexes.size() == 2 && _autotipidx)
        to = *_autotipidx != indexes[0] ? indexes[0] : (*_autotipidx != indexes[1] ? std::optional(indexes[1]) : std::nullopt);
    if (!to)
        return;
    // Stored before the cards move, so a selection change set off by the moves finds the new
    // candidate as current and does not switch again.
    _autotipidx = to;
    _handCardView->setAllCardsShoot(false);
    raiseCards((*_autotips)[size_t(*to)]);
}

// --- the play clock ---

void GameCardsLayer::showOutCardClock(uint16_t view, bool forced, bool hideAlarm)
{
    removeClock(TAG_CLOCK_OUTCARD);
    const auto* table = store().tableState();
    if (!table || !isView(view))
        return;
    const double passed = getSceneTimePass();
    // A forced play waits just 2 seconds. Otherwise the time already spent is taken off, so 15
    // seconds with 4 gone leave 11.
    const double seconds = forced ? 2 : table->_outCardTime - passed;
    engine::Vec2 at = _shared->OUT_CARD_POS[view - 1];
    if (view == 2)
        at.x += 75;
    else if (view == 3)
        at.y += 100;
    else if (view == 4)
        at.x -= 75;
    std::function<void()> timeOut;
    // In a friend room the callback stays empty and running out of time sends nothing, though the
    // interval still serves delegated players.
    if (!isFriendRoom())
        timeOut = [this] { onOutCardTimeOut(); };
    startClock(TAG_CLOCK_OUTCARD, seconds, at, std::move(timeOut), [this] { onOutCardInterval(); }, hideAlarm, 10);
}

void GameCardsLayer::onOutCardInterval()
{
    if (!store().isAtTable())
        return;
    // Marks the pairs on the first interval only; onGamePlay empties the value for the next round.
    if (!_tractorTips.value_or(false)) {
        markHandPairs();
        _tractorTips = true;
    }
    // Asked at every interval, so delegation switched on in mid-turn, or a trick pause that is
    // still running, is picked up by a later one.
    if (isMyTurn() && _isTurnEnd && store().isDelegate()[1])
        store().sender().AutoOutCard();
}

void GameCardsLayer::onOutCardTimeOut()
{
    // Running out of time plays only when there is no choice; with a choice left, nothing is sent
    // from here.
    if (store().isAtTable() && isMyTurn() && _isTurnEnd && _isOnlyCards)
        store().sender().AutoOutCard();
}

// --- buttons ---

void GameCardsLayer::onBtnTip()
{
    removeFingerGuide();
    playEffect(GameSoundMgr::Effect::CLICK);
    if (!isMyTurn())
        return;
    _handCardView->setAllCardsShoot(false);
    // No candidate, no hint.
    if (_tipCardsTab.empty())
        return;
    const int n = static_cast<int>(_tipCardsTab.size());
    // The index may lie outside a list that has become shorter, so it falls back to the first
    // candidate.
    if (_tipIndex < 1 || _tipIndex > n)
        _tipIndex = 1;
    raiseCards(_tipCardsTab[size_t(_tipIndex - 1)]);
    // With 3 candidates the presses go 1, 2, 3 and then 1 again.
    _tipIndex = _tipIndex % n + 1;
}

void GameCardsLayer::onBtnOutCard()
{
    if (!_canOutcard)
        return;
    // Locked before the selection is checked, so even a press with no card raised blocks the
    // button for two seconds.
    _canOutcard = false;
    after(2, [this] { _canOutcard = true; });
    playEffect(GameSoundMgr::Effect::CLICK);
    Cards cards = _handCardView->getShootedCards();
    if (!store().tableState() || !isMyTurn() || cards.empty())
        return;
    clearHandPairs();
    sortCards(cards);
    store().sender().SendOutCards(cards);
    // Moving the counter from 1 to 2 makes the condition fail from then on, so the guide event
    // comes once.
    if (counter(kTurnEndKey) == 1 && counter(kPlayCountKey) == 3) {
        postEvent(E::EVENT_GUIDE_BUYTOOLS);
        setCounter(kTurnEndKey, counter(kTurnEndKey) + 1);
    }
    postEvent(E::EVENT_PLAY_ANI, {"remoe_tuolaji_fire", BusPayload::AniNumbers{}});
}

void GameCardsLayer::onTrustee(const BusPayload::ViewFlag& p)
{
    if (p.view != 1)
        return;
    setButtonShown("panel_auto", p.on, p.on);
}

void GameCardsLayer::onBtnCancelAuto()
{
    playEffect(GameSoundMgr::Effect::CLICK);
    // Only the request goes out here; the cover stays until onTrustee reports the change for view
    // 1.
    store().sender().SendGameDelegate(false);
}

// --- touches that end ---

void GameCardsLayer::onTouchTip()
{
    const Cards raisedCards = _handCardView->getShootedCards();
    // An empty or playable selection needs no reason, and out of turn none is given.
    if (raisedCards.empty() || !store().tableState() || !isMyTurn() || store().canOutCards(raisedCards))
        return;
    const Cards lead = leadCards();
    if (lead.empty() && logicColourCount(raisedCards) > 1)
        postEvent(E::EVENT_SHOW_TIP, {tableText("SHOOT_DIFF_COLOR")});
    else if (lead.size() < raisedCards.size())
        postEvent(E::EVENT_SHOW_TIP, {tableText("SHOOT_MANEY_CARD")});
}

void GameCardsLayer::onTouchDesk()
{
    removeFingerGuide();
    const Cards raisedCards = _handCardView->getShootedCards();
    // The counter is stored per user, so once the guide has been shown it does not come back.
    if (counter(kTouchGuideKey) != 0 || raisedCards.empty())
        return;
    const Cards lead = leadCards();
    // Wrong means more cards raised than led, such as 3 against 2, or a lead that mixes colours.
    const bool wrong = (!lead.empty() && lead.size() < raisedCards.size()) ||
                       (lead.empty() && logicColourCount(raisedCards) > 1);
    if (!wrong)
        return;
    setCounter(kTouchGuideKey, 1);
    showFingerGuide();
}

// --- the finger guide ---

void GameCardsLayer::showFingerGuide()
{
    auto guide = engine::Node::create();
    guide->setName("finger_guide");
    guide->setPosition(centre().x + 320, centre().y + 170);
    // Finger and label are each optional; a module that cannot be made leaves the guide with the
    // other part.
    if (auto finger = makeModuleLayer("TrelMoor.views.guide.GuideFiger")) {
        finger->setName("GuideFiger");
        guide->addChild(finger);
    }
    if (auto label = makeModuleLayer("TrelMoor.views.guide.GuideLabel")) {
        if (auto bubble = std::dynamic_pointer_cast<GuideLabel>(label)) {
            bubble->setArowVisible(false);
            bubble->setCtx(tableText("GUIDE_TOUCH_CARD"));
        }
        label->setName("GuideLabel");
        label->setPosition(60, -170);
        guide->addChild(label);
    }
    addChild(guide, 1000);
    // The layer owns the guide as its child and this keeps only a weak reference, so a guide
    // removed elsewhere simply reads as gone.
    _guideFiger = guide;
}

void GameCardsLayer::removeFingerGuide()
{
    if (auto guide = _guideFiger.lock())
        guide->removeFromParent();
    _guideFiger.reset();
}

// --- per-user counters ---

// The per-user settings file, through the card game's one copy of it.
int GameCardsLayer::counter(std::string_view key) const
{
    auto file = _loader ? _loader->require<FileUtil>(ModuleName::FileUtil) : nullptr;
    // A missing file reads as 0, the same as a key that was never set.
    return file ? static_cast<int>(file->getIntValue(key, 0)) : 0;
}

void GameCardsLayer::setCounter(std::string_view key, int value)
{
    // Without the file the value is dropped, and counter goes on returning 0.
    if (auto file = _loader ? _loader->require<FileUtil>(ModuleName::FileUtil) : nullptr)
        file->setIntValue(key, value);
}

} // namespace TrelMoor
