/*
 * Builds immutable frames that share ownership of their texture, so a held frame keeps its texture
 * alive.
 */
#include "engine/nodes/SpriteFrame.h"

namespace engine {

SpriteFrame::SpriteFrame(std::string name, TexturePtr texture, Rect rect, Size originalSize)
    : m_name(std::move(name)), m_texture(std::move(texture)), m_rect(rect), m_originalSize(originalSize)
{
}

std::shared_ptr<SpriteFrame> SpriteFrame::create(std::string name, TexturePtr texture, Rect rect)
{
    // Without a separate original size the rect's own size is used, so a sprite sees the picture
    // as untrimmed.
    return std::make_shared<SpriteFrame>(std::move(name), std::move(texture), rect, rect.size);
}

std::shared_ptr<SpriteFrame> SpriteFrame::create(std::string name, TexturePtr texture, Rect rect, Size originalSize)
{
    return std::make_shared<SpriteFrame>(std::move(name), std::move(texture), rect, originalSize);
}

} // namespace engine
