// The one way screens hear the back key: fn on its release, tied to the node as any listener
// (heard while it runs, gone with it); the event lets fn keep the key from those behind.
#pragma once

#include <functional>
#include <memory>

namespace engine {

class Event;
class EventListenerKeyboard;
class Node;

std::shared_ptr<EventListenerKeyboard> listenBackKey(Node& owner, std::function<void(Event&)> fn);

} // namespace engine
