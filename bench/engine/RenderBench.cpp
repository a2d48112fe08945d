// Frames of a busy screen at the design resolution, drawn by the software renderer on one core:
// a full-screen background, 300 sprites (some rotated, scaled or faded), 50 labels and 4
// nine-slice panels. Drawn whole (with and without the quads kept from an earlier frame); kept
// between frames with nothing changed; and with one card flying over it.
#include "engine/nodes/Label.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/Texture2D.h"
#include "engine/render/Bitmap.h"
#include "engine/render/QuadCache.h"
#include "engine/render/Renderer.h"
#include "engine/render/RetainedFrame.h"

#include <benchmark/benchmark.h>

#include <random>

using namespace engine;

namespace {

TexturePtr picture(int w, int h, uint32_t seed, bool opaque)
{
    std::mt19937 rng(seed);
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    for (size_t i = 0; i < px.size(); i += 4) {
        px[i] = uint8_t(rng()), px[i + 1] = uint8_t(rng()), px[i + 2] = uint8_t(rng());
        px[i + 3] = opaque ? 255 : uint8_t(128 + rng() % 128);
    }
    auto t = std::make_shared<Texture2D>("bench:" + std::to_string(seed), Image::fromPixels(w, h, std::move(px)));
    t->bitmap(); // decoded once, as a cached texture is
    return t;
}

std::shared_ptr<Scene> busyScene()
{
    auto scene = Scene::create();
    auto bg = Sprite::createWithTexture(picture(1364, 768, 1, true));
    bg->setPosition(682, 384);
    scene->addChild(bg);
    std::mt19937 rng(42);
    auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
    std::vector<TexturePtr> icons{picture(48, 48, 2, false), picture(64, 40, 3, false), picture(32, 32, 4, false)};
    for (int i = 0; i < 300; ++i) {
        auto s = Sprite::createWithTexture(icons[size_t(i) % icons.size()]);
        s->setPosition(uniform(0, 1364), uniform(0, 768));
        if (i % 5 == 0)
            s->setRotation(uniform(0, 360));
        if (i % 7 == 0)
            s->setScale(uniform(0.6f, 1.5f));
        if (i % 3 == 0)
            s->setOpacity(180);
        scene->addChild(s);
    }
    auto panelTexture = picture(60, 60, 5, false);
    for (int i = 0; i < 4; ++i) {
        auto panel = Scale9Sprite::create("");
        panel->setTexture(panelTexture);
        panel->setCapInsets({20, 20, 20, 20});
        panel->setPreferredSize({420, 260});
        panel->setPosition(260 + 280 * i, 384);
        scene->addChild(panel);
    }
    for (int i = 0; i < 50; ++i) {
        auto label = Label::createWithSystemFont(i % 2 ? "Player 12345" : "\xE7\x8E\xA9\xE5\xAE\xB6 8,800", "", 22);
        label->setPosition(uniform(80, 1280), uniform(20, 740));
        scene->addChild(label);
    }
    return scene;
}

void BM_DrawBusyFrame(benchmark::State& state)
{
    auto scene = busyScene();
    Bitmap frame(1364, 768, {0, 0, 0, 255});
    // Glyphs made and costly quads kept, as after the first frame.
    Renderer(frame, Renderer::viewTransform(768, 1)).render(*scene);
    for (auto _ : state) {
        frame.fill({0, 0, 0, 255});
        Renderer(frame, Renderer::viewTransform(768, 1)).render(*scene);
        benchmark::DoNotOptimize(frame.data().data());
    }
}
BENCHMARK(BM_DrawBusyFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The same frame when nothing was kept from an earlier one (a new scene's first frame).
void BM_DrawBusyFrameFirst(benchmark::State& state)
{
    auto scene = busyScene();
    Bitmap frame(1364, 768, {0, 0, 0, 255});
    Renderer(frame, Renderer::viewTransform(768, 1)).render(*scene);
    for (auto _ : state) {
        QuadCache::instance().clear();
        frame.fill({0, 0, 0, 255});
        Renderer(frame, Renderer::viewTransform(768, 1)).render(*scene);
        benchmark::DoNotOptimize(frame.data().data());
    }
}
BENCHMARK(BM_DrawBusyFrameFirst)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_DrawIdleFrame(benchmark::State& state)
{
    auto scene = busyScene();
    RetainedFrame frame(1364, 768);
    const AffineTransform view = Renderer::viewTransform(768, 1);
    frame.update(*scene, view);
    size_t drawn = 0;
    for (auto _ : state)
        drawn += frame.update(*scene, view).size();
    state.counters["drawn"] = double(drawn);
}
BENCHMARK(BM_DrawIdleFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// A played card's fly-in: one card-sized sprite crossing the busy scene, a step per frame.
void BM_DrawMovingCard(benchmark::State& state)
{
    auto scene = busyScene();
    auto card = Sprite::createWithTexture(picture(100, 140, 6, true));
    scene->addChild(card);
    RetainedFrame frame(1364, 768);
    const AffineTransform view = Renderer::viewTransform(768, 1);
    frame.update(*scene, view);
    int step = 0;
    for (auto _ : state) {
        const float t = float(step++ % 60) / 60;
        card->setPosition(200 + 900 * t, 150 + 400 * t);
        benchmark::DoNotOptimize(frame.update(*scene, view).size());
    }
}
BENCHMARK(BM_DrawMovingCard)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace
