#pragma once
#include "engine/render/Image.h"
#include "engine/base/Size.h"
#include "engine/render/Bitmap.h"

#include <memory>
#include <string>

namespace engine {

// An image known by its path (or a made-up key for textures made in memory). Loading reads only
// its size; the pixels are decoded when it is first drawn (a key that is no readable file has
// none, and draws as a placeholder).
class Texture2D {
public:
    Texture2D(std::string key, Size size);
    Texture2D(std::string key, Image image);
    static std::shared_ptr<Texture2D> create(std::string key, Size size);

    const std::string& getPath() const { return m_key; }
    Size getContentSize() const { return m_size; }
    int getPixelsWide() const { return static_cast<int>(m_size.width); }
    int getPixelsHigh() const { return static_cast<int>(m_size.height); }
    const Image* getImage() const { return m_image.hasPixels() ? &m_image : nullptr; }
    // The pixels as drawn (premultiplied); null when there are none.
    const Bitmap* bitmap() const;
    // Every pixel has alpha 255 (known once the pixels are decoded).
    bool isOpaque() const { return bitmap() && m_opaque; }
    // New pixels for a texture made in memory (render textures); the size follows them.
    void setBitmap(Bitmap premultiplied);
    // Stands for the pixels: it changes when they do, and a texture made later at the same
    // address never takes an older one's key.
    uint64_t contentKey() const { return m_serial ^ m_version; }

    // Linear filtering shows only in a drawing build; the flag is kept for it.
    void setAntiAliasTexParameters() { m_linear = true; }
    void setAliasTexParameters() { m_linear = false; }
    bool isLinearFiltered() const { return m_linear; }

private:
    std::string m_key;
    Size m_size;
    Image m_image;
    mutable Bitmap m_bitmap;
    mutable bool m_decoded = false;
    mutable bool m_opaque = false;
    bool m_linear = true;
    uint64_t m_serial = nextSerial();
    uint64_t m_version = 0;

    static uint64_t nextSerial();
};

using TexturePtr = std::shared_ptr<Texture2D>;

} // namespace engine
