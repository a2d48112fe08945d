// The table's props layer: draws every interactive prop the server reports as landed, flying
// from the thrower's seat to the target's, and counts the hits on each seat; hits that follow
// each other within five seconds show a rising count beside the seat.
#pragma once

#include "cardgame/views/GameEventPayloads.h"

#include "hall/common/WindowBase.h"

#include <array>
#include <memory>

namespace engine {
class TextAtlas;
}

namespace TrelMoor {

class Loader;
class PropConfig;
class PropState;
struct TrelMoorTable;

class PropLayer : public hall::WindowBase<engine::Layer> {
public:
    static constexpr const char* kModuleName = "TrelMoor.views.PropLayer";
    static constexpr const char* kLayout = "TrelMoor/ui/prop_layer.csb";
    static constexpr double kHitSeconds = 5;
    static constexpr double kCountSeconds = 2;
    static constexpr float kCountRise = 35;
    static constexpr engine::Vec2 kCountAt{60, -35};

    PropLayer(Key key, Loader& loader);
    static std::shared_ptr<PropLayer> create(Loader& loader);

    const engine::NodePtr& flights() const { return m_flights; }

protected:
    void onCreate() override;
    void onExit() override;

private:
    PropConfig* props() const;
    void onLanded(const BusPayload::InteractiveItem2& landing);
    void countHit(uint16_t view);
    void showCount(uint16_t view, int count);
    // A seat's anchor in the flights' space.
    engine::Vec2 seatPoint(uint16_t view) const;

    std::shared_ptr<PropState> m_state;
    std::shared_ptr<TrelMoorTable> m_table;
    std::array<engine::NodePtr, 4> m_seats{};
    std::array<std::shared_ptr<engine::TextAtlas>, 4> m_counts{};
    engine::NodePtr m_flights;
};

} // namespace TrelMoor
