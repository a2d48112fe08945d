/*
 * Posts the ticker's show event when a message is set and its hide event when the panel is tapped.
 */
#include "cardgame/views/standin/StandInGameTrumpetLayer.h"

#include "cardgame/views/GameEventEnum.h"

#include "engine/base/Director.h"
#include "engine/ui/Widget.h"

namespace TrelMoor {

std::shared_ptr<StandInGameTrumpetLayer> StandInGameTrumpetLayer::create()
{
    auto layer = engine::makeNode<StandInGameTrumpetLayer>();
    auto panel = engine::Widget::create();
    panel->setName("ticker_panel");
    panel->setAnchorPoint({0, 0});
    // A window 1000 wide gives a panel of about 646 by 48.
    panel->setContentSize({0.6457f * engine::Director::instance().getWinSize().width, 48});
    panel->setTouchEnabled(true);
    panel->addClickEventListener([](engine::Widget&) { postEvent(GameEvents::EVNET_SHOW_GAME_TRUMP_LAYER, {false}); });
    layer->addChild(panel);
    return layer;
}

void StandInGameTrumpetLayer::showMessage(const std::string& text)
{
    // Stored before the event goes out, so a handler that reads message() gets the new text.
    _message = text;
    postEvent(GameEvents::EVNET_SHOW_GAME_TRUMP_LAYER, {true});
}

} // namespace TrelMoor
