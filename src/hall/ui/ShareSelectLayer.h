// Where a prepared share goes: WeChat friends or WeChat Moments. The caller sets the record and
// result callback of each target; the records go to the share plug-in untouched and the dialog
// stays open after a share.
#pragma once

#include <memory>
#include <optional>

#include "hall/common/DialogBase.h"
#include "hall/common/HallScreens.h"

namespace engine {
class ImageView;
}

namespace hall {

class ShareSelectLayer : public DialogBase, public ShareSelectScreen {
public:
    static constexpr const char* kLayout = "ui/ui_3/share_layer.csb";

    explicit ShareSelectLayer(Key key);
    static std::shared_ptr<ShareSelectLayer> create();

    void setWechatShareInfo(Record record, Callback callback) override;
    void setWCMomentsShareInfo(Record record, Callback callback) override;

protected:
    void onCreate() override;
    void onEnter() override;
    void onTouchEnded(engine::Touch& touch, engine::Event& event) override;
    void onClose() override;

private:
    struct Target {
        std::optional<Record> info;
        Callback callback;
    };
    static void shareTo(const Target& target, const char* missingLine);

    Target _wechat;    // _wechatShareInfo, _wechatCallFunc
    Target _wcMoments; // _wcMomentsShareInfo, _wcMomentsCallFunc
    std::shared_ptr<engine::ImageView> _bgImg;
};

} // namespace hall
