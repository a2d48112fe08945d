// The doubling summary beside the table, as far as others need it: once per deal, when the
// doubling result arrives during play, it announces the player's and the other side's multipliers.
#pragma once

#include "cardgame/views/GameEventPayloads.h"

#include "engine/nodes/Layer.h"

#include <memory>

namespace TrelMoor {

class GameData;
class Loader;

class GameDoubleInfo : public engine::Layer {
public:
    static constexpr const char* kModuleName = "TrelMoor.views.GameDoubleInfo";

    static std::shared_ptr<GameDoubleInfo> create(Loader& loader);

protected:
    explicit GameDoubleInfo(std::shared_ptr<GameData> data) : _data(std::move(data)) {}

private:
    void onResultTimeInfo(const BusPayload::DoubleInfo& p);

    std::shared_ptr<GameData> _data;
    bool _announced = false;
};

} // namespace TrelMoor
