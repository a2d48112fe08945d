// The task dialog, as much of it as the hall needs until the task screens are built.
#pragma once

#include <memory>

#include "hall/common/DialogBase.h"
#include "hall/init/HallScreens.h"

namespace hall {

class TaskLayer : public DialogBase, public Screen {
public:
    explicit TaskLayer(Key key) : DialogBase(key) {}
    static std::shared_ptr<TaskLayer> create() { return make<TaskLayer>(); }
};

} // namespace hall
