/*
 * Resolves an image path or frame name through the caches, then hands the result to the pointer
 * overloads, which set texture, source rectangle and content size together. draw() maps the source
 * rectangle onto the content size. The frame is kept beside the texture because draw() needs its
 * original size to place a trimmed picture.
 */
#include "engine/nodes/Sprite.h"

#include "engine/render/Renderer.h"

#include "engine/nodes/SpriteFrameCache.h"
#include "engine/nodes/TextureCache.h"

namespace engine {

Sprite::Sprite()
{
    setAnchorPoint({0.5f, 0.5f});
}

std::shared_ptr<Sprite> Sprite::create()
{
    return makeNode<Sprite>();
}

std::shared_ptr<Sprite> Sprite::create(const std::string& path)
{
    auto texture = TextureCache::instance().addImage(path);
    return texture ? createWithTexture(std::move(texture)) : nullptr;
}

std::shared_ptr<Sprite> Sprite::createWithSpriteFrameName(const std::string& frameName)
{
    return createWithSpriteFrame(SpriteFrameCache::instance().getSpriteFrameByName(frameName));
}

std::shared_ptr<Sprite> Sprite::createWithSpriteFrame(SpriteFramePtr frame)
{
    if (!frame)
        return nullptr;
    auto s = create();
    s->setSpriteFrame(std::move(frame));
    return s;
}

std::shared_ptr<Sprite> Sprite::createWithTexture(TexturePtr texture)
{
    if (!texture)
        return nullptr;
    auto s = create();
    s->setTexture(std::move(texture));
    return s;
}

std::shared_ptr<Sprite> Sprite::createWithTexture(TexturePtr texture, Rect rect)
{
    if (!texture)
        return nullptr;
    auto s = create();
    // Set directly, as setTexture() would first select the whole texture; the new sprite has no
    // frame to reset.
    s->m_texture = std::move(texture);
    s->setTextureRect(rect);
    return s;
}

bool Sprite::setTexture(const std::string& path)
{
    noteDrawChange();
    auto texture = TextureCache::instance().addImage(path);
    // Leaving here keeps the old texture, frame and size, whereas a null passed to the pointer
    // overload clears them.
    if (!texture)
        return false;
    setTexture(std::move(texture));
    return true;
}

void Sprite::setTexture(TexturePtr texture)
{
    noteDrawChange();
    m_texture = std::move(texture);
    // A frame left over from the old picture would make draw() place the new one by the wrong
    // original size.
    m_frame.reset();
    setTextureRect(Rect(Vec2{}, m_texture ? m_texture->getContentSize() : Size{}));
}

void Sprite::setTextureRect(Rect rect)
{
    noteDrawChange();
    m_rect = rect;
    setContentSize(rect.size);
}

bool Sprite::setSpriteFrame(const std::string& frameName)
{
    noteDrawChange();
    auto frame = SpriteFrameCache::instance().getSpriteFrameByName(frameName);
    if (!frame)
        return false;
    setSpriteFrame(std::move(frame));
    return true;
}

void Sprite::setSpriteFrame(SpriteFramePtr frame)
{
    noteDrawChange();
    // A null frame changes nothing, unlike a null texture.
    if (!frame)
        return;
    m_frame = std::move(frame);
    m_texture = m_frame->getTexture();
    m_rect = m_frame->getRect();
    // The size before trimming, so that pictures of one animation trimmed differently still give
    // the sprite the same size.
    setContentSize(m_frame->getOriginalSize());
}

void Sprite::copySpriteState(const Sprite& from)
{
    // Texture, frame and shader are shared with the source, not duplicated. The content size is
    // not among the fields copied here.
    m_texture = from.m_texture;
    m_frame = from.m_frame;
    m_rect = from.m_rect;
    m_flipX = from.m_flipX;
    m_flipY = from.m_flipY;
    m_blend = from.m_blend;
    m_shader = from.m_shader;
}

NodePtr Sprite::cloneSelf() const
{
    auto s = create();
    s->copySpriteState(*this);
    return s;
}

void Sprite::draw(Renderer& renderer)
{
    if (!m_texture)
        return;
    const Size content = getContentSize();
    Rect local{0, 0, content.width, content.height};
    // A trimmed sheet picture sits inside its original size; otherwise the rect fills the sprite.
    if (m_frame && m_frame->getOriginalSize() == content && m_rect.size != content)
        local = {(content.width - m_rect.size.width) / 2, (content.height - m_rect.size.height) / 2,
                 m_rect.size.width, m_rect.size.height};
    if (!renderer.drawTexture(*m_texture, m_rect, local, m_flipX, m_flipY, m_blend, m_shader.get()))
        renderer.drawPlaceholder(getName().empty() ? m_texture->getPath() : getName(), content);
}

} // namespace engine
