#include "engine/platform/DesktopWindow.h"

#include "engine/base/Log.h"
#include "engine/nodes/Scene.h"
#include "engine/render/Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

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

} // namespace

std::unique_ptr<DesktopWindow> DesktopWindow::open(Options options)
{
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        logWarning(std::string("window: no display (") + SDL_GetError() + ")");
        return nullptr;
    }
    Director& director = Director::instance();
    const Size design = director.getDesignResolutionSize();
    director.setFrameSize(design);
    float scale = options.scale;
    if (scale <= 0) {
        SDL_Rect usable{0, 0, int(design.width), int(design.height)};
        SDL_GetDisplayUsableBounds(0, &usable);
        scale = std::min({1.0f, 0.9f * float(usable.w) / design.width, 0.9f * float(usable.h) / design.height});
    }
    const int w = std::max(1, int(std::lround(design.width * scale)));
    const int h = std::max(1, int(std::lround(design.height * scale)));

    std::unique_ptr<DesktopWindow> window(new DesktopWindow);
    window->m_window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN);
    if (window->m_window) {
        window->m_renderer = SDL_CreateRenderer(window->m_window, -1, SDL_RENDERER_PRESENTVSYNC);
        if (!window->m_renderer)
            window->m_renderer = SDL_CreateRenderer(window->m_window, -1, SDL_RENDERER_SOFTWARE);
    }
    const Size frame = director.getFrameSize();
    if (window->m_renderer) {
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
        SDL_RenderSetLogicalSize(window->m_renderer, int(frame.width), int(frame.height));
        window->m_texture = SDL_CreateTexture(window->m_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING,
                                              int(frame.width), int(frame.height));
    }
    if (!window->m_texture) {
        logWarning(std::string("window: could not be opened (") + SDL_GetError() + ")");
        return nullptr;
    }
    window->m_frame = Bitmap(int(frame.width), int(frame.height), {0, 0, 0, 255});
    DesktopWindow* self = window.get();
    window->m_input = director.addFrameHook(FramePhase::SceneSwitch, [self](double) { self->pollEvents(); });
    window->m_draw = director.addFrameHook(FramePhase::Draw, [self](double) { self->present(); });
    return window;
}

DesktopWindow::~DesktopWindow()
{
    m_input.reset();
    m_draw.reset();
    if (m_texture)
        SDL_DestroyTexture(m_texture);
    if (m_renderer)
        SDL_DestroyRenderer(m_renderer);
    if (m_window)
        SDL_DestroyWindow(m_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void DesktopWindow::run()
{
    using clock = std::chrono::steady_clock;
    Director& director = Director::instance();
    auto last = clock::now();
    auto next = last;
    const auto interval = std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(Director::kFrameInterval));
    while (!director.hasEnded()) {
        const auto now = clock::now();
        director.step(std::chrono::duration<double>(now - last).count());
        last = now;
        next += interval;
        if (next < clock::now())
            next = clock::now(); // behind: do not race to catch up
        std::this_thread::sleep_until(next);
    }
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
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && m_mouseDown) {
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
    const Size visible = director.getVisibleSize();
    const float scale = visible.height > 0 ? float(m_frame.height()) / visible.height : 1;
    m_frame.fill({0, 0, 0, 255});
    if (auto scene = director.getRunningScene())
        Renderer(m_frame, Renderer::viewTransform(float(m_frame.height()), scale, director.getVisibleOrigin()))
            .render(*scene);
    SDL_UpdateTexture(m_texture, nullptr, m_frame.data().data(), m_frame.width() * 4);
    SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
    SDL_RenderClear(m_renderer);
    SDL_RenderCopy(m_renderer, m_texture, nullptr, nullptr);
    SDL_RenderPresent(m_renderer);
}

Vec2 DesktopWindow::windowToScene(int x, int y) const
{
    // With a logical size set, SDL reports mouse positions in frame pixels.
    Director& director = Director::instance();
    const Size visible = director.getVisibleSize();
    const float scale = visible.height > 0 ? float(m_frame.height()) / visible.height : 1;
    const Vec2 origin = director.getVisibleOrigin();
    return {float(x) / scale + origin.x, float(m_frame.height() - y) / scale + origin.y};
}

Vec2 DesktopWindow::sceneToWindow(Vec2 scene) const
{
    int w = 0, h = 0;
    SDL_GetWindowSize(m_window, &w, &h);
    Director& director = Director::instance();
    const Size visible = director.getVisibleSize();
    const float scale = visible.height > 0 ? float(m_frame.height()) / visible.height : 1;
    const Vec2 origin = director.getVisibleOrigin();
    // Frame pixels, then the letterboxed fit of the frame in the window.
    const float fx = (scene.x - origin.x) * scale, fy = float(m_frame.height()) - (scene.y - origin.y) * scale;
    const float fit = std::min(float(w) / float(m_frame.width()), float(h) / float(m_frame.height()));
    const float ox = (float(w) - float(m_frame.width()) * fit) / 2, oy = (float(h) - float(m_frame.height()) * fit) / 2;
    return {ox + fx * fit, oy + fy * fit};
}

void DesktopWindow::windowRect(int& x, int& y, int& w, int& h) const
{
    SDL_GetWindowPosition(m_window, &x, &y);
    SDL_GetWindowSize(m_window, &w, &h);
}

} // namespace engine
