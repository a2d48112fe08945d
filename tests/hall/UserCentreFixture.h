/*
 * Builds a started hall around the user centre dialog so that tests can work it by taps and see
 * what it shows and asks for. SetUp points the web API at a scripted server, fixes the clock and
 * the user, and replaces the screens the dialog opens with doubles that write into one shared
 * list. A test fills the hall's data, calls open(), taps widgets found by name and lets time pass
 * with step(). It then reads labels through text(), screen calls through mine() and web traffic
 * through requestPaths().
 */
#pragma once
#include "ClientLogicFixture.h"
#include "engine/network/HttpClient.h"
#include "engine/ui/TextAtlas.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "hall/mgrs/GameClientLibUtil.h"
#include "hall/core/TmApiRequest.h"
#include "hall/common/WebAnswer.h"
#include "hall/core/WebAnswerDecode.h"
#include "hall/mgrs/HallEventType.h"
#include "hall/ui/UserInfoLayer.h"
#include "host/ItemPrototype.h"
#include "engine/render/Image.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Renderer.h"
#include "support/GoldenPicture.h"
#include "support/ScriptedWebServer.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

namespace hall::testing {

struct WebViewDouble : RecordingScreen<WebViewScreen> {
    using RecordingScreen::RecordingScreen;
    // The URL goes into the same entry after a space, so one string shows both the call and the
    // page it asked for.
    void loadURL(const std::string& url) override { record("loadURL " + url); }
};
struct BindMobileDouble : RecordingScreen<BindMobileScreen> {
    using RecordingScreen::RecordingScreen;
    // The room is not recorded, only which of the two ways of showing was used.
    void showWithSysProperty(const std::shared_ptr<host::RoomInfo>&) override { record("showWithSysProperty"); }
    void showWithExchange() override { record("showWithExchange"); }
};

// The user centre on a started hall: the screens it opens by name are recording doubles, the web
// API answers from a scripted server, and the logged-in user is a guest-free normal account.
class UserCentreFixture : public ClientLogicFixture {
protected:
    static constexpr uint32_t kUserId = 4242;
    // The hall's clock stands still at this second, so expiry times set relative to it leave the
    // same remaining time in every run.
    static constexpr int64_t kNow = 1'800'000'000;

    void SetUp() override
    {
        // Comes first, because the lines below work on the host and hall it starts.
        ClientLogicFixture::SetUp();
        m_server = std::make_unique<testsupport::ScriptedWebServer>();
        theTmApiRequest().load(m_server->baseUrl(), m_server->url("/update?v=$appversion$"));
        theGameClientLibUtil().now = [] { return kNow; };
        auto& me = host().myself();
        me.id = kUserId;
        me.sessionKey = "session-key-1";
        me.nickname = "Player";
        auto& modules = theModuleRegistry();
        add<Screen, PlainDouble>(modules, "ui.UserFaceLayer");
        add<Screen, PlainDouble>(modules, "ui.UpGradeAccountLayer");
        add<Screen, PlainDouble>(modules, "ui.ModifyPwdLayer");
        add<BindMobileScreen, BindMobileDouble>(modules, "ui.BindMobileLayer");
        add<WebViewScreen, WebViewDouble>(modules, "ui.WebViewLayer");
        // The user centre itself is registered as the real dialog and not through add(), so
        // opening it by name leaves no entry in mine().
        modules.addScreen<UserInfoScreen>(std::string(UIBehave) + ".ui.UserInfoLayer", [] { return UserInfoLayer::create(); });
    }
    void TearDown() override
    {
        // Roughly the reverse of SetUp: the dialog leaves the scene and is released while the hall
        // still runs, and the server outlives the hall that sends to it. The pointer is null in
        // tests that never call open().
        if (m_dialog)
            m_dialog->removeFromParent();
        m_dialog.reset();
        ClientLogicFixture::TearDown();
        m_server.reset();
        // The client is one shared instance, so it is reset to keep its state from reaching the
        // next test.
        engine::HttpClient::instance().reset();
    }

    testsupport::ScriptedWebServer& web() { return *m_server; }
    // Paths of the web requests sent so far.
    std::vector<std::string> requestPaths() const
    {
        // Each entry is method, space and path, such as "POST /v2/achievement/app/1/reward/200".
        // Parameters are left out; read them from web().requests().
        std::vector<std::string> paths;
        for (const auto& r : m_server->requests())
            paths.push_back(r.method + " " + r.path);
        return paths;
    }
    // What the doubles of this fixture were asked, in order.
    ScreenCalls& mine() { return *m_calls; }

    // A new user centre; `page` selected before it enters, as its callers do.
    UserInfoLayer& open(std::optional<UserInfoLayer::Page> page = std::nullopt, bool enter = true)
    {
        // m_dialog follows the newest dialog, the one that widget(), text() and TearDown work on.
        m_dialog = UserInfoLayer::create();
        if (page)
            m_dialog->onPageBtnClick(*page);
        // With enter false the dialog is built but has no parent, so dialogOnScene() stays false.
        if (enter) {
            scene->addChild(m_dialog);
            step(0.3); // past the entrance animation
        }
        return *m_dialog;
    }
    UserInfoLayer& dialog() { return *m_dialog; }
    // The fixture's own reference keeps a closed dialog alive, so the parent and not the pointer
    // tells whether it is open.
    bool dialogOnScene() const { return m_dialog && m_dialog->getParent() != nullptr; }

    template <class T = engine::Node>
    std::shared_ptr<T> widget(std::string_view name) const
    {
        // Null both when the name is not found and when the widget is not a T.
        return std::dynamic_pointer_cast<T>(GameClientLibUtil::seekChildByName(m_dialog, name));
    }
    template <class T = engine::Node>
    static std::shared_ptr<T> below(const std::shared_ptr<engine::Node>& root, std::string_view name)
    {
        // Cells repeat the same widget names, so a test picks its cell first and searches below
        // that.
        return std::dynamic_pointer_cast<T>(GameClientLibUtil::seekChildByName(root, name));
    }
    // A text label's words, or a digit atlas's characters.
    static std::string textOf(const std::shared_ptr<engine::Node>& node)
    {
        if (auto text = std::dynamic_pointer_cast<engine::Text>(node))
            return text->getString();
        if (auto atlas = std::dynamic_pointer_cast<engine::TextAtlas>(node))
            return atlas->getString();
        // Also the result for a null node, so a missing label fails the comparison with readable
        // text instead of crashing.
        return "<no text>";
    }
    std::string text(std::string_view name) const { return textOf(widget(name)); }
    void tapWidget(const std::shared_ptr<engine::Node>& node)
    {
        // A failed ASSERT leaves only this helper: the tap is skipped, but the calling test goes
        // on.
        ASSERT_TRUE(node);
        tap(centreOf(*node));
        step(0.02);
    }
    void tapNamed(std::string_view name) { tapWidget(widget(name)); }

    // An item the user owns, with its prototype.
    std::shared_ptr<host::ItemPrototype> item(uint32_t id, uint32_t count, int64_t expiresIn = 0, uint32_t slot = 0,
                                              std::string scheme = {})
    {
        auto owned = host().myself().addItem(id, 0);
        owned->count = count;
        // Zero means no expiry and is stored as 0, not as an offset. 3600 gives 1'800'003'600, and
        // a negative value gives an item that has already expired.
        owned->timeExpired = expiresIn == 0 ? 0 : kNow + expiresIn;
        auto prototype = std::make_shared<host::ItemPrototype>();
        prototype->itemId = id;
        prototype->name = "item " + std::to_string(id);
        prototype->intro = "about item " + std::to_string(id);
        // Keeps the picture number within 1 to 10: id 27 gives 8, id 30 gives 1.
        prototype->imageId = id % 10 + 1;
        prototype->equipSlotId = slot;
        prototype->scheme = std::move(scheme);
        host().objectMgr().itemPrototypes[id] = prototype;
        return prototype;
    }

    // The running scene at half size over black, as a screenshot shows it, against a stored picture.
    void expectSceneLooksLike(const std::string& name)
    {
        const auto size = director().getWinSize();
        const int w = int(size.width / 2), h = int(size.height / 2);
        // Opaque black is laid down first so that parts the scene leaves uncovered compare the
        // same each time.
        engine::Bitmap picture(w, h, {0, 0, 0, 255});
        engine::Renderer(picture, engine::Renderer::viewTransform(float(h), 0.5f)).render(*scene);
        const auto image = picture.toImage();
        testsupport::expectLooksLikeGolden(image, std::string(TM_TEST_DATA_DIR) + "/hall/screens/" + name, 6,
                                           image.rgba().size() / 200);
    }

    void hubAnswer(const nlohmann::json& body, bool arrived = true)
    {
        // Puts a claim answer straight on the event, with no web request. arrived = false with a
        // null body plays a request that got no answer.
        theHallEventMgr().sendUiHandler(HallEventType::EVENT_ACHIEVEMENT_GET_REWARD,
                                        decodeWebAnswer<AchievementBoxClaim>(arrived, body));
    }

private:
    template <class Kind, class Double>
    void add(ModuleRegistry& modules, const std::string& name)
    {
        // The name is noted when the screen is created, before any call on it, so a screen's
        // entries start with its name. The lambda holds the shared pointer by value, which keeps
        // the list alive as long as the registration.
        modules.addScreen<Kind>(std::string(UIBehave) + "." + name, [calls = m_calls, name] {
            calls->push_back(name);
            return std::make_shared<Double>(calls);
        });
    }

    std::unique_ptr<testsupport::ScriptedWebServer> m_server;
    // The doubles share this very list, so empty it through mine() and do not assign a new one
    // after SetUp.
    std::shared_ptr<ScreenCalls> m_calls = std::make_shared<ScreenCalls>();
    std::shared_ptr<UserInfoLayer> m_dialog;
};

} // namespace hall::testing
