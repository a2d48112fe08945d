/*
 * Maps the type names of a layout file to pairs of functions: one makes an empty node, the other
 * applies the JSON settings to it. The table is filled when instance() first runs, and
 * registerKind can add to it or replace entries later. Kinds built through kind() share one path:
 * the settings are wrapped in Props, those common to widgets are applied, then the kind's own
 * reader runs. Missing or mistyped settings fall back to defaults instead of failing. A node must
 * be configured by the same Kind that created it, because the reader casts it to that type
 * unchecked.
 */
#include "engine/layout/WidgetRegistry.h"

#include "engine/layout/NodeDesc.h"
#include "engine/base/JsonText.h"

#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Layer.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/ui/ListView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/PageView.h"
#include "engine/nodes/ParticleSystem.h"
#include "engine/ui/RichText.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/ui/Slider.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"
#include "engine/ui/TextField.h"

#include <algorithm>
#include <limits>

namespace engine {

namespace {

using nlohmann::json;

// Lenient readers of "props": a missing or mistyped value gives the default.
struct Props {
    // A reference, so a Props must not outlive the NodeDesc it reads from; the configure functions
    // build one on the stack for each call.
    const json& p;

    bool has(const char* k) const { return p.contains(k); }
    std::string str(const char* k, const std::string& def = {}) const
    {
        auto it = p.find(k);
        return it != p.end() && it->is_string() ? it->get<std::string>() : def;
    }
    float num(const char* k, float def = 0) const
    {
        auto it = p.find(k);
        return it != p.end() && it->is_number() ? it->get<float>() : def;
    }
    // A whole number in [min, max]; the file may hold any number, and a plain cast of one past the
    // range is undefined.
    int integer(const char* k, int def, int min, int max) const
    {
        auto it = p.find(k);
        // A missing key returns def as it stands, without holding it to min and max.
        return it != p.end() ? static_cast<int>(jsonInteger(*it, def, min, max)) : def;
    }
    bool flag(const char* k, bool def) const
    {
        auto it = p.find(k);
        return it != p.end() && it->is_boolean() ? it->get<bool>() : def;
    }
    // Needs an array of at least three entries and ignores further ones: [255, 128, 0, 40] reads
    // as 255, 128, 0. A shorter array gives def as a whole.
    Color3B colour(const char* k, Color3B def) const
    {
        auto it = p.find(k);
        if (it == p.end() || !it->is_array() || it->size() < 3)
            return def;
        // The 0 to 255 range is what keeps the narrowing to uint8_t from changing the value.
        auto c = [&](size_t i) { return static_cast<uint8_t>(jsonInteger((*it)[i], 0, 0, 255)); };
        return {c(0), c(1), c(2)};
    }
    // Takes an array of exactly four entries; other lengths give a default Rect. A single entry
    // that is no number becomes 0 and the rest stand, so [4, "x", 8, 8] reads as 4, 0, 8, 8.
    Rect rect(const char* k) const
    {
        auto it = p.find(k);
        if (it == p.end() || !it->is_array() || it->size() != 4)
            return {};
        auto n = [&](size_t i) { return (*it)[i].is_number() ? (*it)[i].get<float>() : 0.0f; };
        return {n(0), n(1), n(2), n(3)};
    }
    // Follows the same rule as rect() with exactly two entries, so a caller can't tell a missing
    // size from a malformed one and must use has() where that matters.
    Size size(const char* k) const
    {
        auto it = p.find(k);
        if (it == p.end() || !it->is_array() || it->size() != 2)
            return {};
        auto n = [&](size_t i) { return (*it)[i].is_number() ? (*it)[i].get<float>() : 0.0f; };
        return {n(0), n(1)};
    }
    // An image: a file path, or {"frame": name}.
    struct Image {
        // Empty when no image was given or its value had neither form; some kinds test this before
        // loading.
        std::string name;
        ImageRef::Source source = ImageRef::Source::File;
    };
    Image image(const char* k) const
    {
        auto it = p.find(k);
        if (it == p.end())
            return {};
        if (it->is_string())
            return {it->get<std::string>(), ImageRef::Source::File};
        // The key is tested before it is read because operator[] on a const json requires the key
        // to exist.
        if (it->is_object() && it->contains("frame") && (*it)["frame"].is_string())
            return {(*it)["frame"].get<std::string>(), ImageRef::Source::Frame};
        return {};
    }
};

// Touches only the settings whose key is present, so the widget's own defaults survive otherwise.
// A key that is present but mistyped still counts: "touch": 1 is no boolean, so flag() gives false
// and touch is turned off.
void configureWidget(Widget& w, const Props& p)
{
    // The fallback is the current state, so a mistyped value changes nothing here.
    if (p.has("natural"))
        w.ignoreContentAdaptWithSize(p.flag("natural", w.isIgnoreContentAdaptWithSize()));
    if (p.has("touch"))
        w.setTouchEnabled(p.flag("touch", false));
    if (p.has("swallow"))
        w.setSwallowTouches(p.flag("swallow", true));
    if (p.has("enabled"))
        w.setEnabled(p.flag("enabled", true));
    if (p.has("bright"))
        w.setBright(p.flag("bright", true));
    if (p.has("clip"))
        w.setClippingEnabled(p.flag("clip", false));
}

// Builds the Kind for node class T. T has to be named at the call, since it can't be deduced from
// a lambda. The returned function keeps its own copy of configure.
template <class T>
WidgetRegistry::Kind kind(std::function<void(T&, const Props&)> configure)
{
    return {[] { return makeNode<T>(); },
            [configure](Node& n, const NodeDesc& d) {
                Props p{d.props};
                // Gives null for a node that is no Widget, which then skips the shared settings.
                // They go first so that the kind's own reader can override them.
                if (auto* w = dynamic_cast<Widget*>(&n))
                    configureWidget(*w, p);
                // Calling an empty std::function throws, and a kind without settings of its own
                // passes nullptr.
                if (configure)
                    configure(static_cast<T&>(n), p);
            }};
}

// Matches exact lower-case words; a missing or unknown word gives def.
ScrollView::Direction direction(const std::string& s, ScrollView::Direction def)
{
    using D = ScrollView::Direction;
    return s == "vertical" ? D::Vertical : s == "horizontal" ? D::Horizontal : s == "both" ? D::Both
         : s == "none"     ? D::None
                           : def;
}

// Shared by ScrollView and ListView. Unlike configureWidget it sets bounce and scroll bar even
// when their keys are missing, to off and on.
void configureScroll(ScrollView& v, const Props& p)
{
    v.setDirection(direction(p.str("direction"), v.getDirection()));
    v.setBounceEnabled(p.flag("bounce", false));
    v.setScrollBarEnabled(p.flag("scrollBar", true));
    if (p.has("innerSize"))
        v.setInnerContainerSize(p.size("innerSize"));
    // The opacity is read only together with the colour, so "bgOpacity" alone has no effect.
    if (p.has("bgColor"))
        v.setBackGroundColor(p.colour("bgColor", Color3B::white()), static_cast<uint8_t>(p.integer("bgOpacity", 255, 0, 255)));
}

} // namespace

WidgetRegistry& WidgetRegistry::instance()
{
    // Built on the first call, so even code running during static initialisation finds the
    // built-in kinds registered.
    static WidgetRegistry registry;
    return registry;
}

WidgetRegistry::WidgetRegistry()
{
    // Node and Layer have an empty configure, so callers must test it before calling it.
    registerKind("Node", {[] { return Node::create(); }, nullptr});
    registerKind("Layer", {[] { return Layer::create(); }, nullptr});
    registerKind("Sprite", kind<Sprite>([](Sprite& s, const Props& p) {
        auto img = p.image("image");
        // A frame is set by name, a file only if a name was given; without an image the sprite is
        // left as created.
        if (img.source == ImageRef::Source::Frame)
            s.setSpriteFrame(img.name);
        else if (!img.name.empty())
            s.setTexture(img.name);
        s.setFlippedX(p.flag("flipX", false));
        s.setFlippedY(p.flag("flipY", false));
        if (p.str("blend") == "additive")
            s.setBlendFunc(BlendFunc::additive());
    }));
    registerKind("Scale9Sprite", kind<Scale9Sprite>([](Scale9Sprite& s, const Props& p) {
        // The layout's size is already on the node at this point. It is saved before the image is
        // loaded and put back afterwards, so the layout's size is the one that holds.
        Size keep = s.getContentSize();
        auto img = p.image("image");
        bool found = img.source == ImageRef::Source::Frame ? s.setSpriteFrame(img.name) : s.setTexture(img.name);
        (void)found; // a missing image leaves an empty nine-slice
        s.setCapInsets(p.rect("capInsets"));
        // One side above zero is enough: 200 x 0 is put back, while 0 x 0 counts as no size given.
        if (keep.width > 0 || keep.height > 0)
            s.setPreferredSize(keep);
        if (p.str("blend") == "additive")
            s.setBlendFunc(BlendFunc::additive());
    }));
    registerKind("Label", kind<Label>([](Label& l, const Props& p) {
        l.setSystemFontName(p.str("font"));
        l.setSystemFontSize(p.num("fontSize", 20));
        Color3B c = p.colour("textColor", Color3B::white());
        // The file's colour has three channels, so the text's alpha is fixed at 255.
        l.setTextColor({c.r, c.g, c.b, 255});
        Size d = p.size("dimensions");
        l.setDimensions(d.width, d.height);
        l.setString(p.str("text"));
    }));
    registerKind("ImageView", kind<ImageView>([](ImageView& v, const Props& p) {
        // Cap insets are read only when "scale9" is true; otherwise they are ignored.
        if (p.flag("scale9", false)) {
            v.setScale9Enabled(true);
            v.setCapInsets(p.rect("capInsets"));
        }
        auto img = p.image("image");
        v.loadTexture(img.name, img.source);
    }));
    registerKind("Button", kind<Button>([](Button& b, const Props& p) {
        if (p.flag("scale9", false))
            b.setScale9Enabled(true);
        // Each state carries its own source, so the normal image may be a file while the pressed
        // one is a frame.
        auto n = p.image("normal"), pr = p.image("pressed"), d = p.image("disabled");
        b.loadTextureNormal(n.name, n.source);
        b.loadTexturePressed(pr.name, pr.source);
        b.loadTextureDisabled(d.name, d.source);
        b.setTitleText(p.str("title"));
        b.setTitleFontName(p.str("titleFont"));
        b.setTitleFontSize(p.num("titleSize", 14));
        b.setTitleColor(p.colour("titleColor", Color3B::white()));
    }));
    registerKind("Text", kind<Text>([](Text& t, const Props& p) {
        t.setFontName(p.str("font"));
        t.setFontSize(p.num("fontSize", 20));
        Color3B c = p.colour("textColor", Color3B::white());
        t.setTextColor({c.r, c.g, c.b, 255});
        t.setString(p.str("text"));
    }));
    registerKind("TextAtlas", kind<TextAtlas>([](TextAtlas& a, const Props& p) {
        a.setProperty(p.str("text"), p.str("charMap"), p.num("itemWidth"), p.num("itemHeight"),
                      p.str("startChar", "."));
    }));
    registerKind("Panel", kind<Layout>([](Layout& l, const Props& p) {
        if (p.has("bgColor"))
            l.setBackGroundColor(p.colour("bgColor", Color3B::white()), static_cast<uint8_t>(p.integer("bgOpacity", 255, 0, 255)));
        auto img = p.image("bgImage");
        // Without a usable image no background load is attempted.
        if (!img.name.empty())
            l.setBackGroundImage(img.name, img.source);
    }));
    registerKind("ScrollView", kind<ScrollView>(configureScroll));
    registerKind("ListView", kind<ListView>([](ListView& l, const Props& p) {
        // Has to come before the gravity, whose fallback below asks for the list's direction.
        configureScroll(l, p);
        l.setItemsMargin(p.num("itemMargin", 0));
        std::string g = p.str("gravity");
        using G = ListView::Gravity;
        // No gravity leaves the list's own. An unknown word centres items across the scrolling
        // direction: "center" in a horizontal list gives CenterVertical, in other lists
        // CenterHorizontal.
        if (!g.empty())
            l.setGravity(g == "left" ? G::Left : g == "right" ? G::Right : g == "top" ? G::Top
                       : g == "bottom" ? G::Bottom : l.getDirection() == ScrollView::Direction::Horizontal
                                                        ? G::CenterVertical : G::CenterHorizontal);
    }));
    registerKind("LoadingBar", kind<LoadingBar>([](LoadingBar& b, const Props& p) {
        auto img = p.image("image");
        b.loadTexture(img.name, img.source);
        // A bar without "percent" is full.
        b.setPercent(p.num("percent", 100));
        // Any word other than "right", or none, gives Left.
        b.setDirection(p.str("direction") == "right" ? LoadingBar::Direction::Right : LoadingBar::Direction::Left);
    }));
    registerKind("Slider", kind<Slider>([](Slider& s, const Props& p) {
        auto bar = p.image("bar"), progress = p.image("progressBar"), ball = p.image("ball");
        s.loadBarTexture(bar.name, bar.source);
        s.loadProgressBarTexture(progress.name, progress.source);
        s.loadSlidBallTextures(ball.name, {}, {}, ball.source);
        // The limits are those of int, so they only guard the cast: 150 reaches setPercent as 150.
        s.setPercent(p.integer("percent", 0, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    }));
    registerKind("CheckBox", kind<CheckBox>([](CheckBox& c, const Props& p) {
        auto bg = p.image("background"), cross = p.image("cross");
        c.loadTextures(bg.name, cross.name, bg.source);
        c.setSelected(p.flag("selected", false));
    }));
    registerKind("TextField", kind<TextField>([](TextField& f, const Props& p) {
        f.text = p.str("text");
        f.placeholder = p.str("placeholder");
        f.fontName = p.str("font");
        f.fontSize = p.num("fontSize", 20);
        f.textColor = p.colour("textColor", Color3B::white());
        // The field's present colour is the fallback, so a missing key keeps it.
        f.placeholderColor = p.colour("placeholderColor", f.placeholderColor);
        f.maxLength = p.integer("maxLength", 0, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
        f.password = p.flag("password", false);
    }));
    registerKind("RichText", kind<RichText>([](RichText& r, const Props& p) {
        if (p.has("wrapWidth")) {
            // Runs after the shared widget settings, so a wrap width wins over "natural": true.
            r.ignoreContentAdaptWithSize(false);
            // The file fixes only the width; the height starts at 0.
            r.setContentSize({p.num("wrapWidth"), 0});
        }
        // The colour and font size go to the parser along with the markup, and the elements are
        // added in the order it returns them.
        for (auto& e : RichText::parseMarkup(p.str("markup"), p.colour("textColor", Color3B::white()),
                                             p.num("fontSize", 20)))
            r.pushBackElement(std::move(e));
    }));
    // With no reader of its own, this kind gets at most the shared widget settings.
    registerKind("PageView", kind<PageView>(nullptr));
    registerKind("Particle", {[] { return Node::create(); },
                              [](Node& n, const NodeDesc& d) {
                                  // The effect sits inside the node so the file can place it like any node.
                                  auto p = ParticleSystem::create(Props{d.props}.str("file"));
                                  // Code that wants the effect itself must look up the child named
                                  // "particle"; the layout's node is only its holder.
                                  n.addChild(p, 0, "particle");
                              }});
    registerKind("ProjectNode", {[] { return Node::create(); },
                                 [](Node& n, const NodeDesc& d) {
                                     Props p{d.props};
                                     // The plain node serves as the holder into which another
                                     // layout file is embedded.
                                     LayoutLoader::embed(n, p.str("file"));
                                 }});
}

void WidgetRegistry::registerKind(const std::string& type, Kind kind)
{
    // A name registered twice keeps the later Kind, which is how a built-in kind can be replaced.
    m_kinds[type] = std::move(kind);
}

// Returns null for an unknown type. The pointer stays valid while other kinds are added, since
// unordered_map doesn't move its elements; replacing the same kind changes what it points to.
const WidgetRegistry::Kind* WidgetRegistry::find(const std::string& type) const
{
    auto it = m_kinds.find(type);
    return it == m_kinds.end() ? nullptr : &it->second;
}

std::vector<std::string> WidgetRegistry::kindNames() const
{
    std::vector<std::string> names;
    for (const auto& [name, kind] : m_kinds)
        names.push_back(name);
    // The map has no fixed order, so the names are sorted to give the same list every time.
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace engine
