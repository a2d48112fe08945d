// The card game's namespace table of one start: the configuration registry and the sound
// catalogue, made ready by GameApp before the first scene's modules load.
#pragma once

#include <memory>

namespace TrelMoor {

class GameConfigMgr;
class GameSoundMgr;

struct TrelMoorTable {
    std::shared_ptr<GameConfigMgr> ConfigMgr;
    std::shared_ptr<GameSoundMgr> SoundMgr;
};

} // namespace TrelMoor
