// Activity 2's page in the activity list: the activity's picture and nothing more.
#pragma once

#include <memory>

#include "hall/common/WindowBase.h"
#include "hall/common/HallScreens.h"

namespace content {

class ActivityRuleLayer2 : public hall::WindowBase<engine::Layer>, public hall::ActivityPageScreen {
public:
    static constexpr const char* kLayout = "activities/uibehave_3/activity_rule_0";
    static constexpr const char* kPicture = "activities/uibehave_3/activity_img_1.png";

    explicit ActivityRuleLayer2(Key key);
    static std::shared_ptr<ActivityRuleLayer2> create();

protected:
    void onCreate() override;
};

} // namespace content
