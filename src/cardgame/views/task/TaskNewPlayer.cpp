/*
 * Pairs a time label with a button that opens the more-benefits panel. Nothing counts here: the
 * text is handed in through setTime, after onCreate has found the label.
 */
#include "cardgame/views/task/TaskNewPlayer.h"

#include "cardgame/views/GameEventEnum.h"
#include "cardgame/views/ViewLookup.h"
#include "cardgame/views/task/TaskMoreGiftLayer.h"

#include "engine/ui/Text.h"

namespace TrelMoor {

TaskNewPlayer::TaskNewPlayer(Key, Loader& loader) : TaskWidget("TaskNewPlayer", loader) {}

std::shared_ptr<TaskNewPlayer> TaskNewPlayer::create(Loader& loader) { return make<TaskNewPlayer>(loader); }

void TaskNewPlayer::onCreate()
{
    loadWidgetLayout(kLayout);
    _time = find("time_text");
    onTap("btn_more", [] { TaskMoreGiftLayer::open(); });
}

void TaskNewPlayer::setTime(const std::string& text) { setWidgetText(_time, text); }

// An empty result can also mean that the label is missing or isn't a Text.
std::string TaskNewPlayer::time() const
{
    auto label = std::dynamic_pointer_cast<engine::Text>(_time);
    return label ? label->getString() : std::string();
}

} // namespace TrelMoor
