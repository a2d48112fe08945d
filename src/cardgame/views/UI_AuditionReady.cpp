/*
 * Moves an audition player between three displays: the start button, the matching animation and a
 * blank panel during play. A press of the button asks the server for a table, the count event
 * answers with ready at four players, and the close of a result decides whether to stay or match
 * again. Table events drive the state, and a later setState replaces the earlier one.
 */
#include "cardgame/views/UI_AuditionReady.h"

#include "cardgame/conf/GameShare.h"
#include "cardgame/views/GameEventEnum.h"
#include "cardgame/views/models/GameData.h"

#include "host/HostEnums.h"
#include "host/GameRoom.h"
#include "host/GameTable.h"
#include "host/RoomSession.h"
#include "host/RoomUser.h"

namespace TrelMoor {

namespace E = GameEvents;

// With blocks of 4 deals, 4 and 8 deals played end a block while 5 does not (5 % 4 = 1). The
// length is tested first, so the modulo never divides by zero.
bool UI_AuditionReady::blockOver(uint32_t dealsPlayed, int64_t blockLength)
{
    return blockLength <= 0 || dealsPlayed % static_cast<uint64_t>(blockLength) == 0;
}

std::shared_ptr<UI_AuditionReady> UI_AuditionReady::create(Loader& loader) { return make<UI_AuditionReady>(loader); }

UI_AuditionReady::UI_AuditionReady(Key, Loader& loader)
    : ReadyPanelBase(loader)
{
    // The matching bit is 2 on this panel but 16 on the common panels, so the base class has to be
    // told.
    _matchingBit = _STAT_ON_MATCHING;
}

void UI_AuditionReady::onCreate()
{
    loadPanel(kLayout);
    control("btn_matchstart", _STAT_MATCH_START, [this] { onBtnMatchStart(); });
    _matching = addAnimation(kMatchAnimation, "animation0");
    listen(E::EVENT_FRAME_INIT_COMPLETE, [this] {
        if (_data && !_data->inGameScene(GameShare::GAME_SCENE_FREE))
            setGamePlay();
    });
    listen(E::EVENT_USER_READY, [this](const BusPayload::View& p) {
        if (p.view == 1)
            setGamePlay();
    });
    listen(E::EVENT_GAME_START, [this] { setGamePlay(); });
    listen(E::E_EVENT_MATCH_USER_CNT, [this](const int64_t& count) {
        if (count == 4)
            sendReady();
    });
    listen(E::EVENT_RESULT_CLOSE, [this] { setResultMode(); });
}

void UI_AuditionReady::onEnter()
{
    ReadyPanelBase::onEnter();
    setMatchStart();
}

// Without a table, or in the free scene with the block finished, the start button returns. In the
// free scene within a block the player is declared ready without a press, and in other scenes the
// panel stays blank.
void UI_AuditionReady::setResultMode()
{
    setState(0);
    auto table = _data ? _data->table() : nullptr;
    const bool free = _data && _data->inGameScene(GameShare::GAME_SCENE_FREE);
    if (!table || (free && blockOver(_data->currentRound(), table->GetMinRound())))
        setMatchStart();
    else if (free)
        sendReady();
}

void UI_AuditionReady::onBtnMatchStart()
{
    auto session = _data ? _data->roomSession() : nullptr;
    auto room = session ? session->GetGameRoom() : nullptr;
    auto me = _data ? _data->tableMyself() : nullptr;
    if (!room || room->GetScoreType() != host::ScoreType::AUDITION || !me || !me->InFree() ||
        !room->HasRoomOption(host::GameDefine::ROOM_OPT_MATCH_TABLE_FOR_USER) ||
        !room->HasRoomOption(host::GameDefine::ROOM_OPT_SERVER_CTRL_SIT))
        return;
    setMatchingTable();
    session->SendMatchTable();
}

} // namespace TrelMoor
