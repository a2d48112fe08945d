// The tutorial's seat marker: one marker each for views 2, 3 and 4 (a line with an arrow that
// swings sideways for ever), all hidden until setUI shows one.
#pragma once

#include "hall/common/WindowBase.h"

#include <array>
#include <memory>

namespace TrelMoor {

class GuideSide : public hall::WindowBase<engine::Layer> {
public:
    static constexpr const char* kLayout = "TrelMoor/ui/GuideSide.csb";
    static constexpr float kSwing = 20;
    static constexpr double kSwingSeconds = 0.3;

    explicit GuideSide(Key key);
    static std::shared_ptr<GuideSide> create();

    // Shows the marker of that view and hides the others; any other view hides all three.
    void setUI(int view);

    // The marker of view 2, 3 or 4; null otherwise or when the layout lacks it.
    engine::NodePtr marker(int view) const;

protected:
    void onCreate() override;

private:
    std::array<engine::NodePtr, 3> m_markers;
};

} // namespace TrelMoor
