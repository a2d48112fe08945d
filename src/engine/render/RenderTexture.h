#pragma once
#include "engine/nodes/Image.h"
#include "engine/nodes/Sprite.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

// An off-screen RGBA picture to draw subtrees into. Rows are kept bottom-up, as drawn, so the
// sprite over it shows upright once flipped vertically; saved files are upright. The headless
// build keeps the clear colour and the list of what was drawn; a drawing build fills pixels.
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

    // Writes the picture as PNG into the writable folder (replacing an older one) and calls
    // back in the next frame with its full path ("" when it could not be written).
    bool saveToFile(const std::string& fileName, bool withAlpha, SavedCallback cb = {});

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<uint8_t> m_rows;
    bool m_drawing = false;
    std::vector<std::weak_ptr<Node>> m_drawn;
    SpritePtr m_sprite;
};

} // namespace engine
