// The avatar choice: the built-in faces in a grid (the last one tapped is chosen), sent as a
// profile change; or the native upload of a custom picture. The user update that reports a new
// face closes it.
#pragma once

#include <memory>
#include <optional>

#include "hall/common/TextFieldDialog.h"
#include "hall/common/HallScreens.h"

namespace engine {
class ScrollView;
}

namespace hall {

class UserFaceLayer : public TextFieldDialog, public Screen {
public:
    static constexpr const char* kLayout = "ui/ui_3/user_face_layer.csb";
    static constexpr int kPerRow = 5;
    static constexpr float kGap = 25;

    explicit UserFaceLayer(Key key);
    static std::shared_ptr<UserFaceLayer> create();

    std::optional<int> chosenFace() const { return m_faceId; }
    void onFaceClick(int faceId, const engine::NodePtr& border);
    void onOkBtnClick();
    void onCustomBtnClick();
    void onClose() override;

protected:
    void onCreate() override;
    void onEnter() override;
    void onExit() override;

private:
    void buildFaces();
    void onUserUpdate();

    std::shared_ptr<engine::ScrollView> _faceList;
    engine::NodePtr _example;
    std::optional<int> m_faceId;
    engine::NodePtr m_lastBorder;
};

} // namespace hall
