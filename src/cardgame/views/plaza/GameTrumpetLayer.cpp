/*
 * Extends the hall's ticker with bus events that tell the table when to show or hide it. Each
 * message start goes through showTrumpet, and a touch listener tied to the ticker's sprite
 * announces the hiding.
 */
#include "cardgame/views/plaza/GameTrumpetLayer.h"

#include "cardgame/conf/ConstDef.h"
#include "cardgame/views/GameEventEnum.h"

#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/EventListener.h"

namespace TrelMoor {

namespace {
void announce(bool shown) { postEvent(GameEvents::EVNET_SHOW_GAME_TRUMP_LAYER, {shown}); }
} // namespace

std::shared_ptr<GameTrumpetLayer> GameTrumpetLayer::create() { return TrumpetLayer::create<GameTrumpetLayer>(); }

// A touch ending anywhere that no control above took hides the ticker; the touch goes on.
void GameTrumpetLayer::loadUI()
{
    TrumpetLayer::loadUI();
    auto sprite = find("trumpet_sprite");
    if (!sprite)
        return;
    auto touches = engine::EventListenerTouch::create();
    touches->setSwallowTouches(false);
    // The touch is claimed at its start so that its end is reported here; not swallowing it leaves
    // it to the others.
    touches->onTouchBegan = [](engine::Touch&, engine::Event&) { return true; };
    touches->onTouchEnded = [](engine::Touch&, engine::Event&) { announce(false); };
    engine::Director::instance().getEventDispatcher().addListener(touches, *sprite);
}

void GameTrumpetLayer::onTrumpetEditBtnClick()
{
    postEvent(GameEvents::EVENT_CREATE_LAYER, BusPayload::CreateLayer{.tag = ConstDef::Tags::TABLE_PLAZA_MESSAGE_LAYER});
}

void GameTrumpetLayer::showTrumpet(const std::shared_ptr<engine::Sprite>& previous)
{
    setVisible(true);
    announce(true);
    TrumpetLayer::showTrumpet(previous);
    // The base call may find nothing to play, so the showing announced above is taken back at
    // once.
    if (!_trumpetPlaying) {
        setVisible(false);
        announce(false);
    }
}

} // namespace TrelMoor
