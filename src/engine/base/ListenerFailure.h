// A subscriber's callback threw. The mechanism that called it catches the exception, logs it with
// the event it was delivering and goes on; then it reports the failure here. Nothing is done with
// the report by default, so the running app only logs; tests install a hook that fails the test,
// so a broken listener cannot hide behind a log line.
#pragma once

#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace engine {

using ListenerFailureHook = std::function<void(std::string_view message)>;

// Installs the hook and answers the previous one; an empty function removes it.
ListenerFailureHook setListenerFailureHook(ListenerFailureHook hook);

// Called by a callback mechanism after it has logged the failure.
void reportListenerFailure(std::string_view message);

// Runs one subscriber's callback: nothing when it returns, else what it threw ("unknown exception"
// for anything but a std::exception), for the caller to log and report.
template <typename Call>
std::optional<std::string> listenerFailureOf(Call&& call)
{
    try {
        std::forward<Call>(call)();
        return std::nullopt;
    } catch (const std::exception& e) {
        return std::string(e.what());
    } catch (...) {
        return std::string("unknown exception");
    }
}

} // namespace engine
