#pragma once
#include "engine/nodes/Sprite.h"

namespace engine {

// A nine-slice image: the corners keep their size and the middle stretches to the preferred
// size. Unlike a plain sprite it is made even when its image is missing (it then shows nothing).
class Scale9Sprite : public Sprite {
protected:
    // Made through create() only.
    Scale9Sprite() = default;

public:
    static std::shared_ptr<Scale9Sprite> create(const std::string& file, Rect capInsets = {});
    static std::shared_ptr<Scale9Sprite> createWithSpriteFrameName(const std::string& frame, Rect capInsets = {});

    void setPreferredSize(Size s) { setContentSize(s); }
    Size getPreferredSize() const { return getContentSize(); }
    void setCapInsets(Rect r) { m_capInsets = r; noteDrawChange(); }
    Rect getCapInsets() const { return m_capInsets; }
    const std::string& getImageName() const { return m_imageName; }

    NodePtr cloneSelf() const override;
    void draw(Renderer& renderer) override;

private:
    Rect m_capInsets;
    std::string m_imageName;
};

} // namespace engine
