// The whole scripted tutorial on the driven clock, headless: from the boot-room command to the
// closed result, played through its screens by the scripted player. Target: 500 ms CPU or less.
#include "ClientStartup.h"
#include "GuidePlayer.h"

#include "cardgame/views/GameGuide.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/platform/AudioEngine.h"
#include "hall/core/TmClientLogic.h"
#include "host/HostEnums.h"
#include "host/fake/FakeMyself.h"
#include "host/fake/FakePlazaController.h"
#include "host/fake/Host.h"
#include "sim/lobby/LobbyFixture.h"

#include <benchmark/benchmark.h>

namespace {

// True only if the host's own id has become the fixture account's id, so a refused login and an
// empty fixture both give false.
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
    // The id is read only after two frames have run, to let the login's answer reach the host.
    engine::Director::instance().stepFrames(2);
    return client.host().myself().id == account.userId;
}

// Each iteration builds and tears down its own client with the timer paused, so only the tutorial
// itself is measured.
void BM_TutorialScriptedRun(benchmark::State& state)
{
    engine::setConsoleLevel(engine::LogLevel::Error);
    engine::AudioEngine::instance().setOutputEnabled(false);
    auto& director = engine::Director::instance();
    for (auto _ : state) {
        state.PauseTiming();
        director.reset();
        app::StartOptions options;
        options.fixturePath = std::string(TM_RES_DIR) + "/sim/lobby.json";
        std::string error;
        auto client = app::ClientStartup::start(options, error);
        if (!client || !logIn(*client)) {
            state.SkipWithError("the simulated lobby did not start");
            return;
        }
        state.ResumeTiming();
        hall::theTmClientLogic().processAppUrl("tmgame://goto_bootroom?");
        // Gives the guide scene up to 600 frames to appear. Running out is not reported here; the
        // check on the last step below decides.
        for (int i = 0; i < 600 && !std::dynamic_pointer_cast<TrelMoor::GameGuide>(director.getRunningScene()); ++i)
            director.stepFrames(1);
        GuidePlayer player;
        // At most 18000 frames, five minutes at 60 a second, so a tutorial that hangs still ends
        // the benchmark.
        for (int frames = 0; frames < 60 * 300 && player.step(); ++frames)
            director.stepFrames(1);
        // Emptiness is tested first because back() needs at least one step.
        if (player.steps().empty() || player.steps().back() != "END")
            state.SkipWithError("the tutorial did not end");
        state.PauseTiming();
        // The client goes before the director is reset, and both stay outside the measured time.
        client.reset();
        director.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TutorialScriptedRun)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
