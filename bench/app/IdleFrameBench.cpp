// What one frame of the client's idle screens costs headless, as a window would spend it: the
// director's step (input, actions, timelines, timers) and the kept picture brought up to date at
// the design size. The window's own copy to the screen is not counted. At 60 frames a second,
// 5% of one core is 833 microseconds a frame. Counters: pixels drawn and regions per frame.
#include "ClientStartup.h"

#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/nodes/Scene.h"
#include "engine/platform/AudioEngine.h"
#include "engine/render/Renderer.h"
#include "engine/render/RetainedFrame.h"
#include "host/HostEnums.h"
#include "host/fake/FakeMyself.h"
#include "host/fake/FakePlazaController.h"
#include "host/fake/Host.h"
#include "sim/lobby/LobbyFixture.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

bool logIn(app::ClientStartup& client)
{
    const auto& fixture = client.fixture();
    if (fixture.accounts.empty())
        return false;
    const auto& account = fixture.accounts.front();
    auto& controller = client.host().plazaController();
    controller.setLoginType(host::GlobalDef::LOGIN_T_USER_NAME);
    controller.setUserName(account.userName);
    controller.setUserPwd(account.passwordDigest);
    controller.connectPlaza();
    engine::Director::instance().stepFrames(2);
    return client.host().myself().id == account.userId;
}

// Steps the idle screen frame by frame, updating the picture as the window does.
void idleFrames(benchmark::State& state, bool hall)
{
    engine::setConsoleLevel(engine::LogLevel::Error);
    engine::AudioEngine::instance().setOutputEnabled(false);
    auto& director = engine::Director::instance();
    director.reset();
    director.setFrameSize(director.getDesignResolutionSize());
    app::StartOptions options;
    options.fixturePath = std::string(TM_RES_DIR) + "/sim/lobby.json";
    std::string error;
    auto client = app::ClientStartup::start(options, error);
    if (!client || (hall && !logIn(*client))) {
        state.SkipWithError("the simulated lobby did not start");
        return;
    }
    const engine::Size frameSize = director.getFrameSize();
    engine::RetainedFrame frame(int(std::lround(frameSize.width)), int(std::lround(frameSize.height)));
    auto update = [&] {
        auto scene = director.getRunningScene();
        if (!scene)
            return int64_t(0);
        const engine::Size visible = director.getVisibleSize();
        const float scale = visible.height > 0 ? frameSize.height / visible.height : 1;
        int64_t pixels = 0;
        for (const engine::PixelRect& r : frame.update(*scene, engine::Renderer::viewTransform(frameSize.height, scale,
                                                                                               director.getVisibleOrigin())))
            pixels += int64_t(r.x1 - r.x0) * (r.y1 - r.y0);
        return pixels;
    };
    // Past the first pictures and the opening animations.
    for (int i = 0; i < 300; ++i) {
        director.stepFrames(1);
        update();
    }
    int64_t pixels = 0;
    for (auto _ : state) {
        director.stepFrames(1);
        pixels += update();
    }
    state.counters["px_per_frame"] = benchmark::Counter(double(pixels), benchmark::Counter::kAvgIterations);
    client.reset();
    director.reset();
}

void BM_LoginIdleFrame(benchmark::State& state) { idleFrames(state, false); }
void BM_HallIdleFrame(benchmark::State& state) { idleFrames(state, true); }
// Ten seconds of frames each, the stretch bench/client-cost.sh measures in a window; a fixed
// count keeps instruction counts (valgrind --tool=callgrind) comparable between builds.
BENCHMARK(BM_LoginIdleFrame)->Unit(benchmark::kMicrosecond)->Iterations(600);
BENCHMARK(BM_HallIdleFrame)->Unit(benchmark::kMicrosecond)->Iterations(600);

} // namespace
