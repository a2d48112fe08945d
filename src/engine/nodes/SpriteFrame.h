#pragma once
#include "engine/base/Rect.h"
#include "engine/nodes/Texture2D.h"

#include <memory>
#include <string>

namespace engine {

// A named rectangle of a texture (one picture of a sheet), with the size the picture had
// before packing.
class SpriteFrame {
public:
    SpriteFrame(std::string name, TexturePtr texture, Rect rect, Size originalSize);
    static std::shared_ptr<SpriteFrame> create(std::string name, TexturePtr texture, Rect rect);
    static std::shared_ptr<SpriteFrame> create(std::string name, TexturePtr texture, Rect rect, Size originalSize);

    const std::string& getName() const { return m_name; }
    const TexturePtr& getTexture() const { return m_texture; }
    Rect getRect() const { return m_rect; }
    Size getOriginalSize() const { return m_originalSize; }

private:
    std::string m_name;
    TexturePtr m_texture;
    Rect m_rect;
    Size m_originalSize;
};

using SpriteFramePtr = std::shared_ptr<SpriteFrame>;

} // namespace engine
