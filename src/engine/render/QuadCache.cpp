/*
 * Stores drawn quads in a list ordered by use, with a hash index of iterators into it. A lookup
 * hashes the quad, confirms the match field by field and moves the entry to the front, while
 * eviction takes entries from the back. The caller is expected to try find, then seenBefore, and
 * to call keep only after a miss, because keep does not look for an existing entry.
 */
#include "engine/render/QuadCache.h"

#include <bit>
#include <cstring>

namespace engine {

namespace {

size_t bytesOf(const Bitmap& b) { return size_t(b.width()) * size_t(b.height()) * 4; }

template <typename T> uint64_t bitsOf(T v)
{
    // Starts at zero so that bytes a smaller type leaves unfilled are the same each time.
    uint64_t out = 0;
    std::memcpy(&out, &v, sizeof v < sizeof out ? sizeof v : sizeof out);
    return out;
}

} // namespace

QuadCache& QuadCache::instance()
{
    static QuadCache cache;
    return cache;
}

uint64_t QuadCache::hashOf(const QuadDraw& q)
{
    uint64_t h = q.cacheKey;
    auto mix = [&h](uint64_t v) { h = (h ^ v) * 0x100000001B3ull + std::rotl(h, 29); };
    for (float f : {q.source.origin.x, q.source.origin.y, q.source.size.width, q.source.size.height, q.size.width,
                    q.size.height, q.toPixels.a, q.toPixels.b, q.toPixels.c, q.toPixels.d, q.toPixels.tx,
                    q.toPixels.ty})
        mix(bitsOf(f));
    // Each value gets its own bits: colour in 0 to 31, sampling from 32, the flips at 40 and 41,
    // opacity of the texture at 42.
    mix(uint64_t(q.color.r) | uint64_t(q.color.g) << 8 | uint64_t(q.color.b) << 16 | uint64_t(q.color.a) << 24 |
        uint64_t(q.sampling) << 32 | uint64_t(q.flipX) << 40 | uint64_t(q.flipY) << 41 |
        uint64_t(q.opaqueTexture) << 42);
    return h;
}

// Settles hash collisions, and compares blend and effect, which the hash leaves out. The clip is
// not compared, so one picture serves a quad under different clips.
bool QuadCache::sameDrawing(const QuadDraw& a, const QuadDraw& b)
{
    auto sameRect = [](const Rect& x, const Rect& y) {
        return x.origin.x == y.origin.x && x.origin.y == y.origin.y && x.size.width == y.size.width &&
               x.size.height == y.size.height;
    };
    const AffineTransform &s = a.toPixels, &t = b.toPixels;
    return a.cacheKey == b.cacheKey && sameRect(a.source, b.source) && a.size.width == b.size.width &&
           a.size.height == b.size.height && s.a == t.a && s.b == t.b && s.c == t.c && s.d == t.d && s.tx == t.tx &&
           s.ty == t.ty && a.color.r == b.color.r && a.color.g == b.color.g && a.color.b == b.color.b &&
           a.color.a == b.color.a && a.sampling == b.sampling && a.flipX == b.flipX && a.flipY == b.flipY &&
           a.opaqueTexture == b.opaqueTexture && a.blend == b.blend && a.effect == b.effect;
}

const QuadCache::Picture* QuadCache::find(const QuadDraw& quad)
{
    if (m_entries.empty())
        return nullptr;
    auto [from, to] = m_index.equal_range(hashOf(quad));
    for (auto it = from; it != to; ++it) {
        if (sameDrawing(it->second->quad, quad)) {
            // Splicing relinks the node without moving it, so the iterator in the index stays
            // valid. The returned pointer lasts until the entry is evicted or cleared.
            m_entries.splice(m_entries.begin(), m_entries, it->second);
            return &m_entries.front().picture;
        }
    }
    return nullptr;
}

bool QuadCache::seenBefore(const QuadDraw& quad)
{
    const uint64_t h = hashOf(quad);
    // The second sighting forgets the hash, so a quad that is not kept afterwards starts over as
    // unseen.
    if (m_seen.erase(h))
        return true;
    if (m_seen.size() >= kMaxSeen)
        m_seen.clear();
    m_seen.insert(h);
    return false;
}

void QuadCache::keep(const QuadDraw& quad, Picture picture)
{
    const size_t bytes = bytesOf(picture.pixels);
    // Also keeps the subtraction below from wrapping. With a budget of 8 MiB, a 1 MiB picture
    // evicts down to 7 MiB.
    if (bytes > m_budget)
        return;
    evictTo(m_budget - bytes);
    m_entries.push_front(Entry{quad, std::move(picture)});
    m_entries.front().quad.texture = nullptr; // known by its content key, never read again
    m_index.emplace(hashOf(quad), m_entries.begin());
    m_bytes += bytes;
}

void QuadCache::evictTo(size_t bytes)
{
    while (m_bytes > bytes && !m_entries.empty()) {
        const Entry& last = m_entries.back();
        auto [from, to] = m_index.equal_range(hashOf(last.quad));
        for (auto it = from; it != to; ++it) {
            // Several entries can share a hash, so the right one is picked by address. It leaves
            // the index before the list node is destroyed, or its iterator would dangle.
            if (&*it->second == &last) {
                m_index.erase(it);
                break;
            }
        }
        m_bytes -= bytesOf(last.picture.pixels);
        m_entries.pop_back();
    }
}

void QuadCache::setBudget(size_t bytes)
{
    m_budget = bytes;
    evictTo(bytes);
}

void QuadCache::clear()
{
    m_seen.clear();
    m_index.clear();
    m_entries.clear();
    m_bytes = 0;
}

} // namespace engine
