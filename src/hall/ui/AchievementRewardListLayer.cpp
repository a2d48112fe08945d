/*
 * Builds a dialog with one row for each achievement point box not yet opened, read from the hall
 * data store. onCreate loads the layout, makes the list's example row its item model and then
 * calls initRewardList, which adds the rows and clones a reward cell for each package item. The
 * rows are a snapshot: this code does not refill them when the store changes.
 */
#include "hall/ui/AchievementRewardListLayer.h"

#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "engine/ui/ScrollView.h"
#include "hall/mgrs/GameClientLibUtil.h"
#include "hall/mgrs/HallDataMgr.h"
#include "hall/ui/UserCentreWidgets.h"

namespace hall {

using namespace UserCentreWidgets;

AchievementRewardListLayer::AchievementRewardListLayer(Key key) : DialogBase(key) {}

std::shared_ptr<AchievementRewardListLayer> AchievementRewardListLayer::create()
{
    return make<AchievementRewardListLayer>();
}

void AchievementRewardListLayer::onCreate()
{
    loadLayout(kLayout);
    if (auto close = find<engine::Button>("close_btn"))
        close->addClickEventListener([this](engine::Widget&) { onClose(); });
    m_list = find<engine::ListView>("reward_listView");
    if (m_list) {
        m_list->setScrollBarEnabled(false);
        if (auto model = takeOut(find("reward_listView/example")))
            m_list->setItemModel(model);
    }
    initRewardList();
}

void AchievementRewardListLayer::onEnter() { showEnterAnimation(_rootNode); }

void AchievementRewardListLayer::onClose()
{
    closeOnce(false);
}

void AchievementRewardListLayer::initRewardList()
{
    // The item model is set in onCreate, so this has to run after that; with no list or no model
    // the dialog stays without rows.
    if (!m_list || !m_list->getItemModel())
        return;
    for (const auto& box : theHallDataMgr().achievementBoxReward) {
        if (box.IsOpened)
            continue;
        m_list->pushBackDefaultItem();
        auto row = m_list->getItem(m_list->getItemCount() - 1);
        setLabel(child(row, "ac_count"), std::to_string(box.ReqPoint.orElse()));
        auto rewards = std::dynamic_pointer_cast<engine::ScrollView>(child(row, "reward_scrollView"));
        // Each new row brings its own reward example, which serves as the source of the cells and
        // as the reference node for aligning them.
        auto rewardTemplate = takeOut(child(row, "reward_example"));
        size_t count = 0;
        if (rewards && rewardTemplate) {
            rewards->setScrollBarEnabled(false);
            for (const auto& item : box.Package.PackageItems) {
                auto cell = cloneOf(rewardTemplate);
                fillRewardCell(cell, item);
                rewards->addChild(cell);
                ++count;
            }
            // A box with an empty package still gets its row and threshold, but there are no cells
            // to align.
            if (count > 0)
                GameClientLibUtil::alignItemsWithAverage(*rewards, *rewardTemplate, "Vertically", 1, kRewardGap, 0.5f);
        }
        if (auto button = std::dynamic_pointer_cast<engine::Widget>(child(row, "reward_btn")))
            button->setEnabled(true);
    }
}

} // namespace hall
