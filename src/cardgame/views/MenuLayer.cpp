/*
 * Turns button clicks and bus events into menu changes, requests for other layers and calls to the
 * room. It keeps widgets but no game state: handlers fetch data, cache and table through the
 * loader when they run, and have to cope with data that is absent. Leaving goes through
 * exitChoice, which picks a box, pressExit, which shows it, and leave, which checks the state
 * again after the answer. Button and box callbacks hold the menu weakly and do nothing once it is
 * gone. onCreate has to find the widgets before binding them.
 */
#include "cardgame/views/MenuLayer.h"

#include "cardgame/CardGameModules.h"
#include "cardgame/Loader.h"
#include "cardgame/Print.h"
#include "cardgame/TrelMoorTable.h"
#include "cardgame/conf/ConstDef.h"
#include "cardgame/conf/ConstDefData.h"
#include "cardgame/conf/GameShare.h"
#include "cardgame/models/core/GameClientState.h"
#include "cardgame/views/GameConfigMgr.h"
#include "cardgame/views/GameEventEnum.h"
#include "cardgame/views/GameSetLayer.h"
#include "cardgame/views/GameSoundMgr.h"
#include "cardgame/views/ReminderLayer.h"
#include "cardgame/views/ViewLookup.h"
#include "cardgame/views/models/GameCache.h"
#include "cardgame/views/models/GameData.h"
#include "cardgame/views/task/TaskManager.h"

#include "engine/base/Director.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/nodes/Scene.h"
#include "engine/platform/AudioEngine.h"
#include "engine/ui/Widget.h"
#include "hall/common/HallScreens.h"
#include "hall/common/ModuleRegistry.h"
#include "host/AnalyticsMgr.h"
#include "host/GameRoom.h"
#include "host/GameTable.h"
#include "host/HostObjects.h"
#include "host/MatchInfo.h"
#include "host/MessageBoxLayer.h"
#include "host/RoomSession.h"
#include "host/RoomUser.h"

namespace TrelMoor {

namespace Tags = ConstDef::Tags;

namespace {

// A widget the layout lacks is skipped, so callers need no check of their own.
void show(const std::shared_ptr<engine::Widget>& w, bool on)
{
    if (w)
        w->setVisible(on);
}

engine::ScenePtr runningScene() { return engine::Director::instance().getRunningScene(); }

} // namespace

MenuLayer::MenuLayer(Key, Loader& loader) : WindowBase("MenuLayer"), _loader(loader) {}

std::shared_ptr<MenuLayer> MenuLayer::create(Loader& loader) { return make<MenuLayer>(loader); }

// Asks isLoaded first, so a query never loads GameData itself; callers get null until it is there.
// The raw pointer owns nothing, so fetch it again in each callback instead of keeping it.
GameData* MenuLayer::store()
{
    return _loader.isLoaded(ModuleName::GameData) ? _loader.require<GameData>(ModuleName::GameData).get() : nullptr;
}

GameCache* MenuLayer::cache() { return _loader.require<GameCache>(ModuleName::GameCache).get(); }

// Without data or an own user this yields INVALID_CHAIR, which callers pass on to the owner and
// buried-card comparisons like a real chair.
uint16_t MenuLayer::ownChair()
{
    GameData* data = store();
    return data && data->myself() ? static_cast<uint16_t>(data->myself()->GetChairId()) : GameData::INVALID_CHAIR;
}

// Yields an empty string when the table or its configuration is absent, so a box can still be
// shown, only without its text.
std::string MenuLayer::text(std::string_view key)
{
    auto table = _loader.require<TrelMoorTable>(ModuleName::TrelMoor);
    return table && table->ConfigMgr ? table->ConfigMgr->getStrCfg().text(key) : std::string();
}

engine::NodePtr MenuLayer::widget(std::string_view name) const { return lookUpPath(_rootNode, name); }

bool MenuLayer::menuOpen() const { return _menu && _menu->isVisible(); }

// --- construction ---

void MenuLayer::onCreate()
{
    // Only its buttons take touches; the back key comes as a bus event.
    setTouchEnabled(false);
    setKeyboardEnabled(false);
    loadLayout(kLayout);

    _down = find<engine::Widget>("Panel_5/btn_down");
    _menu = find("panel_set");
    _up = find<engine::Widget>("panel_set/Image_1/btn_up");
    _exit = find<engine::Widget>("Image_1/btn_exit");
    _set = find<engine::Widget>("Image_1/btn_set");
    _auto = find<engine::Widget>("Image_1/btn_auto");
    _task = find<engine::Widget>("Image_1/btn_task");
    _rule = find<engine::Widget>("Image_1/btn_rule");
    _diss = find<engine::Widget>("Image_1/btn_diss");
    _chat = find<engine::Widget>("btn_chat");
    _lastGroup = find<engine::Widget>("btn_lastGroup");
    _showHide = find<engine::Widget>("btn_showHide");
    _touchLayer = find<engine::Widget>("touchLayer");
    if (_menu)
        _menu->setVisible(false);
    show(_rule, false);
    show(_diss, false);

    // Records where the leftmost quick button stands in the layout; packQuickButtons compares this
    // mark with the right one before moving anything.
    if (_showHide)
        if (auto data = _loader.require<ConstDef::Data>(ModuleName::ConstDefData))
            data->setBtmMenuLeft(_showHide->getWorldPosition(), _showHide->getAnchorPoint(), _showHide->getContentSize());
    // The friend-room arrangement is chosen once, here. Whether the rule and dismissal buttons are
    // visible is decided later, by the bus events.
    if (auto* c = cache(); c && c->isFriendRoomByLobby())
        stackFriendButtons();
    bindButtons();
    bindBusEvents();
}

void MenuLayer::stackFriendButtons()
{
    show(_auto, false);
    float y = 160;
    // The slots are 160, 270, 380, 490 and 600 from rule to dismissal. A missing or hidden button
    // still uses up its slot, so the others never shift. The automatic-play button has no slot and
    // is hidden above.
    for (const auto& button : {_rule, _task, _set, _exit, _diss}) {
        if (button)
            button->setPositionY(y);
        y += 110;
    }
}

void MenuLayer::bindButtons()
{
    std::weak_ptr<MenuLayer> weak = std::static_pointer_cast<MenuLayer>(self());
    // The helper borrows the weak pointer by reference because it is used only within this
    // function; the listener outlives it and so takes its own copy.
    auto bind = [&weak](const std::shared_ptr<engine::Widget>& button, void (MenuLayer::*method)()) {
        if (!button)
            return;
        button->addClickEventListener([weak, method](engine::Widget&) {
            if (auto menu = weak.lock())
                ((*menu).*method)();
        });
    };
    bind(_down, &MenuLayer::openMenu);
    bind(_up, &MenuLayer::closeMenu);
    bind(_exit, &MenuLayer::pressExit);
    bind(_set, &MenuLayer::onSet);
    bind(_auto, &MenuLayer::onAuto);
    bind(_task, &MenuLayer::onTask);
    bind(_chat, &MenuLayer::onChat);
    bind(_lastGroup, &MenuLayer::onLastGroup);
    bind(_showHide, &MenuLayer::onShowHide);
    bind(_rule, &MenuLayer::onRule);
    bind(_diss, &MenuLayer::pressDismiss);
    // This widget takes touches only while the menu is open, as openMenu and closeMenu switch it.
    // Lifting the finger on it closes the menu.
    if (_touchLayer)
        _touchLayer->addTouchEventListener([weak](engine::Widget&, engine::Widget::TouchEventType type) {
            if (auto menu = weak.lock(); menu && type == engine::Widget::TouchEventType::Ended)
                menu->closeMenu();
        });
}

void MenuLayer::bindBusEvents()
{
    listen(GameEvents::EVENT_DATA_INIT_COMPLETE, [this] { onDataInitComplete(); });
    listen(GameEvents::EVENT_SCENE_HEAD, [this] { onSceneHead(); });
    listen(GameEvents::EVENT_FRAME_INIT_COMPLETE, [this] { onFrameInitComplete(); });
    listen(GameEvents::E_EVENT_GAME_PLAY, [this] { onGamePlay(); });
    listen(GameEvents::EVENT_GAME_START, [this] { onGameStart(); });
    listen(GameEvents::EVENT_GAME_END, [this](const GameResult& result) { onGameEnd(result); });
    listen(GameEvents::EVENT_RESULT_CLOSE, [this] { onResultClose(); });
    // Standing up from a match applies the same chat rule as closing a result.
    listen(GameEvents::E_EVENT_MATCH_STANDUP, [this] { onResultClose(); });
    listen(GameEvents::E_EVENT_MATCHTBL_AGAIN, [this](const std::optional<int64_t>& reason) { onMatchTableAgain(reason); });
    listen(GameEvents::E_EVENT_KEY_BACK, [this] { pressExit(); });
}

void MenuLayer::onEnter()
{
    WindowBase::onEnter();
    // Positions are worked out from the chat button each time, so entering again gives the same
    // row instead of pushing it further left.
    packQuickButtons();
}

void MenuLayer::packQuickButtons()
{
    auto data = _loader.require<ConstDef::Data>(ModuleName::ConstDefData);
    // Unless both marks are set and the left one compares less than the right one, the buttons
    // keep their layout positions.
    if (!data || !data->getBtmMenuLeft() || !data->getBtmMenuRight() || !_chat)
        return;
    if (!(*data->getBtmMenuLeft() < *data->getBtmMenuRight()))
        return;
    // Leftwards from the chat button: each button's right edge 10 pixels left of the one before.
    float leftEdge = _chat->getPositionX() - _chat->getAnchorPoint().x * _chat->getContentSize().width;
    for (const auto& button : {_lastGroup, _showHide}) {
        if (!button)
            continue;
        const float width = button->getContentSize().width;
        // The anchor decides which part of the width lies to the right of x. With a left edge of
        // 500, a width of 80 and an anchor of 0.5, x is 500 - 10 - 40 = 450, so the button spans
        // 410 to 490 and 410 is the next left edge. A hidden button takes its room as well; a
        // missing one takes none.
        const float x = leftEdge - kQuickButtonGap - (1 - button->getAnchorPoint().x) * width;
        button->setPositionX(x);
        leftEdge = x - button->getAnchorPoint().x * width;
    }
}

// --- opening and closing ---

void MenuLayer::clickSound()
{
    if (auto sounds = _loader.require<GameSoundMgr>(ModuleName::GameSoundMgr))
        engine::AudioEngine::instance().playEffect(sounds->getSoundPath(GameSoundMgr::Effect::CLICK));
}

void MenuLayer::logEvent(const char* name)
{
    // The analytics manager is reached through the host, so its existence is checked first.
    if (host::hostExists())
        host::theAnalyticsMgr().LogEvent(name, "game", 0);
}

void MenuLayer::openMenu()
{
    clickSound();
    if (_down) {
        _down->setVisible(false);
        _down->setEnabled(false);
    }
    if (_up) {
        _up->setVisible(true);
        _up->setEnabled(true);
    }
    if (_menu) {
        // onDataInitComplete parks the panel at y 500; without this move it would open out of
        // place.
        _menu->setPosition(0, 0);
        _menu->setVisible(true);
    }
    if (_touchLayer)
        _touchLayer->setTouchEnabled(true);
}

// Plays the click sound itself, so handlers that end by closing the menu do not play it
// separately. The last-trick and buried-card handlers leave the menu as it is and call clickSound
// on their own.
void MenuLayer::closeMenu()
{
    clickSound();
    if (_up) {
        _up->setVisible(false);
        _up->setEnabled(false);
    }
    if (_down) {
        _down->setVisible(true);
        _down->setEnabled(true);
    }
    if (_menu)
        _menu->setVisible(false);
    if (_touchLayer)
        _touchLayer->setTouchEnabled(false);
}

// --- visibility ---

void MenuLayer::onDataInitComplete()
{
    if (_menu) {
        _menu->setVisible(false);
        _menu->setPosition(0, 500);
    }
    if (_auto)
        _auto->setEnabled(true);
    if (_touchLayer)
        _touchLayer->setTouchEnabled(false);
    GameData* data = store();
    if (data && data->scoreType() == host::ScoreType::AUDITION)
        show(_chat, false);
    // Both buttons stay hidden until showPlayButtons finds a deal in play.
    show(_lastGroup, false);
    show(_showHide, false);
    auto table = _loader.require<TrelMoorTable>(ModuleName::TrelMoor);
    if (table && table->ConfigMgr && table->ConfigMgr->getUICfg().UI_HIDE_TASK_BTN)
        show(_task, false);
}

// Outside friend rooms this is false. Inside one, the owner sees the button at any time, while a
// guest sees it only from round 1 on or while in play: a guest in round 0 who is not playing gets
// none.
bool MenuLayer::dismissShown()
{
    GameCache* c = cache();
    GameData* data = store();
    if (!c || !c->isFriendRoom() || !data)
        return false;
    const bool owner = c->isOwnerByChairId(ownChair());
    const bool inPlay = data->myself() && data->myself()->InPlay();
    return owner || data->curRound() > 0 || inPlay;
}

void MenuLayer::showFriendButtons()
{
    GameCache* c = cache();
    show(_rule, c && c->isFriendRoom());
    show(_diss, dismissShown());
}

void MenuLayer::onSceneHead() { showFriendButtons(); }

// Only ever turns buttons on; onDataInitComplete, onGameEnd and onMatchTableAgain turn them off. A
// state that is not null also proves that data is not null, so data needs no separate test.
void MenuLayer::showPlayButtons()
{
    GameData* data = store();
    const GameClientState* state = data ? data->tableState() : nullptr;
    if (!state || data->gameScene() != GameShare::GAME_SCENE_PLAY)
        return;
    show(_lastGroup, true);
    // Only the player whose chair last buried cards may look at them again, and only if there are
    // some.
    const bool buried = ownChair() == state->_lastHideChairId && !state->_hideCards.empty();
    if (buried)
        show(_showHide, true);
}

void MenuLayer::onFrameInitComplete()
{
    show(_chat, true);
    showPlayButtons();
    showFriendButtons();
}

void MenuLayer::onGamePlay()
{
    showPlayButtons();
    // Being in play can make the button appear for a guest, so the rule is evaluated again here.
    show(_diss, dismissShown());
}

void MenuLayer::onGameStart()
{
    // An open box was worded for the time before the deal, and a dismissal box also fixed its
    // action then, so both kinds go. The loop repeats because one removal may leave another child
    // with the same tag.
    if (auto scene = runningScene()) {
        for (int tag : {kExitBoxTag, kDismissBoxTag})
            while (scene->getChildByTag(tag))
                scene->removeChildByTag(tag);
    }
}

void MenuLayer::onGameEnd(const GameResult&)
{
    show(_lastGroup, false);
    show(_showHide, false);
    show(_diss, dismissShown());
}

void MenuLayer::onResultClose()
{
    // Only audition tables are affected. The chat button goes when a full set of rounds is over:
    // with a minimum of 4 it is hidden at round 8 and kept at round 6. The test for a minimum
    // above 0 also prevents a division by zero, and a missing table hides the button outright.
    GameData* data = store();
    if (!data || data->scoreType() != host::ScoreType::AUDITION)
        return;
    auto table = data->table();
    if (!table) {
        show(_chat, false);
        return;
    }
    const uint32_t minRound = table->GetMinRound();
    if (minRound > 0 && data->currentRound() % minRound == 0)
        show(_chat, false);
}

void MenuLayer::onMatchTableAgain(const std::optional<int64_t>&)
{
    show(_lastGroup, false);
    show(_showHide, false);
}

// --- buttons ---

void MenuLayer::onSet()
{
    logEvent("game_set");
    closeMenu();
    addChild(GameSetLayer::create(_loader));
}

void MenuLayer::onAuto()
{
    logEvent("game_auto");
    GameData* data = store();
    // Audition tables refuse automatic play: the player gets a message, no request is sent, and
    // the menu stays open until the box is answered.
    if (data && data->scoreType() == host::ScoreType::AUDITION) {
        std::weak_ptr<MenuLayer> weak = std::static_pointer_cast<MenuLayer>(self());
        host::MessageBoxLayer::show(text("MATCH_FORBID_TRUSTE"), host::MSGBOX_TYPE_OK, [weak](host::MessageBoxLayer&) {
            if (auto menu = weak.lock())
                menu->closeMenu();
        });
        return;
    }
    if (GameData* data = store())
        data->sender().SendGameDelegate(true);
    closeMenu();
}

void MenuLayer::onTask()
{
    auto dialog = hall::nodeOf(hall::theModuleRegistry().create<hall::Screen>("hall.uibehave_3.ui.TaskLayer"));
    // The dialog becomes a sibling of this layer, not its child, so it does not depend on the
    // menu's own visibility. If it cannot be created, the menu still closes.
    if (auto parent = getParent(); parent && dialog)
        parent->addChild(dialog, 10);
    closeMenu();
}

void MenuLayer::onChat()
{
    logEvent("game_chat");
    // The layer is not built here; the request names it by tag and leaves the creation to whoever
    // handles the event.
    postEvent(GameEvents::EVENT_CREATE_LAYER, BusPayload::CreateLayer{.tag = Tags::GAME_CHAT_LAYER});
    closeMenu();
}

void MenuLayer::onLastGroup()
{
    logEvent("game_lastgroup");
    clickSound();
    postEvent(GameEvents::EVENT_CREATE_LAYER, BusPayload::CreateLayer{.tag = Tags::LAST_TURN_LAYER});
}

void MenuLayer::onShowHide()
{
    logEvent("game_showhide");
    clickSound();
    GameData* data = store();
    BusPayload::CreateLayer request{.tag = Tags::BOTTOM_CARD_LAYER};
    // The cards are copied into the request, so later changes to the data do not reach it. Without
    // data the request still goes out, with an empty set.
    request.argument = BusPayload::Cards1{data ? data->hideCards() : GameData::Cards{}};
    postEvent(GameEvents::EVENT_CREATE_LAYER, request);
}

void MenuLayer::onRule()
{
    postEvent(GameEvents::EVENT_CREATE_LAYER, BusPayload::CreateLayer{.tag = Tags::LAYER_FRIENDRULE, .zOrder = 1});
}

// --- leaving ---

MenuLayer::ExitChoice MenuLayer::exitChoice()
{
    // The first rule that applies wins, so the order matters: match tables, then friend rooms,
    // then ordinary tables, where refusals come before the reminder and the plain question.
    // Nothing is changed or sent here.
    GameData* data = store();
    GameCache* c = cache();
    auto me = data ? data->myself() : nullptr;
    const bool inPlay = me && me->InPlay();
    const bool seated = me && (me->InSit() || me->InReady());
    auto table = data ? data->table() : nullptr;

    if (data && data->scoreType() == host::ScoreType::MATCH) {
        auto room = data->roomSession() ? data->roomSession()->GetGameRoom() : nullptr;
        auto match = room ? room->GetMatch() : nullptr;
        // Only the loop mode holds a player who is seated or in play; in other modes, or when the
        // match is unknown, leaving is just confirmed.
        if (match && match->GetMode() == host::MatchMode::MATCH_MODE_LOOP && (seated || inPlay))
            return {ExitBox::Ok, text("GAME_FIRBIDEN_QUIT")};
        return {ExitBox::OkCancel, text("MATCH_QUIT")};
    }
    if (c && c->isFriendRoom()) {
        // Once a round has counted, the owner is refused like everyone else. Before that,
        // ownership changes only the wording of the question.
        if (inPlay || (data && data->curRound() > 0))
            return {ExitBox::Ok, text("GAME_FIRBIDEN_QUIT")};
        if (c->isOwnerByChairId(ownChair()))
            return {ExitBox::OkCancel, text("FRIENDROOM_EXITTIP")};
        return {ExitBox::OkCancel, text("ROOM_FORCE_STANDUP")};
    }
    if (!table)
        return {ExitBox::OkCancel, text("GAME_QUIT")};
    // A table can only have come from data, so data is not null from here on.
    const uint32_t played = data->currentRound();
    // A player who has not begun may go, but one who has must reach the minimum: with a minimum of
    // 3, 0 passes, 1 and 2 are refused, and 3 passes.
    if (played != 0 && played < table->GetMinRound())
        return {ExitBox::Ok, text("GAME_ROUND_NOT_ENOUGH")};
    if (inPlay)
        return {ExitBox::Ok, text("GAME_FIRBIDEN_QUIT")};
    if (data && !data->isRoundComplete())
        return {ExitBox::Ok, kFixedRoundText};
    if (data && !data->isLevelComplete())
        return {ExitBox::Ok, kFixedLevelText};
    auto config = _loader.require<TrelMoorTable>(ModuleName::TrelMoor);
    const bool hideReminder = config && config->ConfigMgr && config->ConfigMgr->getUICfg().UI_HIDE_REMINDER;
    // Reached only when no rule forbids leaving. The choice carries no text, because the reminder
    // is filled from the task itself.
    if (!hideReminder)
        if (auto tasks = _loader.require<TaskManager>(ModuleName::TaskManager); tasks && tasks->getNextRecommendTask())
            return {ExitBox::Reminder, {}};
    return {ExitBox::OkCancel, text("ROOM_FORCE_STANDUP")};
}

void MenuLayer::pressExit()
{
    auto scene = runningScene();
    // Further presses, the back key included, are ignored without a sound while an exit box is
    // open.
    if (!scene || scene->getChildByTag(kExitBoxTag))
        return;
    clickSound();
    const ExitChoice choice = exitChoice();
    std::weak_ptr<MenuLayer> weak = std::static_pointer_cast<MenuLayer>(self());
    switch (choice.box) {
    case ExitBox::None: return;
    // A refusal has nothing to do after its answer, so it passes an empty callback.
    case ExitBox::Ok: showBox(choice.text, false, kExitBoxTag, {}); return;
    case ExitBox::OkCancel:
        showBox(choice.text, true, kExitBoxTag, [weak](int result) {
            if (auto menu = weak.lock())
                menu->leave(result);
        });
        return;
    case ExitBox::Reminder:
        if (scene->getChildByName(ReminderLayer::kNodeName))
            return;
        // exitChoice reported only that a task exists, so it is fetched again to fill the
        // reminder.
        if (auto tasks = _loader.require<TaskManager>(ModuleName::TaskManager))
            if (auto task = tasks->getNextRecommendTask()) {
                auto reminder = ReminderLayer::create(_loader);
                scene->addChild(reminder, 10);
                reminder->setTask(*task);
            }
        return;
    }
}

void MenuLayer::showBox(const std::string& text, bool withCancel, int tag, std::function<void(int)> onAnswer)
{
    auto scene = runningScene();
    if (!scene)
        return;
    auto box = host::MessageBoxLayer::create(text, withCancel ? host::MSGBOX_TYPE_OK_CANCEL : host::MSGBOX_TYPE_OK,
                                             [onAnswer](host::MessageBoxLayer& answered) {
                                                 // Calling an empty std::function would throw, and
                                                 // refusals pass one.
                                                 if (onAnswer)
                                                     onAnswer(answered.getResult());
                                             });
    // The tag is how pressExit notices an open box and how onGameStart finds boxes to remove.
    scene->addChild(box, kBoxZ, tag);
}

void MenuLayer::leave(int result)
{
    if (result != host::MSGBOX_RESULT_OK)
        return;
    GameData* data = store();
    // The answer may come long after the question, so the scene is checked again: without a table
    // state, or outside the free scene, the player stays.
    if (!data || !data->tableState() || data->gameScene() != GameShare::GAME_SCENE_FREE) {
        print("MenuLayer: a deal is running; the table is not left");
        return;
    }
    auto me = data->myself();
    // A seated player at the table asks to stand up through the sender; otherwise the data
    // object's destory is called directly.
    if (me && (me->InSit() || me->InReady()) && data->isAtTable())
        data->sender().SendSafeStandUp();
    else if (data)
        data->destory();
}

// --- dismissal ---

std::string MenuLayer::dismissRequestText(std::string_view nickName)
{
    // The nickname goes in as it stands: a "%s" inside it is text, not another placeholder.
    std::string request = kDismissRequest;
    // Only the first placeholder is replaced, and the result is not searched again: the nickname
    // "a%sb" gives "玩家a%sb申请解散包厢".
    if (const size_t at = request.find("%s"); at != std::string::npos)
        request.replace(at, 2, nickName);
    return request;
}

void MenuLayer::pressDismiss()
{
    auto scene = runningScene();
    GameData* data = store();
    if (!scene || !data)
        return;
    // Fixed at the press, so the question shown and the action taken on OK belong together even if
    // the round changes in between.
    const bool started = data->curRound() > 0 || (data->myself() && data->myself()->InPlay());
    std::weak_ptr<MenuLayer> weak = std::static_pointer_cast<MenuLayer>(self());
    showBox(text(started ? "FRIENDROOM_APPLYDISS" : "FRIENDROOM_MASTERDISS"), true, kDismissBoxTag,
            [weak, started](int result) {
                auto menu = weak.lock();
                if (!menu || result != host::MSGBOX_RESULT_OK)
                    return;
                // The data is looked up again because it may have gone while the box was open. A
                // started game sends a request naming the player, an owner before the start
                // dismisses the room, and anyone else just leaves through the exit event.
                GameData* d = menu->store();
                if (started) {
                    if (d && d->tableState() && d->myself())
                        d->sender().SendStandUpReq(dismissRequestText(d->myself()->GetNickName()));
                } else if (menu->cache() && menu->cache()->isOwnerByChairId(menu->ownChair())) {
                    if (d && d->roomSession())
                        d->roomSession()->SendDismissBox();
                } else {
                    postEvent(GameEvents::E_EXIT_GAME);
                }
            });
}

} // namespace TrelMoor
