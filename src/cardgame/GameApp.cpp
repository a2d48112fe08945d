/*
 * Builds the state of one start and puts its first scene on the director. The constructor seeds
 * the random source, clears the engine's caches and then loads configuration, sound, sprite sheets
 * and animations, so showScene runs after all of that. The loader is held by reference and must
 * outlive the app.
 */
#include "cardgame/GameApp.h"

#include "cardgame/CardGameModules.h"
#include "cardgame/Loader.h"
#include "cardgame/Print.h"
#include "cardgame/SceneClass.h"
#include "cardgame/TrelMoorTable.h"
#include "cardgame/views/GameConfigMgr.h"
#include "cardgame/views/GameSoundMgr.h"

#include "engine/nodes/AnimationCache.h"
#include "engine/nodes/ArmatureDataManager.h"
#include "engine/base/Director.h"
#include "engine/base/RandomSource.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/nodes/TextureCache.h"

#include <algorithm>

namespace TrelMoor {

// The fast-changing last digits come first, so neighbouring seconds give distant seeds: 1700000123
// gives 321000 and 1700000124 gives 421000. 1700000100 gives "001000", read as 1000. Six digits
// keep the seed within 999999.
uint32_t GameApp::randomSeed(int64_t unixSeconds)
{
    std::string digits = std::to_string(unixSeconds);
    std::ranges::reverse(digits);
    digits.resize(std::min<std::size_t>(digits.size(), 6));
    uint32_t seed = 0;
    for (char c : digits)
        if (c >= '0' && c <= '9')
            seed = seed * 10 + static_cast<uint32_t>(c - '0');
    return seed;
}

GameApp::GameApp(Loader& loader)
    : _loader(loader)
{
    auto& director = engine::Director::instance();
    _seed = randomSeed(director.getWallClock().unixTime());
    director.setRandomSource(std::make_shared<engine::SeededRandom>(_seed));
    // Clearing must come before preloading; the other way round it would remove the animation
    // files just added.
    clearResLoaded();
    preloadRes();
}

void GameApp::clearResLoaded()
{
    auto& armatures = engine::ArmatureDataManager::instance();
    for (std::string_view file : SkeletalAnimations)
        armatures.removeArmatureFileInfo(std::string(file));
    // Animations go before sprite frames and frames before textures, so what one step lets go can
    // count as unused in the next.
    engine::AnimationCache::destroyInstance();
    engine::SpriteFrameCache::instance().removeUnusedSpriteFrames();
    engine::TextureCache::instance().removeUnusedTextures();
}

void GameApp::preloadRes()
{
    auto table = _loader.require<TrelMoorTable>(ModuleName::TrelMoor);
    // Without the table nothing below is loaded, sprite sheets and animations included.
    if (!table)
        return;
    table->ConfigMgr = _loader.require<GameConfigMgr>(ModuleName::GameConfigMgr);
    if (table->ConfigMgr)
        table->ConfigMgr->init();
    table->SoundMgr = _loader.require<GameSoundMgr>(ModuleName::GameSoundMgr);
    if (table->SoundMgr)
        table->SoundMgr->init();

    // A missing sheet is logged by the cache; the views then fall back to frames they lack.
    auto& frames = engine::SpriteFrameCache::instance();
    for (std::string_view sheet : SpriteSheets)
        frames.addSpriteFramesWithFile(std::string(sheet));
    auto& armatures = engine::ArmatureDataManager::instance();
    for (std::string_view file : SkeletalAnimations)
        armatures.addArmatureFileInfo(std::string(file));
}

bool GameApp::showScene()
{
    auto sceneClass = _loader.require<SceneClass>(FirstSceneName);
    engine::ScenePtr scene = sceneClass && sceneClass->create ? sceneClass->create() : nullptr;
    if (!scene) {
        errorTrace("GameApp: the first scene \"" + std::string(FirstSceneName) + "\" cannot be created");
        return false;
    }
    auto& director = engine::Director::instance();
    // replaceScene needs a running scene to replace, so the very first one is started with
    // runWithScene.
    if (director.getRunningScene())
        director.replaceScene(scene);
    else
        director.runWithScene(scene);
    return true;
}

} // namespace TrelMoor
