#include "engine/layout/LayoutParser.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

// Every layout file the project ships must load.
TEST(ProjectLayouts, EveryLayoutFileParses)
{
    size_t files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(TM_RES_DIR)) {
        const std::string path = entry.path().string();
        if (!entry.is_regular_file() || !path.ends_with(".layout.json"))
            continue;
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        auto r = engine::LayoutParser::parse(text.str());
        EXPECT_TRUE(r) << path << ": " << r.error;
        ++files;
    }
    EXPECT_GT(files, 0u);
}

// Every picture a layout names is shipped (searched from the resource folder, as the layouts'
// paths are): a missing one would draw as a box with the widget's name on it, over the words
// the player should read.
TEST(ProjectLayouts, EveryPictureALayoutNamesIsShipped)
{
    const std::filesystem::path res(TM_RES_DIR);
    size_t pictures = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(res)) {
        const std::string path = entry.path().string();
        if (!entry.is_regular_file() || !path.ends_with(".layout.json"))
            continue;
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        auto r = engine::LayoutParser::parse(text.str());
        if (!r)
            continue; // reported by the test above
        const std::function<void(const engine::NodeDesc&, const std::string&)> visit = [&](const engine::NodeDesc& node,
                                                                                          const std::string& where) {
            const std::string here = where + "/" + node.name;
            for (const auto& [key, value] : node.props.items()) {
                if (!value.is_string() || !value.get<std::string>().ends_with(".png"))
                    continue;
                ++pictures;
                EXPECT_TRUE(std::filesystem::is_regular_file(res / value.get<std::string>()))
                    << entry.path().lexically_relative(res).string() << here << "." << key << ": " << value.get<std::string>();
            }
            for (const auto& child : node.children)
                visit(child, here);
        };
        visit(*r.root, "");
    }
    EXPECT_GT(pictures, 0u);
}
