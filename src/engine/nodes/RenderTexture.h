#pragma once
#include "engine/render/Image.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/Bitmap.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

// An off-screen RGBA picture to draw subtrees into. Its texture keeps the rows bottom-up, so a
// sprite made on that texture shows upright once flipped vertically (getSprite() is flipped
// already); saved files and newImage() are upright. Drawing happens at once, one pixel per
// point, with the origin at the lower-left corner.
class RenderTexture : public Node {
protected:
    // Made through create() only.
    RenderTexture() = default;

public:
    using SavedCallback = std::function<void(RenderTexture&, const std::string& fullPath)>;

    static std::shared_ptr<RenderTexture> create(int width, int height);

    void beginWithClear(uint8_t r, uint8_t g, uint8_t b, uint8_t a);
    void begin();
    // Draws the node (and its subtree) with its current transform; only between begin and end.
    void visit(Node& node);
    // As visit(), with the points scaled (a screenshot at half size).
    void visit(Node& node, float scale);
    void end();
    bool isDrawing() const { return m_drawing; }
    const std::vector<std::weak_ptr<Node>>& drawnNodes() const { return m_drawn; }

    int getPixelsWide() const { return m_width; }
    int getPixelsHigh() const { return m_height; }
    // Bottom-up rows.
    const std::vector<uint8_t>& rawRows() const { return m_rows; }
    // An upright copy.
    Image newImage() const;
    const SpritePtr& getSprite() const { return m_sprite; }
    // The picture as drawn so far (premultiplied, upright).
    const Bitmap& canvas() const { return m_canvas; }

    void draw(Renderer& renderer) override;

    // Writes the picture as PNG into the writable folder (replacing an older one) and calls
    // back in the next frame with its full path ("" when it could not be written).
    bool saveToFile(const std::string& fileName, bool withAlpha, SavedCallback cb = {});

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<uint8_t> m_rows;
    Bitmap m_canvas;
    bool m_drawing = false;
    std::vector<std::weak_ptr<Node>> m_drawn;
    SpritePtr m_sprite;
};

} // namespace engine
