/*
 * Resolves an image name once, at load, through either the sprite frame cache or the texture
 * cache, and keeps the result.
 */
#include "engine/nodes/ImageRef.h"

#include "engine/nodes/SpriteFrameCache.h"
#include "engine/nodes/TextureCache.h"

namespace engine {

ImageRef ImageRef::load(const std::string& name, Source source)
{
    ImageRef r;
    r.m_name = name;
    r.m_source = source;
    if (name.empty())
        return r;
    // Only one of the two pointers is ever set, which size() relies on.
    if (source == Source::Frame)
        r.m_frame = SpriteFrameCache::instance().getSpriteFrameByName(name);
    else
        r.m_texture = TextureCache::instance().addImage(name);
    return r;
}

Size ImageRef::size() const
{
    if (m_frame)
        return m_frame->getOriginalSize();
    if (m_texture)
        return m_texture->getContentSize();
    return {};
}

} // namespace engine
