/*
 * Runs the cycle of a server-seated table: match, ready, play, then continue or change table.
 * Button presses and bus events end in setState with a mask of _STAT_ bits, where each control is
 * tied to its own bit and 0 blanks the panel. requestTable is the common way to ask for a table,
 * whether by a press, a seat that empties or a repeated match. _isReady spans the time from the
 * player's own ready event to the start of the deal.
 */
#include "cardgame/views/UI_CommonReady.h"

#include "cardgame/CardGameModules.h"
#include "cardgame/Loader.h"
#include "cardgame/TrelMoorTable.h"
#include "cardgame/conf/GameShare.h"
#include "cardgame/views/GameConfigMgr.h"
#include "cardgame/views/GameEventEnum.h"
#include "cardgame/views/GameSoundMgr.h"
#include "cardgame/views/models/GameData.h"

#include "engine/actions/Actions.h"
#include "host/HostEnums.h"
#include "host/MessageBoxLayer.h"
#include "host/RoomUser.h"

namespace TrelMoor {

namespace E = GameEvents;

std::shared_ptr<UI_CommonReady> UI_CommonReady::create(Loader& loader) { return make<UI_CommonReady>(loader); }

UI_CommonReady::UI_CommonReady(Key, Loader& loader)
    : ReadyPanelBase(loader)
{
    _clockBit = _STAT_CLOCK;
    _matchingBit = _STAT_ON_MATCHING;
}

void UI_CommonReady::onCreate()
{
    loadPanel(kLayout);
    control("btn_matchstart", _STAT_MATCH_START, [this] { onBtnMathStart(); });
    control("btn_continue", _STAT_CONTINUE, [this] { onBtnContinue(); });
    control("btn_changeTable", _STAT_CHANGETABLE, [this] { onBtnChangeTable(); });
    _matching = addAnimation(kChangeAnimation);
    bindEvents();
}

void UI_CommonReady::onEnter()
{
    ReadyPanelBase::onEnter();
    setMatchStart();
}

void UI_CommonReady::bindEvents()
{
    listen(E::EVENT_FRAME_INIT_COMPLETE, [this] {
        if (_data && !_data->inGameScene(GameShare::GAME_SCENE_FREE))
            setGamePlay();
    });
    // View 1 is the player's own seat; the other seats' ready events must not blank his buttons.
    listen(E::EVENT_USER_READY, [this](const BusPayload::View& p) {
        if (p.view != 1)
            return;
        _isReady = true;
        setGameReady();
    });
    listen(E::EVENT_GAME_START, [this] {
        _isReady = false;
        setGamePlay();
    });
    // After a reinit a player who left his table can only match again, while one still there gets
    // the end-of-deal buttons, unless a deal is running.
    listen(E::E_EVENT_REINIT, [this] {
        if (_data && _data->isUserLeftTable())
            setMatchStart();
        else if (!playing())
            setGameEnd();
    });
    listen(E::E_EVENT_MATCH_USER_CNT, [this](const int64_t& count) {
        if (count == 4)
            sendReadyNow();
    });
    listen(E::E_EVENT_MATCHTBL_AGAIN, [this](const std::optional<int64_t>& reason) { onMatchTableAgain(reason); });
    // One request per seat that empties: the player's own leave empties three.
    listen(E::EVENT_USER_LEFT, [this](const BusPayload::View&) {
        if (!playing())
            requestTable();
    });
    listen(E::EVENT_RESULT_CLOSE, [this] { onResultClose(); });
    // The seat is checked two seconds after the event, not at once, so a player seated by then
    // keeps his present buttons.
    listen(E::E_EVENT_KOUDI_BOX_DISAPPR, [this] {
        runAction(engine::Sequence::of(engine::DelayTime::create(kCheckSeconds), engine::CallFunc::create([this] {
            if (!_data || !_data->isAtTable())
                setMatchStart();
        })));
    });
    listen(E::EVENT_GOHIGN_LEVEL, [this](const BusPayload::Text& level) {
        _highLevel = level.text;
        if (!seated())
            setMatchStart();
    });
}

// While a deal is being played this blanks the panel instead, so callers such as the delayed seat
// check can't put the start button over a running deal.
void UI_CommonReady::setMatchStart() { setState(playing() ? 0 : _STAT_MATCH_START); }

void UI_CommonReady::sendReadyNow()
{
    sendReady();
    setGameReady();
}

void UI_CommonReady::requestTable()
{
    sendMatchTable();
    setMatchingTable();
}

// An empty reason never equals the normal one, so it goes on to the _isReady test. A new table is
// requested only if the player had declared ready and the deal has not begun.
void UI_CommonReady::onMatchTableAgain(const std::optional<int64_t>& reason)
{
    // The player's own change of table: the request went out with the press.
    if (reason == GameShare::MATH_TABLE_AGAIN_REASON_NORMAL && _data && _data->isReMatchTbl())
        return;
    if (_isReady)
        requestTable();
}

// The two tests are independent and run in order: if both hold, the start button replaces the
// end-of-deal buttons. Without game data only the second applies.
void UI_CommonReady::onResultClose()
{
    if (_data && _data->isAtTable())
        setGameEnd();
    if (!_data || _data->isUserLeftTable())
        setMatchStart();
}

// A press first goes to followKick, and if that handles it no table is requested. The wealth test
// is strict: with a minimum of 1000, a player holding 1000 may match, while one holding 999 gets
// the message box and no request is sent.
void UI_CommonReady::onBtnMathStart()
{
    if (followKick())
        return;
    auto me = _data ? _data->tableMyself() : nullptr;
    if (_data && me && _data->getMiniScore() > me->GetWealth()) {
        auto table = _loader.require<TrelMoorTable>(ModuleName::TrelMoor);
        constexpr int kTooPoor = static_cast<int>(host::KickedOutTableReason::KICKED_OUT_TABLE_LESSTHANROOMMINSCORE);
        const std::string text =
            table && table->ConfigMgr ? table->ConfigMgr->getStrCfg().text("KICKED_OUT_TABLE_REASON", kTooPoor) : "";
        // The box's callback holds the game data weakly and does not touch the panel, so
        // confirming after the data is gone does nothing.
        std::weak_ptr<GameData> data = _data;
        host::MessageBoxLayer::show(text, host::MSGBOX_TYPE_OK, [data](host::MessageBoxLayer&) {
            if (auto d = data.lock())
                d->destory();
        });
        return;
    }
    requestTable();
}

// A player still at the table only needs to declare ready again; one who has lost his seat asks
// for a new table.
void UI_CommonReady::onBtnContinue()
{
    playEffect(GameSoundMgr::Effect::READY);
    if (_data && _data->isAtTable()) {
        _data->sender().SendGetReady();
        setGameReady();
    } else {
        requestTable();
    }
}

void UI_CommonReady::onBtnChangeTable()
{
    // The flag must be set before the request: onMatchTableAgain reads it to avoid sending a
    // second request for the same press.
    if (_data)
        _data->setReMatchTbl(true);
    requestTable();
}

void UI_CommonReady::onClockTimeOut()
{
    if (_data)
        _data->destory();
}

} // namespace TrelMoor
