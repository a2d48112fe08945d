/*
 * Holds one process-wide application state: the platform, a background flag with its two hooks,
 * and the list of addresses asked for. The platform setting alone decides the name and the desktop
 * or mobile answer. The two lifecycle calls set the flag first and then run the hook, so a hook
 * that asks isInBackground() sees the new state.
 */
#include "engine/platform/Application.h"

#include "engine/base/Log.h"

namespace engine {

Application& Application::instance()
{
    static Application* app = new Application;
    return *app;
}

void Application::reset()
{
    m_platform = TargetPlatform::Android;
    m_onBackground = nullptr;
    m_onForeground = nullptr;
    m_inBackground = false;
    m_openedUrls.clear();
}

std::string Application::getPlatformName() const
{
    switch (m_platform) {
    case TargetPlatform::Windows: return "windows";
    case TargetPlatform::Linux: return "linux";
    case TargetPlatform::Mac: return "mac";
    case TargetPlatform::Android: return "android";
    case TargetPlatform::iPhone:
    case TargetPlatform::iPad: return "ios";
    }
    return "unknown";
}

bool Application::isDesktop() const
{
    return m_platform == TargetPlatform::Windows || m_platform == TargetPlatform::Linux ||
           m_platform == TargetPlatform::Mac;
}

void Application::applicationDidEnterBackground()
{
    m_inBackground = true;
    // The hook is copied before it runs, so it may replace or clear itself through the setter
    // without destroying the function being executed.
    if (auto fn = m_onBackground)
        fn();
}

void Application::applicationWillEnterForeground()
{
    m_inBackground = false;
    if (auto fn = m_onForeground)
        fn();
}

bool Application::openURL(const std::string& url)
{
    if (url.empty())
        return false;
    m_openedUrls.push_back(url);
    // The query may carry session keys; the log gets the address without it.
    logLine("open url: " + url.substr(0, url.find_first_of("?#")));
    return true;
}

} // namespace engine
