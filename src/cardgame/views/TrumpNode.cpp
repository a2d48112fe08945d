/*
 * Builds a button and a ticker panel that take turns on screen: onShowTicker shows one and hides
 * the other. A click on the button and the EVNET_SHOW_GAME_TRUMP_LAYER event both lead there.
 * Either part can be absent, so each is null-checked before it is switched.
 */
#include "cardgame/views/TrumpNode.h"

#include "cardgame/LayerClass.h"
#include "cardgame/Loader.h"
#include "cardgame/Print.h"
#include "cardgame/views/GameEventEnum.h"
#include "cardgame/views/ViewLookup.h"

#include "engine/base/Director.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/ui/Widget.h"

namespace TrelMoor {

std::shared_ptr<TrumpNode> TrumpNode::create(Loader& loader)
{
    auto node = engine::makeNode<TrumpNode>();
    node->setName("TrumpNode");
    node->build(loader);
    return node;
}

void TrumpNode::build(Loader& loader)
{
    const float width = engine::Director::instance().getWinSize().width;
    auto root = engine::LayoutLoader::load(kLayout);
    // An empty node replaces a missing layout, so the rest of build still has a root to attach and
    // search.
    if (!root) {
        print(std::string("TrumpNode: layout ") + kLayout + " is missing; the ticker has no button");
        root = engine::Node::create();
    }
    addChild(root);
    _button = findWidget<engine::Widget>(root, "trump_btn", kLayout);
    if (_button) {
        _button->setPosition(21 - 0.4393f * kTickerWidth * width, 0);
        // The node owns the button and the button keeps this listener, so capturing a shared
        // pointer here would form a cycle that is never freed.
        std::weak_ptr<TrumpNode> weak = std::static_pointer_cast<TrumpNode>(self());
        _button->addClickEventListener([weak](engine::Widget&) {
            if (auto node = weak.lock())
                node->onShowTicker(true);
        });
    }
    // The panel is optional: the module must be known, load and offer a create function, or
    // _ticker stays null.
    if (loader.isKnown(kTicker))
        if (auto ticker = loader.require<LayerClass>(kTicker); ticker && ticker->create)
            _ticker = ticker->create(loader, {});
    if (_ticker) {
        // Right of the top seat's head, so a scrolling broadcast never covers it.
        _ticker->setPosition(-0.5f * kTickerWidth * width + kClearOfTopSeat, -24);
        _ticker->setVisible(false);
        addChild(_ticker, -1);
    } else {
        print(std::string("TrumpNode: ") + kTicker + " is not built yet; no ticker panel");
    }
    addEvent(GameEvents::EVNET_SHOW_GAME_TRUMP_LAYER, *this,
             GameEventListener<BusPayload::Flag>([this](const BusPayload::Flag& shown) { onShowTicker(shown.on); }));
}

void TrumpNode::onShowTicker(bool shown)
{
    if (_ticker)
        _ticker->setVisible(shown);
    if (_button)
        _button->setVisible(!shown);
}

} // namespace TrelMoor
