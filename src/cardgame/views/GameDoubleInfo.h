// The multiplier breakdown of a hand: the common multiplier times the player's own times the
// opponents' average makes the total. It turns the doubling vote's result into the total shown
// on the player's seat and, for a result that comes live, into the multiplier history's rows.
// Hidden until the seat's multiplier is tapped; a touch on it hides it again.
#pragma once

#include "cardgame/views/GameEventPayloads.h"

#include "hall/common/WindowBase.h"

#include <array>
#include <memory>
#include <string>

namespace engine {
class Text;
}

namespace TrelMoor {

class GameData;
class Loader;

class GameDoubleInfo : public hall::WindowBase<engine::Layer> {
public:
    static constexpr const char* kModuleName = "TrelMoor.views.GameDoubleInfo";
    static constexpr const char* kLayout = "TrelMoor/ui/GameDoubleInfo.csb";

    GameDoubleInfo(Key key, Loader& loader);
    static std::shared_ptr<GameDoubleInfo> create(Loader& loader);

    // A multiplier as the panel writes it: whole values without decimals (1.5 stays 1.5).
    static std::string timesText(double times);

protected:
    void onCreate() override;

private:
    void onResultTimeInfo(const BusPayload::DoubleInfo& p);
    void show(double common, double mine, double other, double total);

    std::shared_ptr<GameData> _data;
    engine::NodePtr _panel;
    std::array<std::shared_ptr<engine::Text>, 4> _texts{};
    bool _announced = false;
};

} // namespace TrelMoor
