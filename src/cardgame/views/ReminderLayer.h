// Shown by the table menu instead of the exit box while a recommended task is still open: it names
// the task, how much of it is left and its rewards, and lets the player leave anyway or stay.
#pragma once

#include "hall/common/WindowBase.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>

namespace engine {
class Widget;
}

namespace TrelMoor {

class Loader;

class ReminderLayer : public hall::WindowBase<engine::Layer> {
public:
    static constexpr const char* kLayout = "TrelMoor/ui/reminder_layer.csb";
    static constexpr const char* kNodeName = "ReminderLayer";
    static constexpr const char* kDefaultLogo = "images/Package3/default.png";
    static constexpr float kModelHeight = 110;

    static std::shared_ptr<ReminderLayer> create(Loader& loader);
    ReminderLayer(Key key, Loader& loader);

    // Fills the panel from a task record {QuestId, Logo, Package.PackageItem, Events}.
    void setTask(const nlohmann::json& task);

    // A task's logo when it is a relative resource path (no "..", no leading "/") that exists;
    // otherwise the default package image.
    static std::string logoOf(const nlohmann::json& task);
    // The reward layout's copies of the reward model, in order.
    std::vector<engine::NodePtr> rewards() const;
    std::string taskText() const;

protected:
    void onCreate() override;

private:
    void leave();

    Loader& _loader;
    engine::NodePtr _rewardLayout;
    engine::NodePtr _model;
};

} // namespace TrelMoor
