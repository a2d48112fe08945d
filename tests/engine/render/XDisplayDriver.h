#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <sys/types.h>
#include <vector>

// An X server of a test's own (Xvfb): it picks a free display number and reports it once ready.
// When it cannot start, why() says so; under CI (the CI variable set) a test fails on that
// rather than skipping, since the set-up installs Xvfb there.
class PrivateXServer {
public:
    PrivateXServer();
    ~PrivateXServer();
    PrivateXServer(const PrivateXServer&) = delete;
    PrivateXServer& operator=(const PrivateXServer&) = delete;

    bool ready() const { return !m_display.empty(); }
    const std::string& display() const { return m_display; }
    const std::string& why() const { return m_why; }
    // Whether a missing server fails the test instead of skipping it.
    static bool required();

private:
    pid_t m_pid = 0;
    std::string m_display;
    std::string m_why;
};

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
    // 0xRRGGBB of each pixel of a screen rectangle, row by row from the top; empty when it cannot be read.
    std::vector<uint32_t> capture(int x, int y, int w, int h);
    // The screen rectangle of the largest mapped top-level window; false when there is none.
    bool largestWindow(int& x, int& y, int& w, int& h);

private:
    XDisplayDriver() = default;
    void* m_display = nullptr;
};
