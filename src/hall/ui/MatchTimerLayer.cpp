/*
 * Floats a small countdown for one tournament, which can be dragged about or tapped to open the
 * prepare dialog. Each second tick checks the last reading and then refresh takes a new one from
 * the daemon's current instance, so the daemon stays the one source of the time. When the instance
 * is gone or the time has run out, removeSelf stops the countdown and tells the daemon. _moved
 * tells a drag from a tap when the touch ends.
 */
#include "hall/ui/MatchTimerLayer.h"

#include "engine/actions/Actions.h"
#include "engine/base/Director.h"
#include "engine/base/EventListener.h"
#include "engine/base/Touch.h"
#include "engine/nodes/Scene.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "hall/controller/MatchRoomDaemon.h"
#include "hall/mgrs/HallEventMgr.h"
#include "hall/mgrs/HallEventType.h"
#include "hall/ui/MatchPrepareLayer.h"
#include "hall/ui/MatchRules.h"
#include "host/MatchInstance.h"

namespace hall {

MatchTimerLayer::MatchTimerLayer(Key, std::shared_ptr<MatchRoomDaemon> daemon)
    : WindowBase("MatchTimerLayer")
    , _matchRoomDaemon(std::move(daemon))
{
}

std::shared_ptr<MatchTimerLayer> MatchTimerLayer::create(std::shared_ptr<MatchRoomDaemon> daemon)
{
    return make<MatchTimerLayer>(std::move(daemon));
}

// Returns a reference, so the answer without a label must be an object that outlives the call.
const std::string& MatchTimerLayer::digits() const
{
    static const std::string none;
    return _timer ? _timer->getString() : none;
}

void MatchTimerLayer::onCreate()
{
    // Keys stay the hall's; the base's touch listener takes only touches on the timer.
    setKeyboardEnabled(false);
    listen(HallEventType::EVENT_ROOM_MATCH_STATUS, [this](const HallEventType::MatchInstancePtr&, int64_t) {
        // While an instance exists the one-second tick keeps the digits right. This reacts only to
        // its loss, where refresh removes the timer without waiting for the tick.
        if (!_matchRoomDaemon || !_matchRoomDaemon->getCurrentInstance())
            refresh();
    });
    // Drawn at its own size: the layer is as big as the timer's background.
    loadLayout(kLayout, false);
    engine::Size size{0, 0};
    if (auto bg = find<engine::Widget>("timer_bg")) {
        size = bg->getContentSize();
        bg->setTouchEnabled(true);
        bg->setSwallowTouches(false);
    }
    _timer = hasLayout() ? find<engine::Text>("timer") : nullptr;
    // The touch test below uses the layer's box, so the size must match the background. With no
    // background it stays 0 by 0.
    setContentSize(size);
    setPosition({0, engine::Director::instance().getWinSize().height * 0.5f});
    setVisible(true);

    _listener->onTouchBegan = [this](engine::Touch& touch, engine::Event&) {
        return getWorldBoundingBox().containsPoint(touch.getLocation());
    };
    _listener->onTouchMoved = [this](engine::Touch& touch, engine::Event&) {
        // Any move event marks a drag, however short, and the release then snaps the timer instead
        // of opening the dialog.
        setPosition(getPosition() + touch.getDelta());
        _moved = true;
    };

    // Draws the digits at once; the countdown's first tick comes a second later.
    refresh();
    auto countdown = engine::RepeatForever::create(
        engine::Sequence::of(engine::DelayTime::create(1), engine::CallFunc::create([this] { tick(); })));
    countdown->setTag(kCountdownTag);
    runAction(countdown);
}


// The seconds left come from the daemon's instance each time, never counted down here.
void MatchTimerLayer::refresh()
{
    auto instance = _matchRoomDaemon ? _matchRoomDaemon->getCurrentInstance() : nullptr;
    if (!instance) {
        _timeDiff = 0;
        if (_matchRoomDaemon)
            _matchRoomDaemon->setTimerLastMatchInstance(nullptr);
        return removeSelf();
    }
    _timeDiff = instance->GetMatchStageRemainSeconds();
    // Only the display is held at 0. With -3 seconds left the label shows the digits for 0, while
    // _timeDiff keeps -3 and the next tick removes the timer.
    if (_timer)
        _timer->setString(MatchRules::timerDigits(std::max<int64_t>(*_timeDiff, 0)));
}

// Judges the earlier reading before taking a new one, so zero stays visible for a tick: 1 is
// refreshed to 0, and the tick after that removes the timer.
void MatchTimerLayer::tick()
{
    if (!_timeDiff || *_timeDiff <= 0)
        return removeSelf();
    refresh();
}

void MatchTimerLayer::removeSelf()
{
    if (m_removing)
        return;
    m_removing = true;
    stopActionByTag(kCountdownTag);
    // The daemon or the parent may hold the last reference, so this one keeps the layer alive
    // until the function ends.
    auto self = std::static_pointer_cast<MatchTimerLayer>(shared_from_this());
    if (_matchRoomDaemon)
        _matchRoomDaemon->removeMatchTimer();
    // A daemon that lost the timer's name cannot find it: it goes by itself.
    if (getParent())
        removeFromParent();
}

void MatchTimerLayer::onTouchEnded(engine::Touch& touch, engine::Event&) { onReleased(touch.getLocation()); }

void MatchTimerLayer::onReleased(engine::Vec2 at)
{
    if (_moved) {
        // Cleared for the next touch, which may be a tap. The snap starts from the point of
        // release, not from the layer's corner.
        _moved = false;
        setPosition(MatchRules::snapCorner(at, engine::Director::instance().getWinSize(), getContentSize()));
        return;
    }
    auto scene = engine::Director::instance().getRunningScene();
    if (scene && _matchRoomDaemon)
        scene->addChild(MatchPrepareLayer::create(_matchRoomDaemon));
    // Keeps the layer alive while its parent lets go of it.
    auto self = shared_from_this();
    removeFromParent();
}

} // namespace hall
