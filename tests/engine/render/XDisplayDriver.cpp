#include "XDisplayDriver.h"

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
    if (!shot)
        return 0;
    const unsigned long p = XGetPixel(shot, 0, 0);
    XDestroyImage(shot);
    return uint32_t(p & 0xFFFFFF);
}
#else
std::unique_ptr<XDisplayDriver> XDisplayDriver::open(const std::string&) { return nullptr; }
XDisplayDriver::~XDisplayDriver() = default;
void XDisplayDriver::click(int, int) {}
void XDisplayDriver::pressEscape() {}
uint32_t XDisplayDriver::pixel(int, int) { return 0; }
#endif
