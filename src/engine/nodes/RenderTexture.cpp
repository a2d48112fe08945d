/*
 * Keeps two copies of the picture: an upright canvas that visit() draws on, and bottom-up rows
 * that end() derives from it. The calls go begin() or beginWithClear(), then visit() for each
 * subtree, then end(). Until end() runs, the sprite, draw(), newImage() and saveToFile() still
 * show the previous picture, as they read the stored rows or the texture.
 */
#include "engine/nodes/RenderTexture.h"

#include "engine/base/Director.h"
#include "engine/platform/ResourceFiles.h"
#include "engine/render/Renderer.h"

#include <algorithm>

namespace engine {

std::shared_ptr<RenderTexture> RenderTexture::create(int width, int height)
{
    auto rt = makeNode<RenderTexture>();
    // A negative size becomes 0, which gives an empty picture rather than a huge allocation.
    rt->m_width = std::max(0, width);
    rt->m_height = std::max(0, height);
    rt->m_rows.assign(static_cast<size_t>(rt->m_width) * rt->m_height * 4, 0);
    rt->m_canvas = Bitmap(rt->m_width, rt->m_height);
    rt->setContentSize({static_cast<float>(rt->m_width), static_cast<float>(rt->m_height)});
    auto texture = Texture2D::create("render-texture", rt->getContentSize());
    texture->setBitmap(Bitmap(rt->m_width, rt->m_height));
    rt->m_sprite = Sprite::createWithTexture(texture);
    rt->m_sprite->setFlippedY(true);
    return rt;
}

void RenderTexture::beginWithClear(uint8_t r, uint8_t g, uint8_t b, uint8_t a)
{
    m_canvas.fill(premultiply({r, g, b, a}));
    begin();
}

void RenderTexture::begin()
{
    m_drawing = true;
    // Only the list of nodes is emptied. The canvas keeps its pixels, so drawing after a plain
    // begin() adds to the earlier picture.
    m_drawn.clear();
}

void RenderTexture::visit(Node& node)
{
    visit(node, 1);
}

void RenderTexture::visit(Node& node, float scale)
{
    if (!m_drawing)
        return;
    // Weak references, so the list does not keep a drawn node alive.
    m_drawn.push_back(node.weak_from_this());
    Renderer(m_canvas, Renderer::viewTransform(float(m_height), scale)).render(node);
}

void RenderTexture::end()
{
    noteDrawChange();
    if (!m_drawing)
        return;
    m_drawing = false;
    Bitmap stored = m_canvas.flippedVertically();
    // The rows are taken before the bitmap is moved into the texture.
    m_rows = stored.toImage().rgba();
    m_sprite->getTexture()->setBitmap(std::move(stored));
}

void RenderTexture::draw(Renderer& renderer)
{
    const Size s = getContentSize();
    renderer.drawTexture(*m_sprite->getTexture(), {0, 0, float(m_width), float(m_height)}, {0, 0, s.width, s.height},
                         false, true);
}

Image RenderTexture::newImage() const
{
    std::vector<uint8_t> upright(m_rows.size());
    size_t stride = static_cast<size_t>(m_width) * 4;
    // Row y comes from stored row height - 1 - y: with height 3, row 0 is read from row 2.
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
        // The queued call holds the texture weakly, so the callback is skipped if the texture is
        // gone by then.
        auto weak = std::weak_ptr<RenderTexture>(std::static_pointer_cast<RenderTexture>(self()));
        Director::instance().runOnMainThread([weak, cb, path = ok ? full : std::string()] {
            if (auto rt = weak.lock())
                cb(*rt, path);
        });
    }
    return ok;
}

} // namespace engine
