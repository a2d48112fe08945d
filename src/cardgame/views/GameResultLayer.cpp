/*
 * Plays the result of a finished hand as a timed sequence over the table. onCreate hides the
 * layout's parts, fills them from the store and, for a normal end, schedules dropIn, which leads
 * on to showDetailPanel. The outcome computed by showBigPanel is shared state: showDetails and
 * dropIn dereference it, so it must be set before either runs. Tap, close button, timer and the
 * next deal's start all meet in close, which acts once and tells the rest of the table over the
 * bus.
 */
#include "cardgame/views/GameResultLayer.h"

#include "cardgame/CardGameModules.h"
#include "cardgame/Loader.h"
#include "cardgame/Print.h"
#include "cardgame/conf/ConstDef.h"
#include "cardgame/models/utility.h"
#include "cardgame/views/GameEventEnum.h"
#include "cardgame/views/GameManager.h"
#include "cardgame/views/GameShareMgr.h"
#include "cardgame/views/GameSoundMgr.h"
#include "cardgame/views/ViewLayout.h"
#include "cardgame/views/ViewLookup.h"
#include "cardgame/views/models/GameCache.h"
#include "cardgame/views/models/GameData.h"

#include "engine/actions/Actions.h"
#include "engine/base/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/platform/AudioEngine.h"
#include "engine/ui/Button.h"
#include "hall/config/ConfigIds.h"
#include "host/ConfigMgr.h"
#include "host/HostObjects.h"
#include "host/GameRoom.h"
#include "host/RoomSession.h"

#include <cmath>

namespace TrelMoor {

namespace {

// One hook for all result layers. It starts empty, and an empty hook sends the share button to the
// share manager.
GameResultLayer::Share& shareHook()
{
    static GameResultLayer::Share share;
    return share;
}

// Accepts null, so callers can pass the result of a layout lookup straight in.
void show(const engine::NodePtr& node, bool visible)
{
    if (node)
        node->setVisible(visible);
}

// Gains as ".120"; losses and zero as "/-50" and "/0", the value keeping its own sign.
std::string gainText(int64_t amount) { return "." + std::to_string(amount); }
std::string lossText(int64_t amount) { return "/" + std::to_string(amount); }

} // namespace

// The hook is read at each click, so setting it also affects layers already open, and passing an
// empty function restores the share manager's flow.
void GameResultLayer::setShare(Share share) { shareHook() = std::move(share); }

// Turns the deal's points into win or loss, a level count and a finish picture. With 165 points,
// an even declarer view and a cap of 3, the attackers are the player's side: they win, and (165 -
// 80) / 40 gives 2 levels.
GameResultLayer::Outcome GameResultLayer::outcomeOf(int64_t points, uint16_t bankerView, int levelCap)
{
    Outcome o;
    o.points = points;
    // Views count from 1, the player's own, so odd views form the player's side and even views the
    // other.
    const bool ourSideDeclared = bankerView % 2 == 1;
    o.win = ourSideDeclared ? points < 80 : points >= 80;
    // The first three bands are the declarers' levels and ignore the cap; only the attackers'
    // steps of 40 are limited by it. From 80 to 119 points the attackers win with 0 levels.
    if (points <= 0)
        o.levels = 3;
    else if (points < 40)
        o.levels = 2;
    else if (points < 80)
        o.levels = 1;
    else
        o.levels = std::min<int>(static_cast<int>((points - 80) / 40), levelCap);
    // 80 points must be tested first: the attackers' level count can also be 2 or 3, as with 160
    // points, and would otherwise pick one of the declarers' pictures. From 40 to 79 points there
    // is no picture. The prefix follows the player's side, so 30 points against a declaring player
    // give "win_xiaoguang.png".
    const char* look = points >= 80 ? "huanzhuang.png" : o.levels == 3 ? "daguang.png" : o.levels == 2 ? "xiaoguang.png" : nullptr;
    if (look)
        o.finish = std::string("TrelMoor/images/result/") + (o.win ? "win_" : "lose_") + look;
    return o;
}

GameResultLayer::GameResultLayer(Key, Loader& loader) : WindowBase("GameResultLayer"), _loader(loader) {}

std::shared_ptr<GameResultLayer> GameResultLayer::create(Loader& loader) { return make<GameResultLayer>(loader); }

// Everything is hidden first and then filled, so an early return leaves the unfilled parts out of
// sight. The closing routes are wired before the store is read, and so work for a blank result
// too.
void GameResultLayer::onCreate()
{
    // Its touch layer and buttons close it; the back key stays the table's.
    setTouchEnabled(false);
    setKeyboardEnabled(false);
    loadLayout(kLayout);
    _winPanel = find("Panel_bg/Panel_win");
    _losePanel = find("Panel_bg/Panel_lose");
    _detailPanel = find("Panel_bg/Panel_2");
    _shareButton = find("Panel_bg/Btn_share");
    _touchLayer = find("touchLayer");

    show(_shareButton, false);
    show(_detailPanel, false);
    show(_winPanel, false);
    show(_losePanel, false);
    // Both labels of a seat start hidden, because showSeatAmounts shows just one of them.
    for (int v = 1; v <= 4; ++v)
        for (const char* amount : {"Panel_bg/label_wingold", "Panel_bg/label_lostgold"})
            show(find(amount + std::to_string(v)), false);
    for (int v = 1; v <= 4; ++v)
        for (const char* mark : {"break_", "mininum_", "toplimit_"})
            show(find(std::string("Panel_2/") + mark + std::to_string(v) + "_img"), false);
    onRelease(_touchLayer, [this] { close(); });
    if (auto touch = std::dynamic_pointer_cast<engine::Widget>(_touchLayer))
        touch->setTouchEnabled(false); // taken from the details' moment on
    if (auto button = find<engine::Button>("Panel_2/btn_close"))
        button->addClickEventListener([this](engine::Widget&) { close(); });
    // The button hides itself before the share runs, and EVENT_SHARE_SCREEN brings it back. An
    // installed hook takes precedence over the share manager.
    if (auto button = find<engine::Button>("Panel_bg/Btn_share"))
        button->addClickEventListener([this](engine::Widget&) {
            show(_shareButton, false);
            if (shareHook())
                shareHook()(kSharePicture);
            else if (auto share = _loader.require<GameShareMgr>(ModuleName::GameShareMgr))
                share->ScreenShot(kSharePicture);
            else
                print("GameResultLayer: no share manager; nothing is shared");
        });
    listen(GameEvents::EVENT_GAME_START, [this] { close(); });
    listen(GameEvents::EVENT_SHARE_SCREEN, [this] { show(_shareButton, true); });

    auto store = _loader.require<GameData>(ModuleName::GameData);
    if (!store || !store->gameResult())
        return; // blank; the timer still closes it
    showSeatAmounts();
    // showBigPanel sets the outcome that showDetails reads, so this order must stay.
    showBigPanel();
    // Returning here also means no drop-in is scheduled: the win and lose panels stay hidden and
    // the touch layer stays off.
    if (store->gameResult()->reason != 0)
        return; // not a normal end: the amounts only
    showDetails();

    // Remembers that the tense tune was on when the result opened. The music is silent from here
    // until dropIn starts the normal tune.
    auto manager = _loader.require<GameManager>(ModuleName::GameManager);
    _tenseTune = manager && manager->_isChangeBGM;
    if (_tenseTune)
        engine::AudioEngine::instance().stopBackgroundMusic();
    // The seat amounts have this delay to themselves before the panel falls.
    runAction(engine::Sequence::of(engine::DelayTime::create(kDropInDelay), engine::CallFunc::create([this] { dropIn(); })));
}

// Shows one label for each seat and collects it for dropIn to hide. The caller must have checked
// that the store holds a result.
void GameResultLayer::showSeatAmounts()
{
    const auto& score = _loader.require<GameData>(ModuleName::GameData)->gameResult()->data.score;
    // Views run from 1 to 4 while the scores are indexed from 0, so view 1 reads score[0].
    for (int v = 1; v <= 4; ++v) {
        const int64_t amount = score[v - 1];
        auto gain = find("Panel_bg/label_wingold" + std::to_string(v));
        auto loss = find("Panel_bg/label_lostgold" + std::to_string(v));
        // Zero goes to the loss label. The unused label is hidden in either case.
        auto shown = amount > 0 ? gain : loss;
        show(amount > 0 ? loss : gain, false);
        if (!shown)
            continue;
        ViewLayout::setText(shown, amount > 0 ? gainText(amount) : lossText(amount));
        shown->setVisible(true);
        // The label starts at half size and grows to full size in half a second.
        shown->setScale(0.5f);
        shown->runAction(engine::ScaleTo::create(0.5, 1));
        _seatAmounts.push_back(shown);
    }
}

// Computes the outcome, plays its sound and fills the matching panel, which stays hidden until
// dropIn shows it.
void GameResultLayer::showBigPanel()
{
    auto store = _loader.require<GameData>(ModuleName::GameData);
    const auto& data = store->gameResult()->data;
    show(_winPanel, false);
    show(_losePanel, false);
    // With 60 trick points, no penalty and a bottom of 10 counted twice, this gives 60 + 0 + 10 *
    // 2 = 80, just enough for the attackers to win.
    const int64_t points = data.gameScore + data.punishScore + data.hideScore * data.hideCardsTimes;
    // Only the ChaoDi mode takes its cap from the store. Elsewhere 320 points, worth (320 - 80) /
    // 40 = 6 steps, are cut to 3.
    const int cap = store->isChaoDiMode() ? store->maxLevelUp() : 3;
    _outcome = outcomeOf(points, store->bankerViewId(), cap);
    playEffect(_outcome->win ? GameSoundMgr::Effect::GAMEEND2 : GameSoundMgr::Effect::GAMEEND);

    const std::string panel = _outcome->win ? "Panel_bg/Panel_win" : "Panel_bg/Panel_lose";
    const int64_t own = data.score[0];
    auto wealth = find(panel + "/wealth_atlas");
    ViewLayout::setText(wealth, own < 0 ? lossText(own) : gainText(own));
    auto room = store->roomSession() ? store->roomSession()->GetGameRoom() : nullptr;
    const bool wealthRoom = room && room->GetScoreType() == host::ScoreType::WEALTH;
    auto icon = find<engine::Sprite>(panel + "/wealth_atlas/gold_spr");
    if (icon) {
        const std::string image = wealthRoom ? ConstDef::TM_IMG_WEALTH : ConstDef::TM_IMG_SCORE;
        // The name is tried as a sprite frame first; if that fails, it is loaded as a texture.
        if (!icon->setSpriteFrame(image))
            icon->setTexture(image);
    }
    // The atlases sit beside the panel's middle by half their icon's width.
    const float middle = _winPanel ? _winPanel->getContentSize().width / 2 : 0;
    const float half = icon ? icon->getContentSize().width / 2 : 0;
    auto ticket = find(panel + "/ticket_atlas");
    // With tickets to show, the two amounts move 100 to either side of the centred place. For a
    // middle of 400 and icons 40 wide, the ticket sits at 400 + 20 + 100 = 520 and the wealth at
    // 400 + 20 - 100 = 320. Without tickets the wealth amount stands alone at 420.
    if (store->awardTicket() > 0) {
        auto ticketIcon = find(panel + "/ticket_atlas/ticket_spr");
        const float ticketHalf = ticketIcon ? ticketIcon->getContentSize().width / 2 : 0;
        ViewLayout::setText(ticket, gainText(store->awardTicket()));
        if (ticket)
            ticket->setPositionX(middle + ticketHalf + 100);
        if (wealth)
            wealth->setPositionX(middle + half - 100);
    } else {
        show(ticket, false);
        if (wealth)
            wealth->setPositionX(middle + half);
    }
    // Points from zero up are written as bare digits, without the leading dot that gains carry.
    ViewLayout::setText(find(panel + "/score_atlas"), points < 0 ? lossText(points) : std::to_string(points));
}

// Fills the detail panel while it is still hidden; showDetailPanel reveals it after the drop.
// Needs the outcome from showBigPanel.
void GameResultLayer::showDetails()
{
    auto store = _loader.require<GameData>(ModuleName::GameData);
    const bool ourSideDeclared = store->bankerViewId() % 2 == 1;
    // The store keeps levels by declarer and attacker, so the declaring side decides which one
    // goes into the player's row.
    const int ours = ourSideDeclared ? store->bankerMainValue() : store->playerMainValue();
    const int theirs = ourSideDeclared ? store->playerMainValue() : store->bankerMainValue();
    ViewLayout::setText(find("Panel_2/lv_1_atlas"), utility::makeLevelStr(ours));
    ViewLayout::setText(find("Panel_2/lv_2_atlas"), utility::makeLevelStr(theirs));

    auto raise = find("Panel_2/up_lv_img");
    show(raise, true);
    show(find("Panel_2/guang_img"), false);
    auto& frames = engine::SpriteFrameCache::instance();
    // The sheet is loaded only if the frame can't be found and the sheet isn't in the cache yet,
    // so later results reuse it.
    if (!_outcome->finish.empty() && !frames.getSpriteFrameByName(_outcome->finish) &&
        !frames.isSpriteFramesWithFileLoaded(kFinishSheet))
        frames.addSpriteFramesWithFile(kFinishSheet);
    if (!_outcome->finish.empty() && _detailPanel) {
        // The frame may still be absent after loading; the panel then goes without a finish
        // picture.
        if (auto frame = frames.getSpriteFrameByName(_outcome->finish)) {
            auto image = engine::Sprite::createWithSpriteFrame(frame);
            image->setName(_outcome->finish);
            image->setPosition(raise ? raise->getPosition() : engine::Vec2{});
            // Over the panel's own picture; the level count stands beside it.
            _detailPanel->addChild(image, 1, kFinishImageTag);
        }
    }
    // The level count is for a winning player who gains something. A loss, or a win at 80 to 119
    // points with 0 levels, hides it. The finish picture above has already taken its position from
    // this node.
    if (_outcome->win && _outcome->levels > 0)
        ViewLayout::setText(find("Panel_2/up_lv_img/num_atlas"), std::to_string(_outcome->levels));
    else
        show(raise, false);

    // The user data and the flags are indexed by view, from 1 to 4, unlike the scores in
    // showSeatAmounts.
    for (int v = 1; v <= 4; ++v) {
        const auto seat = std::to_string(v);
        ViewLayout::setText(find("Panel_2/name_" + seat + "_text"), utility::GetShortName(store->userData()[v].nickName, 8));
        show(find("Panel_2/break_" + seat + "_img"), store->isBankruptcy(v));
        // Either of the two conditions lights the same mark.
        show(find("Panel_2/mininum_" + seat + "_img"),
             store->isThrowCardBaopei(v) || store->isDelegateOutCardBaopei(v));
        show(find("Panel_2/toplimit_" + seat + "_img"), store->isWinLimitedFlag(v));
    }
}

// Clears the seat amounts and lets the panel fall from the top edge to the middle of the screen.
void GameResultLayer::dropIn()
{
    for (auto& amount : _seatAmounts)
        amount->setVisible(false);
    const auto size = engine::Director::instance().getVisibleSize();
    // Both panels are moved, but only the one matching the outcome is made visible below.
    for (const auto& panel : {_winPanel, _losePanel}) {
        if (!panel)
            continue;
        panel->setPosition(size.width / 2, size.height);
        panel->runAction(engine::EaseBounceOut(engine::MoveTo::create(kDropInSeconds, {size.width / 2, size.height / 2})));
    }
    show(_winPanel, _outcome->win);
    show(_losePanel, !_outcome->win);
    playEffect(_outcome->win ? GameSoundMgr::Effect::WIN : GameSoundMgr::Effect::LOSE);
    // Ends the silence begun in onCreate. Clearing the flag matters beyond this layer: GameScene
    // picks the tune by it when the application returns to the foreground.
    if (_tenseTune) {
        engine::AudioEngine::instance().playBackgroundMusic(GameSoundMgr().getSoundPath(GameSoundMgr::Music::BGM1), true);
        if (auto manager = _loader.require<GameManager>(ModuleName::GameManager))
            manager->_isChangeBGM = false;
    }
    // The details wait for the fall to end, since the delay equals the time of the move.
    runAction(engine::Sequence::of(engine::DelayTime::create(kDropInSeconds),
                                   engine::CallFunc::create([this] { showDetailPanel(); })));
}

// Last step of the sequence. Taps are accepted only from here, so a tap during the drop can't
// close the result before its details are seen.
void GameResultLayer::showDetailPanel()
{
    show(_detailPanel, true);
    if (auto touch = std::dynamic_pointer_cast<engine::Widget>(_touchLayer))
        touch->setTouchEnabled(true);
    // The share button depends on the hall's configuration and stays hidden when the option is
    // off.
    if (host::theConfigMgr().GetBoolConfig(static_cast<int>(hall::ConfigBoolValues::CONFIG_BOOL_SHOW_APP_SHARE)))
        show(_shareButton, true);
}

// The close timer runs independently of the drop-in sequence, so a blank or amounts-only result
// goes away as well. A full result leaves about 3.5 of the 5 seconds for its details.
void GameResultLayer::onEnter()
{
    WindowBase::onEnter();
    runAction(engine::Sequence::of(engine::DelayTime::create(kCloseSeconds), engine::CallFunc::create([this] { close(); })));
}

void GameResultLayer::close()
{
    // Several routes can fire for one result, such as a tap and then the timer; only the first
    // gets past this.
    if (std::exchange(_closed, true))
        return;
    // Leaving the parent may drop the last other reference, and members are still used below.
    auto keep = self();
    removeFromParent();
    // GameScene answers this by restoring the normal tune and handling a pending kick-out reason.
    postEvent(GameEvents::EVENT_RESULT_CLOSE);
    // The friend table's series record, once, when its last deal closes.
    auto cache = _loader.require<GameCache>(ModuleName::GameCache);
    auto running = engine::Director::instance().getRunningScene();
    // An open layer with this tag must be respected here, because GameScene's factory removes the
    // tag's present holder before making a new one.
    if (cache && cache->isFriendRoom() && cache->isFriendComplete() &&
        !(running && running->getChildByTag(ConstDef::Tags::LAYER_FRIENDRULE)))
        postEvent(GameEvents::EVENT_CREATE_LAYER, {ConstDef::Tags::LAYER_FRIENDRULE, std::string("reuslt"), 1});
}

// Uses a temporary sound manager just to look up the path, so the effect doesn't depend on the
// loader's module.
void GameResultLayer::playEffect(std::string_view name) const
{
    engine::AudioEngine::instance().playEffect(GameSoundMgr().getSoundPath(name));
}

} // namespace TrelMoor
