// The treasure box corner widget: a jumping box while finished quests wait to be collected; a
// tap opens it, collects every finished quest of this game, and the rewards rise from the box one
// after another before the fresh quest list decides the next widget.
#pragma once

#include "cardgame/views/task/TaskWidget.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class ImageView;
class Timeline;
} // namespace engine

namespace TrelMoor {

class TaskBoxLayer : public TaskWidget {
public:
    static constexpr const char* kLayout = "TrelMoor/ui/TaskBoxLayer.csb";
    static constexpr double kRiseSeconds = 0.9;
    static constexpr float kRise = 70;
    static constexpr double kGapSeconds = 0.1;
    // The rising icon starts this far from the display's right edge and top.
    static constexpr float kIconFromRight = 80;
    static constexpr float kIconFromTop = 150;
    static constexpr int64_t kLuckyBagItem = 10;

    // One rising reward: its icon and summed count.
    struct Reward {
        std::string key;
        std::string icon;
        int64_t count = 0;
    };
    // The rewards of a collect-all answer, summed by kind, in the order they first appear.
    static std::vector<Reward> rewardsOf(const nlohmann::json& collected, const TaskManager& tasks);

    TaskBoxLayer(Key key, Loader& loader);
    static std::shared_ptr<TaskBoxLayer> create(Loader& loader);

    void showLayer(bool show) override;
    void collect();
    bool collecting() const { return _collecting; }

protected:
    void onCreate() override;

private:
    void showRewards(const nlohmann::json& collected);
    void riseFrom(std::vector<Reward> rewards, size_t next);
    void finish();

    engine::NodePtr _jump, _open, _text, _count;
    std::shared_ptr<engine::ImageView> _icon;
    bool _collecting = false;
};

} // namespace TrelMoor
