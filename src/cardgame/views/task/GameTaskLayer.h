// The corner quest widget host: it holds the four widgets (treasure box, novice countdown, lucky
// bag, more benefits), shows the one the quest manager reports as active, and runs the novice
// countdown while the player is in a deal, counting seconds into the manager's stored quest.
#pragma once

#include "hall/common/WindowBase.h"

#include <nlohmann/json_fwd.hpp>

#include <array>
#include <memory>

namespace TrelMoor {

class Loader;
class TaskManager;
class TaskWidget;
class TaskNewPlayer;

class GameTaskLayer : public hall::WindowBase<engine::Layer> {
public:
    static constexpr const char* kModuleName = "TrelMoor.views.task.GameTaskLayer";
    static constexpr const char* kCountdown = "novice_countdown";
    // The novice widget shows this many seconds after a stage starts and before it ends.
    static constexpr int64_t kWindowSeconds = 10;

    GameTaskLayer(Key key, Loader& loader);
    static std::shared_ptr<GameTaskLayer> create(Loader& loader);

    // Hides all four, then shows the active one (none for kActiveUnkown).
    void showActiveTask();
    void startCountdown();
    void stopCountdown();
    bool countingDown() const;

    // The widget of an active type (1-4); null otherwise.
    std::shared_ptr<TaskWidget> widget(int type) const;

protected:
    void onCreate() override;

private:
    void onQuestList();
    void takeNoviceQuest();
    void checkNoviceQuest();
    void tick();
    TaskManager* tasks() const;

    Loader& _loader;
    std::array<std::shared_ptr<TaskWidget>, 5> _widgets;
    std::shared_ptr<TaskNewPlayer> _novice;
    std::shared_ptr<nlohmann::json> _newTask;
    bool _seenQuestList = false;
};

} // namespace TrelMoor
