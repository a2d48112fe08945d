// The small banner that shows a text posted with EVENT_SHOW_TIP: it rises, stays, fades and goes.
#pragma once

#include "engine/nodes/Node.h"

#include <memory>
#include <string>

namespace engine {
class ImageView;
class Text;
} // namespace engine

namespace TrelMoor {

class GameStatusTip : public engine::Node {
public:
    static constexpr const char* kLayout = "TrelMoor/ui/GameStatusTip.csb";
    static constexpr float kWiderThanText = 250;
    static constexpr float kIconX = 70;
    static constexpr float kRise = 140;
    static constexpr double kRiseSeconds = 0.4;
    static constexpr double kStaySeconds = 1.5;
    static constexpr double kFadeSeconds = 1.0;
    static constexpr double kGoneAfterSeconds = 1.0;

    static std::shared_ptr<GameStatusTip> create();

    // Shows the text and runs the banner's whole life, ending in its removal.
    void showTip(const std::string& text);

    const std::shared_ptr<engine::ImageView>& background() const { return _background; }
    const std::shared_ptr<engine::Text>& label() const { return _label; }

protected:
    GameStatusTip() = default;

private:
    void build();

    engine::NodePtr _root;
    std::shared_ptr<engine::ImageView> _background;
    std::shared_ptr<engine::Text> _label;
    std::shared_ptr<engine::Node> _icon;
};

} // namespace TrelMoor
