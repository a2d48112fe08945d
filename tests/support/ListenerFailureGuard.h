// While it lives, a listener that throws fails the running test: the callback mechanisms still
// catch and log the failure as in the app, and then report it here.
#pragma once
#include "engine/base/ListenerFailure.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace testsupport {

class ListenerFailureGuard {
public:
    ListenerFailureGuard()
        : m_previous(engine::setListenerFailureHook([this](std::string_view message) {
            if (m_expecting)
                m_failures.emplace_back(message);
            else
                ADD_FAILURE() << "a listener failed: " << message;
        }))
    {
    }
    ~ListenerFailureGuard() { engine::setListenerFailureHook(std::move(m_previous)); }

    ListenerFailureGuard(const ListenerFailureGuard&) = delete;
    ListenerFailureGuard& operator=(const ListenerFailureGuard&) = delete;

    // For a test that makes listeners fail on purpose: from now on failures are kept, not
    // reported.
    void expectFailures() { m_expecting = true; }
    const std::vector<std::string>& failures() const { return m_failures; }

private:
    engine::ListenerFailureHook m_previous;
    bool m_expecting = false;
    std::vector<std::string> m_failures;
};

} // namespace testsupport
