#include "engine/nodes/LayerColor.h"

#include "engine/base/Director.h"

namespace engine {

LayerColor::LayerColor() : LayerColor(Color4B{0, 0, 0, 0}) {}

LayerColor::LayerColor(Color4B color) : LayerColor(color, Director::instance().getWinSize()) {}

LayerColor::LayerColor(Color4B color, Size size)
{
    setContentSize(size);
    setFillColor(color);
}

void LayerColor::setFillColor(Color4B c)
{
    setColor(c.rgb());
    setOpacity(c.a);
}

} // namespace engine
