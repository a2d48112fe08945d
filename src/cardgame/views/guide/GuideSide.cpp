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
        // Views 2 and 3 point right, the left seat's arrow swings the other way.
        const float dx = view == 4 ? -kSwing : kSwing;
        if (auto arrow = find(marker, "img_arow"))
            arrow->runAction(engine::RepeatForever::create(
                engine::Sequence::of(engine::MoveBy::create(kSwingSeconds, {dx, 0}),
                                     engine::MoveBy::create(kSwingSeconds, {-dx, 0}))));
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
