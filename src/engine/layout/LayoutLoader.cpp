/*
 * Turns layout files into node trees. parsed finds a file and caches its description by full path,
 * and build creates the nodes from it through the widget registry, calling itself for the
 * children. load and loadWithError return the new tree, while embed moves the children of one into
 * an existing node. Both ways open an EmbedChain first, which refuses a layout that is already
 * being loaded further out. The cache and the chain are unlocked statics, so loading has to stay
 * on one thread.
 */
#include "engine/layout/LayoutLoader.h"

#include "engine/base/Director.h"
#include "engine/nodes/LayoutComponent.h"
#include "engine/layout/LayoutParser.h"
#include "engine/ui/ListView.h"
#include "engine/ui/PageView.h"
#include "engine/platform/ResourceFiles.h"
#include "engine/layout/WidgetRegistry.h"

#include "engine/base/Log.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {

constexpr size_t kMaxEmbedDepth = 8;

// The layouts that the load in progress is embedding, outermost first. The outermost embed of a
// load starts the chain and ends it, also when building throws, so one load's trouble never
// reaches the next.
class EmbedChain {
public:
    // The first chain lends its own list to the nested ones through s_current. A name is added
    // only when it is accepted.
    explicit EmbedChain(std::string_view name)
        : m_owner(s_current == nullptr)
    {
        if (m_owner)
            s_current = &m_names;
        m_refusal = refusal(name);
        if (m_refusal.empty())
            s_current->emplace_back(name);
    }
    ~EmbedChain()
    {
        // A refused name was never added, so popping here would take off the name of an outer
        // layout.
        if (m_refusal.empty())
            s_current->pop_back();
        if (m_owner)
            s_current = nullptr;
    }
    // A copy would pop the same name twice.
    EmbedChain(const EmbedChain&) = delete;
    EmbedChain& operator=(const EmbedChain&) = delete;

    // Why this embed may not go on; empty when it may.
    const std::string& refused() const { return m_refusal; }

private:
    static std::string refusal(std::string_view name)
    {
        // If a embeds b and b embeds a, the list holds a and b when a is asked for again, and that
        // embed is refused.
        if (std::ranges::find(*s_current, name) != s_current->end())
            return "embeds itself";
        // The outermost layout counts too, so with eight names in the list a ninth is refused.
        if (s_current->size() >= kMaxEmbedDepth)
            return "embedded more than " + std::to_string(kMaxEmbedDepth) + " deep";
        return {};
    }

    static inline std::vector<std::string>* s_current = nullptr;
    std::vector<std::string> m_names;
    bool m_owner;
    std::string m_refusal;
};

// Descriptions are shared, so one that is being built from stays valid when purgeCache empties the
// map.
std::unordered_map<std::string, std::shared_ptr<const NodeDesc>>& cache()
{
    static std::unordered_map<std::string, std::shared_ptr<const NodeDesc>> c;
    return c;
}

void applyCommon(Node& n, const NodeDesc& d)
{
    n.setName(d.name);
    n.setTag(d.tag);
    // Without an anchor or size in the file, the node keeps what its creation gave it.
    if (d.anchor)
        n.setAnchorPoint(*d.anchor);
    if (d.size)
        n.setContentSize(*d.size);
}

void applyPlacement(Node& n, const NodeDesc& d)
{
    if (d.position)
        n.setPosition(*d.position);
    n.setScale(d.scale.x, d.scale.y);
    // Rotation is added to both skews: a rotation of 30 with a skew of 10, 0 gives 40 and 30.
    n.setRotationSkewX(d.rotation + d.skew.x);
    n.setRotationSkewY(d.rotation + d.skew.y);
    n.setVisible(d.visible);
    // The parser keeps opacity within 0-255. A description built in code must do the same, as the
    // cast keeps just the low 8 bits.
    n.setOpacity(static_cast<uint8_t>(d.opacity));
    n.setColor(d.color);
    if (d.layout)
        LayoutComponent::bind(n).setSettings(*d.layout);
}

// Where a parent puts the children a file gives it: list items, pages, a scroll view's
// container, or plain children.
struct ChildSink {
    explicit ChildSink(Node& parent)
        : parent(parent), list(dynamic_cast<ListView*>(&parent)), pages(dynamic_cast<PageView*>(&parent)),
          scroll(dynamic_cast<ScrollView*>(&parent))
    {
    }

    void add(NodePtr child, int z) const
    {
        int tag = child->getTag();
        // Checked from special to general, so a node that is both a list and a scroll view takes
        // children as items. Items and pages get no z, and a page view's child that is no Layout
        // falls through to the later cases.
        if (list)
            list->pushBackCustomItem(child);
        else if (pages && std::dynamic_pointer_cast<Layout>(child))
            pages->addPage(std::static_pointer_cast<Layout>(child));
        else if (scroll)
            scroll->addChild(child, z, tag);
        else
            parent.addChild(child, z, tag);
    }

    Node& parent;
    ListView* list;
    PageView* pages;
    ScrollView* scroll;
};

} // namespace

std::string LayoutLoader::fileNameFor(std::string_view logicalName)
{
    std::string name(logicalName);
    constexpr std::string_view csb = ".csb";
    // The length is tested first, because the subtraction would wrap for a name shorter than the
    // suffix.
    if (name.size() >= csb.size() && name.compare(name.size() - csb.size(), csb.size(), csb) == 0)
        name.resize(name.size() - csb.size());
    return name + ".layout.json";
}

bool LayoutLoader::exists(std::string_view logicalName)
{
    return ResourceFiles::exists(fileNameFor(logicalName));
}

LayoutLoader::Parsed LayoutLoader::parsed(std::string_view logicalName)
{
    std::string file = fileNameFor(logicalName);
    std::string full = ResourceFiles::fullPath(file);
    if (full.empty())
        return {nullptr, "layout " + std::string(logicalName) + ": no file " + file};
    auto& c = cache();
    // Keyed by the full path, so a name that resolves to another file after a search path change
    // is not served the old one.
    if (auto it = c.find(full); it != c.end())
        return {it->second, {}};
    LayoutParseResult r = LayoutParser::parse(ResourceFiles::readText(full));
    // Failures are not cached, so the next request reads the file again.
    if (!r)
        return {nullptr, "layout " + std::string(logicalName) + " (" + full + "): " + r.error};
    c[full] = r.root;
    return {r.root, {}};
}

LayoutLoadResult LayoutLoader::loadWithError(std::string_view logicalName)
{
    // The chain compares file names, so a layout asked for with and without ".csb" is recognised
    // as the same one.
    EmbedChain chain(fileNameFor(logicalName));
    if (!chain.refused().empty())
        return {nullptr, "layout " + std::string(logicalName) + ": not loaded, it " + chain.refused()};
    Parsed p = parsed(logicalName);
    if (!p.desc)
        return {nullptr, p.error};
    return {build(*p.desc), {}};
}

NodePtr LayoutLoader::load(std::string_view logicalName)
{
    LayoutLoadResult r = loadWithError(logicalName);
    if (!r)
        logWarning(r.error);
    return r.root;
}

std::shared_ptr<Timeline> LayoutLoader::loadTimeline(std::string_view logicalName)
{
    // Nothing is built here, so no EmbedChain is needed. Unlike load, a failure leaves no log line
    // from this method.
    Parsed p = parsed(logicalName);
    if (!p.desc || !p.desc->timeline)
        return nullptr;
    return Timeline::create(p.desc->timeline);
}

NodePtr LayoutLoader::build(const NodeDesc& desc)
{
    const WidgetRegistry::Kind* kind = WidgetRegistry::instance().find(desc.type);
    if (!kind) {
        logFormatAt(LogLevel::Warning, "layout: unknown node type \"%s\" (node \"%s\"), built as a plain node",
                     desc.type.c_str(), desc.name.c_str());
        // The result is used unchecked, so a kind called "Node" must be registered.
        kind = WidgetRegistry::instance().find("Node");
    }
    NodePtr n = kind->create();
    applyCommon(*n, desc);
    if (kind->configure)
        kind->configure(*n, desc);
    // Runs after configure, so the file's scale, visibility, opacity and colour override what
    // configure may have set.
    applyPlacement(*n, desc);
    if (!desc.children.empty()) {
        ChildSink sink(*n);
        // A child is complete with its own subtree before it joins its parent.
        for (const NodeDesc& child : desc.children)
            sink.add(build(child), child.z);
    }
    return n;
}

bool LayoutLoader::embed(Node& node, std::string_view logicalName)
{
    if (logicalName.empty())
        return false;
    EmbedChain chain(fileNameFor(logicalName));
    if (!chain.refused().empty()) {
        logFormatAt(LogLevel::Warning, "layout %s: not embedded, it %s", std::string(logicalName).c_str(), chain.refused().c_str());
        return false;
    }
    Parsed p = parsed(logicalName);
    if (!p.desc) {
        logWarning(p.error);
        return false;
    }
    NodePtr sub = build(*p.desc);
    // A size already set on the node wins; only a node still at the default size takes that of the
    // embedded root.
    if (node.getContentSize() == Size{})
        node.setContentSize(sub->getContentSize());
    // Walks a copy, since removing a child changes the list it came from. The embedded root itself
    // is dropped, so its own position, scale and colour are not carried over.
    for (const NodePtr& child : std::vector<NodePtr>(sub->getChildren())) {
        child->removeFromParent(false);
        node.addChild(child, child->getLocalZOrder(), child->getTag());
    }
    if (p.desc->timeline)
        Timeline::embed(node, Timeline::create(p.desc->timeline));
    return true;
}

void LayoutLoader::sizeToWindowAndLayout(Node& root)
{
    LayoutComponent::sizeAndLayout(root, Director::instance().getVisibleSize());
}

void LayoutLoader::purgeCache()
{
    cache().clear();
}

} // namespace engine
