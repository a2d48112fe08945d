/*
 * Runs a web page with its own navigation buttons, whose state follows the page's loading. A load
 * that the address policy lets through swaps reload for stop; its end, good or bad, swaps them
 * back and reads the page history to enable back and forward. onCreate() has to run before
 * loadURL(), since it makes the web view. A button or panel absent from the layout is skipped, and
 * the rest still works.
 */
#include "hall/ui/WebViewLayer.h"

#include "engine/ui/Button.h"
#include "engine/ui/WebView.h"
#include "hall/common/HallLog.h"
#include "hall/core/WebAddressPolicy.h"
#include "hall/mgrs/AudioMgr.h"
#include "hall/mgrs/HallEventMgr.h"

namespace hall {

namespace {

// A null button is ignored, so callers need not check what the layout holds.
void setShown(const std::shared_ptr<engine::Button>& button, bool shown)
{
    if (button)
        button->setVisible(shown);
}

void setEnabled(const std::shared_ptr<engine::Button>& button, bool enabled)
{
    if (button) {
        // Taking clicks and looking active are separate settings, so both change together.
        button->setEnabled(enabled);
        button->setBright(enabled);
    }
}

} // namespace

WebViewLayer::WebViewLayer(Key key) : DialogBase(key) {}

std::shared_ptr<WebViewLayer> WebViewLayer::create() { return make<WebViewLayer>(); }

void WebViewLayer::onCreate()
{
    loadLayout(kLayout);
    _closeBtn = find<engine::Button>("btns_panel/close_btn");
    _goBackBtn = find<engine::Button>("btns_panel/goback_btn");
    _goForwardBtn = find<engine::Button>("btns_panel/goforward_btn");
    _reloadBtn = find<engine::Button>("btns_panel/reload_btn");
    _stopBtn = find<engine::Button>("btns_panel/stop_btn");
    _shareBtn = find<engine::Button>("btns_panel/share_btn");
    // There is no history before the first page, and nothing to stop yet.
    setEnabled(_goBackBtn, false);
    setEnabled(_goForwardBtn, false);
    setShown(_stopBtn, false);
    setShown(_shareBtn, false);

    if (auto panel = find("web_panel"); panel && (_webView = engine::WebView::create())) {
        const engine::Size size = panel->getContentSize();
        // With the anchor in the middle, half the panel's size centres the page: in an 800 x 600
        // panel it sits at (400, 300).
        _webView->setAnchorPoint({0.5f, 0.5f});
        _webView->setPosition(size.width / 2, size.height / 2);
        _webView->setContentSize(size);
        _webView->setScalesPageToFit(true);
        _webView->shouldStartLoading = [this](engine::WebView&, const std::string& url) {
            // A refused address returns before onShouldStartLoading(), so the stop button does not
            // appear for a load that never starts.
            if (!WebAddressPolicy::allows(url)) {
                hallWarn("WebViewLayer refused to load " + WebAddressPolicy::withoutQuery(url));
                return false;
            }
            onShouldStartLoading(url);
            return true;
        };
        _webView->didFinishLoading = [this](engine::WebView&, const std::string& url) { onLoadEnded(url); };
        // A failed load must also bring the reload button back, so that the user can try again.
        _webView->didFailLoading = [this](engine::WebView&, const std::string& url) { onLoadEnded(url); };
        panel->addChild(_webView);
    }

    if (_closeBtn)
        _closeBtn->addClickEventListener([this](engine::Widget&) { onClose(); });
    if (_goBackBtn)
        _goBackBtn->addClickEventListener([this](engine::Widget&) {
            // The history is asked again at the tap, as it may have changed since the button was
            // last enabled.
            if (_webView && _webView->canGoBack())
                _webView->goBack();
        });
    if (_goForwardBtn)
        _goForwardBtn->addClickEventListener([this](engine::Widget&) {
            if (_webView && _webView->canGoForward())
                _webView->goForward();
        });
    if (_reloadBtn)
        _reloadBtn->addClickEventListener([this](engine::Widget&) {
            if (_webView)
                _webView->reload();
        });
    // Only the load is stopped here; the buttons are swapped back in onLoadEnded().
    if (_stopBtn)
        _stopBtn->addClickEventListener([this](engine::Widget&) {
            if (_webView)
                _webView->stopLoading();
        });
}

void WebViewLayer::loadURL(const std::string& url)
{
    // An empty address leaves the current page alone.
    if (_webView && !url.empty())
        _webView->loadURL(url);
}

void WebViewLayer::onShouldStartLoading(const std::string& url)
{
    hallLog("onWebViewShouldStartLoading, url is " + WebAddressPolicy::withoutQuery(url));
    setShown(_stopBtn, true);
    setShown(_reloadBtn, false);
}

void WebViewLayer::onLoadEnded(const std::string& url)
{
    hallLog("onWebViewDidFinishLoading, url is " + WebAddressPolicy::withoutQuery(url));
    setShown(_stopBtn, false);
    setShown(_reloadBtn, true);
    // Read after the load, so that the page just reached counts in the history.
    setEnabled(_goBackBtn, _webView && _webView->canGoBack());
    setEnabled(_goForwardBtn, _webView && _webView->canGoForward());
}

void WebViewLayer::onClose()
{
    theAudioMgr().playClick();
    // Stops a load still under way before the dialog leaves its parent.
    if (_webView)
        _webView->stopLoading();
    removeFromParent();
}

// Runs on leaving the scene by whatever way, not just through onClose(); the handler is found by
// the node's name.
void WebViewLayer::onExit() { theHallEventMgr().removePopUpHandler(getName()); }

} // namespace hall
