#pragma once
#include "engine/nodes/Layer.h"

namespace engine {

// A layer filled with one RGBA colour, window-sized unless told otherwise.
class LayerColor : public Layer {
protected:
    // Made through create() only.
    LayerColor();
    explicit LayerColor(Color4B color);
    LayerColor(Color4B color, Size size);

public:

    static std::shared_ptr<LayerColor> create() { return makeNode<LayerColor>(); }
    static std::shared_ptr<LayerColor> create(Color4B color) { return makeNode<LayerColor>(color); }
    static std::shared_ptr<LayerColor> create(Color4B color, float w, float h)
    {
        return makeNode<LayerColor>(color, Size{w, h});
    }

    Color4B getFillColor() const { return {getColor().r, getColor().g, getColor().b, getOpacity()}; }
    void setFillColor(Color4B c);
    void draw(Renderer& renderer) override;
};

} // namespace engine
