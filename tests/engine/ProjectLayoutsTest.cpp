#include "engine/layout/LayoutParser.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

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
