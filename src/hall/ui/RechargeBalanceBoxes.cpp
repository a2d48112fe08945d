/*
 * Binds three named panels to the player's live amounts and redraws them on request or after a
 * user update. One table gives each box its node names, its update field and the getter for its
 * amount, so the methods share the same code. The panels are looked up once, at construction, and
 * a missing one stays null, which the methods check for.
 */
#include "hall/ui/RechargeBalanceBoxes.h"

#include "engine/ui/TextAtlas.h"
#include "hall/mgrs/GameClientLibUtil.h"
#include "hall/common/HallLog.h"
#include "hall/config/ServiceString.h"
#include "host/HostObjects.h"

namespace hall {

namespace {

namespace UpdateDefine = ServiceString::UpdateDefine;

struct BoxSpec {
    const char* panel;
    const char* atlas;
    int field;
    int64_t (*amount)();
};

// Indexed by Box, so the rows must keep the enum's order: wealth, diamond, ZC.
const BoxSpec kBoxes[] = {
    {"wealth_panel", "wealth_atlas", UpdateDefine::USER_FIELD_WEALTH, [] { return host::theMyself().GetWealth(); }},
    {"diamond_panel", "diamond_atlas", UpdateDefine::USER_FIELD_DIAMOND, [] { return host::theMyself().GetDiamond(); }},
    {"zc_panel", "zc_atlas", UpdateDefine::USER_FIELD_GOLD, [] { return host::theMyself().GetGold(); }},
};

} // namespace

RechargeBalanceBoxes::RechargeBalanceBoxes(const engine::NodePtr& root)
{
    for (size_t i = 0; i < m_panels.size(); ++i) {
        m_panels[i] = root ? root->findDescendantByName(kBoxes[i].panel) : nullptr;
        if (!m_panels[i])
            hallWarn(std::string("error: no balance box \"") + kBoxes[i].panel + "\"");
    }
}

void RechargeBalanceBoxes::setShown(Box box, bool shown)
{
    if (m_panels[box])
        m_panels[box]->setVisible(shown);
}

bool RechargeBalanceBoxes::isShown(Box box) const { return m_panels[box] && m_panels[box]->isVisible(); }

void RechargeBalanceBoxes::refresh(Box box)
{
    const auto& panel = m_panels[box];
    if (!panel)
        return;
    const auto shown = GameClientLibUtil::wealthConvertion(kBoxes[box].amount());
    auto atlas = std::dynamic_pointer_cast<engine::TextAtlas>(panel->findDescendantByName(kBoxes[box].atlas));
    if (atlas)
        atlas->setString(shown.text());
    // The mark stands right after the amount.
    for (const auto& [name, unit] : {std::pair{"wan_img", 0}, std::pair{"yi_img", 1}})
        if (auto mark = panel->findDescendantByName(name)) {
            // Unit 0 shows wan_img, 1 shows yi_img, and another value hides both.
            mark->setVisible(shown.unit == unit);
            // Positions compare only under the same parent. If the amount ends at 120 and the mark
            // is 30 wide with anchor 0.5, x becomes 135 and its left edge meets the amount. The
            // amount's text must be set first, as it decides that end.
            if (atlas && mark->getParent() == atlas->getParent())
                mark->setPositionX(atlas->getBoundingBox().maxX() + mark->getContentSize().width * mark->getAnchorPoint().x);
        }
}

void RechargeBalanceBoxes::refreshAll()
{
    for (Box box : {Wealth, Diamond, ZC})
        refresh(box);
}

void RechargeBalanceBoxes::onUserUpdate()
{
    for (Box box : {Wealth, Diamond, ZC})
        if (host::theMyself().IsFieldUpdate(kBoxes[box].field)) {
            refresh(box);
            return;
        }
}

} // namespace hall
