// The share button: the share chooser with the app's share information for WeChat friends and Moments; each outcome is a toast.
#pragma once

#include <memory>

#include "plugin/ui/PluginBtnLayer.h"

namespace plugin {

class ShareBtnLayer : public PluginBtnLayer {
public:
    ShareBtnLayer(Key key, Setup setup);
    static std::shared_ptr<ShareBtnLayer> create();

    // The toast of a share outcome; none for another code.
    static const char* resultText(int code);
};

} // namespace plugin
