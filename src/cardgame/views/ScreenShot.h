// The table's screenshot: the running scene drawn at half size into a PNG without alpha in the
// writable folder. Just before and just after the drawing the phase callback hears "begin" and
// "end" (all within one frame); the done callback hears (saved, full path) in the next frame.
#pragma once

#include <functional>
#include <string>

namespace TrelMoor {

class ScreenShot {
public:
    static constexpr float kScale = 0.5f;
    using Phase = std::function<void(const std::string& phase)>;
    using Done = std::function<void(bool saved, const std::string& fullPath)>;

    void CaptureScreen(const std::string& fileName, Phase phase, Done done) const;
};

} // namespace TrelMoor
