// Stands in for the private-table ready panel (FriendReadyLayer, which the ready panel factory
// makes by name): a start button that sends the ready request, or, after the scene's
// EVENT_GOHIGN_LEVEL, changes to a higher room ("more") or asks for the recharge flow ("less").
// It hides when a deal starts.
#pragma once

#include "cardgame/views/standin/StandInLayer.h"

#include <string>

namespace engine {
class Button;
}

namespace TrelMoor {

class Loader;

class StandInReadyPanel : public StandInLayer {
public:
    static constexpr const char* kModule = "TrelMoor.views.FriendReadyLayer";
    static std::shared_ptr<StandInReadyPanel> create(Loader& loader);

    const std::shared_ptr<engine::Button>& startButton() const { return _start; }
    // "more", "less" or "" (the last EVENT_GOHIGN_LEVEL).
    const std::string& goHighLevel() const { return _goHighLevel; }
    bool rechargeTipEnded() const { return _rechargeTipEnded; }

protected:
    explicit StandInReadyPanel(Loader& loader);

private:
    void onStart();

    Loader& _loader;
    std::shared_ptr<engine::Button> _start;
    std::string _goHighLevel;
    bool _rechargeTipEnded = false;
};

} // namespace TrelMoor
