/*
 * Keeps a share record and callback for each of the two WeChat targets and passes the matching
 * pair to the app's share object when its button is tapped. The setters fill the targets and the
 * listeners read them at tap time, so a record may be set after the dialog is built. Closing goes
 * through onClose, from the close button or a touch outside the background.
 */
#include "hall/ui/ShareSelectLayer.h"

#include "engine/base/Touch.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "hall/common/HallLog.h"
#include "hall/core/AppShare.h"
#include "hall/mgrs/AudioMgr.h"

namespace hall {

ShareSelectLayer::ShareSelectLayer(Key key) : DialogBase(key) {}

std::shared_ptr<ShareSelectLayer> ShareSelectLayer::create() { return make<ShareSelectLayer>(); }

// A second call replaces both record and callback. Once this has run the target counts as set,
// even if the record itself is blank.
void ShareSelectLayer::setWechatShareInfo(Record record, Callback callback)
{
    _wechat = {std::move(record), std::move(callback)};
}

void ShareSelectLayer::setWCMomentsShareInfo(Record record, Callback callback)
{
    _wcMoments = {std::move(record), std::move(callback)};
}

void ShareSelectLayer::onCreate()
{
    loadLayout(kLayout);
    _bgImg = find<engine::ImageView>("bg_img");
    if (auto close = find<engine::Button>("close_btn"))
        close->addClickEventListener([this](engine::Widget&) { onClose(); });
    if (auto wechat = find<engine::Button>("wechat_btn"))
        wechat->addClickEventListener([this](engine::Widget&) {
            theAudioMgr().playClick();
            shareTo(_wechat, "=========>>WeChat shareInfo is nil");
        });
    if (auto moments = find<engine::Button>("wechat_moments_btn"))
        moments->addClickEventListener([this](engine::Widget&) {
            theAudioMgr().playClick();
            shareTo(_wcMoments, "WeChat Moments shareInfo is nil");
        });
}

// A target whose setter was never called has no record; that is logged with the given line and
// nothing is shared. Otherwise record and callback go out as stored and stay here, so the same
// button can be used again.
void ShareSelectLayer::shareTo(const Target& target, const char* missingLine)
{
    if (!target.info) {
        hallWarn(missingLine);
        return;
    }
    theAppShare().share(*target.info, target.callback);
}

void ShareSelectLayer::onEnter() { showEnterAnimation(_rootNode); }

void ShareSelectLayer::onTouchEnded(engine::Touch& touch, engine::Event&)
{
    if (_bgImg && !_bgImg->getWorldBoundingBox().containsPoint(touch.getLocation()))
        onClose();
}

void ShareSelectLayer::onClose()
{
    closeOnce(true);
}

} // namespace hall
