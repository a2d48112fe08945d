// The achievement toast at the table: when the player completes an achievement, its icon, name
// and reward count slide in from the right edge, stay three seconds and slide out again.
#pragma once

#include "cardgame/views/GameEventPayloads.h"

#include "hall/common/WindowBase.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <optional>
#include <string>

namespace TrelMoor {

class GameAchLayer : public hall::WindowBase<engine::Layer> {
public:
    static constexpr const char* kModuleName = "TrelMoor.views.GameAchLayer";
    static constexpr const char* kLayout = "TrelMoor/ui/GameAchLayer.csb";
    static constexpr double kSlideSeconds = 0.4;
    static constexpr double kStaySeconds = 3;
    // The toast's x beyond the right edge (out) and inside it (shown), from the screen width.
    static constexpr float kOutBeyond = 320;
    static constexpr float kInFromRight = 315;

    // What the toast shows of an achievement answer; none without an "Achievement".
    struct Toast {
        int64_t id = 0;
        std::string name;
        std::optional<int64_t> count;
    };
    static std::optional<Toast> readAchievement(const nlohmann::json& data);

    explicit GameAchLayer(Key key);
    static std::shared_ptr<GameAchLayer> create();

protected:
    void onCreate() override;

private:
    void show(const Toast& toast);

    engine::NodePtr _toast, _icon, _count, _name, _fileNode;
};

} // namespace TrelMoor
