#pragma once
#include "engine/nodes/ImageRef.h"
#include "engine/ui/Widget.h"

namespace engine {

// A progress bar showing a percent from 0 to 100 of its image, from the left or the right.
class LoadingBar : public Widget {
protected:
    // Made through create() only.
    LoadingBar();

public:
    enum class Direction { Left, Right };

    static std::shared_ptr<LoadingBar> create();
    static std::shared_ptr<LoadingBar> create(const std::string& image, float percent = 0);

    void loadTexture(const std::string& image, ImageRef::Source source = ImageRef::Source::File);
    const ImageRef& getRenderFile() const { return m_image; }
    // Clamped to 0-100.
    void setPercent(float percent);
    float getPercent() const { return m_percent; }
    void setDirection(Direction d) { m_direction = d; noteDrawChange(); }
    Direction getDirection() const { return m_direction; }

    Size getVirtualRendererSize() const override { return m_image.size(); }
    NodePtr cloneSelf() const override;
    void draw(Renderer& renderer) override;

protected:
    void copyWidgetState(const Widget& from) override;

private:
    ImageRef m_image;
    float m_percent = 100;
    Direction m_direction = Direction::Left;
};

} // namespace engine
