// layer: engine
// The layout parser on arbitrary text: it must give a tree or an error, never crash; a tree it
// gives must build into nodes whatever the kinds' settings hold. The bytes are also put into
// the settings of every node kind (as texts, image names, markup and numbers), so random input
// reaches the kinds' readers too.
#include "engine/layout/LayoutLoader.h"
#include "engine/layout/LayoutParser.h"
#include "engine/layout/WidgetRegistry.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include "driver/MaxLen.h"

namespace {

// The bytes as a layout's text can hold them: valid UTF-8, bad bytes replaced.
std::string asLayoutText(std::string_view bytes)
{
    const auto dumped = nlohmann::json(std::string(bytes)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return nlohmann::json::parse(dumped).get<std::string>();
}

// Built in memory and handed over as JSON: dumping and reparsing its few hundred copies of the
// text would cost each input far more than building the nodes.
nlohmann::json kindsFilledWith(std::string_view bytes)
{
    const std::string text = asLayoutText(bytes.substr(0, 200)); // every kind gets a copy: keep it short
    const double number = bytes.empty() ? 0 : static_cast<double>(static_cast<int8_t>(bytes[0])) * 37.5;
    nlohmann::json children = nlohmann::json::array();
    for (const std::string& kind : engine::WidgetRegistry::instance().kindNames()) {
        if (kind == "ProjectNode")
            continue; // would read other files
        nlohmann::json props;
        for (const char* key : {"text", "image", "normal", "markup", "charMap", "placeholder", "title", "bar"})
            props[key] = text;
        for (const char* key : {"fontSize", "itemWidth", "itemHeight", "percent", "itemMargin", "maxLength", "wrapWidth"})
            props[key] = number;
        props["innerSize"] = {number, -number};
        props["capInsets"] = {number, number, -number, number};
        props["natural"] = bytes.size() % 2 == 0;
        children.push_back({{"type", kind}, {"size", {std::abs(number), std::abs(number)}}, {"props", props}});
    }
    return {{"type", "Node"}, {"children", children}};
}

} // namespace

// Inputs matter up to layouts nested past the depth limit.
TM_FUZZ_DEFAULT_MAX_LEN(64 * 1024)

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    auto r = engine::LayoutParser::parse(bytes);
    if (!r && r.error.empty())
        __builtin_trap(); // a failure always says why
    if (r)
        engine::LayoutLoader::build(*r.root);

    auto filled = engine::LayoutParser::parseDocument(kindsFilledWith(bytes));
    if (filled)
        engine::LayoutLoader::build(*filled.root);
    return 0;
}
