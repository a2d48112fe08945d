// The card game's private-table rule page, inside the create dialog: one row of check boxes per
// rule group (trump level mode, bottom re-grab, deals, play option, payment) and the table's
// cost. The current choice of each group is kept for the whole process, shared by every page;
// the player's last choices are stored in the user defaults and each new page starts from them.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "hall/common/WindowBase.h"
#include "hall/common/HallScreens.h"

namespace engine {
class CheckBox;
class Text;
} // namespace engine

namespace content {

class GameBoxRuleLayer230 : public hall::WindowBase<engine::Layer>, public hall::GameBoxRuleLayerScreen {
public:
    static constexpr const char* kLayout = "rules/uibehave_3/game_box_rule_230";
    // Private tables are free for now: the cost label says so whatever the choices.
    static constexpr bool kFreeOfCharge = true;
    static constexpr const char* kFreeText = "限时免费";
    static constexpr const char* kShortText = "钻石不足";

    // The rule groups, in set-up order.
    enum Group { kMainCard, kModel, kRound, kPlay, kPay, kGroupCount };
    // Each group's current choice, 1-based, for the whole process.
    using Choices = std::array<int, kGroupCount>;

    explicit GameBoxRuleLayer230(Key key);
    static std::shared_ptr<GameBoxRuleLayer230> create();

    hall::GameBoxCreateInfo getCreateBoxInfo() override;

    static const Choices& choices();
    // Back to the choices before any page was set up (every group at its first box).
    static void resetChoices();
    // The cost label's text and whether it reads as enough (green) or short (red).
    struct Cost {
        std::string text;
        bool enough;
    };
    static Cost costOf(bool free, int roundChoice, int payChoice, int64_t diamonds);

protected:
    void onCreate() override;

private:
    void setUp();
    void bindGroup(int group);
    void choose(int group, int index);
    void showChoice(int group);
    void updateCost();

    std::array<std::array<std::shared_ptr<engine::CheckBox>, 3>, kGroupCount> m_boxes;
    std::shared_ptr<engine::Text> m_cost;
};

} // namespace content
