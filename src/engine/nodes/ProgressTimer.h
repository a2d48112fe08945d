#pragma once
#include "engine/nodes/Cloneable.h"
#include "engine/nodes/Sprite.h"

namespace engine {

// Shows a part of a sprite: a radial sweep or a bar, by a fractional percentage (0-100).
class ProgressTimer : public Node, public Cloneable {
protected:
    // Made through create() only.
    ProgressTimer() = default;

public:
    enum class Type { Radial, Bar };

    static std::shared_ptr<ProgressTimer> create(SpritePtr sprite);

    const SpritePtr& getSprite() const { return m_sprite; }
    void setType(Type t) { m_type = t; noteDrawChange(); }
    Type getType() const { return m_type; }
    // Clamped to 0-100.
    void setPercentage(float p);
    float getPercentage() const { return m_percentage; }
    void setReverseDirection(bool on) { m_reverse = on; noteDrawChange(); }
    bool isReverseDirection() const { return m_reverse; }
    void setMidpoint(Vec2 p) { m_midpoint = p; noteDrawChange(); }
    Vec2 getMidpoint() const { return m_midpoint; }

    NodePtr cloneSelf() const override;
    // Radial: the part swept clockwise from twelve o'clock round the midpoint (counter-clockwise
    // when reversed); bar: the part that grows from the midpoint's x to both sides.
    void draw(Renderer& renderer) override;

private:
    SpritePtr m_sprite;
    Type m_type = Type::Radial;
    float m_percentage = 0;
    bool m_reverse = false;
    Vec2 m_midpoint{0.5f, 0.5f};
};

} // namespace engine
