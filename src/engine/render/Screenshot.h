#pragma once
#include <functional>
#include <string>

namespace engine {

// A picture of the whole running scene, drawn through a viewport `scale` times the visible
// size, saved as PNG without alpha into the writable folder (replacing an older one). Within
// one frame: onBegin, the drawing, onEnd; the result callback (saved, full path) follows in the
// next frame.
class Screenshot {
public:
    struct Request {
        std::string fileName;
        float scale = 1;
        std::function<void()> onBegin;
        std::function<void()> onEnd;
        std::function<void(bool saved, const std::string& fullPath)> onSaved;
    };

    static void capture(Request request);
    // The size in pixels a capture of the running screen has at that scale.
    static std::pair<int, int> pixelSize(float scale);
};

} // namespace engine
