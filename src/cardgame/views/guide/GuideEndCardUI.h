// The tutorial's bottom-card panel, on the table panel's layout: the eight buried cards face up
// and that the bottom was kept (no points, no multiplier).
#pragma once

#include "hall/common/WindowBase.h"

#include <memory>

namespace TrelMoor {

class CardView;
class Loader;

class GuideEndCardUI : public hall::WindowBase<engine::Layer> {
public:
    static constexpr const char* kLayout = "TrelMoor/ui/EndCardUI.csb";
    static constexpr float kCardStep = 50;

    GuideEndCardUI(Key key, Loader& loader);
    static std::shared_ptr<GuideEndCardUI> create(Loader& loader);

    // Fills and shows the panel.
    void resetUI();

    const std::shared_ptr<CardView>& cards() const { return m_cards; }
    engine::NodePtr widget(const char* path) { return find(path); }

protected:
    void onCreate() override;

private:
    void setCards();

    Loader& m_loader;
    std::shared_ptr<CardView> m_cards;
};

} // namespace TrelMoor
