// What the between-deals panels share: the panel's visible controls as one bit set, replaced
// whole on every change and then applied (a button shows only with its bit; the clock bit makes
// or removes the ready clock, restarted from the full time on every entry; the matching bit plays
// or stops the matching animation), the ready request with its sound, and the store they read.
// The table scene places a panel at (screen width / 2, 240); its widgets stand around that point.
#pragma once

#include "engine/nodes/Layer.h"
#include "hall/common/WindowBase.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Timeline;
class Widget;
} // namespace engine

namespace TrelMoor {

class ClockUI;
class GameData;
class GameManager;
class Loader;

class ReadyPanelBase : public hall::WindowBase<engine::Layer> {
public:
    static constexpr int kClockTag = 4097;
    static constexpr const char* kChangeAnimation = "TrelMoor/animation/ani_change_tb/changing.csb";
    static constexpr const char* kMatchAnimation = "TrelMoor/animation/ani_match_tb/loading.csb";

    unsigned state() const { return _state; }
    // The ready clock while the clock bit is set; null otherwise.
    std::shared_ptr<ClockUI> clock() const;

protected:
    // A looping animation of the panel, at its origin.
    struct Animation {
        engine::NodePtr node;
        std::shared_ptr<engine::Timeline> timeline;
        std::string range; // "" the whole timeline
    };

    explicit ReadyPanelBase(Loader& loader);

    // Loads the layout and leaves touches and the back key to the widgets and layers around.
    void loadPanel(std::string_view layout);
    // A button of the layout shown by `bit`, calling `onTap` when tapped.
    std::shared_ptr<engine::Widget> control(std::string_view path, unsigned bit, std::function<void()> onTap);
    Animation addAnimation(const char* file, std::string range = {});
    static void playAnimation(Animation& animation, bool on);

    // Replaces the whole set and applies it.
    void setState(unsigned bits);
    // What a panel does besides its buttons, clock and matching animation.
    virtual void applyExtra() {}
    virtual void onClockTimeOut() {}

    // The READY sound, then the request.
    void sendReady();
    void playEffect(std::string_view file) const;
    // The running room session's requests.
    void sendMatchTable() const;
    void sitDownAnywhere() const;

    // After a kick for too much money ("more") another room, for too little ("less") the recharge
    // offers; either clears the word. False when no kick is pending.
    bool followKick();

    bool playing() const;
    bool seated() const;
    bool ownReady() const;

    Loader& _loader;
    std::shared_ptr<GameData> _data;
    std::shared_ptr<GameManager> _manager;
    unsigned _clockBit = 0;
    unsigned _matchingBit = 0;
    Animation _matching;
    // "", "more" or "less": the last kick, until the next press that uses it.
    std::string _highLevel;

private:
    struct Control {
        unsigned bit;
        std::shared_ptr<engine::Widget> widget;
    };
    void restartClock();

    unsigned _state = 0;
    std::vector<Control> _controls;
};

} // namespace TrelMoor
