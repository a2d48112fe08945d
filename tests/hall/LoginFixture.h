// The login screens on the hall UI fixture: the web API behind a scripted server (requests read
// byte for byte), recording doubles for the screens other parts of the hall build (the hall
// scenes, the in-app browser), and readers of what the player sees (toasts) and what the host was
// asked (its calls in order).
#pragma once

#include "HallUiFixture.h"
#include "engine/nodes/Scene.h"
#include "engine/ui/Button.h"
#include "hall/config/HallConstants.h"
#include "hall/config/ServiceString.h"
#include "hall/core/TmApiRequest.h"
#include "hall/common/WebAnswer.h"
#include "hall/core/WebAnswerDecode.h"
#include "hall/init/HallStartup.h"
#include "hall/mgrs/HallEventType.h"
#include "hall/ui/ToastLayer.h"
#include "host/fake/FakeAppDelegate.h"
#include "host/fake/FakeConfigMgr.h"
#include "host/fake/FakeCredentialStore.h"
#include "host/fake/FakePlazaController.h"
#include "host/fake/FakePluginMgr.h"
#include "host/fake/FakeUserPlugin.h"
#include "support/ScriptedWebServer.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

namespace hall::testing {

// A hall scene stand-in: a plain scene under the name it was registered with.
class RecordingHallScene : public engine::Scene, public Screen {
public:
    static std::shared_ptr<RecordingHallScene> create(const std::string& name)
    {
        auto scene = engine::makeNode<RecordingHallScene>();
        scene->setName(name);
        return scene;
    }
};

// The in-app browser stand-in: records the addresses it was given.
class RecordingWebView : public engine::Node, public WebViewScreen {
public:
    static std::shared_ptr<RecordingWebView> create() { return engine::makeNode<RecordingWebView>(); }
    void loadURL(const std::string& url) override { urls.push_back(url); }
    std::vector<std::string> urls;
};

class LoginFixture : public HallUiFixture {
protected:
    void SetUp() override
    {
        HallUiFixture::SetUp();
        m_bankPassword = HallConstants::DEFAULT_BANK_PASSWORD();
        web = std::make_unique<testsupport::ScriptedWebServer>();
        theTmApiRequest().load(web->baseUrl(), web->baseUrl() + "/update");
        auto& modules = theModuleRegistry();
        for (const char* name : {"HallScene", "GameBoxHallScene"})
            modules.addScreen<Screen>(std::string(UIBehave) + ".ui." + name,
                                      [name] { return RecordingHallScene::create(name); });
        modules.addScreen<WebViewScreen>(std::string(UIBehave) + ".ui.WebViewLayer", [this] {
            webView = RecordingWebView::create();
            return webView;
        });
    }
    void TearDown() override
    {
        HallUiFixture::TearDown();
        web.reset();
        // A process-wide setting that a screen's configuration load or a test may have set.
        HallConstants::setDefaultBankPassword(m_bankPassword);
    }

    // Runs the scene as the running scene; its start decision runs as it enters.
    template <class SceneT>
    std::shared_ptr<SceneT> run(std::shared_ptr<SceneT> s)
    {
        director().replaceScene(s);
        director().stepFrames(1);
        return s;
    }

    // Texts of the toasts on the running scene, oldest first.
    static std::vector<std::string> toasts()
    {
        std::vector<std::string> texts;
        if (auto running = director().getRunningScene())
            for (const auto& child : running->getChildren())
                if (auto toast = std::dynamic_pointer_cast<ToastLayer>(child))
                    texts.push_back(toast->text());
        return texts;
    }

    // The host's calls of these objects, in order, as "Object.operation" (queries left out
    // unless asked for).
    std::vector<std::string> callsOf(std::vector<std::string> objects, bool withQueries = false) const
    {
        static const std::vector<std::string> queries{"get", "Get", "is", "Is", "has", "Has", "Find", "find", "format"};
        std::vector<std::string> out;
        for (const auto& record : m_hostCalls().all()) {
            if (std::find(objects.begin(), objects.end(), record.object) == objects.end())
                continue;
            bool query = false;
            for (const auto& q : queries)
                query = query || record.operation.starts_with(q);
            if (query && !withQueries)
                continue;
            out.push_back(record.object + "." + record.operation);
        }
        return out;
    }
    std::vector<std::string> loginCalls() const { return callsOf({"PlazaController", "AppDelegate", "UserPlugin"}); }
    void clearCalls() { host().calls().clear(); }

    // The analytics events logged, as "name/label".
    std::vector<std::string> analytics() const
    {
        std::vector<std::string> out;
        for (const auto* call : m_hostCalls().calls("AnalyticsMgr", "LogEvent"))
            out.push_back(call->args[0].toText() + "/" + call->args[1].toText());
        return out;
    }

    template <int Id>
    static void webEvent(HallEvent<Id, WebAnswer> event, bool ok, nlohmann::json data)
    {
        theHallEventMgr().sendUiHandler(event, WebAnswer::decode(ok, data));
    }
    // An answer the route decodes into a record, decoded the same way.
    template <int Id, class Record>
    static void webEvent(HallEvent<Id, WebAnswerOf<Record>> event, bool ok, nlohmann::json data)
    {
        theHallEventMgr().sendUiHandler(event, decodeWebAnswer<Record>(ok, data));
    }

    // Lets the web answers arrive.
    void settleWeb()
    {
        for (int i = 0; i < 20; ++i)
            director().step(engine::Director::kFrameInterval);
    }

    std::shared_ptr<host::SavedAccount> saveAccount(uint32_t id, const std::string& name, const std::string& digest,
                                                    int loginType = ServiceString::GlobalDef::LOGIN_T_USER_NAME)
    {
        host::SavedAccount a;
        a.userId = id;
        a.userName = name;
        a.userPasswd = digest;
        a.loginType = loginType;
        host().configMgr().SaveAccount(a);
        return host().configMgr().FindAccountById(id);
    }

    // Taps a widget by its centre.
    void tapOn(const engine::NodePtr& node)
    {
        ASSERT_TRUE(node);
        tap(centreOf(*node));
    }

    std::unique_ptr<testsupport::ScriptedWebServer> web;
    std::shared_ptr<RecordingWebView> webView;

private:
    std::string m_bankPassword;
    const host::CallLog& m_hostCalls() const { return const_cast<LoginFixture*>(this)->host().calls(); }
};

} // namespace hall::testing
