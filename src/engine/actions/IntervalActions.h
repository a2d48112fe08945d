/*
 * Declares the timed actions that change a node's position, scale, rotation or opacity, plus a
 * plain delay. The move, scale and rotate kinds share one scheme: the absolute class records the
 * start value and asks a virtual endFrom for the end, and the relative class overrides only that.
 * Fades and jumps share a base class in a similar way. A clone is built from the original
 * parameters, so it takes its start value afresh from the node it is started on.
 */
#pragma once
#include "engine/actions/Action.h"
#include "engine/base/Vec2.h"

#include <cstdint>

namespace engine {

// Interval actions on a node's transform and look. Each ends exactly on its end value; the
// "By" kinds work out their end value from the node's value at start.

class MoveTo : public ActionInterval {
public:
    MoveTo(double d, Vec2 to) : ActionInterval(d), m_to(to) {}
    static std::shared_ptr<MoveTo> create(double d, Vec2 to) { return std::make_shared<MoveTo>(d, to); }
    void startWithTarget(Node* target) override;
    void update(double t) override;
    ActionPtr clone() const override { return create(getDuration(), m_to); }

protected:
    // Called once per start, from startWithTarget; the default ignores the start position.
    virtual Vec2 endFrom(Vec2 /*start*/) const { return m_to; }

private:
    // m_from and m_end are filled in at start and mean nothing before it.
    Vec2 m_to, m_from, m_end;
};

// Gives the base an empty target, which goes unused because endFrom is overridden. From (10, 5), a
// move by (3, 0) ends at (13, 5).
class MoveBy : public MoveTo {
public:
    MoveBy(double d, Vec2 by) : MoveTo(d, {}), m_by(by) {}
    static std::shared_ptr<MoveBy> create(double d, Vec2 by) { return std::make_shared<MoveBy>(d, by); }
    // Has to be overridden along with endFrom, as the inherited version would build a MoveTo.
    ActionPtr clone() const override { return create(getDuration(), m_by); }

protected:
    Vec2 endFrom(Vec2 start) const override { return start + m_by; }

private:
    Vec2 m_by;
};

// Scale to a uniform value, or to x and y apart.
class ScaleTo : public ActionInterval {
public:
    ScaleTo(double d, float sx, float sy) : ActionInterval(d), m_x(sx), m_y(sy) {}
    // The uniform form stores the same factor for both axes, so clone() can use the two-factor
    // form for either.
    static std::shared_ptr<ScaleTo> create(double d, float s) { return std::make_shared<ScaleTo>(d, s, s); }
    static std::shared_ptr<ScaleTo> create(double d, float sx, float sy)
    {
        return std::make_shared<ScaleTo>(d, sx, sy);
    }
    void startWithTarget(Node* target) override;
    void update(double t) override;
    ActionPtr clone() const override { return create(getDuration(), m_x, m_y); }

protected:
    // The x and y factors of the action: end values here, multipliers for ScaleBy.
    float m_x, m_y;
    virtual Vec2 endFrom(Vec2 /*start*/) const { return {m_x, m_y}; }

private:
    Vec2 m_from, m_end;
};

// Multiplies the scale found at start: 2 scaled by 1.5 ends at 3. An axis that starts at 0 stays
// at 0.
class ScaleBy : public ScaleTo {
public:
    using ScaleTo::ScaleTo;
    static std::shared_ptr<ScaleBy> create(double d, float s) { return std::make_shared<ScaleBy>(d, s, s); }
    static std::shared_ptr<ScaleBy> create(double d, float sx, float sy)
    {
        return std::make_shared<ScaleBy>(d, sx, sy);
    }
    ActionPtr clone() const override { return create(getDuration(), m_x, m_y); }

protected:
    Vec2 endFrom(Vec2 start) const override { return {start.x * m_x, start.y * m_y}; }
};

// Rotation in degrees, clockwise; the angle is never wrapped.
class RotateTo : public ActionInterval {
public:
    RotateTo(double d, float deg) : ActionInterval(d), m_angle(deg) {}
    static std::shared_ptr<RotateTo> create(double d, float deg) { return std::make_shared<RotateTo>(d, deg); }
    void startWithTarget(Node* target) override;
    void update(double t) override;
    ActionPtr clone() const override { return create(getDuration(), m_angle); }

protected:
    // Kept unchanged by a run, so clone() can pass it on; the computed end angle lives in m_end.
    float m_angle; // the end angle here, the turn for RotateBy
    virtual float endFrom(float /*start*/) const { return m_angle; }

private:
    float m_from = 0, m_end = 0;
};

// Adds the turn to the starting angle: 350 turned by 20 runs up to 370, not to 10. Negative values
// turn the other way.
class RotateBy : public RotateTo {
public:
    using RotateTo::RotateTo;
    static std::shared_ptr<RotateBy> create(double d, float deg) { return std::make_shared<RotateBy>(d, deg); }
    ActionPtr clone() const override { return create(getDuration(), m_angle); }

protected:
    float endFrom(float start) const override { return start + m_angle; }
};

// Fades run from the node's opacity at start to 255 (in) or 0 (out).
class Fade : public ActionInterval {
public:
    // The start opacity is not a parameter, as it is read from the node at start. Cloning is left
    // to the subclasses.
    Fade(double d, uint8_t to) : ActionInterval(d), m_to(to) {}
    void startWithTarget(Node* target) override;
    void update(double t) override;

private:
    uint8_t m_to;
    uint8_t m_from = 0;
};

// A node already at 255 shows no change, so its opacity has to be lowered beforehand for a visible
// fade.
class FadeIn : public Fade {
public:
    explicit FadeIn(double d) : Fade(d, 255) {}
    static std::shared_ptr<FadeIn> create(double d) { return std::make_shared<FadeIn>(d); }
    ActionPtr clone() const override { return create(getDuration()); }
};

// Changes only the opacity; the node's visible flag is left as it was.
class FadeOut : public Fade {
public:
    explicit FadeOut(double d) : Fade(d, 0) {}
    static std::shared_ptr<FadeOut> create(double d) { return std::make_shared<FadeOut>(d); }
    ActionPtr clone() const override { return create(getDuration()); }
};

// Hops along a straight move: `jumps` arcs of the given height.
class JumpBy : public ActionInterval {
public:
    // A count below 1 becomes 1, so there is at least one arc.
    JumpBy(double d, Vec2 by, float height, int jumps)
        : ActionInterval(d), m_by(by), m_height(height), m_jumps(jumps > 0 ? jumps : 1)
    {
    }
    static std::shared_ptr<JumpBy> create(double d, Vec2 by, float height, int jumps)
    {
        return std::make_shared<JumpBy>(d, by, height, jumps);
    }
    void startWithTarget(Node* target) override;
    void update(double t) override;
    ActionPtr clone() const override { return create(getDuration(), m_by, m_height, m_jumps); }

protected:
    // Protected because JumpTo works out m_by at start; for JumpBy itself it is the fixed offset.
    Vec2 m_from, m_by;
    float m_height;
    int m_jumps;
};

// A jump to an absolute point, done by turning that point into an offset at start. The empty
// offset given to the base is a placeholder until then.
class JumpTo : public JumpBy {
public:
    JumpTo(double d, Vec2 to, float height, int jumps) : JumpBy(d, {}, height, jumps), m_to(to) {}
    static std::shared_ptr<JumpTo> create(double d, Vec2 to, float height, int jumps)
    {
        return std::make_shared<JumpTo>(d, to, height, jumps);
    }
    void startWithTarget(Node* target) override;
    // Passes m_to and not m_by, since the offset depends on where the original started.
    ActionPtr clone() const override { return create(getDuration(), m_to, m_height, m_jumps); }

private:
    Vec2 m_to;
};

// A cubic Bezier from the start position through two control points to the end point.
class BezierTo : public ActionInterval {
public:
    BezierTo(double d, Vec2 control1, Vec2 control2, Vec2 end)
        : ActionInterval(d), m_c1(control1), m_c2(control2), m_end(end)
    {
    }
    static std::shared_ptr<BezierTo> create(double d, Vec2 control1, Vec2 control2, Vec2 end)
    {
        return std::make_shared<BezierTo>(d, control1, control2, end);
    }
    void startWithTarget(Node* target) override;
    void update(double t) override;
    ActionPtr clone() const override { return create(getDuration(), m_c1, m_c2, m_end); }

private:
    // The control points and the end are positions in the same space as the node's position, not
    // offsets from the start; m_from is read at start.
    Vec2 m_from, m_c1, m_c2, m_end;
};

// Changes nothing on the node; its duration is what counts, for instance as a gap between members
// of a Sequence.
class DelayTime : public ActionInterval {
public:
    explicit DelayTime(double d) : ActionInterval(d) {}
    static std::shared_ptr<DelayTime> create(double d) { return std::make_shared<DelayTime>(d); }
    void update(double) override {}
    ActionPtr clone() const override { return create(getDuration()); }
};

} // namespace engine
