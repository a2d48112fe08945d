// The tutorial's trump-call panel, on the table panel's layout: it counts the player's cards per
// suit while they arrive, and only its spades button can ever be pressed, once, after the card
// table enabled it. The press is the player's call: the call voice and animation, then
// E_EVENT_GUIDE_3. Made and removed by the tutorial card table; the node is named JiaoZhuUI.
#pragma once

#include "hall/common/WindowBase.h"

#include "cardgame/conf/Card.h"

#include "engine/base/Vec2.h"

#include <array>
#include <memory>
#include <optional>

namespace engine {
class Widget;
}

namespace TrelMoor {

class Loader;

class GuideJiaoZhuUI : public hall::WindowBase<engine::Layer> {
public:
    static constexpr const char* kLayout = "TrelMoor/ui/JiaoZhuUI.csb";
    static constexpr int kButtons = 8; // 0 cancel, 1-6 the call colours, 7 give up
    static constexpr int kSpades = 4;
    static constexpr double kCallAnimSeconds = 0.8;

    GuideJiaoZhuUI(Key key, Loader& loader);
    static std::shared_ptr<GuideJiaoZhuUI> create(Loader& loader);

    // Enables or disables button `index` and, above 0, its background.
    void freshUI(bool enable, int index);
    // The four suit counts, rank-2 cards left out.
    void freshCardsCnt(const CardList& cards);
    // World position of button `index`; none without it.
    std::optional<engine::Vec2> getUIPos(int index) const;

    // --- what the player sees ---
    engine::Widget* button(int index) const;
    engine::Widget* background(int index) const;
    bool isEnabled(int index) const;

protected:
    void onCreate() override;

private:
    void onJiaoZhu();

    Loader& m_loader;
    std::array<std::shared_ptr<engine::Widget>, kButtons> m_buttons{};
    std::array<std::shared_ptr<engine::Widget>, kButtons> m_backs{};
};

} // namespace TrelMoor
