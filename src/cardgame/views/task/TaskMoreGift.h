// The more-benefits corner widget: an animated button that opens the more-benefits panel.
#pragma once

#include "cardgame/views/task/TaskWidget.h"

#include <memory>

namespace TrelMoor {

class TaskMoreGift : public TaskWidget {
public:
    static constexpr const char* kLayout = "TrelMoor/ui/game_morebenefit_node.csb";
    static constexpr const char* kAnimationName = "MoreAnim";

    TaskMoreGift(Key key, Loader& loader);
    static std::shared_ptr<TaskMoreGift> create(Loader& loader);

protected:
    void onCreate() override;
};

} // namespace TrelMoor
