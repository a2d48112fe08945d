// The desktop window under a private X server: a click on a button reaches it through the real
// display, and the window shows the frame the click changed. Skipped only when Xvfb cannot
// start on this machine.
#include "engine/base/Director.h"
#include "engine/base/EventListener.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Scene.h"
#include "engine/platform/DesktopWindow.h"
#include "engine/ui/Button.h"

#include "XDisplayDriver.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <cstdlib>
#include <filesystem>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

using namespace engine;

#if TM_HAVE_XTEST
namespace {

std::string findXvfb()
{
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    size_t start = 0;
    while (start <= dirs.size()) {
        size_t end = dirs.find(':', start);
        std::string dir = dirs.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!dir.empty() && access((dir + "/Xvfb").c_str(), X_OK) == 0)
            return dir + "/Xvfb";
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return {};
}

// An X server of our own: it picks a free display number and writes it to a pipe once ready.
class PrivateXServer {
public:
    PrivateXServer()
    {
        const std::string xvfb = findXvfb();
        if (xvfb.empty()) {
            m_why = "no Xvfb on PATH";
            return;
        }
        int fds[2];
        if (pipe(fds) != 0) {
            m_why = "no pipe";
            return;
        }
        const std::string fd = std::to_string(fds[1]);
        const char* argv[] = {xvfb.c_str(), "-displayfd", fd.c_str(), "-screen", "0", "1600x900x24",
                              "-nolisten", "tcp", "-noreset", nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        const int spawned = posix_spawn(&m_pid, xvfb.c_str(), &actions, nullptr, const_cast<char**>(argv), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        if (spawned != 0) {
            close(fds[0]);
            m_pid = 0;
            m_why = "Xvfb could not be started";
            return;
        }
        // Blocks until the server is ready (or has died, which closes the pipe).
        pollfd p{fds[0], POLLIN, 0};
        std::string number;
        while (poll(&p, 1, 20000) > 0) {
            char c;
            if (read(fds[0], &c, 1) != 1 || c == '\n')
                break;
            number += c;
        }
        close(fds[0]);
        if (number.empty()) {
            m_why = "Xvfb did not come up";
            return;
        }
        m_display = ":" + number;
    }
    ~PrivateXServer()
    {
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            waitpid(m_pid, nullptr, 0);
        }
    }
    bool ready() const { return !m_display.empty(); }
    const std::string& display() const { return m_display; }
    const std::string& why() const { return m_why; }

private:
    pid_t m_pid = 0;
    std::string m_display;
    std::string m_why;
};

} // namespace

TEST(DesktopWindowTest, AClickThroughTheDisplayPressesTheButtonAndTheWindowShowsIt)
{
    PrivateXServer server;
    if (!server.ready())
        GTEST_SKIP() << server.why();
    const char* oldDisplay = std::getenv("DISPLAY");
    const std::string saved = oldDisplay ? oldDisplay : "";
    setenv("DISPLAY", server.display().c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);

    Director& director = Director::instance();
    director.reset();
    director.setDesignResolutionSize({400, 300}, ResolutionPolicy::FixedHeight);
    auto scene = Scene::create();
    auto backdrop = LayerColor::create({0, 0, 255, 255});
    scene->addChild(backdrop);
    auto button = Button::create("images/none.png"); // no art: drawn as a named box
    button->setName("btnGo");
    button->ignoreContentAdaptWithSize(false);
    button->setContentSize({120, 60});
    button->setPosition({200, 150});
    int clicks = 0;
    button->addClickEventListener([&](Widget&) {
        ++clicks;
        backdrop->setColor({0, 255, 0});
    });
    scene->addChild(button);
    director.runWithScene(scene);

    {
        auto window = DesktopWindow::open({"test", 1});
        ASSERT_TRUE(window) << SDL_GetError();
        director.stepFrames(3);
        EXPECT_EQ(window->frame().width(), 400);
        EXPECT_EQ(window->frame().at(10, 10), (Color4B{0, 0, 255, 255}));

        auto x = XDisplayDriver::open(server.display());
        ASSERT_TRUE(x);
        int wx, wy, ww, wh;
        window->windowRect(wx, wy, ww, wh);
        EXPECT_EQ(ww, 400);
        EXPECT_EQ(wh, 300);
        EXPECT_EQ(x->pixel(wx + 10, wy + 10), 0x0000FFu) << "blue, with red and blue in their places";
        // Nothing changes: the window draws and shows nothing new.
        director.stepFrames(1);
        EXPECT_TRUE(window->lastDrawn().empty());
        const Vec2 at = window->sceneToWindow({200, 150});
        x->click(wx + int(at.x), wy + int(at.y));
        // The events travel through the server to the window's connection: wait for them, a
        // bounded number of frames.
        for (int i = 0; i < 200 && clicks == 0; ++i) {
            SDL_WaitEventTimeout(nullptr, 50);
            director.stepFrames(1);
        }
        EXPECT_EQ(clicks, 1);
        director.stepFrames(2);
        EXPECT_EQ(window->frame().at(10, 10), (Color4B{0, 255, 0, 255}));

        // What the screen shows at the window's corner is the new frame.
        EXPECT_EQ(x->pixel(wx + 10, wy + 10), 0x00FF00u); // green

        // Escape is the back key.
        KeyCode seen = KeyCode::None;
        auto keys = EventListenerKeyboard::create();
        keys->onKeyReleased = [&](KeyCode k, Event&) { seen = k; };
        director.getEventDispatcher().addListener(keys, *scene);
        x->pressEscape();
        for (int i = 0; i < 200 && seen == KeyCode::None; ++i) {
            SDL_WaitEventTimeout(nullptr, 50);
            director.stepFrames(1);
        }
        EXPECT_EQ(seen, KeyCode::Back);
    }
    director.reset();
    if (saved.empty())
        unsetenv("DISPLAY");
    else
        setenv("DISPLAY", saved.c_str(), 1);
}
#else
TEST(DesktopWindowTest, AClickThroughTheDisplayPressesTheButtonAndTheWindowShowsIt)
{
    GTEST_SKIP() << "built without XTest";
}
#endif
