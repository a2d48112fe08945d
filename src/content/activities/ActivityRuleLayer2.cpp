#include "content/activities/ActivityRuleLayer2.h"

#include "engine/ui/ImageView.h"

namespace content {

ActivityRuleLayer2::ActivityRuleLayer2(Key)
    : WindowBase("ActivityRuleLayer2")
{
}

std::shared_ptr<ActivityRuleLayer2> ActivityRuleLayer2::create() { return make<ActivityRuleLayer2>(); }

void ActivityRuleLayer2::onCreate()
{
    // A part of the activity list: its touches and back key are the list's.
    setTouchEnabled(false);
    setKeyboardEnabled(false);
    loadLayout(kLayout);
    if (!hasLayout())
        return;
    if (auto picture = find<engine::ImageView>("activity_img"))
        picture->loadTexture(kPicture);
}

} // namespace content
