/*
 * Decides how a player gets from the start of the app into the hall. On entering, startInputs
 * gathers settings and plugin abilities, planLoginStart turns them into a plan without touching a
 * node or host object, and onEnterTransitionFinish carries it out: a direct connection, a message
 * that ends the app, one channel button, or a row of buttons with a possible automatic login. The
 * button handlers then go through the plugin, the LoginLayer panel or a guest account. A
 * successful login comes back as an event, and onLoginSuccess replaces this scene with a hall
 * scene.
 */
#include "hall/ui/LoginScene.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

#include "engine/actions/CompositeActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Director.h"
#include "engine/base/Event.h"
#include "engine/actions/Timeline.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "hall/common/HallLog.h"
#include "hall/config/AnalyticsEventIds.h"
#include "hall/config/ClientString.h"
#include "hall/config/ConfigIds.h"
#include "hall/config/HallConfigMgr.h"
#include "hall/config/HallConstants.h"
#include "hall/config/ServiceString.h"
#include "hall/core/ProtectedStore.h"
#include "hall/core/TmApiRequest.h"
#include "hall/core/TmAppHelper.h"
#include "hall/core/TmClientLogic.h"
#include "hall/common/WebAnswer.h"
#include "hall/common/ModuleRegistry.h"
#include "hall/mgrs/HallDataMgr.h"
#include "hall/mgrs/HallEventMgr.h"
#include "hall/mgrs/HallEventType.h"
#include "hall/ui/AccountListLayer.h"
#include "hall/ui/LoginLayer.h"
#include "hall/ui/ToastLayer.h"
#include "host/HostObjects.h"
#include "host/MessageBoxLayer.h"
#include "host/WaitingLayer.h"

namespace hall {

namespace {

namespace GlobalDef = ServiceString::GlobalDef;

constexpr const char* kLabel = "login_scene";
constexpr int kBriskoAppIdForExtraSerials = 41001;
constexpr double kPluginLoginTimeout = 10;
constexpr const char* kMobileNumberKey = "mobile-number";

bool setting(ConfigBoolValues id) { return host::theConfigMgr().GetBoolConfig(static_cast<int>(id)); }

void logEvent(std::string_view name, const char* label)
{
    host::theAnalyticsMgr().LogEvent(std::string(name), label, 0);
}

// Login ways logged as a press of the register line too.
void logLoginWay(std::string_view name)
{
    logEvent(name, kLabel);
    logEvent(ANALYTICS_EVENT_ID_REGISTER, "plaza");
}

bool fileExists(const std::string& path) { return engine::FileUtils::instance().isFileExist(path); }

// Whole seconds from the host's time text; none when it is not a number.
std::optional<int64_t> secondsOf(const std::string& text)
{
    int64_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that is not part of the number, so the end test
    // refuses a text such as 12:30. An empty text already fails with an error code.
    if (ec != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::string upperCased(std::string text)
{
    // toupper is undefined for negative values other than EOF, so each character goes in as
    // unsigned.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

} // namespace

// Picks the start from the inputs alone; a field not set here keeps its default. Special cases are
// tested first and return early, so the button fields are filled only for a start with buttons.
LoginStartPlan planLoginStart(const LoginStartInputs& in)
{
    LoginStartPlan plan;
    if (in.platform == host::Platform::Windows && in.qdvEdition) {
        plan.kind = in.launcherUserId > 0 ? LoginStartKind::QdvLogin : LoginStartKind::QdvWithoutUser;
        return plan;
    }
    if (in.platform != host::Platform::Windows && in.hasUserPlugin) {
        // Channel login needs an Android plugin that can report its functions and does not support
        // a third-party login. A plugin that cannot report them goes on to the ordinary buttons.
        if (in.pluginReportsFunctions && !in.pluginSupportsThirdLogin && in.platform == host::Platform::Android) {
            plan.kind = LoginStartKind::ChannelLogin;
            return plan;
        }
        plan.has3rdLogin = in.pluginThirdLogin;
    }
    // Example: showLoginBtn on, a third login with showWechat on, and showGuest on together with
    // govExamine give 1 + 1 + 0 = 2.
    plan.buttonCount = int(in.showLoginBtn) + int(plan.has3rdLogin && in.showWechat) + int(in.showGuest && !in.govExamine);
    // A player who came to switch accounts must not be logged straight back in, so the plan ends
    // with the buttons.
    if (in.switching)
        return plan;
    plan.automaticLogin = !in.showLogin;
    plan.userInfoForPlugin = true;
    return plan;
}

// Spreads the buttons evenly, each at the middle of its share of the width. For width 1280 and
// count 2 the slot is 320 and the centres are 320 and 960; for count 3 the slot is rounded down to
// 213 and they are 213, 639 and 1065.
std::vector<PlacedLoginButton> placeLoginButtons(int count, float width, bool guest, bool account, bool third)
{
    std::vector<PlacedLoginButton> placed;
    // A count of zero would divide by zero below.
    if (count <= 0)
        return placed;
    const float slot = std::floor(width / float(2 * count));
    auto place = [&](LoginButton button, bool offered) {
        // placed.size() is the index of the next free place, so a button that is not offered
        // leaves no gap, and one beyond count is dropped.
        if (offered && int(placed.size()) < count)
            placed.push_back({button, slot * float(2 * placed.size() + 1)});
    };
    place(LoginButton::Guest, guest);
    place(LoginButton::Account, account);
    place(LoginButton::ThirdPlatform, third);
    return placed;
}

LoginScene::LoginScene(Key, bool switching) : WindowBase("LoginScene"), _isSwithAccount(switching)
{
}

std::shared_ptr<LoginScene> LoginScene::create(bool switching) { return make<LoginScene>(switching); }

// Null on Windows without asking the plugin manager. Callers test for null on the other platforms
// as well.
std::shared_ptr<host::UserPlugin> LoginScene::userPlugin() const
{
    if (host::hostPlatform() == host::Platform::Windows)
        return nullptr;
    return host::thePluginMgr().getUserPlugin();
}

void LoginScene::onCreate()
{
    loadLayout(kLayout);
    buildBackground();
    _accountLoginBtn = find<engine::Button>("account_login_btn");
    _guestLoginBtn = find<engine::Button>("guest_login_btn");
    _3rdLoginBtn = find<engine::Button>("3rd_login_btn");
    // The layout's height is kept before any button moves. The row and the centred button both use
    // it, so the buttons share one line.
    if (_accountLoginBtn)
        m_buttonY = _accountLoginBtn->getPositionY();
    // The buttons stay hidden until onEnterTransitionFinish knows which ones apply. The handler is
    // captured through an initialiser because a structured binding could not be captured plainly
    // before C++20.
    for (const auto& [button, onClick] :
         {std::pair{_accountLoginBtn, &LoginScene::onAccountLoginBtnClick}, std::pair{_guestLoginBtn, &LoginScene::onGuestLoginBtnClick},
          std::pair{_3rdLoginBtn, &LoginScene::on3rdLoginBtnClick}}) {
        if (!button)
            continue;
        button->setVisible(false);
        button->addClickEventListener([this, onClick = onClick](engine::Widget&) { (this->*onClick)(); });
    }
    buildButtonPictures();
    showSuspendImg();
    buildVersions();
    if (auto service = find<engine::Button>("service_btn"))
        service->addClickEventListener([this](engine::Widget&) { onServiceBtnClick(); });
    if (auto fix = find<engine::Button>("fix_btn"))
        fix->addClickEventListener([this](engine::Widget&) { onFixBtnClick(); });
    listen(HallEventType::EVENT_LOGIN_SUCCESS, [this] { onLoginSuccess(); });
    listen(HallEventType::EVENT_GUEST_REGISTER,
           [this](const WebAnswerOf<AccountListAnswer>& answer) { onGuestRegistCallback(answer); });
}

void LoginScene::buildBackground()
{
    auto bgAni = find("bg_ani");
    auto beautyAni = find("beauty_ani");
    auto bgImg = find<engine::ImageView>("bg_img");
    if (setting(ConfigBoolValues::CONFIG_BOOL_SHOW_ANIMATION)) {
        const float width = engine::Director::instance().getVisibleSize().width;
        // Only the background is stretched, and only in x: a view 1.5 times as wide as the design
        // gets a scale of 1.5.
        if (bgAni)
            bgAni->setScaleX(width / kDesignWidth);
        for (const auto& node : {bgAni, beautyAni}) {
            if (!node)
                continue;
            if (auto timeline = engine::Timeline::embeddedIn(*node)) {
                // Halves the speed the timeline already has, so 1 becomes 0.5.
                timeline->setTimeSpeed(timeline->getTimeSpeed() * 0.5f);
                timeline->gotoFrameAndPlay(0, true);
            }
        }
        return;
    }
    for (const auto& node : {bgAni, beautyAni})
        if (node)
            node->setVisible(false);
    if (bgImg) {
        bgImg->setVisible(true);
        // The layout's own picture stays when the add-in one is absent.
        if (const std::string bg = "images/addin/login/bg.png"; fileExists(bg))
            bgImg->loadTexture(bg);
    }
}

void LoginScene::buildButtonPictures()
{
    auto take = [](const std::shared_ptr<engine::Button>& button, const std::string& picture) {
        if (!button)
            return;
        button->loadTextureNormal(picture);
        button->ignoreContentAdaptWithSize(true);
    };
    if (const std::string addin = "images/addin/login/account_login_btn.png"; fileExists(addin))
        take(_accountLoginBtn, addin);
    // Comes after the add-in picture so that the mobile picture wins when both apply.
    if (host::theConfigMgr().HasSwitchOption(HallConstants::SWITCH_OPT_MOBILE_LOGIN))
        take(_accountLoginBtn, "images/Login3/mobile_btn.png");
    if (const std::string addin = "images/addin/login/guest_login_btn.png"; fileExists(addin))
        take(_guestLoginBtn, addin);
}

void LoginScene::buildVersions()
{
    if (auto app = find<engine::Text>("app_version_text")) {
        const bool windows = host::hostPlatform() == host::Platform::Windows;
        app->setString(windows ? "App v4.0.0" : "App v" + host::theAppDelegateBase().getVersion());
    }
    if (auto res = find<engine::Text>("res_version_text")) {
        auto info = host::thePlazaController().getPlazaAppInfo();
        // Without app info the text is Res v with nothing after it.
        res->setString("Res v" + (info ? info->GetAppVersion() : std::string()));
    }
}

void LoginScene::showSuspendImg()
{
    auto& config = host::theConfigMgr();
    // The badge needs the third login button, SWITCH_OPT_3RD_LOGIN_PRESENT on and
    // SWITCH_OPT_DIAMOND_HIDE off.
    if (!_3rdLoginBtn || config.HasSwitchOption(HallConstants::SWITCH_OPT_DIAMOND_HIDE) ||
        !config.HasSwitchOption(HallConstants::SWITCH_OPT_3RD_LOGIN_PRESENT))
        return;
    auto present = engine::Sprite::create("images/Login3/register_present_img.png");
    present->setName("register_present_img");
    present->setAnchorPoint({0.5f, 0});
    present->setPosition({300, 80});
    present->setRotation(20);
    // The two turns cancel out, so the badge swings between 20 and 30 degrees without drifting.
    // One rock takes 0.6 seconds, five take 3, and with the pause a cycle lasts 5 seconds.
    auto rock = engine::Sequence::of(engine::RotateBy::create(0.3, 10), engine::RotateBy::create(0.3, -10));
    present->runAction(engine::RepeatForever::create(
        engine::Sequence::of(engine::Repeat::create(rock, 5), engine::DelayTime::create(2))));
    _3rdLoginBtn->addChild(present);
}

LoginStartInputs LoginScene::startInputs() const
{
    LoginStartInputs in;
    in.platform = host::hostPlatform();
    in.switching = _isSwithAccount;
    in.qdvEdition = theHallConfigMgr().isQDVClient();
    // The user id is read only for the one start that needs it; otherwise launcherUserId keeps its
    // default.
    if (in.platform == host::Platform::Windows && in.qdvEdition)
        in.launcherUserId = host::thePlazaController().getUserId();
    if (auto plugin = userPlugin()) {
        in.hasUserPlugin = true;
        in.pluginReportsFunctions = plugin->canReportFunctions();
        // The plugin is asked about isThirdLogin only if it can report functions. Otherwise this
        // is false too, and planLoginStart tells the two cases apart by pluginReportsFunctions.
        in.pluginSupportsThirdLogin = in.pluginReportsFunctions && plugin->isFunctionSupported("isThirdLogin");
        in.pluginThirdLogin = plugin->isThirdLogin();
    }
    in.showLoginBtn = setting(ConfigBoolValues::CONFIG_BOOL_SHOW_LOGIN_BTN);
    in.showWechat = setting(ConfigBoolValues::CONFIG_BOOL_SHOW_WECHAT);
    in.showGuest = setting(ConfigBoolValues::CONFIG_BOOL_SHOW_GUEST);
    in.govExamine = setting(ConfigBoolValues::CONFIG_BOOL_GOVEXAMINE);
    in.showLogin = setting(ConfigBoolValues::CONFIG_BOOL_SHOW_LOGIN);
    return in;
}

void LoginScene::onEnterTransitionFinish()
{
    // Cleared first, since the early returns below leave _has3rdLogin as it stands and the click
    // handlers read the channel flag later.
    _isChannelLogin = false;
    _has3rdLogin = false;
    const LoginStartPlan plan = planLoginStart(startInputs());
    switch (plan.kind) {
    case LoginStartKind::QdvLogin:
        host::WaitingLayer::show(true, true, 0);
        host::theAppDelegateBase().login();
        host::thePlazaController().connectPlaza();
        return;
    case LoginStartKind::QdvWithoutUser:
        host::MessageBoxLayer::show(std::string(ClientString::STRING_START_FROM_PLAZA), HallConstants::MSGBOX_TYPE_OK,
                                    [](host::MessageBoxLayer&) { engine::Director::instance().end(0); });
        return;
    case LoginStartKind::ChannelLogin:
        _isChannelLogin = true;
        // Leaves just the centred account button, whose click goes to the plugin because of the
        // flag, and returns before any automatic login.
        centerLoginBtn();
        return;
    case LoginStartKind::Buttons:
        break;
    }
    // Must be set before reformatLoginBtn and automaticLogin, which both read it.
    _has3rdLogin = plan.has3rdLogin;
    if (auto plugin = userPlugin(); plugin && _3rdLoginBtn) {
        const std::string picture = "plugins/" + plugin->getPluginName() + "/user_btn.png";
        if (fileExists(picture)) {
            _3rdLoginBtn->loadTextureNormal(picture);
            _3rdLoginBtn->ignoreContentAdaptWithSize(true);
        }
    }
    reformatLoginBtn(plan.buttonCount);
    if (plan.automaticLogin && automaticLogin())
        return;
    if (plan.userInfoForPlugin)
        host::thePlazaController().setUserInfoForPlugin();
}

// Tries the last account's token first, for a third-party and then for a mobile login, and returns
// true when one of these took over. With saved accounts alone it calls loginPlaza yet returns
// false, so the caller still runs setUserInfoForPlugin.
bool LoginScene::automaticLogin()
{
    auto& config = host::theConfigMgr();
    auto last = config.GetLastLoginAccount();
    if (_has3rdLogin && last && last->loginType == GlobalDef::LOGIN_T_THIRD_PLATFORM && !last->accessToken.empty()) {
        on3rdLoginBtnClick();
        return true;
    }
    if (last && last->loginType == GlobalDef::LOGIN_T_MOBILE && !last->accessToken.empty()) {
        const std::string number = engine::UserDefault::instance().getStringForKey(kMobileNumberKey);
        // The protected token must match the last account's. If the number is missing or the
        // tokens differ, control falls through to the saved-account case below.
        if (!number.empty() && ProtectedStore::read(ProtectedStore::KEY_MOBILE_TOKEN) == last->accessToken) {
            auto& controller = host::thePlazaController();
            controller.setLoginType(GlobalDef::LOGIN_T_MOBILE);
            controller.setUserId(last->userId);
            controller.setAccessToken(last->accessToken);
            controller.setLoginMobilephoneNum(number);
            switchToHallScene(false);
            return true;
        }
    }
    if (!config.GetAccountList().empty())
        switchToHallScene(false);
    return false;
}

// Replaces no scene itself: it asks the host to log in, and onLoginSuccess makes the change when
// the event comes.
void LoginScene::switchToHallScene(bool flag) { host::thePlazaController().loginPlaza(flag); }

void LoginScene::reformatLoginBtn(int count)
{
    // These offers repeat the conditions behind the plan's buttonCount. The two must change
    // together, or buttons are dropped or places in the row stay empty.
    const bool guest = setting(ConfigBoolValues::CONFIG_BOOL_SHOW_GUEST) && !setting(ConfigBoolValues::CONFIG_BOOL_GOVEXAMINE);
    const bool account = setting(ConfigBoolValues::CONFIG_BOOL_SHOW_LOGIN_BTN);
    const bool third = userPlugin() && _has3rdLogin && setting(ConfigBoolValues::CONFIG_BOOL_SHOW_WECHAT);
    // With no button planned, the account button is shown where the layout put it, even when its
    // setting is off, so the player still has a way in.
    if (count <= 0) {
        if (_accountLoginBtn)
            _accountLoginBtn->setVisible(true);
        return;
    }
    for (const auto& button : {_guestLoginBtn, _accountLoginBtn, _3rdLoginBtn})
        if (button)
            button->setVisible(false);
    const float width = engine::Director::instance().getVisibleSize().width;
    for (const auto& [which, x] : placeLoginButtons(count, width, guest, account, third)) {
        const auto& button = which == LoginButton::Guest     ? _guestLoginBtn
                             : which == LoginButton::Account ? _accountLoginBtn
                                                             : _3rdLoginBtn;
        if (!button)
            continue;
        button->setPosition({x, m_buttonY.value_or(button->getPositionY())});
        button->setVisible(true);
    }
}

void LoginScene::centerLoginBtn()
{
    if (_accountLoginBtn) {
        const float width = engine::Director::instance().getVisibleSize().width;
        // Rounded down to a whole number: a width of 1281 gives 640.
        _accountLoginBtn->setPosition({std::floor(width / 2), m_buttonY.value_or(_accountLoginBtn->getPositionY())});
        _accountLoginBtn->setVisible(true);
    }
    if (_guestLoginBtn)
        _guestLoginBtn->setVisible(false);
}

// A plugin that is already logged in goes straight to the host's third-party login. Otherwise its
// own login starts behind a waiting layer.
void LoginScene::pluginLogin(host::UserPlugin& plugin)
{
    if (plugin.isLogined()) {
        host::theAppDelegateBase().thirdPlatformLogin();
        return;
    }
    host::WaitingLayer::show(true, true, kPluginLoginTimeout);
    plugin.login();
}

void LoginScene::onAccountLoginBtnClick()
{
    logLoginWay(ANALYTICS_EVENT_ID_ACCOUNT_LOGIN_BTN_CLICKED);
    const bool windows = host::hostPlatform() == host::Platform::Windows;
    // The channel start shows this same button, so here it leads to the plugin. Should there be no
    // plugin, the click falls through to the ordinary panel.
    if (!windows && _isChannelLogin) {
        if (auto plugin = userPlugin()) {
            pluginLogin(*plugin);
            return;
        }
    }
    if (windows && theHallConfigMgr().isBriskoClient()) {
        host::theAppDelegateBase().openWebDlg("", static_cast<int>(ConfigWebDlgType::WUIWEBDLG_TYPE_LOGIN));
        return;
    }
    addChild(LoginLayer::create());
}

void LoginScene::on3rdLoginBtnClick()
{
    logLoginWay(ANALYTICS_EVENT_ID_WECHAT_LOGIN_BTN_CLICKED);
    auto plugin = userPlugin();
    if (!plugin)
        return;
    auto& controller = host::thePlazaController();
    // Set before the branch because both the saved token and the plugin login need it.
    controller.setLoginType(GlobalDef::LOGIN_T_THIRD_PLATFORM);
    auto account = host::theConfigMgr().GetLastLoginAccountByType(GlobalDef::LOGIN_T_THIRD_PLATFORM);
    if (account) {
        auto expiry = secondsOf(controller.formatTimeToString(account->tokenExpireTime));
        // The saved token serves up to and including its expiry second: with expiry 1000 it is
        // used at host time 1000 and not at 1001. A time text that is not a number leads to the
        // plugin login.
        if (expiry && *expiry >= host::hostTime()) {
            controller.setThirdPlatform(account->userId, account->thirdPlatformId, account->accessToken,
                                        !account->bankPasswd.empty());
            controller.connectPlaza();
            return;
        }
    }
    pluginLogin(*plugin);
}

// Goes from the nearest source to the farthest: a stored serial, then the accounts already in
// memory, and only then a web request. That account list is shared with LoginLayer, which fills it
// after an SMS check.
void LoginScene::onGuestLoginBtnClick()
{
    logLoginWay(ANALYTICS_EVENT_ID_GUEST_LOGIN_BTN_CLICKED);
    if (std::string serial = TmClientLogic::storedGuestSerial(); !serial.empty()) {
        theTmClientLogic().guestLoginPlaza(serial, true);
        return;
    }
    if (!theHallDataMgr().accountList.empty()) {
        guestChoiceLogin();
        return;
    }
    requestGuestRegister();
}

void LoginScene::requestGuestRegister()
{
    host::WaitingLayer::show(true);
    auto& controller = host::thePlazaController();
    const std::string deviceId = host::theAppDelegateBase().getDeviceId();
    const std::string mac = theTmAppHelper().getMacAddress();
    // The key is a list joined by commas: device id A and serial B give A,B, while equal ones give
    // just A. The two serials added for one Android app id are not compared with the earlier ones,
    // so repeats can occur.
    std::string key = deviceId;
    if (std::string serial = controller.getSerialId(mac); serial != deviceId)
        key += "," + serial;
    if (host::hostPlatform() == host::Platform::Android && host::theConfigMgr().GetAppId() == kBriskoAppIdForExtraSerials) {
        key += "," + controller.getSerialId(upperCased(mac));
        key += "," + controller.getSerialId(theTmAppHelper().getMacAddress2());
    }
    theTmApiRequest().requestGuestRegister(key);
}

void LoginScene::onGuestRegistCallback(const WebAnswerOf<AccountListAnswer>& answer)
{
    host::WaitingLayer::show(false);
    if (!answer.arrived || !answer.isSuccess) {
        ToastLayer::show(answer.messageOr(ClientString::STRING_GET_ACCOUNT_LIST_FAILED));
        return;
    }
    // A successful answer has two usable forms: a list, which is kept for later clicks and chosen
    // from, or a UserId alone, which logs in with the device id. With neither it counts as a
    // failure.
    if (!answer.record.UserInfos.empty()) {
        theHallDataMgr().accountList = answer.record.UserInfos;
        guestChoiceLogin();
    } else if (answer.record.UserId) {
        theTmClientLogic().guestLoginPlaza(host::theAppDelegateBase().getDeviceId(), false);
    } else {
        ToastLayer::show(ClientString::STRING_GET_ACCOUNT_LIST_FAILED);
    }
}

void LoginScene::guestChoiceLogin()
{
    const auto& accounts = theHallDataMgr().accountList;
    if (accounts.empty())
        return;
    // Several accounts open the picker without a token, unlike the SMS login, which passes one.
    if (accounts.size() > 1) {
        addChild(AccountListLayer::createWithData(std::nullopt));
        return;
    }
    const std::string& serial = accounts.front().SerialId;
    // An account without a serial is only logged, and the player stays on this scene.
    if (serial.empty()) {
        hallWarn("guest account without a serial; nothing to log in with");
        return;
    }
    theTmClientLogic().guestLoginPlaza(serial, false);
}

void LoginScene::onLoginSuccess()
{
    const auto behave = static_cast<int>(host::theConfigMgr().GetUInt32Config(static_cast<int>(ConfigUInt32Values::CONFIG_UINT32_UI_BEHAVE)));
    const char* name = nullptr;
    // Under the script behaviour the last hall scene decides which of the two halls opens; the
    // other behaviours name theirs directly.
    if (behave == static_cast<int>(UIBehaveType::UI_BEHAVE_SCRIPT))
        name = theHallConfigMgr()._lastHallScene == static_cast<int>(ConfigHallSceneType::GAME_BOX_HALL_SCENE) ? "ui.GameBoxHallScene"
                                                                                                              : "ui.HallScene";
    else if (behave == static_cast<int>(UIBehaveType::UI_BEHAVE_DEFAULT))
        name = "ui.HallScene";
    else if (behave == static_cast<int>(UIBehaveType::UI_BEHAVE_GAMEBOX))
        name = "ui.GameBoxHallScene";
    // A behaviour value outside the three above leaves the player on the login scene with a
    // warning.
    if (!name) {
        hallWarn("login succeeded under UI behaviour " + std::to_string(behave) + ": no hall scene follows");
        return;
    }
    // The screen is made by name, so its node need not be a scene. The login scene is replaced
    // only after the cast has succeeded.
    auto scene = std::dynamic_pointer_cast<engine::Scene>(nodeOf(requireHall<Screen>(name)));
    if (!scene) {
        hallWarn(std::string("no hall scene ") + name + " to follow the login");
        return;
    }
    engine::Director::instance().replaceScene(scene);
}

void LoginScene::onServiceBtnClick()
{
    if (host::hostPlatform() == host::Platform::Windows)
        return;
    if (auto service = host::thePluginMgr().getCustomerServicePlugin())
        service->start();
}

void LoginScene::onFixBtnClick()
{
    host::MessageBoxLayer::show(std::string(ClientString::STRING_READY_TO_REPAIR), HallConstants::MSGBOX_TYPE_OK_CANCEL,
                                [](host::MessageBoxLayer& box) {
                                    // The assets are reset only after a confirmed OK; another
                                    // result just ends the question.
                                    if (box.getResult() == HallConstants::MSGBOX_RESULT_OK)
                                        host::thePlazaController().resetRemoteAssets();
                                });
}

void LoginScene::onClose()
{
    const auto platform = host::hostPlatform();
    // The event is logged on Android and Windows only, while tryClose runs on every platform.
    if (platform == host::Platform::Android || platform == host::Platform::Windows)
        logEvent(ANALYTICS_EVENT_ID_CLOSE, kLabel);
    host::theAppDelegateBase().tryClose();
}

} // namespace hall
