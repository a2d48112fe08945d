/*
 * Explains special table kinds, one page at a time. When the frame is ready, chooseTip() compares
 * the table's state with a bit set of pages already seen, and showTip() marks the chosen page on
 * the device and makes it the visible one. The choice itself changes nothing, so it can be asked
 * freely. A touch, a deal's start or, for the pages other than the tournament's, a timer hides the
 * panel again.
 */
#include "cardgame/views/GameTipsOnce.h"

#include "cardgame/CardGameModules.h"
#include "cardgame/Loader.h"
#include "cardgame/conf/ConstDef.h"
#include "cardgame/models/CardView.h"
#include "cardgame/models/ExtCardView.h"
#include "cardgame/models/core/GameClientState.h"
#include "cardgame/views/GameEventEnum.h"
#include "cardgame/views/ViewLookup.h"
#include "cardgame/views/models/GameData.h"

#include "engine/platform/UserDefault.h"

#include <stdexcept>
#include <string>

namespace TrelMoor {

namespace {
constexpr const char* kHideKey = "GameTipsOnce.hide";
constexpr int kSampleTag = 1;
} // namespace

std::shared_ptr<GameTipsOnce> GameTipsOnce::create(Loader& loader)
{
    return make<GameTipsOnce>(loader);
}

GameTipsOnce::GameTipsOnce(Key, Loader& loader)
    : WindowBase("GameTipsOnce")
    , _loader(&loader)
    , _data(loader.require<GameData>(ModuleName::GameData))
{
    if (!_data)
        throw std::runtime_error("GameTipsOnce: the table-state store is required");
}

void GameTipsOnce::onCreate()
{
    // Only its close widgets take touches; the back key stays the table's.
    setTouchEnabled(false);
    setKeyboardEnabled(false);
    _seen = engine::UserDefault::instance().getIntegerForKey(kSeenKey, 0);
    ExtCardView::initSpriteFrameWithFile(ConstDef::TM_FILE_CARD_LARGE);
    ExtCardView::initHideMask(ConstDef::TM_FILE_CARD_LARGE);
    ExtCardView::initSpriteFrameWithFile(ConstDef::TM_FILE_CARD_NORMAL);

    loadLayout(kLayout);
    // The results are dropped; the lookup itself logs a page missing from the layout, at creation
    // rather than when the page is first needed.
    for (int tip = 0; tip < kTipCount; ++tip)
        page(tip);
    _panelCard = find("img_tips/layout_score3/img_cardbg/panel_card");
    onRelease(find("touch_layout"), [this] { hidePanel(); });
    onRelease(find("match_tips/btn_close"), [this] { hidePanel(); });
    setVisible(false);

    listen(GameEvents::EVENT_FRAME_INIT_COMPLETE, [this] { onFrameInit(); });
    // Hiding at a deal's start leaves the choice alone: a table of two kinds keeps its second
    // page for the next visit.
    listen(GameEvents::EVENT_GAME_START, [this] { hidePanel(); });
}

// Tips 0 to 3 map straight to layout_score0 to layout_score3; the tournament page sits outside
// that group and has its own close button.
engine::NodePtr GameTipsOnce::page(int tip)
{
    if (tip == TOURNAMENT)
        return find("match_tips");
    return find("img_tips/layout_score" + std::to_string(tip));
}

engine::NodePtr GameTipsOnce::sampleRow() const
{
    return _panelCard ? _panelCard->getChildByTag(kSampleTag) : nullptr;
}

std::optional<int> GameTipsOnce::chooseTip() const
{
    const GameClientState* table = _data->tableState();
    // A table with a round limit, a step that must be finished or a random step gets no page at
    // all.
    if (!table || _data->maxRound() != 0 || _data->mustFinishStepValue() != 0 || table->_randStepValue)
        return std::nullopt;
    // Chao di ends the choice either way: once its page was seen, the kinds below are not
    // considered for such a table.
    if (_data->isChaoDiMode())
        return seen(CHAO_DI) ? std::nullopt : std::optional<int>(CHAO_DI);
    // The order is the priority. A table with base score 200 that also deals without shuffling
    // shows NEWCOMER first; NO_SHUFFLE stays unseen and can come at a later frame start.
    const uint32_t base = table->_baseScore;
    if (base == 200 && !seen(NEWCOMER))
        return NEWCOMER;
    if (base == 1200 && !seen(BASE_1200))
        return BASE_1200;
    if (_data->scoreType() == host::ScoreType::MATCH && !seen(TOURNAMENT))
        return TOURNAMENT;
    if (!table->_playWithShulffCard && !seen(NO_SHUFFLE))
        return NO_SHUFFLE;
    return std::nullopt;
}

void GameTipsOnce::onFrameInit()
{
    auto tip = chooseTip();
    if (!tip) {
        hidePanel();
        return;
    }
    showTip(*tip);
}

void GameTipsOnce::showTip(int tip)
{
    // A timer left from an earlier page must go first, or it would also hide a tournament page,
    // which has no timer and waits to be closed.
    unschedule(kHideKey);
    setVisible(true);
    if (tip != TOURNAMENT)
        scheduleOnce(kHideKey, [this](double) { setVisible(false); }, kShowSeconds);
    markSeen(tip);
    if (tip == NO_SHUFFLE)
        fillSample();
    for (int other = 0; other < kTipCount; ++other)
        if (auto p = page(other))
            p->setVisible(other == tip);
}

void GameTipsOnce::markSeen(int tip)
{
    // One bit per tip: with tips 0 and 3 seen the stored value is 1 + 8 = 9. Marking a tip again
    // changes nothing.
    _seen |= bitOf(tip);
    auto& defaults = engine::UserDefault::instance();
    defaults.setIntegerForKey(kSeenKey, _seen);
    defaults.flush();
}

void GameTipsOnce::fillSample()
{
    const GameLogic* rules = _data->logic();
    if (!_panelCard || !rules)
        return;
    // Emptying the panel first keeps a single row under kSampleTag, the one sampleRow() returns.
    _panelCard->removeAllChildren();
    _panelCard->setScale(kSampleScale);
    auto row = CardView::createWithFile(ConstDef::TM_FILE_CARD_LARGE);
    const CardList cards(kNoShuffleSample.begin(), kNoShuffleSample.end());
    ExtCardView::setCards(*rules, ConstDef::TM_FILE_CARD_LARGE, row.get(), cards, true);
    _panelCard->addChild(row, 0, kSampleTag);
}

void GameTipsOnce::hidePanel()
{
    // Cancelling the timer as well keeps it from firing later on a page shown after this one was
    // closed.
    unschedule(kHideKey);
    setVisible(false);
}

} // namespace TrelMoor
