/*
 * Puts up and takes down the waiting overlay and reports how it ended. show() finishes the overlay
 * already up, keeps a new one in a static holder, adds it to the running scene if there is one,
 * and starts its time-out. Time-out, cancel and replacement meet in finish(), which takes effect
 * once per layer and leaves the callback to the host's queue.
 */
#include "host/WaitingLayer.h"

#include "engine/base/Director.h"
#include "engine/nodes/Scene.h"
#include "host/HostRuntime.h"
#include "host/HostEnums.h"

namespace host {
namespace {
// The global overlay; held here so it lives while shown, with or without a running scene.
std::shared_ptr<WaitingLayer>& shownLayer()
{
    engine::Director::instance(); // made first, so it outlives the held layer at exit
    static std::shared_ptr<WaitingLayer> layer;
    return layer;
}
} // namespace

WaitingLayer::WaitingLayer() { setName("WaitingLayer"); }
WaitingLayer::~WaitingLayer() = default;

std::shared_ptr<WaitingLayer> WaitingLayer::create() { return std::make_shared<WaitingLayer>(); }

std::shared_ptr<WaitingLayer> WaitingLayer::current() { return shownLayer(); }

void WaitingLayer::show(bool visible, bool cancellable, double timeoutSeconds, Callback callback)
{
    if (auto shown = current())
        shown->finish(WAITINGLAYER_RESULT_CLOSE);
    if (!visible)
        return;
    auto layer = create();
    shownLayer() = layer;
    if (auto scene = engine::Director::instance().getRunningScene())
        scene->addChild(layer, kZOrder);
    layer->start(cancellable, timeoutSeconds, std::move(callback));
}

void WaitingLayer::start(bool cancellable, double timeoutSeconds, Callback callback)
{
    cancellable_ = cancellable;
    timeout_ = timeoutSeconds > 0 ? timeoutSeconds : 0;
    callback_ = std::move(callback);
    if (timeout_ <= 0)
        return;
    auto& scheduler = engine::Director::instance().getScheduler();
    // A weak pointer, so the pending timer does not keep a dropped layer alive; if the layer is
    // gone, the time-out does nothing.
    std::weak_ptr<WaitingLayer> weak = std::static_pointer_cast<WaitingLayer>(self());
    auto id = scheduler.scheduleGlobalOnce(
        [weak](double) {
            if (auto layer = weak.lock())
                layer->finish(WAITINGLAYER_RESULT_TIMEOUT);
        },
        timeout_);
    timer_ = engine::GlobalTimer(scheduler, id);
}

bool WaitingLayer::cancel()
{
    if (!cancellable_ || isFinished())
        return false;
    finish(WAITINGLAYER_RESULT_CANCEL);
    return true;
}

void WaitingLayer::finish(int result)
{
    // The first result wins: a time-out after a cancel changes nothing and cannot run the callback
    // twice.
    if (isFinished())
        return;
    result_ = result;
    // Clearing the holder and leaving the parent may drop the other references, so this one keeps
    // the members usable below and the layer alive until the callback has run.
    auto keep = std::static_pointer_cast<WaitingLayer>(self());
    if (shownLayer() == keep)
        shownLayer().reset();
    timer_.cancel();
    removeFromParent();
    Callback callback = std::move(callback_);
    callback_ = nullptr;
    if (callback)
        HostRuntime::current().defer("WaitingLayer.result", [keep, callback] { callback(*keep); });
}

} // namespace host
