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

bool contains(const PixelRect& outer, const PixelRect& inner)
{
    return inner.x0 >= outer.x0 && inner.y0 >= outer.y0 && inner.x1 <= outer.x1 && inner.y1 <= outer.y1;
}

bool meets(const PixelRect& a, const PixelRect& b) { return !a.intersect(b).empty(); }

} // namespace

// Sums up each node's own drawing, draws nothing, and notes what changed. Quads are numbered in
// the order they are drawn. A subtree nothing in which changed since `since` keeps its records
// and is not walked, as long as it lies at the same place in the draw order; `thorough` walks
// every node.
class RetainedFrame::Recorder : public DrawObserver {
public:
    Recorder(RetainedFrame& frame, uint64_t since, bool thorough) : m_frame(frame), m_since(since), m_thorough(thorough) {}

    // Records brought up to date, walked or kept.
    size_t current() const { return m_current; }
    // Marks the records below the kept subtrees as current too (before a sweep of stale ones).
    void markKept()
    {
        for (Record* r : m_kept)
            for (Record* kid : r->kids)
                markCurrent(*kid);
    }

    bool enterNode(const Node& node) override
    {
        const Entry* parent = m_stack.empty() ? nullptr : &m_stack.back();
        // The place in the draw order: the node itself, its z and arrival, and those above it.
        uint64_t path = mix(parent ? parent->path : 0, uint64_t(reinterpret_cast<uintptr_t>(&node)));
        path = mix(path, uint64_t(uint32_t(node.getLocalZOrder())) << 32 ^ node.getOrderOfArrival());
        // A change of a node's own state (its transform, colour, clip) reaches its whole subtree.
        const bool walkAll = m_thorough || (parent && parent->walkAll) || node.ownDrawChange() > m_since;
        if (!walkAll && node.subtreeDrawChange() <= m_since && keep(node, path))
            return false;
        m_stack.push_back({path, path, {}, {}, -1, m_count, walkAll, 1, spareList()});
        return true;
    }

    bool quad(const QuadDraw& q, uint64_t content) override
    {
        Entry& e = m_stack.back();
        e.summary = mix(e.summary, summary(q, content));
        e.own = unite(e.own, quadPixels(q, m_frame.m_picture.width(), m_frame.m_picture.height()));
        if (e.first < 0)
            e.first = m_count;
        ++m_count;
        return false;
    }

    void leaveNode(const Node& node) override
    {
        Entry e = std::move(m_stack.back());
        m_stack.pop_back();
        e.tree = unite(e.tree, e.own);
        auto [it, added] = m_frame.m_records.try_emplace(&node);
        Record& r = it->second;
        const uint64_t wasSummary = r.summary, wasPath = r.path;
        const PixelRect wasOwn = r.own;
        const int64_t wasFirst = r.first;
        r.summary = e.summary;
        r.path = e.path;
        r.own = e.own;
        r.tree = e.tree;
        r.first = e.first;
        r.start = e.start;
        r.last = m_count - 1;
        r.pass = m_frame.m_pass;
        r.count = e.count;
        r.kids.swap(e.kids);
        e.kids.clear();
        m_frame.m_spareKids.push_back(std::move(e.kids));
        ++m_current;
        joinParent(r);
        if (added) {
            m_frame.damage(e.own);
            m_frame.note(&node, r, {}, true);
        } else if (wasSummary != e.summary) {
            m_frame.damage(wasOwn);
            m_frame.damage(e.own);
            r.streak = r.changedPass + 1 == m_frame.m_pass ? r.streak + 1 : 1;
            r.changedPass = m_frame.m_pass;
            // Moved in the order, or without quads before or now: where it lies is not known.
            m_frame.note(&node, r, wasOwn, wasPath != e.path || wasFirst < 0 || e.first < 0);
        }
    }

private:
    struct Entry {
        uint64_t path, summary;
        PixelRect own, tree;
        int64_t first;
        int64_t start;  // quads drawn before the node
        bool walkAll;   // the node's own state changed, or an ancestor's
        size_t count;   // records in its subtree
        std::vector<Record*> kids;
    };

    // A list for a node's children's records, reusing the ones records gave up.
    std::vector<Record*> spareList()
    {
        if (m_frame.m_spareKids.empty())
            return {};
        std::vector<Record*> list = std::move(m_frame.m_spareKids.back());
        m_frame.m_spareKids.pop_back();
        return list;
    }

    // Keeps the records of an unchanged subtree, when it was recorded in the last update at the
    // same place and after the same number of quads. Only its top record is marked current: the
    // ones below are marked only before a sweep.
    bool keep(const Node& node, uint64_t path)
    {
        const auto it = m_frame.m_records.find(&node);
        if (it == m_frame.m_records.end())
            return false;
        Record& r = it->second;
        if (r.pass + 1 != m_frame.m_pass || r.path != path || r.start != m_count)
            return false;
        r.pass = m_frame.m_pass;
        m_current += r.count;
        m_kept.push_back(&r);
        m_count = r.last + 1;
        joinParent(r);
        return true;
    }

    void markCurrent(Record& r)
    {
        r.pass = m_frame.m_pass;
        for (Record* kid : r.kids)
            markCurrent(*kid);
    }

    void joinParent(Record& r)
    {
        if (m_stack.empty())
            return;
        m_stack.back().tree = unite(m_stack.back().tree, r.tree);
        m_stack.back().count += r.count;
        m_stack.back().kids.push_back(&r);
    }

    RetainedFrame& m_frame;
    uint64_t m_since;
    bool m_thorough;
    std::vector<Entry> m_stack;
    std::vector<Record*> m_kept;
    int64_t m_count = 0;
    size_t m_current = 0;
};

// Draws one damaged region, skipping subtrees that do not reach it. From a backdrop it skips
// the quads drawn before the backdrop's node; when making one it takes the region's pixels just
// before that node's first quad is drawn.
class RetainedFrame::Painter : public DrawObserver {
public:
    enum class Mode { Whole, FromBackdrop, MakeBackdrop };

    Painter(const RetainedFrame& frame, PixelRect region, Mode mode = Mode::Whole, int64_t from = 0,
            Backdrop* making = nullptr)
        : m_frame(frame), m_region(region), m_mode(mode), m_from(from), m_making(making)
    {
    }

    bool enterNode(const Node& node) override
    {
        auto it = m_frame.m_records.find(&node);
        const Record* r = it == m_frame.m_records.end() ? nullptr : &it->second;
        if (r && (r->tree.intersect(m_region).empty() || (m_mode == Mode::FromBackdrop && r->last < m_from)))
            return false;
        m_stack.push_back(r ? r->first : -1);
        return true;
    }

    bool quad(const QuadDraw&, uint64_t) override
    {
        const int64_t first = m_stack.back();
        if (m_mode == Mode::FromBackdrop)
            return first < 0 || first >= m_from;
        if (m_mode == Mode::MakeBackdrop && first >= m_from)
            take();
        return true;
    }

    void leaveNode(const Node&) override { m_stack.pop_back(); }

    // The backdrop's pixels, if no quad of its node or after it was drawn.
    void take()
    {
        if (!m_making)
            return;
        const PixelRect& box = m_making->box;
        for (int y = box.y0; y < box.y1; ++y)
            std::memcpy(m_making->pixels.row(y - box.y0), m_frame.m_picture.row(y) + box.x0 * 4,
                        size_t(box.x1 - box.x0) * 4);
        m_making = nullptr;
    }

private:
    const RetainedFrame& m_frame;
    PixelRect m_region;
    Mode m_mode;
    int64_t m_from;
    Backdrop* m_making;
    std::vector<int64_t> m_stack;
};

RetainedFrame::RetainedFrame(int width, int height, Color4B background)
    : m_picture(width, height, background), m_background(background)
{
}

const std::vector<PixelRect>& RetainedFrame::update(Node& root, const AffineTransform& worldToPixels)
{
    m_drawn.clear();
    const bool quiet = unchanged(root, worldToPixels);
    if (quiet && ++m_quiet < kCheckInterval)
        return m_drawn;
    m_quiet = 0;
    const bool full = !m_valid || &root != m_root || !(worldToPixels == m_world);
    // Now and then every node is walked, which catches a change nobody reported.
    const bool thorough = full || quiet || ++m_sinceThorough >= kCheckInterval || Node::sharedDrawChange() > m_generation;
    if (thorough)
        m_sinceThorough = 0;
    m_damage.clear();
    record(root, worldToPixels, thorough);
    if (full) {
        m_damage.assign(1, {0, 0, m_picture.width(), m_picture.height()});
        m_backdrops.clear();
        m_valid = true;
    }
    settleDamage();
    dropStaleBackdrops();
    paint(root, worldToPixels);
    return m_drawn;
}

bool RetainedFrame::unchanged(const Node& root, const AffineTransform& worldToPixels) const
{
    return m_valid && &root == m_root && worldToPixels == m_world && Node::drawGeneration() == m_generation &&
           Node::treeGeneration() == m_tree;
}

void RetainedFrame::record(Node& root, const AffineTransform& worldToPixels, bool thorough)
{
    ++m_pass;
    m_root = &root;
    m_world = worldToPixels;
    Recorder recorder(*this, m_generation, thorough);
    m_generation = Node::drawGeneration();
    m_tree = Node::treeGeneration();
    m_changes.clear();
    Renderer(m_picture, worldToPixels, &recorder).render(root);
    // What was drawn before and not now (removed, hidden, clipped away) leaves its old box.
    const bool gone = recorder.current() != m_records.size();
    if (gone)
        recorder.markKept();
    for (auto it = m_records.begin(); gone && it != m_records.end();) {
        if (it->second.pass != m_pass) {
            damage(it->second.own);
            note(it->first, {}, it->second.own, true);
            it = m_records.erase(it);
        } else {
            ++it;
        }
    }
    // A backdrop holds what is drawn before its node: a change there over its box spoils it.
    for (const Change& c : m_changes) {
        for (auto it = m_backdrops.begin(); it != m_backdrops.end();) {
            const auto owner = m_records.find(it->first);
            const bool spoilt = owner == m_records.end() || owner->second.first < 0 ||
                                (c.node == it->first ? c.structural
                                                     : (meets(c.before, it->second.box) || meets(c.after, it->second.box)) &&
                                                           (c.structural || c.order < owner->second.first));
            it = spoilt ? m_backdrops.erase(it) : std::next(it);
        }
    }
}

void RetainedFrame::note(const Node* node, const Record& now, const PixelRect& before, bool structural)
{
    if (!before.empty() || !now.own.empty())
        m_changes.push_back({node, now.first, before, now.own, structural});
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

void RetainedFrame::dropStaleBackdrops()
{
    std::erase_if(m_backdrops, [this](const auto& b) { return b.second.usedPass + kBackdropIdlePasses < m_pass; });
}

void RetainedFrame::paint(Node& root, const AffineTransform& worldToPixels)
{
    m_fromBackdrops = 0;
    for (PixelRect& region : m_drawn)
        region = paintRegion(root, worldToPixels, region);
}

const Node* RetainedFrame::earliestChangeIn(const PixelRect& region) const
{
    const Change* earliest = nullptr;
    for (const Change& c : m_changes) {
        if (!meets(c.before, region) && !meets(c.after, region))
            continue;
        if (c.structural)
            return nullptr;
        if (!earliest || c.order < earliest->order)
            earliest = &c;
    }
    return earliest ? earliest->node : nullptr;
}

PixelRect RetainedFrame::paintRegion(Node& root, const AffineTransform& worldToPixels, const PixelRect& region)
{
    auto draw = [&](const PixelRect& box, Painter& painter) {
        Renderer renderer(m_picture, worldToPixels, &painter);
        renderer.setClip(box);
        renderer.render(root);
    };
    const Node* first = earliestChangeIn(region);
    const auto record = first ? m_records.find(first) : m_records.end();
    if (record == m_records.end() || record->second.first < 0) {
        clear(region);
        Painter painter(*this, region);
        draw(region, painter);
        return region;
    }
    Record& r = record->second;
    auto kept = m_backdrops.find(first);
    if (kept != m_backdrops.end() && contains(kept->second.box, region)) {
        // Everything before the node is in the backdrop; the node and what is above it are drawn.
        const Backdrop& b = kept->second;
        for (int y = region.y0; y < region.y1; ++y)
            std::memcpy(m_picture.row(y) + region.x0 * 4, b.pixels.row(y - b.box.y0) + (region.x0 - b.box.x0) * 4,
                        size_t(region.x1 - region.x0) * 4);
        kept->second.usedPass = m_pass;
        Painter painter(*this, region, Painter::Mode::FromBackdrop, r.first);
        draw(region, painter);
        ++m_fromBackdrops;
        return region;
    }
    // A node that keeps changing gets a backdrop around where it has been drawn.
    const PixelRect box = unite(unite(region, r.own), r.reach).intersect({0, 0, m_picture.width(), m_picture.height()});
    size_t bytes = 0;
    for (const auto& [node, b] : m_backdrops)
        bytes += node == first ? 0 : size_t(area(b.box)) * 4;
    const int64_t whole = area({0, 0, m_picture.width(), m_picture.height()});
    if (r.streak < kBackdropAfter || area(box) * kBackdropMaxShare > whole ||
        bytes + size_t(area(box)) * 4 > size_t(whole) * 4 / kBackdropBudgetShare) {
        clear(region);
        Painter painter(*this, region);
        draw(region, painter);
        return region;
    }
    Backdrop& b = m_backdrops[first];
    b.box = r.reach = box;
    if (b.pixels.width() != box.x1 - box.x0 || b.pixels.height() != box.y1 - box.y0)
        b.pixels = Bitmap(box.x1 - box.x0, box.y1 - box.y0);
    b.usedPass = m_pass;
    clear(box);
    Painter painter(*this, box, Painter::Mode::MakeBackdrop, r.first, &b);
    draw(box, painter);
    painter.take(); // nothing of the node or above it reached the box
    return box;
}

void RetainedFrame::clear(const PixelRect& region)
{
    uint32_t background;
    std::memcpy(&background, &m_background, 4);
    for (int y = region.y0; y < region.y1; ++y)
        std::fill_n(reinterpret_cast<uint32_t*>(m_picture.row(y)) + region.x0, region.x1 - region.x0, background);
}

} // namespace engine
