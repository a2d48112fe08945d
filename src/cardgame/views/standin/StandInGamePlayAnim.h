// Stands in for the table animation layer: with no opening animation to play, it clears the
// store's opening-animation flag as soon as a deal starts.
#pragma once

#include "cardgame/views/standin/StandInLayer.h"

namespace TrelMoor {

class Loader;

class StandInGamePlayAnim : public StandInLayer {
public:
    static constexpr const char* kModule = "TrelMoor.views.GamePlayAnim";
    static std::shared_ptr<StandInGamePlayAnim> create(Loader& loader);

protected:
    explicit StandInGamePlayAnim(Loader& loader);

private:
    void onGameStart();

    Loader& _loader;
};

} // namespace TrelMoor
