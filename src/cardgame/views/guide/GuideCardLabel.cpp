/*
 * Loads a layout with two caption nodes and hides both at creation, after which setMainLabel keeps
 * exactly one of them visible; a caption absent from the layout is skipped.
 */
#include "cardgame/views/guide/GuideCardLabel.h"

namespace TrelMoor {

GuideCardLabel::GuideCardLabel(Key)
    : WindowBase("GuideCardLabel")
{
}

std::shared_ptr<GuideCardLabel> GuideCardLabel::create() { return make<GuideCardLabel>(); }

void GuideCardLabel::onCreate()
{
    setTouchEnabled(false);
    setKeyboardEnabled(false);
    loadLayout(kLayout);
    m_main = find("img_main");
    m_addition = find("img_addition");
    for (const auto& n : {m_main, m_addition})
        if (n)
            n->setVisible(false);
}

void GuideCardLabel::setMainLabel(bool main)
{
    if (m_main)
        m_main->setVisible(main);
    if (m_addition)
        m_addition->setVisible(!main);
}

} // namespace TrelMoor
