/*
 * Covers the window with a faint white sheet until an event removes it; fadeOut may only be called
 * after onCreate, which makes the _colour it fades.
 */
#include "cardgame/views/GameNoTouchLayer.h"

#include "cardgame/views/GameEventEnum.h"

#include "engine/actions/Actions.h"
#include "engine/base/Director.h"
#include "engine/nodes/LayerColor.h"

namespace TrelMoor {

GameNoTouchLayer::GameNoTouchLayer(Key) : WindowBase("GameNoTouchLayer") {}

std::shared_ptr<GameNoTouchLayer> GameNoTouchLayer::create() { return make<GameNoTouchLayer>(); }

void GameNoTouchLayer::onCreate()
{
    // The base's touch listener swallows every touch; the back key stays the table's.
    setKeyboardEnabled(false);
    const engine::Size window = engine::Director::instance().getWinSize();
    setContentSize(window);
    _colour = engine::LayerColor::create(engine::Color4B{255, 255, 255, kAlpha}, window.width, window.height);
    addChild(_colour, 11);
    listen(GameEvents::EVENT_SHOW_NOTOUCH_LAYER, [this] {
        // Holds the layer until the handler returns, since removal may drop its last owner while
        // this listener still runs.
        auto keep = self();
        removeFromParent();
    });
}

void GameNoTouchLayer::fadeOut(double seconds) { _colour->runAction(engine::FadeOut::create(seconds)); }

} // namespace TrelMoor
