// Loading a layout of 300 widgets: the parsed file is cached, so a load builds the tree.
#include "engine/layout/LayoutLoader.h"
#include "engine/layout/LayoutParser.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Builds the layout as JSON text: a root holding a list of 50 rows, each a panel with five
// children. With the root and the list that makes 302 nodes.
std::string layoutOf300Widgets()
{
    std::string rows;
    for (int i = 0; i < 50; ++i) { // 50 rows of 6 widgets
        // The comma goes before every row but the first, since JSON allows none after the last
        // element.
        if (i)
            rows += ",";
        // The raw string is broken wherever the row number goes in: row 7 is named row_7, sits at
        // y 420 and gives its button tag 7.
        rows += R"({"type": "Panel", "name": "row_)" + std::to_string(i) + R"(", "size": [600, 60], "pos": [0, )" +
                std::to_string(i * 60) + R"(], "layout": {"hEdge": "left", "left": 10},
          "children": [
            {"type": "ImageView", "name": "icon", "pos": [30, 30], "props": {"image": "images/none.png"}},
            {"type": "Text", "name": "name", "pos": [200, 30], "props": {"text": "Player name", "fontSize": 22}},
            {"type": "TextAtlas", "name": "wealth", "pos": [400, 30],
             "props": {"text": "/12345", "charMap": "n.png", "itemWidth": 18, "itemHeight": 24}},
            {"type": "Button", "name": "btn", "tag": )" + std::to_string(i) + R"(, "pos": [540, 30],
             "props": {"normal": "images/none.png", "title": "Go"}},
            {"type": "LoadingBar", "name": "bar", "pos": [300, 10], "props": {"percent": 40}}
          ]})";
    }
    return R"({"type": "Node", "name": "root", "size": [1364, 768], "children": [
        {"type": "ListView", "name": "list", "size": [600, 700], "props": {"itemMargin": 4}, "children": [)" +
           rows + "]}]}";
}

std::string writeLayout()
{
    auto dir = std::filesystem::temp_directory_path() / "trelmoor-bench";
    std::filesystem::create_directories(dir);
    auto file = dir / "list300.layout.json";
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before a load can read it.
    std::ofstream(file) << layoutOf300Widgets();
    // The name returned ends in .csb although the file written is the .layout.json beside it; the
    // loader is given the .csb name.
    return (dir / "list300.csb").string();
}

void BM_LoadLayoutOf300Widgets(benchmark::State& state)
{
    // Static, so the file is written once even when the library calls this function several times
    // to settle the iteration count.
    static const std::string name = writeLayout();
    for (auto _ : state) {
        auto root = engine::LayoutLoader::load(name);
        benchmark::DoNotOptimize(root);
    }
}
BENCHMARK(BM_LoadLayoutOf300Widgets)->Unit(benchmark::kMicrosecond);

// Parses the same text straight from memory, with no file read and no tree built by the loader.
void BM_ParseLayoutOf300Widgets(benchmark::State& state)
{
    static const std::string text = layoutOf300Widgets();
    for (auto _ : state) {
        auto r = engine::LayoutParser::parse(text);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_ParseLayoutOf300Widgets)->Unit(benchmark::kMicrosecond);

} // namespace
