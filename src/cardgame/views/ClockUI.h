// The countdown beside a seat: whole seconds, one tick a second on real elapsed time, an alarm in
// the last five seconds, callbacks per tick, once after a given time and at time-out, after which
// it removes itself. Time spent in the background is taken off when the app comes back.
#pragma once

#include "hall/common/WindowBase.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {
class Text;
class Timeline;
} // namespace engine

namespace TrelMoor {

class GameManager;

class ClockUI : public hall::WindowBase<engine::Layer> {
public:
    static constexpr const char* kLayout = "TrelMoor/ui/ClockUI.csb";
    static constexpr const char* kTick = "clock_tick";

    // A callback is called with its target, and only while both are there.
    using Target = std::weak_ptr<engine::Node>;
    using Invoke = std::function<void(engine::Node& target)>;

    // `manager` holds the seconds spent in the background; without one nothing is taken off.
    static std::shared_ptr<ClockUI> create(std::weak_ptr<const GameManager> manager = {});
    ClockUI(Key key, std::weak_ptr<const GameManager> manager);

    // Ticks are one second apart and start one second after startClock, whatever the interval
    // and delay say.
    void setClockTimeAndInterval(double totalSec, double interval = 1, double delay = 0);
    void startClock();
    void stopClock();
    void resetTime(double seconds);
    void setTimeOutInvoke(Target target, Invoke fn);
    void setIntervalInvoke(Target target, Invoke fn);
    void setClockInvoke(double seconds, Target target, Invoke fn);
    void hideEffect(bool hide) { _hideEffect = hide; }

    double getTotalSec() const { return _totalSec; }
    double getRestTime() const { return _restTime; }
    bool isTicking() const { return _ticking; }
    // What the face shows; "" without a text widget.
    std::string getTimeText() const;
    const std::shared_ptr<engine::Timeline>& getTimeline() const { return _timeline; }

    void onExit() override;

protected:
    void onCreate() override;

private:
    void tick(double elapsed);
    void timeOut();
    void showTime();
    void playAlarm();
    void onAppActive();
    static void call(const Target& target, const Invoke& fn);

    std::weak_ptr<const GameManager> _manager;
    std::shared_ptr<engine::Text> _text;
    std::shared_ptr<engine::Timeline> _timeline;
    double _totalSec = 0;
    double _restTime = 0;
    Target _intervalTarget;
    Invoke _intervalInvoke;
    Target _timeOutTarget;
    Invoke _timeOutInvoke;
    double _clockInterval = 0;
    Target _clockTarget;
    Invoke _clockInvoke;
    bool _hideEffect = false;
    bool _ticking = false; // stands for the running one-second tick
};

using ClockUIPtr = std::shared_ptr<ClockUI>;

} // namespace TrelMoor
