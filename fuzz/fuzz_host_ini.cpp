// layer: host
// Loads fuzzed ini text and time ranges; what loads must save and load back to the same keys
// and values.
#include "engine/base/Log.h"
#include "host/Config.h"
#include "host/TimeRange.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include "driver/MaxLen.h"

// Inputs matter up to files of thousands of keys.
TM_FUZZ_DEFAULT_MAX_LEN(64 * 1024)

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool quiet = (engine::setLogSink([](std::string_view) {}), true);
    (void)quiet;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    host::Config config;
    config.LoadText(text);
    host::Config again;
    again.LoadText(config.ToText());
    if (again.KeyValues() != config.KeyValues())
        std::abort();
    (void)config.GetIntInRange("Hall.LastHallScene", 0, 0, 100);
    host::TimeRange range;
    range.Parse(text, false);
    if (!range.IsValid() && range.IsInRange(0))
        std::abort();
    return 0;
}
