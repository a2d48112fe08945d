// A tournament's information dialog: sign up or quit, the reward table (rows that do not fit
// scroll to and fro) and the rules text, on two tabs. Its daemon opens it and acts for it.
#pragma once

#include <memory>

#include "hall/common/DialogBase.h"
#include "hall/common/HallScreens.h"

namespace engine {
class Button;
class ListView;
class ScrollView;
class Widget;
} // namespace engine

namespace hall {

class MatchRoomDaemon;

class MatchInfoLayer : public DialogBase, public MatchScreen {
public:
    static constexpr const char* kLayout = "ui/ui_3/match_info_layer.csb";
    // The marquee of a reward row that does not fit: wait, out, wait, back, wait.
    static constexpr double kMarqueeTimes[] = {1, 3, 2, 3, 2};

    MatchInfoLayer(Key key, std::shared_ptr<MatchRoomDaemon> daemon);
    static std::shared_ptr<MatchInfoLayer> create(std::shared_ptr<MatchRoomDaemon> daemon);

    void onClose() override;

protected:
    void onCreate() override;
    void onEnter() override;
    void onEnterTransitionFinish() override;

private:
    void showSignButtons();
    void selectTab(bool rewards);
    void fillRewards();
    void fillDetail();
    void onCanSign();

    std::shared_ptr<MatchRoomDaemon> _matchRoomDaemon;
    bool m_filled = false;
    std::shared_ptr<engine::Widget> _signBtn, _quitBtn;
    std::shared_ptr<engine::Button> _rewardBtn, _matchInfoBtn;
    std::shared_ptr<engine::ListView> _rewardList;
    std::shared_ptr<engine::ScrollView> _detailView;
    engine::NodePtr _rowTemplate;
};

} // namespace hall
