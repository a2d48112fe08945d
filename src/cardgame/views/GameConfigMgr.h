// Registry of the card game's configuration tables and of the per-user settings, made fresh at
// every start of the card game.
#pragma once

#include "cardgame/config/EquipConfig.h"
#include "cardgame/config/PropConfig.h"
#include "cardgame/config/StringConfig.h"
#include "cardgame/config/TaskConfig.h"
#include "cardgame/config/UIConfig.h"

#include "host/Config.h"
#include "host/HostEnums.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace TrelMoor {

class Loader;

class GameConfigMgr {
public:
    static constexpr std::string_view EquipConfigName = "TrelMoor.config.EquipConfig";
    static constexpr std::string_view PropConfigName = "TrelMoor.config.PropConfig";
    static constexpr std::string_view StringConfigName = "TrelMoor.config.StringConfig";
    static constexpr std::string_view TaskConfigName = "TrelMoor.config.TaskConfig";
    static constexpr std::string_view UIConfigName = "TrelMoor.config.UIConfig";

    // Text that matchGameString replaces by the room's currency word.
    static constexpr std::string_view ScoreTypePlaceholder = "$ScoreType$";

    using UserValue = std::variant<bool, int, std::string>;

    explicit GameConfigMgr(Loader& loader);

    // Loads the tables, then the settings of the logged-in user (or of the user whose folder is
    // given).
    GameConfigMgr& init();
    GameConfigMgr& init(const std::string& userDir);
    void reloadAllConfig();

    // Loads one table through the module loader and stores it under its name; nullptr for an
    // unknown name or a table of another type.
    template <class T>
    std::shared_ptr<T> reloadConfig(std::string_view name);

    // The stored tables: the same object on every call, so callers' changes stay for the start.
    EquipConfig& getEquipCfg();
    PropConfig& getPropCfg();
    StringConfig& getStrCfg();
    TaskConfig& getTaskCfg();
    UIConfig& getUICfg();

    static constexpr std::string_view UserKeyPrefix = "TrelMoor.";
    static constexpr std::string_view UserConfigFile = "config.ini";

    // Reads the per-user settings from config.ini in the user's folder (ending with a
    // separator); a missing file gives the defaults.
    void loadUserConfig();
    void loadUserConfig(const std::string& userDir);
    std::optional<UserValue> getUserCfg(std::string_view name) const;
    void setUserCfg(std::string_view name, UserValue value);
    // Writes every setting under "TrelMoor.<name>" and saves the file; nothing before a load.
    // False when the file could not be written (the file on disk is then unchanged).
    bool saveUserConfig();
    bool noDisturbTrump() const;

    // Puts the room's currency word into every text: the WEALTH text in coin rooms, the SCORE
    // text in all others.
    void matchGameString(host::ScoreType roomScoreType);
    // The same for the room of the running game app (the score word when there is none).
    void matchGameString();

private:
    template <class T>
    T& stored(std::string_view name);

    Loader& _loader;
    std::map<std::string, std::shared_ptr<void>, std::less<>> _tables;
    std::map<std::string, UserValue, std::less<>> _userConfig;
    std::unique_ptr<host::Config> _cfg;
};

} // namespace TrelMoor
