/*
 * Runs a countdown on a scheduled one-second callback. Setting the time only stores and shows it;
 * startClock begins the ticking. Each tick takes off the elapsed time, redraws the face and may
 * sound the alarm, then either times out or runs the one-time and per-tick callbacks. Targets are
 * held weakly, so a callback whose node is gone is skipped.
 */
#include "cardgame/views/ClockUI.h"

#include "cardgame/Print.h"
#include "cardgame/views/GameEventEnum.h"
#include "cardgame/views/GameManager.h"
#include "cardgame/views/GameSoundMgr.h"

#include "engine/layout/LayoutLoader.h"
#include "engine/actions/Timeline.h"
#include "engine/platform/AudioEngine.h"
#include "engine/ui/Text.h"

#include <cmath>

namespace TrelMoor {

ClockUI::ClockUI(Key, std::weak_ptr<const GameManager> manager) : WindowBase("ClockUI"), _manager(std::move(manager)) {}

std::shared_ptr<ClockUI> ClockUI::create(std::weak_ptr<const GameManager> manager)
{
    return make<ClockUI>(std::move(manager));
}

void ClockUI::onCreate()
{
    // A face beside a seat: the table's touches and the back key pass by.
    setTouchEnabled(false);
    setKeyboardEnabled(false);
    listen(GameEvents::E_EVENT_ON_APP_ACTIVE, [this] { onAppActive(); });
    loadLayout(kLayout);
    // Without a layout the countdown still runs, since the text and timeline are tested before
    // use.
    if (!hasLayout())
        return;
    _text = find<engine::Text>("clock_img/text_time");
    _timeline = engine::LayoutLoader::loadTimeline(kLayout);
    if (_timeline)
        _rootNode->runAction(_timeline);
    else
        print(std::string("ClockUI: no timeline in ") + kLayout + "; the alarm only sounds");
}

void ClockUI::onExit()
{
    WindowBase::onExit();
    stopClock();
}

void ClockUI::setClockTimeAndInterval(double totalSec, double, double)
{
    _totalSec = totalSec;
    _restTime = totalSec;
    showTime();
}

void ClockUI::startClock()
{
    showTime();
    // The same key replaces a running tick, so there is never more than one.
    schedule(kTick, [this](double elapsed) { tick(elapsed); }, 1.0);
    _ticking = true;
}

void ClockUI::stopClock()
{
    unschedule(kTick);
    _ticking = false;
}

// The total stays as it was, so the one-time callback sees a jump: with a total of 20, a reset to
// 15 counts as 5 seconds passed. The face follows at the next redraw.
void ClockUI::resetTime(double seconds) { _restTime = seconds; }

void ClockUI::setTimeOutInvoke(Target target, Invoke fn)
{
    _timeOutTarget = std::move(target);
    _timeOutInvoke = std::move(fn);
}

void ClockUI::setIntervalInvoke(Target target, Invoke fn)
{
    _intervalTarget = std::move(target);
    _intervalInvoke = std::move(fn);
}

// The seconds count from the stored total, not from this call, so a delay already passed fires on
// the next tick that does not time out.
void ClockUI::setClockInvoke(double seconds, Target target, Invoke fn)
{
    _clockInterval = seconds;
    _clockTarget = std::move(target);
    _clockInvoke = std::move(fn);
}

std::string ClockUI::getTimeText() const { return _text ? _text->getString() : std::string(); }

void ClockUI::showTime()
{
    // The fraction is cut off, so 4.98 seconds left shows as 4.
    if (_text)
        _text->setString(std::to_string(static_cast<int>(_restTime)));
}

void ClockUI::tick(double elapsed)
{
    auto keepAlive = self(); // a callback may drop the clock
    _restTime -= elapsed;
    showTime();
    if (_restTime >= 1 && _restTime <= 5 && !_hideEffect)
        playAlarm();
    // The final tick ends here, so the one-time and per-tick callbacks do not run on it.
    if (_restTime <= 0) {
        timeOut();
        return;
    }
    if (_clockInvoke && _totalSec - _restTime >= _clockInterval) {
        // Both members are emptied before the call, so the callback runs once and may set a new
        // one from inside itself.
        auto target = std::exchange(_clockTarget, {});
        auto fn = std::exchange(_clockInvoke, {});
        call(target, fn);
    }
    call(_intervalTarget, _intervalInvoke);
}

void ClockUI::playAlarm()
{
    if (_timeline)
        _timeline->gotoFrameAndPlay(0, false);
    engine::AudioEngine::instance().playEffect(GameSoundMgr().getSoundPath(GameSoundMgr::Effect::CLOCK));
}

void ClockUI::timeOut()
{
    // Ticking stops before the callback runs, so the callback already sees a stopped clock.
    stopClock();
    call(_timeOutTarget, _timeOutInvoke);
    removeFromParent();
}

void ClockUI::onAppActive()
{
    auto manager = _manager.lock();
    if (!manager)
        return;
    // This may go below zero: 10 seconds left and 12.7 away gives -2. Time-out is left to the next
    // tick.
    _restTime -= std::floor(manager->_elapsed_time);
}

void ClockUI::call(const Target& target, const Invoke& fn)
{
    // The locked pointer keeps the target alive for the whole call.
    auto node = target.lock();
    if (node && fn) {
        auto copy = fn; // the callback may replace itself
        copy(*node);
    }
}

} // namespace TrelMoor
