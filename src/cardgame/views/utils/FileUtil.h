// The card game's own per-user settings file, "trelmoorCfg.ini" in the logged-in user's folder:
// its hint counters and its two volumes. One ini object is kept for the life of the loaded
// modules and every part of the card game goes through it, so no writer overwrites another's keys
// with a stale copy. Every set saves the file at once.
#pragma once

#include "host/Config.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace TrelMoor {

class FileUtil {
public:
    static constexpr std::string_view FileName = "trelmoorCfg.ini";
    // Keys.
    static constexpr std::string_view GameTurnEnd = "GameTurnEnd";
    static constexpr std::string_view PlayGameCount = "PlayGameCount";
    static constexpr std::string_view TouchGuide = "touchGuide";
    static constexpr std::string_view MusicVolume = "Trelmoor.MusicVolume";
    static constexpr std::string_view EffectVolume = "Trelmoor.EffectVolume";

    // The file of the logged-in user; read on first use.
    FileUtil() = default;
    // The file in a folder given (ending with a separator).
    explicit FileUtil(std::string userDir);

    int64_t getIntValue(std::string_view key, int64_t fallback);
    // False when the file could not be written (the value stays in memory).
    bool setIntValue(std::string_view key, int64_t value);
    std::string getStringValue(std::string_view key, std::string_view fallback);
    bool setStringValue(std::string_view key, std::string_view value);

    // The file's full path; empty before first use.
    const std::string& path() const { return _path; }

private:
    host::Config& config();
    bool save();

    std::optional<std::string> _userDir;
    std::string _path;
    bool _loaded = false;
    host::Config _config;
};

} // namespace TrelMoor
