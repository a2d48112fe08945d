/*
 * Shows the director's running scene in an SDL window and turns the window's events into touches
 * and keys. open() registers two frame hooks: on a director step pollEvents() drains SDL's queue,
 * and present() then redraws the changed parts of the kept picture and copies them to the window
 * surface. run() drives those steps by the clock and sleeps longer when idleWait() finds nothing
 * moving. fit() gives the scale and offset of the picture in the window; the copying and both
 * coordinate conversions use it, so clicks land where the picture is shown.
 */
#include "engine/platform/DesktopWindow.h"

#include "engine/base/Log.h"
#include "engine/nodes/Scene.h"
#include "engine/render/Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

namespace {

KeyCode keyOf(SDL_Keycode k)
{
    switch (k) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return KeyCode::Back;
    case SDLK_MENU: return KeyCode::Menu;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return KeyCode::Enter;
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_LEFT: return KeyCode::Left;
    case SDLK_RIGHT: return KeyCode::Right;
    case SDLK_UP: return KeyCode::Up;
    case SDLK_DOWN: return KeyCode::Down;
    case SDLK_F1: return KeyCode::F1;
    default: return KeyCode::Other;
    }
}

// RGBA bytes to the BGRX words of the usual X surface (red and blue trade places).
void toBgrx(const uint8_t* from, uint8_t* to, int count)
{
    int i = 0;
#if defined(__SSE2__)
    // Four pixels at a time: green stays put, alpha is forced to 255, and the masked red and blue
    // cross over by 16-bit shifts in both directions. Hex bytes 10 20 30 80 load as the word
    // 80302010; the shifts give 00100000 and 00000030, the kept part is FF002000, and the result
    // FF102030 is stored as bytes 30 20 10 FF.
    const __m128i keep = _mm_set1_epi32(int(0xFF00FF00u)), swap = _mm_set1_epi32(0x00FF00FF);
    const __m128i opaque = _mm_set1_epi32(int(0xFF000000u));
    for (; i + 4 <= count; i += 4) {
        const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i * 4));
        const __m128i rb = _mm_and_si128(p, swap);
        const __m128i out = _mm_or_si128(_mm_or_si128(_mm_and_si128(p, keep), opaque),
                                         _mm_or_si128(_mm_slli_epi32(rb, 16), _mm_srli_epi32(rb, 16)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i * 4), out);
    }
#endif
    for (; i < count; ++i) {
        to[i * 4] = from[i * 4 + 2];
        to[i * 4 + 1] = from[i * 4 + 1];
        to[i * 4 + 2] = from[i * 4];
        to[i * 4 + 3] = 255;
    }
}

// Copies one region of the picture to the same place in a surface of X's usual layout; false
// for other layouts, which SDL converts.
bool copyBgrx(const Bitmap& picture, SDL_Surface& surface, const PixelRect& r, int ox, int oy)
{
    const uint32_t format = surface.format->format;
    if (format != SDL_PIXELFORMAT_RGB888 && format != SDL_PIXELFORMAT_ARGB8888)
        return false;
    // The surface's bounds in picture coordinates, so nothing is written outside it. With ox = 100
    // and a surface 800 wide, picture columns -100 to 699 are allowed.
    const PixelRect in = r.intersect({-ox, -oy, surface.w - ox, surface.h - oy});
    if (SDL_MUSTLOCK(&surface) && SDL_LockSurface(&surface) != 0)
        return false;
    for (int y = in.y0; y < in.y1; ++y)
        toBgrx(picture.row(y) + in.x0 * 4,
               static_cast<uint8_t*>(surface.pixels) + size_t(y + oy) * size_t(surface.pitch) + size_t(in.x0 + ox) * 4,
               in.x1 - in.x0);
    if (SDL_MUSTLOCK(&surface))
        SDL_UnlockSurface(&surface);
    return true;
}

} // namespace

std::unique_ptr<DesktopWindow> DesktopWindow::open(Options options)
{
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        logWarning(std::string("window: no display (") + SDL_GetError() + ")");
        return nullptr;
    }
    Director& director = Director::instance();
    const Size design = director.getDesignResolutionSize();
    // The picture keeps the design size whatever the window's size; resizing changes only how it
    // is scaled when shown.
    director.setFrameSize(design);
    float scale = options.scale;
    if (scale <= 0) {
        SDL_Rect usable{0, 0, int(design.width), int(design.height)};
        SDL_GetDisplayUsableBounds(0, &usable);
        // The automatic scale never enlarges. A 1000 by 500 design on a usable 1000 by 1000 area
        // gives min(1, 0.9, 1.8) = 0.9, a 900 by 450 window.
        scale = std::min({1.0f, 0.9f * float(usable.w) / design.width, 0.9f * float(usable.h) / design.height});
    }
    const int w = std::max(1, int(std::lround(design.width * scale)));
    const int h = std::max(1, int(std::lround(design.height * scale)));

    const Size frame = director.getFrameSize();
    std::unique_ptr<DesktopWindow> window(new DesktopWindow(int(frame.width), int(frame.height)));
    // The click that brings the window to the front is a touch too (SDL drops it otherwise).
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // No renderer: the software picture goes straight to the window's own surface, so no GL
    // context is made just to show it.
    window->m_window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN);
    // The surface is the X server's own image; left to itself SDL would put a GL renderer behind it.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // SDL uses this memory without copying it, so the pixel buffer must stay where it is for as
    // long as m_picture lives.
    Bitmap& pixels = window->m_frame.pixels();
    window->m_picture = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data().data(), pixels.width(), pixels.height(), 32,
                                                           pixels.width() * 4, SDL_PIXELFORMAT_RGBA32);
    if (!window->m_window || !window->m_picture || !SDL_GetWindowSurface(window->m_window)) {
        logWarning(std::string("window: could not be opened (") + SDL_GetError() + ")");
        return nullptr;
    }
    // A surface with alpha blends by default; without this, the SDL copies would mix translucent
    // pixels with what the window showed before.
    SDL_SetSurfaceBlendMode(window->m_picture, SDL_BLENDMODE_NONE);
    DesktopWindow* self = window.get();
    window->m_input = director.addFrameHook(FramePhase::SceneSwitch, [self](double) { self->pollEvents(); });
    window->m_draw = director.addFrameHook(FramePhase::Draw, [self](double) { self->present(); });
    return window;
}

DesktopWindow::DesktopWindow(int width, int height) : m_frame(width, height, {0, 0, 0, 255}) {}

DesktopWindow::~DesktopWindow()
{
    // The hooks go first, as they call into this object. The picture surface is freed here, before
    // the end of destruction releases the pixels it borrows.
    m_input.reset();
    m_draw.reset();
    if (m_picture)
        SDL_FreeSurface(m_picture);
    if (m_window)
        SDL_DestroyWindow(m_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void DesktopWindow::run()
{
    using clock = std::chrono::steady_clock;
    Director& director = Director::instance();
    auto last = clock::now(); // how far the loop's time has been stepped
    auto next = last;
    const auto interval = std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(Director::kFrameInterval));
    while (!director.hasEnded()) {
        // Time goes on in whole frames, as in tests: an animation's frames then repeat exactly in
        // every loop, so their pictures are drawn once and kept.
        const auto frames = std::max<clock::rep>(1, (clock::now() - last + interval / 2) / interval);
        director.step(double(frames) * Director::kFrameInterval);
        last += frames * interval;
        next += interval;
        if (next < clock::now())
            next = clock::now(); // behind: do not race to catch up
        if (const double wait = idleWait(); wait > Director::kFrameInterval) {
            // Nothing moves: sleep until input comes (it stays queued for the next frame's poll)
            // or the next timer is due.
            SDL_WaitEventTimeout(nullptr, int(wait * 1000));
            // Restarting from now lets the input that ended the wait be handled at once.
            next = clock::now();
        } else {
            std::this_thread::sleep_until(next);
        }
    }
}

double DesktopWindow::idleWait() const
{
    Director& director = Director::instance();
    // Each of these needs a frame soon; returning 0 keeps run() at its normal pace.
    if (!m_drawn.empty() || director.getActionManager().getNumberOfRunningActions() > 0 ||
        director.hasPendingScene() || director.pendingMainThreadCount() > 0)
        return 0;
    // Answers from other threads (HTTP) are looked for on frames: never wait long.
    return std::min(kMaxIdleWait, director.getScheduler().secondsToNextTimer());
}

void DesktopWindow::pollEvents()
{
    SDL_Event event;
    while (SDL_PollEvent(&event))
        handle(event);
}

void DesktopWindow::handle(const SDL_Event& e)
{
    EventDispatcher& events = Director::instance().getEventDispatcher();
    switch (e.type) {
    case SDL_QUIT:
        Director::instance().end(0);
        break;
    case SDL_MOUSEBUTTONDOWN:
        // m_mouseDown marks a touch in progress: moves and releases are forwarded only while it is
        // set, so each end or cancel follows a begin.
        if (e.button.button == SDL_BUTTON_LEFT && !m_mouseDown) {
            m_mouseDown = true;
            events.touchBegan(windowToScene(e.button.x, e.button.y));
        }
        break;
    case SDL_MOUSEMOTION:
        if (m_mouseDown)
            events.touchMoved(windowToScene(e.motion.x, e.motion.y));
        break;
    case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT && m_mouseDown) {
            m_mouseDown = false;
            events.touchEnded(windowToScene(e.button.x, e.button.y));
        }
        break;
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
            e.window.event == SDL_WINDOWEVENT_SHOWN)
            m_wholeWindow = true;
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && m_mouseDown) {
            // With the flag cleared, the button release that may still come does not end a touch
            // already cancelled.
            m_mouseDown = false;
            events.touchCancelled();
        }
        break;
    case SDL_KEYDOWN:
        if (!e.key.repeat)
            events.keyPressed(keyOf(e.key.keysym.sym));
        break;
    case SDL_KEYUP:
        events.keyReleased(keyOf(e.key.keysym.sym));
        break;
    default:
        break;
    }
}

void DesktopWindow::present()
{
    Director& director = Director::instance();
    auto scene = director.getRunningScene();
    if (!scene) {
        // Otherwise the last scene's regions would stay listed, and idleWait() would keep the loop
        // from resting.
        m_drawn.clear();
        return;
    }
    const Size visible = director.getVisibleSize();
    // Picture pixels per scene unit, with 1 for an empty visible area: 640 rows over a visible
    // height of 320 give 2.
    const float scale = visible.height > 0 ? float(frame().height()) / visible.height : 1;
    m_drawn = m_frame.update(*scene, Renderer::viewTransform(float(frame().height()), scale, director.getVisibleOrigin()));
    if (m_wholeWindow || !m_drawn.empty())
        copyToWindow(m_drawn);
}

void DesktopWindow::copyToWindow(const std::vector<PixelRect>& regions)
{
    SDL_Surface* surface = SDL_GetWindowSurface(m_window); // a new one after a resize
    if (!surface)
        return;
    float k = 1;
    int ox = 0, oy = 0;
    fit(k, ox, oy);
    const PixelRect all{0, 0, frame().width(), frame().height()};
    // Regions are in picture pixels and match surface pixels one to one only at scale 1; at other
    // scales the whole picture is copied, and the bars are repainted with it.
    if (m_wholeWindow || k != 1) {
        // Bars where the shapes differ, and the picture scaled into the rest.
        SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
        SDL_Rect to{ox, oy, int(std::lround(float(frame().width()) * k)), int(std::lround(float(frame().height()) * k))};
        if (k != 1)
            SDL_BlitScaled(m_picture, nullptr, surface, &to);
        else if (!copyBgrx(frame(), *surface, all, ox, oy))
            SDL_BlitSurface(m_picture, nullptr, surface, &to);
        SDL_UpdateWindowSurface(m_window);
        m_wholeWindow = false;
        return;
    }
    // The bars need no painting here: the regions lie within the picture, and the last whole copy
    // left the bars black.
    std::vector<SDL_Rect> shown;
    for (const PixelRect& r : regions) {
        SDL_Rect from{r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0};
        SDL_Rect to{ox + r.x0, oy + r.y0, from.w, from.h};
        if (!copyBgrx(frame(), *surface, r, ox, oy))
            SDL_BlitSurface(m_picture, &from, surface, &to);
        shown.push_back(to);
    }
    SDL_UpdateWindowSurfaceRects(m_window, shown.data(), int(shown.size()));
}

void DesktopWindow::fit(float& scale, int& x, int& y) const
{
    int w = 0, h = 0;
    SDL_GetWindowSize(m_window, &w, &h);
    // The smaller ratio makes the whole picture fit. A 960 by 640 picture in a 480 by 400 window
    // gets min(0.5, 0.625) = 0.5 and measures 480 by 320, which leaves x = 0 and y = 40.
    scale = std::min(float(w) / float(frame().width()), float(h) / float(frame().height()));
    // Exactly 1 is what copyToWindow() tests for to copy single regions unscaled.
    if (std::abs(scale - 1) < 1e-4f)
        scale = 1;
    x = int(std::lround((float(w) - float(frame().width()) * scale) / 2));
    y = int(std::lround((float(h) - float(frame().height()) * scale) / 2));
}

Vec2 DesktopWindow::windowToScene(int x, int y) const
{
    float k = 1;
    int ox = 0, oy = 0;
    fit(k, ox, oy);
    Director& director = Director::instance();
    const Size visible = director.getVisibleSize();
    const float scale = visible.height > 0 ? float(frame().height()) / visible.height : 1;
    const Vec2 origin = director.getVisibleOrigin();
    // Undoes fit(), then turns y round, since window rows count down and scene y counts up. In
    // fit()'s example, with scale 1 and origin 0, window pixel (240, 200) is picture point (480,
    // 320) and gives scene point (480, 320).
    const float fx = (float(x) - float(ox)) / k, fy = (float(y) - float(oy)) / k;
    return {fx / scale + origin.x, (float(frame().height()) - fy) / scale + origin.y};
}

Vec2 DesktopWindow::sceneToWindow(Vec2 scene) const
{
    float k = 1;
    int ox = 0, oy = 0;
    fit(k, ox, oy);
    Director& director = Director::instance();
    const Size visible = director.getVisibleSize();
    const float scale = visible.height > 0 ? float(frame().height()) / visible.height : 1;
    const Vec2 origin = director.getVisibleOrigin();
    // The reverse of windowToScene(), so a change to one must be made to both: scene point (480,
    // 320) goes back to (240, 200).
    const float fx = (scene.x - origin.x) * scale, fy = float(frame().height()) - (scene.y - origin.y) * scale;
    return {float(ox) + fx * k, float(oy) + fy * k};
}

void DesktopWindow::windowRect(int& x, int& y, int& w, int& h) const
{
    SDL_GetWindowPosition(m_window, &x, &y);
    SDL_GetWindowSize(m_window, &w, &h);
}

} // namespace engine
