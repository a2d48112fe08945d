// layer: hall
// Loads fuzzed bytes as the per-user config.ini and as the app-wide config/config.ini. A write
// of one key must keep every other key the file held, and the app-wide intervals stay in range.
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "hall/config/HallConfigMgr.h"
#include "host/Config.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>
#include <unistd.h>
#include "driver/MaxLen.h"

namespace {

namespace fs = std::filesystem;

// Saves are atomic and synced: a memory-backed folder keeps the runs fast.
fs::path makeDir()
{
    const fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    const fs::path dir = base / ("tm_fuzz_cfg_" + std::to_string(::getpid()));
    fs::create_directories(dir / "res" / "config");
    engine::setLogSink([](std::string_view) {});
    engine::FileUtils::instance().setSearchPaths({(dir / "res").string()});
    std::atexit([] {
        std::error_code ec;
        fs::remove_all(fs::path("/dev/shm") / ("tm_fuzz_cfg_" + std::to_string(::getpid())), ec);
        fs::remove_all(fs::temp_directory_path() / ("tm_fuzz_cfg_" + std::to_string(::getpid())), ec);
    });
    return dir;
}

void put(const fs::path& file, const uint8_t* data, size_t size)
{
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                   static_cast<std::streamsize>(size));
}

std::vector<std::pair<std::string, std::string>> othersThan(const std::string& key, const host::Config& config)
{
    auto all = config.KeyValues();
    std::erase_if(all, [&](const auto& kv) { return kv.first == key; });
    return all;
}

} // namespace

// Inputs matter up to files of thousands of keys.
TM_FUZZ_DEFAULT_MAX_LEN(64 * 1024)

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const fs::path dir = makeDir();
    const fs::path userFile = dir / "config.ini";
    put(userFile, data, size);
    put(dir / "res" / "config" / "config.ini", data, size);

    host::Config before;
    before.SetSource(userFile.string());

    hall::HallConfigMgr cfg;
    cfg.setHostSide({[] { return dir.string() + "/"; }, [] { return std::optional<int>(); }});
    cfg.loadUserConfigValue();
    if (cfg._lotteryCount < 0 || cfg._lastHallScene < 0)
        std::abort();
    cfg._lotteryCount = 3;
    cfg.writeIntUserConfig(hall::ConfigUInt32Values::CONFIG_UINT32_LOTTERY_COUNT);

    host::Config after;
    after.SetSource(userFile.string());
    if (othersThan("Hall.LotteryTodayCount", before) != othersThan("Hall.LotteryTodayCount", after))
        std::abort();
    if (after.GetIntDefault("Hall.LotteryTodayCount", 0) != 3)
        std::abort();

    hall::HallConfigMgr app;
    app.loadConfig();
    if (*app._plazaSysMsgDiffTime < 1 || *app._hallAdRepeatTime < 1)
        std::abort();
    return 0;
}
