/*
 * Runs the private-table lobby scene from building its layout to tearing it down. onCreate finds
 * the panels and wires the buttons; onEnter subscribes to events, resets the room and game state,
 * asks for game details and starts the panel animation. A touch mask lies over the scene from
 * onCreate until onPanelsIn, and gotoHall puts it back before changing scenes. Money is redrawn
 * through refreshMoney after the transition, after lobby initialisation and when the user's wealth
 * or gold changes. onExit drops the mask and the children, so the scene is built for one stay.
 */
#include "hall/common/GameClientLibUtil.h"
#include "hall/ui/GameBoxHallScene.h"

#include "engine/base/Director.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/platform/Application.h"
#include "engine/ui/Button.h"
#include "hall/common/DialogBase.h"
#include "hall/common/HallLog.h"
#include "hall/common/WidgetLookup.h"
#include "hall/config/AnalyticsEventIds.h"
#include "hall/config/ConfigIds.h"
#include "hall/config/HallConfigMgr.h"
#include "hall/config/HallConstants.h"
#include "hall/config/HallResourceReaders.h"
#include "hall/core/TmApiRequest.h"
#include "hall/init/HallStartup.h"
#include "hall/mgrs/AudioMgr.h"
#include "hall/mgrs/GameBoxInvite.h"
#include "hall/mgrs/HallEventMgr.h"
#include "hall/mgrs/HallEventType.h"
#include "hall/mgrs/RechargeProduct.h"
#include "hall/ui/plugin/PluginEntries.h"
#include "host/HostObjects.h"
#include "host/WaitingLayer.h"

namespace hall {

namespace {

constexpr const char* kScreen = "GameBoxHallScene";
constexpr const char* kLabel = "game_box_hall_scene";

void logAnalytics(std::string_view id, const char* label = kLabel)
{
    host::theAnalyticsMgr().LogEvent(std::string(id), label, 0);
}

std::vector<int64_t> privateTableGames()
{
    // The game list is an optional module, so it is looked up before it is required; without it
    // the result is an empty list and onEnter asks for no game details.
    auto& registry = theModuleRegistry();
    if (!registry.has(kGameBoxGameList))
        return {};
    auto list = registry.require<GameBoxGameList>(kGameBoxGameList);
    return list ? list->vaildGame : std::vector<int64_t>{};
}

} // namespace

GameBoxHallScene::GameBoxHallScene(Key) : WindowBase("GameBoxHallScene") {}

std::shared_ptr<GameBoxHallScene> GameBoxHallScene::create() { return make<GameBoxHallScene>(); }

// The back key goes on to whatever else listens.
void GameBoxHallScene::onBackKey(engine::Event&) { onKeyBack(); }

void GameBoxHallScene::onCreate()
{
    setTouchEnabled(false);
    // Read once here and kept, because onEnterTransitionFinish sends it with the purchase count
    // check.
    _rechargeId = RechargeProduct::idOf(theHallResourceReaders().getFirstRechargeJson());

    hallLog("GameBoxHallScene::init begin");
    // The build order matters: the money panels are looked up inside the upper panel, and
    // buildLowerPanel comes after the trumpet panel is found because it gathers the panels for the
    // animation.
    if (const auto& root = loadLayout(kLayout); hasLayout()) {
        _rootUI = root;
        HallShell::playLooped(find("game_box_ani"));
        startBackground();
        buildUpperPanel();
        buildMoneyPanels();
        _trumpetPanel = find("trumpet_panel");
        m_parts.addTrumpet(_trumpetPanel);
        buildEntries();
        buildLowerPanel();
        _gotoHallBtn = find<engine::Button>("goto_hall_btn");
        if (_gotoHallBtn) {
            _gotoHallBtn->addClickEventListener([this](engine::Widget&) { gotoHall(); });
            // When the configured behaviour is the game box one, this button is hidden; the back
            // button in the upper panel is wired to gotoHall as well and is not touched here.
            if (host::theConfigMgr().GetUInt32Config(static_cast<int>(ConfigUInt32Values::CONFIG_UINT32_UI_BEHAVE)) ==
                static_cast<uint32_t>(UIBehaveType::UI_BEHAVE_GAMEBOX))
                _gotoHallBtn->setVisible(false);
        }
    } else {
        hallWarn(" GameBoxHallScene::init: pLayerUI is nil.");
    }
    // Made even when the layout failed to load, and added last so that it is placed after the
    // panels.
    m_parts._maskLayer = HallShell::makeTouchMask();
    addChild(m_parts._maskLayer);
}

void GameBoxHallScene::startBackground()
{
    HallShell::showBackground(_rootUI, kScreen);
}

void GameBoxHallScene::buildUpperPanel()
{
    _upperPanel = find("upper_panel");
    if (!_upperPanel)
        return;
    if (auto back = find<engine::Button>(_upperPanel, "back_btn"))
        back->addClickEventListener([this](engine::Widget&) { gotoHall(); });
    m_parts.placeTopBar(_upperPanel, PluginEntries::kGameBoxHall, kScreen);
}

void GameBoxHallScene::buildMoneyPanels()
{
    m_parts._wealthPanel.take(find(_upperPanel, "wealth_bg_img"), "wealth_atlas", kScreen);
    m_parts._zcPanel.take(find(_upperPanel, "zc_bg_img"), "zc_atlas", kScreen);
    // The wealth panel is shown whatever visibility the layout gave it; the other panel gets no
    // such treatment.
    if (m_parts._wealthPanel.panel)
        m_parts._wealthPanel.panel->setVisible(true);
    if (auto add = find<engine::Button>(_upperPanel, "add_wealth_btn"))
        add->addClickEventListener([this](engine::Widget&) { openRecharge(false); });
    if (auto add = find<engine::Button>(_upperPanel, "add_zc_btn"))
        add->addClickEventListener([this](engine::Widget&) { openRecharge(true); });
}

void GameBoxHallScene::buildEntries()
{
    _gamePanel = find("game_list_panel");
    if (!_gamePanel)
        return;
    // Stretched to the window's width while the height stays as designed.
    _gamePanel->setContentSize({engine::Director::instance().getWinSize().width, _gamePanel->getContentSize().height});
    // The shell gets two callbacks: one looks up an entry button by name inside the game panel,
    // the other puts an opened dialog on this scene. A dialog without a node is skipped.
    HallShell::wireGameBoxEntries([this](const char* name) { return find<engine::Button>(_gamePanel, name); },
                                  [this](const std::shared_ptr<Screen>& dialog) {
                                      if (auto node = nodeOf(dialog))
                                          addChild(node);
                                  });
}

void GameBoxHallScene::buildLowerPanel()
{
    _belowPanel = find("below_panel");
    // Done before the check below, so the animation has its panels recorded even when the lower
    // one is missing. The two empty slots are panels this scene does not have.
    m_panels = {_upperPanel, _belowPanel, _trumpetPanel, {}, {}};
    m_panels.recordHome();
    if (!_belowPanel)
        return;
    m_parts.placeBottomBar(_belowPanel, PluginEntries::kGameBoxHall, kScreen);
}

void GameBoxHallScene::openRecharge(bool zc) { HallShell::openRecharge(*this, zc, kLabel); }

// Leaves for the main hall, from either the back button or the separate hall button. The hall is
// created by module name, with UIBehave choosing the variant, and replaces this scene only if its
// node really is a scene; otherwise a warning is logged and this scene stays.
void GameBoxHallScene::gotoHall()
{
    theAudioMgr().playClick();
    logAnalytics(ANALYTICS_EVENT_ID_GOTO_HALL);
    // While the panels are still sliding in the mask already has a parent, so it is added only
    // when onPanelsIn has taken it off.
    if (m_parts._maskLayer && !m_parts._maskLayer->getParent())
        addChild(m_parts._maskLayer);
    auto hall = theModuleRegistry().create<Screen>(std::string(UIBehave) + ".ui.HallScene");
    if (auto scene = std::dynamic_pointer_cast<engine::Scene>(nodeOf(hall)))
        engine::Director::instance().replaceScene(scene);
    else
        hallWarn("GameBoxHallScene: no hall scene to go to");
}

void GameBoxHallScene::onKeyBack()
{
    // Only the analytics entry depends on the platform; the request to close is made on each of
    // them.
    const auto platform = engine::Application::instance().getTargetPlatform();
    if (platform == engine::TargetPlatform::Android || platform == engine::TargetPlatform::Windows)
        logAnalytics(ANALYTICS_EVENT_ID_CLOSE, kLabel);
    host::theAppDelegateBase().tryClose();
}

void GameBoxHallScene::refreshMoney() { m_parts.showMoney(); }

void GameBoxHallScene::registerEvents()
{
    listen(HallEventType::EVENT_PLAZA_INIT_FINISHED, [this] { onPlazaInitFinished(); });
    listen(HallEventType::EVENT_USER_UPDATE, [this] { onUserUpdate(); });
}

void GameBoxHallScene::onPlazaInitFinished()
{
    // The event alone is not enough to lift the waiting layer: the controller must also report
    // that it is finished. The money is redrawn in both cases.
    if (host::thePlazaController().isPlazaInitFinished())
        host::WaitingLayer::show(false);
    refreshMoney();
}

void GameBoxHallScene::onUserUpdate()
{
    auto& me = host::theMyself();
    // User updates cover other fields too, so the panels are redrawn only for the two that concern
    // money.
    if (me.IsFieldUpdate(host::UpdateDefine::USER_FIELD_WEALTH) || me.IsFieldUpdate(host::UpdateDefine::USER_FIELD_GOLD))
        refreshMoney();
}

void GameBoxHallScene::onEnter()
{
    // Subscribed before the lobby state is checked below, so that a later finish event can take
    // down the waiting layer shown here.
    registerEvents();
    host::theRoomController().Reset();
    host::theGameAppRuntime()._Reset();
    theAudioMgr().playBGM();
    runPanelAnimation();
    auto& plaza = host::thePlazaController();
    for (int64_t gameId : privateTableGames())
        if (gameId > 0 && gameId <= int64_t(UINT32_MAX))
            plaza.getGameAppInfo(static_cast<uint32_t>(gameId));
    if (plaza.isPlazaInitFinished()) {
        if (!host::theConfigMgr().IsOnlyGame())
            theHallEventMgr().PopUpEvent();
    } else if (!host::hostHasOperation("PlazaController", "getReconnectTimes") || plaza.getReconnectTimes() == -1) {
        host::WaitingLayer::show(true);
    }
}

void GameBoxHallScene::runPanelAnimation()
{
    if (_gamePanel)
        _gamePanel->setOpacity(0);
    // The animation's end may come after the scene is gone; a weak pointer lets the callback do
    // nothing then, and does not keep the scene alive.
    std::weak_ptr<GameBoxHallScene> weak = std::static_pointer_cast<GameBoxHallScene>(shared_from_this());
    HallShell::runPanelTransition(*this, m_panels, {_belowPanel, _gamePanel}, {}, nullptr, _gamePanel, [weak] {
        if (auto scene = weak.lock())
            scene->onPanelsIn();
    });
}

void GameBoxHallScene::onPanelsIn()
{
    // Only detached, not released: gotoHall needs the same mask again.
    if (m_parts._maskLayer)
        m_parts._maskLayer->removeFromParent();
    // Leaving a private table comes back here, as leaving a room comes back to the main hall.
    auto& config = theHallConfigMgr();
    const auto boxHall = static_cast<int64_t>(ConfigHallSceneType::GAME_BOX_HALL_SCENE);
    // Written only when the value changes, which spares a config write on each later visit.
    if (config._lastHallScene != boxHall) {
        config._lastHallScene = boxHall;
        config.writeIntUserConfig(ConfigUInt32Values::CONFIG_UINT32_LAST_HALL_SCENE);
    }
}

void GameBoxHallScene::onEnterTransitionFinish()
{
    logAnalytics(ANALYTICS_EVENT_ID_INTO_FRIEND_SCENE, "friend_scene");
    refreshMoney();
    theTmApiRequest().requestUserPurchaseCountCheck(_rechargeId);
}

void GameBoxHallScene::onExit()
{
    if (m_parts._maskLayer)
        m_parts._maskLayer->removeFromParent();
    // With the pointer cleared, gotoHall no longer tries to add a mask and maskLayer returns null.
    m_parts._maskLayer = nullptr;
    removeAllChildren();
}

} // namespace hall
