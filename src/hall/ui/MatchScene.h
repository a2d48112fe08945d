// The tournament list laid over the hall: one row per tournament the hall knows (its daemon made
// here for each tournament room of the category), in the list's order, with fee, date, start
// condition and a sign-up button that follows the player's state; the player's wealth with a
// recharge button and a clock of local time, as the hall's top panel is hidden under it.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "hall/common/WindowBase.h"
#include "hall/common/HallScreens.h"

namespace engine {
class Button;
class ListView;
class Text;
class TextAtlas;
class Widget;
} // namespace engine

namespace host {
class GameTreeNode;
class RoomInfo;
} // namespace host

namespace hall {

class MatchRoomDaemon;

class MatchScene : public WindowBase<engine::Layer>, public MatchSceneScreen {
public:
    static constexpr const char* kLayout = "ui/ui_3/match_layer.csb";
    static constexpr int kClockTag = 0x4D53;
    static constexpr double kFadeSeconds = 0.2;

    explicit MatchScene(Key key);
    static std::shared_ptr<MatchScene> create();

    // Makes the daemons of the category's tournament rooms and fills the list, once.
    void setTreeNodeInfo(const std::shared_ptr<host::GameTreeNode>& node) override;
    // Closes the list through the hall's panel animation (also the back button's).
    void onKeyBack();

    std::optional<int64_t> serverTime() const { return _serverTime; }
    std::shared_ptr<engine::ListView> matchList() const { return _matchList; }

    void onEnter() override;
    void onEnterTransitionFinish() override;
    void onExit() override;

protected:
    void onCreate() override;
    void onBackKey(engine::Event& event) override;

private:
    engine::NodePtr rowOf(const std::shared_ptr<host::RoomInfo>& room) const;
    std::shared_ptr<MatchRoomDaemon> daemonOf(const std::shared_ptr<host::RoomInfo>& room) const;
    void addRow(const std::shared_ptr<MatchRoomDaemon>& daemon);
    void refreshRow(const engine::NodePtr& row, const MatchRoomDaemon& daemon);
    void setSignPicture(const engine::NodePtr& row, const char* picture);
    void signUp(const std::shared_ptr<MatchRoomDaemon>& daemon);
    void registerEvents();
    void refreshWealth();
    void tickClock();
    void recharge();
    void closeList();
    int64_t today() const;

    std::shared_ptr<host::GameTreeNode> _treeNode;
    std::optional<int64_t> _serverTime;
    bool m_filled = false;
    bool m_closing = false;
    std::shared_ptr<engine::ListView> _matchList;
    engine::NodePtr _rowTemplate;
    std::shared_ptr<engine::Text> _localTimer;
    std::shared_ptr<engine::TextAtlas> _wealthAtlas;
    engine::NodePtr _wanImg, _yiImg;
    std::shared_ptr<engine::Button> _backBtn;
};

} // namespace hall
