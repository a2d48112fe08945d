// The player's badge in the hall's upper panel: the face cut to a circle, the nickname and the
// lobby connection's lag (icon and coloured "57ms"), polled every 5 seconds. A tap on the face
// opens the user centre.
#pragma once

#include <memory>
#include <string>

#include "engine/base/Color.h"
#include "hall/common/PanelBase.h"

namespace engine {
class Button;
class ImageView;
class Sprite;
class Text;
} // namespace engine

namespace hall {

class HeadInfoLayer : public PanelBase {
public:
    static constexpr const char* kLayout = "ui/ui_3/head_info_layer.csb";
    static constexpr const char* kMask = "images/Face/mask.png";
    static constexpr double kLagPollSeconds = 5;

    explicit HeadInfoLayer(Key key);
    static std::shared_ptr<HeadInfoLayer> create();

    struct LagLevel {
        int level;
        engine::Color3B color;
    };
    // The lag table: 0 unmeasured (4, grey), to 200 green (1), to 300 yellow (2), else red (3).
    static LagLevel lagLevel(int lagMs);
    static std::string lagIcon(int level, bool mobileData);

    // Fills the nickname and draws the face.
    void updateInfo();
    // Redraws the face when `customFaceId` is the player's current one.
    void setCustomFace(const std::string& customFaceId);

protected:
    void onBuild() override;

private:
    void showNetworkLag();
    void onUserUpdate();
    void onHeadTapped();

    std::shared_ptr<engine::Sprite> _headSprite;
    std::shared_ptr<engine::ImageView> _pHeadBgImg;
    std::shared_ptr<engine::ImageView> _pHeadImg;
    std::shared_ptr<engine::Text> _nicknameText;
    std::shared_ptr<engine::Button> _headBtn;
    std::shared_ptr<engine::ImageView> _wifiImg;
    std::shared_ptr<engine::Text> _networkLagText;
};

} // namespace hall
