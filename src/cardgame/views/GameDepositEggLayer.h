// The wager offer after a hand: the cost of a wager card for the next hand drops in from the top;
// the player pays it, or, without the wealth for it, goes to recharge, or leaves it for next time.
#pragma once

#include "cardgame/views/GameEventPayloads.h"

#include "hall/common/WindowBase.h"

#include <memory>
#include <optional>

namespace engine {
class Widget;
}

namespace TrelMoor {

class GameData;
class Loader;

class GameDepositEggLayer : public hall::WindowBase<engine::Layer> {
public:
    static constexpr const char* kModuleName = "TrelMoor.views.GameDepositEggLayer";
    static constexpr const char* kLayout = "TrelMoor/ui/DepositEgg.csb";
    static constexpr double kShowDelay = 0.8;
    static constexpr double kDropSeconds = 0.5;
    static constexpr double kCloseDelay = 0.8;
    // The buttons stand this far left (next time) and right (pay, recharge) of the centre.
    static constexpr float kButtonOffset = 215.3f;
    static constexpr int kRechargeZ = 1;

    GameDepositEggLayer(Key key, Loader& loader, std::optional<BusPayload::PriceItem> offer);
    // `offer`: {cost, tool id}; none shows the offer without a cost.
    static std::shared_ptr<GameDepositEggLayer> create(Loader& loader, const BusPayload::PriceItem* offer);

protected:
    void onCreate() override;

private:
    void showOffer();
    void pay();
    void recharge();
    int64_t spendableWealth() const;

    std::shared_ptr<GameData> _data;
    std::optional<BusPayload::PriceItem> _offer;
    engine::NodePtr _panel;
    std::shared_ptr<engine::Widget> _next, _get, _devote;
    bool _paid = false;
};

} // namespace TrelMoor
