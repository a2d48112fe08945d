/*
 * Builds a keyboard listener that passes only releases of Back to fn, ignores an empty fn, and
 * returns it so the caller can remove it early.
 */
#include "engine/base/BackKey.h"

#include "engine/base/Director.h"
#include "engine/base/EventListener.h"

namespace engine {

std::shared_ptr<EventListenerKeyboard> listenBackKey(Node& owner, std::function<void(Event&)> fn)
{
    auto listener = EventListenerKeyboard::create();
    listener->onKeyReleased = [fn = std::move(fn)](KeyCode key, Event& event) {
        if (key == KeyCode::Back && fn)
            fn(event);
    };
    Director::instance().getEventDispatcher().addListener(listener, owner);
    return listener;
}

} // namespace engine
