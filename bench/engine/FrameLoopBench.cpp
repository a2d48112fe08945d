// Frame-loop and event costs: a tick of a busy scene, and one custom event to many listeners.
#include "engine/actions/Actions.h"
#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Scene.h"

#include <benchmark/benchmark.h>

#include <vector>

using namespace engine;

namespace {

// 20 layers of 99 nodes each, plus the layers: 2,000 nodes under the scene.
std::vector<NodePtr> buildScene(const ScenePtr& scene)
{
    // Filled layer by layer, each layer followed by its 99 children, so indices 0, 100, 200 and so
    // on are the layers. The benchmarks rely on this flat order to spread their work over the
    // scene.
    std::vector<NodePtr> nodes;
    for (int l = 0; l < 20; ++l) {
        auto layer = Layer::create();
        scene->addChild(layer, l);
        nodes.push_back(layer);
        for (int i = 0; i < 99; ++i) {
            auto n = Node::create();
            n->setContentSize({40, 60});
            layer->addChild(n, i % 7, i);
            nodes.push_back(n);
        }
    }
    return nodes;
}

// The director is a shared instance, so it is reset before the scene is built and again at the
// end, keeping one benchmark's scene out of the next.
void BM_TickScene2000Nodes500Actions(benchmark::State& state)
{
    auto& director = Director::instance();
    director.reset();
    auto scene = Scene::create();
    director.runWithScene(scene);
    auto nodes = buildScene(scene);
    for (size_t i = 0; i < 500; ++i) {
        // The second move undoes the first, so a node repeats its path without drifting away.
        auto back = Sequence::of(MoveBy::create(0.5, {10, 5}), MoveBy::create(0.5, {-10, -5}));
        // A step of 4 reaches indices 0 to 1996, which gives each layer's group of 100 nodes 25
        // actions, one of them on the layer itself. Odd i move, even i scale.
        nodes[i * 4]->runAction(RepeatForever::create(i % 2 ? back : Sequence::of(ScaleTo::create(0.3, 1.2f),
                                                                                   ScaleTo::create(0.3, 1.0f))));
    }
    // One frame runs untimed, so first-frame work stays out of the measurement.
    director.stepFrames(1);
    for (auto _ : state)
        director.step(Director::kFrameInterval);
    state.counters["actions"] = double(director.getActionManager().getNumberOfRunningActions());
    director.reset();
}
BENCHMARK(BM_TickScene2000Nodes500Actions)->Unit(benchmark::kMicrosecond);

void BM_DispatchCustomEventTo1000Listeners(benchmark::State& state)
{
    auto& director = Director::instance();
    director.reset();
    auto scene = Scene::create();
    director.runWithScene(scene);
    auto nodes = buildScene(scene);
    auto& events = director.getEventDispatcher();
    long heard = 0;
    // Every second node listens, indices 0 to 1998, layers included. The handlers hold a reference
    // to the local counter, so they must not run after this function returns.
    for (size_t i = 0; i < 1000; ++i)
        events.addCustomListener("event_user_come", *nodes[i * 2], [&heard](EventCustom&) { ++heard; });
    for (auto _ : state)
        events.dispatchCustom("event_user_come");
    benchmark::DoNotOptimize(heard);
    director.reset();
}
BENCHMARK(BM_DispatchCustomEventTo1000Listeners)->Unit(benchmark::kMicrosecond);

} // namespace
