#include "cardgame/views/GameNoTouchLayer.h"

#include "cardgame/views/GameEventEnum.h"

#include "engine/actions/Actions.h"
#include "engine/base/Director.h"
#include "engine/base/EventListener.h"
#include "engine/nodes/LayerColor.h"

namespace TrelMoor {

std::shared_ptr<GameNoTouchLayer> GameNoTouchLayer::create()
{
    auto layer = engine::makeNode<GameNoTouchLayer>();
    layer->setName("GameNoTouchLayer");
    layer->build();
    return layer;
}

void GameNoTouchLayer::build()
{
    const engine::Size window = engine::Director::instance().getWinSize();
    setContentSize(window);
    _colour = engine::LayerColor::create(engine::Color4B{255, 255, 255, kAlpha}, window.width, window.height);
    addChild(_colour, 11);
    auto touches = engine::EventListenerTouch::create();
    touches->setSwallowTouches(true);
    touches->onTouchBegan = [](engine::Touch&, engine::Event&) { return true; };
    engine::Director::instance().getEventDispatcher().addListener(touches, *this);
    addEvent(GameEvents::EVENT_SHOW_NOTOUCH_LAYER, *this, GameEventListener<void>([this] { removeFromParent(); }));
}

void GameNoTouchLayer::fadeOut(double seconds) { _colour->runAction(engine::FadeOut::create(seconds)); }

} // namespace TrelMoor
