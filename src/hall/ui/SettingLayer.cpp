/*
 * Builds the settings dialog from its layout, ties each button to an action and shows the player's
 * face and name. onCreate does all the wiring: it reads the audio state into the two switches,
 * hides what the platform or the app's switch options rule out, and registers the listeners
 * through onButton. A switch tap then goes to the audio manager first and to the switch's nodes
 * last, so the picture follows the stored state. The page buttons share openPage, which lays a web
 * view over the dialog, while an account switch logs out and replaces the whole scene. Layout
 * nodes are looked up by name and null-checked, so a layout without one of them still works.
 */
#include "hall/ui/SettingLayer.h"

#include "engine/base/Director.h"
#include "engine/base/Touch.h"
#include "engine/nodes/Scene.h"
#include "engine/platform/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "hall/mgrs/GameClientLibUtil.h"
#include "hall/config/AnalyticsEventIds.h"
#include "hall/config/ClientString.h"
#include "hall/config/HallConfigMgr.h"
#include "hall/config/HallConstants.h"
#include "hall/common/ModuleRegistry.h"
#include "hall/mgrs/AudioMgr.h"
#include "hall/mgrs/HallDataMgr.h"
#include "hall/ui/ToastLayer.h"
#include "hall/ui/WebViewLayer.h"
#include "host/HostObjects.h"
#include "host/GameTreeNode.h"

namespace hall {

namespace {

constexpr int kCloseLayerZ = 10000;

bool onPlatform(engine::TargetPlatform platform)
{
    return engine::Application::instance().getTargetPlatform() == platform;
}

// The view is copied into a std::string for LogEvent, and the events sent through here carry this
// dialog's label with a value of 0.
void logAnalytics(std::string_view id)
{
    host::theAnalyticsMgr().LogEvent(std::string(id), SettingLayer::kAnalyticsLabel, 0);
}

// Public.WebPageUrl, read with the app-wide settings at login.
std::string webPageAddress() { return theHallConfigMgr()._webPageUrl; }

} // namespace

SettingLayer::SettingLayer(Key key) : DialogBase(key) {}

std::shared_ptr<SettingLayer> SettingLayer::create() { return make<SettingLayer>(); }

// The on state shows onBtn with offImg, the off state offBtn with onImg, so one button is visible
// at a time and a tap on it asks for the opposite state. Each node may be null, as findSwitch
// leaves it when the layout lacks it.
void SettingLayer::Switch::show(bool on) const
{
    if (onBtn)
        onBtn->setVisible(on);
    if (offImg)
        offImg->setVisible(on);
    if (offBtn)
        offBtn->setVisible(!on);
    if (onImg)
        onImg->setVisible(!on);
}

// A missing box gives a Switch whose four members are null, which show() and the listener loops in
// onCreate accept.
SettingLayer::Switch SettingLayer::findSwitch(const char* name)
{
    Switch s;
    if (auto box = find(name)) {
        s.onImg = find(box, "on_img");
        s.offImg = find(box, "off_img");
        s.onBtn = find<engine::Button>(box, "on_btn");
        s.offBtn = find<engine::Button>(box, "off_btn");
    }
    return s;
}

// The action is moved into the listener and so lives as long as the button keeps it. The lambdas
// passed in may hold a raw this, because the button belongs to the dialog's own layout.
void SettingLayer::onButton(const char* name, std::function<void()> action)
{
    if (auto button = find<engine::Button>(name))
        button->addClickEventListener([action = std::move(action)](engine::Widget&) { action(); });
}

// Sets visibility both ways: with hide false the named nodes are made visible, whatever the layout
// said. Names that the layout lacks are skipped.
void SettingLayer::hideWhen(bool hide, std::initializer_list<const char*> names)
{
    for (const char* name : names)
        if (auto node = find(name))
            node->setVisible(!hide);
}

void SettingLayer::onCreate()
{
    loadLayout(kLayout);
    _bgImg = find<engine::ImageView>("bg_img");
    auto& audio = theAudioMgr();
    m_music = findSwitch("music_img");
    m_sound = findSwitch("sound_img");
    m_music.show(audio.getBGMSwitch());
    m_sound.show(audio.getEffectSwitch());
    // The button seen while music is off is offBtn, so it carries true, and onBtn carries false.
    // The init-capture on = on copies the structured binding into the listener, which runs long
    // after the loop variable is gone.
    for (auto [button, on] : {std::pair{m_music.offBtn, true}, std::pair{m_music.onBtn, false}})
        if (button)
            button->addClickEventListener([this, on = on](engine::Widget&) { onMusicTapped(on); });
    for (auto [button, on] : {std::pair{m_sound.offBtn, true}, std::pair{m_sound.onBtn, false}})
        if (button)
            button->addClickEventListener([this, on = on](engine::Widget&) { onSoundTapped(on); });

    auto& config = host::theConfigMgr();
    hideWhen(!onPlatform(engine::TargetPlatform::Android), {"close_game_btn"});
    // This option removes the agreement, privacy and custody buttons together; the ones below it
    // deal with the version check and the account switch on their own.
    hideWhen(config.HasSwitchOption(HallConstants::SWITCH_OPT_CHANNEL_HIDE),
             {"user_agree_btn", "privacy_clause_btn", "parent_custody_btn"});
    hideWhen(config.HasSwitchOption(HallConstants::SWITCH_OPT_VERSION_BTN_HIDE), {"check_ver_btn"});
    hideWhen(config.HasSwitchOption(HallConstants::SWITCH_OPT_SWITCHACCOUNT_HIDE),
             {"switch_account_btn", "switch_account_title"});

    onButton("close_btn", [this] { onClose(); });
    onButton("switch_account_btn", [this] { onSwitchAccount(); });
    onButton("help_btn", [this] { openPage(ANALYTICS_EVENT_ID_HELP, helpAddress()); });
    onButton("check_ver_btn", [this] { onCheckVersion(); });
    onButton("online_service_btn", [this] { onOnlineService(); });
    onButton("user_agree_btn", [this] {
        openPage(ANALYTICS_EVENT_ID_USER_AGREE, webPageAddress() + "/notice/userargeement.html");
    });
    onButton("privacy_clause_btn", [this] {
        openPage(ANALYTICS_EVENT_ID_PRIVACY_CLAUSE, webPageAddress() + "/notice/privacyclause.html");
    });
    onButton("parent_custody_btn", [this] {
        openPage(ANALYTICS_EVENT_ID_PARENT_CUSTODY, webPageAddress() + "/notice/jh.html");
    });
    onButton("custom_repair_btn", [] {
        theAudioMgr().playClick();
        host::thePlazaController().resetRemoteAssets();
    });
    // The dialog goes onto the running scene at a high z-order instead of under this layer, so it
    // doesn't depend on this dialog staying open. Nothing happens without a running scene or when
    // the registry gives no node.
    onButton("close_game_btn", [] {
        auto scene = engine::Director::instance().getRunningScene();
        auto dialog = nodeOf(theModuleRegistry().require<Screen>(std::string(UIBehave) + ".ui.CloseLayer"));
        if (scene && dialog)
            scene->addChild(dialog, kCloseLayerZ);
    });
    showUser();
}

// Runs once, from onCreate, so a face or nickname changed while the dialog is open isn't picked
// up.
void SettingLayer::showUser()
{
    auto& me = host::theMyself();
    if (auto head = find<engine::ImageView>("head_img"))
        head->loadTexture(host::theAppDelegateBase().loadFace(me.GetCustomFace(), me.GetFaceId()));
    if (auto name = find<engine::Text>("user_name_text"))
        name->setString(me.GetNickname());
}

void SettingLayer::onEnter() { showEnterAnimation(_rootNode); }

void SettingLayer::onMusicTapped(bool on)
{
    auto& audio = theAudioMgr();
    audio.playClick();
    logAnalytics(ANALYTICS_EVENT_ID_MUSIC_BTN_CLICKED);
    // The switch is set before playback starts or stops, so playBGM() already runs under the new
    // state. The volume moves along with it, 100 for on and 0 for off.
    audio.setBGMSwitch(on);
    if (on) {
        audio.playBGM();
        audio.setBGMVolume(100);
    } else {
        audio.stopBGM();
        audio.setBGMVolume(0);
    }
    m_music.show(on);
}

// Unlike the music tap, the click comes after the switch and volume are set, so it is played under
// the new setting rather than the old one.
void SettingLayer::onSoundTapped(bool on)
{
    auto& audio = theAudioMgr();
    logAnalytics(ANALYTICS_EVENT_ID_SOUND_BTN_CLICKED);
    audio.setEffectSwitch(on);
    audio.setEffectVolume(on ? 100 : 0);
    audio.playClick();
    m_sound.show(on);
}

// For a third-platform login outside Windows with a user plug-in, the saved account is first
// written back with a zero token expiry. Then come the logout, the new login scene and the removal
// of this dialog. The player's id is read before logout(), while it still names the account being
// left.
void SettingLayer::onSwitchAccount()
{
    logAnalytics(ANALYTICS_EVENT_ID_SWITCH_ACCOUNT);
    theAudioMgr().playClick();
    if (!onPlatform(engine::TargetPlatform::Windows) && host::thePluginMgr().getUserPlugin() &&
        host::thePlazaController().getLoginType() == host::GlobalDef::LOGIN_T_THIRD_PLATFORM) {
        auto& config = host::theConfigMgr();
        if (auto account = config.FindAccountById(host::theMyself().GetId())) {
            // Works on a copy, so the other saved fields go back unchanged and just
            // tokenExpireTime differs.
            host::SavedAccount changed = *account;
            changed.tokenExpireTime = 0;
            config.SaveAccount(changed);
        }
    }
    host::theAppDelegateBase().logout();
    // Replacing the scene can release the dialog's last outside owner, so this reference keeps it
    // alive until removeFromParent() has returned.
    auto keepAlive = self();
    auto login = std::dynamic_pointer_cast<engine::Scene>(
        nodeOf(theModuleRegistry().create<LoginSceneScreen>(std::string(UIBehave) + ".ui.LoginScene", true)));
    if (login)
        engine::Director::instance().replaceScene(login);
    removeFromParent();
}

// Joins the data of the first four non-null main games with "&" and hands the text to the encoder
// with a leading "=". Games 11, 12, 13 and 14 give "=11&12&13&14" before encoding. Null nodes are
// skipped and don't use up one of the four places.
std::string SettingLayer::helpAddress()
{
    std::string games;
    int count = 0;
    for (const auto& node : theHallDataMgr().hallMainGame) {
        if (!node)
            continue;
        games += std::to_string(node->GetData());
        // Leaving before the separator is added keeps the fourth game free of a trailing "&".
        if (++count == 4)
            break;
        games += "&";
    }
    return webPageAddress() + "/gamerule/" + std::to_string(host::theConfigMgr().GetAppId()) + ".html?gameid" +
           GameClientLibUtil::encodeUrl("=" + games);
}

// The web view becomes a child of this dialog, so it is removed together with it.
void SettingLayer::openPage(std::string_view analyticsId, const std::string& url)
{
    logAnalytics(analyticsId);
    theAudioMgr().playClick();
    auto page = WebViewLayer::create();
    addChild(page);
    page->loadURL(url);
}

void SettingLayer::onCheckVersion()
{
    logAnalytics(ANALYTICS_EVENT_ID_CHECK_VERSION);
    theAudioMgr().playClick();
    if (auto dialog = nodeOf(theModuleRegistry().require<Screen>(std::string(UIBehave) + ".ui.CheckVerLayer")))
        addChild(dialog);
}

// Windows gets a toast and stops there. Elsewhere the customer service plug-in is started, and
// without one the tap has no effect beyond the log entry and the click.
void SettingLayer::onOnlineService()
{
    logAnalytics(ANALYTICS_EVENT_ID_SERVICE);
    theAudioMgr().playClick();
    if (onPlatform(engine::TargetPlatform::Windows)) {
        ToastLayer::show(ClientString::STRING_PLEASE_LOOK_FORWARD_TO);
        return;
    }
    if (auto service = host::thePluginMgr().getCustomerServicePlugin())
        service->start();
}

// A touch that ends outside the background picture closes the dialog. Both sides are compared in
// world coordinates, and without a background image no touch closes it.
void SettingLayer::onTouchEnded(engine::Touch& touch, engine::Event&)
{
    if (_bgImg && !_bgImg->getWorldBoundingBox().containsPoint(touch.getLocation()))
        onClose();
}

void SettingLayer::onClose()
{
    closeOnce(true);
}

} // namespace hall
