#pragma once
#include <cstdint>
#include <memory>
#include <string>

// A test's own connection to an X server: fake pointer and key input through XTest, and screen
// pixels read back. Kept apart so no X header meets the engine's or the test framework's names.
class XDisplayDriver {
public:
    // Null when the display cannot be opened.
    static std::unique_ptr<XDisplayDriver> open(const std::string& display);
    ~XDisplayDriver();

    // A left click at a screen position; returns once the server has taken it.
    void click(int x, int y);
    void pressEscape();
    // 0xRRGGBB of a screen pixel.
    uint32_t pixel(int x, int y);

private:
    XDisplayDriver() = default;
    void* m_display = nullptr;
};
