// The activity list: one button per current activity and a panel with the chosen activity's page,
// a content module made the first time it is shown and only shown or hidden afterwards. Closing
// it moves the daily pop-up queue past its "activity" entry.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "hall/common/DialogBase.h"
#include "hall/common/HallScreens.h"

namespace engine {
class ListView;
class Widget;
} // namespace engine

namespace hall {

class ActivityLayer : public DialogBase, public ActivityScreen {
public:
    static constexpr const char* kLayout = "ui/ui_3/activity_layer.csb";
    static constexpr const char* kPage = "activities.uibehave_3.src.ActivityRuleLayer";
    static constexpr const char* kWidePage = "activities.uibehave_3.src.64bit.ActivityRuleLayer";

    explicit ActivityLayer(Key key);
    static std::shared_ptr<ActivityLayer> create();

    void showWithId(int64_t activityId) override;
    void onActivityBtnClick(size_t position);
    void onClose() override;

    // The activities listed, in button order, and the shown one (1-based), none before any.
    const std::vector<int64_t>& activityIds() const { return m_ids; }
    std::optional<size_t> current() const { return m_current; }
    // The page made for an activity, or null.
    engine::NodePtr pageOf(int64_t activityId) const;

protected:
    void onCreate() override;
    void onEnter() override;
    void onTouchEnded(engine::Touch& touch, engine::Event& event) override;

private:
    void makeButtons();
    void select(size_t position);
    void showActivityLayer(int64_t activityId);

    std::vector<int64_t> m_ids;
    std::vector<std::shared_ptr<engine::Widget>> m_buttons;
    std::optional<size_t> m_current;
    std::map<int64_t, engine::NodePtr> m_pages;
    engine::NodePtr m_visible;

    engine::NodePtr _bg, _panel;
    std::shared_ptr<engine::ListView> _list;
};

} // namespace hall
