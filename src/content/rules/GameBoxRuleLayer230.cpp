/*
 * Runs a rule page whose choices live in the process-wide g_choices, not in the page. setUp binds
 * each group, taking its choice from the user defaults, and then shows the cost. A tap goes
 * through choose, which records the choice, redraws the group's boxes, stores the value and
 * refreshes the cost when it depends on that group. Choices are 1-based throughout, so table
 * lookups subtract one, and getCreateBoxInfo reads the choices and not the boxes.
 */
#include "content/rules/GameBoxRuleLayer230.h"

#include <algorithm>
#include <exception>

#include "engine/platform/UserDefault.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/Text.h"
#include "hall/common/HallLog.h"
#include "host/HostObjects.h"
#include "host/Myself.h"

namespace content {

namespace {

// One rule group: its stored key, its boxes and its default. The play option is one box whose
// stored value is its choice ("1" clear, "2" ticked), not a box name.
struct GroupRule {
    const char* key;
    std::array<const char*, 3> boxes;
    // The number of choices, not of boxes: the play option has two choices on one box.
    int count;
    // Has to be one of the group's own values, because bindGroup falls back on it and uses the
    // index found without another check.
    const char* defaultValue;
    bool oneBox;
};

// Rows follow the order of the Group enum, which is used to index them.
constexpr GroupRule kGroups[] = {
    {"MAIN_CARD", {"main_checkBox_0", "main_checkBox_1", "main_checkBox_2"}, 3, "main_checkBox_0", false},
    {"MODEL", {"model_checkBox_1", "model_checkBox_2", nullptr}, 2, "model_checkBox_1", false},
    {"ROUND", {"round_checkBox_1", "round_checkBox_2", "round_checkBox_3"}, 3, "round_checkBox_3", false},
    {"SHULFF_CARD", {"play_checkBox", nullptr, nullptr}, 2, "1", true},
    {"PAY", {"fee_checkBox_1", "fee_checkBox_2", nullptr}, 2, "fee_checkBox_1", false},
};

// Indexed by choice minus one, and not a plain count: the third choice gives mode 3.
constexpr int kMainCardMode[] = {0, 1, 3};
constexpr int64_t kRounds[] = {4, 8, 12};
// Both cost tables run parallel to kRounds: 8 deals cost 3 for each player or 12 for the owner.
constexpr int64_t kCostEveryPlayer[] = {2, 3, 4};
constexpr int64_t kCostOwner[] = {8, 12, 16};
constexpr engine::Color4B kGreen{71, 191, 60, 255};
constexpr engine::Color4B kRed{255, 64, 64, 255};

// Holds first choices only until a page is set up; bindGroup then replaces each entry with the
// stored or default one.
GameBoxRuleLayer230::Choices g_choices = {1, 1, 1, 1, 1};

// Gives the text stored for a 1-based choice: choice 3 of ROUND is "round_checkBox_3", choice 2 of
// the play option is "2". The index must lie between 1 and the group's count, since it is not
// checked here.
std::string valueOf(int group, int index)
{
    const GroupRule& setup = kGroups[group];
    return setup.oneBox ? std::to_string(index) : setup.boxes[static_cast<size_t>(index - 1)];
}

// The choice a stored value names; 0 for none.
int indexOf(int group, const std::string& value)
{
    for (int i = 1; i <= kGroups[group].count; ++i)
        if (valueOf(group, i) == value)
            return i;
    return 0;
}

// The clamp keeps the result usable as a table index after one is subtracted.
int choiceOf(int group) { return std::clamp(g_choices[static_cast<size_t>(group)], 1, kGroups[group].count); }

// Written and flushed only when it differs from what is stored (the default while nothing is).
void store(int group, const std::string& value)
{
    auto& defaults = engine::UserDefault::instance();
    const std::string stored = defaults.getStringForKey(kGroups[group].key, kGroups[group].defaultValue);
    if (value.empty() || stored.empty() || value == stored)
        return;
    defaults.setStringForKey(kGroups[group].key, value);
    defaults.flush();
}

} // namespace

GameBoxRuleLayer230::GameBoxRuleLayer230(Key)
    : WindowBase("GameBoxRuleLayer230")
{
}

std::shared_ptr<GameBoxRuleLayer230> GameBoxRuleLayer230::create() { return make<GameBoxRuleLayer230>(); }

const GameBoxRuleLayer230::Choices& GameBoxRuleLayer230::choices() { return g_choices; }

void GameBoxRuleLayer230::resetChoices() { g_choices = {1, 1, 1, 1, 1}; }

void GameBoxRuleLayer230::onCreate()
{
    // A part of the create dialog: its touches and back key are the dialog's.
    setTouchEnabled(false);
    setKeyboardEnabled(false);
    // An exception ends the set-up but not the page: groups bound before it keep working, and
    // getCreateBoxInfo can still answer from g_choices.
    try {
        setUp();
    } catch (const std::exception& error) {
        hall::hallWarn(std::string("GameBoxRuleLayer230: set-up stopped: ") + error.what());
    }
}

void GameBoxRuleLayer230::setUp()
{
    loadLayout(kLayout);
    if (!hasLayout())
        return;
    // All groups are bound before the cost is shown, because updateCost reads the round and
    // payment choices set here.
    for (int group = 0; group < kGroupCount; ++group)
        bindGroup(group);
    m_cost = find<engine::Text>("setting_bg/gem_label");
    updateCost();
}

void GameBoxRuleLayer230::bindGroup(int group)
{
    const GroupRule& setup = kGroups[group];
    const int boxes = setup.oneBox ? 1 : setup.count;
    for (int i = 0; i < boxes; ++i) {
        auto box = find<engine::CheckBox>(std::string("setting_bg/") + setup.boxes[static_cast<size_t>(i)]);
        // A missing box is kept as null, which showChoice skips; the group's choice still works
        // without it.
        m_boxes[static_cast<size_t>(group)][static_cast<size_t>(i)] = box;
        if (!box)
            continue;
        box->addEventListener([this, group, index = i + 1](engine::CheckBox& sender, engine::CheckBox::EventType type) {
            const bool selected = type == engine::CheckBox::EventType::Selected;
            // The single box stands for both choices, so ticking and clearing it are both real
            // changes, unlike in the other groups.
            if (kGroups[group].oneBox)
                choose(group, selected ? 2 : 1);
            else if (selected)
                choose(group, index);
            else if (choiceOf(group) == index)
                sender.setSelected(true); // the chosen box stays chosen
        });
    }
    // A stored value that names no choice of the group reads as the group's default.
    int index = indexOf(group, engine::UserDefault::instance().getStringForKey(setup.key, setup.defaultValue));
    if (index == 0)
        index = indexOf(group, setup.defaultValue);
    // Set before showChoice, which reads the choice back from g_choices.
    g_choices[static_cast<size_t>(group)] = index;
    showChoice(group);
    // Writes the default over a stored value that named no choice; a valid one is already equal
    // and is not written again.
    store(group, valueOf(group, index));
}

void GameBoxRuleLayer230::choose(int group, int index)
{
    g_choices[static_cast<size_t>(group)] = index;
    showChoice(group);
    store(group, valueOf(group, index));
    // Only the number of deals and the payment enter the price.
    if (group == kRound || group == kPay)
        updateCost();
}

void GameBoxRuleLayer230::showChoice(int group)
{
    const int chosen = choiceOf(group);
    const auto& boxes = m_boxes[static_cast<size_t>(group)];
    if (kGroups[group].oneBox) {
        if (boxes[0])
            boxes[0]->setSelected(chosen == 2);
        return;
    }
    // Every box of the group is set, so the previously chosen one is cleared in the same pass.
    for (int i = 0; i < kGroups[group].count; ++i)
        if (const auto& box = boxes[static_cast<size_t>(i)])
            box->setSelected(i + 1 == chosen);
}

// Works from its arguments alone, without page or host. With free false, round choice 2 and
// payment choice 2 the cost is 12: 10 diamonds give the short text, while 12 are enough and give
// "12".
GameBoxRuleLayer230::Cost GameBoxRuleLayer230::costOf(bool free, int roundChoice, int payChoice, int64_t diamonds)
{
    if (free)
        return {kFreeText, true};
    // Out-of-range rounds are pulled to the nearest end: 0 reads as the first and 9 as the third.
    const auto round = static_cast<size_t>(std::clamp(roundChoice, 1, 3) - 1);
    const int64_t cost = payChoice == 1 ? kCostEveryPlayer[round] : kCostOwner[round];
    if (diamonds < cost)
        return {kShortText, false};
    return {std::to_string(cost), true};
}

void GameBoxRuleLayer230::updateCost()
{
    // The label is null when the layout lacks it or when set-up ended before finding it.
    if (!m_cost)
        return;
    // While tables are free the balance is not read; the 0 passed instead does no harm, because
    // costOf returns before comparing it.
    const int64_t diamonds = kFreeOfCharge || !host::hostExists() ? 0 : host::theMyself().GetDiamond();
    const Cost cost = costOf(kFreeOfCharge, choiceOf(kRound), choiceOf(kPay), diamonds);
    m_cost->setString(cost.text);
    m_cost->setTextColor(cost.enough ? kGreen : kRed);
}

hall::GameBoxCreateInfo GameBoxRuleLayer230::getCreateBoxInfo()
{
    hall::GameBoxCreateInfo info;
    info.boxRound = kRounds[choiceOf(kRound) - 1];
    info.baseScore = 1;
    info.duration = 0;
    // The first payment choice, priced by the each-player table, is sent as 1 and the owner's as
    // 0.
    info.payRule = choiceOf(kPay) == 1 ? 1 : 0;
    // Main card choice 3, model 1, play 2 and payment 1 give
    // "chaoDiMode=0,mainCardMode=3,playShulffCard=1,PayRule=1".
    info.options = "chaoDiMode=" + std::to_string(choiceOf(kModel) - 1) +
                   ",mainCardMode=" + std::to_string(kMainCardMode[choiceOf(kMainCard) - 1]) +
                   ",playShulffCard=" + std::to_string(choiceOf(kPlay) - 1) + ",PayRule=" + std::to_string(info.payRule);
    hall::hallLog("GameBoxRuleLayer230: boxRound=" + std::to_string(info.boxRound) + " baseScore=1 options=" +
                  info.options + " duration=0 payRule=" + std::to_string(info.payRule));
    return info;
}

} // namespace content
