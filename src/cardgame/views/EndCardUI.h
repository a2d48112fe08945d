// The bottom as it lies after the deal, with its multiplier and the points it adds, for 3 s. When
// it leaves the scene, for any reason, it asks for the hand result and says it has gone.
#pragma once

#include "cardgame/views/GameEventPayloads.h"

#include "engine/nodes/Layer.h"

#include <memory>

namespace TrelMoor {

class CardView;
class Loader;

class EndCardUI : public engine::Layer {
public:
    static constexpr const char* kLayout = "TrelMoor/ui/EndCardUI.csb";
    static constexpr double kShowSeconds = 3;
    static constexpr float kCardStep = 50;

    // The card table's argument {result}; none shows an empty bottom.
    static std::shared_ptr<EndCardUI> create(Loader& loader, const DealResultData* result);

    const std::shared_ptr<CardView>& row() const { return _row; }

    void onEnter() override;
    void onExit() override;

protected:
    EndCardUI() = default;

private:
    void build(Loader& loader, const DealResultData& result);

    engine::NodePtr _root;
    std::shared_ptr<CardView> _row;
    bool _left = false;
};

} // namespace TrelMoor
