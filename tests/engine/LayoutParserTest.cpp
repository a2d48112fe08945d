/*
 * Layout text is given to the parser as string literals, and either the resulting description tree
 * or the error message is checked. One test reads a full example field by field, one goes through
 * a table of faulty inputs, and one covers text that is nested too deeply. The result tests false
 * on failure and then carries a message that names the place.
 */
#include "engine/layout/LayoutParser.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(LayoutParser, ReadsNodeTreePropertiesAndTimeline)
{
    // The generator's mark and the comment are for developers; the loader passes over them.
    auto r = LayoutParser::parse(R"({
        "generated": "scripts/placeholder_x.py", "comment": "a test layout",
        "type": "Node", "name": "root", "size": [1364, 768],
        "children": [
          {"type": "ImageView", "name": "bg_img", "tag": 7, "pos": [10, 20], "anchor": [0, 1],
           "scale": 0.5, "rot": 90, "visible": false, "opacity": 128, "color": [1, 2, 3], "z": -2,
           "layout": {"hEdge": "right", "right": 12, "percentWidth": 0.5},
           "props": {"image": "images/a.png"}}
        ],
        "timeline": {"length": 40, "anims": {"animation0": [0, 20]},
                     "events": [{"frame": 40, "name": "event_end"}, {"frame": 3, "name": "event_show"}]}
    })");
    // The test has to stop here on failure, because the next line dereferences the root; the
    // message is printed to show why.
    ASSERT_TRUE(r) << r.error;
    const NodeDesc& root = *r.root;
    EXPECT_EQ(root.name, "root");
    EXPECT_EQ(root.size, (Size{1364, 768}));
    // A field left out stays unset instead of getting a default, so code using the description can
    // tell "not given" from a given (0, 0).
    EXPECT_FALSE(root.anchor.has_value());
    ASSERT_EQ(root.children.size(), 1u);
    const NodeDesc& img = root.children[0];
    EXPECT_EQ(img.type, "ImageView");
    EXPECT_EQ(img.tag, 7);
    EXPECT_EQ(img.position, (Vec2{10, 20}));
    EXPECT_EQ(img.anchor, (Vec2{0, 1}));
    // A single number for the scale fills both axes.
    EXPECT_EQ(img.scale, (Vec2{0.5f, 0.5f}));
    EXPECT_FLOAT_EQ(img.rotation, 90);
    EXPECT_FALSE(img.visible);
    EXPECT_EQ(img.opacity, 128);
    EXPECT_EQ(img.color, (Color3B{1, 2, 3}));
    EXPECT_EQ(img.z, -2);
    ASSERT_TRUE(img.layout.has_value());
    EXPECT_EQ(img.layout->horizontalEdge, LayoutSettings::HorizontalEdge::Right);
    EXPECT_FLOAT_EQ(img.layout->rightMargin, 12);
    // Giving a percentage is enough to switch it on, without a flag in the text. The height was
    // not given, so it stays off.
    EXPECT_TRUE(img.layout->percentWidthEnabled);
    EXPECT_FALSE(img.layout->percentHeightEnabled);
    EXPECT_EQ(img.props["image"], "images/a.png");
    ASSERT_TRUE(root.timeline);
    EXPECT_EQ(root.timeline->length, 40);
    ASSERT_EQ(root.timeline->events.size(), 2u);
    // The text lists frame 40 before frame 3, so this fails if the events are kept in file order.
    EXPECT_EQ(root.timeline->events[0].name, "event_show"); // sorted by frame
    ASSERT_EQ(root.timeline->ranges.size(), 1u);
    EXPECT_EQ(root.timeline->ranges[0].to, 20);
}

TEST(LayoutParser, RejectsMalformedInputWithThePlace)
{
    struct Case {
        const char* text;
        const char* expected; // a piece of the error message
    };
    // Each row breaks one rule. In "root/0(a).pos" the place reads as the child at index 0 of the
    // root, named a, field pos. A misspelt key such as "posn" is an error and not passed over, so
    // a typing mistake in a layout cannot go unnoticed. Frames count from 0 up to and including
    // the length, so 11 is the first one outside a length of 10.
    const Case cases[] = {
        {"", "not valid JSON"},
        {"{\"type\": ", "not valid JSON"},
        {"[1, 2]", "expected a node object"},
        {R"({"type": 5})", "root.type: expected a string"},
        {R"({"children": [{"name": "a", "pos": [1]}]})", "root/0(a).pos: expected [x, y]"},
        {R"({"opacity": 300})", "out of 0-255"},
        {R"({"color": [0, 0, 256]})", "colour channel"},
        {R"({"size": [-1, 2]})", "must not be negative"},
        {R"({"layout": {"hEdge": "middle"}})", "expected none, left, right or center"},
        {R"({"posn": [1, 2]})", "unknown key \"posn\""},
        {R"({"timeline": {"length": 10, "events": [{"frame": 11, "name": "x"}]}})", "frame outside 0..10"},
        {R"({"timeline": {"length": 10, "anims": {"a": [5, 2]}}})", "range ends before it starts"},
        {R"({"timeline": {"fps": 0}})", "must be above 0"},
        {R"({"timeline": {"fps": 1e9}})", "at most 240"},
        {R"({"tag": 1.5})", "expected an integer"},
    };
    for (const Case& c : cases) {
        auto r = LayoutParser::parse(c.text);
        EXPECT_FALSE(r) << c.text;
        // Only a piece of the message is compared, so the wording around it can change; the input
        // and the full message are printed on failure.
        EXPECT_NE(r.error.find(c.expected), std::string::npos) << c.text << " gave: " << r.error;
    }
}

TEST(LayoutParser, RefusesNestingBeyondTheLimit)
{
    std::string deep;
    // Each round opens an object and an array, so one level of nodes costs two levels of JSON
    // nesting. The loop further down closes them in the same number, which keeps the text valid
    // and leaves depth as the only reason to refuse it.
    for (int i = 0; i < LayoutParser::maxDepth + 5; ++i)
        deep += R"({"children": [)";
    deep += "{}";
    for (int i = 0; i < LayoutParser::maxDepth + 5; ++i)
        deep += "]}";
    auto r = LayoutParser::parse(deep);
    EXPECT_FALSE(r);
    EXPECT_NE(r.error.find("nested too deep"), std::string::npos);

    // Bare nesting is refused before the JSON is parsed, however it would be read.
    auto bare = LayoutParser::parse(R"({"type": "Node", "props": {"x": )" + std::string(100000, '['));
    // The message differs from the one above, which tells the two guards apart: this one counts
    // brackets in the raw text, the other counts nodes while reading the tree.
    EXPECT_FALSE(bare);
    EXPECT_NE(bare.error.find("nested deeper than"), std::string::npos) << bare.error;
}
