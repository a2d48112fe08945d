/*
 * Keeps where a touch began, where it was and where it is, so getDelta covers just the latest move
 * and is zero before the first.
 */
#pragma once
#include "engine/base/Vec2.h"

namespace engine {

// One finger on the screen, in scene coordinates.
class Touch {
public:
    Touch(int id, Vec2 start) : m_id(id), m_start(start), m_previous(start), m_location(start) {}

    int getId() const { return m_id; }
    Vec2 getLocation() const { return m_location; }
    Vec2 getPreviousLocation() const { return m_previous; }
    Vec2 getStartLocation() const { return m_start; }
    Vec2 getDelta() const { return m_location - m_previous; }

    void moveTo(Vec2 p)
    {
        // Saved before the overwrite, or the delta would be lost.
        m_previous = m_location;
        m_location = p;
    }

private:
    int m_id;
    Vec2 m_start, m_previous, m_location;
};

} // namespace engine
