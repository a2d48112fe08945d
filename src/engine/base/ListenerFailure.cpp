/*
 * Keeps one process-wide hook that the setter swaps and the reporter calls.
 */
#include "engine/base/ListenerFailure.h"

#include <utility>

namespace engine {

namespace {

ListenerFailureHook& hook()
{
    static ListenerFailureHook current;
    return current;
}

} // namespace

ListenerFailureHook setListenerFailureHook(ListenerFailureHook next)
{
    return std::exchange(hook(), std::move(next));
}

void reportListenerFailure(std::string_view message)
{
    // Calling a copy lets a hook replace itself while running.
    if (auto current = hook())
        current(message);
}

} // namespace engine
