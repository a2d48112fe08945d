#pragma once
#include "engine/render/Bitmap.h"
#include "engine/render/Rasterizer.h"

#include <cstddef>
#include <cstdint>
#include <list>
#include <unordered_map>
#include <unordered_set>

namespace engine {

// Pictures of costly quads (turned, scaled or filtered ones) kept between frames, so a quad drawn
// again exactly as before is a plain blend of its kept pixels. A quad is known by everything its
// pixels depend on: its texture's content, source, size, transform, colour and sampling. Old
// pictures go first once the budget is spent. The renderer draws on the main thread only.
class QuadCache {
public:
    struct Picture {
        Bitmap pixels;    // the quad drawn over nothing, premultiplied
        PixelRect box;    // where those pixels lie on the target
        bool viaPixman;   // blended the way the quad itself would be
    };

    static QuadCache& instance();

    const Picture* find(const QuadDraw& quad);
    // Whether the quad was drawn before without being kept: only a quad drawn the same way a
    // second time is kept, so one that changes every frame (a turning light) costs no picture.
    bool seenBefore(const QuadDraw& quad);
    // Keeps a picture unless it alone is over the budget; the oldest go to make room.
    void keep(const QuadDraw& quad, Picture picture);

    // Bytes of pixels kept at most; 0 keeps none.
    void setBudget(size_t bytes);
    size_t budget() const { return m_budget; }
    size_t bytes() const { return m_bytes; }
    size_t size() const { return m_entries.size(); }
    void clear();

    static constexpr size_t kDefaultBudget = 8u << 20;

private:
    struct Entry {
        QuadDraw quad;
        Picture picture;
    };
    using List = std::list<Entry>;

    static uint64_t hashOf(const QuadDraw& quad);
    static bool sameDrawing(const QuadDraw& a, const QuadDraw& b);
    void evictTo(size_t bytes);

    size_t m_budget = kDefaultBudget;
    size_t m_bytes = 0;
    List m_entries; // most recently used first
    std::unordered_multimap<uint64_t, List::iterator> m_index;
    std::unordered_set<uint64_t> m_seen; // quads drawn once, by hash
    static constexpr size_t kMaxSeen = 4096;
};

} // namespace engine
