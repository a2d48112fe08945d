/*
 * Provides time curves and an interval action that bends its progress through one before handing
 * it to an inner action of the same duration.
 */
#include "engine/actions/EaseActions.h"

#include <cmath>

namespace engine {

namespace ease {

double exponentialOut(double t)
{
    if (t <= 0.0)
        return 0.0;
    // The formula only reaches 1 - 2^-10, about 0.999, at t = 1, hence the explicit end value.
    return t >= 1.0 ? 1.0 : 1.0 - std::pow(2.0, -10.0 * t);
}

double backOut(double t)
{
    constexpr double s = 1.70158;
    if (t <= 0.0)
        return 0.0;
    if (t >= 1.0)
        return 1.0;
    // At t = 0.5, u is -0.5 and the result about 1.088, past the end value.
    double u = t - 1.0;
    return u * u * ((s + 1) * u + s) + 1.0;
}

double bounceOut(double t)
{
    if (t >= 1.0)
        return 1.0;
    // Four parabolas that meet at 1, with low points at 0, 0.75, 0.9375 and 0.984375.
    if (t < 1 / 2.75)
        return 7.5625 * t * t;
    if (t < 2 / 2.75) {
        t -= 1.5 / 2.75;
        return 7.5625 * t * t + 0.75;
    }
    if (t < 2.5 / 2.75) {
        t -= 2.25 / 2.75;
        return 7.5625 * t * t + 0.9375;
    }
    t -= 2.625 / 2.75;
    return 7.5625 * t * t + 0.984375;
}

} // namespace ease

EaseAction::EaseAction(IntervalPtr inner, Curve curve)
    : ActionInterval(inner ? inner->getDuration() : 0), m_inner(std::move(inner)), m_curve(std::move(curve))
{
}

void EaseAction::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    if (m_inner)
        m_inner->startWithTarget(target);
}

void EaseAction::stop()
{
    if (m_inner)
        m_inner->stop();
}

void EaseAction::update(double t)
{
    if (!m_inner)
        return;
    // The end bypasses the curve so that the inner action finishes on exactly 1.0; an empty curve
    // means linear progress.
    m_inner->update(t >= 1.0 ? 1.0 : (m_curve ? m_curve(t) : t));
}

ActionPtr EaseAction::clone() const
{
    return create(m_inner ? std::static_pointer_cast<ActionInterval>(m_inner->clone()) : nullptr, m_curve);
}

} // namespace engine
