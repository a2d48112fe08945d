/*
 * Holds a texture's size from the start and its pixels only once bitmap() asks for them, from the
 * stored image or from the file its key names. setBitmap() replaces both and moves contentKey()
 * on, so anything keyed by it sees new content.
 */
#include "engine/nodes/Texture2D.h"

#include "engine/nodes/Node.h"

#include "engine/platform/FileUtils.h"

#include <atomic>

namespace engine {

namespace {
// Alpha is every fourth byte, starting at index 3. No pixels at all counts as not opaque.
bool opaque(const Bitmap& b)
{
    const auto& px = b.data();
    for (size_t i = 3; i < px.size(); i += 4)
        if (px[i] != 255)
            return false;
    return !px.empty();
}
} // namespace

Texture2D::Texture2D(std::string key, Size size) : m_key(std::move(key)), m_size(size) {}

Texture2D::Texture2D(std::string key, Image image)
    : m_key(std::move(key)),
      m_size{static_cast<float>(image.width()), static_cast<float>(image.height())},
      m_image(std::move(image))
{
}

uint64_t Texture2D::nextSerial()
{
    // Spread over the high bits, so versions counted into the low ones never meet another's key.
    static std::atomic<uint64_t> next{1};
    // The first serial gives 16777216, which leaves 24 low bits for the version.
    return next.fetch_add(1, std::memory_order_relaxed) << 24;
}

std::shared_ptr<Texture2D> Texture2D::create(std::string key, Size size)
{
    return std::make_shared<Texture2D>(std::move(key), size);
}

const Bitmap* Texture2D::bitmap() const
{
    if (!m_decoded) {
        // Set before the attempt, so a file that fails to decode is not read again at each draw.
        m_decoded = true;
        if (m_image.hasPixels()) {
            m_bitmap = Bitmap::fromImage(m_image);
        } else if (!m_key.empty() && m_key.front() == '/') {
            if (auto bytes = FileUtils::instance().getDataFromFile(m_key)) {
                auto image = Image::fromPng(*bytes, Image::Detail::Pixels);
                // Pixels of another size than the one recorded are refused, as rectangles were
                // laid out against the recorded size.
                if (image && image->width() == getPixelsWide() && image->height() == getPixelsHigh())
                    m_bitmap = Bitmap::fromImage(*image);
            }
        }
        m_opaque = opaque(m_bitmap);
    }
    return m_bitmap.empty() ? nullptr : &m_bitmap;
}

void Texture2D::setBitmap(Bitmap premultiplied)
{
    m_size = {float(premultiplied.width()), float(premultiplied.height())};
    // Must be read before the bitmap is moved away on the next line.
    m_image = premultiplied.toImage();
    m_bitmap = std::move(premultiplied);
    m_decoded = true;
    m_opaque = opaque(m_bitmap);
    ++m_version;
    // The texture doesn't know which nodes show it, so the change is noted for all of them.
    Node::noteSharedDrawChange();
}

} // namespace engine
