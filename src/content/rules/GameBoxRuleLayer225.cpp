/*
 * Runs a rule page of two check box groups in which one box per group counts as chosen. onCreate
 * loads the layout, binds both groups and shows the cost; later taps go through choose, which
 * updates m_chosen and m_values, and getCreateBoxInfo builds the table's settings from those
 * values.
 */
#include "content/rules/GameBoxRuleLayer225.h"

#include "engine/ui/CheckBox.h"
#include "engine/ui/Text.h"
#include "hall/common/HallLog.h"
#include "host/HostObjects.h"
#include "host/Myself.h"

namespace content {

namespace {

struct GroupRule {
    const char* prefix; // boxes <prefix>1 to <prefix>3
    std::array<int64_t, 3> values;
};

// The row number is the group index into m_values, m_chosen and m_boxes. The first value of each
// row has to equal the initial m_values, 1 and 100, because bindGroup ticks the first box without
// calling choose.
constexpr GroupRule kGroups[] = {{"score_checkBox_", {1, 2, 5}}, {"spring_checkBox_", {100, 200, 2}}};
constexpr engine::Color4B kGreen{71, 191, 60, 255};
constexpr engine::Color4B kRed{255, 64, 64, 255};

} // namespace

GameBoxRuleLayer225::GameBoxRuleLayer225(Key)
    : WindowBase("GameBoxRuleLayer225")
{
}

std::shared_ptr<GameBoxRuleLayer225> GameBoxRuleLayer225::create() { return make<GameBoxRuleLayer225>(); }

void GameBoxRuleLayer225::onCreate()
{
    setTouchEnabled(false);
    setKeyboardEnabled(false);
    loadLayout(kLayout);
    if (!hasLayout())
        return;
    for (size_t group = 0; group < m_boxes.size(); ++group)
        bindGroup(group);
    showCost();
}

void GameBoxRuleLayer225::bindGroup(size_t group)
{
    for (size_t i = 0; i < 3; ++i) {
        auto box = find<engine::CheckBox>("setting_bg/" + std::string(kGroups[group].prefix) + std::to_string(i + 1));
        m_boxes[group][i] = box;
        if (!box)
            continue;
        box->setSelected(i == 0);
        box->addEventListener([this, group, i](engine::CheckBox& sender, engine::CheckBox::EventType type) {
            if (type == engine::CheckBox::EventType::Selected)
                choose(group, i);
            else if (m_chosen[group] == i)
                sender.setSelected(true); // the chosen box stays chosen
        });
    }
}

void GameBoxRuleLayer225::choose(size_t group, size_t index)
{
    // m_chosen still holds the old index here, so the old box is cleared before it is overwritten.
    // Going from the first score box to the third clears box 0, then sets m_chosen[0] to 2 and
    // m_values[0] to 5.
    if (auto previous = m_boxes[group][m_chosen[group]]; previous && m_chosen[group] != index)
        previous->setSelected(false);
    m_chosen[group] = index;
    m_values[group] = kGroups[group].values[index];
}

void GameBoxRuleLayer225::showCost()
{
    // Without a host there is no balance to read, and the cost counts as covered.
    const bool enough = !host::hostExists() || host::theMyself().GetDiamond() >= 0;
    if (auto cost = find<engine::Text>("setting_bg/gem_label")) {
        cost->setString("限时免费");
        cost->setTextColor(enough ? kGreen : kRed);
    }
    if (auto tip = find("setting_bg/tip_img"))
        tip->setVisible(!enough);
}

hall::GameBoxCreateInfo GameBoxRuleLayer225::getCreateBoxInfo()
{
    hall::GameBoxCreateInfo info;
    info.boxRound = 1;
    info.baseScore = m_values[0];
    info.duration = 0;
    info.payRule = 0;
    // The second score box with the third spring box gives "JiShu=2,QuanGuan=2,Cost=0,BoxRound=1".
    info.options = "JiShu=" + std::to_string(m_values[0]) + ",QuanGuan=" + std::to_string(m_values[1]) + ",Cost=0,BoxRound=1";
    return info;
}

} // namespace content
