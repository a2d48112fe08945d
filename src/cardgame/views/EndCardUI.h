// The bottom as it lies after the deal, with its multiplier and the points it adds, for 3 s. When
// it leaves the scene, for any reason, it asks for the hand result and says it has gone.
#pragma once

#include "cardgame/views/GameEventPayloads.h"

#include "hall/common/WindowBase.h"

#include <memory>

namespace TrelMoor {

class CardView;
class Loader;

class EndCardUI : public hall::WindowBase<engine::Layer> {
public:
    static constexpr const char* kLayout = "TrelMoor/ui/EndCardUI.csb";
    static constexpr double kShowSeconds = 3;
    static constexpr float kCardStep = 50;

    // The card table's argument {result}; none shows an empty bottom.
    static std::shared_ptr<EndCardUI> create(Loader& loader, const DealResultData* result);
    EndCardUI(Key key, Loader& loader, DealResultData result);

    const std::shared_ptr<CardView>& row() const { return _row; }

    void onEnter() override;
    void onExit() override;

protected:
    void onCreate() override;

private:
    Loader& _loader;
    DealResultData _result;
    std::shared_ptr<CardView> _row;
    bool _left = false;
};

} // namespace TrelMoor
