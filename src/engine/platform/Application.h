#pragma once
#include <functional>
#include <string>
#include <vector>

namespace engine {

enum class TargetPlatform { Windows, Linux, Mac, Android, iPhone, iPad };

// The application as the platform sees it: what it runs on, the background and foreground
// hooks, and the system browser. Settable for tests; Android by default.
class Application {
public:
    static Application& instance();
    // Android, no hooks, nothing opened.
    void reset();

    // --- platform ---
    TargetPlatform getTargetPlatform() const { return m_platform; }
    void setTargetPlatform(TargetPlatform p) { m_platform = p; }
    // "android", "ios", "windows", "mac" or "linux".
    std::string getPlatformName() const;
    bool isDesktop() const;
    bool isMobile() const { return !isDesktop(); }

    // --- background and foreground (one callback each; setting one replaces the last) ---
    void setDidEnterBackgroundCallback(std::function<void()> fn) { m_onBackground = std::move(fn); }
    void setWillEnterForegroundCallback(std::function<void()> fn) { m_onForeground = std::move(fn); }
    // Raised by the platform, or by a test.
    void applicationDidEnterBackground();
    void applicationWillEnterForeground();
    bool isInBackground() const { return m_inBackground; }

    // --- system browser: the stand-in records the address ---
    bool openURL(const std::string& url);
    const std::vector<std::string>& openedUrls() const { return m_openedUrls; }

private:
    Application() = default;

    TargetPlatform m_platform = TargetPlatform::Android;
    std::function<void()> m_onBackground;
    std::function<void()> m_onForeground;
    bool m_inBackground = false;
    std::vector<std::string> m_openedUrls;
};

} // namespace engine
