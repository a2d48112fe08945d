// Lets a test arrange the table store's state directly, where driving it through messages would
// only repeat other tests; views read the same state through the store's queries.
#pragma once

#include "cardgame/views/models/GameData.h"

namespace TrelMoor {

struct GameDataProbe {
    static GameDataState& state(GameData& data) { return data; }
};

} // namespace TrelMoor
