// The invite-code button: its dot shows while no invite code is bound (a failed check counts as not bound until the next login); a tap opens the invite-code dialog, or says a code is bound.
#pragma once

#include <memory>

#include "plugin/ui/PluginBtnLayer.h"

namespace plugin {

class RecommendBtnLayer : public PluginBtnLayer {
public:
    RecommendBtnLayer(Key key, Setup setup);
    static std::shared_ptr<RecommendBtnLayer> create();

protected:
    void onBuilt() override;
    void onEnterTransitionFinish() override;

private:
    void showBound();
};

} // namespace plugin
