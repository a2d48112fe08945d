#pragma once
#include "engine/ui/Widget.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

// A web page widget. Only phones and tablets (Android, iPhone, iPad) have one: create() gives
// null elsewhere. Headless it is a scripted fake: loadURL() asks should-start, then waits for
// the test to finish or fail the load; history follows the finished loads.
class WebView : public Widget {
protected:
    // Made through create() only.
    WebView();

public:
    static std::shared_ptr<WebView> create();

    void loadURL(const std::string& url);
    void reload();
    void stopLoading();
    bool canGoBack() const { return m_index > 0; }
    bool canGoForward() const { return m_index + 1 < static_cast<long>(m_history.size()); }
    void goBack();
    void goForward();
    void setScalesPageToFit(bool on) { m_fit = on; }
    bool getScalesPageToFit() const { return m_fit; }

    const std::string& getURL() const { return m_current; }
    bool isLoading() const { return m_loading; }
    const std::vector<std::string>& getHistory() const { return m_history; }

    // Should-start: false keeps the page from loading.
    std::function<bool(WebView&, const std::string& url)> shouldStartLoading;
    std::function<void(WebView&, const std::string& url)> didFinishLoading;
    std::function<void(WebView&, const std::string& url)> didFailLoading;

    // --- the page, played by tests ---
    void finishLoading();
    void failLoading();

    NodePtr cloneSelf() const override { return create(); }

private:
    void start(const std::string& url, bool addToHistory);

    std::string m_current;
    std::string m_pending;
    bool m_pendingAdds = false;
    bool m_loading = false;
    bool m_fit = false;
    std::vector<std::string> m_history;
    long m_index = -1;
};

} // namespace engine
