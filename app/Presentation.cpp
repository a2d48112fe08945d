/*
 * Chooses between a desktop window and a windowless loop, and runs the director until it ends.
 * Command-line options fill PresentationOptions, and present() turns them into an optional picture
 * writer, an optional window and an optional time limit. The director must already be set up,
 * since nothing here gives it a scene.
 */
#include "Presentation.h"

#include "engine/base/Director.h"
#include "engine/platform/DesktopWindow.h"
#include "engine/render/ScenePictures.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace app {

namespace {

// A variable that is set but empty counts as no display.
bool displayPresent()
{
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
        if (const char* v = std::getenv(name); v && *v)
            return true;
    return false;
}

// The same loop the tests drive, paced by the real clock.
void runHeadless(engine::Director& director)
{
    using clock = std::chrono::steady_clock;
    // Each step is given the time measured since the previous one, not the nominal frame interval,
    // so a slow frame or a late wake-up does not make the scene's clock fall behind.
    auto last = clock::now();
    while (!director.hasEnded()) {
        std::this_thread::sleep_for(std::chrono::duration<double>(engine::Director::kFrameInterval));
        auto now = clock::now();
        director.step(std::chrono::duration<double>(now - last).count());
        last = now;
    }
}

} // namespace

bool readPresentationOption(int argc, char** argv, int& i, PresentationOptions& o)
{
    // An option that needs a value but stands last is answered with false, like an unknown one.
    // For "--seconds 5" at i = 1, i is left at 2, on the value, so the caller's own increment
    // moves on to the next option.
    const bool hasValue = i + 1 < argc;
    if (std::strcmp(argv[i], "--window") == 0)
        o.mode = PresentationOptions::Mode::Window;
    else if (std::strcmp(argv[i], "--headless") == 0)
        o.mode = PresentationOptions::Mode::Headless;
    else if (std::strcmp(argv[i], "--scene-png") == 0 && hasValue)
        o.scenePictures = argv[++i];
    else if (std::strcmp(argv[i], "--seconds") == 0 && hasValue)
        o.seconds = std::atof(argv[++i]);
    else
        return false;
    return true;
}

const char* presentationUsage()
{
    return "[--window | --headless] [--scene-png DIR] [--seconds S]";
}

void present(const PresentationOptions& options, int exitStatus)
{
    auto& director = engine::Director::instance();
    // Declared outside the condition so that the picture writer lives through the whole loop
    // below.
    std::unique_ptr<engine::ScenePictures> pictures;
    if (!options.scenePictures.empty())
        pictures = std::make_unique<engine::ScenePictures>(options.scenePictures);

    std::unique_ptr<engine::DesktopWindow> window;
    const bool wantWindow = options.mode == PresentationOptions::Mode::Window ||
                            (options.mode == PresentationOptions::Mode::Auto && displayPresent());
    if (wantWindow)
        window = engine::DesktopWindow::open({});
    if (wantWindow && !window)
        std::printf("no window could be opened: running headless\n");

    // With the default of -1, a window gives -1 and so no timer, while a headless run gets 0.5 s.
    // This tests the window itself, not the wish for one, so a run whose window failed to open
    // also ends.
    const double seconds = options.seconds >= 0 ? options.seconds : (window ? -1 : 0.5);
    if (seconds >= 0) // a global timer: a scene's timers end with the scene
        director.getScheduler().scheduleGlobalOnce([&director, exitStatus](double) { director.end(exitStatus); }, seconds);
    if (window) {
        window->run();
    } else {
        runHeadless(director);
    }
}

} // namespace app
