// The touch mask during a table screenshot: a faint full-screen white layer that claims and
// swallows every touch until it is removed (or EVENT_SHOW_NOTOUCH_LAYER is posted).
#pragma once

#include "hall/common/WindowBase.h"

#include <memory>

namespace engine {
class LayerColor;
}

namespace TrelMoor {

class GameNoTouchLayer : public hall::WindowBase<engine::Layer> {
public:
    static constexpr int kZOrder = 12;
    static constexpr uint8_t kAlpha = 25;

    static std::shared_ptr<GameNoTouchLayer> create();
    explicit GameNoTouchLayer(Key key);

    // Fades the white out over the given seconds; the mask keeps swallowing touches.
    void fadeOut(double seconds);
    const std::shared_ptr<engine::LayerColor>& colour() const { return _colour; }

protected:
    void onCreate() override;

private:
    std::shared_ptr<engine::LayerColor> _colour;
};

} // namespace TrelMoor
