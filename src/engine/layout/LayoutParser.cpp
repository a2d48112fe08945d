/*
 * Turns layout JSON into a tree of NodeDesc and refuses keys and value types it does not expect.
 * parse reads the text and passes it to parseDocument, which starts node at the root; node calls
 * itself for children, and layoutSettings and timeline for those parts. Small readers such as
 * number, flag and pair check one value's type and return it. They all receive the path of the
 * value, so that fail can throw an error naming the exact spot. parseDocument catches that error
 * and returns it as a result.
 */
#include "engine/layout/LayoutParser.h"
#include "engine/base/JsonText.h"

#include <algorithm>
#include <initializer_list>
#include <limits>

namespace engine {

namespace {

using nlohmann::json;

// Thrown by fail and caught in parseDocument, so callers of the parser never see it.
struct ParseError {
    std::string message;
};

// Being noreturn lets the readers end with a call to it in place of a return value.
[[noreturn]] void fail(const std::string& where, const std::string& what)
{
    throw ParseError{where + ": " + what};
}

// Makes a misspelt key an error, where it would otherwise leave a default in place unnoticed. The
// value must already be known to be an object, because key() throws on array iterators.
void checkKeys(const json& obj, const std::string& where, std::initializer_list<const char*> allowed)
{
    for (auto it = obj.begin(); it != obj.end(); ++it) {
        bool known = std::any_of(allowed.begin(), allowed.end(), [&](const char* k) { return it.key() == k; });
        if (!known)
            fail(where, "unknown key \"" + it.key() + "\"");
    }
}

float number(const json& v, const std::string& where)
{
    // Whole numbers pass as well, so 5 and 5.0 are both accepted here.
    if (!v.is_number())
        fail(where, "expected a number");
    return v.get<float>();
}

int integer(const json& v, const std::string& where)
{
    // Judged by how the number is written: 5 passes, but 5.0 is read as floating point and
    // refused.
    if (!v.is_number_integer())
        fail(where, "expected an integer");
    return static_cast<int>(jsonInteger(v, 0, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

bool flag(const json& v, const std::string& where)
{
    // 0 and 1 are not taken as switches.
    if (!v.is_boolean())
        fail(where, "expected true or false");
    return v.get<bool>();
}

std::string text(const json& v, const std::string& where)
{
    if (!v.is_string())
        fail(where, "expected a string");
    return v.get<std::string>();
}

Vec2 pair(const json& v, const std::string& where)
{
    // The length must match exactly, and number then checks both elements, so [1, null] fails too.
    if (!v.is_array() || v.size() != 2)
        fail(where, "expected [x, y]");
    return {number(v[0], where), number(v[1], where)};
}

Color3B colour(const json& v, const std::string& where)
{
    if (!v.is_array() || v.size() != 3)
        fail(where, "expected [r, g, b]");
    auto channel = [&](const json& c) {
        int n = integer(c, where);
        // Checked before the cast, which would otherwise turn 300 into 44.
        if (n < 0 || n > 255)
            fail(where, "colour channel out of 0-255");
        return static_cast<uint8_t>(n);
    };
    return {channel(v[0]), channel(v[1]), channel(v[2])};
}

LayoutSettings::HorizontalEdge horizontalEdge(const json& v, const std::string& where)
{
    using E = LayoutSettings::HorizontalEdge;
    // The match is exact, so "Left" with a capital is refused.
    std::string s = text(v, where);
    if (s == "none")
        return E::None;
    if (s == "left")
        return E::Left;
    if (s == "right")
        return E::Right;
    if (s == "center")
        return E::Center;
    fail(where, "expected none, left, right or center");
}

LayoutSettings::VerticalEdge verticalEdge(const json& v, const std::string& where)
{
    using E = LayoutSettings::VerticalEdge;
    // Takes top and bottom where the horizontal reader takes left and right; a mix-up of the axes
    // is therefore an error.
    std::string s = text(v, where);
    if (s == "none")
        return E::None;
    if (s == "top")
        return E::Top;
    if (s == "bottom")
        return E::Bottom;
    if (s == "center")
        return E::Center;
    fail(where, "expected none, top, bottom or center");
}

// A percent value and its switch: the switch defaults to on when the value is given.
void percent(const json& obj, const char* valueKey, const char* switchKey, float& value, bool& on,
             const std::string& where)
{
    // The value is read first and the switch second, so an explicit switch wins. A value of 0.5
    // alone turns the percent on; with the switch set to false the 0.5 is stored but stays off.
    if (obj.contains(valueKey)) {
        value = number(obj[valueKey], where + "." + valueKey);
        on = true;
    }
    if (obj.contains(switchKey))
        on = flag(obj[switchKey], where + "." + switchKey);
}

LayoutSettings layoutSettings(const json& obj, const std::string& where)
{
    // This has to come before checkKeys, which relies on getting an object.
    if (!obj.is_object())
        fail(where, "expected an object");
    // A new setting must be listed here as well as read below, or files that use it are refused.
    checkKeys(obj, where,
              {"hEdge", "vEdge", "left", "right", "top", "bottom", "percentX", "usePercentX", "percentY",
               "usePercentY", "stretchWidth", "stretchHeight", "percentWidth", "usePercentWidth", "percentHeight",
               "usePercentHeight"});
    // Keys left out of the file keep the defaults of LayoutSettings.
    LayoutSettings s;
    if (obj.contains("hEdge"))
        s.horizontalEdge = horizontalEdge(obj["hEdge"], where + ".hEdge");
    if (obj.contains("vEdge"))
        s.verticalEdge = verticalEdge(obj["vEdge"], where + ".vEdge");
    // Leaves the margin as it is when the key is absent.
    auto margin = [&](const char* key, float& out) {
        if (obj.contains(key))
            out = number(obj[key], where + "." + key);
    };
    margin("left", s.leftMargin);
    margin("right", s.rightMargin);
    margin("top", s.topMargin);
    margin("bottom", s.bottomMargin);
    percent(obj, "percentX", "usePercentX", s.positionPercentX, s.positionPercentXEnabled, where);
    percent(obj, "percentY", "usePercentY", s.positionPercentY, s.positionPercentYEnabled, where);
    percent(obj, "percentWidth", "usePercentWidth", s.percentWidth, s.percentWidthEnabled, where);
    percent(obj, "percentHeight", "usePercentHeight", s.percentHeight, s.percentHeightEnabled, where);
    if (obj.contains("stretchWidth"))
        s.stretchWidthEnabled = flag(obj["stretchWidth"], where + ".stretchWidth");
    if (obj.contains("stretchHeight"))
        s.stretchHeightEnabled = flag(obj["stretchHeight"], where + ".stretchHeight");
    return s;
}

// Reads the animated properties of a timeline. It is a template so that it can take the caller's
// inRange lambda, which knows the timeline's length, without wrapping it.
template <class InRange>
std::vector<TimelineTrack> tracks(const json& list, const std::string& where, const InRange& inRange)
{
    using Property = TimelineTrack::Property;
    static const std::pair<const char*, Property> names[] = {
        {"pos", Property::Position},  {"scale", Property::Scale},     {"rot", Property::Rotation},
        {"opacity", Property::Opacity}, {"visible", Property::Visible}, {"color", Property::Color}};
    if (!list.is_array())
        fail(where, "expected a list of {node, property, keys}");
    std::vector<TimelineTrack> out;
    for (size_t i = 0; i < list.size(); ++i) {
        // The index goes into the path, so an error reads like
        // "root.timeline.tracks[2].keys[0].frame: expected an integer".
        const std::string at = where + "[" + std::to_string(i) + "]";
        const json& t = list[i];
        // Property and keys are required; node may be left out, and the track then keeps its
        // default.
        if (!t.is_object() || !t.contains("property") || !t.contains("keys") || !t["keys"].is_array())
            fail(at, "expected {node, property, keys}");
        checkKeys(t, at, {"node", "property", "keys"});
        TimelineTrack track;
        if (t.contains("node"))
            track.node = text(t["node"], at + ".node");
        const std::string property = text(t["property"], at + ".property");
        const auto* found = std::find_if(std::begin(names), std::end(names),
                                         [&](const auto& n) { return property == n.first; });
        // An unknown property stops the parse, since the shape of the key values below depends on
        // it.
        if (found == std::end(names))
            fail(at + ".property", "unknown property \"" + property + "\"");
        track.property = found->second;
        for (size_t k = 0; k < t["keys"].size(); ++k) {
            const std::string kat = at + ".keys[" + std::to_string(k) + "]";
            const json& key = t["keys"][k];
            if (!key.is_object() || !key.contains("frame") || !key.contains("value"))
                fail(kat, "expected {frame, value}");
            checkKeys(key, kat, {"frame", "value"});
            // This is the key being read; inside this loop it hides the list of tracks with the
            // same name.
            TimelineTrack::Key out;
            out.frame = inRange(integer(key["frame"], kat + ".frame"), kat);
            const json& v = key["value"];
            // The property decides how many slots are filled: two for position and scale, three
            // for colour, one for the rest. Unused slots keep the defaults of Key.
            switch (track.property) {
            case Property::Position:
            case Property::Scale: {
                Vec2 p = pair(v, kat + ".value");
                out.value[0] = p.x, out.value[1] = p.y;
                break;
            }
            case Property::Rotation: out.value[0] = number(v, kat + ".value"); break;
            // Out-of-range opacity is clamped here, so 300 becomes 255, while the opacity of a
            // node itself is refused in that case.
            case Property::Opacity: out.value[0] = float(std::clamp(integer(v, kat + ".value"), 0, 255)); break;
            // Stored as 1 or 0, as the slots hold numbers.
            case Property::Visible: out.value[0] = flag(v, kat + ".value") ? 1 : 0; break;
            case Property::Color: {
                Color3B c = colour(v, kat + ".value");
                out.value[0] = c.r, out.value[1] = c.g, out.value[2] = c.b;
                break;
            }
            }
            track.keys.push_back(out);
        }
        // Files may list keys in any order. The sort is stable, so keys on the same frame stay in
        // file order.
        std::stable_sort(track.keys.begin(), track.keys.end(),
                         [](const TimelineTrack::Key& a, const TimelineTrack::Key& b) { return a.frame < b.frame; });
        out.push_back(std::move(track));
    }
    return out;
}

// Reads the optional timeline of a node. The length comes before anims, events and tracks, because
// their frames are checked against it.
std::shared_ptr<const TimelineDesc> timeline(const json& obj, const std::string& where)
{
    if (!obj.is_object())
        fail(where, "expected an object");
    checkKeys(obj, where, {"fps", "length", "anims", "events", "tracks"});
    auto t = std::make_shared<TimelineDesc>();
    if (obj.contains("fps")) {
        t->fps = number(obj["fps"], where + ".fps");
        // 240 still passes and 0 does not.
        if (t->fps <= 0 || t->fps > 240)
            fail(where + ".fps", "must be above 0 and at most 240");
    }
    if (obj.contains("length"))
        t->length = integer(obj["length"], where + ".length");
    if (t->length < 0)
        fail(where + ".length", "must not be negative");
    // Both ends are allowed: with a length of 60, frames 0 and 60 pass and 61 fails. Without a
    // length in the file, the default of TimelineDesc is the limit.
    auto inRange = [&](int f, const std::string& at) {
        if (f < 0 || f > t->length)
            fail(at, "frame outside 0.." + std::to_string(t->length));
        return f;
    };
    if (obj.contains("anims")) {
        const json& anims = obj["anims"];
        if (!anims.is_object())
            fail(where + ".anims", "expected an object of name: [from, to]");
        // The json type keeps object keys sorted, so the ranges come out in name order and not in
        // file order.
        for (auto it = anims.begin(); it != anims.end(); ++it) {
            std::string at = where + ".anims." + it.key();
            if (!it->is_array() || it->size() != 2)
                fail(at, "expected [from, to]");
            int from = inRange(integer((*it)[0], at), at);
            int to = inRange(integer((*it)[1], at), at);
            // A range may start and end on the same frame, but [10, 5] is refused.
            if (to < from)
                fail(at, "range ends before it starts");
            t->ranges.push_back({it.key(), from, to});
        }
    }
    if (obj.contains("events")) {
        const json& events = obj["events"];
        if (!events.is_array())
            fail(where + ".events", "expected a list of {frame, name}");
        for (size_t i = 0; i < events.size(); ++i) {
            std::string at = where + ".events[" + std::to_string(i) + "]";
            const json& e = events[i];
            if (!e.is_object() || !e.contains("frame") || !e.contains("name"))
                fail(at, "expected {frame, name}");
            checkKeys(e, at, {"frame", "name"});
            t->events.push_back({inRange(integer(e["frame"], at + ".frame"), at), text(e["name"], at + ".name")});
        }
        // Events on the same frame keep their file order, since the sort is stable.
        std::stable_sort(t->events.begin(), t->events.end(),
                         [](const TimelineEvent& a, const TimelineEvent& b) { return a.frame < b.frame; });
    }
    if (obj.contains("tracks"))
        t->tracks = tracks(obj["tracks"], where + ".tracks", inRange);
    return t;
}

NodeDesc node(const json& obj, const std::string& where, int depth)
{
    // The root has depth 0 and a node at exactly maxDepth is still accepted. Testing before the
    // children are read bounds the recursion.
    if (depth > LayoutParser::maxDepth)
        fail(where, "nodes nested too deep");
    if (!obj.is_object())
        fail(where, "expected a node object");
    // "comment" and "generated" are allowed but not read below. A new key must be added here too,
    // or files that use it are refused.
    checkKeys(obj, where,
              {"type", "name", "tag", "pos", "anchor", "size", "scale", "rot", "skew", "visible", "opacity",
               "color", "z", "layout", "props", "children", "timeline", "comment", "generated"});
    // Optional keys that are absent leave the defaults of NodeDesc.
    NodeDesc d;
    if (obj.contains("type"))
        d.type = text(obj["type"], where + ".type");
    if (obj.contains("name"))
        d.name = text(obj["name"], where + ".name");
    // From here on errors carry the node's name as well, as in "root(hall)/2(title).pos". Errors
    // in type and name themselves use the bare path.
    std::string at = where + (d.name.empty() ? "" : "(" + d.name + ")");
    if (obj.contains("tag"))
        d.tag = integer(obj["tag"], at + ".tag");
    if (obj.contains("pos"))
        d.position = pair(obj["pos"], at + ".pos");
    if (obj.contains("anchor"))
        d.anchor = pair(obj["anchor"], at + ".anchor");
    if (obj.contains("size")) {
        Vec2 s = pair(obj["size"], at + ".size");
        // Zero is allowed in either direction.
        if (s.x < 0 || s.y < 0)
            fail(at + ".size", "must not be negative");
        d.size = Size{s.x, s.y};
    }
    if (obj.contains("scale")) {
        const json& s = obj["scale"];
        // A single number scales both axes, so 2 means [2, 2]. Anything else goes to pair, which
        // reports a wrong shape.
        d.scale = s.is_number() ? Vec2{s.get<float>(), s.get<float>()} : pair(s, at + ".scale");
    }
    if (obj.contains("rot"))
        d.rotation = number(obj["rot"], at + ".rot");
    if (obj.contains("skew"))
        d.skew = pair(obj["skew"], at + ".skew");
    if (obj.contains("visible"))
        d.visible = flag(obj["visible"], at + ".visible");
    if (obj.contains("opacity")) {
        d.opacity = integer(obj["opacity"], at + ".opacity");
        // LayoutLoader narrows this value to 8 bits, so a larger one must not get through.
        if (d.opacity < 0 || d.opacity > 255)
            fail(at + ".opacity", "out of 0-255");
    }
    if (obj.contains("color"))
        d.color = colour(obj["color"], at + ".color");
    if (obj.contains("z"))
        d.z = integer(obj["z"], at + ".z");
    if (obj.contains("layout"))
        d.layout = layoutSettings(obj["layout"], at + ".layout");
    if (obj.contains("props")) {
        // Only the outer type is checked. The contents are passed on as they stand, so a misspelt
        // prop raises no error here.
        if (!obj["props"].is_object())
            fail(at + ".props", "expected an object");
        d.props = obj["props"];
    }
    if (obj.contains("timeline"))
        d.timeline = timeline(obj["timeline"], at + ".timeline");
    if (obj.contains("children")) {
        const json& kids = obj["children"];
        if (!kids.is_array())
            fail(at + ".children", "expected a list");
        d.children.reserve(kids.size());
        // The child's index extends the path, and the raised depth counts towards the limit above.
        for (size_t i = 0; i < kids.size(); ++i)
            d.children.push_back(node(kids[i], at + "/" + std::to_string(i), depth + 1));
    }
    return d;
}

} // namespace

LayoutParseResult LayoutParser::parse(std::string_view input)
{
    // Each node level is an object inside a "children" array, with a little nesting in its props.
    std::string why;
    // A node at depth n sits 2n + 1 levels deep in the JSON, which is why the limit is doubled.
    // The exact node limit is kept by node.
    json doc = parseJsonText(input, &why, {.maxDepth = 2 * maxDepth + 16, .ignoreComments = true});
    // A discarded document means that the text could not be read as JSON; the reason is then in
    // why.
    if (doc.is_discarded())
        return {nullptr, why};
    return parseDocument(doc);
}

LayoutParseResult LayoutParser::parseDocument(const json& doc)
{
    // Catches the parser's own errors and those of the JSON library, so both reach the caller as a
    // null root with a message. Other exceptions, such as running out of memory, pass through.
    try {
        // The finished tree is shared as const, which lets LayoutLoader cache it and build from it
        // many times.
        return {std::make_shared<const NodeDesc>(node(doc, "root", 0)), {}};
    } catch (const ParseError& e) {
        return {nullptr, e.message};
    } catch (const nlohmann::json::exception& e) {
        return {nullptr, e.what()};
    }
}

} // namespace engine
