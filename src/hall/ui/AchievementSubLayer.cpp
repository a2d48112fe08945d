/*
 * Requests the stages of one achievement and draws them side by side. setAchievementId sends the
 * request; its answer raises EVENT_ACHIEVEMENT_SUB_LIST, for which onCreate has registered a
 * listener, and the listener redraws everything from the store's achievementSubList. The event's
 * own argument is ignored, so the store must already hold the new list when the event is raised.
 */
#include "hall/ui/AchievementSubLayer.h"

#include <cmath>

#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "hall/mgrs/GameClientLibUtil.h"
#include "hall/config/ClientString.h"
#include "hall/core/TmApiRequest.h"
#include "hall/common/WebAnswer.h"
#include "hall/common/ModuleRegistry.h"
#include "hall/mgrs/HallDataMgr.h"
#include "hall/mgrs/HallEventMgr.h"
#include "hall/mgrs/HallEventType.h"
#include "hall/ui/UserCentreWidgets.h"

namespace hall {

using namespace UserCentreWidgets;

AchievementSubLayer::AchievementSubLayer(Key key) : DialogBase(key) {}

std::shared_ptr<AchievementSubLayer> AchievementSubLayer::create() { return make<AchievementSubLayer>(); }

void AchievementSubLayer::onCreate()
{
    loadLayout(kLayout);
    if (auto close = find<engine::Button>("close_btn"))
        close->addClickEventListener([this](engine::Widget&) { onClose(); });
    m_list = find<engine::ScrollView>("detail_scrollView");
    if (m_list) {
        m_list->setScrollBarEnabled(false);
        m_list->setTouchEnabled(false);
    }
    // The example entry is kept apart from the list, because each redraw removes all of the list's
    // children.
    m_template = takeOut(find("detail_scrollView/example"));
    listen(HallEventType::EVENT_ACHIEVEMENT_SUB_LIST, [this](const WebAnswer&) { onAchievementSubCallBack(); });
}

void AchievementSubLayer::setAchievementId(int64_t achievementId)
{
    m_achievementId = achievementId;
    theTmApiRequest().requestAchievementSubList(achievementId);
}

void AchievementSubLayer::onEnter() { showEnterAnimation(_rootNode); }

// Once the template is gone, an answer that still arrives clears the list and draws nothing.
void AchievementSubLayer::onExit() { m_template.reset(); }

void AchievementSubLayer::onClose() { closeOnce(false); }

// Two events at 2 of 5 and 3 of 3 give 5 and 8, which the entry shows as "(5/8)".
AchievementSubLayer::EventCount AchievementSubLayer::calProcessEventCount(const AchievementStage& stage)
{
    EventCount count;
    for (const auto& event : stage.Events) {
        count.current += event.CurrentCount.orElse();
        count.required += event.RequireCount.orElse();
    }
    return count;
}

void AchievementSubLayer::onAchievementSubCallBack()
{
    if (!m_list)
        return;
    // The event can be raised more than once; without this the new entries would be added after
    // the old ones.
    m_list->removeAllChildren();
    const auto& stages = theHallDataMgr().achievementSubList;
    if (!m_template)
        return;
    const size_t n = stages.size();
    for (size_t i = 0; i < n; ++i) {
        const auto& stage = stages[i];
        auto entry = cloneOf(m_template);
        loadImage(child(entry, "img"), GameClientLibUtil::getAchievementImg(stage.Id.orElse()));
        setLabel(child(entry, "name"), stage.Name.value);
        setLabel(child(entry, "description"), stage.Events.empty() ? std::string() : stage.Events[0].Content.value);
        const auto& items = stage.Package.PackageItems;
        setLabel(child(entry, "achivement_count"), "." + std::to_string(items.empty() ? 0 : items[0].Count.orElse()));
        const bool finished = stage.Status.orElse() == 1;
        if (finished) {
            setLabel(child(entry, "process_text"), std::string(ClientString::STRING_FINISHED));
        } else {
            const auto count = calProcessEventCount(stage);
            setLabel(child(entry, "process_text"),
                     "(" + std::to_string(count.current) + "/" + std::to_string(count.required) + ")");
        }
        // The first stage is never shaded, finished or not; a later one is shaded until its status
        // is 1.
        showNode(child(entry, "shade"), !finished && i != 0);
        // The arrow leads on to the next entry, so the last one has none.
        if (i + 1 == n)
            showNode(child(entry, "arrow"), false);
        m_list->addChild(entry);
    }
    layouScrollView(n);
}

// Uses m_list and m_template unchecked; the caller has tested both.
void AchievementSubLayer::layouScrollView(size_t count)
{
    if (count == 0)
        return;
    const engine::Size view = m_list->getContentSize();
    const engine::Size entry = m_template->getContentSize();
    const float n = float(count);
    if (n * entry.width > view.width) {
        GameClientLibUtil::alignItemsWithAverage(*m_list, *m_template, "Vertically", 1, 0.0f);
        return;
    }
    // Centres the entries as one block. With a view 800 wide and three entries of 200, the block
    // is 600 plus two gaps of 25, so it starts at (800 - 650) / 2 = 75 and the entries stand at
    // 75, 300 and 525.
    const float first = std::floor((view.width - n * entry.width - (n - 1) * kGap) / 2);
    float x = first;
    for (const auto& node : m_list->getChildren()) {
        node->setAnchorPoint({0, 0});
        node->setPosition({x, view.height - entry.height});
        x += entry.width + kGap;
    }
}

} // namespace hall
