/*
 * Shares one texture per key, where a key is a file's full path or a name chosen by the caller.
 * File images are entered with only their size read, while images from memory bring their pixels
 * along. Removal drops just the cache's reference, so sprites keep what they hold.
 */
#include "engine/nodes/TextureCache.h"

#include "engine/platform/ResourceFiles.h"

namespace engine {

TextureCache& TextureCache::instance()
{
    static TextureCache cache;
    return cache;
}

TexturePtr TextureCache::addImage(const std::string& path)
{
    if (path.empty())
        return nullptr;
    // Looked up as given first, which finds made-up keys and full paths without resolving
    // anything.
    if (auto it = m_byKey.find(path); it != m_byKey.end())
        return it->second;
    std::string full = ResourceFiles::fullPath(path);
    if (full.empty())
        return nullptr;
    // Different spellings of a path that resolve to the same file share one texture.
    if (auto it = m_byKey.find(full); it != m_byKey.end())
        return it->second;
    // A PNG states its width and height within its first 33 bytes, so 64 are enough here.
    std::vector<uint8_t> bytes = ResourceFiles::readHead(full, 64);
    auto image = Image::fromPng(bytes);
    if (!image)
        return nullptr;
    auto tex = Texture2D::create(full, Size{static_cast<float>(image->width()), static_cast<float>(image->height())});
    m_byKey[full] = tex;
    return tex;
}

TexturePtr TextureCache::addImage(std::span<const uint8_t> pngBytes, const std::string& key)
{
    // Decoded at once, since there is no file to return to later.
    auto image = Image::fromPng(pngBytes, Image::Detail::Pixels);
    if (!image)
        return nullptr;
    return addImage(std::move(*image), key);
}

TexturePtr TextureCache::addImage(Image image, const std::string& key)
{
    auto tex = std::make_shared<Texture2D>(key, std::move(image));
    // An existing entry under this key is replaced.
    m_byKey[key] = tex;
    return tex;
}

TexturePtr TextureCache::getTextureForKey(const std::string& key) const
{
    if (auto it = m_byKey.find(key); it != m_byKey.end())
        return it->second;
    std::string full = ResourceFiles::fullPath(key);
    if (auto it = m_byKey.find(full); !full.empty() && it != m_byKey.end())
        return it->second;
    return nullptr;
}

void TextureCache::removeUnusedTextures()
{
    // A count of 1 means that only the cache holds the texture.
    std::erase_if(m_byKey, [](const auto& kv) { return kv.second.use_count() == 1; });
}

void TextureCache::removeTextureForKey(const std::string& key)
{
    // The path is resolved only if the key as given removed nothing.
    if (m_byKey.erase(key) == 0) {
        std::string full = ResourceFiles::fullPath(key);
        if (!full.empty())
            m_byKey.erase(full);
    }
}

void TextureCache::removeAllTextures()
{
    m_byKey.clear();
}

} // namespace engine
