/*
 * Shows a game's rooms as tabs over a scrolling set of buttons and sends each tap on its way.
 * onCreate takes the tab and room button patterns from the layout, so it must run before
 * setGameTreeNodeInfo, which sorts the game's children and builds the tabs. Selecting a tab
 * refills the scroll view from that tab's tree node. A tap on an ordinary room leads to a
 * download, a recharge offer or room entry; private rooms open their own dialog. All ways of
 * leaving meet in onKeyBack.
 */
#include "hall/ui/RoomScene.h"

#include <map>

#include "engine/actions/Actions.h"
#include "engine/base/Director.h"
#include "engine/base/EventListener.h"
#include "engine/base/IntegerRange.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/layout/Timeline.h"
#include "engine/nodes/NodeCloner.h"
#include "engine/platform/FileUtils.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "hall/common/GameClientLibUtil.h"
#include "hall/common/HallLog.h"
#include "hall/common/WidgetLookup.h"
#include "hall/config/AnalyticsEventIds.h"
#include "hall/config/HallConstants.h"
#include "hall/controller/RoomController.h"
#include "hall/core/TmAppHelper.h"
#include "hall/core/TmClientLogic.h"
#include "hall/init/HallScreens.h"
#include "hall/init/HallStartup.h"
#include "hall/init/TmTable.h"
#include "hall/mgrs/AudioMgr.h"
#include "hall/mgrs/HallDataMgr.h"
#include "hall/mgrs/HallEventMgr.h"
#include "hall/mgrs/HallEventType.h"
#include "hall/ui/DownloadProgressLayer.h"
#include "hall/ui/PageHost.h"
#include "host/GameTreeNode.h"
#include "host/HostObjects.h"
#include "host/RoomInfo.h"

namespace hall {

namespace {

// Out of 255, so an unselected tab is drawn at about 70 percent.
constexpr uint8_t kUnselectedOpacity = 178;
constexpr float kUnselectedTitleScale = 0.8f;

using host::GameDefine::GT_NODE_OPT_FLAG_FAST_START;
using host::GameDefine::GT_NODE_OPT_SHOW_GAMEBOX;

// The blacklist is searched as plain text, so the channel matches anywhere inside it. An empty
// list hides nothing; an empty channel is found in any string, so a node with a non-empty list is
// then hidden.
bool visibleFor(const host::GameTreeNode& node, const std::string& channel)
{
    const std::string& black = node.GetBlackChannel();
    return black.empty() || black.find(channel) == std::string::npos;
}

bool isFastStartStation(const host::GameTreeNode& node)
{
    return node.GetType() == host::GTIType::GTI_STATION && node.HasOption(GT_NODE_OPT_FLAG_FAST_START);
}

// A room whose info cannot be found counts as not listable, the same as a tournament room.
bool isRoomOutsideTournaments(const RoomScene::NodePtr& node)
{
    if (node->GetType() != host::GTIType::GTI_ROOM)
        return false;
    auto info = host::theScriptMgr().GetRoomInfoPtr(node);
    return info && info->GetScoreType() != host::ScoreType::MATCH;
}

// Does nothing without a scene or node, or when the node already has a parent, so callers may pass
// a failed creation straight in.
void addToRunningScene(const std::shared_ptr<engine::Node>& node, int z)
{
    if (auto scene = engine::Director::instance().getRunningScene(); scene && node && !node->getParent())
        scene->addChild(node, z);
}

// Without z the dialog keeps the order that open gave it.
void openDownload(int64_t gameId, std::optional<int> z)
{
    if (auto dialog = DownloadProgressLayer::open(gameId); dialog && z)
        dialog->setLocalZOrder(*z);
}

} // namespace

RoomScene::RoomScene(Key)
    : WindowBase("RoomScene")
{
}

std::shared_ptr<RoomScene> RoomScene::create() { return make<RoomScene>(); }

// Decides which children get a button in showTab. setGameTreeNodeInfo applies the same tests to
// see whether the game needs a tab of its own, so the two must change together.
bool RoomScene::isListable(const NodePtr& child, const std::string& channel)
{
    if (!child || !visibleFor(*child, channel))
        return false;
    return isFastStartStation(*child) || isRoomOutsideTournaments(child);
}

// Offers relief when wealth and bank together reach neither the room's minimum nor the relief
// amount. With 500 in hand, 300 banked, a minimum of 1000 and relief of 2000, the total 800 is
// below both and the answer is true; with 600 banked, 1100 meets the minimum and it is false. A
// set switch or absent relief data also gives false.
bool RoomScene::needsReliefOffer(int64_t wealth, int64_t bank, int64_t roomMin, bool reliefSwitchSet, bool hasRelief,
                                 int64_t reliefAmount)
{
    // A saturating sum, since a wrapped one could turn negative and make a very rich player look
    // poor.
    const int64_t total = engine::saturatingAdd(wealth, bank);
    return !reliefSwitchSet && hasRelief && total < roomMin && total < reliefAmount;
}

void RoomScene::onCreate()
{
    // A page over the hall: touches reach what lies under it; the back key only outside
    // only-game mode, where the list is the hall itself.
    setTouchEnabled(false);
    setKeyboardEnabled(!host::theConfigMgr().IsOnlyGame());
    const auto& root = loadLayout(kLayout);
    setContentSize(root->getContentSize());

    _quickStartBtn = find<engine::Button>("fast_start_btn");
    if (_quickStartBtn)
        _quickStartBtn->addClickEventListener([this](engine::Widget&) { onQuickStart(); });
    if (auto ani = find("fast_start_ani")) {
        // The running timeline is stored as an action under the node's own tag; it is restarted
        // from frame 0 and loops.
        if (auto timeline = std::dynamic_pointer_cast<engine::Timeline>(ani->getActionByTag(ani->getTag())))
            timeline->gotoFrameAndPlay(0, true);
    }
    _backBtn = find<engine::Button>("back_btn");
    if (_backBtn) {
        _backBtn->setEnabled(true);
        _backBtn->addClickEventListener([this](engine::Widget&) { onKeyBack(); });
    }
    _panelContainer = find("mid_bg_img");
    _titleListView = find<engine::ListView>("title_listView");
    if (_titleListView)
        if (auto tab = find("title_listView/title_bg")) {
            // The pattern tab is handed over as the item model before the list is emptied;
            // buildTabs later appends copies of it.
            _titleListView->setItemModel(tab);
            _titleListView->removeAllItems();
        }
    _roomScrollView = find<engine::ScrollView>("room_scrollView");
    if (_roomScrollView)
        _roomScrollView->setScrollBarEnabled(false);
    // Taken out of the layout so the pattern itself is not displayed; the member keeps it alive
    // for cloning in showTab.
    if ((_roomBtnExample = find("room_btn_example")))
        _roomBtnExample->removeFromParent();
    // The page holds pointers to nodes of the game tree, so it closes on this event instead of
    // going on showing them.
    listen(HallEventType::EVENT_RECEIVE_GAME_TREE_BEFORE, [this] { onKeyBack(); });
}

// A hidden page lets the key pass on to other listeners; a visible one consumes it, so a single
// press closes a single page.
void RoomScene::onBackKey(engine::Event& event)
{
    if (!isVisibleInTree())
        return;
    event.stopPropagation();
    onKeyBack();
}

void RoomScene::onEnter()
{
    if (!host::theConfigMgr().IsOnlyGame())
        theHallEventMgr().sendUiHandler(HallEventType::EVENT_ROOM_BACK_HALL, 2);
}

void RoomScene::onEnterTransitionFinish()
{
    host::theAnalyticsMgr().LogEvent(std::string(ANALYTICS_EVENT_ID_INTO_ROOM_SCENE), "room_scene", 0);
}

void RoomScene::onExit() { theHallEventMgr().sendUiHandler(HallEventType::EVENT_ROOM_BACK_HALL, 1); }

// Can be called again for another game: the rooms, tabs and node lists of the previous one are
// cleared first. A null node leaves the page without tabs.
void RoomScene::setGameTreeNodeInfo(uint32_t gameId, const NodePtr& gameNode)
{
    _gameId = gameId;
    _gameNode = gameNode;
    if (_roomScrollView)
        _roomScrollView->removeAllChildren();
    // Read before the loop, because the blacklist test there and in showTab uses it.
    _appChannel = theTmAppHelper().getAppChannel();
    _mainTreeNode = nullptr;
    _stationNode.clear();
    if (gameNode) {
        host::thePlazaController().getGameAppInfo(gameNode->GetData());
        bool ownRooms = false;
        for (size_t i = 0; i < gameNode->GetChildCount(); ++i) {
            auto child = gameNode->GetChild(i);
            if (!child || !visibleFor(*child, _appChannel))
                continue;
            // The fast-start test must come before the plain station test, since both kinds have
            // type GTI_STATION. A game with one normal room, one fast-start station and two plain
            // stations gets three tabs: the game itself for the first two children, then one for
            // each plain station.
            if (isFastStartStation(*child) || isRoomOutsideTournaments(child))
                ownRooms = true;
            else if (child->GetType() == host::GTIType::GTI_STATION)
                _stationNode.push_back(child);
        }
        if (ownRooms)
            _mainTreeNode = gameNode;
    }
    buildTabs();
    // Remembers the list on show; onKeyBack clears it when the player leaves.
    theHallDataMgr().lastRoom = std::pair<int64_t, NodePtr>{gameId, gameNode};
}

void RoomScene::buildTabs()
{
    m_tabNodes.clear();
    // Forgotten before the items are removed, so showTab does not restyle a tab of the old list.
    _lastSelectedTitle = nullptr;
    if (!_titleListView)
        return;
    _titleListView->removeAllItems();
    _titleListView->setTouchEnabled(true);
    _titleListView->setScrollBarEnabled(false);
    auto addTab = [&](const NodePtr& node, const std::string& picture) {
        _titleListView->pushBackDefaultItem();
        // The default item is appended at the end, so the new tab is fetched as the last one.
        auto tab = _titleListView->getItem(_titleListView->getItemCount() - 1);
        if (auto title = std::dynamic_pointer_cast<engine::ImageView>(tab->findDescendantByName("title_img")))
            title->loadTexture(picture);
        // One index serves both the list item and m_tabNodes, so the two must grow together;
        // selectTab relies on it.
        const size_t index = m_tabNodes.size();
        m_tabNodes.push_back(node);
        if (auto widget = std::dynamic_pointer_cast<engine::Widget>(tab)) {
            widget->setTouchEnabled(true);
            widget->addClickEventListener([this, index](engine::Widget&) { selectTab(index); });
        }
    };
    if (_mainTreeNode)
        addTab(_mainTreeNode, "images/addin/game/title/" + std::to_string(_mainTreeNode->GetData()) + ".png");
    for (const auto& station : _stationNode)
        addTab(station, "images/addin/game/title/station/" + std::to_string(station->GetUiBehaveId()) + ".png");
    // Up to two tabs stand still; from three on the row scrolls sideways.
    _titleListView->setDirection(m_tabNodes.size() <= 2 ? engine::ScrollView::Direction::None
                                                        : engine::ScrollView::Direction::Horizontal);
    if (!m_tabNodes.empty())
        selectTab(0);
}

void RoomScene::selectTab(size_t index)
{
    if (!_titleListView || index >= m_tabNodes.size())
        return;
    showTab(_titleListView->getItem(index), m_tabNodes[index]);
}

void RoomScene::showTab(const std::shared_ptr<engine::Node>& tab, const NodePtr& node)
{
    if (!_roomScrollView)
        return;
    // Emptied before the node is checked, so a null node shows an empty list and not the previous
    // tab's rooms.
    _roomScrollView->removeAllChildren();
    if (!node)
        return;
    auto look = [](const std::shared_ptr<engine::Node>& t, bool selected) {
        if (!t)
            return;
        t->setOpacity(selected ? 255 : kUnselectedOpacity);
        if (auto bg = std::dynamic_pointer_cast<engine::ImageView>(t))
            bg->loadTexture(selected ? "images/Room3/title_selected_bg.png" : "images/Room3/title_bg.png");
        if (auto title = t->findDescendantByName("title_img"))
            title->setScale(selected ? 1 : kUnselectedTitleScale);
    };
    // Skipped when the same tab is chosen again. On the first selection the old tab is null, which
    // look accepts.
    if (_lastSelectedTitle != tab)
        look(_lastSelectedTitle, false);
    look(tab, true);
    _lastSelectedTitle = tab;
    if (!_roomBtnExample)
        return;

    auto& files = engine::FileUtils::instance();
    for (size_t i = 0; i < node->GetChildCount(); ++i) {
        auto child = node->GetChild(i);
        if (!isListable(child, _appChannel))
            continue;
        // A child without room info gets no button, fast-start stations included.
        auto info = host::theScriptMgr().GetRoomInfoPtr(child);
        if (!info)
            continue;
        auto button = engine::NodeCloner::clone(*_roomBtnExample);
        auto badge = std::dynamic_pointer_cast<engine::ImageView>(button->findDescendantByName("activity_img"));
        if (badge)
            badge->setVisible(false);
        bool privatePicture = false;
        auto widget = std::dynamic_pointer_cast<engine::Button>(button);
        if (child->GetType() == host::GTIType::GTI_ROOM) {
            auto text = std::dynamic_pointer_cast<engine::Text>(button->findDescendantByName("text"));
            auto base = std::dynamic_pointer_cast<engine::Text>(button->findDescendantByName("base_text"));
            // A private room has no score texts; it gets a fixed picture and its own tap handler.
            if (child->HasOption(GT_NODE_OPT_SHOW_GAMEBOX)) {
                for (const auto& t : {text, base})
                    if (t)
                        t->setVisible(false);
                if (widget) {
                    widget->loadTextureNormal("images/Room3/room_friend.png");
                    widget->addClickEventListener([this, child](engine::Widget&) { onPrivateRoomTapped(child); });
                }
                // Keeps the general picture step below from replacing the fixed one.
                privatePicture = true;
            } else {
                if (text)
                    text->setString(info->GetDisplayField2());
                if (base)
                    base->setString(info->GetDisplayField1());
                if (widget)
                    widget->addClickEventListener([this, child](engine::Widget&) { onRoomTapped(child); });
            }
            const std::string badgePath = "images/Room3/option_" + std::to_string(child->GetData()) + "_" +
                                          std::to_string(child->GetOption()) + ".png";
            // The badge was hidden after cloning and returns only for a non-zero option whose
            // picture exists. Data 12 with option 4 looks for images/Room3/option_12_4.png.
            if (child->GetOption() != 0 && badge && files.isFileExist(badgePath)) {
                badge->loadTexture(badgePath);
                badge->setVisible(true);
            }
        }
        if (!privatePicture && widget)
            widget->loadTextureNormal("images/Room3/room_" + std::to_string(child->GetUiBehaveId()) + ".png");
        button->setName("room_" + std::to_string(child->GetData()));
        _roomScrollView->addChild(button);
    }
    // Runs after the loop because the layout is worked out over the buttons already added.
    GameClientLibUtil::alignItemsWithAverage(*_roomScrollView, *_roomBtnExample, "Horizontally", 3, 5.f, 1.15f);
}

// Logs the tap twice at most: under a name specific to the room kind, when one is found, and then
// under the general id with the room's numbers.
void RoomScene::logRoomAnalytics(const NodePtr& room)
{
    auto pairs = TmClientLogic::treeNodeScheme(room->GetExtendProperties());
    const auto type = pairs.find("RoomType");
    const auto method = pairs.find("PlayMethod");
    if (type != pairs.end() && method != pairs.end() && _gameId == host::theConfigMgr().GetGameId()) {
        // Values 1 and 2 give "RoomType=1&PlayMethod=2". The table's text must equal this whole
        // string, so the order of the two parts matters.
        const std::string wanted = "RoomType=" + type->second + "&PlayMethod=" + method->second;
        // The extra-configuration plug-in's table: analytics constant name -> room kind text.
        if (const auto* props = tm().get<std::map<std::string, std::string>>("ExtendProperties"))
            for (const auto& [name, value] : *props)
                if (value == wanted) {
                    // The first match in the map's key order is logged and the search ends, so
                    // equal values do not log several events.
                    host::theAnalyticsMgr().LogEvent(name, "room_scene", 0);
                    break;
                }
    }
    auto info = host::theScriptMgr().GetRoomInfoPtr(room);
    // RoomId is 0 when the room has no info; the event is sent all the same.
    host::StrStrMap values{{"RoomId", std::to_string(info ? info->GetId() : 0)},
                           {"UiBehaveId", std::to_string(room->GetUiBehaveId())}};
    host::theAnalyticsMgr().LogEvent(std::string(ANALYTICS_EVENT_ID_ROOMBTN_CLICKED), &values, "room_scene", 0);
}

void RoomScene::onRoomTapped(const NodePtr& room)
{
    if (_gameId == 0)
        return;
    // Logged before the checks below, so a tap that ends in a download or a recharge offer is
    // counted too.
    logRoomAnalytics(room);
    auto info = host::theScriptMgr().GetRoomInfoPtr(room);
    if (!info)
        return;
    const int64_t gameId = info->GetGameId();
    // A false answer opens the download dialog and ends the tap; the room is not entered from here
    // afterwards.
    if (!theTmClientLogic().checkUpdateGame(gameId)) {
        openDownload(gameId, kDialogZ);
        return;
    }
    auto& store = theHallDataMgr();
    const bool hasRelief = store.reliefWealthInfo.has_value();
    // The amount is read only when relief data is present; the 0 used otherwise has no effect,
    // because hasRelief already makes the test false.
    const int64_t amount = hasRelief ? store.reliefWealthInfo->Wealth : 0;
    if (needsReliefOffer(host::theMyself().GetWealth(), store.BankWealth, info->GetMinScore(),
                         host::theConfigMgr().HasSwitchOption(HallConstants::SWITCH_OPT_RELIEF_WEALTH), hasRelief, amount)) {
        theGameClientLibUtil().showPreRechargeLayer(false);
        return;
    }
    theRoomController().QueryEnterRoom2(room);
}

void RoomScene::onPrivateRoomTapped(const NodePtr& room)
{
    host::theAnalyticsMgr().LogEvent(std::string(ANALYTICS_EVENT_ID_CREATE_BOX), "hall_scene", 0);
    theAudioMgr().playClick();
    auto info = host::theScriptMgr().GetRoomInfoPtr(room);
    // Made by registry name with the room's game id, or 0 without room info. If nothing was made,
    // addToRunningScene ignores the null node.
    auto dialog = theModuleRegistry().create<GameBoxMiniHallScreen>(std::string(UIBehave) + ".ui.GameBoxMiniHallLayer",
                                                                    static_cast<int64_t>(info ? info->GetGameId() : 0));
    addToRunningScene(nodeOf(dialog), kDialogZ);
}

void RoomScene::onQuickStart()
{
    host::theAnalyticsMgr().LogEvent(std::string(ANALYTICS_EVENT_ID_INTO_QUICK_START_ROOM), "room_scene", 0);
    if (!_gameNode)
        return;
    // Selected before the update check, so the choice is set on the download path as well.
    host::thePlazaController().setSelectGameId(_gameId);
    if (theTmClientLogic().checkUpdateGame(_gameId))
        theRoomController().QueryFastStartGame2(_gameNode);
    else
        openDownload(_gameId, std::nullopt);
}

void RoomScene::onKeyBack()
{
    // The back button, the back key and the game tree event can all arrive for one page; the flag
    // lets the first close it and ignores the rest.
    if (m_closing)
        return;
    m_closing = true;
    if (_backBtn)
        _backBtn->setEnabled(false);
    // A running page host closes the page as its room list; without one the page removes itself.
    if (auto host = PageHost::running())
        host->closePage(self(), PageHost::PageKind::RoomList);
    else
        removeFromParent();
    // Uses the shared hall data and no member of this page, which has already been handed over for
    // closing.
    theHallDataMgr().lastRoom.reset();
}

} // namespace hall
