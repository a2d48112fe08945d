// Every point box not yet opened, with its threshold and rewards, from the store.
#pragma once

#include <memory>

#include "hall/common/DialogBase.h"

namespace engine {
class ListView;
}

namespace hall {

class AchievementRewardListLayer : public DialogBase {
public:
    static constexpr const char* kLayout = "ui/ui_3/achievement_reward_layer.csb";
    static constexpr float kRewardGap = 20;

    explicit AchievementRewardListLayer(Key key);
    // Filled at once from the store.
    static std::shared_ptr<AchievementRewardListLayer> create();

    void onClose() override;

protected:
    void onCreate() override;
    void onEnter() override;

private:
    void initRewardList();

    std::shared_ptr<engine::ListView> m_list;
    std::shared_ptr<engine::Node> m_rewardTemplate;
};

} // namespace hall
