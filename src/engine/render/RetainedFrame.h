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
// Nothing is walked while no drawn state changed anywhere (Node::drawGeneration()), and then
// only the subtrees stamped with a change since the last update; a walk of the whole tree now
// and then catches a change nobody reported.
//
// A node that changes frame after frame (a pulsing or turning light) keeps a backdrop: the
// pixels of everything drawn before it around its box. Its damaged region then starts from the
// backdrop and draws only the node and what lies above it. A backdrop is dropped as soon as
// anything drawn before that node changes over its box.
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
    // Backdrops kept, and how many regions the last update drew from one.
    size_t backdropCount() const { return m_backdrops.size(); }
    size_t regionsFromBackdrops() const { return m_fromBackdrops; }

    // Damage over this share of the picture is drawn as one full redraw.
    static constexpr double kFullRedrawShare = 0.5;
    // More damaged regions than this are drawn as their union.
    static constexpr size_t kMaxRegions = 16;
    // Quiet frames, or updates, between two walks of the whole tree.
    static constexpr int kCheckInterval = 15;
    // A node changed in this many updates in a row gets a backdrop, of at most this share of the
    // picture; backdrops unused for that many updates go.
    static constexpr int kBackdropAfter = 2;
    static constexpr int kBackdropMaxShare = 16; // 1/16
    static constexpr uint64_t kBackdropIdlePasses = 120;
    // All backdrops together hold at most this share of the picture's pixels.
    static constexpr int kBackdropBudgetShare = 4; // 1/4

private:
    struct Record {
        uint64_t summary = 0;
        uint64_t path = 0;  // the node's place in the draw order
        PixelRect own;      // the node's own drawing
        PixelRect tree;     // with its subtree
        int64_t first = -1; // the number of its first own quad in the draw order (-1: none)
        int64_t last = -1;  // the number of the last quad of its subtree (-1: none)
        uint64_t pass = 0;
        uint64_t changedPass = 0;
        int streak = 0; // updates in a row that changed it
        PixelRect reach;   // where its backdrops have been, so a new one starts as large
        int64_t start = 0; // the number of quads drawn before it
        size_t count = 1;  // records in its subtree, its own included
        std::vector<Record*> kids; // its children's records, in the draw order
    };
    // What changed this update: a node's drawing at its place in the draw order, or (structural)
    // something added, removed or moved in the order, which every node may lie above or below.
    struct Change {
        const Node* node;
        int64_t order; // the node's first own quad; unused when structural
        PixelRect before, after;
        bool structural;
    };
    struct Backdrop {
        Bitmap pixels;
        PixelRect box;
        uint64_t usedPass = 0;
    };
    class Recorder;
    class Painter;

    bool unchanged(const Node& root, const AffineTransform& worldToPixels) const;
    void record(Node& root, const AffineTransform& worldToPixels, bool thorough);
    void damage(const PixelRect& r);
    void note(const Node* node, const Record& now, const PixelRect& before, bool structural);
    void settleDamage();
    void dropStaleBackdrops();
    void paint(Node& root, const AffineTransform& worldToPixels);
    // The earliest changed node drawn in `region`, or null when a structural change lies there.
    const Node* earliestChangeIn(const PixelRect& region) const;
    PixelRect paintRegion(Node& root, const AffineTransform& worldToPixels, const PixelRect& region);
    void clear(const PixelRect& region);

    Bitmap m_picture;
    Color4B m_background;
    std::unordered_map<const Node*, Record> m_records;
    std::unordered_map<const Node*, Backdrop> m_backdrops;
    std::vector<Change> m_changes;
    std::vector<PixelRect> m_damage;
    std::vector<PixelRect> m_drawn;
    std::vector<std::vector<Record*>> m_spareKids; // lists records gave up, for reuse
    const Node* m_root = nullptr;
    AffineTransform m_world;
    uint64_t m_generation = 0;
    uint64_t m_tree = 0;
    uint64_t m_pass = 0;
    size_t m_fromBackdrops = 0;
    int m_quiet = 0;
    int m_sinceThorough = 0;
    bool m_valid = false;
};

} // namespace engine
