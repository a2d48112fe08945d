// The hall's settings dialog: the player's face and nickname, music and sound switches (stored
// through the audio manager), account switch, help and notice pages, version check, customer
// service, resource repair and, on Android, closing the app.
#pragma once

#include <memory>
#include <string>

#include "hall/common/DialogBase.h"
#include "hall/common/HallScreens.h"

namespace engine {
class Button;
class ImageView;
class Node;
} // namespace engine

namespace hall {

class SettingLayer : public DialogBase, public Screen {
public:
    static constexpr const char* kLayout = "ui/ui_3/setting_layer.csb";
    static constexpr const char* kAnalyticsLabel = "setting_layer";

    explicit SettingLayer(Key key);
    static std::shared_ptr<SettingLayer> create();

    // The help page's address: the web-page address, the app's page and up to four main games.
    static std::string helpAddress();

protected:
    void onCreate() override;
    void onEnter() override;
    void onTouchEnded(engine::Touch& touch, engine::Event& event) override;
    void onClose() override;

private:
    struct Switch {
        std::shared_ptr<engine::Node> onImg, offImg;
        std::shared_ptr<engine::Button> onBtn, offBtn;
        void show(bool on) const;
    };
    Switch findSwitch(const char* name);
    void onMusicTapped(bool on);
    void onSoundTapped(bool on);
    void onSwitchAccount();
    void openPage(std::string_view analyticsId, const std::string& url);
    void onCheckVersion();
    void onOnlineService();
    void showUser();
    void onButton(const char* name, std::function<void()> action);
    void hideWhen(bool hide, std::initializer_list<const char*> names);

    Switch m_music;
    Switch m_sound;
    std::shared_ptr<engine::ImageView> _bgImg;
};

} // namespace hall
