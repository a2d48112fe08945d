// The holder of the in-game broadcast ticker at the top of the table: a small button that opens
// the ticker panel, and the panel, which shows itself while a message scrolls.
#pragma once

#include "engine/nodes/Node.h"

#include <memory>

namespace engine {
class Widget;
}

namespace TrelMoor {

class Loader;

class TrumpNode : public engine::Node {
public:
    static constexpr const char* kLayout = "TrelMoor/ui/trump_node.csb";
    static constexpr const char* kTicker = "TrelMoor.views.plaza.GameTrumpetLayer";
    // The ticker panel's width as a part of the screen width.
    static constexpr float kTickerWidth = 0.6457f;
    static constexpr float kClearOfTopSeat = 230; // points the ticker sits right of the centre line

    static std::shared_ptr<TrumpNode> create(Loader& loader);

    const std::shared_ptr<engine::Widget>& button() const { return _button; }
    const engine::NodePtr& ticker() const { return _ticker; }

protected:
    TrumpNode() = default;

private:
    void build(Loader& loader);
    void onShowTicker(bool shown);

    std::shared_ptr<engine::Widget> _button;
    engine::NodePtr _ticker;
};

} // namespace TrelMoor
