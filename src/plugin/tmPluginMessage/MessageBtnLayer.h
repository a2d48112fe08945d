// The message centre's button: its dot shows until the centre was opened today, and while mail is unread.
#pragma once

#include <memory>

#include "plugin/ui/PluginBtnLayer.h"

namespace plugin {

class MessageBtnLayer : public PluginBtnLayer {
public:
    MessageBtnLayer(Key key, Setup setup);
    static std::shared_ptr<MessageBtnLayer> create();

    static bool dotRule();

protected:
    void onBuilt() override;
    void onEnterTransitionFinish() override;
};

} // namespace plugin
