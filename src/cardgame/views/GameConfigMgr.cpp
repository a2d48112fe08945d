/*
 * Keeps the configuration tables by name and the per-user settings in memory, between the module
 * loader and host config file on one side and the game's views on the other. init loads the tables
 * and then the settings. Getters hand out references into the table map, so a change such as the
 * currency word put in by matchGameString is seen by later readers. Settings changed through
 * setUserCfg reach the disk only when saveUserConfig runs.
 */
#include "cardgame/views/GameConfigMgr.h"

#include "cardgame/Loader.h"
#include "cardgame/Print.h"

#include "host/HostObjects.h"
#include "host/RoomSession.h"

namespace TrelMoor {

namespace {

// The search resumes behind the inserted text, so a replacement containing the pattern can't loop.
// "5 $ScoreType$" with "gold" matches at 2, becomes "5 gold", and the search goes on from 6. The
// pattern must not be empty, since that would match at every position.
void replaceAll(std::string& text, std::string_view from, std::string_view to)
{
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

} // namespace

// Only a reference to the loader is kept, so the loader must outlive this object.
GameConfigMgr::GameConfigMgr(Loader& loader)
    : _loader(loader)
{
}

GameConfigMgr& GameConfigMgr::init()
{
    return init(host::theConfigMgr().GetCurrentUserDir());
}

GameConfigMgr& GameConfigMgr::init(const std::string& userDir)
{
    reloadAllConfig();
    loadUserConfig(userDir);
    return *this;
}

void GameConfigMgr::reloadAllConfig()
{
    reloadConfig<EquipConfig>(EquipConfigName);
    reloadConfig<PropConfig>(PropConfigName);
    reloadConfig<StringConfig>(StringConfigName);
    reloadConfig<TaskConfig>(TaskConfigName);
    reloadConfig<UIConfig>(UIConfigName);
}

template <class T>
std::shared_ptr<T> GameConfigMgr::reloadConfig(std::string_view name)
{
    auto table = _loader.require<T>(name);
    // A failed load keeps the table stored earlier under that name. When a different object is
    // stored, references taken from the getters before still point to the former one.
    if (table)
        _tables.insert_or_assign(std::string(name), table);
    return table;
}

// The template's body is in this source file, so other files can link only the types instantiated
// here. A new table type needs its own line, plus one in reloadAllConfig.
template std::shared_ptr<EquipConfig> GameConfigMgr::reloadConfig<EquipConfig>(std::string_view);
template std::shared_ptr<PropConfig> GameConfigMgr::reloadConfig<PropConfig>(std::string_view);
template std::shared_ptr<StringConfig> GameConfigMgr::reloadConfig<StringConfig>(std::string_view);
template std::shared_ptr<TaskConfig> GameConfigMgr::reloadConfig<TaskConfig>(std::string_view);
template std::shared_ptr<UIConfig> GameConfigMgr::reloadConfig<UIConfig>(std::string_view);

template <class T>
T& GameConfigMgr::stored(std::string_view name)
{
    auto it = _tables.find(name);
    if (it == _tables.end()) {
        // A table that failed to load reads as an empty default one, never as nothing.
        print("GameConfigMgr: table " + std::string(name) + " is not loaded, using its defaults");
        it = _tables.emplace(std::string(name), std::make_shared<T>()).first;
    }
    // The map holds untyped pointers and this cast is unchecked, so each name must always go with
    // the same type, as in the getters below.
    return *std::static_pointer_cast<T>(it->second);
}

EquipConfig& GameConfigMgr::getEquipCfg() { return stored<EquipConfig>(EquipConfigName); }
PropConfig& GameConfigMgr::getPropCfg() { return stored<PropConfig>(PropConfigName); }
StringConfig& GameConfigMgr::getStrCfg() { return stored<StringConfig>(StringConfigName); }
TaskConfig& GameConfigMgr::getTaskCfg() { return stored<TaskConfig>(TaskConfigName); }
UIConfig& GameConfigMgr::getUICfg() { return stored<UIConfig>(UIConfigName); }

void GameConfigMgr::loadUserConfig()
{
    loadUserConfig(host::theConfigMgr().GetCurrentUserDir());
}

void GameConfigMgr::loadUserConfig(const std::string& userDir)
{
    // The config object is created once and kept, because saveUserConfig needs it later. Loading
    // again overwrites an unsaved NoDisturbTrump, while other names in the map stay as they are.
    if (!_cfg)
        _cfg = std::make_unique<host::Config>();
    const std::string path = userDir + std::string(UserConfigFile);
    if (!_cfg->SetSource(path))
        print("GameConfigMgr: cannot read " + path + ", using the default settings");
    const std::string key = std::string(UserKeyPrefix) + "NoDisturbTrump";
    // The map holds the bare name and only the file key has the prefix, so saveUserConfig can
    // build "TrelMoor.NoDisturbTrump" from it again.
    _userConfig.insert_or_assign("NoDisturbTrump", _cfg->GetBoolDefault(key, false));
}

// Gives nullopt for a name neither loaded nor set, so callers can tell an absent setting from a
// false one.
std::optional<GameConfigMgr::UserValue> GameConfigMgr::getUserCfg(std::string_view name) const
{
    auto it = _userConfig.find(name);
    if (it == _userConfig.end())
        return std::nullopt;
    return it->second;
}

void GameConfigMgr::setUserCfg(std::string_view name, UserValue value)
{
    _userConfig.insert_or_assign(std::string(name), std::move(value));
}

bool GameConfigMgr::saveUserConfig()
{
    if (!_cfg)
        return false;
    // The hall writes its own keys to the same file while a table is open: start from the file as
    // it now is, so only the card game's keys change. An unreadable file is left alone.
    if (!_cfg->Refresh()) {
        print("GameConfigMgr: cannot re-read " + _cfg->source() + "; settings not saved");
        return false;
    }
    for (const auto& [name, value] : _userConfig) {
        const std::string key = std::string(UserKeyPrefix) + name;
        std::visit(
            [&](const auto& v) {
                using V = std::decay_t<decltype(v)>;
                // The setter is chosen at compile time from the type held in the variant, so a
                // bool is written as a bool and not as a number. decay_t removes the const and
                // reference that would make the comparisons fail.
                if constexpr (std::is_same_v<V, bool>)
                    _cfg->SetBool(key, v);
                else if constexpr (std::is_same_v<V, int>)
                    _cfg->SetInt(key, v);
                else
                    _cfg->SetString(key, v);
            },
            value);
    }
    if (!_cfg->Save()) {
        print("GameConfigMgr: cannot save " + _cfg->source());
        return false;
    }
    return true;
}

bool GameConfigMgr::noDisturbTrump() const
{
    auto value = getUserCfg("NoDisturbTrump");
    // The type is tested before std::get, which throws on a mismatch. A missing or non-bool value
    // counts as false.
    return value && std::holds_alternative<bool>(*value) && std::get<bool>(*value);
}

void GameConfigMgr::matchGameString()
{
    auto session = host::theGameAppRuntime().GetRoomSession();
    auto room = session ? session->GetGameRoom() : nullptr;
    if (!room)
        print("GameConfigMgr: no room for the currency word; using the score word");
    // UNKNOWN is not WEALTH, so the overload below picks the SCORE text.
    matchGameString(room ? room->GetScoreType() : host::ScoreType::UNKNOWN);
}

void GameConfigMgr::matchGameString(host::ScoreType roomScoreType)
{
    StringConfig& strings = getStrCfg();
    // The word is held in its own string because the loop below rewrites the table's texts in
    // place. Replacing uses up the placeholders: a second call with another score type changes
    // nothing in texts already filled in.
    const std::string word = strings.text(roomScoreType == host::ScoreType::WEALTH ? "WEALTH" : "SCORE");
    strings.GameString.forEachText([&](std::string& text) { replaceAll(text, ScoreTypePlaceholder, word); });
}

} // namespace TrelMoor
