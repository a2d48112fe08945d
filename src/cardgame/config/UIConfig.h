// Switches that hide parts of the table's UI.
#pragma once

namespace TrelMoor {

struct UIConfig {
    bool UI_HIDE_REWARD = false;
    bool UI_HIDE_TASK_BTN = false;  // the task button of the table menu
    bool UI_HIDE_REMINDER = false;  // the task reminder on leaving
};

} // namespace TrelMoor
