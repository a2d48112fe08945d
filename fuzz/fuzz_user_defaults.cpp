// layer: engine
// Loads fuzzed bytes as the user-defaults file: every typed read must give a value or the
// default, and the store must still take and keep new values afterwards.
#include "engine/platform/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/platform/UserDefault.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include "driver/MaxLen.h"

namespace {
std::string g_dir;
void removeDir()
{
    std::error_code ec;
    std::filesystem::remove_all(g_dir, ec);
}
} // namespace

// Inputs matter up to files nested past the depth limit.
TM_FUZZ_DEFAULT_MAX_LEN(64 * 1024)

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (g_dir.empty()) {
        g_dir = (std::filesystem::temp_directory_path() / ("tm_fuzz_ud_" + std::to_string(::getpid()))).string();
        std::filesystem::create_directories(g_dir);
        engine::FileUtils::instance().setWritablePath(g_dir);
        std::atexit(removeDir);
        engine::setLogSink([](std::string_view) {}); // every unreadable file is logged
    }
    auto& store = engine::UserDefault::instance();
    store.reset();
    {
        std::ofstream out(store.getFilePath(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    }
    for (const char* key : {"sound-bg", "sound-bg-switch", "GuestSerial", "", "a"}) {
        (void)store.getIntegerForKey(key, 50);
        (void)store.getBoolForKey(key, true);
        (void)store.getStringForKey(key, "x");
        (void)store.hasKey(key);
    }
    store.setIntegerForKey("sound-bg", 42);
    if (store.getIntegerForKey("sound-bg", 0) != 42)
        std::abort();
    store.reset();
    std::filesystem::remove(g_dir + "/" + engine::UserDefault::kFileName + ".bad");
    return 0;
}
