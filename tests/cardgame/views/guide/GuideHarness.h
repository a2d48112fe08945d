// A scene that holds tutorial views as the tutorial scene does: it answers their animation layer.
#pragma once

#include "cardgame/views/guide/GuideGamePlayAnim.h"
#include "cardgame/views/guide/GuideKit.h"

#include "engine/nodes/Scene.h"

namespace TrelMoor::testing {

class GuideHarnessScene : public engine::Scene, public GuideAniHost {
public:
    static std::shared_ptr<GuideHarnessScene> create(Loader& loader)
    {
        auto scene = engine::makeNode<GuideHarnessScene>();
        scene->anim = GuideGamePlayAnim::create(loader);
        scene->addChild(scene->anim, 15);
        return scene;
    }
    std::shared_ptr<GuideGamePlayAnim> getAniLayer() const override { return anim; }

    std::shared_ptr<GuideGamePlayAnim> anim;
};

} // namespace TrelMoor::testing
