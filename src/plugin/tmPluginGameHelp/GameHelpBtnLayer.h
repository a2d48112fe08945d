// The game-help button: the game-rules page of the hall's first four main games in the in-app browser.
#pragma once

#include <memory>

#include "plugin/ui/PluginBtnLayer.h"

namespace plugin {

class GameHelpBtnLayer : public PluginBtnLayer {
public:
    GameHelpBtnLayer(Key key, Setup setup);
    static std::shared_ptr<GameHelpBtnLayer> create();

};

} // namespace plugin
