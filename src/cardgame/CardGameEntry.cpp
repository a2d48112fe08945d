/*
 * Runs one start of the card game, from search paths to the first scene. The singleton owns the
 * loader and the module registrations, so the definitions last across starts while the loaded
 * instances are dropped at each one. Control goes from main through startGameApp to GameApp, whose
 * constructor already requires modules, so release must come first.
 */
#include "cardgame/CardGameEntry.h"

#include "cardgame/CardGameModules.h"
#include "cardgame/GameApp.h"
#include "cardgame/Print.h"
#include "cardgame/views/Debug.h"

#include "engine/platform/FileUtils.h"


#include <algorithm>
#include <exception>

namespace TrelMoor {

namespace {

std::string joined(std::string base, std::string_view part)
{
    if (!base.empty() && base.back() != '/')
        base += '/';
    return base + std::string(part) + "/";
}

} // namespace

CardGameEntry& CardGameEntry::instance()
{
    static CardGameEntry entry;
    return entry;
}

// _loader is declared before _modules, so it exists when the modules are defined and is still
// alive when their registrations remove themselves at destruction.
CardGameEntry::CardGameEntry()
    : _modules(defineCardGameModules(_loader))
{
}

std::vector<std::string> CardGameEntry::searchPaths(const std::string& writableDir) const
{
    const std::string downloaded = joined(writableDir, _options.topFolder);
    const std::string packaged = _options.packageRoot.empty() ? _options.topFolder + "/"
                                                              : joined(_options.packageRoot, _options.topFolder);
    return {downloaded + "src/", downloaded + "res/", packaged + "src/", packaged + "res/"};
}

void CardGameEntry::prepareSearchPaths()
{
    auto& files = engine::FileUtils::instance();
    files.setPopupNotify(false);
    // A second start finds them in place and adds none twice.
    for (const auto& path : searchPaths(files.getWritablePath())) {
        const auto& current = files.getSearchPaths();
        if (std::ranges::find(current, path) == current.end())
            files.addSearchPath(path);
    }
}

bool CardGameEntry::main()
{
    prepareSearchPaths();
    require<Debug>(ModuleName::Debug);

    bool shown = false;
    try {
        shown = startGameApp();
    } catch (const std::exception& e) {
        errorTrace(e.what(), "in the card game's start-up");
    }
    // A failed start leaves no half-built app behind in gameInstance.
    if (!shown)
        gameInstance.reset();
    return shown;
}

bool CardGameEntry::startGameApp()
{
    release();
    gameInstance.reset();
    auto app = std::make_shared<GameApp>(_loader);
    // Published before showScene, so code that runs while the scene is made can already reach this
    // app through tm().
    gameInstance = app;
    return app->showScene();
}

void CardGameEntry::release()
{
    _loader.release();
}

} // namespace TrelMoor
