/*
 * Starts a private Xvfb server for a test and drives a display through XTest. PrivateXServer
 * launches the server, waits on a pipe for its display number and stops it again in the
 * destructor. XDisplayDriver then opens that display, sends clicks and keys, and reads back pixels
 * and window positions. Without XTest at build time, open() returns null and the other methods do
 * nothing, so callers must check the pointer first.
 */
#include "XDisplayDriver.h"

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// Returns the first executable match in PATH order, or an empty string. Empty entries are skipped,
// and an unset PATH falls back to /usr/bin and /bin.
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

} // namespace

PrivateXServer::PrivateXServer()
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
    // Xvfb takes the descriptor's number as text and writes the display it picked to it. The child
    // inherits this end, because pipe() sets no close-on-exec flag.
    const std::string fd = std::to_string(fds[1]);
    const char* argv[] = {xvfb.c_str(), "-displayfd", fd.c_str(), "-screen", "0", "1600x900x24",
                          "-nolisten", "tcp", "-noreset", nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const int spawned = posix_spawn(&m_pid, xvfb.c_str(), &actions, nullptr, const_cast<char**>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's copy of the write end has to go. While it stays open, a server that dies would
    // not end the read below.
    close(fds[1]);
    if (spawned != 0) {
        close(fds[0]);
        // Zero tells the destructor that there is no process to stop.
        m_pid = 0;
        m_why = "Xvfb could not be started";
        return;
    }
    // Blocks until the server is ready (or has died, which closes the pipe).
    pollfd p{fds[0], POLLIN, 0};
    std::string number;
    // The 20 seconds apply to each wait for a byte, not to the whole start. The server's "99" and
    // a newline become the display ":99".
    while (poll(&p, 1, 20000) > 0) {
        char c;
        if (read(fds[0], &c, 1) != 1 || c == '\n')
            break;
        number += c;
    }
    close(fds[0]);
    if (number.empty()) {
        // m_pid stays set here, so the destructor still stops a server that started but never
        // reported.
        m_why = "Xvfb did not come up";
        return;
    }
    m_display = ":" + number;
}

PrivateXServer::~PrivateXServer()
{
    // The guard matters: kill() with pid 0 would signal the test's whole process group. waitpid()
    // then collects the child so that no zombie is left.
    if (m_pid > 0) {
        kill(m_pid, SIGTERM);
        waitpid(m_pid, nullptr, 0);
    }
}

bool PrivateXServer::required()
{
    const char* ci = std::getenv("CI");
    return ci && *ci;
}


#if TM_HAVE_XTEST
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace {
Display* dpy(void* d) { return static_cast<Display*>(d); }
} // namespace

std::unique_ptr<XDisplayDriver> XDisplayDriver::open(const std::string& display)
{
    Display* d = XOpenDisplay(display.c_str());
    if (!d)
        return nullptr;
    // The constructor is private, so make_unique cannot be used here.
    std::unique_ptr<XDisplayDriver> driver(new XDisplayDriver);
    driver->m_display = d;
    return driver;
}

XDisplayDriver::~XDisplayDriver()
{
    if (m_display)
        XCloseDisplay(dpy(m_display));
}

void XDisplayDriver::click(int x, int y)
{
    XTestFakeMotionEvent(dpy(m_display), -1, x, y, CurrentTime);
    XTestFakeButtonEvent(dpy(m_display), 1, True, CurrentTime);
    XTestFakeButtonEvent(dpy(m_display), 1, False, CurrentTime);
    // The events are only queued until here. XSync sends them and waits until the server has
    // processed them.
    XSync(dpy(m_display), False);
}

void XDisplayDriver::pressEscape()
{
    const unsigned code = XKeysymToKeycode(dpy(m_display), XK_Escape);
    XTestFakeKeyEvent(dpy(m_display), code, True, CurrentTime);
    XTestFakeKeyEvent(dpy(m_display), code, False, CurrentTime);
    XSync(dpy(m_display), False);
}

uint32_t XDisplayDriver::pixel(int x, int y)
{
    Display* d = dpy(m_display);
    XImage* shot = XGetImage(d, DefaultRootWindow(d), x, y, 1, 1, AllPlanes, ZPixmap);
    // A failed read gives 0, the same value as a black pixel.
    if (!shot)
        return 0;
    const unsigned long p = XGetPixel(shot, 0, 0);
    XDestroyImage(shot);
    return uint32_t(p & 0xFFFFFF);
}
std::vector<uint32_t> XDisplayDriver::capture(int x, int y, int w, int h)
{
    Display* d = dpy(m_display);
    XImage* shot = XGetImage(d, DefaultRootWindow(d), x, y, unsigned(w), unsigned(h), AllPlanes, ZPixmap);
    if (!shot)
        return {};
    std::vector<uint32_t> pixels;
    pixels.reserve(size_t(w) * size_t(h));
    for (int row = 0; row < h; ++row)
        for (int col = 0; col < w; ++col)
            pixels.push_back(uint32_t(XGetPixel(shot, col, row) & 0xFFFFFF));
    XDestroyImage(shot);
    return pixels;
}

bool XDisplayDriver::largestWindow(int& x, int& y, int& w, int& h)
{
    Display* d = dpy(m_display);
    Window root = DefaultRootWindow(d), parent = 0, *children = nullptr;
    // Goes through the root window's direct children and keeps the largest viewable one. On equal
    // areas the first found stays, and the outputs are left untouched when none qualifies.
    unsigned count = 0;
    if (!XQueryTree(d, root, &root, &parent, &children, &count))
        return false;
    long best = 0;
    for (unsigned i = 0; i < count; ++i) {
        XWindowAttributes a;
        if (!XGetWindowAttributes(d, children[i], &a) || a.map_state != IsViewable || long(a.width) * a.height <= best)
            continue;
        best = long(a.width) * a.height;
        x = a.x;
        y = a.y;
        w = a.width;
        h = a.height;
    }
    if (children)
        XFree(children);
    return best > 0;
}
#else
std::unique_ptr<XDisplayDriver> XDisplayDriver::open(const std::string&) { return nullptr; }
XDisplayDriver::~XDisplayDriver() = default;
void XDisplayDriver::click(int, int) {}
void XDisplayDriver::pressEscape() {}
uint32_t XDisplayDriver::pixel(int, int) { return 0; }
std::vector<uint32_t> XDisplayDriver::capture(int, int, int, int) { return {}; }
bool XDisplayDriver::largestWindow(int&, int&, int&, int&) { return false; }
#endif
