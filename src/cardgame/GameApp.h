// The card game's object of one start: seeds the random source, frees what the previous start
// left in the engine's caches, prepares the configuration registry, the sound catalogue and the
// sprite sheets and animations, and shows the first scene.
#pragma once

#include "engine/nodes/Scene.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace TrelMoor {

class Loader;

class GameApp {
public:
    static constexpr std::string_view FirstSceneName = "GameManager.GameScene";

    static constexpr std::array<std::string_view, 16> SpriteSheets = {
        "public/plist/frame.plist",
        "public/plist/theme.plist",
        "public/plist/card_frame.plist",
        "TrelMoor/images/card/card-29603.plist",
        "TrelMoor/images/card_desk/card_desk.plist",
        "TrelMoor/images/card_hand/card_hand.plist",
        "TrelMoor/plist/addsub_ani.plist",
        "TrelMoor/plist/game.plist",
        "TrelMoor/plist/other_ani.plist",
        "TrelMoor/plist/po_ani.plist",
        "TrelMoor/plist/tractor_ani.plist",
        "TrelMoor/plist/prop.plist",
        "TrelMoor/plist/match.plist",
        "TrelMoor/plist/item.plist",
        "TrelMoor/plist/box.plist",
        "TrelMoor/plist/count.plist",
    };
    static constexpr std::array<std::string_view, 3> SkeletalAnimations = {
        "TrelMoor/animation/tractor_ani.json",
        "TrelMoor/animation/throw_card_ani.json",
        "TrelMoor/animation/throw_card_fail_ani.json",
    };

    // The current time in whole seconds as decimal text, reversed, cut to six characters and
    // read back as a number (leading zeros vanish).
    static uint32_t randomSeed(int64_t unixSeconds);

    explicit GameApp(Loader& loader);

    void clearResLoaded();
    void preloadRes();
    // Creates the first scene and makes it the running one; false, after a logged error, when
    // the scene cannot be made.
    bool showScene();

    uint32_t seed() const { return _seed; }

    // The table or tutorial scene of this start, set by the scene when it is created.
    std::weak_ptr<engine::Scene> _GameScene;

private:
    Loader& _loader;
    uint32_t _seed = 0;
};

} // namespace TrelMoor
