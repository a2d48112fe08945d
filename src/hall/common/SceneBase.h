// The base of full-screen pages laid over the hall: the listeners and hooks of a dialog, no
// animations, and a blurred copy of the hall background as the page's first child, blurred once
// when the page is made.
#pragma once

#include <functional>

#include "hall/common/WindowBase.h"

namespace engine {
class Sprite;
}

namespace hall {

class SceneBase : public WindowBase<engine::Layer> {
public:
    static constexpr const char* kAnimatedBackground = "images/Hall3/bg.png";
    static constexpr const char* kAddinBackground = "images/addin/hall/bg.png";
    static constexpr float kBlurRadius = 15;
    static constexpr float kBlurSamples = 5;

    explicit SceneBase(Key key);

    static std::shared_ptr<SceneBase> create();

    // A page does not pop: the node stays as it is and `done` is not called.
    void showEnterAnimation(const engine::NodePtr& node, std::function<void()> done = {});
    // Removes the page at once; `done` is not called.
    void runCloseAnimationAndRemove(const engine::NodePtr& node, std::function<void()> done = {});

    // The background the page shows, null when its image is missing.
    const std::shared_ptr<engine::Sprite>& background() const { return m_background; }
    // The image the background was made of.
    static std::string backgroundImage();

private:
    void addBlurredBackground();

    std::shared_ptr<engine::Sprite> m_background;
};

} // namespace hall
