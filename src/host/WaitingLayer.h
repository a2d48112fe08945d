// The host's waiting spinner. WaitingLayer::show(true, ...) puts up the one global modal overlay,
// show(false) takes it down; create() gives a spinner node the caller places itself. The
// callback gets the layer, whose getResult() is WAITINGLAYER_RESULT_TIMEOUT when its time ran
// out, CANCEL when the user cancelled it, CLOSE when it was taken down (or replaced).
#pragma once

#include "engine/nodes/Layer.h"
#include "engine/base/Scheduler.h"

#include <functional>
#include <memory>

namespace host {

class WaitingLayer : public engine::Layer {
public:
    using Callback = std::function<void(WaitingLayer& layer)>;
    static constexpr int kZOrder = 20000;

    WaitingLayer();
    ~WaitingLayer() override;
    static std::shared_ptr<WaitingLayer> create();

    // visible: put up the global overlay (replacing one on show) or take it down.
    // timeoutSeconds 0 = no time-out.
    static void show(bool visible, bool cancellable = false, double timeoutSeconds = 0, Callback callback = {});
    // The global overlay on show, or none.
    static std::shared_ptr<WaitingLayer> current();

    int getResult() const { return result_; }
    bool isCancellable() const { return cancellable_; }
    double getTimeout() const { return timeout_; }
    bool isFinished() const { return result_ != 0; }

    // The user's cancel (back key or the cancel mark); ignored unless cancellable.
    bool cancel();
    // Ends the overlay with a result: it leaves the scene, then the callback gets it (later,
    // through the host's queue).
    void finish(int result);

private:
    void start(bool cancellable, double timeoutSeconds, Callback callback);

    int result_ = 0;
    bool cancellable_ = false;
    double timeout_ = 0;
    Callback callback_;
    engine::GlobalTimer timer_;
};

} // namespace host
