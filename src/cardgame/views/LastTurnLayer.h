// The previous trick, opened from the table menu: the four plays with their seats' card frames,
// the winner's flag on the row of the seat that leads now and the first-lead mark on the seat that
// led it. Built complete from the store; a tap anywhere closes it.
#pragma once

#include "hall/common/WindowBase.h"

#include <array>
#include <memory>

namespace TrelMoor {

class CardView;
class Loader;

class LastTurnLayer : public hall::WindowBase<engine::Layer> {
public:
    static constexpr const char* kLayout = "TrelMoor/ui/last_turn_layer.csb";

    static std::shared_ptr<LastTurnLayer> create(Loader& loader);
    LastTurnLayer(Key key, Loader& loader);

    // The card row of a seat view 1 to 4; null otherwise.
    std::shared_ptr<CardView> rowOf(int view) const;
    // The layout's first-lead mark of a seat view; null when missing.
    engine::NodePtr firstOutMark(int view) const;

protected:
    void onCreate() override;

private:
    Loader& _loader;
    std::array<std::shared_ptr<CardView>, 4> _rows;
    std::array<engine::NodePtr, 4> _firstOut;
};

} // namespace TrelMoor
