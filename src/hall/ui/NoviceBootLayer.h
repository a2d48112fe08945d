// The first-run guide. Page 1 invites a new player into the tutorial game or back to the hall;
// page 2, after the tutorial, offers a real quick game or the tutorial again and, when the novice
// task's reward was granted, shows it. It takes every touch while it is up.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>


#include "hall/common/QuestRecords.h"
#include "hall/common/WebAnswer.h"
#include "hall/common/WindowBase.h"
#include "hall/common/HallScreens.h"

namespace hall {

class WebAnswer;

class NoviceBootLayer : public WindowBase<engine::Layer>, public NoviceBootScreen {
public:
    static constexpr const char* kLayout = "ui/ui_3/novice_boot_layer.csb";

    explicit NoviceBootLayer(Key key);
    static std::shared_ptr<NoviceBootLayer> create();

    void showWithFirstPage() override;
    void showWithSecondPage() override;
    void showWithSecondPageAndRewards() override;

    int stage() const { return _stage; }
    // The quest the guide asks for: the extra configuration's, read when the guide is built.
    std::optional<int64_t> taskId() const { return m_taskId; }
    // The amount a reward item of the novice task shows: Param1 for wealth, tickets, diamonds and
    // activity score, Param2 for every other kind.
    static int64_t rewardAmount(const QuestReward& item);

protected:
    void onCreate() override;
    void onEnter() override;
    void onEnterTransitionFinish() override;

private:
    void showPage(int stage);
    void onTaskAnswer(const WebAnswerOf<NoviceQuestAnswer>& answer);
    void close();

    int _stage = 1;
    std::optional<int64_t> m_taskId;
    std::vector<std::optional<QuestReward>> _rewards; // the novice task's reward items, from its last answer that listed them
};

} // namespace hall
