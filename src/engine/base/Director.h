#pragma once
#include "engine/actions/ActionManager.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/RandomSource.h"
#include "engine/base/Scheduler.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "engine/base/WallClock.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace engine {

class Node;
class Scene;

enum class ResolutionPolicy { ExactFit, NoBorder, ShowAll, FixedHeight, FixedWidth };

// The phases of one frame, in the order step() runs them.
enum class FramePhase {
    SceneSwitch,  // the pending scene replacement
    Completions,  // pollers (HTTP), then the queued main-thread functions
    Actions,
    Timelines,
    Updates,      // per-node update(dt)
    Timers,       // node timers, then global timers
    Draw,         // pixel builds only
};

class FrameHook;

// Runs the one main thread: the running scene, the frame loop, the scheduler, the queue of
// functions posted to the main thread, and the screen's resolution. Headless: nothing happens
// unless a frame is stepped; tests step it, the app drives it from a real clock.
//
// One frame, step(dt): replace the scene if one is pending; run pollers and the queued
// main-thread functions; actions; timelines; per-node updates; node timers, then global ones;
// draw hooks. Work started during a frame runs first in the next one.
class Director {
public:
    static constexpr double kFrameInterval = 1.0 / 60.0;
    static constexpr Size kDefaultDesignSize{1364, 768};

    static Director& instance();

    // Back to a fresh state (tests): the running scene is exited and dropped, every timer,
    // action, listener and queued function is cleared, and the screen, clock, random source,
    // application (platform, hooks) and audio are reset. Frame hooks stay.
    void reset();

    // --- frame loop ---
    void step(double dt);
    // Whole frames of kFrameInterval covering at least `seconds`.
    void advance(double seconds);
    void stepFrames(int frames);
    uint64_t getFrameCount() const { return m_frame; }
    // Seconds of loop time stepped so far.
    double getTotalTime() const { return m_totalTime; }

    // Queues fn for the main thread; it runs in the Completions phase of the next frame, after
    // what was queued before it. Safe to call from any thread.
    void runOnMainThread(std::function<void()> fn);
    size_t pendingMainThreadCount() const;

    // Extra work in a phase of every frame (timelines, HTTP polling, drawing). The hook lives as
    // long as the returned handle.
    [[nodiscard]] FrameHook addFrameHook(FramePhase phase, std::function<void(double dt)> fn);

    // --- scenes ---
    // Starts the first scene at once; with a scene running it behaves as replaceScene.
    void runWithScene(std::shared_ptr<Scene> scene);
    // The switch happens at the start of the next frame; until then the old scene stays the
    // running one. The old tree gets exit and cleanup and is released; the new one enters.
    void replaceScene(std::shared_ptr<Scene> scene);
    std::shared_ptr<Scene> getRunningScene() const { return m_running; }
    bool hasPendingScene() const { return m_next != nullptr; }

    // --- end of process ---
    // Writes the user defaults, records the status and stops the loop: further steps do nothing.
    void end(int status = 0);
    bool hasEnded() const { return m_ended; }
    int getExitStatus() const { return m_exitStatus; }

    // --- resolution ---
    void setFrameSize(Size frame);
    Size getFrameSize() const { return m_frameSize; }
    void setDesignResolutionSize(Size design, ResolutionPolicy policy);
    Size getDesignResolutionSize() const { return m_designSize; }
    ResolutionPolicy getResolutionPolicy() const { return m_policy; }
    // Called with the frame size whenever the resolution is worked out; a policy it returns
    // overrides the design policy, nothing keeps it.
    void setResolutionRule(std::function<std::optional<ResolutionPolicy>(Size frame)> rule);
    Size getVisibleSize() const { return m_visibleSize; }
    Vec2 getVisibleOrigin() const { return m_visibleOrigin; }
    // The frame-rate overlay does not exist headless; the setting is kept and ignored.
    void setDisplayStats(bool on) { m_displayStats = on; }
    bool isDisplayStats() const { return m_displayStats; }
    // The size scenes are laid out in (the visible size for the fixed-edge policies).
    Size getWinSize() const { return m_winSize; }

    // --- services ---
    Scheduler& getScheduler() { return m_scheduler; }
    ActionManager& getActionManager() { return m_actions; }
    EventDispatcher& getEventDispatcher() { return m_events; }
    WallClock& getWallClock() { return *m_wallClock; }
    void setWallClock(std::shared_ptr<WallClock> clock);
    // The manual clock installed by default (null once another clock is set).
    ManualWallClock* getManualWallClock() { return m_manualClock; }
    RandomSource& getRandom() { return *m_random; }
    void setRandomSource(std::shared_ptr<RandomSource> random);

    // Node bookkeeping: a dying node and a cleaned-up node drop their registrations.
    void forgetNode(Node& node);
    void stopAllFor(Node& node);

private:
    friend class FrameHook;
    struct Hook {
        uint64_t id;
        FramePhase phase;
        std::function<void(double)> fn;
    };

    Director();
    void applyPendingScene();
    void runMainThreadQueue();
    void runHooks(FramePhase phase, double dt);
    void removeHook(uint64_t id);
    void updateResolution();

    Scheduler m_scheduler;
    ActionManager m_actions;
    EventDispatcher m_events;
    std::shared_ptr<WallClock> m_wallClock;
    ManualWallClock* m_manualClock = nullptr;
    std::shared_ptr<RandomSource> m_random;

    std::shared_ptr<Scene> m_running;
    std::shared_ptr<Scene> m_next;

    mutable std::mutex m_queueMutex;
    std::vector<std::function<void()>> m_queue;
    std::vector<Hook> m_hooks;
    uint64_t m_nextHookId = 1;

    uint64_t m_frame = 0;
    double m_totalTime = 0;
    bool m_ended = false;
    int m_exitStatus = 0;

    Size m_frameSize = kDefaultDesignSize;
    Size m_designSize = kDefaultDesignSize;
    ResolutionPolicy m_policy = ResolutionPolicy::FixedHeight;
    std::function<std::optional<ResolutionPolicy>(Size)> m_rule;
    Size m_visibleSize = kDefaultDesignSize;
    Vec2 m_visibleOrigin;
    Size m_winSize = kDefaultDesignSize;
    bool m_displayStats = false;
};

// Keeps a frame hook registered while it lives.
class FrameHook {
public:
    FrameHook() = default;
    FrameHook(FrameHook&& o) noexcept : m_id(o.m_id) { o.m_id = 0; }
    FrameHook& operator=(FrameHook&& o) noexcept;
    FrameHook(const FrameHook&) = delete;
    FrameHook& operator=(const FrameHook&) = delete;
    ~FrameHook() { reset(); }
    void reset();

private:
    friend class Director;
    explicit FrameHook(uint64_t id) : m_id(id) {}
    uint64_t m_id = 0;
};

} // namespace engine
