/*
 * Answers each landed-prop event by counting the hit on the target's seat and sending a
 * PropAniBase from seat to seat. The hit counts live in the shared PropState, while the timers
 * that clear them are actions of this layer, one per view. Views run from 1 to 4 and the seat
 * arrays from 0, hence the view - 1 throughout. Seats and count labels missing from the layout are
 * tolerated.
 */
#include "cardgame/views/prop/PropLayer.h"

#include "cardgame/CardGameModules.h"
#include "cardgame/Loader.h"
#include "cardgame/Print.h"
#include "cardgame/TrelMoorTable.h"
#include "cardgame/config/PropConfig.h"
#include "cardgame/views/GameConfigMgr.h"
#include "cardgame/views/GameEventEnum.h"
#include "cardgame/views/prop/PropAniBase.h"
#include "cardgame/views/prop/PropState.h"

#include "engine/actions/Actions.h"
#include "engine/ui/TextAtlas.h"

namespace TrelMoor {

namespace {
// The reset timer of view v runs under tag kResetTag + v.
constexpr int kResetTag = 4300;
} // namespace

PropLayer::PropLayer(Key, Loader& loader)
    : WindowBase("PropLayer"), m_state(loader.require<PropState>(PropState::kModuleName)),
      m_table(loader.require<TrelMoorTable>(ModuleName::TrelMoor))
{
}

std::shared_ptr<PropLayer> PropLayer::create(Loader& loader) { return make<PropLayer>(loader); }

PropConfig* PropLayer::props() const
{
    // Null while the table or its config manager is absent; onLanded then treats the prop as
    // unknown and draws nothing.
    return m_table && m_table->ConfigMgr ? &m_table->ConfigMgr->getPropCfg() : nullptr;
}

void PropLayer::onCreate()
{
    // It only draws: the table's touches and the back key pass by.
    setTouchEnabled(false);
    setKeyboardEnabled(false);
    loadLayout(kLayout);
    for (uint16_t view = 1; view <= 4; ++view) {
        const std::string seat = "player" + std::to_string(view) + "_node";
        m_seats[view - 1] = find(seat);
        m_counts[view - 1] = find<engine::TextAtlas>(seat + "/count_atlas");
        if (m_counts[view - 1])
            m_counts[view - 1]->setVisible(false);
    }
    m_flights = find("ani_layout");
    // The root takes the place of a missing flight node, so that flights still have a parent.
    if (!m_flights)
        m_flights = _rootNode;
    listen(GameEvents::E_EVENT_INTERACTIVE_ITEM2, [this](const BusPayload::InteractiveItem2& p) { onLanded(p); });
}

// Pending resets end with the table; the counts keep their last values.
void PropLayer::onExit()
{
    for (uint16_t view = 1; view <= 4; ++view)
        stopActionByTag(kResetTag + view);
    WindowBase::onExit();
}

engine::Vec2 PropLayer::seatPoint(uint16_t view) const
{
    // There is no range check here: the view must be 1 to 4, which is why onLanded tests both
    // views with isSeat first.
    const engine::NodePtr& seat = m_seats[view - 1];
    if (!seat || !seat->getParent() || !m_flights)
        return {0, 0};
    // The seat's position is in its own parent's space, so it passes through world space to reach
    // the one the flights are drawn in.
    return m_flights->convertToNodeSpace(seat->getParent()->convertToWorldSpace(seat->getPosition()));
}

void PropLayer::onLanded(const BusPayload::InteractiveItem2& landing)
{
    if (!Seats<int>::isSeat(landing.targetView)) {
        print("PropLayer: a prop landed on no seat (view " + std::to_string(landing.targetView) + "); not drawn");
        return;
    }
    PropConfig* config = props();
    const InteractiveProp* prop = config ? config->findProp(static_cast<int>(landing.itemId)) : nullptr;
    if (!prop) {
        print("PropLayer: no interactive prop " + std::to_string(landing.itemId) + "; not drawn");
        return;
    }
    // Counted when the event comes, so a rising count starts together with the flight, not at its
    // end.
    countHit(landing.targetView);
    const engine::Vec2 to = seatPoint(landing.targetView);
    // A thrower no longer seated throws from the target's seat.
    const engine::Vec2 from = Seats<int>::isSeat(landing.senderView) ? seatPoint(landing.senderView) : to;
    auto flight = PropAniBase::create(*prop);
    m_flights->addChild(flight);
    flight->play(from, to);
}

void PropLayer::countHit(uint16_t view)
{
    if (!m_state)
        return;
    // A new hit drops the seat's running timer (tag 4302 for view 2) and starts a full five
    // seconds. Hits at 0, 3 and 7 seconds count 1, 2 and 3, and the reset comes at 12. Without
    // this stop the first timer would clear the count at 5.
    stopActionByTag(kResetTag + view);
    auto reset = engine::Sequence::of(engine::DelayTime::create(kHitSeconds), engine::CallFunc::create([this, view] {
                                          if (m_state)
                                              m_state->hits[view] = 0;
                                      }));
    reset->setTag(kResetTag + view);
    runAction(reset);
    const int count = ++m_state->hits[view];
    // A single hit shows no number; the label starts with the second.
    if (count > 1)
        showCount(view, count);
}

void PropLayer::showCount(uint16_t view, int count)
{
    const auto& atlas = m_counts[view - 1];
    if (!atlas)
        return;
    // An earlier rise may still be running. MoveBy works from the current position and FadeOut
    // leaves the label transparent, so both are put back before the new run, which rises from y
    // -35 to 0.
    atlas->stopAllActions();
    atlas->setPosition(kCountAt);
    atlas->setOpacity(255);
    atlas->setVisible(true);
    atlas->setString("." + std::to_string(count));
    atlas->runAction(engine::Sequence::of(
        engine::Spawn::of(engine::MoveBy::create(kCountSeconds, {0, kCountRise}), engine::FadeOut::create(kCountSeconds)),
        engine::Hide::create()));
}

} // namespace TrelMoor
