// What the tutorial's views share: the script, the game texts and sounds of this start, and the
// short timeline animations they play. Every lookup that fails is logged and gives nothing.
#pragma once

#include "cardgame/views/guide/GuidePlayData.h"

#include "engine/base/Vec2.h"
#include "engine/nodes/Node.h"
#include "host/HostObjects.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace TrelMoor {

class Loader;

namespace guide {

inline constexpr const char* kPlayDataModule = "TrelMoor.views.guide.GuidePlayData";

// The script of this start; null (logged) when the loader lacks it.
std::shared_ptr<GuidePlayData> script(Loader& loader);
// A text of the card game's string table; "" when missing.
std::string tableText(Loader& loader, std::string_view key);
// An effect of the sound catalogue; a voice in a gender.
void playEffect(std::string_view name);
void playVoice(std::string_view name, host::GenderType gender);
// The player's room user; null away from a table.
std::shared_ptr<host::RoomUser> myself(Loader& loader);
// A seat's voice: the script's gender, or the player's own when the seat has none.
host::GenderType genderOf(Loader& loader, const GuideSeat& seat);

// A node of an animation file at `at` under `parent`, its timeline played once from frame 0 (or
// looping), removed after `seconds` (never when 0). A missing file gives an empty node.
engine::NodePtr playTimelineNode(engine::Node& parent, std::string_view file, engine::Vec2 at, double seconds,
                                 bool loop = false);

// The visible screen's centre.
engine::Vec2 screenCentre();

} // namespace guide
} // namespace TrelMoor

namespace TrelMoor {

class GuideGamePlayAnim;

// The scene that holds the tutorial's views answers their animation layer.
class GuideAniHost {
public:
    virtual ~GuideAniHost() = default;
    virtual std::shared_ptr<GuideGamePlayAnim> getAniLayer() const = 0;
};

namespace guide {
// The animation layer of the scene (or nearest ancestor) that holds `node`; null when none.
std::shared_ptr<GuideGamePlayAnim> aniLayerOf(const engine::Node& node);
} // namespace guide

} // namespace TrelMoor
