/*
 * Plays a keyframed description on a node. Each advance moves the play head, fires the frame
 * events and last-frame callback it passes, then writes the track values for the resulting frame.
 * Callbacks may control the timeline they come from, so the control methods bump m_generation, and
 * a step in progress gives up when it sees the number change. The description is const and shared
 * between copies.
 */
#include "engine/actions/Timeline.h"

#include "engine/nodes/Node.h"

#include <algorithm>
#include <cmath>

namespace engine {

// A null description is replaced by an empty one, so the other methods can use m_desc unchecked.
Timeline::Timeline(std::shared_ptr<const TimelineDesc> desc)
    : m_desc(desc ? std::move(desc) : std::make_shared<const TimelineDesc>())
{
    m_end = m_desc->length;
}

std::shared_ptr<Timeline> Timeline::create(std::shared_ptr<const TimelineDesc> desc)
{
    return std::make_shared<Timeline>(std::move(desc));
}

std::shared_ptr<Timeline> Timeline::embeddedIn(const Node& node)
{
    // The link is the node's own tag, so changing that tag after embed() loses it. An action of
    // another kind under the tag gives null.
    return std::dynamic_pointer_cast<Timeline>(node.getActionByTag(node.getTag()));
}

void Timeline::embed(Node& node, std::shared_ptr<Timeline> timeline)
{
    if (!timeline)
        return;
    timeline->setTag(node.getTag());
    node.runAction(std::move(timeline));
}

std::shared_ptr<Timeline> Timeline::cloneTimeline() const
{
    auto copy = create(m_desc);
    // Only the description and speed carry over; range, play position and callbacks start out
    // fresh.
    copy->m_speed = m_speed;
    return copy;
}

void Timeline::start(int from, int to, bool loop)
{
    int last = m_desc->length;
    m_start = std::clamp(from, 0, last);
    // The end is never before the start: with length 60, a range of 50 to 20 becomes 50 to 50.
    m_end = std::clamp(to, m_start, last);
    m_head = m_start;
    m_loop = loop;
    m_playing = true;
    // Lets an event on the start frame itself fire, which the usual test in fireEvents would leave
    // out.
    m_startFramePending = true;
    ++m_generation;
    applyTracks();
}

void Timeline::gotoFrameAndPlay(int startFrame, bool loop)
{
    start(startFrame, m_desc->length, loop);
}

void Timeline::gotoFrameAndPlay(int startFrame, int endFrame, bool loop)
{
    start(startFrame, endFrame, loop);
}

bool Timeline::play(std::string_view rangeName, bool loop)
{
    for (const TimelineRange& r : m_desc->ranges) {
        if (r.name == rangeName) {
            start(r.from, r.to, loop);
            return true;
        }
    }
    return false;
}

bool Timeline::hasRange(std::string_view name) const
{
    return std::any_of(m_desc->ranges.begin(), m_desc->ranges.end(),
                       [&](const TimelineRange& r) { return r.name == name; });
}

void Timeline::gotoFrameAndPause(int frame)
{
    // The range set earlier stays, so a later resume() plays on from here to the old end.
    m_head = std::clamp(frame, 0, m_desc->length);
    m_playing = false;
    ++m_generation;
    applyTracks();
}

void Timeline::pause()
{
    m_playing = false;
    ++m_generation;
}

void Timeline::resume()
{
    // At the end of a range that does not loop there is nothing left to play, so it stays paused.
    if (m_head < m_end || m_loop)
        m_playing = true;
    ++m_generation;
}

bool Timeline::fireEvents(double from, double to, uint64_t generation)
{
    // A step covers the frames after from up to and including to, so no event fires twice. Going
    // from 0 to 2.5 after a start fires frames 0, 1 and 2; going on to 5 fires 3, 4 and 5.
    bool inclusive = m_startFramePending;
    m_startFramePending = false;
    if (!m_onFrameEvent)
        return true;
    for (const TimelineEvent& e : m_desc->events) {
        // Stopping here relies on the events being sorted by frame.
        if (e.frame > to)
            break;
        bool passed = inclusive ? e.frame >= from : e.frame > from;
        if (!passed)
            continue;
        auto cb = m_onFrameEvent; // the callback may replace itself
        cb(e.name);
        if (generation != m_generation)
            return false; // the callback replayed, paused or jumped this timeline
    }
    return true;
}

void Timeline::advance(double dt)
{
    if (!m_playing || dt <= 0 || m_speed <= 0)
        return;
    auto keepAlive = shared_from_this(); // a callback may drop the last holder
    moveHead(dt);
    applyTracks();
}

void Timeline::moveHead(double dt)
{
    const uint64_t generation = m_generation;
    // The head is in fractional frames: 0.1 seconds at 60 fps and speed 1 move it by 6.
    double target = m_head + dt * m_desc->fps * m_speed;
    // A step covers at most this many passes of a loop with their events; beyond that (a huge
    // step or speed) the play head only lands where it would.
    constexpr int kMaxPassesPerStep = 1000;
    int passes = 0;
    while (true) {
        if (target < m_end) {
            double from = m_head;
            // Moved before the events fire, so a jump made by a callback is not overwritten.
            m_head = target;
            fireEvents(from, target, generation);
            return;
        }
        double from = m_head;
        m_head = m_end;
        if (!fireEvents(from, m_end, generation))
            return;
        // Cleared before the callback, so that a replay started from it stays in force.
        if (!m_loop)
            m_playing = false;
        if (m_onLastFrame) {
            auto cb = m_onLastFrame;
            cb();
            if (generation != m_generation)
                return;
        }
        if (!m_loop || m_end == m_start)
            return; // a one-frame loop passes its frame once per step
        // With a loop over 0 to 10 and the head at 8, a target of 13 first finishes 8 to 10, then
        // continues from 0 to 3, start frame included.
        target = m_start + (target - m_end);
        if (++passes >= kMaxPassesPerStep)
            target = m_start + std::fmod(target - m_start, double(m_end - m_start));
        m_head = m_start;
        m_startFramePending = true;
    }
}

namespace {

// The track's value at `frame`, into out[0..2].
void valueAt(const TimelineTrack& track, double frame, float out[3])
{
    const auto& keys = track.keys;
    // Finds the first key after the frame, which needs keys sorted by frame. Before the first or
    // after the last key, that key's value holds.
    auto next = std::upper_bound(keys.begin(), keys.end(), frame,
                                 [](double f, const TimelineTrack::Key& k) { return f < k.frame; });
    if (next == keys.begin() || next == keys.end()) {
        const auto& k = next == keys.begin() ? keys.front() : keys.back();
        std::copy_n(k.value, 3, out);
        return;
    }
    const auto& a = *(next - 1);
    const auto& b = *next;
    const bool step = track.property == TimelineTrack::Property::Visible;
    // Visibility keeps the earlier key's value until the next key. Other properties blend: keys of
    // 0 at frame 10 and 100 at frame 20 give 50 at 15. The keys' frames differ, as a is at or
    // before the frame and b after it.
    const float t = step ? 0 : float((frame - a.frame) / double(b.frame - a.frame));
    for (int i = 0; i < 3; ++i)
        out[i] = a.value[i] + (b.value[i] - a.value[i]) * t;
}

uint8_t byte(float v)
{
    return uint8_t(std::clamp(std::lround(v), 0L, 255L));
}

} // namespace

void Timeline::applyTracks()
{
    if (!m_target || m_desc->tracks.empty())
        return;
    // Values change from whole frame to whole frame, as the file's frames are drawn; the same
    // frame looks the same on every pass of a loop. (The margin absorbs the rounding of summed steps.)
    const double frame = std::floor(m_head + 1e-6);
    for (const TimelineTrack& track : m_desc->tracks) {
        if (track.keys.empty())
            continue;
        Node* node = m_target;
        // An empty name or the target's own name means the target; other names are looked up among
        // its descendants on each call, and a track without a match is skipped.
        if (!track.node.empty() && track.node != m_target->getName()) {
            NodePtr found = m_target->findDescendantByName(track.node);
            node = found.get();
        }
        if (!node)
            continue;
        float v[3];
        valueAt(track, frame, v);
        switch (track.property) {
        case TimelineTrack::Property::Position: node->setPosition(v[0], v[1]); break;
        case TimelineTrack::Property::Scale: node->setScale(v[0], v[1]); break;
        case TimelineTrack::Property::Rotation: node->setRotation(v[0]); break;
        case TimelineTrack::Property::Opacity: node->setOpacity(byte(v[0])); break;
        case TimelineTrack::Property::Visible: node->setVisible(v[0] >= 0.5f); break;
        case TimelineTrack::Property::Color: node->setColor({byte(v[0]), byte(v[1]), byte(v[2])}); break;
        }
    }
}

} // namespace engine
