/*
 * Drives the frame loop and owns what it runs: the scenes, scheduler, actions, event dispatcher,
 * clock and random source. step() is the one place where time moves; advance() and stepFrames()
 * only repeat it. Requests that arrive between or during frames are parked (a scene in m_next,
 * functions in m_queue) and picked up at fixed points of a step. Only the queue is guarded by a
 * mutex. Changes to the frame size, design size or rule end in updateResolution(), which derives
 * the visible and window sizes.
 */
#include "engine/base/Director.h"

#include "engine/platform/Application.h"
#include "engine/platform/AudioEngine.h"
#include "engine/network/HttpClient.h"
#include "engine/platform/UserDefault.h"
#include "engine/nodes/Scene.h"

#include <algorithm>
#include <cmath>

namespace engine {

Director& Director::instance()
{
    // Never destroyed: nodes held by other statics may still die after main returns.
    static Director* director = new Director;
    return *director;
}

Director::Director()
{
    // The setters ignore null, so with these two defaults in place getWallClock() and getRandom()
    // have an object to return from the start.
    setWallClock(std::make_shared<ManualWallClock>());
    setRandomSource(std::make_shared<SeededRandom>());
}

void Director::reset()
{
    // The scene is moved out first, so getRunningScene() is already null while the old tree exits.
    // The scheduler, actions and listeners are cleared after that, which also drops anything the
    // exit and cleanup handlers register.
    auto old = std::move(m_running);
    m_next.reset();
    if (old) {
        old->exitTree();
        old->cleanupTree();
    }
    old.reset();
    m_scheduler.clear();
    m_actions.clear();
    m_events.reset();
    Application::instance().reset();
    AudioEngine::instance().reset();
    HttpClient::instance().abandonAll();
    {
        std::lock_guard lock(m_queueMutex);
        m_queue.clear();
    }
    m_frame = 0;
    m_totalTime = 0;
    m_ended = false;
    m_exitStatus = 0;
    m_rule = nullptr;
    m_frameSize = kDefaultDesignSize;
    m_designSize = kDefaultDesignSize;
    m_policy = ResolutionPolicy::FixedHeight;
    // Needs the default sizes and policy and the cleared rule from the lines above.
    updateResolution();
    setWallClock(std::make_shared<ManualWallClock>());
    setRandomSource(std::make_shared<SeededRandom>());
}

// --- frame loop ---

void Director::step(double dt)
{
    // Tested only on entry: when end() is called within a frame, the remaining phases of that
    // frame still run.
    if (m_ended)
        return;
    // A negative dt counts as 0; the frame is still counted and its phases run.
    dt = std::max(0.0, dt);
    ++m_frame;
    m_totalTime += dt;
    m_scheduler.beginFrame(m_frame);
    m_actions.beginFrame(m_frame);
    m_wallClock->onFrame(dt);

    applyPendingScene();
    runHooks(FramePhase::SceneSwitch, dt);
    runHooks(FramePhase::Completions, dt);
    runMainThreadQueue();
    m_actions.update(dt);
    runHooks(FramePhase::Actions, dt);
    runHooks(FramePhase::Timelines, dt);
    m_scheduler.runUpdates(dt);
    runHooks(FramePhase::Updates, dt);
    m_scheduler.runTimers(dt);
    runHooks(FramePhase::Timers, dt);
    runHooks(FramePhase::Draw, dt);
}

void Director::advance(double seconds)
{
    if (seconds <= 0)
        return;
    // The small subtraction absorbs rounding: a quotient a hair above 6 still gives 6 frames,
    // while 0.11 s gives about 6.6 and so 7.
    stepFrames(int(std::ceil(seconds / kFrameInterval - 1e-6)));
}

void Director::stepFrames(int frames)
{
    for (int i = 0; i < frames && !m_ended; ++i)
        step(kFrameInterval);
}

void Director::runOnMainThread(std::function<void()> fn)
{
    if (!fn)
        return;
    std::lock_guard lock(m_queueMutex);
    m_queue.push_back(std::move(fn));
}

size_t Director::pendingMainThreadCount() const
{
    std::lock_guard lock(m_queueMutex);
    return m_queue.size();
}

void Director::runMainThreadQueue()
{
    // What these functions queue runs next frame.
    std::vector<std::function<void()>> batch;
    {
        // The lock covers only the swap. The functions run without it, because one that calls
        // runOnMainThread() would otherwise block on a mutex its own thread holds.
        std::lock_guard lock(m_queueMutex);
        batch.swap(m_queue);
    }
    for (auto& fn : batch)
        fn();
}

FrameHook Director::addFrameHook(FramePhase phase, std::function<void(double)> fn)
{
    // Ids start at 1, which leaves 0 to mean a handle that holds no hook.
    uint64_t id = m_nextHookId++;
    m_hooks.push_back({id, phase, std::move(fn)});
    return FrameHook(id);
}

void Director::runHooks(FramePhase phase, double dt)
{
    // Index walk: hooks may add or remove hooks.
    for (size_t i = 0; i < m_hooks.size(); ++i) {
        if (m_hooks[i].phase != phase || !m_hooks[i].fn)
            continue;
        // Called through a copy: the hook may remove itself or add another, and either can destroy
        // or move the stored function while it runs.
        auto fn = m_hooks[i].fn;
        fn(dt);
    }
}

void Director::removeHook(uint64_t id)
{
    std::erase_if(m_hooks, [id](const Hook& h) { return h.id == id; });
}

FrameHook& FrameHook::operator=(FrameHook&& o) noexcept
{
    if (this != &o) {
        // Drops the hook this handle held before taking over the other one.
        reset();
        m_id = o.m_id;
        // Without this the source's destructor would remove the hook that was just handed over.
        o.m_id = 0;
    }
    return *this;
}

void FrameHook::reset()
{
    if (m_id)
        Director::instance().removeHook(m_id);
    m_id = 0;
}

// --- scenes ---

void Director::runWithScene(std::shared_ptr<Scene> scene)
{
    if (!scene)
        return;
    if (m_running) {
        replaceScene(std::move(scene));
        return;
    }
    m_running = std::move(scene);
    m_running->enterTree();
}

void Director::replaceScene(std::shared_ptr<Scene> scene)
{
    // Asking for the scene already running changes nothing, not even a replacement that is
    // pending. Otherwise the last call before the next frame wins, and a scene it displaces is
    // never entered.
    if (!scene || scene == m_running)
        return;
    m_next = std::move(scene);
}

void Director::applyPendingScene()
{
    if (!m_next)
        return;
    // The new scene is the running one before the old tree exits, so exit handlers see it through
    // getRunningScene(). The old scene's reference is let go before the new one enters. m_next is
    // empty by then, so a replaceScene() from an enter handler waits for the next frame.
    auto old = std::move(m_running);
    m_running = std::move(m_next);
    if (old) {
        old->exitTree();
        old->cleanupTree();
        old.reset();
    }
    m_running->enterTree();
}

// --- end ---

void Director::end(int status)
{
    UserDefault::instance().flush();
    m_ended = true;
    m_exitStatus = status;
}

// --- resolution ---

void Director::setFrameSize(Size frame)
{
    // Sizes stay above zero because updateResolution() divides by them.
    if (frame.width <= 0 || frame.height <= 0)
        return;
    m_frameSize = frame;
    updateResolution();
}

void Director::setDesignResolutionSize(Size design, ResolutionPolicy policy)
{
    if (design.width <= 0 || design.height <= 0)
        return;
    m_designSize = design;
    m_policy = policy;
    updateResolution();
}

void Director::setResolutionRule(std::function<std::optional<ResolutionPolicy>(Size)> rule)
{
    m_rule = std::move(rule);
    updateResolution();
}

void Director::updateResolution()
{
    ResolutionPolicy policy = m_policy;
    if (m_rule)
        policy = m_rule(m_frameSize).value_or(m_policy);
    float sx = m_frameSize.width / m_designSize.width;
    float sy = m_frameSize.height / m_designSize.height;
    m_visibleOrigin = {};
    switch (policy) {
    case ResolutionPolicy::ExactFit:
    case ResolutionPolicy::ShowAll:
        m_visibleSize = m_winSize = m_designSize;
        break;
    case ResolutionPolicy::NoBorder: {
        // The larger scale fills the frame and crops the design: a 1000x500 design in a 1000x1000
        // frame has scales 1 and 2, so 500x500 is visible from (250, 0).
        float s = std::max(sx, sy);
        m_winSize = m_designSize;
        m_visibleSize = {m_frameSize.width / s, m_frameSize.height / s};
        m_visibleOrigin = {(m_designSize.width - m_visibleSize.width) / 2,
                           (m_designSize.height - m_visibleSize.height) / 2};
        break;
    }
    case ResolutionPolicy::FixedHeight:
        // The design height stays and the width follows the frame: 1920x1080 with the design
        // 1364x768 gives a scale of 1.40625 and a size of about 1365.3x768.
        m_visibleSize = m_winSize = {m_frameSize.width / sy, m_designSize.height};
        break;
    case ResolutionPolicy::FixedWidth:
        m_visibleSize = m_winSize = {m_designSize.width, m_frameSize.height / sx};
        break;
    }
}

// --- services ---

void Director::setWallClock(std::shared_ptr<WallClock> clock)
{
    if (!clock)
        return;
    // A plain pointer into the object m_wallClock owns, so both are set together; it must be read
    // before the move empties clock.
    m_manualClock = dynamic_cast<ManualWallClock*>(clock.get());
    m_wallClock = std::move(clock);
}

void Director::setRandomSource(std::shared_ptr<RandomSource> random)
{
    if (random)
        m_random = std::move(random);
}

void Director::forgetNode(Node& node)
{
    m_scheduler.unscheduleAllFor(node);
    m_actions.removeAllActionsFrom(node);
    m_events.removeListenersFor(node);
}

void Director::stopAllFor(Node& node)
{
    // Listeners stay registered here, unlike in forgetNode().
    m_scheduler.unscheduleAllFor(node);
    m_actions.removeAllActionsFrom(node);
}

} // namespace engine
