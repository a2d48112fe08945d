#include "cardgame/views/guide/GuideSide.h"

#include "engine/actions/Actions.h"

#include <string>

namespace TrelMoor {

GuideSide::GuideSide(Key)
    : WindowBase("GuideSide")
{
}

std::shared_ptr<GuideSide> GuideSide::create() { return make<GuideSide>(); }

void GuideSide::onCreate()
{
    setTouchEnabled(false);
    setKeyboardEnabled(false);
    loadLayout(kLayout);
    for (int view = 2; view <= 4; ++view) {
        auto& marker = m_markers[static_cast<size_t>(view - 2)];
        marker = find("side_" + std::to_string(view));
        if (!marker)
            continue;
        marker->setVisible(false);
        // The arrow swings away from the head, on whichever side the layout puts it (the left
        // seat's stays on the screen's side of its head).
        if (auto arrow = find(marker, "img_arow")) {
            const float dx = arrow->getPositionX() < 0 ? -kSwing : kSwing;
            arrow->runAction(engine::RepeatForever::create(
                engine::Sequence::of(engine::MoveBy::create(kSwingSeconds, {dx, 0}),
                                     engine::MoveBy::create(kSwingSeconds, {-dx, 0}))));
        }
    }
}

void GuideSide::setUI(int view)
{
    for (int v = 2; v <= 4; ++v)
        if (auto m = marker(v))
            m->setVisible(v == view);
}

engine::NodePtr GuideSide::marker(int view) const
{
    return view >= 2 && view <= 4 ? m_markers[static_cast<size_t>(view - 2)] : nullptr;
}

} // namespace TrelMoor
