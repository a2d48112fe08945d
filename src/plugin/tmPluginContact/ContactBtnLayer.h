// The contact centre's button: its dot shows while a friend request waits.
#pragma once

#include <memory>

#include "plugin/ui/PluginBtnLayer.h"

namespace plugin {

class ContactBtnLayer : public PluginBtnLayer {
public:
    ContactBtnLayer(Key key, Setup setup);
    static std::shared_ptr<ContactBtnLayer> create();
    static void openOnRecommended();

protected:
    void onBuilt() override;
    void onEnterTransitionFinish() override;

private:
    void showPending();
};

} // namespace plugin
