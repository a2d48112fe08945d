/*
 * Draws a rectangle over the whole content size, storing its fill in the node's own colour and
 * opacity.
 */
#include "engine/nodes/LayerColor.h"

#include "engine/render/Renderer.h"

#include "engine/base/Director.h"

namespace engine {

LayerColor::LayerColor() : LayerColor(Color4B{0, 0, 0, 0}) {}

LayerColor::LayerColor(Color4B color) : LayerColor(color, Director::instance().getWinSize()) {}

// The other constructors end here; the default one gives a fully transparent layer of window size.
LayerColor::LayerColor(Color4B color, Size size)
{
    setContentSize(size);
    setFillColor(color);
}

void LayerColor::setFillColor(Color4B c)
{
    noteDrawChange();
    setColor(c.rgb());
    setOpacity(c.a);
}

void LayerColor::draw(Renderer& renderer)
{
    const Size s = getContentSize();
    renderer.fillRect({0, 0, s.width, s.height}, {255, 255, 255, 255});
}

} // namespace engine
