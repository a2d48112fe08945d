#pragma once
#include "host/fake/Host.h"
#include "host/HostEnums.h"
#include "host/MessageBoxLayer.h"
#include "host/WaitingLayer.h"
#include "support/DirectorFixture.h"
#include "support/ListenerFailureGuard.h"

#include <memory>

namespace testsupport {

// A fresh director with a running scene and a fresh host stand-in whose queue is pumped in every
// engine frame. Tests reach the host objects through the global accessors (host::theMyself(), ...)
// and script or inspect them through `host()`. A listener that throws fails the test unless the test
// expects it (listenerFailures.expectFailures()).
class HostFixture : public DirectorFixture {
protected:
    void SetUp() override
    {
        DirectorFixture::SetUp();
        m_host = std::make_unique<host::Host>();
        m_host->attachToEngine();
    }
    void TearDown() override
    {
        host::WaitingLayer::show(false);
        while (auto box = host::MessageBoxLayer::top())
            box->press(host::MSGBOX_RESULT_OK);
        m_host.reset();
        DirectorFixture::TearDown();
    }

    host::Host& host() { return *m_host; }
    // Delivers what the host has queued (answers, events, dialog results).
    size_t pump() { return m_host->pump(); }

    ListenerFailureGuard listenerFailures;

private:
    std::unique_ptr<host::Host> m_host;
};

} // namespace testsupport
