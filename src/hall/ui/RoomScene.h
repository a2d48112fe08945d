// The room list of one game, laid over the hall: a tab for the game's own rooms (when it has
// any) and one per visible station, room buttons three to a row, and quick start. A room tap
// enters through the room controller, after a relief check that offers a preferential recharge
// to a player who cannot afford the room. It closes by its back button, the back key and when
// the lobby is about to resend the game tree; lastRoom of the data store remembers it meanwhile.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "hall/common/WindowBase.h"

namespace engine {
class Button;
class ListView;
class ScrollView;
} // namespace engine

namespace host {
class GameTreeNode;
}

namespace hall {

class RoomScene : public WindowBase<engine::Layer> {
public:
    static constexpr const char* kLayout = "ui/ui_3/room_layer.csb";
    static constexpr int kDialogZ = 10000;

    explicit RoomScene(Key key);
    static std::shared_ptr<RoomScene> create();

    using NodePtr = std::shared_ptr<host::GameTreeNode>;

    // Fills (or refills) the list for a game and selects the first tab.
    void setGameTreeNodeInfo(uint32_t gameId, const NodePtr& gameNode);
    // Closes the list through the hall's transition.
    void onKeyBack();

    // Whether a child belongs in a list for the app's channel (Part of classifying).
    static bool isListable(const NodePtr& child, const std::string& channel);
    // The four conditions under which a room tap offers the preferential recharge instead.
    static bool needsReliefOffer(int64_t wealth, int64_t bank, int64_t roomMin, bool reliefSwitchSet, bool hasRelief,
                                 int64_t reliefAmount);

    const std::shared_ptr<engine::Button>& backBtn() const { return _backBtn; }
    const std::shared_ptr<engine::ListView>& tabs() const { return _titleListView; }
    const std::shared_ptr<engine::ScrollView>& rooms() const { return _roomScrollView; }
    const NodePtr& mainTreeNode() const { return _mainTreeNode; }
    const std::vector<NodePtr>& stations() const { return _stationNode; }
    // Shows the rooms of the tab at `index`.
    void selectTab(size_t index);

protected:
    void onCreate() override;
    void onBackKey(engine::Event& event) override;
    void onEnter() override;
    void onEnterTransitionFinish() override;
    void onExit() override;

private:
    void buildTabs();
    void showTab(const std::shared_ptr<engine::Node>& tab, const NodePtr& node);
    void onRoomTapped(const NodePtr& room);
    void onPrivateRoomTapped(const NodePtr& room);
    void onQuickStart();
    void logRoomAnalytics(const NodePtr& room);

    uint32_t _gameId = 0;
    NodePtr _gameNode;
    std::string _appChannel;
    NodePtr _mainTreeNode;
    std::vector<NodePtr> _stationNode;
    std::vector<NodePtr> m_tabNodes;
    std::shared_ptr<engine::Node> _lastSelectedTitle;
    std::shared_ptr<engine::Node> _roomBtnExample;
    std::shared_ptr<engine::ListView> _titleListView;
    std::shared_ptr<engine::ScrollView> _roomScrollView;
    std::shared_ptr<engine::Node> _panelContainer;
    std::shared_ptr<engine::Button> _backBtn;
    std::shared_ptr<engine::Button> _quickStartBtn;
    bool m_closing = false;
};

} // namespace hall
