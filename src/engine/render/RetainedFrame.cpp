#include "engine/render/RetainedFrame.h"

#include "engine/nodes/Node.h"
#include "engine/render/Renderer.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace engine {

namespace {

uint64_t mix(uint64_t h, uint64_t v)
{
    h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    return h * 0xFF51AFD7ED558CCDull;
}

uint64_t mix(uint64_t h, float v) { return mix(h, uint64_t(std::bit_cast<uint32_t>(v))); }

uint64_t summary(const QuadDraw& q, uint64_t content)
{
    uint64_t h = mix(content, uint64_t(reinterpret_cast<uintptr_t>(q.texture)));
    for (float f : {q.source.origin.x, q.source.origin.y, q.source.size.width, q.source.size.height, q.size.width,
                    q.size.height, q.toPixels.a, q.toPixels.b, q.toPixels.c, q.toPixels.d, q.toPixels.tx, q.toPixels.ty})
        h = mix(h, f);
    h = mix(h, uint64_t(q.color.r) | uint64_t(q.color.g) << 8 | uint64_t(q.color.b) << 16 | uint64_t(q.color.a) << 24 |
                   uint64_t(q.sampling) << 32 | uint64_t(q.flipX) << 40 | uint64_t(q.flipY) << 41 |
                   uint64_t(q.opaqueTexture) << 42 | uint64_t(q.effect) << 48);
    h = mix(h, uint64_t(q.blend.src) << 32 | q.blend.dst);
    h = mix(h, uint64_t(uint32_t(q.clip.x0)) << 32 | uint32_t(q.clip.y0));
    return mix(h, uint64_t(uint32_t(q.clip.x1)) << 32 | uint32_t(q.clip.y1));
}

PixelRect unite(const PixelRect& a, const PixelRect& b)
{
    if (a.empty())
        return b;
    if (b.empty())
        return a;
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

int64_t area(const PixelRect& r) { return r.empty() ? 0 : int64_t(r.x1 - r.x0) * (r.y1 - r.y0); }

} // namespace

// Sums up each node's own drawing, draws nothing, and notes what changed.
class RetainedFrame::Recorder : public DrawObserver {
public:
    explicit Recorder(RetainedFrame& frame) : m_frame(frame) {}

    bool enterNode(const Node& node) override
    {
        const uint64_t parent = m_stack.empty() ? 0 : m_stack.back().path;
        // The place in the draw order: the node itself, its z and arrival, and those above it.
        uint64_t path = mix(parent, uint64_t(reinterpret_cast<uintptr_t>(&node)));
        path = mix(path, uint64_t(uint32_t(node.getLocalZOrder())) << 32 ^ node.getOrderOfArrival());
        m_stack.push_back({path, path, {}, {}});
        return true;
    }

    bool quad(const QuadDraw& q, uint64_t content) override
    {
        Entry& e = m_stack.back();
        e.summary = mix(e.summary, summary(q, content));
        e.own = unite(e.own, quadPixels(q, m_frame.m_picture.width(), m_frame.m_picture.height()));
        return false;
    }

    void leaveNode(const Node& node) override
    {
        Entry e = m_stack.back();
        m_stack.pop_back();
        e.tree = unite(e.tree, e.own);
        if (!m_stack.empty())
            m_stack.back().tree = unite(m_stack.back().tree, e.tree);
        auto [it, added] = m_frame.m_records.try_emplace(&node);
        Record& r = it->second;
        if (added) {
            m_frame.damage(e.own);
        } else if (r.summary != e.summary) {
            m_frame.damage(r.own);
            m_frame.damage(e.own);
        }
        r = {e.summary, e.own, e.tree, m_frame.m_pass};
    }

private:
    struct Entry {
        uint64_t path, summary;
        PixelRect own, tree;
    };
    RetainedFrame& m_frame;
    std::vector<Entry> m_stack;
};

// Draws one damaged region, skipping subtrees that do not reach it.
class RetainedFrame::Painter : public DrawObserver {
public:
    Painter(const RetainedFrame& frame, PixelRect region) : m_frame(frame), m_region(region) {}

    bool enterNode(const Node& node) override
    {
        auto it = m_frame.m_records.find(&node);
        return it == m_frame.m_records.end() || !it->second.tree.intersect(m_region).empty();
    }
    bool quad(const QuadDraw&, uint64_t) override { return true; }
    void leaveNode(const Node&) override {}

private:
    const RetainedFrame& m_frame;
    PixelRect m_region;
};

RetainedFrame::RetainedFrame(int width, int height, Color4B background)
    : m_picture(width, height, background), m_background(background)
{
}

const std::vector<PixelRect>& RetainedFrame::update(Node& root, const AffineTransform& worldToPixels)
{
    m_drawn.clear();
    if (unchanged(root, worldToPixels) && ++m_quiet < kCheckInterval)
        return m_drawn;
    m_quiet = 0;
    const bool full = !m_valid || &root != m_root || !(worldToPixels == m_world);
    m_damage.clear();
    record(root, worldToPixels);
    if (full) {
        m_damage.assign(1, {0, 0, m_picture.width(), m_picture.height()});
        m_valid = true;
    }
    settleDamage();
    paint(root, worldToPixels);
    return m_drawn;
}

bool RetainedFrame::unchanged(const Node& root, const AffineTransform& worldToPixels) const
{
    return m_valid && &root == m_root && worldToPixels == m_world && Node::drawGeneration() == m_generation &&
           Node::treeGeneration() == m_tree;
}

void RetainedFrame::record(Node& root, const AffineTransform& worldToPixels)
{
    ++m_pass;
    m_root = &root;
    m_world = worldToPixels;
    m_generation = Node::drawGeneration();
    m_tree = Node::treeGeneration();
    Recorder recorder(*this);
    Renderer(m_picture, worldToPixels, &recorder).render(root);
    // What was drawn before and not now (removed, hidden, clipped away) leaves its old box.
    for (auto it = m_records.begin(); it != m_records.end();) {
        if (it->second.pass != m_pass) {
            damage(it->second.own);
            it = m_records.erase(it);
        } else {
            ++it;
        }
    }
}

void RetainedFrame::damage(const PixelRect& r)
{
    const PixelRect clipped = r.intersect({0, 0, m_picture.width(), m_picture.height()});
    if (!clipped.empty())
        m_damage.push_back(clipped);
}

void RetainedFrame::settleDamage()
{
    // Boxes that overlap enough are drawn as one: their union costs no more than both.
    std::vector<PixelRect>& d = m_damage;
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t i = 0; i < d.size() && !merged; ++i)
            for (size_t j = i + 1; j < d.size() && !merged; ++j) {
                const PixelRect u = unite(d[i], d[j]);
                if (area(u) <= area(d[i]) + area(d[j])) {
                    d[i] = u;
                    d.erase(d.begin() + std::ptrdiff_t(j));
                    merged = true;
                }
            }
    }
    // Many scattered boxes cost more to walk than one.
    if (d.size() > kMaxRegions) {
        PixelRect all;
        for (const PixelRect& r : d)
            all = unite(all, r);
        d.assign(1, all);
    }
    int64_t total = 0;
    for (const PixelRect& r : d)
        total += area(r);
    const int64_t whole = area({0, 0, m_picture.width(), m_picture.height()});
    if (double(total) > kFullRedrawShare * double(whole))
        d.assign(1, {0, 0, m_picture.width(), m_picture.height()});
    m_drawn = d;
}

void RetainedFrame::paint(Node& root, const AffineTransform& worldToPixels)
{
    uint32_t background;
    std::memcpy(&background, &m_background, 4);
    for (const PixelRect& region : m_drawn) {
        for (int y = region.y0; y < region.y1; ++y)
            std::fill_n(reinterpret_cast<uint32_t*>(m_picture.row(y)) + region.x0, region.x1 - region.x0, background);
        Painter painter(*this, region);
        Renderer renderer(m_picture, worldToPixels, &painter);
        renderer.setClip(region);
        renderer.render(root);
    }
}

} // namespace engine
