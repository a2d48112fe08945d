// Stands in for the seat layer: it publishes the right edge of its bottom row for the table menu
// and posts E_EVENT_SHOW_INTRO when the player taps the multiplier area of the own seat.
#pragma once

#include "cardgame/views/standin/StandInLayer.h"

namespace engine {
class Widget;
}

namespace TrelMoor {

class Loader;

class StandInPlayersLayer : public StandInLayer {
public:
    static constexpr const char* kModule = "TrelMoor.views.PlayersLayer";
    // The bottom row's box in the layer (lower-left corner, size) and the multiplier area.
    static constexpr float kRowX = 20, kRowY = 10, kRowWidth = 420, kRowHeight = 70;

    static std::shared_ptr<StandInPlayersLayer> create(Loader& loader);

    const std::shared_ptr<engine::Widget>& multiplierArea() const { return _multiplier; }

protected:
    StandInPlayersLayer();

private:
    std::shared_ptr<engine::Widget> _multiplier;
};

} // namespace TrelMoor
