/*
 * Fills a byte buffer with a clear colour, lists the nodes drawn over it, and exports the buffer
 * as an upright image or PNG. A session runs begin or beginWithClear, then visit, then end; visits
 * outside it are ignored. Both exports read just the byte buffer, so the listed nodes do not
 * affect them.
 */
#include "engine/render/RenderTexture.h"

#include "engine/base/Director.h"
#include "engine/layout/ResourceFiles.h"

#include <algorithm>

namespace engine {

std::shared_ptr<RenderTexture> RenderTexture::create(int width, int height)
{
    auto rt = makeNode<RenderTexture>();
    rt->m_width = std::max(0, width);
    rt->m_height = std::max(0, height);
    // Widening to size_t before multiplying keeps large sizes from overflowing int; 2 x 3 pixels
    // take 24 bytes.
    rt->m_rows.assign(static_cast<size_t>(rt->m_width) * rt->m_height * 4, 0);
    rt->setContentSize({static_cast<float>(rt->m_width), static_cast<float>(rt->m_height)});
    auto texture = Texture2D::create("render-texture", rt->getContentSize());
    rt->m_sprite = Sprite::createWithTexture(texture);
    return rt;
}

void RenderTexture::beginWithClear(uint8_t r, uint8_t g, uint8_t b, uint8_t a)
{
    for (size_t i = 0; i + 3 < m_rows.size(); i += 4) {
        m_rows[i] = r;
        m_rows[i + 1] = g;
        m_rows[i + 2] = b;
        m_rows[i + 3] = a;
    }
    begin();
}

void RenderTexture::begin()
{
    m_drawing = true;
    m_drawn.clear();
}

void RenderTexture::visit(Node& node)
{
    // A listed node may die before the list is read, so readers must lock each entry.
    if (m_drawing)
        m_drawn.push_back(node.weak_from_this());
}

void RenderTexture::end()
{
    m_drawing = false;
}

Image RenderTexture::newImage() const
{
    std::vector<uint8_t> upright(m_rows.size());
    size_t stride = static_cast<size_t>(m_width) * 4;
    // With height 3, output rows 0, 1, 2 copy stored rows 2, 1, 0.
    for (int y = 0; y < m_height; ++y)
        std::copy_n(m_rows.begin() + static_cast<long>(static_cast<size_t>(m_height - 1 - y) * stride), stride,
                    upright.begin() + static_cast<long>(static_cast<size_t>(y) * stride));
    return Image::fromPixels(m_width, m_height, std::move(upright));
}

bool RenderTexture::saveToFile(const std::string& fileName, bool withAlpha, SavedCallback cb)
{
    std::string full = ResourceFiles::writablePath() + fileName;
    bool ok = newImage().savePng(full, withAlpha);
    if (cb) {
        // Holding the texture weakly means the callback is dropped if the texture dies first.
        auto weak = std::weak_ptr<RenderTexture>(std::static_pointer_cast<RenderTexture>(self()));
        Director::instance().runOnMainThread([weak, cb, path = ok ? full : std::string()] {
            if (auto rt = weak.lock())
                cb(*rt, path);
        });
    }
    return ok;
}

} // namespace engine
