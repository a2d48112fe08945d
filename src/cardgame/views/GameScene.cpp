/*
 * Assembles the table scene and keeps it running between entry and exit. create builds the fixed
 * layers, installs the application hooks and binds the bus; onEnter then starts the store, seats
 * the player and borrows the hall's toast and URL callbacks, which onExit hands back. Other views
 * reach the scene through bus events, and layers wanted on demand go through a factory keyed by
 * tag, where a new layer replaces the old holder. The tense-tune flag and the kick-out reason live
 * in GameManager and are shared with other views.
 */
#include "cardgame/views/GameScene.h"

#include "cardgame/CardGameModules.h"
#include "cardgame/LayerClass.h"
#include "cardgame/Loader.h"
#include "cardgame/Print.h"
#include "cardgame/SceneClass.h"
#include "cardgame/TrelMoorTable.h"
#include "cardgame/conf/ConstDef.h"
#include "cardgame/models/GameCore.h"
#include "cardgame/views/GameConfigMgr.h"
#include "cardgame/views/GameEventEnum.h"
#include "cardgame/views/GameManager.h"
#include "cardgame/views/GameSoundMgr.h"
#include "cardgame/views/GameStatusTip.h"
#include "cardgame/views/models/GameCache.h"
#include "cardgame/views/models/GameData.h"

#include "engine/base/Director.h"
#include "engine/base/BackKey.h"
#include "engine/base/EventListener.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/LayerColor.h"
#include "engine/platform/Application.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/FileUtils.h"
#include "hall/mgrs/GameClientLibUtil.h"
#include "hall/config/ClientString.h"
#include "hall/core/AppShare.h"
#include "hall/core/TmClientLogic.h"
#include "hall/common/HallScreens.h"
#include "hall/common/ModuleRegistry.h"
#include "hall/mgrs/AudioMgr.h"
#include "hall/mgrs/HallEventMgr.h"
#include "hall/mgrs/HallEventType.h"
#include "host/AnalyticsMgr.h"
#include "host/GameRoom.h"
#include "host/HostObjects.h"
#include "host/MessageBoxLayer.h"
#include "host/PlazaSession.h"
#include "host/RoomSession.h"
#include "host/RoomUser.h"

#include <charconv>
#include <limits>

namespace TrelMoor {

namespace Tags = ConstDef::Tags;

namespace {

// Kept as plain integers so that they compare directly with the reason stored in GameManager.
constexpr int kTooPoor = static_cast<int>(host::KickedOutTableReason::KICKED_OUT_TABLE_LESSTHANROOMMINSCORE);
constexpr int kTooRich = static_cast<int>(host::KickedOutTableReason::KICKED_OUT_TABLE_GREATERTHANROOMMAXSCORE);
constexpr const char* kMatchLayer = "TrelMoor.views.MatchLayer";
constexpr const char* kReadyPanelFactory = "TrelMoor.views.ReadyPanelFactory";

// The scene whose application hooks are in place; another scene's exit leaves them alone.
std::weak_ptr<int>& hooksOwner()
{
    // Holds a scene's token weakly, so the claim lapses by itself when that scene is destroyed.
    static std::weak_ptr<int> owner;
    return owner;
}

// Maps a share result to its notice. An unknown code gives an empty text, which shareFromUrl takes
// as nothing to show.
std::string_view shareResultText(int code)
{
    switch (code) {
    case hall::AppShare::kShareSuccess: return hall::ClientString::STRING_SHARE_SUCCEED;
    case hall::AppShare::kShareFail: return hall::ClientString::STRING_SHARE_FAIL;
    case hall::AppShare::kShareCancel: return hall::ClientString::STRING_SHARE_CANCEL;
    case hall::AppShare::kShareTimeOut: return hall::ClientString::STRING_SHARE_NETWORK_REEOR;
    default: return {};
    }
}

// A quest id from a URL: a positive whole number that fits 32 bits, or none.
std::optional<uint32_t> questIdOf(const std::map<std::string, std::string>& query)
{
    auto it = query.find("questId");
    if (it == query.end())
        return std::nullopt;
    const std::string& text = it->second;
    // Parsing into 64 bits lets a number just past the limit be recognised and refused:
    // "4294967296" parses here and then fails the range test.
    uint64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that isn't a digit, so "12a" parses as 12 but leaves
    // the end short of the text. An empty text or a minus sign gives an error.
    if (error != std::errc() || end != text.data() + text.size() || value == 0 ||
        value > std::numeric_limits<uint32_t>::max()) {
        print("GameScene: share quest id \"" + text + "\" is not a quest id; not reported");
        return std::nullopt;
    }
    return static_cast<uint32_t>(value);
}

} // namespace

// The fixed layers with their z order and tag, in the order they are added. Rows marked kNoTag are
// added without a tag, so removeLayer is no way to reach them.
const std::vector<GameScene::Row>& GameScene::layerRows()
{
    static const std::vector<Row> rows = {
        {"TrelMoor.views.GameEnterLayer", 0, Tags::GAME_ENTER_LAYER},
        {"TrelMoor.views.GameInfoLayer", 0, Tags::GAME_INFO_LAYER},
        {"TrelMoor.views.GameCardsLayer", 0, Tags::GAME_CARDS_LAYER},
        {"TrelMoor.views.GamePlayStatus", 0, Tags::GAME_PLAY_STATUS},
        {"TrelMoor.views.PlayersLayer", 1, Tags::PLAYERS_LAYER},
        {"TrelMoor.views.GamePlayAnim", 1, Tags::GAME_PLAY_ANIM},
        {"TrelMoor.views.GameTimesIntro", 1, Tags::GAME_TIMES_INTRO},
        {"TrelMoor.views.GameDoubleInfo", 1, Tags::GAME_DOUBLETIMES_INFO},
        {"TrelMoor.views.GameResultShare", 100, Tags::GAME_RESULT_SHARE},
        {"TrelMoor.views.MenuLayer", 2, Tags::MENU_LAYER},
        {"TrelMoor.views.GameTips3", 1, Tags::GAME_TIP_3},
        {"TrelMoor.views.GameTipsOnce", 1, Tags::GAME_TIP_ONCE},
        {"TrelMoor.views.GameCardsHelper", 1, Tags::CARD_HELPER},
        {"TrelMoor.views.PropLayer", 2, Tags::PROP_LAYER},
        {"TrelMoor.views.task.GameTaskLayer", 1, kNoTag},
        {"TrelMoor.views.GameAchLayer", 1, kNoTag},
    };
    return rows;
}

// Maps a tag to the module that fills it, for layers made on request. The entry marked true comes
// from the hall's module registry instead of the table's loader.
const std::vector<GameScene::FactoryEntry>& GameScene::factoryTable()
{
    static const std::vector<FactoryEntry> table = {
        {Tags::BOTTOM_CARD_LAYER, "TrelMoor.views.BottomCardLayer"},
        {Tags::END_CARD_UI, "TrelMoor.views.EndCardUI"},
        {Tags::TRUMP_NODE, "TrelMoor.views.TrumpNode"},
        {Tags::TABLE_PLAZA_MESSAGE_LAYER, "TrelMoor.views.plaza.TablePlazaMessageLayer"},
        {Tags::USER_INFO_UI, "TrelMoor.views.UserInfoUI"},
        {Tags::LAST_TURN_LAYER, "TrelMoor.views.LastTurnLayer"},
        {Tags::GAME_RESULT_LAYER, "TrelMoor.views.GameResultLayer"},
        {Tags::GAME_DEPOSITEGG_LAYER, "TrelMoor.views.GameDepositEggLayer"},
        {Tags::GAME_LOTTERY_LAYER, "hall.uibehave_3.ui.LotteryLayer", true},
        {Tags::GAME_CHAT_LAYER, "TrelMoor.views.GameChatLayer"},
        {Tags::LAYER_FRIENDRULE, "TrelMoor.views.FriendAchLayer"},
        {Tags::LAYER_FRIENDDISMISS, "TrelMoor.views.FriendDismissLayer"},
        {Tags::LAYER_FRIENDLIST, "TrelMoor.views.FriendLayer"},
        // Also the screenshot mask's tag; the mask is never made here.
        {Tags::INVITE_FRIEND_LAYER, "TrelMoor.views.InviteFriendLayer"},
        {Tags::GAME_MORE_GIFT_LAYER, "TrelMoor.views.task.TaskMoreGiftLayer"},
    };
    return table;
}

// Gives the first entry for the tag, or none when the factory can't make such a layer.
std::optional<GameScene::FactoryEntry> GameScene::factoryEntry(int tag)
{
    for (const auto& entry : factoryTable())
        if (entry.tag == tag)
            return entry;
    return std::nullopt;
}

GameScene::GameScene(Loader& loader)
    : _loader(loader)
{
    setName("GameScene");
}

GameScene::~GameScene() = default;

std::shared_ptr<GameScene> GameScene::create(Loader& loader)
{
    auto scene = engine::makeNode<GameScene>(loader);
    // Building waits until the scene is held by a shared pointer, because setAppHooks takes one
    // from self().
    scene->build();
    return scene;
}

// The loader is captured by reference, so it must outlive the returned object.
SceneClass GameScene::sceneClass(Loader& loader)
{
    return SceneClass{[&loader] { return engine::ScenePtr(create(loader)); }};
}

// The raw pointer does not keep the store alive; it is good only while the loader or another owner
// holds the module. Callers check it for null.
GameData* GameScene::store() { return _loader.require<GameData>(ModuleName::GameData).get(); }

GameManager* GameScene::manager() { return _loader.require<GameManager>(ModuleName::GameManager).get(); }

// --- creation ---

void GameScene::build()
{
    // The back key is only passed on as a bus event; the scene itself closes nothing.
    engine::listenBackKey(*this, [](engine::Event&) { postEvent(GameEvents::E_EVENT_KEY_BACK); });

    // The layers come before the bus bindings, so an event posted while they are being created
    // doesn't reach this scene's handlers.
    buildLayerStack();
    setAppHooks();
    bindBusEvents();
}

// Adds the fixed layers. A module that can't be made is skipped, and the others are still built.
void GameScene::buildLayerStack()
{
    for (const Row& row : layerRows()) {
        auto layer = makeModule(row.module, {});
        if (!layer)
            continue;
        if (row.tag == kNoTag)
            addChild(layer, row.z);
        else
            addChild(layer, row.z, row.tag);
    }
    // Without a table or its configuration, the setting counts as off and the trump node is made.
    auto table = _loader.require<TrelMoorTable>(ModuleName::TrelMoor);
    const bool noDisturb = table && table->ConfigMgr && table->ConfigMgr->noDisturbTrump();
    if (!noDisturb) {
        const engine::Size window = engine::Director::instance().getWinSize();
        // Going through the factory gives the node the same tag handling as a bus request, so it
        // can later be replaced or removed by tag.
        createLayer({Tags::TRUMP_NODE, {}, 1, {window.width / 2, window.height - kTrumpNodeBelowTop}});
    }
}

// Takes over the application's two lifecycle callbacks from whichever scene had them. Claiming
// ownership here is what stops an earlier scene, exiting later, from clearing the new callbacks.
void GameScene::setAppHooks()
{
    _hooksToken = std::make_shared<int>(0);
    hooksOwner() = _hooksToken;
    // The application holds the callbacks, so a strong pointer in them would keep the scene alive.
    std::weak_ptr<GameScene> weak = std::static_pointer_cast<GameScene>(self());
    auto& app = engine::Application::instance();
    app.setDidEnterBackgroundCallback([weak] {
        auto scene = weak.lock();
        if (!scene)
            return;
        if (auto* m = scene->manager())
            m->_last_back_time = engine::Director::instance().getWallClock().now();
    });
    app.setWillEnterForegroundCallback([weak] {
        auto scene = weak.lock();
        if (!scene)
            return;
        GameManager* m = scene->manager();
        if (!m)
            return;
        const double now = engine::Director::instance().getWallClock().now();
        // Time spent in the background: leaving at 100 and returning at 130.5 gives 30.5. The
        // stored time is then cleared, so a return without a recorded departure counts as 0.
        m->_elapsed_time = m->_last_back_time ? now - *m->_last_back_time : 0;
        m->_last_back_time.reset();
        // Posted after the elapsed time is set, so listeners can read it.
        postEvent(GameEvents::E_EVENT_ON_APP_ACTIVE);
        // Restarts the music with the tune that was current, as told by the flag.
        scene->playTune(m->_isChangeBGM);
    });
}

void GameScene::clearAppHooks()
{
    // The second test covers a scene that holds no token: with no owner either, both pointers are
    // null and would compare equal.
    if (hooksOwner().lock() != _hooksToken || !_hooksToken)
        return;
    auto& app = engine::Application::instance();
    app.setDidEnterBackgroundCallback({});
    app.setWillEnterForegroundCallback({});
    hooksOwner().reset();
}

// Ties the table's events to the scene's handlers. Layer requests arrive this way too, such as the
// friend record that GameResultLayer asks for when it closes.
void GameScene::bindBusEvents()
{
    addEvent(GameEvents::EVENT_DATA_INIT_COMPLETE, *this, &GameScene::onDataInitComplete);
    addEvent(GameEvents::EVENT_FRAME_INIT_COMPLETE, *this, &GameScene::onFrameInitComplete);
    addEvent(GameEvents::EVENT_USER_READY, *this, &GameScene::onUserReady);
    addEvent(GameEvents::E_EVENT_SHOW_MSG_BOX, *this, &GameScene::onShowMsgBox);
    addEvent(GameEvents::EVENT_GAME_START, *this, &GameScene::onGameStart);
    addEvent(GameEvents::E_EVENT_GAME_PAUSE, *this, &GameScene::onGamePause);
    addEvent(GameEvents::E_EVENT_GAME_RESUME, *this, &GameScene::onGameResume);
    addEvent(GameEvents::EVENT_RESULT_CLOSE, *this, &GameScene::onResultClose);
    addEvent(GameEvents::E_EVENT_MATCH_ENDED, *this, &GameScene::onMatchEnded);
    addEvent(GameEvents::EVENT_CREATE_LAYER, *this, &GameScene::onCreateLayer);
    addEvent(GameEvents::EVENT_REMOVE_LAYER, *this, &GameScene::onRemoveLayer);
    addEvent(GameEvents::EVENT_SHOE_EXIT_MSG, *this, &GameScene::onShowExitMsg);
    addEvent(GameEvents::EVENT_SHOW_TIP, *this, &GameScene::onShowTip);
    addEvent(GameEvents::E_EVENT_RECHARGE, *this, &GameScene::onRecharge);
}

// Makes a layer by module name, from the hall's registry or the table's loader. Either source is
// asked first whether it knows the name; an unknown one is logged and gives null, which callers
// treat as a layer to leave out. The argument reaches table modules only.
engine::NodePtr GameScene::makeModule(std::string_view module, const std::any& argument, bool hallModule)
{
    if (hallModule) {
        auto& registry = hall::theModuleRegistry();
        if (!registry.has(module)) {
            print("GameScene: " + std::string(module) + " is not built yet; left out");
            return nullptr;
        }
        return hall::nodeOf(registry.create<hall::Screen>(module));
    }
    if (!_loader.isKnown(module)) {
        print("GameScene: " + std::string(module) + " is not built yet; left out");
        return nullptr;
    }
    auto layerClass = _loader.require<LayerClass>(module);
    if (!layerClass || !layerClass->create)
        return nullptr;
    return layerClass->create(_loader, argument);
}

// --- the factory ---

engine::NodePtr GameScene::createLayer(const BusPayload::CreateLayer& request)
{
    // The tag's present holder goes first, even if the factory then turns out to have no entry or
    // the module can't be made. A repeated request therefore replaces the layer instead of
    // stacking a second one.
    removeLayer(request.tag);
    auto entry = factoryEntry(request.tag);
    if (!entry)
        return nullptr;
    auto layer = makeModule(entry->module, request.argument, entry->hallModule);
    if (!layer)
        return nullptr;
    layer->setPosition(request.position);
    addChild(layer, request.zOrder, request.tag);
    return layer;
}

void GameScene::removeLayer(int tag)
{
    // Two layers share tag 1037; either one goes.
    while (getChildByTag(tag))
        removeChildByTag(tag);
}

// --- entering and leaving ---

void GameScene::onEnter()
{
    engine::Scene::onEnter();
    auto core = _loader.require<GameCore>(ModuleName::GameCore);
    // On a room change onExit keeps the loader and so the same store; its handler is taken off
    // before being registered again below.
    if (core && core->isChangeRoom())
        if (auto* data = store())
            data->unregisterScriptHandler();

    playTune(false);
    // The store is created and listening before sitDown sends its request.
    if (auto* data = store()) {
        data->create();
        data->registerScriptHandler();
    }
    sitDown();

    std::weak_ptr<GameScene> weak = std::static_pointer_cast<GameScene>(self());
    // The hall's client outlives the scene, hence the weak pointer; onExit also clears the
    // callback.
    hall::theTmClientLogic().setGameProcessAppUrlCallFunc([weak](const std::string& url) {
        if (auto scene = weak.lock())
            scene->GameProcessAppUrl(url);
    });
    applyHallVolumes();
    // The operation in place before is returned and kept, so that onExit can put it back. Until
    // then, toasts appear at the table's own z order.
    _hallToast = hall::ToastLayer::setShowOperation(
        [](std::string_view text, double seconds) { hall::ToastLayer::showAt(text, seconds, kToastZ); });
}

// Undoes onEnter. The store stops listening before it is torn down, and the loader is released
// only after the last use of the modules it holds.
void GameScene::onExit()
{
    hall::theTmClientLogic().setGameProcessAppUrlCallFunc({});
    GameData* data = store();
    if (data)
        data->unregisterScriptHandler();
    // Restored only if onEnter saved one, and then forgotten, so a second exit can't install a
    // moved-from operation.
    if (_hallToast) {
        hall::ToastLayer::setShowOperation(std::move(*_hallToast));
        _hallToast.reset();
    }
    if (data)
        data->destory();
    engine::AudioEngine::instance().stopBackgroundMusic();
    // Once the table is gone, a return to the foreground must not reach it.
    clearAppHooks();
    // Read before the release, since GameCore is itself obtained from the loader.
    auto core = _loader.require<GameCore>(ModuleName::GameCore);
    const bool changingRoom = core && core->isChangeRoom();
    // A room change goes on using the loaded modules, so they are kept for the next entry.
    if (!changingRoom)
        _loader.release();
    engine::Scene::onExit();
}

// Asks for a seat if the player is still free, and otherwise asks the table client for its initial
// state.
void GameScene::sitDown()
{
    GameData* data = store();
    if (!data)
        return;
    auto session = data->roomSession();
    auto room = session ? session->GetGameRoom() : nullptr;
    bool sit = false;
    // In an audition room the store's table-side user decides, not the one used in the other two
    // cases.
    if (room && room->GetScoreType() == host::ScoreType::AUDITION) {
        auto me = data->tableMyself();
        sit = me && me->InFree();
    } else if (data->scoreType() == host::ScoreType::MATCH) {
        sit = data->myself() && data->myself()->InFree();
    } else {
        // At an automatically matched table the scene doesn't ask for a seat, even for a free
        // player.
        sit = data->myself() && data->myself()->InFree() && !data->isAutoMatchTable();
    }
    // Both seat arguments are invalid ids, so no particular seat is named. A free player without a
    // session falls through to the next branch.
    if (sit && session)
        session->SendSitdown(host::INVALID_CHAIR_ID, host::INVALID_CHAIR_ID, "");
    else if (data->tableState())
        data->sender().sendInit();
    else
        print("GameScene: no table client; the player is not seated");
}

// Only mutes: where the hall's switch is on, the current volume is left as it is.
void GameScene::applyHallVolumes()
{
    auto& audio = engine::AudioEngine::instance();
    auto& hallAudio = hall::theAudioMgr();
    if (!hallAudio.getBGMSwitch())
        audio.setBackgroundMusicVolume(0);
    if (!hallAudio.getEffectSwitch())
        audio.setEffectsVolume(0);
}

// Loops the tense or the normal tune. Without the sound module, whatever is playing goes on.
void GameScene::playTune(bool tense)
{
    auto sounds = _loader.require<GameSoundMgr>(ModuleName::GameSoundMgr);
    if (!sounds)
        return;
    const auto tune = tense ? GameSoundMgr::Music::BGM2 : GameSoundMgr::Music::BGM1;
    engine::AudioEngine::instance().playBackgroundMusic(sounds->getSoundPath(tune), true);
}

// Common way out for the exit notice and the ended-match box; the store does the actual leaving.
void GameScene::leaveTable()
{
    if (auto* data = store())
        data->destory();
}

// --- bus reactions ---

void GameScene::onDataInitComplete()
{
    GameData* data = store();
    const engine::Size window = engine::Director::instance().getWinSize();
    // A second init (a reconnect) replaces what the first one added.
    if (auto old = _matchLayer.lock())
        old->removeFromParent();
    // Only match rooms get this layer. It is added without a tag, so the weak pointer is what
    // finds it at the next init.
    if (data && data->scoreType() == host::ScoreType::MATCH) {
        if (auto match = makeModule(kMatchLayer, {})) {
            addChild(match, 1);
            _matchLayer = match;
        }
    }
    // The ready panel has a tag, so an earlier one is removed by that.
    removeLayer(Tags::UI_PANEL_READY);
    if (auto panel = makeModule(kReadyPanelFactory, {})) {
        panel->setPosition(window.width / 2, kReadyPanelY);
        addChild(panel, 0, Tags::UI_PANEL_READY);
    }
}

// Opens the friend rules by itself, at most once per scene.
void GameScene::onFrameInitComplete()
{
    if (_friendRuleShown)
        return;
    auto cache = _loader.require<GameCache>(ModuleName::GameCache);
    if (!cache || !cache->isFriendRoomByLobby() || !cache->isFirstFriendRoom())
        return;
    // Set only when the conditions hold, so an earlier init in a room that doesn't qualify leaves
    // the chance open.
    _friendRuleShown = true;
    createLayer({Tags::LAYER_FRIENDRULE, {}, 1, {0, 0}});
}

void GameScene::onUserReady(const BusPayload::View& ready)
{
    // Only the player's own seat matters, view 1.
    if (ready.view != 1)
        return;
    // The result layer stops the music when the tense tune was on. If it is still silent when the
    // player gets ready, the normal tune starts; music already playing is not restarted.
    if (!engine::AudioEngine::instance().isBackgroundMusicPlaying()) {
        playTune(false);
        if (auto* m = manager())
            m->_isChangeBGM = false;
    }
    postEvent(GameEvents::E_EVENT_CLEAN_RESULT);
}

void GameScene::onShowMsgBox(const BusPayload::Text& box)
{
    addChild(host::MessageBoxLayer::create(box.text, host::MSGBOX_TYPE_OK), kMessageBoxZ);
}

void GameScene::onGameStart()
{
    if (auto sounds = _loader.require<GameSoundMgr>(ModuleName::GameSoundMgr))
        engine::AudioEngine::instance().playEffect(sounds->getSoundPath(GameSoundMgr::Effect::GAMESTART));
}

// Shows the pause notice, replacing one left from an earlier pause so that a single removal on
// resume is enough.
void GameScene::onGamePause()
{
    removeLayer(kPauseNoticeTag);
    auto table = _loader.require<TrelMoorTable>(ModuleName::TrelMoor);
    // Without a table configuration the box appears with no text.
    std::string text = table && table->ConfigMgr ? table->ConfigMgr->getStrCfg().text("GAME_PAUSE_WAIT_FOR_JUDGE") : "";
    const engine::Size window = engine::Director::instance().getWinSize();
    auto notice = engine::LayerColor::create(engine::Color4B{0, 0, 0, 160}, 560, 120);
    // Centres a box of 560 by 120 by moving half its size left and down: in a window of 1280 by
    // 720 its corner lies at 360, 300. The label's 280, 60 is the middle of the box.
    notice->setPosition(window.width / 2 - 280, window.height / 2 - 60);
    auto label = engine::Label::createWithSystemFont(text, "", 30);
    label->setName("pause_text");
    label->setPosition(280, 60);
    notice->addChild(label);
    addChild(notice, kPauseNoticeZ, kPauseNoticeTag);
}

void GameScene::onGameResume() { removeLayer(kPauseNoticeTag); }

// Returns the table to its state between deals, then deals with a kick-out that was held back
// while the result was open.
void GameScene::onResultClose()
{
    playTune(false);
    GameManager* m = manager();
    if (m)
        m->_isChangeBGM = false;
    GameData* data = store();
    if (data) {
        // Set before the returns below, so match rooms and deals without a kick-out get it too.
        data->setGameEnding(false);
        data->setGameEndUI(true);
    }
    if (!m)
        return;
    // The reason is taken and cleared at once, which drops it in match rooms. Elsewhere it is put
    // back below, because onRecharge still needs it.
    const int reason = m->getKickedOutReason();
    m->setKickedOutReason(0);
    if (data && data->scoreType() == host::ScoreType::MATCH)
        return;
    if (reason == 0)
        return;
    m->setKickedOutReason(reason);
    // Too much for the room posts "more" and too little posts "less". Other reasons stay stored
    // without an event.
    if (reason == kTooRich)
        postEvent(GameEvents::EVENT_GOHIGN_LEVEL, {"more"});
    else if (reason == kTooPoor)
        postEvent(GameEvents::EVENT_GOHIGN_LEVEL, {"less"});
}

// Reacts to one reason only, a lack of players for the match; the table is left once the box is
// confirmed.
void GameScene::onMatchEnded(const BusPayload::Reason& ended)
{
    if (ended.reason != host::GameDefine::MATCH_END_MATCHER_NOT_ENOUGH)
        return;
    std::weak_ptr<GameScene> weak = std::static_pointer_cast<GameScene>(self());
    host::MessageBoxLayer::show(std::string(hall::ClientString::STRING_MATCH_ENDED_RESULT_MATCH_NOT_ENOUGH),
                                host::MSGBOX_TYPE_OK, [weak](host::MessageBoxLayer&) {
                                    if (auto scene = weak.lock())
                                        scene->leaveTable();
                                });
}

void GameScene::onCreateLayer(const BusPayload::CreateLayer& request) { createLayer(request); }

void GameScene::onRemoveLayer(const BusPayload::LayerTag& request) { removeLayer(request.tag); }

void GameScene::onShowExitMsg(const BusPayload::Text& exit)
{
    // With nothing to tell the player, the table is left at once instead of after a confirmation.
    if (exit.text.empty()) {
        leaveTable();
        return;
    }
    std::weak_ptr<GameScene> weak = std::static_pointer_cast<GameScene>(self());
    // The box may still be open when the scene is gone, so the callback checks for it first.
    host::MessageBoxLayer::show(exit.text, host::MSGBOX_TYPE_OK, [weak](host::MessageBoxLayer&) {
        if (auto scene = weak.lock())
            scene->leaveTable();
    });
}

// Each tip gets its own banner, without a tag, so a new tip does not remove an earlier one.
void GameScene::onShowTip(const BusPayload::Text& tip)
{
    const engine::Size window = engine::Director::instance().getWinSize();
    auto banner = GameStatusTip::create();
    banner->setPosition(window.width / 2, window.height / 2 + 120);
    addChild(banner, kStatusTipZ);
    banner->showTip(tip.text);
}

// Links the hall's payment layers into a chain: closing the preferential offer opens the recharge
// layer, and closing that opens the relief layer. The subscriptions are made before the first
// layer is shown, so its closing is heard.
void GameScene::onRecharge()
{
    std::weak_ptr<GameScene> weak = std::static_pointer_cast<GameScene>(self());
    hall::subscribe(hall::HallEventType::EVENT_PREFERENTIAL_RECHAREGE_LAYER_CLOSE, m_subscriptions, [weak] {
        auto scene = weak.lock();
        if (!scene)
            return;
        // The event is logged only where a host is running; the recharge layer opens regardless.
        if (host::hostExists())
            host::theAnalyticsMgr().LogEvent("game_recharge", "game", 0);
        auto dialog = hall::theModuleRegistry().create<hall::RechargeLayerScreen>("hall.uibehave_3.ui.RechargeLayer");
        if (auto node = hall::nodeOf(dialog))
            scene->addChild(node, 1);
    });
    hall::subscribe(hall::HallEventType::EVENT_RECHAREGE_LAYER_CLOSE, m_subscriptions, [weak] {
        auto scene = weak.lock();
        if (!scene)
            return;
        auto dialog = hall::theModuleRegistry().create<hall::Screen>("hall.uibehave_3.ui.GetReliefLayer");
        if (auto node = hall::nodeOf(dialog))
            scene->addChild(node, 1);
    });
    // Ends the chain: nothing follows the relief layer.
    hall::subscribe(hall::HallEventType::EVENT_RELIEF_LAYER_CLOSE, m_subscriptions, [] {});

    GameManager* m = manager();
    // The reason kept by onResultClose is used here and then cleared, so a later recharge doesn't
    // open the offer again for the same kick-out.
    if (m && m->getKickedOutReason() == kTooPoor) {
        hall::theGameClientLibUtil().showPreRechargeLayer(true);
        postEvent(GameEvents::E_EVENT_RECHARGE_TIPEND);
    }
    if (m)
        m->setKickedOutReason(0);
}

// --- app URLs ---

void GameScene::GameProcessAppUrl(const std::string& url)
{
    // While the player is in a deal the URL isn't examined; only a notice appears.
    GameData* data = store();
    if (data && data->myself() && data->myself()->InPlay()) {
        auto table = _loader.require<TrelMoorTable>(ModuleName::TrelMoor);
        std::string text = table && table->ConfigMgr ? table->ConfigMgr->getStrCfg().text("GAME_CANNOT_GOTO") : "";
        host::MessageBoxLayer::show(text, host::MSGBOX_TYPE_OK);
        return;
    }
    constexpr std::string_view scheme = "tmgame://";
    const size_t start = url.find(scheme);
    const size_t question = url.find('?');
    // A question mark ahead of the scheme's end would make the length below wrap around, as the
    // positions are unsigned.
    if (url.empty() || start == std::string::npos || question == std::string::npos ||
        question < start + scheme.size())
        return;
    const std::string command = url.substr(start + scheme.size(), question - start - scheme.size());
    const auto query = hall::GameClientLibUtil::parseKeyValueString(std::string_view(url).substr(question + 1));
    if (command == "entergamebox" || command == "goto_room" || command == "goto_game") {
        // Back to the hall first: the command itself waits for the stand-up's answer.
        if (data)
            data->sender().SendSafeStandUp();
    } else if (command == "share") {
        shareFromUrl(query);
    }
}

// Builds the share record from the URL's query and reports the quest once the share succeeds.
void GameScene::shareFromUrl(const std::map<std::string, std::string>& query)
{
    auto platform = query.find("platform");
    // Only the exact value "wechatmoments" selects platform "2"; an absent or different value
    // gives "1".
    const bool moments = platform != query.end() && platform->second == "wechatmoments";
    std::string image = engine::FileUtils::instance().fullPathForFilename(kShareImage);
    if (image.empty()) {
        print(std::string("GameScene: share image ") + kShareImage + " is missing; shared by its name");
        image = kShareImage;
    }
    hall::AppShare::Record record{
        {"title", hall::AppShare::kProductTitle},
        {"text", ""},
        {"imagePath", image},
        {"type", "2"},
        {"platform", moments ? "2" : "1"},
    };
    // Read before sharing and captured by value. The callback uses nothing of the scene, so it can
    // also run after the scene has gone.
    const std::optional<uint32_t> quest = questIdOf(query);
    hall::theAppShare().share(std::move(record), [quest](int code, const std::string&) {
        if (auto text = shareResultText(code); !text.empty())
            hall::ToastLayer::show(text);
        // The report needs a successful share, a valid quest id and a running host; failing that,
        // the player just sees the toast.
        if (code == hall::AppShare::kShareSuccess && quest && host::hostExists())
            host::thePlazaSession().SendQuestShareWechat(*quest);
    });
}

} // namespace TrelMoor
