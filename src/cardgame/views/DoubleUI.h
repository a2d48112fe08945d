// The doubling panel: no double, double, or super double with the super-double card. Which
// buttons work follows the player's wealth, the least doubling wealth and the cards held; a
// player without the card who can afford one buys it first and doubles once the purchase is
// confirmed. It answers through the table client; the card table removes it when the vote
// moves on.
#pragma once

#include "hall/common/WindowBase.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace engine {
class Widget;
}

namespace TrelMoor {

class GameData;

class DoubleUI : public hall::WindowBase<engine::Layer> {
public:
    static constexpr const char* kLayout = "TrelMoor/ui/DoubleUI.csb";
    static constexpr uint32_t kSuperDoubleCard = 34;
    // `_buyToolsState` of a purchase this panel started.
    static constexpr int kBuyToolsState = 2;

    static std::shared_ptr<DoubleUI> create(std::shared_ptr<GameData> data);
    DoubleUI(Key key, std::shared_ptr<GameData> data);

    void onNoDouble();
    void onDouble();
    void onSuperDouble();

    // The player holds no super-double card but may buy one: the super button buys first.
    bool buyFirst() const { return _buyFirst; }

protected:
    void onCreate() override;
    void onEnter() override;

private:
    void showPrice();
    void showCount(uint32_t count);
    void applyButtonRule(uint32_t count);
    void onBuyItem(int64_t code);

    bool inDoublingScene() const;
    void sendSuperDouble();
    void playVoice(std::string_view name) const;

    std::shared_ptr<GameData> _data;
    bool _buyFirst = false;
    // Neither doubling is open to the player: the no-double answer goes out once on screen.
    bool _declineOnEnter = false;
};

} // namespace TrelMoor
