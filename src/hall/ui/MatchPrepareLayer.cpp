/*
 * Counts down the seconds left in the current instance's stage while the player chooses to join or
 * wait. onCreate reads the remaining time once; after that a repeating one-second action drives
 * tick, which lowers _timeDiff and calls finish when it is used up. finish and onClose both stop
 * that action inside closeOnce, but finish removes the daemon's match timer while onClose adds it.
 * joinNow leaves the dialog open.
 */
#include "hall/ui/MatchPrepareLayer.h"

#include "engine/actions/Actions.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "hall/controller/MatchRoomDaemon.h"
#include "hall/mgrs/AudioMgr.h"
#include "hall/mgrs/HallEventMgr.h"
#include "hall/mgrs/HallEventType.h"
#include "host/MatchInstance.h"
#include "host/RoomSession.h"

namespace hall {

MatchPrepareLayer::MatchPrepareLayer(Key key, std::shared_ptr<MatchRoomDaemon> daemon)
    : DialogBase(key), _matchRoomDaemon(std::move(daemon))
{
}

std::shared_ptr<MatchPrepareLayer> MatchPrepareLayer::create(std::shared_ptr<MatchRoomDaemon> daemon)
{
    return make<MatchPrepareLayer>(std::move(daemon));
}

void MatchPrepareLayer::onCreate()
{
    loadLayout(kLayout);
    if (auto name = find<engine::Text>("match_name"))
        name->setString(_matchRoomDaemon ? _matchRoomDaemon->_matchName : std::string{});
    _time = find<engine::Text>("time");
    if (_time)
        _time->setString("");
    if (auto join = find<engine::Widget>("just_join_btn"))
        join->addClickEventListener([this](engine::Widget&) { joinNow(); });
    for (const char* name : {"wait_moment_btn", "close_btn"})
        if (auto wait = find<engine::Widget>(name))
            wait->addClickEventListener([this](engine::Widget&) { onClose(); });

    auto instance = _matchRoomDaemon ? _matchRoomDaemon->getCurrentInstance() : nullptr;
    // With no instance the count starts at 0, so the first tick, one second later, finishes the
    // dialog. The daemon's remembered instance is cleared as well.
    if (instance) {
        _timeDiff = instance->GetMatchStageRemainSeconds();
    } else {
        _timeDiff = 0;
        if (_matchRoomDaemon)
            _matchRoomDaemon->setTimerLastMatchInstance(nullptr);
    }
    if (_rootNode) {
        // The delay comes before the call, so the label stays empty for the first second: a start
        // of 10 first shows as 9.
        auto countdown = engine::RepeatForever::create(
            engine::Sequence::of(engine::DelayTime::create(1), engine::CallFunc::create([this] { tick(); })));
        // The tag is how finish and onClose find the action again; no pointer to it is kept.
        countdown->setTag(kCountdownTag);
        _rootNode->runAction(countdown);
    }
    listen(HallEventType::EVENT_ROOM_MATCH_STATUS,
        [this](const HallEventType::MatchInstancePtr&, int64_t) { onStatus(); });
}

void MatchPrepareLayer::onEnter()
{
    DialogBase::onEnter();
    showEnterAnimation(_rootNode);
}

void MatchPrepareLayer::tick()
{
    // Zero is shown for a second before the dialog goes: from 3 the ticks show 2, 1 and 0, and the
    // fourth calls finish.
    if (_timeDiff <= 0)
        return finish();
    --_timeDiff;
    if (_time)
        _time->setString(std::to_string(_timeDiff));
}

void MatchPrepareLayer::onStatus()
{
    // The event's own instance and number are ignored. What counts is whether this dialog's daemon
    // still has a current instance; while it has one, the countdown simply runs on.
    if (!_matchRoomDaemon || _matchRoomDaemon->getCurrentInstance())
        return;
    _timeDiff = 0;
    _matchRoomDaemon->setTimerLastMatchInstance(nullptr);
    finish();
}

// The countdown ran out or the instance is gone: no timer stays behind.
void MatchPrepareLayer::finish()
{
    closeOnce(false, [this] {
        if (_rootNode)
            _rootNode->stopActionByTag(kCountdownTag);
        if (_matchRoomDaemon)
            _matchRoomDaemon->removeMatchTimer();
    });
}

// The dialog stays until the game's scene replaces the hall, or the player closes it.
void MatchPrepareLayer::joinNow()
{
    theAudioMgr().playClick();
    if (!_matchRoomDaemon)
        return;
    // The match timer is removed before the entry is confirmed. Just the confirmation needs a
    // session; startApp is called with or without one.
    _matchRoomDaemon->removeMatchTimer();
    if (auto session = _matchRoomDaemon->getRoomSession())
        session->SendConfirmEntryMatch();
    _matchRoomDaemon->startApp();
}

void MatchPrepareLayer::onClose()
{
    closeOnce(true, [this] {
        if (_rootNode)
            _rootNode->stopActionByTag(kCountdownTag);
        if (_matchRoomDaemon)
            _matchRoomDaemon->addMatchTimer();
    });
}

} // namespace hall
