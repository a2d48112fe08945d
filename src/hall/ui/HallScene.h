// The main hall: upper panel (head panel, balances, top plug-in bar, back button), broadcast
// scroller, the game list panel, the bottom plug-in bar and the quick-start button. Room and
// tournament lists open as pages over the hall's root node; the hall's panels slide out and back
// through one page transition, runUpDownAniAndAddChild. A hall built while lastRoom of the data
// store is set reopens that room list at once (the return from a table).
//
// Pages reach the hall as the running scene through its page host (PageHost::running()); they
// never keep a pointer to it.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Vec2.h"
#include "hall/common/WindowBase.h"
#include "hall/common/HallScreens.h"
#include "hall/ui/HallGameTreeRules.h"
#include "hall/ui/HallSceneParts.h"
#include "hall/ui/HallShell.h"
#include "hall/ui/PageHost.h"

namespace engine {
class Button;
class ScrollView;
class Text;
} // namespace engine

namespace host {
class GameAppInfo;
class GameTreeNode;
} // namespace host

namespace hall {

class DialogBase;
class HallAdsPager;
class HeadInfoLayer;
class RoomScene;

class HallScene : public WindowBase<engine::Scene>, public Screen, public PageHost {
public:
    static constexpr const char* kLayout = "ui/ui_3/hall_layer.csb";
    static constexpr double kPhaseSeconds = HallShell::kPhaseSeconds;
    static constexpr int64_t kLimitOfferSeconds = 1800;

    explicit HallScene(Key key);
    static std::shared_ptr<HallScene> create();
    // The running scene when it is a hall, else null.
    static std::shared_ptr<HallScene> running();

    using NodeList = HallShell::NodeList;

    // --- page host ---
    const std::shared_ptr<engine::Node>& pageRoot() const override { return _rootUI; }
    // One action sequence on the scene.
    void runUpDownAniAndAddChild(const NodeList& show, const NodeList& hide, const std::shared_ptr<engine::Node>& fadeOut,
                                 const std::shared_ptr<engine::Node>& fadeIn, std::function<void()> done = {}) override;
    void openPage(const std::shared_ptr<engine::Node>& page) override;
    void closePage(const std::shared_ptr<engine::Node>& page, PageKind kind) override;
    std::shared_ptr<RoomScene> onlyGameRoomList() const override { return _onlyroomScene; }

    // --- what the hall shows ---
    const std::shared_ptr<engine::Node>& upperPanel() const { return _upperPanel; }
    const std::shared_ptr<engine::Node>& belowPanel() const { return _belowPanel; }
    const std::shared_ptr<HeadInfoLayer>& headPanel() const { return _headPanel; }
    const std::shared_ptr<engine::Node>& gamePanel() const { return _gamePanel; }
    const std::shared_ptr<engine::Button>& backBtn() const { return _backBtn; }
    // Depth of the page in the game panel: 0 home; unset until the home page is first built
    // (always unset in only-game mode; pages read unset as 0).
    std::optional<int> treeDeep() const { return _treeDeep; }
    // The room list open over the hall.
    const std::shared_ptr<RoomScene>& roomList() const { return _roomScene; }

    // --- the rest of the hall ---

    // 1 normally, 2 while a room or tournament list is open (EVENT_ROOM_BACK_HALL).
    int stepClose() const { return _stepClose; }
    bool gameRecharged() const { return _gameRecharged; }
    const std::shared_ptr<DialogBase>& maskLayer() const { return m_parts._maskLayer; }
    std::shared_ptr<engine::Button> limitOfferButton() const { return m_offerBtn; }
    std::shared_ptr<engine::Text> limitOfferTime() const { return m_offerText; }

    // --- game tree pages ---

    // The shown children of a node split into main and sub entries (none for no node); the
    // first lists of a login are also saved in the data store.
    std::optional<GameTreeRules::EntryLists> countMainAndSubGame(const std::shared_ptr<host::GameTreeNode>& node);
    // Whether a node is shown for the app's channel and the login's first tested wealth.
    static bool isNodeShown(const host::GameTreeNode& node, const std::string& channel);
    // Builds the home page in the game panel (depth 0) with its ads pager.
    void initHall();
    // A tap on a tile, by the kind of its node.
    void HallBtnClicked(const std::shared_ptr<engine::Node>& tile, const GameTreeRules::NodePtr& node);
    // The more-games page with the entries the home page does not show.
    void initGameList(const GameTreeRules::EntryLists& lists);
    void replaceToCategoryGameList(const GameTreeRules::NodePtr& node);
    void backBtnClicked();
    void gotoGameBoxScene();
    void onGameAppUpdateStatusChanged(const host::GameAppInfo& app);
    const std::shared_ptr<HallAdsPager>& adsPager() const { return m_ads; }
    void refreshBalances();
    void onQuickStart();
    void onKeyBack();
    // Opens the room list of a game over the hall (a game tile, the reopened last list).
    std::shared_ptr<RoomScene> openRoomList(uint32_t gameId, const std::shared_ptr<host::GameTreeNode>& gameNode);

protected:
    void onCreate() override;
    void onBackKey(engine::Event& event) override;
    void onEnter() override;
    void onEnterTransitionFinish() override;
    void onExit() override;

private:
    void buildUpperPanel();
    void buildBalances();
    void startTimelines();
    void registerEvents();
    void onPlazaInitFinished();
    // The balances, the head panel and the tournament countdowns of an initialised lobby.
    void refreshAfterInit();
    void onUserUpdate();
    void onAniPlayFinish();
    void showOnlyGame(bool afterTree);
    void showLimitOffer();
    void addNoviceBootLayer();
    void openRecharge(bool zc);
    void showPage(const GameTreeRules::EntryLists& lists);
    void layoutScrollView(engine::ScrollView& view, const std::vector<std::shared_ptr<engine::Node>>& rows);
    void rememberTile(int64_t gameId, const std::shared_ptr<engine::Node>& tile);

    std::shared_ptr<engine::Node> _rootUI;     // pages are added here
    std::shared_ptr<engine::Node> _upperPanel; // slides up and back
    std::shared_ptr<engine::Node> _belowPanel; // slides down and back
    engine::Vec2 _origUpPanelPos, _origBelowPanelPos;
    std::shared_ptr<HeadInfoLayer> _headPanel;
    std::shared_ptr<engine::Node> _trumpetPanel;
    std::shared_ptr<engine::Node> _gamePanel; // the home page or a category page
    std::shared_ptr<engine::Button> _backBtn; // back of category pages; hidden on the home page
    std::optional<int> _treeDeep;
    std::shared_ptr<RoomScene> _roomScene;
    std::shared_ptr<RoomScene> _onlyroomScene; // the room list of only-game mode
    std::shared_ptr<engine::Node> _hallPanelTemplate;
    std::shared_ptr<engine::Node> _gamePanelTemplate;
    std::shared_ptr<engine::Node> _rowTemplate; // "list_example"
    std::optional<engine::Vec2> _moreGameAniPos;
    // The tile that started a game's download; a rebuilt page's tiles are gone, so held weakly.
    std::map<int64_t, std::weak_ptr<engine::Node>> _updateGames;
    GameTreeRules::NodePtr _lastTreeNode;
    std::shared_ptr<HallAdsPager> m_ads;
    std::shared_ptr<engine::Node> m_matchScene;
    HallSceneParts m_parts;
    std::shared_ptr<engine::Button> m_offerBtn;
    std::shared_ptr<engine::Text> m_offerText;
    int _stepClose = 1;
    int _roomAniIndex = 1;
    bool _gameRecharged = false;
};

} // namespace hall
