// The about-to-start dialog of a tournament the player signed up for: the seconds left in the
// stage, join now, or wait with the floating timer.
#pragma once

#include <cstdint>
#include <memory>

#include "hall/common/DialogBase.h"
#include "hall/common/HallScreens.h"

namespace engine {
class Text;
}

namespace hall {

class MatchRoomDaemon;

class MatchPrepareLayer : public DialogBase, public MatchScreen {
public:
    static constexpr const char* kLayout = "ui/ui_3/match_prepare_layer.csb";
    static constexpr int kCountdownTag = 0x5045; // the 1-second countdown action

    MatchPrepareLayer(Key key, std::shared_ptr<MatchRoomDaemon> daemon);
    static std::shared_ptr<MatchPrepareLayer> create(std::shared_ptr<MatchRoomDaemon> daemon);

    // Waiting: the floating timer takes over, then the dialog goes.
    void onClose() override;
    int64_t secondsLeft() const { return _timeDiff; }

protected:
    void onCreate() override;
    void onEnter() override;

private:
    void tick();
    void onStatus();
    void finish();
    void joinNow();

    std::shared_ptr<MatchRoomDaemon> _matchRoomDaemon;
    int64_t _timeDiff = 0;
    std::shared_ptr<engine::Text> _time;
};

} // namespace hall
