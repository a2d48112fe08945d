#pragma once
#include "engine/base/AffineTransform.h"
#include "engine/base/Color.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Rasterizer.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {

class Node;

// A picture of a node tree kept between frames: each update redraws only where what is drawn
// changed. Every node's own drawing is summed up (its quads, their textures, its place in the
// draw order); a node whose summary changed damages its old and new boxes, a node no longer
// drawn its old box, and the damaged regions are drawn again, clipped, from the whole tree.
// Nothing is walked while no drawn state changed anywhere (Node::drawGeneration()), except a
// check now and then that catches a change nobody reported.
class RetainedFrame {
public:
    RetainedFrame(int width, int height, Color4B background = {0, 0, 0, 255});

    // Brings the picture up to date with `root` seen through `worldToPixels` and answers the
    // regions drawn: none when nothing drawn changed, the whole picture after a large change.
    const std::vector<PixelRect>& update(Node& root, const AffineTransform& worldToPixels);
    const Bitmap& picture() const { return m_picture; }
    // The same pixels, for a window that shows them without a copy (never to be written).
    Bitmap& pixels() { return m_picture; }
    // The next update draws everything.
    void invalidate() { m_valid = false; }

    // Damage over this share of the picture is drawn as one full redraw.
    static constexpr double kFullRedrawShare = 0.5;
    // More damaged regions than this are drawn as their union.
    static constexpr size_t kMaxRegions = 16;
    // Quiet frames between two checks of the whole tree.
    static constexpr int kCheckInterval = 15;

private:
    struct Record {
        uint64_t summary = 0;
        PixelRect own;  // the node's own drawing
        PixelRect tree; // with its subtree
        uint64_t pass = 0;
    };
    class Recorder;
    class Painter;

    bool unchanged(const Node& root, const AffineTransform& worldToPixels) const;
    void record(Node& root, const AffineTransform& worldToPixels);
    void damage(const PixelRect& r);
    void settleDamage();
    void paint(Node& root, const AffineTransform& worldToPixels);

    Bitmap m_picture;
    Color4B m_background;
    std::unordered_map<const Node*, Record> m_records;
    std::vector<PixelRect> m_damage;
    std::vector<PixelRect> m_drawn;
    const Node* m_root = nullptr;
    AffineTransform m_world;
    uint64_t m_generation = 0;
    uint64_t m_tree = 0;
    uint64_t m_pass = 0;
    int m_quiet = 0;
    bool m_valid = false;
};

} // namespace engine
