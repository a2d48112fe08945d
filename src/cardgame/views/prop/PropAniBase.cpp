/*
 * Builds a flying image and a hidden animation from the prop's name, then runs them in order: play
 * starts the flight, land follows when it arrives, and the timeline's callbacks lead to end, which
 * removes the node. A missing image or animation shortens the show but doesn't stop that chain.
 */
#include "cardgame/views/prop/PropAniBase.h"

#include "cardgame/Print.h"

#include "engine/actions/Actions.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/actions/Timeline.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/AudioEngine.h"

namespace TrelMoor {

PropAniBase::PropAniBase(InteractiveProp prop) : m_prop(std::move(prop)) { setName("PropAniBase"); }

std::shared_ptr<PropAniBase> PropAniBase::create(const InteractiveProp& prop)
{
    auto node = engine::makeNode<PropAniBase>(prop);
    node->build();
    return node;
}

engine::Vec2 PropAniBase::controlPoint(engine::Vec2 from, engine::Vec2 to)
{
    // Down from (100, 400) to (500, 100) gives (500, 400); up from (100, 100) to (500, 400) gives
    // (100, 400). At equal heights the point is the start itself, so the flight is a straight
    // line.
    return from.y > to.y ? engine::Vec2{to.x, from.y} : engine::Vec2{from.x, to.y};
}

std::string PropAniBase::imagePath(const std::string& strName) { return "TrelMoor/images/prop/" + strName + ".png"; }

std::string PropAniBase::animationPath(const std::string& strName)
{
    return "TrelMoor/animation/ani_prop/" + strName + "/" + strName + ".csb";
}

std::string PropAniBase::soundPath(const std::string& strName) { return "TrelMoor/sound/effect/" + strName + ".mp3"; }

void PropAniBase::build()
{
    m_image = engine::Sprite::create(imagePath(m_prop.strName));
    if (!m_image) {
        print("PropAniBase: no flying image for " + m_prop.strName);
        // An empty node takes the image's place, so play and land can use m_image without a null
        // test.
        m_image = engine::Node::create();
    }
    m_image->setVisible(false);
    addChild(m_image);
    m_animation = engine::LayoutLoader::load(animationPath(m_prop.strName));
    if (!m_animation) {
        print("PropAniBase: no animation for " + m_prop.strName + "; the prop only flies");
        return;
    }
    m_animation->setVisible(false);
    addChild(m_animation);
    m_timeline = engine::LayoutLoader::loadTimeline(animationPath(m_prop.strName));
    if (!m_timeline)
        return;
    m_animation->runAction(m_timeline);
    m_timeline->setFrameEventCallback([this](const std::string& name) { onFrameEvent(name); });
    // An animation without its end event still ends at its last frame.
    m_timeline->setLastFrameCallback([this] { end(); });
}

void PropAniBase::play(engine::Vec2 from, engine::Vec2 to)
{
    m_image->setPosition(from);
    m_image->setVisible(true);
    m_image->runAction(engine::Sequence::of(engine::BezierTo::create(kFlightSeconds, from, controlPoint(from, to), to),
                                            engine::CallFunc::create([this, to] { land(to); })));
}

void PropAniBase::land(engine::Vec2 to)
{
    m_image->setVisible(false);
    engine::AudioEngine::instance().playEffect(soundPath(m_prop.strName), false);
    // Without a timeline no callback would ever come, so the node has to end here or it would stay
    // in the parent.
    if (!m_animation || !m_timeline) {
        end();
        return;
    }
    m_animation->setPosition(to);
    // Played once, not looped, so that the last frame is reached.
    m_timeline->gotoFrameAndPlay(0, false);
}

void PropAniBase::onFrameEvent(const std::string& name)
{
    if (name == "event_start") {
        // The animation stays hidden until this event, even though its timeline is already
        // running.
        m_animation->setVisible(true);
    } else if (name == "event_end") {
        m_animation->setVisible(false);
        end();
    }
}

// On the next step, not from inside the running action.
void PropAniBase::end()
{
    // The end event and the last frame can both lead here; the flag lets just the first one start
    // the removal.
    if (m_ended)
        return;
    m_ended = true;
    runAction(engine::RemoveSelf::create());
}

} // namespace TrelMoor
