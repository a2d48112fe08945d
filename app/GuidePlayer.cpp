/*
 * Drives the tutorial scene by synthetic taps, one decision per call of step(). Each call finds
 * the running guide afresh, records a change of tutorial step, sits out the pause after the last
 * tap, and then picks a target from the overlay on show. When nothing can be tapped yet, the call
 * does nothing and a later frame tries again.
 */
#include "GuidePlayer.h"

#include "cardgame/models/CardView.h"
#include "cardgame/views/GameGuide.h"
#include "cardgame/views/guide/GuideGameCardsLayer.h"
#include "cardgame/views/guide/GuideGameResult.h"
#include "cardgame/views/guide/GuideJiaoZhuUI.h"

#include "engine/base/Director.h"
#include "engine/ui/Widget.h"

namespace {

constexpr int kFramesBetweenTaps = 6;

std::shared_ptr<TrelMoor::GameGuide> runningGuide()
{
    return std::dynamic_pointer_cast<TrelMoor::GameGuide>(engine::Director::instance().getRunningScene());
}

bool usable(const std::shared_ptr<engine::Widget>& w) { return w && w->isVisible() && w->isEnabled(); }

} // namespace

// Sets the pause that step() counts down: after a tap the next 6 calls only wait, and the seventh
// may tap again.
void GuidePlayer::tap(engine::Vec2 at)
{
    engine::Director::instance().getEventDispatcher().tap(at);
    m_wait = kFramesBetweenTaps;
    ++m_taps;
}

// Touches the first card that is not disabled and answers false when there is none. It uses the
// guide unchecked, so call it only after step() has found one.
bool GuidePlayer::touchCard()
{
    auto guide = runningGuide();
    auto& hand = *guide->cardsLayer()->hand();
    hand.updateCardMetrics();
    for (int i = 0; i < hand.getCardCount(); ++i) {
        auto card = hand.getCardSprite(i);
        if (card->isDisabled())
            continue;
        const auto box = card->getWorldBoundingBox();
        tap({box.minX() + 8, box.midY() - 20});
        return true;
    }
    return false;
}

bool GuidePlayer::step()
{
    auto guide = runningGuide();
    if (!guide)
        return false;
    // Comes before the wait below, so a step that begins during the pause is still recorded. Only
    // the last entry is compared: staying in a step adds nothing, while coming back to an earlier
    // one adds it again.
    if (m_steps.empty() || m_steps.back() != guide->step()) {
        m_steps.push_back(guide->step());
        if (onStep)
            onStep(guide->step());
    }
    if (m_wait > 0) {
        --m_wait;
        return true;
    }
    using Overlay = TrelMoor::GameGuide::Overlay;
    auto& table = *guide->cardsLayer();
    const auto centre = engine::Director::instance().getVisibleSize();
    switch (guide->overlay()) {
    case Overlay::Mask:
        // The "bottom" step gets no tap on its mask; the player waits for the guide to change by
        // itself.
        if (guide->step() != "bottom")
            tap({20, centre.height / 2});
        break;
    case Overlay::Result:
        if (auto result = std::dynamic_pointer_cast<TrelMoor::GuideGameResult>(guide->overlayNode());
            result && result->isClosable())
            tap({20, centre.height / 2});
        break;
    case Overlay::Hint:
        // The order matters: an enabled spade call comes first, then a visible bury button, then
        // play. A bury button that shows but is disabled means the selection is not ready, so
        // another card is touched on each turn until it is enabled.
        if (auto call = table.jiaoZhu(); call && call->isEnabled(TrelMoor::GuideJiaoZhuUI::kSpades)) {
            tap(call->background(TrelMoor::GuideJiaoZhuUI::kSpades)->getWorldPosition());
        } else if (auto bury = table.widget("panel_btn/btn_hideCard"); bury && bury->isVisible()) {
            if (usable(bury))
                tap(bury->getWorldPosition());
            else if (table.hand()->isTouchEnabled())
                touchCard();
        } else if (auto play = table.widget("panel_btn/btn_outCard"); usable(play) &&
                                                                       table.hand()->getShootedCardCount() > 0) {
            tap(play->getWorldPosition());
        } else if (table.hand()->isTouchEnabled() && play && play->isVisible()) {
            touchCard();
        }
        break;
    case Overlay::None:
        break;
    }
    return true;
}
