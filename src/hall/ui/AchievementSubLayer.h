// The stages of one achievement, with their progress and rewards, drawn from the store's stage
// list each time the stage request answers.
#pragma once

#include <cstdint>
#include <memory>


#include "hall/common/AchievementRecords.h"
#include "hall/common/DialogBase.h"

namespace engine {
class ScrollView;
}

namespace hall {

class AchievementSubLayer : public DialogBase {
public:
    static constexpr const char* kLayout = "ui/ui_3/achievement_sub_layer.csb";
    static constexpr float kGap = 25;

    explicit AchievementSubLayer(Key key);
    static std::shared_ptr<AchievementSubLayer> create();

    // Keeps the id and asks for its stages at once.
    void setAchievementId(int64_t achievementId);
    int64_t achievementId() const { return m_achievementId; }

    void onClose() override;

    // The sums of CurrentCount and RequireCount over the stage's events.
    struct EventCount {
        int64_t current = 0;
        int64_t required = 0;
    };
    static EventCount calProcessEventCount(const AchievementStage& stage);

protected:
    void onCreate() override;
    void onEnter() override;
    void onExit() override;

private:
    void onAchievementSubCallBack();
    void layouScrollView(size_t count);

    int64_t m_achievementId = 0;
    std::shared_ptr<engine::ScrollView> m_list;
    std::shared_ptr<engine::Node> m_template;
};

} // namespace hall
