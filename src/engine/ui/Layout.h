#pragma once
#include "engine/nodes/ImageRef.h"
#include "engine/ui/Widget.h"

#include <optional>

namespace engine {

// A panel: a container with a size, an optional background colour or image, and optional
// clipping (touches outside it miss the widgets inside). Anchor (0, 0).
class Layout : public Widget {
protected:
    // Made through create() only.
    Layout();

public:
    static std::shared_ptr<Layout> create();

    void setBackGroundColor(Color3B c, uint8_t opacity = 255);
    std::optional<Color4B> getBackGroundColor() const { return m_bgColor; }
    void setBackGroundImage(const std::string& image, ImageRef::Source source = ImageRef::Source::File);
    const ImageRef& getBackGroundImage() const { return m_bgImage; }

    NodePtr cloneSelf() const override;
    void draw(Renderer& renderer) override;

protected:
    void copyWidgetState(const Widget& from) override;

private:
    std::optional<Color4B> m_bgColor;
    ImageRef m_bgImage;
};

using LayoutPtr = std::shared_ptr<Layout>;

} // namespace engine
