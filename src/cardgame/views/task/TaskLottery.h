// The lucky-bag corner widget: a ring round its button that fills with the next lottery quest's
// progress (and closes when all of them are done), the count and the quest's text, a glow while
// draws are waiting, and the button that opens the lottery wheel (once: a wheel already on the
// scene is left alone).
#pragma once

#include "cardgame/views/task/TaskWidget.h"

#include <memory>
#include <string>

namespace engine {
class ProgressTimer;
}

namespace TrelMoor {

class TaskLottery : public TaskWidget {
public:
    static constexpr const char* kLayout = "TrelMoor/ui/TaskLotteryLayer.csb";
    static constexpr const char* kButtonLayout = "plugin/ui/top_ani_ui.csb";
    static constexpr const char* kButtonIcon = "TrelMoor/images/lottery/btn_ani_icon_1.png";
    static constexpr const char* kRingBack = "TrelMoor/images/lottery/progress_1.png";
    static constexpr const char* kRingFill = "TrelMoor/images/lottery/progress_2.png";
    static constexpr const char* kCompleteName = "Anim_Complete";
    static constexpr const char* kWheelName = "Lottery_Layer";
    static constexpr const char* kWheelModule = "hall.uibehave_3.ui.LotteryLayer";
    static constexpr int kWheelZ = 10;

    TaskLottery(Key key, Loader& loader);
    static std::shared_ptr<TaskLottery> create(Loader& loader);

    void showLayer(bool show) override;
    void refresh();
    // The plug-in wheel when its package is there, else the hall's; none on a scene that has one.
    static void openLottery();

    const std::shared_ptr<engine::ProgressTimer>& ring() const { return _ring; }

protected:
    void onCreate() override;

private:
    void buildButton();

    engine::NodePtr _count, _text, _complete;
    std::shared_ptr<engine::ProgressTimer> _ring;
};

} // namespace TrelMoor
