// The novice countdown corner widget: the time left in the current stage of the novice quest
// (the widget host sets it) and a button that opens the more-benefits panel.
#pragma once

#include "cardgame/views/task/TaskWidget.h"

#include <memory>
#include <string>

namespace TrelMoor {

class TaskNewPlayer : public TaskWidget {
public:
    static constexpr const char* kLayout = "TrelMoor/ui/TaskNewPlayerLayer.csb";

    TaskNewPlayer(Key key, Loader& loader);
    static std::shared_ptr<TaskNewPlayer> create(Loader& loader);

    void setTime(const std::string& text);
    std::string time() const;

protected:
    void onCreate() override;

private:
    engine::NodePtr _time;
};

} // namespace TrelMoor
