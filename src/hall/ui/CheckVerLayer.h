// The version dialog: the app, lobby-core and resource versions, a check with the update
// service and the start of an update. A newer version found once stays for the run, in the
// store's updateJson.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "hall/common/DialogBase.h"
#include "hall/common/UpdateInfo.h"
#include "hall/common/HallScreens.h"

namespace engine {
class Button;
class Text;
} // namespace engine

namespace hall {

class CheckVerLayer : public DialogBase, public Screen {
public:
    static constexpr const char* kLayout = "ui/ui_3/checkver_layer.csb";
    static constexpr engine::Color3B kNewVersionColour{255, 0, 0};
    static constexpr engine::Color3B kUpToDateColour{63, 205, 119};
    static constexpr const char* kWindowsAppVersion = "4.0.0";

    explicit CheckVerLayer(Key key);
    static std::shared_ptr<CheckVerLayer> create();

    // "App v<app>  Plaza v<core>  Res v<resources>".
    static std::string versionLine();
    // Whether the update may be fetched from the address: https on a configured update host.
    static bool isAllowedUpdateAddress(const std::string& address);

    // Click sound, registrations removed, closing animation.
    void onClose() override;

protected:
    void onCreate() override;
    void onEnter() override;

private:
    void showInitialState();
    void showTip(std::string_view text, engine::Color3B colour);
    void showNewVersion();
    void showUpToDate();
    void onCheckBtnClick();
    void onCheckUpdate(const std::optional<UpdateInfo>& info);
    void onUpdateBtnClick();
    static void download(const std::string& address);

    std::shared_ptr<engine::Button> m_checkBtn;
    std::shared_ptr<engine::Button> m_updateBtn;
    std::shared_ptr<engine::Text> m_tip;
};

} // namespace hall
