#pragma once
#include "engine/base/Director.h"
#include "engine/base/Vec2.h"
#include "engine/render/Bitmap.h"
#include "engine/render/RetainedFrame.h"

#include <memory>
#include <string>

struct SDL_Window;
struct SDL_Surface;
union SDL_Event;

namespace engine {

// A desktop window (SDL2) that shows the running scene and feeds it input. The scene is drawn
// at the design resolution and the picture scaled to the window (with bars where the shapes
// differ); the window starts at the design size, made smaller to fit the display. The left
// mouse button acts as the single touch, Escape as the back key, and closing the window ends
// the director. While it lives, every director frame takes the window's input first and shows
// the picture last: the picture is kept between frames, only what changed is drawn again and
// copied to the window's surface, and a frame where nothing changed shows nothing new.
class DesktopWindow {
public:
    struct Options {
        std::string title = "TrelMoor";
        // The window's share of the design size; 0 fits it to 90% of the display.
        float scale = 0;
    };

    // Null, with a log line, when no display can be opened.
    static std::unique_ptr<DesktopWindow> open(Options options);
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    // The director's loop on the real clock at 60 frames a second, stepped in whole frames, until
    // the director ends.
    // While nothing moves (no action runs and the last frame drew nothing) it waits for the
    // next input or the next timer instead.
    void run();

    // The picture last shown (design resolution, premultiplied RGBA, top-down).
    const Bitmap& frame() const { return m_frame.picture(); }
    // The regions the last frame drew (none when nothing changed).
    const std::vector<PixelRect>& lastDrawn() const { return m_drawn; }
    // The window's place on the screen and its size in screen pixels.
    void windowRect(int& x, int& y, int& w, int& h) const;
    // A point of the scene to a pixel of the window (for tests that click).
    Vec2 sceneToWindow(Vec2 scene) const;

private:
    DesktopWindow(int width, int height);
    void pollEvents();
    void handle(const SDL_Event& event);
    void present();
    void copyToWindow(const std::vector<PixelRect>& regions);
    // The frame's letterboxed fit in the window: its scale and the offset of its corner.
    void fit(float& scale, int& x, int& y) const;
    Vec2 windowToScene(int x, int y) const;
    // Seconds the loop may wait for input before the next frame is due.
    double idleWait() const;
    static constexpr double kMaxIdleWait = 0.1;

    SDL_Window* m_window = nullptr;
    SDL_Surface* m_picture = nullptr; // the kept picture's pixels, as SDL sees them
    RetainedFrame m_frame;
    std::vector<PixelRect> m_drawn;
    bool m_wholeWindow = true; // shown, resized or uncovered: the next frame copies everything
    bool m_mouseDown = false;
    FrameHook m_input;
    FrameHook m_draw;
};

} // namespace engine
