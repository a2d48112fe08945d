/*
 * Turns table events into changes of the shared GameStatus and then redraws four buttons from it.
 * Bus handlers set a state on _status, and update() passes the resulting bits, plus the cache's
 * seat check, through visibility(). Taps go the other way: they post events, copy text to the
 * clipboard or ask the room session to join the box. Status, cache, data store and host are each
 * checked before use, so a missing one makes a step do less instead of crashing. Handlers are
 * bound once, on the first onEnter, after onCreate has looked up the buttons.
 */
#include "cardgame/views/FriendReadyLayer.h"

#include "cardgame/CardGameModules.h"
#include "cardgame/Loader.h"
#include "cardgame/TrelMoorTable.h"
#include "cardgame/conf/ConstDef.h"
#include "cardgame/conf/GameShare.h"
#include "cardgame/views/GameConfigMgr.h"
#include "cardgame/views/GameEventEnum.h"
#include "cardgame/views/GameSoundMgr.h"
#include "cardgame/views/models/GameCache.h"
#include "cardgame/views/models/GameData.h"
#include "cardgame/views/models/GameStatus.h"

#include "engine/actions/Actions.h"
#include "engine/base/Director.h"
#include "engine/ui/Widget.h"
#include "host/AppDelegateBase.h"
#include "host/GameAppRuntime.h"
#include "host/HostObjects.h"
#include "host/PlazaController.h"
#include "host/RoomSession.h"
#include "host/RoomUser.h"

namespace TrelMoor {

namespace E = GameEvents;
namespace Tags = ConstDef::Tags;

// Works from the bits alone, so it can be checked without a scene. The start-match bit wins over
// the rest: with it set only start shows, even if the ready bit is set too. With just the ready
// bit and a free seat the result is invite, copy and ready; once the seats are full, only ready
// remains.
FriendReadyLayer::Buttons FriendReadyLayer::visibility(uint32_t state, bool sitFull)
{
    const bool open = (state & GameStatus::kStatePlaying) == 0 && !sitFull;
    const bool starting = (state & GameStatus::kStateStartMatch) != 0;
    const bool ready = (state & GameStatus::kStateReady) != 0;
    return {open && !starting, open && !starting, ready && !starting, starting};
}

std::string FriendReadyLayer::fill(std::string text, const std::vector<std::string>& values)
{
    // The search resumes after each inserted value, so a "%s" or "%d" inside a value, such as a
    // nickname, is never taken for a placeholder. With "a%sb%d" and the values 12 and 8, the first
    // hit is at 1, giving "a12b%d" and from = 3; the next is at 4, giving "a12b8".
    size_t from = 0;
    for (const std::string& value : values) {
        const size_t s = text.find("%s", from), d = text.find("%d", from);
        // npos is the largest size_t, so min picks whichever placeholder comes first, and yields
        // npos only when neither is left. Surplus values are then dropped; surplus placeholders
        // stay in the text.
        const size_t at = std::min(s, d);
        if (at == std::string::npos)
            break;
        text.replace(at, 2, value);
        from = at + value.size();
    }
    return text;
}

std::shared_ptr<FriendReadyLayer> FriendReadyLayer::create(Loader& loader) { return make<FriendReadyLayer>(loader); }

FriendReadyLayer::FriendReadyLayer(Key, Loader& loader)
    : ReadyPanelBase(loader)
    , _status(loader.require<GameStatus>(ModuleName::GameStatus))
    , _cache(loader.require<GameCache>(ModuleName::GameCache))
{
}

void FriendReadyLayer::onCreate()
{
    // The layout has to be loaded before the button lookups below can find anything in it.
    loadPanel(kLayout);
    if (_status)
        _status->init();
    // Returns null for a widget the layout lacks. That button then has no handler and update()
    // skips it, while the others keep working.
    auto button = [this](const char* name, std::function<void()> onTap) {
        auto widget = find<engine::Widget>(name);
        if (widget)
            widget->addClickEventListener([fn = std::move(onTap)](engine::Widget&) { fn(); });
        return widget;
    };
    _invite = button("btn_invite", [] { postEvent(E::EVENT_CREATE_LAYER, {Tags::INVITE_FRIEND_LAYER, {}, 1}); });
    _copy = button("btn_copy", [this] { onCopy(); });
    _ready = button("btn_ready", [this] { sendReady(); });
    _start = button("btn_start", [this] { onStart(); });
    update();
}

void FriendReadyLayer::onEnter()
{
    ReadyPanelBase::onEnter();
    // A node can enter the scene more than once. The flag keeps a second entry from binding the
    // handlers again, which would run each of them twice per event.
    if (!_listening) {
        _listening = true;
        bindEvents();
    }
}

void FriendReadyLayer::bindEvents()
{
    listen(E::EVENT_FRAME_INIT_COMPLETE, [this] { onFrameInit(); });
    listen(E::EVENT_SCENE_HEAD, [this] { update(); });
    listen(E::EVENT_USER_READY, [this](const BusPayload::View& p) {
        // Only the player's own seat, view 1, changes the status; other seats' ready events do not
        // even redraw.
        if (p.view != 1 || !_status)
            return;
        if (seriesComplete())
            _status->setReadyState();
        else
            _status->setPlayState();
        update();
    });
    listen(E::EVENT_GAME_START, [this] {
        if (_status)
            _status->setPlayState();
        update();
    });
    listen(E::E_EVENT_KOUDI_BOX_DISAPPR, [this] {
        // The status is examined when the delay ends, not when the event arrives, so the choice
        // reflects the table as it is two seconds later. A table that is gone by then leads to the
        // match state, the same one onStart sets; a finished series leads to the free state;
        // otherwise the status is left alone and only the buttons are redrawn.
        runAction(engine::Sequence::of(engine::DelayTime::create(kCheckSeconds), engine::CallFunc::create([this] {
            if (_status && (!_data || !_data->table()))
                _status->setMatchState();
            else if (_status && seriesComplete())
                _status->setFreeState();
            update();
        })));
    });
    listen(E::EVENT_RESULT_CLOSE, [this] {
        // After the last round of a series the status stays as it is, and the redraw merely
        // repeats it.
        if (_status && !seriesComplete())
            _status->setFreeState();
        update();
    });
    listen(E::EVENT_USER_COME, [this](const BusPayload::View&) { update(); });
    listen(E::EVENT_USER_LEFT, [this](const BusPayload::View&) { update(); });
    listen(E::E_REQ_SHOWDISMISS, [this] { onShowDismiss(); });
    listen(E::E_STAND_UP_REQ, [this](const BusPayload::StandUpRequest& p) { onStandUpRequest(p); });
    listen(E::E_STAND_UP_ANS, [this](const BusPayload::StandUpAnswer& p) { onStandUpAnswer(p); });
    listen(E::E_EXIT_GAME, [this] { leaveTable(); });
    listen(E::E_EVENT_REINIT, [this] {
        if (_status) {
            // The status works through the sender and room session it is handed, so both are
            // passed again on reinit. Null is passed when the data store or the host is absent.
            _status->setClent(_data ? &_data->sender() : nullptr);
            _status->setRoomSession(host::hostExists() ? host::theGameAppRuntime().GetRoomSession() : nullptr);
        }
        // A reinit that finds no table has nothing to return to, so it ends the same way as the
        // exit event.
        if (!_data || !_data->table())
            leaveTable();
    });
}

void FriendReadyLayer::update()
{
    // Without a status the bits count as 0, and without a cache the seats count as not full. With
    // both missing, invite and copy show while ready and start stay hidden.
    const Buttons shown = visibility(_status ? _status->state : 0, _cache && _cache->isSitFull());
    for (const auto& [widget, on] : {std::pair{_invite, shown.invite}, std::pair{_copy, shown.copy},
                                     std::pair{_ready, shown.ready}, std::pair{_start, shown.start}})
        if (widget)
            widget->setVisible(on);
}

void FriendReadyLayer::onFrameInit()
{
    if (!_status)
        return;
    // A missing data store is treated like the free scene. Outside the free scene a deal is under
    // way, so the player's own ready flag no longer matters.
    if (!_data || _data->inGameScene(GameShare::GAME_SCENE_FREE)) {
        if (ownReady())
            _status->setReadyState();
        else
            _status->setFreeState();
    } else {
        _status->setPlayState();
    }
    update();
}

void FriendReadyLayer::onShowDismiss()
{
    // A round count above zero covers the pause between deals, when the playing bit alone would
    // not show that the series has begun.
    const bool played = (_data && _data->curRound() > 0) || (_status && _status->has(GameStatus::kStatePlaying));
    if (played)
        postEvent(E::EVENT_CREATE_LAYER, {Tags::LAYER_FRIENDRULE, std::string("dismiss"), 1});
    else
        leaveTable();
}

void FriendReadyLayer::onStandUpRequest(const BusPayload::StandUpRequest& request)
{
    // An open vote takes a repeated request itself.
    auto scene = engine::Director::instance().getRunningScene();
    if (scene && scene->getChildByTag(Tags::LAYER_FRIENDDISMISS))
        return;
    postEvent(E::EVENT_CREATE_LAYER, {Tags::LAYER_FRIENDDISMISS, request, 1});
}

void FriendReadyLayer::onStandUpAnswer(const BusPayload::StandUpAnswer& answer)
{
    if (!answer.answer || !answer.disagreeUser || !_data)
        return;
    // Chairs are the server's numbering, so the chair is converted to a seat as seen from this
    // player before the text is posted as that user's chat line.
    const uint16_t view = _data->viewOfChair(answer.disagreeUser->GetChairId());
    postEvent(E::E_GAME_USER_CHAT, {fill(text("FRIENDROOM_EXITBOX"), {answer.disagreeUser->GetNickName()}), view});
}

void FriendReadyLayer::onCopy()
{
    if (!_cache || !_cache->isFriendRoom() || !host::hostExists())
        return;
    // The same id fills both templates: the first also takes the round count, 0 without a data
    // store, and the second takes only the id.
    const std::string id = std::to_string(boxId());
    const std::string copied = fill(text("FRIENDROOM_COPYCONTEXT"), {id, std::to_string(_data ? _data->boxRound() : 0)}) +
                               fill(text("FRIENDROOM_URL"), {id});
    host::theAppDelegateBase().copyToClipboard(copied);
    postEvent(E::EVENT_SHOW_TIP, {text("FRIENDROOM_COPYTIP")});
}

void FriendReadyLayer::onStart()
{
    // The state changes and the buttons are redrawn before the join request goes out, so the panel
    // reacts to the tap without waiting for an answer.
    if (_status)
        _status->setMatchState();
    update();
    playEffect(GameSoundMgr::Effect::READY);
    if (_data && _data->roomSession())
        _data->roomSession()->SendJoinBox(boxId());
}

void FriendReadyLayer::leaveTable()
{
    if (_data)
        _data->destory();
}

// Both the round and the level must be complete. Without a data store the series counts as
// unfinished.
bool FriendReadyLayer::seriesComplete() const { return _data && _data->isRoundComplete() && _data->isLevelComplete(); }

std::string FriendReadyLayer::text(const char* key) const
{
    // The table module is looked up on each call and not kept as a member. If the module or its
    // config manager is missing, the result is an empty string.
    auto table = _loader.require<TrelMoorTable>(ModuleName::TrelMoor);
    return table && table->ConfigMgr ? table->ConfigMgr->getStrCfg().text(key) : std::string();
}

// 0 stands for "no host"; onCopy has already ruled that out when it asks, while onStart has not.
uint32_t FriendReadyLayer::boxId() const { return host::hostExists() ? host::thePlazaController().getBoxId() : 0; }

} // namespace TrelMoor
