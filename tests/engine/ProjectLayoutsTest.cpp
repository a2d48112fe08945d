#include "engine/layout/LayoutParser.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

namespace {

// Parses each layout file the project ships and hands it on with its path.
template <typename Visit>
void forEachShippedLayout(Visit visit)
{
    for (const auto& entry : std::filesystem::recursive_directory_iterator(TM_RES_DIR)) {
        if (!entry.is_regular_file() || !entry.path().string().ends_with(".layout.json"))
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        visit(entry.path(), engine::LayoutParser::parse(text.str()));
    }
}

} // namespace

// Every layout file the project ships must load.
TEST(ProjectLayouts, EveryLayoutFileParses)
{
    size_t files = 0;
    forEachShippedLayout([&](const std::filesystem::path& path, const engine::LayoutParseResult& r) {
        EXPECT_TRUE(r) << path.string() << ": " << r.error;
        ++files;
    });
    EXPECT_GT(files, 0u);
}

// Every picture a layout names is shipped (searched from the resource folder, as the layouts'
// paths are): a missing one would draw as a box with the widget's name on it, over the words
// the player should read.
TEST(ProjectLayouts, EveryPictureALayoutNamesIsShipped)
{
    const std::filesystem::path res(TM_RES_DIR);
    size_t pictures = 0;
    forEachShippedLayout([&](const std::filesystem::path& path, const engine::LayoutParseResult& r) {
        if (!r)
            return; // reported by the test above
        const std::function<void(const engine::NodeDesc&, const std::string&)> visit = [&](const engine::NodeDesc& node,
                                                                                          const std::string& where) {
            const std::string here = where + "/" + node.name;
            for (const auto& [key, value] : node.props.items()) {
                if (!value.is_string() || !value.get<std::string>().ends_with(".png"))
                    continue;
                ++pictures;
                EXPECT_TRUE(std::filesystem::is_regular_file(res / value.get<std::string>()))
                    << path.lexically_relative(res).string() << here << "." << key << ": " << value.get<std::string>();
            }
            for (const auto& child : node.children)
                visit(child, here);
        };
        visit(*r.root, "");
    });
    EXPECT_GT(pictures, 0u);
}
