// The table's animation layer, as far as the card table needs it: the opening animation of
// tournament and random-level tables (a short placeholder here) that holds the dealing back, and
// the big-joker play that the card table shows once the animation hands it back.
#pragma once

#include "cardgame/views/GameEventPayloads.h"

#include "engine/nodes/Layer.h"

#include <memory>

namespace TrelMoor {

class GameData;
class Loader;

class GamePlayAnim : public engine::Layer {
public:
    static constexpr const char* kModuleName = "TrelMoor.views.GamePlayAnim";
    // Seconds of the placeholder opening.
    static constexpr double kOpeningSeconds = 1.0;
    // Seconds from the start of the big-joker animation to the hand-back.
    static constexpr double kKingCardSeconds = 1.3;

    static std::shared_ptr<GamePlayAnim> create(Loader& loader);

protected:
    explicit GamePlayAnim(std::shared_ptr<GameData> data) : _data(std::move(data)) {}

private:
    void onGameStart();
    void onPlayAni(const BusPayload::PlayAni& p);

    std::shared_ptr<GameData> _data;
};

} // namespace TrelMoor
