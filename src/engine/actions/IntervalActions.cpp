/*
 * Drives a node's position, scale, rotation and opacity from a progress value. startWithTarget
 * records the node's current value, and update computes from that stored start instead of the
 * node's latest value, so rounding does not pile up. update uses m_target unchecked, so starting
 * must come first.
 */
#include "engine/actions/IntervalActions.h"

#include "engine/nodes/Node.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Returns b itself at 1, as a + (b - a) can miss it by rounding. Progress above 1 extrapolates,
// which lets an overshooting ease curve pass the end.
float lerp(float a, float b, double t) { return t == 1.0 ? b : float(a + (b - a) * t); }
Vec2 lerp(Vec2 a, Vec2 b, double t) { return {lerp(a.x, b.x, t), lerp(a.y, b.y, t)}; }
uint8_t lerpOpacity(uint8_t a, uint8_t b, double t)
{
    double v = a + (double(b) - a) * t;
    // Rounded and clamped before the cast, which would otherwise wrap: 255 to 0 at t = 0.25 is
    // 191.25, stored as 191.
    return uint8_t(std::clamp(std::lround(v), 0L, 255L));
}
} // namespace

void MoveTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_from = target->getPosition();
    m_end = endFrom(m_from);
}

void MoveTo::update(double t) { m_target->setPosition(lerp(m_from, m_end, t)); }

void ScaleTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_from = {target->getScaleX(), target->getScaleY()};
    m_end = endFrom(m_from);
}

void ScaleTo::update(double t)
{
    Vec2 s = lerp(m_from, m_end, t);
    m_target->setScale(s.x, s.y);
}

void RotateTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_from = target->getRotation();
    m_end = endFrom(m_from);
}

void RotateTo::update(double t) { m_target->setRotation(lerp(m_from, m_end, t)); }

void Fade::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_from = target->getOpacity();
}

// Overshoot is cut off here, so a fade does not run past its end opacity.
void Fade::update(double t) { m_target->setOpacity(lerpOpacity(m_from, m_to, std::min(t, 1.0))); }

void JumpBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_from = target->getPosition();
}

void JumpBy::update(double t)
{
    if (t >= 1.0) {
        m_target->setPosition(m_from + m_by);
        return;
    }
    double phase = std::fmod(t * m_jumps, 1.0);
    // A parabola that is 0 at both ends of a hop and the full height in its middle: with 2 jumps,
    // t = 0.25 gives phase 0.5.
    float lift = float(m_height * 4 * phase * (1 - phase));
    Vec2 base = lerp(m_from, m_from + m_by, t);
    m_target->setPosition(base.x, base.y + lift);
}

void JumpTo::startWithTarget(Node* target)
{
    JumpBy::startWithTarget(target);
    // Needs m_from, which the base call has just recorded.
    m_by = m_to - m_from;
}

void BezierTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_from = target->getPosition();
}

void BezierTo::update(double t)
{
    if (t >= 1.0) {
        m_target->setPosition(m_end);
        return;
    }
    auto cubic = [t](float a, float b, float c, float d) {
        // The four cubic Bernstein weights; at t = 0.5 they are 1/8, 3/8, 3/8 and 1/8.
        double u = 1 - t;
        return float(u * u * u * a + 3 * u * u * t * b + 3 * u * t * t * c + t * t * t * d);
    };
    m_target->setPosition(cubic(m_from.x, m_c1.x, m_c2.x, m_end.x), cubic(m_from.y, m_c1.y, m_c2.y, m_end.y));
}

} // namespace engine
