// The tutorial's seat bar, on the table seat layer's layout: the player and the three bots of
// the script with head picture, short name and currency, the multiplier 1 on the player's seat,
// and after the spade call the declarer mark and the spade 2 over the player's head.
#pragma once

#include "hall/common/WindowBase.h"

#include "engine/base/Vec2.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace TrelMoor {

class CardView;
class Loader;

class GuidePlayersLayer : public hall::WindowBase<engine::Layer> {
public:
    static constexpr const char* kLayout = "TrelMoor/ui/PlayersLayer.csb";
    static constexpr const char* kWanImage = "TrelMoor/images/player/jinbishuzi_wan.png";
    static constexpr const char* kYiImage = "TrelMoor/images/player/jinbishuzi_yi.png";
    static constexpr uint8_t kCallCard = 66; // the spade 2

    // A seat's currency: the text and its unit (0 none, 1 ten thousand, 2 a hundred million).
    struct Currency {
        std::string text;
        int unit = 0;
        bool operator==(const Currency&) const = default;
    };
    static Currency currencyText(int64_t wealth);

    GuidePlayersLayer(Key key, Loader& loader);
    static std::shared_ptr<GuidePlayersLayer> create(Loader& loader);

    // World positions of the four head pictures, by view 1 to 4 (index 0 unused).
    std::array<engine::Vec2, 5> getHeaderPos() const;

    // --- what the player sees ---
    engine::NodePtr seatWidget(int view, const std::string& name) const;
    const std::shared_ptr<CardView>& callCards() const { return m_callCards; }

protected:
    void onCreate() override;

private:
    void updateUser();
    void showSeat(int view);
    void showCurrency(int view, int64_t wealth);
    void onGuide3();
    void showCallCards();

    Loader& m_loader;
    std::array<engine::NodePtr, 5> m_panels{};
    std::shared_ptr<CardView> m_callCards;
};

} // namespace TrelMoor
