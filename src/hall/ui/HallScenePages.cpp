// HallScene's game tree pages: the home page, category and more-games pages, tiles and their
// download progress (the scene's shell is HallScene.cpp).
#include "hall/ui/HallScene.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Director.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/actions/Timeline.h"
#include "engine/ui/NodeCloner.h"
#include "engine/nodes/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/ScrollView.h"
#include "hall/common/DialogBase.h"
#include "hall/mgrs/GameClientLibUtil.h"
#include "hall/common/HallLog.h"
#include "hall/common/WidgetLookup.h"
#include "hall/config/AnalyticsEventIds.h"
#include "hall/config/ClientString.h"
#include "hall/config/HallConstants.h"
#include "hall/controller/RoomController.h"
#include "hall/core/TmAppHelper.h"
#include "hall/core/TmClientLogic.h"
#include "hall/common/ModuleRegistry.h"
#include "hall/mgrs/AudioMgr.h"
#include "hall/mgrs/HallDataMgr.h"
#include "hall/ui/HallAdsPager.h"
#include "hall/ui/HeadInfoLayer.h"
#include "hall/ui/RoomScene.h"
#include "host/CategoryInfo.h"
#include "host/GameAppInfo.h"
#include "host/GameTreeNode.h"
#include "host/HostObjects.h"
#include "host/MessageBoxLayer.h"
#include "host/RoomInfo.h"

namespace hall {

namespace {

// Marks the animation under the more-games tile, so that initHall can find an earlier one and
// remove it before adding another.
constexpr int kMoreGameAniTag = 100000;
// Space between neighbouring rows when they all fit in the view; layoutScrollView also counts it
// in the total width.
constexpr float kCentredGap = 25;

using GameTreeRules::Part;
using GameTreeRules::Tile;

// Collects what tileImage needs to choose a picture. The category fields stay unset for other
// kinds of node and for a category without a record.
GameTreeRules::TileNode tileNodeOf(const host::GameTreeNode& node)
{
    GameTreeRules::TileNode t;
    t.iconId = GameTreeRules::getGameIconId(node.GetUiBehaveId());
    t.type = node.GetType();
    t.data = node.GetData();
    // The lookup takes a pointer to a non-const node, hence the cast. shared_from_this requires
    // the node to be owned by a shared pointer, as the entries of the lists are.
    if (node.GetType() == host::GTIType::GTI_CATEGORY)
        if (auto info = host::theScriptMgr().GetCategoryInfoPtr(std::const_pointer_cast<host::GameTreeNode>(node.shared_from_this()))) {
            t.categoryType = info->GetType();
            t.categoryId = info->GetID();
        }
    return t;
}

// Works on image views and buttons alike and leaves other widgets alone. When no path comes back,
// the picture from the template stays.
void setImage(const std::shared_ptr<engine::Node>& widget, Tile tile, Part part, const host::GameTreeNode& node)
{
    auto path = GameTreeRules::tileImage(tile, part, tileNodeOf(node));
    if (!path || !widget)
        return;
    if (auto image = std::dynamic_pointer_cast<engine::ImageView>(widget))
        image->loadTexture(*path);
    else if (auto button = std::dynamic_pointer_cast<engine::Button>(widget))
        button->loadTextureNormal(*path);
}

void hideProgress(const std::shared_ptr<engine::Node>& tile)
{
    if (auto bar = tile ? tile->findDescendantByName("loadingbar_bg") : nullptr)
        bar->setVisible(false);
}

// A category without a record counts as an ordinary one, so a tap on it opens a category page.
bool isMatchCategory(const std::shared_ptr<host::GameTreeNode>& node)
{
    auto info = host::theScriptMgr().GetCategoryInfoPtr(node);
    return info && info->GetType() == host::GameDefine::CATEGORY_TYPE_MATCH;
}

} // namespace

bool HallScene::isNodeShown(const host::GameTreeNode& node, const std::string& channel)
{
    auto& store = theHallDataMgr();
    // The channel is tested before the wealth is read, so a node hidden by its channel does not
    // fix the login's wealth.
    const std::string& black = node.GetBlackChannel();
    if (!black.empty() && black.find(channel) != std::string::npos)
        return false;
    // The wealth is taken once and reused, so entries do not appear or vanish as the player wins
    // and loses. With a range of "1000~5000" and a stored 800 the node stays hidden even after the
    // balance reaches 2000.
    if (!store.originalWealth)
        store.originalWealth = host::theMyself().GetWealth();
    return GameTreeRules::isGameTreeHide(GameTreeRules::parseWealthRange(node.GetValidWealthRange()), black, channel,
                                         *store.originalWealth);
}

// No node gives no value, while a node without shown children gives two empty lists.
// replaceToCategoryGameList stops on the first and builds an empty page on the second.
std::optional<GameTreeRules::EntryLists> HallScene::countMainAndSubGame(const std::shared_ptr<host::GameTreeNode>& node)
{
    if (!node)
        return std::nullopt;
    const std::string channel = theTmAppHelper().getAppChannel();
    GameTreeRules::EntryLists lists;
    for (size_t i = 0; i < node->GetChildCount(); ++i) {
        auto child = node->GetChild(i);
        if (!child)
            continue;
        char line[128];
        std::snprintf(line, sizeof line, "ID:%u,NodeData:%u,Type:%d,uiBehaveId:%u", child->GetId(), child->GetData(),
                      static_cast<int>(child->GetType()), child->GetUiBehaveId());
        hallLog(line);
        if (!isNodeShown(*child, channel))
            continue;
        // Both lists keep the order of the children in the tree, and splitHome and
        // getRightGameList rely on that order to agree on which entries belong to the home page.
        host::thePlazaController().getGameAppInfo(child->GetData());
        (GameTreeRules::isMainGameIcon(child->GetUiBehaveId()) ? lists.mainGame : lists.subGame).push_back(child);
    }
    // Depends on the children the node has, not on how many of them are shown.
    if (node->GetChildCount() > 0)
        host::thePlazaController().tryEnterWealthLockedRoom();
    auto& store = theHallDataMgr();
    // Just the first lists with an entry in them are stored. Category pages counted later find the
    // store filled and leave it alone.
    if (store.hallMainGame.empty() && store.hallSubGame.empty()) {
        store.hallMainGame = lists.mainGame;
        store.hallSubGame = lists.subGame;
    }
    return lists;
}

// Resets the depth and the remembered tiles, then rebuilds the page from a fresh clone. The reset
// comes before the check for the panel and template, so the depth reads 0 even when no page can be
// built.
void HallScene::initHall()
{
    _treeDeep = 0;
    _updateGames.clear();
    if (!_gamePanel || !_hallPanelTemplate)
        return;
    _gamePanel->removeAllChildren();
    auto page = engine::NodeCloner::clone(*_hallPanelTemplate);
    _gamePanel->addChild(page);
    if (auto ads = find(page, "ad_panel"))
        m_ads = HallAdsPager::create(ads);

    // A tree that has not arrived counts as empty lists, so the page still comes up with the
    // pictures of its template.
    const auto lists = countMainAndSubGame(host::theObjectMgr().GetGameTreeRoot()).value_or(GameTreeRules::EntryLists{});
    const bool gameBoxHidden = host::theConfigMgr().HasSwitchOption(HallConstants::SWITCH_OPT_GAME_BOX_HALL_HIDE);
    const auto split = GameTreeRules::splitHome(lists, gameBoxHidden);

    // Fills one of the two large tiles. Without a node the tile keeps its template picture and
    // gets no listener, so a tap on it does nothing.
    auto largeTile = [&](const char* panelName, const GameTreeRules::NodePtr& node) {
        auto panel = find(page, panelName);
        if (!panel || !node)
            return;
        auto button = find<engine::Button>(panel, "main_btn");
        hideProgress(button);
        setImage(find(panel, "img"), Tile::HomeLarge, Part::Image, *node);
        setImage(find(panel, "title"), Tile::HomeLarge, Part::Title, *node);
        // The listener is stored in the button, so it holds the button weakly to avoid a cycle.
        // The node is held strongly and stays valid as long as the tile does.
        if (button)
            button->addClickEventListener([this, node, weak = std::weak_ptr<engine::Node>(button)](engine::Widget&) {
                HallBtnClicked(weak.lock(), node);
            });
    };
    largeTile("fGame_panel", split.first);
    largeTile("sGame_panel", split.second);
    // Just a single entry hides the second tile. With no entries at all both large tiles remain as
    // the template shows them.
    if (auto second = find(page, "sGame_panel"))
        second->setVisible(lists.size() != 1);

    auto third = find(page, "tGame_panel");
    auto sub0 = third ? find<engine::Button>(third, "sub_btn_0") : nullptr;
    auto sub1 = third ? find<engine::Button>(third, "sub_btn_1") : nullptr;
    // Both small tiles start out visible with their progress bars hidden; the split decides
    // further down which of them stay.
    for (const auto& b : {sub0, sub1})
        if (b) {
            b->setVisible(true);
            hideProgress(b);
        }
    // The place was recorded in world space before the template left the tree, so it is converted
    // into the space of this clone's parent.
    if (sub1 && _moreGameAniPos) {
        if (auto old = sub1->getParent()->getChildByTag(kMoreGameAniTag))
            old->removeFromParent();
        if (auto ani = engine::LayoutLoader::load("animation/more_game_ani.csb")) {
            ani->setPosition(sub1->getParent()->convertToNodeSpace(*_moreGameAniPos));
            sub1->getParent()->addChild(ani, 1, kMoreGameAniTag);
            if (auto timeline = engine::LayoutLoader::loadTimeline("animation/more_game_ani.csb")) {
                ani->runAction(timeline);
                timeline->gotoFrameAndPlay(0, true);
            }
        }
    }
    // The small tile opens the game box lobby or the third entry, never both. When the split gives
    // it neither, it gets no listener and thirdTileShown decides whether it is seen.
    if (sub0) {
        if (split.privateTile) {
            sub0->addClickEventListener([this](engine::Widget&) { gotoGameBoxScene(); });
        } else if (split.third) {
            auto node = split.third;
            setImage(find(third, "img_0"), Tile::HomeThird, Part::Image, *node);
            setImage(find(third, "title_0"), Tile::HomeThird, Part::Title, *node);
            sub0->addClickEventListener([this, node, weak = std::weak_ptr<engine::Node>(sub0)](engine::Widget&) {
                HallBtnClicked(weak.lock(), node);
            });
        }
        sub0->setVisible(split.thirdTileShown);
    }
    if (sub1) {
        sub1->setVisible(split.moreGames);
        // The listener keeps its own copy of the remaining entries, because split ends with this
        // function. A tap therefore opens the lists as they were when the home page was built.
        if (split.moreGames)
            sub1->addClickEventListener([this, rest = split.rest](engine::Widget&) { initGameList(rest); });
    }
}

// Acts on a tile by its node's kind: a category opens a page, a room is entered, and a game is
// started or its room list opened. A game that fails the update check just has its tile
// remembered, so that status events can show progress on it.
void HallScene::HallBtnClicked(const std::shared_ptr<engine::Node>& tile, const GameTreeRules::NodePtr& node)
{
    if (!node)
        return;
    auto& audio = theAudioMgr();
    auto& plaza = host::thePlazaController();
    switch (node->GetType()) {
    case host::GTIType::GTI_STATION:
        return;
    case host::GTIType::GTI_CATEGORY:
        if (isMatchCategory(node)) {
            audio.playClick();
            auto screen = theModuleRegistry().create<MatchSceneScreen>(std::string(UIBehave) + ".ui.MatchScene");
            auto match = nodeOf(screen);
            // Checked before anything is changed, so without the tournament screen the hall stays
            // as it is.
            if (!match || !_rootUI)
                return;
            screen->setTreeNodeInfo(node);
            m_matchScene = match;
            openPage(match);
            // The tournament page takes the whole screen, so the panels and the back button all
            // go; closePage restores them for this kind of page.
            runUpDownAniAndAddChild({}, {_headPanel, _belowPanel, _upperPanel, _trumpetPanel, _backBtn}, _gamePanel, match);
        } else if (node->HasOption(host::GameDefine::GT_NODE_OPT_SHOW_GAMEBOX)) {
            audio.playClick();
            gotoGameBoxScene();
        } else {
            runUpDownAniAndAddChild({_belowPanel, _backBtn, _upperPanel, _trumpetPanel}, {_headPanel}, _gamePanel, _gamePanel);
            replaceToCategoryGameList(node);
            // The depth rises after the page is built, because replaceToCategoryGameList has to
            // see the depth from before the tap.
            _treeDeep = _treeDeep.value_or(0) + 1;
        }
        return;
    case host::GTIType::GTI_ROOM: {
        audio.playClick();
        auto info = host::theScriptMgr().GetRoomInfoPtr(node);
        if (!info)
            return;
        plaza.setSelectGameId(info->GetGameId());
        // True leads on to the room query; otherwise the tile is remembered for the progress
        // events.
        if (theTmClientLogic().checkUpdateGame(info->GetGameId()))
            theRoomController().QueryEnterRoom2(node);
        else
            rememberTile(info->GetGameId(), tile);
        return;
    }
    case host::GTIType::GTI_GAME: {
        audio.playClick();
        const uint32_t gameId = node->GetData();
        plaza.setSelectGameId(gameId);
        // The update check comes before the app record is read, so none of the three ways to start
        // below runs for a game that is not ready.
        if (!theTmClientLogic().checkUpdateGame(gameId)) {
            rememberTile(gameId, tile);
            return;
        }
        auto app = plaza.getGameAppInfo(gameId);
        // The order decides: an app with a room entry of its own starts that scene, even if it is
        // also a fast-start app. Next comes fast start, and the remaining games get a room list.
        if (app && !app->GetRoomEntry().empty()) {
            host::theGameAppRuntime().StartCustomRoomScene(app, node);
            return;
        }
        if (app && app->IsFastStartApp()) {
            theRoomController().QueryFastStartGame2(node);
            return;
        }
        // While a last room is stored, a tap opens no second list; onEnter is what reopens the
        // stored one.
        if (theHallDataMgr().lastRoom)
            return;
        auto list = openRoomList(gameId, node);
        runUpDownAniAndAddChild({_belowPanel}, {_headPanel, _backBtn}, _gamePanel, list);
        return;
    }
    default:
        return;
    }
}

// The first living tile tapped for a game keeps its progress; a second tile of the same game does
// not take over. An expired entry belongs to a page that was rebuilt and is replaced.
void HallScene::rememberTile(int64_t gameId, const std::shared_ptr<engine::Node>& tile)
{
    if (!tile)
        return;
    auto it = _updateGames.find(gameId);
    if (it == _updateGames.end() || it->second.expired())
        _updateGames[gameId] = tile;
}

void HallScene::onGameAppUpdateStatusChanged(const host::GameAppInfo& app)
{
    // Games whose tile was not tapped on this page have no entry, and their events are ignored.
    auto it = _updateGames.find(app.GetGameId());
    if (it == _updateGames.end())
        return;
    auto tile = it->second.lock();
    if (!tile) {
        // The page was rebuilt and its tile went with it.
        _updateGames.erase(it);
        return;
    }
    auto bar = tile->findDescendantByName("loadingbar_bg");
    if (!bar)
        return;
    // Status 1 shows the bar with the current percentage. Statuses 2 and 3 hide it and drop the
    // entry, so a later tap can register a tile again. Other values leave both the bar and the
    // entry alone.
    switch (app.GetUpdateStatus()) {
    case 2:
    case 3:
        bar->setVisible(false);
        _updateGames.erase(it);
        break;
    case 1:
        bar->setVisible(true);
        if (auto progress = std::dynamic_pointer_cast<engine::LoadingBar>(bar->findDescendantByName("loadingbar")))
            progress->setPercent(static_cast<float>(app.GetUpdatePercent()));
        break;
    default:
        break;
    }
}

void HallScene::gotoGameBoxScene()
{
    host::theAnalyticsMgr().LogEvent(std::string(ANALYTICS_EVENT_ID_GOTO_GAMEBOX_EX), "hall_scene", 0);
    // The mask was taken out of the tree after the entry transition, so it is added again to hold
    // off touches until the scene changes. The parent check keeps it from being added twice when
    // that transition is still running.
    if (m_parts._maskLayer) {
        m_parts._maskLayer->setVisible(true);
        if (!m_parts._maskLayer->getParent())
            addChild(m_parts._maskLayer);
    }
    auto lobby = std::dynamic_pointer_cast<engine::Scene>(
        nodeOf(theModuleRegistry().require<Screen>(std::string(UIBehave) + ".ui.GameBoxHallScene")));
    // The running scene is replaced just when the module delivers a real scene.
    if (lobby)
        engine::Director::instance().replaceScene(lobby);
}

void HallScene::initGameList(const GameTreeRules::EntryLists& lists)
{
    host::theAnalyticsMgr().LogEvent(std::string(ANALYTICS_EVENT_ID_INTO_MORE_GAMES), "hall_scene", 0);
    // With this switch option set the tap ends in a message, and page and depth stay as they are.
    if (host::theConfigMgr().HasSwitchOption(HallConstants::SWITCH_OPT_MORE_GAME)) {
        host::MessageBoxLayer::show(std::string(ClientString::STRING_LOOK_FORWARD));
        return;
    }
    runUpDownAniAndAddChild({_belowPanel, _backBtn, _upperPanel, _trumpetPanel}, {_headPanel}, _gamePanel, _gamePanel);
    showPage(lists);
    // Set outright instead of raised, since this page is opened from the home page at depth 0. A
    // category opened from here then sits at depth 2.
    _treeDeep = 1;
}

// Shows a node's children as a page and remembers its parent as the way back. A null node stops at
// the empty result, before GetParent is called on it, but by then the panel has been cleared.
void HallScene::replaceToCategoryGameList(const GameTreeRules::NodePtr& node)
{
    if (_gamePanel)
        _gamePanel->removeAllChildren();
    auto lists = countMainAndSubGame(node);
    if (!lists)
        return;
    // Going back from a category inside the more-games page arrives here with the depth still at 2
    // and the root as the node. Its lists then lose the home page's entries, which gives the
    // more-games page again. With five main entries and the switch option off, the first two go
    // and three remain.
    if (_treeDeep.value_or(0) == 2)
        *lists = GameTreeRules::getRightGameList(
            *lists, host::theConfigMgr().HasSwitchOption(HallConstants::SWITCH_OPT_GAME_BOX_HALL_HIDE));
    showPage(*lists);
    _lastTreeNode = node->GetParent();
}

// Builds a page of rows: one for each main entry, then one for every two sub entries. Remembered
// tiles are forgotten first, because the rebuild removes them.
void HallScene::showPage(const GameTreeRules::EntryLists& lists)
{
    _updateGames.clear();
    if (!_gamePanel || !_gamePanelTemplate)
        return;
    _gamePanel->removeAllChildren();
    auto page = engine::NodeCloner::clone(*_gamePanelTemplate);
    _gamePanel->addChild(page);
    // Starting at 1 on every page gives the same tile position the same effect each time.
    _roomAniIndex = 1;
    auto view = find<engine::ScrollView>(page, "game_ScrollView");
    if (!view || !_rowTemplate)
        return;
    std::vector<std::shared_ptr<engine::Node>> rows;
    auto addEffect = [&](const std::shared_ptr<engine::Node>& row, const std::shared_ptr<engine::Node>& tile) {
        auto place = row->findDescendantByName("room_ani");
        auto effect = engine::ParticleSystem::create("plist/room_ani_" + std::to_string(_roomAniIndex) + ".plist");
        // Runs 1, 2, 3, 4 and back to 1, since 4 % 4 + 1 is 1. It advances even when the effect
        // could not be loaded.
        _roomAniIndex = _roomAniIndex % 4 + 1;
        if (!effect || !tile || !tile->getParent())
            return;
        if (place)
            effect->setPosition(place->getPosition());
        // The effect becomes a sibling of the tile, one level above it, and so shares the
        // coordinates of the tile's parent.
        tile->getParent()->addChild(effect, tile->getLocalZOrder() + 1);
    };
    // Makes a tile ready for its node. Setting it visible matters for sub tiles, which are hidden
    // when their row is cloned.
    auto wire = [this](const std::shared_ptr<engine::Button>& tile, const GameTreeRules::NodePtr& node, Tile kind) {
        if (!tile)
            return;
        tile->setVisible(true);
        hideProgress(tile);
        setImage(tile, kind, Part::Image, *node);
        tile->addClickEventListener([this, node, weak = std::weak_ptr<engine::Node>(tile)](engine::Widget&) {
            HallBtnClicked(weak.lock(), node);
        });
    };
    for (const auto& node : lists.mainGame) {
        auto row = engine::NodeCloner::clone(*_rowTemplate);
        // The row template carries both forms, so each clone hides the one it does not use.
        if (auto sub = row->findDescendantByName("sub_panel"))
            sub->setVisible(false);
        if (auto main = row->findDescendantByName("main_panel"))
            main->setVisible(true);
        auto tile = std::dynamic_pointer_cast<engine::Button>(row->findDescendantByName("main_btn"));
        wire(tile, node, Tile::PageMain);
        addEffect(row, tile);
        rows.push_back(row);
    }
    std::shared_ptr<engine::Node> subRow;
    for (size_t k = 0; k < lists.subGame.size(); ++k) {
        // A new row begins at every even index and the odd one fills its second button. Three sub
        // entries give two rows, with the second button of the last row left hidden.
        if (k % 2 == 0) {
            subRow = engine::NodeCloner::clone(*_rowTemplate);
            if (auto main = subRow->findDescendantByName("main_panel"))
                main->setVisible(false);
            if (auto sub = subRow->findDescendantByName("sub_panel"))
                sub->setVisible(true);
            // Both buttons start hidden, so a row with a single entry does not show the template's
            // spare tile.
            for (const char* name : {"sub_btn_0", "sub_btn_1"})
                if (auto b = subRow->findDescendantByName(name))
                    b->setVisible(false);
            rows.push_back(subRow);
        }
        auto tile = std::dynamic_pointer_cast<engine::Button>(subRow->findDescendantByName(k % 2 == 0 ? "sub_btn_0" : "sub_btn_1"));
        wire(tile, lists.subGame[k], Tile::PageSub);
        addEffect(subRow, tile);
    }
    // Main rows come first and sub rows after them, named row_0, row_1 and so on in the order in
    // which they are laid out.
    for (size_t i = 0; i < rows.size(); ++i) {
        rows[i]->setName("row_" + std::to_string(i));
        view->addChild(rows[i]);
    }
    layoutScrollView(*view, rows);
}

// Centres the rows when they fit the view's width and otherwise makes the view scroll sideways. An
// empty page returns early, so the count used for the gaps is at least 1.
void HallScene::layoutScrollView(engine::ScrollView& view, const std::vector<std::shared_ptr<engine::Node>>& rows)
{
    if (rows.empty() || !_rowTemplate)
        return;
    const engine::Size row = _rowTemplate->getContentSize();
    const engine::Size size = view.getContentSize();
    const auto count = static_cast<float>(rows.size());
    // Three rows of width 200 need 600 plus two gaps of 25, which is 650. In a view 1000 wide they
    // fit, left becomes 175, and the rows start at 175, 400 and 625.
    const float total = row.width * count + kCentredGap * (count - 1);
    if (total <= size.width) {
        const float left = std::floor((size.width - row.width * count - kCentredGap * (count - 1)) / 2);
        // Bottom at 0.3 row heights under the view's top would leave most of the row above the
        // view, out of sight and out of reach: the row is kept inside the view.
        const float bottom = std::max(0.0f, std::min(size.height - 0.3f * row.height, size.height - row.height));
        for (size_t i = 0; i < rows.size(); ++i) {
            // The positions below are those of the lower left corner, so the anchor has to be
            // there too.
            rows[i]->setAnchorPoint({0, 0});
            rows[i]->setPosition(left + static_cast<float>(i) * (row.width + kCentredGap), bottom);
        }
        // Everything is in sight, so dragging and the scroll bar are turned off.
        view.setDirection(engine::ScrollView::Direction::None);
        view.setScrollBarEnabled(false);
        return;
    }
    view.setDirection(engine::ScrollView::Direction::Horizontal);
    GameClientLibUtil::alignItemsWithAverage(view, *_rowTemplate, "Vertically", 1, row.width / 11, 1.f);
}

// Steps back one page. From depth 2 or more the parent page is rebuilt and the back button stays.
// From depth 1, or with the depth unset, the home page returns and the head panel takes the
// button's place.
void HallScene::backBtnClicked()
{
    if (_treeDeep.value_or(0) > 1) {
        replaceToCategoryGameList(_lastTreeNode);
        // Lowered after the rebuild, because replaceToCategoryGameList recognises the way back to
        // the more-games page by the old depth of 2.
        _treeDeep = *_treeDeep - 1;
        runUpDownAniAndAddChild({_belowPanel, _backBtn, _upperPanel, _trumpetPanel}, {_headPanel}, _gamePanel, _gamePanel);
        return;
    }
    initHall();
    runUpDownAniAndAddChild({_belowPanel, _headPanel, _upperPanel, _trumpetPanel}, {_backBtn}, _gamePanel, _gamePanel);
}

} // namespace hall
