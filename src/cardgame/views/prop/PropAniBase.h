// One thrown interactive prop: its image flies from the thrower's seat to the target's along a
// curve, then the prop's own animation plays on the target with its sound, and the node removes
// itself when the animation says it is over.
#pragma once

#include "cardgame/config/PropConfig.h"

#include "engine/base/Vec2.h"
#include "engine/nodes/Node.h"

#include <memory>
#include <string>

namespace engine {
class Timeline;
}

namespace TrelMoor {

class PropAniBase : public engine::Node {
public:
    static constexpr double kFlightSeconds = 1;

    static std::shared_ptr<PropAniBase> create(const InteractiveProp& prop);

    // The second control point of the flight (the first is the start): a throw downwards goes
    // sideways at the thrower's height first, one upwards rises at the thrower's x first.
    static engine::Vec2 controlPoint(engine::Vec2 from, engine::Vec2 to);
    static std::string imagePath(const std::string& strName);
    static std::string animationPath(const std::string& strName);
    static std::string soundPath(const std::string& strName);

    // From and to are in the parent's coordinates.
    void play(engine::Vec2 from, engine::Vec2 to);

    const engine::NodePtr& flyingImage() const { return m_image; }
    const engine::NodePtr& animation() const { return m_animation; }

protected:
    explicit PropAniBase(InteractiveProp prop);

private:
    void build();
    void land(engine::Vec2 to);
    void onFrameEvent(const std::string& name);
    void end();

    InteractiveProp m_prop;
    engine::NodePtr m_image, m_animation;
    std::shared_ptr<engine::Timeline> m_timeline;
    bool m_ended = false;
};

} // namespace TrelMoor
