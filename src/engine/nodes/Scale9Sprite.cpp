/*
 * Wraps the sprite's texture loading with cap insets and a remembered image name. The name is
 * stored before loading and the load result is ignored, so a node comes back even without a
 * picture.
 */
#include "engine/nodes/Scale9Sprite.h"

#include "engine/render/Renderer.h"

namespace engine {

std::shared_ptr<Scale9Sprite> Scale9Sprite::create(const std::string& file, Rect capInsets)
{
    auto s = makeNode<Scale9Sprite>();
    s->m_imageName = file;
    s->m_capInsets = capInsets;
    s->setTexture(file);
    return s;
}

std::shared_ptr<Scale9Sprite> Scale9Sprite::createWithSpriteFrameName(const std::string& frame, Rect capInsets)
{
    auto s = makeNode<Scale9Sprite>();
    s->m_imageName = frame;
    s->m_capInsets = capInsets;
    s->setSpriteFrame(frame);
    return s;
}

NodePtr Scale9Sprite::cloneSelf() const
{
    auto s = makeNode<Scale9Sprite>();
    s->copySpriteState(*this);
    // The sprite's state copy covers neither of these two fields.
    s->m_capInsets = m_capInsets;
    s->m_imageName = m_imageName;
    return s;
}

void Scale9Sprite::draw(Renderer& renderer)
{
    const Size size = getContentSize();
    const TexturePtr& texture = getTexture();
    // Without a texture, or when the slices can't be drawn, a placeholder takes the node's name,
    // or the image name if it has none.
    if (!texture || !renderer.drawNineSlice(*texture, getTextureRect(), m_capInsets, size, getShaderProgram().get()))
        renderer.drawPlaceholder(getName().empty() ? m_imageName : getName(), size);
}

} // namespace engine
