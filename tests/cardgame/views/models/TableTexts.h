// The card game's texts and sound catalogue made ready on a test's loader, as the app does
// before the first table scene.
#pragma once

#include "cardgame/CardGameModules.h"
#include "cardgame/Loader.h"
#include "cardgame/TrelMoorTable.h"
#include "cardgame/views/GameConfigMgr.h"
#include "cardgame/views/GameSoundMgr.h"

namespace TrelMoor::testing {

inline void prepareTableTexts(Loader& loader)
{
    auto table = loader.require<TrelMoorTable>(ModuleName::TrelMoor);
    table->ConfigMgr = loader.require<GameConfigMgr>(ModuleName::GameConfigMgr);
    table->ConfigMgr->init();
    table->SoundMgr = loader.require<GameSoundMgr>(ModuleName::GameSoundMgr);
    table->SoundMgr->init();
}

inline std::string tableText(Loader& loader, std::string_view key, std::optional<int> index = std::nullopt)
{
    auto& strings = loader.require<TrelMoorTable>(ModuleName::TrelMoor)->ConfigMgr->getStrCfg();
    return index ? strings.text(key, *index) : strings.text(key);
}

} // namespace TrelMoor::testing
