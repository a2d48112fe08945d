// The card game's entry and its process-wide `tm` table: the module loader that outlives every
// start, and the running GameApp.
#pragma once

#include "cardgame/Loader.h"

#include <memory>
#include <string>
#include <vector>

namespace TrelMoor {

class GameApp;

class CardGameEntry {
public:
    struct Options {
        // The card game's folder in the app package and in the writable directory.
        std::string topFolder = "trelmoor";
        // Where the app package's files are; "" for paths relative to the working directory.
        std::string packageRoot;
    };

    static CardGameEntry& instance();

    void configure(Options options) { _options = std::move(options); }
    const Options& options() const { return _options; }

    // Runs one start of the card game: search paths, Debug, a fresh module state, the game app
    // and its first scene. False, after the error trace, when the game app or its scene failed;
    // the running scene then stays the hall's.
    bool main();

    // The four search paths of a start, downloaded copies before the packaged ones.
    std::vector<std::string> searchPaths(const std::string& writableDir) const;
    // Adds those of the engine's writable directory that are not in place yet.
    void prepareSearchPaths();

    template <class T>
    std::shared_ptr<T> require(std::string_view name)
    {
        return _loader.require<T>(name);
    }
    void release();

    Loader& loader() { return _loader; }
    std::shared_ptr<GameApp> gameInstance;

private:
    CardGameEntry();

    bool startGameApp();

    Options _options;
    Loader _loader;
    std::vector<Loader::Registration> _modules;
};

// The `tm` table, as every card-game module reaches the others.
inline CardGameEntry& tm() { return CardGameEntry::instance(); }

} // namespace TrelMoor
