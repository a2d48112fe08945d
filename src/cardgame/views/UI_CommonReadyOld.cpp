/*
 * Runs the panel of tables where the player picks his own moment to sit, using the same bit-mask
 * states as the other ready panels. onFrameInit is the main decision on arriving at a table: it
 * blanks the panel, declares ready by itself or offers the buttons. onBtnChangeTable starts a
 * delayed move and stores in _bReady whether the player was ready, which onFrameInit uses at the
 * next table. There changeTableSchedule locks the change button for a short countdown.
 */
#include "cardgame/views/UI_CommonReadyOld.h"

#include "cardgame/conf/GameShare.h"
#include "cardgame/views/GameEventEnum.h"
#include "cardgame/views/GameManager.h"
#include "cardgame/views/GameSoundMgr.h"
#include "cardgame/views/ViewLookup.h"
#include "cardgame/views/models/GameData.h"

#include "engine/actions/Actions.h"
#include "engine/ui/Widget.h"
#include "host/RoomUser.h"

namespace TrelMoor {

namespace E = GameEvents;

namespace {
// Marks the countdown action so that a new lock can find and stop the one before it.
constexpr int kLockActionTag = 4098;
}

std::shared_ptr<UI_CommonReadyOld> UI_CommonReadyOld::create(Loader& loader) { return make<UI_CommonReadyOld>(loader); }

UI_CommonReadyOld::UI_CommonReadyOld(Key, Loader& loader)
    : ReadyPanelBase(loader)
{
    _clockBit = _STAT_CLOCK;
    _matchingBit = _STAT_ON_MATCHING;
}

void UI_CommonReadyOld::onCreate()
{
    loadPanel(kLayout);
    _ready = control("btn_ready", _STAT_READY, [this] {
        sendReady();
        setReadyStat();
    });
    _changeTable = control("btn_changeTable", _STAT_CHANGETABLE, [this] { onBtnChangeTable(); });
    control("btn_matchstart", _STAT_MATCH, [this] { onBtnMatch(); });
    // Never shown on this panel.
    control("btn_continue", 0, {});
    _tickTime = _changeTable ? find(_changeTable, "ticktime") : nullptr;
    if (_tickTime)
        _tickTime->setVisible(false);
    // The layout positions are saved before any state is set, because setReadyStat and
    // setWaitReadyStat move a button to 0 and setFreeStat needs the originals to put both back.
    _readyX = _ready ? _ready->getPositionX() : 0;
    _changeTableX = _changeTable ? _changeTable->getPositionX() : 0;
    _matching = addAnimation(kChangeAnimation);
    bindEvents();
}

void UI_CommonReadyOld::onEnter()
{
    ReadyPanelBase::onEnter();
    setFreeStat();
}

void UI_CommonReadyOld::bindEvents()
{
    listen(E::EVENT_FRAME_INIT_COMPLETE, [this] { onFrameInit(); });
    // The own ready event keeps the change-table button only once the series is complete; within a
    // series the panel goes blank, as the player is to stay.
    listen(E::EVENT_USER_READY, [this](const BusPayload::View& p) {
        if (p.view != 1)
            return;
        if (seriesComplete())
            setReadyStat();
        else
            setPlayStat();
    });
    listen(E::EVENT_GAME_START, [this] { setPlayStat(); });
    // Two seconds after the event, an unseated player gets the match button and a seated one with
    // a complete series the free buttons. Within a series nothing changes.
    listen(E::E_EVENT_KOUDI_BOX_DISAPPR, [this] {
        runAction(engine::Sequence::of(engine::DelayTime::create(kCheckSeconds), engine::CallFunc::create([this] {
            if (!_data || !_data->isAtTable())
                setMatchStat();
            else if (seriesComplete())
                setFreeStat();
        })));
    });
    listen(E::EVENT_READY_TIMEOUT, [this] {
        if (!seated())
            setMatchStat();
    });
    listen(E::EVENT_GOHIGN_LEVEL, [this](const BusPayload::Text& level) {
        _highLevel = level.text;
        if (!seated())
            setMatchStat();
    });
    // Remembered until the next match press, which then switches rooms instead of sitting down.
    listen(E::E_EVENT_RECHARGE_TIPEND, [this] {
        _hadGainEgg = true;
        if (!seated())
            setMatchStat();
    });
    listen(E::EVENT_RESULT_CLOSE, [this] { onResultClose(); });
}

void UI_CommonReadyOld::setFreeStat()
{
    if (_ready)
        _ready->setPositionX(_readyX);
    if (_changeTable)
        _changeTable->setPositionX(_changeTableX);
    setState(_STAT_READY | _STAT_CHANGETABLE | _STAT_CLOCK);
}

// The ready button is gone in this state, so the change-table button takes the middle. The clock
// bit is left out too, since the player has already answered.
void UI_CommonReadyOld::setReadyStat()
{
    if (_changeTable)
        _changeTable->setPositionX(0);
    setState(_STAT_CHANGETABLE);
}

void UI_CommonReadyOld::setWaitReadyStat()
{
    if (_ready)
        _ready->setPositionX(0);
    setState(_STAT_READY);
}

// The store sees the player leave the old table as a change of table while the animation shows.
void UI_CommonReadyOld::applyExtra()
{
    if (_manager)
        _manager->_isChangeTable = (state() & _STAT_ON_MATCHING) != 0;
}

// Both the rounds and the level must be complete. Without game data the answer is false.
bool UI_CommonReadyOld::seriesComplete() const { return _data && _data->isRoundComplete() && _data->isLevelComplete(); }

void UI_CommonReadyOld::onFrameInit()
{
    if (!_data || !_data->inGameScene(GameShare::GAME_SCENE_FREE)) {
        setPlayStat();
        return;
    }
    const bool loseStateOne = _data->GetUserLoseState() == 1;
    // Within a series ready is sent without asking, except in lose state 1, where the player must
    // decide for himself.
    if (!seriesComplete() && !loseStateOne) {
        _data->sender().SendGetReady();
        return;
    }
    const auto& me = _data->userData()[1].gameUser;
    if (me && me->InReady()) {
        setReadyStat();
        return;
    }
    // _firstEnter is still false the first time this point is reached, so the first table has no
    // lock; later arrivals start the countdown.
    if (_firstEnter)
        changeTableSchedule();
    _firstEnter = true;
    // A player who was ready when he pressed change table is declared ready again here, so he
    // needn't press twice.
    if (_bReady)
        _data->sender().SendGetReady();
    else
        setFreeStat();
}

// Applies only within a series. Lose state 0 goes straight on to the next deal, 1 shows a lone
// ready button, and other values leave the panel as it is.
void UI_CommonReadyOld::onResultClose()
{
    if (!_data || seriesComplete())
        return;
    const auto lose = _data->GetUserLoseState();
    if (lose == 0)
        _data->sender().SendGetReady();
    else if (lose == 1)
        setWaitReadyStat();
}

// In the free scene the matching animation shows at once and the new seat is sought 0.6 seconds
// later. In other scenes only the ready flag is stored and the event posted.
void UI_CommonReadyOld::onBtnChangeTable()
{
    if (_data && _data->inGameScene(GameShare::GAME_SCENE_FREE)) {
        playEffect(GameSoundMgr::Effect::CLICK);
        runAction(engine::Sequence::of(engine::DelayTime::create(kSitDownSeconds),
                                       engine::CallFunc::create([this] { sitDownAnywhere(); })));
        setMatchingStat();
    }
    _bReady = ownReady();
    postEvent(E::E_EVENT_MATCHTBL_AGAIN, std::optional<int64_t>{});
}

void UI_CommonReadyOld::onBtnMatch()
{
    playEffect(GameSoundMgr::Effect::CLICK);
    if (followKick())
        return;
    // The exchange reads and clears the flag in one step, so one recharge switches rooms once and
    // the next press sits down normally. It comes after followKick, so a press handled there
    // leaves the flag set.
    if (std::exchange(_hadGainEgg, false)) {
        if (_data)
            _data->switchRoom();
    } else {
        sitDownAnywhere();
    }
}

void UI_CommonReadyOld::changeTableSchedule()
{
    if (!_changeTable)
        return;
    // Without this a second call during a lock would leave two countdowns lowering _lockLeft, and
    // the button would open early.
    stopActionByTag(kLockActionTag);
    _changeTable->setEnabled(false);
    _lockLeft = kLockSeconds;
    setWidgetText(_tickTime, std::to_string(_lockLeft));
    if (_tickTime)
        _tickTime->setVisible(true);
    // The label shows 3 at once, then 2 and 1 at one-second steps; the third tick reaches 0 and
    // unlocks the button. The repeat count must equal the starting value, or the countdown would
    // stop short of 0.
    auto lock = engine::Repeat::create(engine::Sequence::of(engine::DelayTime::create(1),
                                                            engine::CallFunc::create([this] { lockTick(); })),
                                       kLockSeconds);
    lock->setTag(kLockActionTag);
    runAction(lock);
}

void UI_CommonReadyOld::lockTick()
{
    --_lockLeft;
    setWidgetText(_tickTime, std::to_string(_lockLeft));
    if (_lockLeft > 0)
        return;
    if (_changeTable)
        _changeTable->setEnabled(true);
    if (_tickTime)
        _tickTime->setVisible(false);
}

} // namespace TrelMoor
