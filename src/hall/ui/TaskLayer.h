// The daily tasks dialog: the quests with their progress, reward and claim or go button, a
// claim-all button, and the activity bar with five reward boxes that open as the day's activity
// score climbs. A row at the top leads to the long sign-in page. Closing it reports the daily
// pop-up queue's "task" entry done.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "hall/common/DialogBase.h"
#include "hall/common/LocalWaitingIndicator.h"
#include "hall/common/QuestRecords.h"
#include "hall/common/HallScreens.h"

namespace engine {
class Button;
class ListView;
class LoadingBar;
class Text;
} // namespace engine

namespace hall {

class WebAnswer;

class TaskLayer : public DialogBase, public Screen {
public:
    static constexpr const char* kLayout = "ui/ui_3/task_layer.csb";
    static constexpr int kBoxes = 5;
    static constexpr int kActivityType = 7;
    static constexpr int64_t kDefaultActivityMax = 150;
    static constexpr const char* kSignInTitle = "每日签到";

    explicit TaskLayer(Key key);
    static std::shared_ptr<TaskLayer> create();

    // The activity maximum every new dialog starts with (the largest threshold last read).
    static int64_t activityMax() { return s_activityMax; }
    static void resetActivityMaxForTests() { s_activityMax = kDefaultActivityMax; }

    void onBoxClicked(int box);
    void onClaimAllClicked();
    void onClose() override;

    // What tests read.
    bool isWaiting() const { return m_waiting.isShown(); }
    bool boxShakes(int box) const;
    bool boxOpen(int box) const;
    const std::vector<int64_t>& thresholds() const { return m_thresholds; }
    const std::shared_ptr<engine::ListView>& list() const { return _list; }

protected:
    void onCreate() override;
    void onEnter() override;
    void onEnterTransitionFinish() override;
    void onTouchEnded(engine::Touch& touch, engine::Event& event) override;

private:
    enum class BoxLook { Closed, Open, Shaking };

    void findWidgets();
    void listenToAnswers();
    void showWaiting();
    void close(bool click);

    // Answers
    void onQuestList(const WebAnswer& answer, std::optional<int> type);
    void onClaim(const WebAnswer& answer);
    void onClaimAll(const WebAnswer& answer);
    void setActivity(std::vector<QuestRecord> quests);
    void showRewards(const RewardList& rewards);

    // The list
    void rebuildList();
    engine::NodePtr makeRow(const QuestRecord& quest);
    engine::NodePtr makeSignInRow();
    void fillReward(const engine::NodePtr& row, const QuestRecord& quest);
    void setButtonLook(const std::shared_ptr<engine::Button>& button, bool claim);
    void onGoClicked(const QuestRecord& quest);
    void onClaimClicked(const QuestRecord& quest);
    void onSignInRowClicked();

    // The activity bar and boxes
    void updateActivityDisplay();
    void applyActivityStates();
    void setBox(int box, BoxLook look);
    void animateBar(float target);
    void showTip(int box, const QuestRecord& quest);
    void hideTip();
    bool tipShown() const;

    static int64_t s_activityMax;

    std::map<int64_t, std::vector<QuestRecord>> m_groups; // list quests by category id
    std::vector<QuestRecord> m_activity;                  // by Sort
    std::vector<int64_t> m_thresholds;                    // ascending
    std::array<bool, kBoxes> m_claimed{};
    std::array<BoxLook, kBoxes> m_looks{};
    LocalWaitingIndicator m_waiting;

    engine::NodePtr _bg;
    std::shared_ptr<engine::ListView> _list;
    engine::NodePtr _rowTemplate, _doneTemplate, _tipTemplate;
    std::shared_ptr<engine::LoadingBar> _bar;
    std::shared_ptr<engine::Text> _total;
    std::array<std::shared_ptr<engine::Button>, kBoxes> _boxes;
    std::array<engine::NodePtr, kBoxes> _checks;
    std::array<std::shared_ptr<engine::Button>, kBoxes> _marks;
    std::array<std::shared_ptr<engine::Text>, kBoxes> _labels;
    engine::NodePtr _tip, _tipList;
};

} // namespace hall
