/*
 * Models page loading as a small state machine: start() records a pending address, and
 * finishLoading() or failLoading() settles it. Both do nothing unless a load is running, so
 * stopLoading() makes a late result harmless.
 */
#include "engine/ui/WebView.h"

#include "engine/platform/Application.h"

namespace engine {

WebView::WebView()
{
    setAnchorPoint({0.5f, 0.5f});
}

std::shared_ptr<WebView> WebView::create()
{
    switch (Application::instance().getTargetPlatform()) {
    case TargetPlatform::Android:
    case TargetPlatform::iPhone:
    case TargetPlatform::iPad:
        return makeNode<WebView>();
    default:
        return nullptr;
    }
}

void WebView::start(const std::string& url, bool addToHistory)
{
    // A refusal returns before any load state changes, so a load already running goes on.
    if (shouldStartLoading) {
        auto cb = shouldStartLoading;
        if (!cb(*this, url))
            return;
    }
    m_pending = url;
    m_pendingAdds = addToHistory;
    m_loading = true;
}

void WebView::loadURL(const std::string& url)
{
    start(url, true);
}

void WebView::reload()
{
    if (!m_current.empty())
        start(m_current, false);
}

void WebView::stopLoading()
{
    m_loading = false;
}

void WebView::goBack()
{
    if (!canGoBack())
        return;
    --m_index;
    start(m_history[static_cast<size_t>(m_index)], false);
}

void WebView::goForward()
{
    if (!canGoForward())
        return;
    ++m_index;
    start(m_history[static_cast<size_t>(m_index)], false);
}

void WebView::finishLoading()
{
    if (!m_loading)
        return;
    m_loading = false;
    m_current = m_pending;
    if (m_pendingAdds) {
        // Pages ahead of the current one are dropped before the new one is added. With A, B, C and
        // the index at A, finishing D leaves A, D and index 1. Back, forward and reload skip this.
        m_history.resize(static_cast<size_t>(m_index + 1));
        m_history.push_back(m_current);
        m_index = static_cast<long>(m_history.size()) - 1;
    }
    if (didFinishLoading) {
        auto cb = didFinishLoading;
        cb(*this, m_current);
    }
}

void WebView::failLoading()
{
    if (!m_loading)
        return;
    m_loading = false;
    if (didFailLoading) {
        auto cb = didFailLoading;
        // Reports the address that failed; m_current still holds the last finished page.
        cb(*this, m_pending);
    }
}

} // namespace engine
