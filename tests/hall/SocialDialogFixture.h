#pragma once
#include "HallUiFixture.h"

#include "engine/network/HttpClient.h"
#include "hall/core/TmApiRequest.h"
#include "hall/ui/ToastLayer.h"
#include "support/ScriptedWebServer.h"

#include <memory>
#include <string>
#include <vector>

namespace hall::testing {

// The social dialogs on the scripted web server, with the toasts they show collected in order.
class SocialDialogFixture : public HallUiFixture {
protected:
    void SetUp() override
    {
        HallUiFixture::SetUp();
        web = std::make_unique<testsupport::ScriptedWebServer>();
        theTmApiRequest().load(web->baseUrl(), "");
        m_previousToast = ToastLayer::setShowOperation([this](std::string_view text, double) { toasts.emplace_back(text); });
    }
    void TearDown() override
    {
        ToastLayer::setShowOperation(m_previousToast);
        releaseDialog();
        engine::HttpClient::instance().reset();
        web.reset();
        HallUiFixture::TearDown();
    }
    // Lets go of the test's dialog before the engine and the hall go.
    virtual void releaseDialog() {}

    std::unique_ptr<testsupport::ScriptedWebServer> web;
    std::vector<std::string> toasts;

private:
    ToastLayer::ShowOperation m_previousToast;
};

} // namespace hall::testing
