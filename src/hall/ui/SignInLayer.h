// The five-day sign-in dialog of the daily pop-up queue: five day tiles with their rewards, the
// days of the current run marked, and today's sign-in through the web API with the day's
// reward. Closing it reports the queue's "signIn" entry done.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "hall/common/DialogBase.h"
#include "hall/common/HallScreens.h"

namespace engine {
class Button;
class ImageView;
class Text;
} // namespace engine

namespace hall {

class WebAnswer;

class SignInLayer : public DialogBase, public Screen {
public:
    static constexpr const char* kLayout = "ui/ui_3/signin_layer.csb";
    static constexpr uint8_t kDimmed = 123;

    explicit SignInLayer(Key key);
    static std::shared_ptr<SignInLayer> create();

    void onSignInClicked();
    void onClose() override;

    const std::string& classId() const { return m_classId; }

protected:
    void onCreate() override;
    void onEnter() override;
    void onTouchEnded(engine::Touch& touch, engine::Event& event) override;

private:
    struct Tile {
        std::shared_ptr<engine::ImageView> background, picture;
        std::shared_ptr<engine::Text> reward, day;
        engine::NodePtr signedMark;
    };

    void drawTiles();
    void onSignInInfo(const WebAnswer& answer);
    void onSignIn(const WebAnswer& answer);
    void showWaiting(bool show);

    std::string m_classId;
    engine::NodePtr _bg;
    std::shared_ptr<engine::Button> _signInBtn;
    std::array<Tile, 5> _tiles;
};

} // namespace hall
