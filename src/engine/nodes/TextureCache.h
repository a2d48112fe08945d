#pragma once
#include "engine/nodes/Texture2D.h"

#include <cstdint>
#include <span>
#include <string>
#include <unordered_map>

namespace engine {

// Textures by path, so the same file gives the same texture. A path resolves through the file
// search paths; a missing or unreadable image gives null (callers fall back, it is no error).
class TextureCache {
public:
    static TextureCache& instance();

    TexturePtr addImage(const std::string& path);
    // A texture from PNG bytes in memory (a picture the host hands over), kept under `key`.
    TexturePtr addImage(std::span<const uint8_t> pngBytes, const std::string& key);
    TexturePtr addImage(Image image, const std::string& key);
    TexturePtr getTextureForKey(const std::string& key) const;

    // Drops the textures that nothing but the cache holds.
    void removeUnusedTextures();
    void removeTextureForKey(const std::string& key);
    void removeAllTextures();
    size_t count() const { return m_byKey.size(); }

private:
    TextureCache() = default;

    std::unordered_map<std::string, TexturePtr> m_byKey; // keyed by full path, or by the given key
};

} // namespace engine
