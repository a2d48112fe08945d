// The floating countdown of a tournament the player chose to wait for: it stays over the hall,
// can be dragged, snaps to the nearest screen edge when released, and a tap reopens the prepare
// dialog. The daemon names it "MatchTimerLayer" + room id and keeps one per tournament.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "hall/common/WindowBase.h"
#include "hall/common/HallScreens.h"

namespace engine {
class Text;
} // namespace engine

namespace hall {

class MatchRoomDaemon;

class MatchTimerLayer : public WindowBase<engine::Layer>, public MatchScreen {
public:
    static constexpr const char* kLayout = "ui/ui_3/match_timer_layer.csb";
    static constexpr int kCountdownTag = 0x5446;

    MatchTimerLayer(Key key, std::shared_ptr<MatchRoomDaemon> daemon);
    static std::shared_ptr<MatchTimerLayer> create(std::shared_ptr<MatchRoomDaemon> daemon);

    std::optional<int64_t> secondsLeft() const { return _timeDiff; }
    const std::string& digits() const;

protected:
    void onCreate() override;
    void onTouchEnded(engine::Touch& touch, engine::Event& event) override;

private:
    void refresh();
    void tick();
    void removeSelf();
    void onReleased(engine::Vec2 at);

    std::shared_ptr<MatchRoomDaemon> _matchRoomDaemon;
    std::optional<int64_t> _timeDiff;
    bool _moved = false;
    bool m_removing = false;
    std::shared_ptr<engine::Text> _timer;
};

} // namespace hall
