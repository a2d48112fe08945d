// Stands in for the in-game broadcast ticker: a panel as wide as the ticker that announces a
// message starting to scroll, and its end when tapped.
#pragma once

#include "cardgame/views/standin/StandInLayer.h"

#include <string>

namespace TrelMoor {

class StandInGameTrumpetLayer : public StandInLayer {
public:
    static constexpr const char* kModule = "TrelMoor.views.plaza.GameTrumpetLayer";
    static std::shared_ptr<StandInGameTrumpetLayer> create();

    // A message starts scrolling.
    void showMessage(const std::string& text);
    const std::string& message() const { return _message; }

protected:
    StandInGameTrumpetLayer() : StandInLayer(kModule, {}) {}

private:
    std::string _message;
};

} // namespace TrelMoor
