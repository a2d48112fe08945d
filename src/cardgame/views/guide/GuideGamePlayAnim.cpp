/*
 * Plays a change in points as a chain of timed steps, each started when the one before ends:
 * burst, number, flying label, report. The caller sets the end point and the points first, since
 * playAddSubScore gives up without either. The two labels are reused for each run, while a burst
 * is made new and removed. The total posted at the end comes from the script's current round, not
 * from the points shown.
 */
#include "cardgame/views/guide/GuideGamePlayAnim.h"

#include "cardgame/Print.h"
#include "cardgame/conf/ConstDef.h"
#include "cardgame/views/GameEventEnum.h"
#include "cardgame/views/GameSoundMgr.h"
#include "cardgame/views/ViewLayout.h"
#include "cardgame/views/guide/GuideKit.h"

#include "engine/actions/Actions.h"
#include "engine/nodes/ParticleSystem.h"

#include <string>

namespace TrelMoor {

GuideGamePlayAnim::GuideGamePlayAnim(Key, Loader& loader)
    : WindowBase("GuideGamePlayAnim")
    , m_loader(loader)
{
}

std::shared_ptr<GuideGamePlayAnim> GuideGamePlayAnim::create(Loader& loader)
{
    return make<GuideGamePlayAnim>(loader);
}

void GuideGamePlayAnim::onCreate()
{
    setTouchEnabled(false);
    setKeyboardEnabled(false);
    loadLayout(kLayout);
    m_add = find("label_score_add");
    m_sub = find("label_score_sub");
    for (const char* name : {"label_score_add", "label_score_sub", "label_chaoditime", "label_doubletime"})
        if (auto n = find(name))
            n->setVisible(false);
}

void GuideGamePlayAnim::playAddSubScore()
{
    if (!m_score) {
        print("GuideGamePlayAnim: AnimData - score of animation of AddSub is nil");
        return;
    }
    const int points = *m_score;
    // Zero stops here, so finish() does not run and no total is reported.
    if (points == 0)
        return;
    if (!m_pos) {
        print("GuideGamePlayAnim: AnimData - pos of animation of AddSub is nil");
        return;
    }
    const bool gain = points > 0;
    auto burst = engine::ParticleSystem::create(gain ? ConstDef::TM_FILE_PARTICLE_ADD_PLIST
                                                     : ConstDef::TM_FILE_PARTICLE_SUB_PLIST);
    // Both start scales lie above the 1.2 passed to fly, so the burst shrinks on its way up, while
    // the label grows from 0.
    burst->setScale(gain ? 3.0f : 1.5f);
    guide::playEffect(gain ? GameSoundMgr::Effect::SCOREADD : GameSoundMgr::Effect::SCORELES);
    const auto centre = guide::screenCentre();
    burst->setPosition(centre.x, centre.y + 90);
    addChild(burst);
    fly(burst, 1.2f, [this, gain, points] { showNumber(gain, points); }, true);
}

// Rises by 40 while growing, waits, then moves to the end point.
void GuideGamePlayAnim::fly(const engine::NodePtr& node, float scale, std::function<void()> arrived, bool removeAfter)
{
    const auto start = node->getPosition();
    auto rise = engine::EaseBackOut(engine::Spawn::of(engine::MoveTo::create(kRiseSeconds, {start.x, start.y + kRise}),
                                                      engine::ScaleTo::create(kRiseSeconds, scale)));
    // The target is read when the flight is set up, so an end point set midway counts only for the
    // next one. With none, the node returns to its start.
    auto move = engine::MoveTo::create(kMoveSeconds, m_pos.value_or(start));
    auto then = engine::CallFunc::create(std::move(arrived));
    if (removeAfter)
        node->runAction(engine::Sequence::of(rise, engine::DelayTime::create(kWaitSeconds), move, then,
                                             engine::RemoveSelf::create()));
    else
        node->runAction(engine::Sequence::of(rise, engine::DelayTime::create(kWaitSeconds), move, then));
}

void GuideGamePlayAnim::showNumber(bool gain, int points)
{
    if (!m_pos) {
        print("GuideGamePlayAnim: AnimData - pos of animation of AddSub is nil");
        return;
    }
    const engine::Vec2 at = *m_pos;
    guide::playTimelineNode(*this, gain ? ConstDef::TM_FILE_ANI_ADD_SCORE : ConstDef::TM_FILE_ANI_SUB_SCORE, at,
                            kNumberSeconds);
    // The delay equals the seconds passed to playTimelineNode. The whole run is 1.0 s of burst
    // (0.4 + 0.3 + 0.3), 0.8 s here and 1.0 s of label, which gives kTotalSeconds, 2.8; that
    // constant must follow any change.
    runAction(engine::Sequence::of(engine::DelayTime::create(kNumberSeconds), engine::CallFunc::create([this, gain,
                                                                                                        points, at] {
        const auto& label = gain ? m_add : m_sub;
        if (!label) {
            // Keep the timing without the label: the report still comes at the end.
            runAction(engine::Sequence::of(engine::DelayTime::create(kRiseSeconds + kWaitSeconds + kMoveSeconds),
                                           engine::CallFunc::create([this] { finish(); })));
            return;
        }
        ViewLayout::setText(label, (gain ? "." : "/") + std::to_string(points));
        // With an end point of (300, 500) the label starts at (300, 520), rises to (300, 560) and
        // settles at (300, 500).
        label->setPosition(at.x, at.y + 20);
        label->setScale(0);
        label->setVisible(true);
        fly(label, 1.2f, [this] { finish(); }, false);
    })));
}

void GuideGamePlayAnim::finish()
{
    for (const auto& label : {m_add, m_sub})
        if (label)
            label->setVisible(false);
    auto data = guide::script(m_loader);
    const GuideRound* round = data ? data->curRound() : nullptr;
    // Without a script, a current round or a score in it, nothing is posted. The value goes out as
    // int64_t, the type the info bar's handler takes.
    if (round && round->score)
        postEvent(GameEvents::E_EVENT_GUIDE_SCORE, int64_t{*round->score});
}

} // namespace TrelMoor
