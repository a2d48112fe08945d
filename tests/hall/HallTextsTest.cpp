// What a player reads on the hall's screens: Chinese texts, like the rest of the hall, and number
// fonts whose digits can be told apart.
#include "engine/render/Image.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <algorithm>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace hall {
namespace {

namespace fs = std::filesystem;

// Version prefixes and the lag unit are the system's own texts; "X", "C", "<", "+" are signs.
const std::set<std::string> kKept = {"App v", "Res v", "0ms"};

// Walks one layout tree depth first and appends a line to found for each text that still holds a
// Latin word. Nothing is cleared here, so one vector gathers the hits of all files the caller
// passes. A node without an object under "props" or an array under "children" simply adds nothing
// at that step.
void collectLatinTexts(const nlohmann::json& node, const std::string& file, std::vector<std::string>& found)
{
    // Two letters in a row count as a word, so a lone "X" or "C" passes. Both patterns are static
    // because the function calls itself for each child and compiling a regex is slow.
    static const std::regex word("[A-Za-z]{2,}");
    static const std::regex placeholder("\\$[A-Za-z]+\\$"); // replaced before display
    if (auto props = node.find("props"); props != node.end() && props->is_object())
        for (const char* key : {"text", "title", "placeholder"})
            if (auto value = props->find(key); value != props->end() && value->is_string()) {
                // Placeholders go first, so their names are not taken for words: "$count$ X"
                // becomes " X" and passes, while "Level $n$" becomes "Level " and is reported. The
                // report below quotes the unstripped value, which can be searched for in the
                // layout.
                const std::string text = std::regex_replace(value->get<std::string>(), placeholder, "");
                // The kept texts are compared whole and after stripping: "App v$version$" is left
                // as "App v" and passes, but "App v1" would be reported for "App".
                if (!kKept.count(text) && std::regex_search(text, word))
                    found.push_back(file + ": " + node.value("name", "") + " " + key + " \"" + value->get<std::string>() + "\"");
            }
    if (auto children = node.find("children"); children != node.end() && children->is_array())
        for (const auto& child : *children)
            collectLatinTexts(child, file, found);
}

TEST(HallTextsTest, HallLayoutsShowNoEnglishTexts)
{
    std::vector<std::string> found;
    size_t files = 0;
    for (const char* folder : {"ui", "plugin"})
        for (const auto& entry : fs::recursive_directory_iterator(fs::path(TM_RES_DIR) / folder)) {
            const std::string name = entry.path().filename().string();
            if (!entry.is_regular_file() || !name.ends_with(".layout.json"))
                continue;
            std::ifstream in(entry.path());
            // With exceptions turned off, a broken file yields a discarded value instead of
            // throwing, and the assertion below can name the file.
            const auto layout = nlohmann::json::parse(in, nullptr, false);
            ASSERT_FALSE(layout.is_discarded()) << entry.path();
            ++files;
            collectLatinTexts(layout, fs::relative(entry.path(), TM_RES_DIR).string(), found);
        }
    // Without this count a wrong folder or a changed file suffix would leave found empty and the
    // test would pass without having read a layout.
    EXPECT_GT(files, 20u);
    EXPECT_TRUE(found.empty()) << ::testing::PrintToString(found);
}

// Gathers the props of each TextAtlas node, paired with its file and node name for the failure
// messages. The props are copied, since the caller's parsed layout is gone by the time the atlases
// are checked.
void collectAtlases(const nlohmann::json& node, const std::string& file, std::vector<std::pair<std::string, nlohmann::json>>& found)
{
    // contains() has to come before node["props"]: on a const JSON object, operator[] must not be
    // given a missing key.
    if (node.value("type", "") == "TextAtlas" && node.contains("props"))
        found.emplace_back(file + ": " + node.value("name", ""), node["props"]);
    if (auto children = node.find("children"); children != node.end() && children->is_array())
        for (const auto& child : *children)
            collectAtlases(child, file, found);
}

// The opaque pixels of one item of a number font, as a mask.
std::vector<bool> glyph(const engine::Image& font, int item, int itemWidth)
{
    // Items are equal columns of a single strip: item 2 at width 10 covers x from 20 to 29. The
    // caller must make sure that the image is at least (item + 1) * itemWidth wide. The byte at
    // offset 3 of each four-byte pixel is its alpha.
    std::vector<bool> mask;
    for (int y = 0; y < font.height(); ++y)
        for (int x = item * itemWidth; x < (item + 1) * itemWidth; ++x)
            mask.push_back(font.rgba()[(size_t(y) * size_t(font.width()) + size_t(x)) * 4 + 3] > 128);
    return mask;
}

TEST(HallTextsTest, NumberFontsOfTheHallDrawTenDistinctDigits)
{
    std::vector<std::pair<std::string, nlohmann::json>> atlases;
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(TM_RES_DIR) / "ui")) {
        if (!entry.is_regular_file() || !entry.path().filename().string().ends_with(".layout.json"))
            continue;
        std::ifstream in(entry.path());
        const auto layout = nlohmann::json::parse(in, nullptr, false);
        // An unreadable layout is passed over here; the test above already fails on it, as it
        // walks the same folder.
        if (!layout.is_discarded())
            collectAtlases(layout, fs::relative(entry.path(), TM_RES_DIR).string(), atlases);
    }
    ASSERT_GE(atlases.size(), 5u);
    for (const auto& [where, props] : atlases) {
        const std::string map = props.value("charMap", "");
        // A missing width becomes 0 and is stopped by the assertion below, before a mask is cut.
        const int itemWidth = props.value("itemWidth", 0);
        const std::string start = props.value("startChar", ".");
        // Amounts carry a decimal point; a signed one (the charm) starts a cell earlier, at "-".
        ASSERT_TRUE(start == "." || start == "-") << where << ": amounts carry a decimal point";
        // Cells follow character codes: from "." come '.', '/', '0', so digit 0 is cell 2; from
        // "-" it is cell 3.
        const int firstDigit = start == "-" ? 3 : 2;
        std::ifstream in(fs::path(TM_RES_DIR) / map, std::ios::binary);
        const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
        const auto font = engine::Image::fromPng(bytes, engine::Image::Detail::Pixels);
        ASSERT_TRUE(font) << where << ": " << map;
        ASSERT_GT(itemWidth, 0) << where;
        // A narrower image would let glyph() run past the end of a row into the next one. With "."
        // and a width of 20 the strip needs 12 * 20 = 240 pixels.
        ASSERT_GE(font->width(), (firstDigit + 10) * itemWidth) << where << ": '.', '/' and the ten digits";
        // Equal masks collapse into one entry, so the set reaches ten only if no two digits share
        // the same shape.
        std::set<std::vector<bool>> digits;
        for (int d = 0; d < 10; ++d) {
            const auto mask = glyph(*font, firstDigit + d, itemWidth);
            // A cell whose pixels are all opaque has a count equal to the mask's size, which is
            // how a solid box shows up.
            EXPECT_LT(std::count(mask.begin(), mask.end(), true), long(mask.size())) << where << ": digit " << d << " is a box";
            digits.insert(mask);
        }
        EXPECT_EQ(digits.size(), 10u) << where << ": every digit looks different";
    }
}

} // namespace
} // namespace hall
