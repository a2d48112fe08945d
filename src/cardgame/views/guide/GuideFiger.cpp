/*
 * Starts the looping pointer animation under the layout's node_figer, or under the layout root
 * when that node is absent, and keeps the resulting node for callers.
 */
#include "cardgame/views/guide/GuideFiger.h"

#include "cardgame/conf/ConstDef.h"
#include "cardgame/views/guide/GuideKit.h"

namespace TrelMoor {

GuideFiger::GuideFiger(Key)
    : WindowBase("GuideFiger")
{
}

std::shared_ptr<GuideFiger> GuideFiger::create() { return make<GuideFiger>(); }

void GuideFiger::onCreate()
{
    setTouchEnabled(false);
    setKeyboardEnabled(false);
    const auto& root = loadLayout(kLayout);
    auto holder = find("node_figer");
    m_pointer = guide::playTimelineNode(holder ? *holder : *root, ConstDef::TM_FILE_ANI_GUIDE_LIGHT, {0, 0}, 0, true);
}

} // namespace TrelMoor
