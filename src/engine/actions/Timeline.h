#pragma once
#include "engine/actions/Action.h"
#include "engine/actions/TimelineDesc.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

// A timeline animation read from a layout file: a play head over frames 0..length at the file's
// frame rate, named frame ranges, frame events and property keyframes. It stands still until
// played. Wherever the play head lands (playing, a jump, a pause at a frame), the keyframed
// properties of the animated nodes take their values at that frame.
//
// It runs as an action of its node (so it pauses while the node is detached and ends at the
// node's cleanup) and never finishes by itself. A node's embedded timeline is the one whose tag
// equals the node's tag.
class Timeline : public Action {
public:
    using FrameEventCallback = std::function<void(const std::string& eventName)>;
    using LastFrameCallback = std::function<void()>;

    explicit Timeline(std::shared_ptr<const TimelineDesc> desc);
    static std::shared_ptr<Timeline> create(std::shared_ptr<const TimelineDesc> desc);

    // A fresh timeline of the same file, standing at frame 0.
    std::shared_ptr<Timeline> cloneTimeline() const;

    // The node's embedded timeline, or null.
    static std::shared_ptr<Timeline> embeddedIn(const Node& node);
    // Runs `timeline` on the node as its embedded timeline (tagged with the node's tag).
    static void embed(Node& node, std::shared_ptr<Timeline> timeline);

    // Plays from `startFrame` to the last frame, once or looping.
    void gotoFrameAndPlay(int startFrame, bool loop = false);
    void gotoFrameAndPlay(int startFrame, int endFrame, bool loop);
    // Plays a named range; false (and no change) when the file has no such range.
    bool play(std::string_view rangeName, bool loop);
    void gotoFrameAndPause(int frame);
    void pause();
    void resume();
    // Stops where the play head stands.
    void stop() override { pause(); }
    bool isPlaying() const { return m_playing; }
    bool isLooping() const { return m_loop; }

    void setTimeSpeed(float speed) { m_speed = speed; }
    float getTimeSpeed() const { return m_speed; }

    int getCurrentFrame() const { return static_cast<int>(m_head); }
    int getStartFrame() const { return m_start; }
    int getEndFrame() const { return m_end; }
    int getLastFrame() const { return m_desc->length; }
    float getFrameRate() const { return m_desc->fps; }
    bool hasRange(std::string_view name) const;
    const TimelineDesc& desc() const { return *m_desc; }

    // Called with an event's name each time the play head passes its frame, in every loop.
    void setFrameEventCallback(FrameEventCallback cb) { m_onFrameEvent = std::move(cb); }
    void clearFrameEventCallback() { m_onFrameEvent = nullptr; }
    // Called each time the play head reaches the range's last frame.
    void setLastFrameCallback(LastFrameCallback cb) { m_onLastFrame = std::move(cb); }
    void clearLastFrameCallback() { m_onLastFrame = nullptr; }

    // Moves the play head by dt seconds (times the speed).
    void advance(double dt);

    // Action
    void startWithTarget(Node* target) override { m_target = target; } // keeps the play state
    void step(double dt) override { advance(dt); }
    void update(double) override {}
    bool isDone() const override { return false; }
    double getDuration() const override { return m_desc->length / m_desc->fps; }
    ActionPtr clone() const override { return cloneTimeline(); }

private:
    void start(int from, int to, bool loop);
    void moveHead(double dt);
    // Sets the tracked properties to their values at the play head.
    void applyTracks();
    // Fires the events in (from, to], or [from, to] for the first stretch after a start.
    bool fireEvents(double from, double to, uint64_t generation);

    std::shared_ptr<const TimelineDesc> m_desc;
    double m_head = 0;
    int m_start = 0;
    int m_end = 0;
    float m_speed = 1;
    bool m_playing = false;
    bool m_loop = false;
    bool m_startFramePending = false;
    uint64_t m_generation = 0; // bumped by every play, pause or jump, so callbacks can redirect the head
    FrameEventCallback m_onFrameEvent;
    LastFrameCallback m_onLastFrame;
};

} // namespace engine
