/*
 * Reduces a shared table layout to one number label that follows score events. onCreate hides the
 * fields it has no use for, keeps the label and subscribes; onEnter passes the label's world
 * position to the animation layer, and each later event overwrites the text.
 */
#include "cardgame/views/guide/GuideGameInfoLayer.h"

#include "cardgame/views/GameEventEnum.h"
#include "cardgame/views/ViewLayout.h"
#include "cardgame/views/guide/GuideGamePlayAnim.h"
#include "cardgame/views/guide/GuideKit.h"

namespace TrelMoor {

GuideGameInfoLayer::GuideGameInfoLayer(Key)
    : WindowBase("GuideGameInfoLayer")
{
}

std::shared_ptr<GuideGameInfoLayer> GuideGameInfoLayer::create() { return make<GuideGameInfoLayer>(); }

void GuideGameInfoLayer::onCreate()
{
    setTouchEnabled(false);
    setKeyboardEnabled(false);
    loadLayout(kLayout);
    for (const char* path : {"box_info", "label_match_cnt", "node_BaseScore/label_baseScore", "node_BaseScore/Image_difen",
                             "room_name"})
        if (auto n = find(path))
            n->setVisible(false);
    m_score = find("label_score");
    listen(GameEvents::E_EVENT_GUIDE_SCORE, [this](int64_t points) { onScoreChange(points); });
}

void GuideGameInfoLayer::onEnter()
{
    // Until this hand-over the animation layer has no end point and refuses to play points. It
    // happens once per entry, so a label moved later must be reported again.
    WindowBase::onEnter();
    if (auto anim = guide::aniLayerOf(*this))
        anim->setAddSubDataPos(getScorePos());
}

engine::Vec2 GuideGameInfoLayer::getScorePos() const { return m_score ? m_score->getWorldPosition() : engine::Vec2{}; }

std::string GuideGameInfoLayer::scoreText() const { return ViewLayout::textOf(m_score); }

void GuideGameInfoLayer::onScoreChange(int64_t points) { ViewLayout::setText(m_score, std::to_string(points)); }

} // namespace TrelMoor
