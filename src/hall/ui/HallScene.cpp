/*
 * Builds the hall window from its layout, wires it to the event hub and brings it on screen with
 * one panel transition. onCreate finds the panels, takes the page templates out of the tree and
 * records where the panels rest. onEnter then registers the events and opens the home page, the
 * last room list or the only-game room list. Whichever transition runs at entry ends in
 * onAniPlayFinish, which lifts the touch mask and starts the offer and the beginner's guide. Pages
 * come and go through openPage and closePage, and onExit releases templates, pages and children.
 */
#include "hall/ui/HallScene.h"

#include <cstdio>

#include "engine/actions/Actions.h"
#include "engine/base/Director.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/ui/NodeCloner.h"
#include "engine/platform/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "hall/common/DialogBase.h"
#include "hall/mgrs/GameClientLibUtil.h"
#include "hall/common/HallLog.h"
#include "hall/common/TextUtil.h"
#include "hall/common/WidgetLookup.h"
#include "hall/config/AnalyticsEventIds.h"
#include "hall/config/ConfigIds.h"
#include "hall/config/HallConfigMgr.h"
#include "hall/config/HallConstants.h"
#include "hall/controller/RoomController.h"
#include "hall/core/TmClientLogic.h"
#include "hall/common/ModuleRegistry.h"
#include "hall/mgrs/AudioMgr.h"
#include "hall/mgrs/HallDataMgr.h"
#include "hall/mgrs/HallEventMgr.h"
#include "hall/mgrs/HallEventType.h"
#include "hall/mgrs/PayEventMgr.h"
#include "hall/ui/DownloadProgressLayer.h"
#include "hall/ui/HeadInfoLayer.h"
#include "hall/ui/RoomScene.h"
#include "hall/ui/plugin/PluginEntries.h"
#include "hall/ui/plugin/PluginTopLayer.h"
#include "host/GameAppInfo.h"
#include "host/GameInfo.h"
#include "host/GameTreeNode.h"
#include "host/HostObjects.h"
#include "host/WaitingLayer.h"

namespace hall {

namespace {

constexpr const char* kScreen = "HallScene";
// A room list lies over the hall page and its quick-start button (z 5 in the layout): its own
// quick start sits at the same place.
constexpr int kRoomListZ = 6;

void logAnalytics(std::string_view id) { host::theAnalyticsMgr().LogEvent(std::string(id), "hall_scene", 0); }

bool configBool(ConfigBoolValues id) { return host::theConfigMgr().GetBoolConfig(static_cast<int>(id)); }

// Pads to at least two digits, so 5 gives "05" and 30 gives "30"; snprintf cuts a longer number
// off at seven characters instead of overrunning the buffer.
std::string twoDigits(int64_t n)
{
    char text[8];
    std::snprintf(text, sizeof text, "%02lld", static_cast<long long>(n));
    return text;
}

} // namespace

HallScene::HallScene(Key)
    : WindowBase("HallScene")
{
}

std::shared_ptr<HallScene> HallScene::create() { return make<HallScene>(); }

std::shared_ptr<HallScene> HallScene::running()
{
    return std::dynamic_pointer_cast<HallScene>(engine::Director::instance().getRunningScene());
}

std::shared_ptr<PageHost> PageHost::running() { return HallScene::running(); }

void HallScene::onCreate()
{
    // Touches go to the hall's widgets; the back key goes on to whatever else listens.
    setTouchEnabled(false);
    // The mask is made before the layout is loaded, because the path without a layout adds it as
    // well.
    m_parts._maskLayer = HallShell::makeTouchMask();
    const auto& root = loadLayout(kLayout);
    // Without a layout _rootUI stays null; openPage then adds nothing and onEnter stops before it
    // builds a page.
    if (!hasLayout()) {
        hallWarn(" HallScene::init: pLayerUI is nil.");
        addChild(m_parts._maskLayer);
        return;
    }
    _rootUI = root;

    startTimelines();
    buildUpperPanel();
    buildBalances();

    _trumpetPanel = find("trumpet_panel");
    m_parts.addTrumpet(_trumpetPanel);

    _gamePanel = find("game_list_panel");
    // The three templates leave the tree but stay alive through these members, and pages are built
    // from clones of them. A name the layout lacks leaves its slot null, which initHall, showPage
    // and layoutScrollView test before use.
    for (auto [name, slot] : {std::pair{"hall_panel", &_hallPanelTemplate}, std::pair{"game_panel", &_gamePanelTemplate},
                              std::pair{"list_example", &_rowTemplate}})
        if ((*slot = find(name)))
            (*slot)->removeFromParent();
    // Kept in world space: the animation goes under the more-games tile, another parent.
    if (auto aniPlace = find("more_game_btn_ani"); aniPlace && aniPlace->getParent())
        _moreGameAniPos = aniPlace->getParent()->convertToWorldSpace(aniPlace->getPosition());

    _belowPanel = find("below_panel");
    m_parts.placeBottomBar(_rootUI, PluginEntries::kMainHall, kScreen);
    // These are the rest positions that every panel transition receives, so they have to be read
    // before the first transition moves a panel.
    if (_upperPanel)
        _origUpPanelPos = _upperPanel->getPosition();
    if (_belowPanel)
        _origBelowPanelPos = _belowPanel->getPosition();

    if (auto quick = find<engine::Button>("gamebox_btn"))
        quick->addClickEventListener([this](engine::Widget&) { onQuickStart(); });

    // The mask stays on the scene until onAniPlayFinish removes it at the end of the entry
    // transition.
    addChild(m_parts._maskLayer);
}

void HallScene::startTimelines()
{
    HallShell::playLooped(find("game_box_ani"));
    HallShell::showBackground(_rootUI, kScreen);
}

void HallScene::buildUpperPanel()
{
    _upperPanel = find("upper_panel");
    _headPanel = HeadInfoLayer::create();
    HallShell::replacePlaceholder(_rootUI, "head_info_node", _headPanel, kScreen);
    _backBtn = find<engine::Button>("upper_panel/back_btn");
    // The button starts hidden because the hall opens on its home page; transitions bring it in
    // for deeper pages.
    if (_backBtn) {
        _backBtn->setVisible(false);
        _backBtn->addClickEventListener([this](engine::Widget&) { backBtnClicked(); });
    }
    m_parts.placeTopBar(_rootUI, PluginEntries::kMainHall, kScreen);
}

void HallScene::buildBalances()
{
    // Each balance takes over its own panel here, and refreshBalances and onUserUpdate later write
    // the amounts through the same two objects.
    for (auto [name, balance] : {std::pair{"wealth_panel", &m_parts._wealthPanel}, std::pair{"zc_panel", &m_parts._zcPanel}}) {
        balance->take(find(name), "wealth_atlas", kScreen);
    }
    // The recharge switch governs this button alone; the one on the zc panel keeps the visibility
    // its layout gives it.
    if (auto add = find<engine::Button>("wealth_panel/add_wealth_btn")) {
        add->setVisible(configBool(ConfigBoolValues::CONFIG_BOOL_SHOW_RECHARGE));
        add->addClickEventListener([this](engine::Widget&) { openRecharge(false); });
    }
    if (auto add = find<engine::Button>("zc_panel/add_zc_btn"))
        add->addClickEventListener([this](engine::Widget&) { openRecharge(true); });
}

void HallScene::openRecharge(bool zc) { HallShell::openRecharge(*this, zc, "hall_scene"); }

void HallScene::refreshBalances() { m_parts.showMoney(); }

void HallScene::registerEvents()
{
    listen(HallEventType::EVENT_PLAZA_INIT_FINISHED, [this] { onPlazaInitFinished(); });
    listen(HallEventType::EVENT_USER_UPDATE, [this] { onUserUpdate(); });
    // The tile listeners hold shared pointers to nodes of the old tree, so the page is emptied
    // before the new tree comes in and the next event rebuilds it.
    listen(HallEventType::EVENT_RECEIVE_GAME_TREE_BEFORE, [this] {
        if (_gamePanel)
            _gamePanel->removeAllChildren();
    });
    // A new tree rebuilds what the current mode shows: the single game's room list, or the home
    // page at depth 0.
    listen(HallEventType::EVENT_RECEIVE_GAME_TREE, [this] {
        if (host::theConfigMgr().IsOnlyGame())
            showOnlyGame(true);
        else
            initHall();
    });
    listen(HallEventType::EVENT_GAMEAPP_UPDATE_STATUS_CHANGED, [this](const HallEventType::GameAppPtr& app) {
        if (app)
            onGameAppUpdateStatusChanged(*app);
    });
    // The step is kept for onKeyBack, which ignores the back key while it is 2.
    listen(HallEventType::EVENT_ROOM_BACK_HALL, [this](int step) { _stepClose = step; });
    listen(HallEventType::EVENT_QUERY_ROOMS_INFO, [] { theRoomController().EnterQueriedRoom(); });
    // The offer's countdown reads this flag on its next tick and hides itself, so nothing has to
    // be removed here.
    listen(HallEventType::EVENT_GAME_RECHARGED_CALL_BACK, [this] { _gameRecharged = true; });
}

// Events are registered first, so an initialisation that finishes later still reaches
// onPlazaInitFinished. The host's room controller and game runtime are reset before any page can
// start a game.
void HallScene::onEnter()
{
    registerEvents();
    host::theRoomController().Reset();
    host::theGameAppRuntime()._Reset();
    auto& plaza = host::thePlazaController();
    // An initialised lobby fills the balances at once. Otherwise the waiting layer comes up,
    // except when the host reports a reconnect count other than -1. The operation is looked up
    // first, so a host that lacks it is never asked for the count and simply gets the waiting
    // layer.
    if (plaza.isPlazaInitFinished()) {
        refreshAfterInit();
    } else if (!host::hostHasOperation("PlazaController", "getReconnectTimes") || plaza.getReconnectTimes() == -1) {
        host::WaitingLayer::show(true);
    }
    if (!_rootUI)
        return;
    if (host::theConfigMgr().IsOnlyGame()) {
        showOnlyGame(false);
        return;
    }
    // The home page is built even when a room list is about to cover it, so that closing the list
    // has something to return to.
    initHall();
    // The transition's callback holds the hall weakly, so a pending action neither keeps the scene
    // alive nor calls into one that is gone.
    std::weak_ptr<HallScene> weak = std::static_pointer_cast<HallScene>(shared_from_this());
    auto finished = [weak] {
        if (auto hall = weak.lock())
            hall->onAniPlayFinish();
    };
    if (auto last = theHallDataMgr().lastRoom) {
        // The home page is hidden so that it does not show beside the reopened list; closePage
        // names the game panel among the nodes to bring back.
        if (_gamePanel)
            _gamePanel->setVisible(false);
        auto list = openRoomList(static_cast<uint32_t>(last->first), last->second);
        runUpDownAniAndAddChild({_belowPanel}, {_headPanel, _gamePanel, _backBtn}, nullptr, list, finished);
    } else {
        runUpDownAniAndAddChild({_belowPanel, _headPanel, _gamePanel}, {_backBtn}, nullptr, _gamePanel, finished);
    }
}

// Creates the list, hands it its game and puts it on the root, but runs no transition: the caller
// has to start one with the returned list as the node to fade in.
std::shared_ptr<RoomScene> HallScene::openRoomList(uint32_t gameId, const std::shared_ptr<host::GameTreeNode>& gameNode)
{
    auto list = RoomScene::create();
    list->setGameTreeNodeInfo(gameId, gameNode);
    _roomScene = list;
    openPage(list);
    list->setLocalZOrder(kRoomListZ);
    return list;
}

void HallScene::openPage(const std::shared_ptr<engine::Node>& page)
{
    if (_rootUI && page)
        _rootUI->addChild(page);
}

// Brings back the panels that suit the depth below the page: the head panel at depth 0 or unset,
// the back button deeper down. Leaving a list opened from a category page at depth 1 therefore
// shows the back button. A tournament page also hid the upper and trumpet panels, so those two
// return just for that kind.
void HallScene::closePage(const std::shared_ptr<engine::Node>& page, PageKind kind)
{
    const bool home = _treeDeep.value_or(0) == 0;
    NodeList show { _belowPanel, home ? engine::NodePtr(_headPanel) : engine::NodePtr(_backBtn) };
    if (kind == PageKind::Tournament)
        show.push_back(_upperPanel);
    show.push_back(_gamePanel);
    if (kind == PageKind::Tournament)
        show.push_back(_trumpetPanel);
    // A tournament list on top of the only-game room list goes back to that list.
    engine::NodePtr fadeIn
        = kind == PageKind::Tournament && home && _onlyroomScene ? engine::NodePtr(_onlyroomScene) : _gamePanel;
    // The page is removed when the transition ends, not before, since it is the node being faded
    // out. The weak pointer covers a page that has already gone by then.
    std::weak_ptr<engine::Node> weak = page;
    runUpDownAniAndAddChild(show, {}, page, fadeIn, [weak] {
        if (auto gone = weak.lock())
            gone->removeFromParent();
    });
    // Just the member is dropped here; the tree still holds the list until the callback above
    // removes it. Closing a tournament page leaves an open room list registered.
    if (page && page == _roomScene)
        _roomScene = nullptr;
}

void HallScene::onBackKey(engine::Event&) { onKeyBack(); }

void HallScene::onEnterTransitionFinish()
{
    theAudioMgr().playBGM();
    logAnalytics(ANALYTICS_EVENT_ID_INTO_HALL_SCENE);
    auto& config = theHallConfigMgr();
    // An empty mark means this user configuration has not reached the hall before. The mark is
    // stored at once, so later entries log the ordinary event alone.
    if (config._firstLoginSuccess.empty()) {
        config._firstLoginSuccess = TextUtil::dayMark();
        config.writeStringUserConfig(ConfigStringValues::CONFIG_STRING_FIRST_LOGIN_SUCCESS);
        logAnalytics(ANALYTICS_EVENT_ID_INTO_HALL_SCENE_NEW);
    }
    theHallEventMgr().sendUiHandler(HallEventType::EVENT_SWITCH_HALL_SCENE);
    thePayEventMgr().loadIAPPlugins();
}

// Runs when the entry transition ends, in the normal hall as well as in only-game mode.
void HallScene::onAniPlayFinish()
{
    auto& config = theHallConfigMgr();
    // The configuration is written just when the value changes, so an ordinary entry costs no
    // write.
    if (config._lastHallScene != 0) {
        config._lastHallScene = 0;
        config.writeIntUserConfig(ConfigUInt32Values::CONFIG_UINT32_LAST_HALL_SCENE);
    }
    // The mask leaves the tree but m_parts keeps the object, and gotoGameBoxScene puts it back
    // before it changes scenes.
    if (m_parts._maskLayer)
        m_parts._maskLayer->removeFromParent();
    showLimitOffer();
    addNoviceBootLayer();
}

void HallScene::onPlazaInitFinished()
{
    if (host::thePlazaController().isPlazaInitFinished()) {
        host::WaitingLayer::show(false);
        // A copy of the child list is walked, because removeFromParent changes the scene's own
        // list during the loop.
        const auto children = getChildren();
        for (const auto& child : children)
            if (child->getName() == "DialogBase")
                child->removeFromParent();
    }
    refreshAfterInit();
}

void HallScene::refreshAfterInit()
{
    refreshBalances();
    if (_headPanel)
        _headPanel->updateInfo();
    theHallDataMgr().checkMatchRoomTimerLayer();
}

// Redraws just the balance whose field the update touched.
void HallScene::onUserUpdate()
{
    auto& me = host::theMyself();
    if (me.IsFieldUpdate(host::UpdateDefine::USER_FIELD_WEALTH))
        m_parts._wealthPanel.show(me.GetWealth());
    if (me.IsFieldUpdate(host::UpdateDefine::USER_FIELD_GOLD))
        m_parts._zcPanel.show(me.GetGold());
}

// Adds the offer button and its clock to the upper panel while the offer's window is open and it
// has not been bought. One action on the button drives the countdown.
void HallScene::showLimitOffer()
{
    auto& util = theGameClientLibUtil();
    const auto offer = util.getGameLimitRechargeBool();
    if (!offer.inWindow || offer.bought || !_upperPanel)
        return;
    m_offerBtn = engine::Button::create();
    m_offerBtn->loadTextureNormal("recharge/gameLimitRecharge/recharge_btn.png");
    // Both widgets are placed relative to the top bar: the button 50 to the left and 150 below it,
    // the clock another 50 lower. Without a bar the offsets count from the origin.
    const engine::Vec2 bar = m_parts._topBtnsLayer ? m_parts._topBtnsLayer->getPosition() : engine::Vec2{};
    m_offerBtn->setPosition(bar.x - 50, bar.y - 150);
    m_offerBtn->addClickEventListener([](engine::Widget&) { theGameClientLibUtil().showGameLimitRechargeLayer(""); });
    auto timeBg = engine::ImageView::create("recharge/gameLimitRecharge/time_bg.png");
    timeBg->setPosition(bar.x - 50, bar.y - 200);
    m_offerText = engine::Text::create("", "", 20);
    m_offerText->setPosition(timeBg->getContentSize().width / 2, timeBg->getContentSize().height / 2);
    timeBg->addChild(m_offerText);
    _upperPanel->addChild(m_offerBtn);
    _upperPanel->addChild(timeBg);

    const int64_t now = engine::Director::instance().getWallClock().unixTime();
    // Seconds left of the 1800: an offer that began 100 seconds ago starts at 1700, shown as
    // 28:20. The counter is shared because tick is copied into the repeating action, and the
    // direct call and the copy must count down the same number.
    auto remaining = std::make_shared<int64_t>(kLimitOfferSeconds - (now - util.getGameLimitTime()));
    // The action belongs to the button, so strong pointers in its callback would form a cycle that
    // keeps the button alive.
    std::weak_ptr<engine::Button> button = m_offerBtn;
    std::weak_ptr<engine::ImageView> background = timeBg;
    std::weak_ptr<engine::Text> text = m_offerText;
    auto tick = [this, remaining, button, background, text] {
        auto b = button.lock();
        auto bg = background.lock();
        auto t = text.lock();
        if (!b || !bg || !t)
            return;
        // Once the time is up or a recharge came in, both widgets stay hidden. The action goes on
        // running but no longer counts down.
        const bool gone = *remaining <= 0 || _gameRecharged;
        b->setVisible(!gone);
        bg->setVisible(!gone);
        if (gone)
            return;
        // 1800 gives "30:00" and 65 gives "01:05"; the value is shown first and lowered
        // afterwards.
        t->setString(twoDigits((*remaining % 3600) / 60) + ":" + twoDigits(*remaining % 60));
        --*remaining;
    };
    // The first call fills in the text at once; the action's own first tick comes a second later.
    tick();
    m_offerBtn->runAction(engine::RepeatForever::create(
        engine::Sequence::create({engine::DelayTime::create(1), engine::CallFunc::create(tick)})));
}

// Chooses between the beginner's guide and the queued pop-ups. With the switch option set, or with
// the guide begun earlier and no finish flagged, the pop-ups run. With no start date stored, the
// first page opens and the pop-ups are cleared. With a date stored and the finish flag set, the
// second page opens.
void HallScene::addNoviceBootLayer()
{
    if (host::theConfigMgr().HasSwitchOption(HallConstants::SWITCH_OPT_NOVICE_BOOT)) {
        theHallEventMgr().PopUpEvent();
        return;
    }
    auto& config = theHallConfigMgr();
    auto& extra = theHallDataMgr().extra;
    auto guide = [] {
        return theModuleRegistry().create<NoviceBootScreen>(std::string(UIBehave) + ".ui.NoviceBootLayer");
    };
    auto scene = engine::Director::instance().getRunningScene();
    if (!config._firstNoviceBootDate.empty()) {
        if (!extra.bNoviceBootFinish) {
            theHallEventMgr().PopUpEvent();
            return;
        }
        // The finish and reward flags are used up here, so the second page does not open again on
        // the next entry to the hall.
        extra.bNoviceBootFinish = false;
        if (auto layer = guide()) {
            if (extra.bNoviceBootRewarded) {
                extra.bNoviceBootRewarded = false;
                layer->showWithSecondPageAndRewards();
            } else {
                layer->showWithSecondPage();
            }
            if (scene)
                scene->addChild(nodeOf(layer));
        }
        return;
    }
    if (auto layer = guide()) {
        layer->showWithFirstPage();
        if (scene)
            scene->addChild(nodeOf(layer));
    }
    // Storing the date is what sends later entries down the branch above, so the first page is
    // shown for one entry.
    config._firstNoviceBootDate = TextUtil::dayMark();
    config.writeStringUserConfig(ConfigStringValues::CONFIG_STRING_FIRST_NOVICE_BOOT_DATE);
    theHallEventMgr().cleanAllPopUpHandler();
}

// Finds the configured game among the root's direct children and opens its room list in place of
// the home page. afterTree is true when a newly received tree is the reason, and the pop-ups then
// run as well.
void HallScene::showOnlyGame(bool afterTree)
{
    const uint32_t gameId = host::theConfigMgr().GetGameId();
    auto root = host::theObjectMgr().GetGameTreeRoot();
    if (!root)
        return;
    // Called for its side effects: it saves the login's first lists in the data store. The result
    // is not needed.
    countMainAndSubGame(root);
    std::shared_ptr<host::GameTreeNode> game;
    for (size_t i = 0; i < root->GetChildCount() && !game; ++i)
        if (auto child = root->GetChild(i); child && child->GetData() == gameId)
            game = child;
    // Without a matching node the screen is left as it was, including a list opened earlier.
    if (!game)
        return;
    // A tree received again replaces the earlier list; without this the two would lie on top of
    // each other.
    if (_onlyroomScene)
        _onlyroomScene->removeFromParent();
    _onlyroomScene = RoomScene::create();
    _onlyroomScene->setGameTreeNodeInfo(gameId, game);
    // This mode builds no home page under the list, so there is nothing to go back to.
    if (auto back = _onlyroomScene->backBtn())
        back->setVisible(false);
    openPage(_onlyroomScene);
    _onlyroomScene->setLocalZOrder(kRoomListZ);
    if (_gamePanel)
        _gamePanel->setVisible(false);
    std::weak_ptr<HallScene> weak = std::static_pointer_cast<HallScene>(shared_from_this());
    runUpDownAniAndAddChild({_belowPanel, _headPanel, _onlyroomScene}, {}, nullptr, _onlyroomScene, [weak] {
        if (auto hall = weak.lock())
            hall->onAniPlayFinish();
    });
    if (afterTree)
        theHallEventMgr().PopUpEvent();
}

void HallScene::onQuickStart()
{
    logAnalytics(ANALYTICS_EVENT_ID_INTO_QUICK_START_Hall);
    auto& config = theHallConfigMgr();
    if (config._firstQuickJoin.empty()) {
        config._firstQuickJoin = TextUtil::dayMark();
        config.writeStringUserConfig(ConfigStringValues::CONFIG_STRING_FIRST_QUICK_JOIN);
        logAnalytics(ANALYTICS_EVENT_ID_INTO_QUICK_START_Hall_NEW);
    }
    const uint32_t gameId = host::theConfigMgr().GetGameId();
    auto game = host::theObjectMgr().GetGame(gameId);
    auto node = game ? game->GetGameTreeNode() : nullptr;
    // Without a tree node there is nothing to queue for, so the selected game is left unchanged.
    if (!node)
        return;
    host::thePlazaController().setSelectGameId(gameId);
    // A game that passes the update check goes straight to the fast-start query; otherwise the
    // download layer opens, since this button has no progress bar of its own to update.
    if (theTmClientLogic().checkUpdateGame(gameId))
        theRoomController().QueryFastStartGame2(node);
    else
        DownloadProgressLayer::open(gameId);
}

void HallScene::onKeyBack()
{
    // While a room or tournament list is open the key must not close the app.
    if (_stepClose == 2)
        return;
    const auto platform = engine::Application::instance().getTargetPlatform();
    // Just the log entry depends on the platform; the attempt to close is made on all of them.
    if (platform == engine::TargetPlatform::Android || platform == engine::TargetPlatform::Windows)
        logAnalytics(ANALYTICS_EVENT_ID_CLOSE);
    host::theAppDelegateBase().tryClose();
}

// Adds the hall's sliding panels and their recorded rest positions to the caller's lists, so pages
// need to name just what appears and what goes.
void HallScene::runUpDownAniAndAddChild(const NodeList& show, const NodeList& hide, const std::shared_ptr<engine::Node>& fadeOut,
                                        const std::shared_ptr<engine::Node>& fadeIn, std::function<void()> done)
{
    HallShell::runPanelTransition(*this, {_upperPanel, _belowPanel, _trumpetPanel, _origUpPanelPos, _origBelowPanelPos}, show,
                                  hide, fadeOut, fadeIn, std::move(done));
}

void HallScene::onExit()
{
    // The templates are outside the tree, so removeAllChildren would not release them. Once they
    // are null, initHall and showPage stop at their own checks and build nothing more.
    _hallPanelTemplate = nullptr;
    _gamePanelTemplate = nullptr;
    _rowTemplate = nullptr;
    m_ads = nullptr;
    if (m_parts._maskLayer)
        m_parts._maskLayer->removeFromParent();
    _roomScene = nullptr;
    _onlyroomScene = nullptr;
    removeAllChildren();
}

} // namespace hall
