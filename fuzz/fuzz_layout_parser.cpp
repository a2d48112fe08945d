// layer: engine
// The layout parser on arbitrary text: it must give a tree or an error, never crash; a tree it
// gives must build into nodes whatever the kinds' settings hold.
#include "engine/LayoutLoader.h"
#include "engine/LayoutParser.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    auto r = engine::LayoutParser::parse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!r && r.error.empty())
        __builtin_trap(); // a failure always says why
    if (r)
        engine::LayoutLoader::build(*r.root);
    return 0;
}
