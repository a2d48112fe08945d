// The hall's first scene: it decides which login ways this device offers and lays out their
// buttons, logs in on its own from the host's saved accounts where that is allowed, starts each
// login way, and gives way to the hall scene when the lobby reports a login. Made with the
// switching flag for a change of account: the buttons show, but nothing logs in by itself.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "hall/common/WindowBase.h"
#include "hall/common/HallScreens.h"
#include "host/Capabilities.h"

namespace engine {
class Button;
}

namespace host {
class UserPlugin;
}

namespace hall {

class WebAnswer;
struct AccountListAnswer;
template <class Record>
struct WebAnswerOf;

// What the start decision looks at.
struct LoginStartInputs {
    host::Platform platform = host::Platform::Android;
    bool qdvEdition = false;
    uint32_t launcherUserId = 0; // the QDV launcher's user, 0 for none
    bool switching = false;
    bool hasUserPlugin = false;
    bool pluginReportsFunctions = false;
    bool pluginSupportsThirdLogin = false; // "isThirdLogin" among the functions it reports
    bool pluginThirdLogin = false;         // its answer to "isThirdLogin"
    bool showLoginBtn = false;             // the host's settings
    bool showWechat = false;
    bool showGuest = false;
    bool govExamine = false;
    bool showLogin = false;
};

enum class LoginStartKind {
    QdvLogin,          // the launcher's user logs in at once
    QdvWithoutUser,    // the box asking to start from the launcher
    ChannelLogin,      // the centred account button starts the channel's login
    Buttons,           // the buttons, then maybe the automatic login
};

struct LoginStartPlan {
    LoginStartKind kind = LoginStartKind::Buttons;
    bool has3rdLogin = false;
    int buttonCount = 0;
    bool automaticLogin = false;
    bool userInfoForPlugin = false; // unless the automatic login stops it
};

// The start decision, as one function of platform, edition, plug-in, switching and settings.
LoginStartPlan planLoginStart(const LoginStartInputs& in);

enum class LoginButton { Guest, Account, ThirdPlatform };
struct PlacedLoginButton {
    LoginButton button;
    float x;
};
// The buttons `count` slots across `width` hold, left to right: guest, account, third platform,
// each when offered and while slots are left.
std::vector<PlacedLoginButton> placeLoginButtons(int count, float width, bool guest, bool account, bool third);

class LoginScene : public WindowBase<engine::Scene>, public LoginSceneScreen {
public:
    static constexpr const char* kLayout = "ui/login_ui.csb";
    static constexpr float kDesignWidth = 1364;

    LoginScene(Key key, bool switching);
    static std::shared_ptr<LoginScene> create(bool switching = false);

    // Made for a change of account (or on the hall's return to the login).
    bool isReturning() const { return _isSwithAccount; }
    bool has3rdLogin() const { return _has3rdLogin; }
    bool isChannelLogin() const { return _isChannelLogin; }

    // --- buttons ---
    void onAccountLoginBtnClick();
    void onGuestLoginBtnClick();
    void on3rdLoginBtnClick();
    void onServiceBtnClick();
    void onFixBtnClick();

    // --- layout ---
    void reformatLoginBtn(int count);
    void centerLoginBtn();
    void showSuspendImg();

    // Asks the host to log in with the login parameters already set.
    void switchToHallScene(bool flag);
    // Logs in with one of the guest accounts of the last answer, or offers them.
    void guestChoiceLogin();

protected:
    void onCreate() override;
    void onEnterTransitionFinish() override;
    // The back key: the app is asked to close.
    void onClose() override;

private:
    std::shared_ptr<host::UserPlugin> userPlugin() const;
    LoginStartInputs startInputs() const;
    void buildBackground();
    void buildButtonPictures();
    void buildVersions();
    // Step 5; false when nothing was started and the plug-in may be told of the user.
    bool automaticLogin();
    void pluginLogin(host::UserPlugin& plugin);
    void requestGuestRegister();
    void onGuestRegistCallback(const WebAnswerOf<AccountListAnswer>& answer);
    void onLoginSuccess();

    bool _isSwithAccount;
    bool _has3rdLogin = false;
    bool _isChannelLogin = false;
    std::shared_ptr<engine::Button> _accountLoginBtn;
    std::shared_ptr<engine::Button> _guestLoginBtn;
    std::shared_ptr<engine::Button> _3rdLoginBtn;
    std::optional<float> m_buttonY;
};

} // namespace hall
