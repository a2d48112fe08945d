// Game 225's private-table rule page: a base-score and a spring group of check boxes and the
// cost label with its tip mark. Its choices belong to the page and start at the first boxes.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "hall/common/WindowBase.h"
#include "hall/common/HallScreens.h"

namespace engine {
class CheckBox;
}

namespace content {

class GameBoxRuleLayer225 : public hall::WindowBase<engine::Layer>, public hall::GameBoxRuleLayerScreen {
public:
    static constexpr const char* kLayout = "rules/uibehave_3/game_box_rule_225";

    explicit GameBoxRuleLayer225(Key key);
    static std::shared_ptr<GameBoxRuleLayer225> create();

    hall::GameBoxCreateInfo getCreateBoxInfo() override;

    int64_t baseScore() const { return m_values[0]; }
    int64_t spring() const { return m_values[1]; }

protected:
    void onCreate() override;

private:
    void bindGroup(size_t group);
    void choose(size_t group, size_t index);
    void showCost();

    // Base score, spring value.
    std::array<int64_t, 2> m_values = {1, 100};
    std::array<size_t, 2> m_chosen = {0, 0};
    std::array<std::array<std::shared_ptr<engine::CheckBox>, 3>, 2> m_boxes;
};

} // namespace content
