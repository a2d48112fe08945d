// The in-app browser: a page with close, back, forward, reload and stop. Phones and tablets only
// have a web view; elsewhere the frame and buttons show without a page. The caller adds the
// dialog and gives it the address; only addresses the web policy allows are loaded.
#pragma once

#include <memory>
#include <string>

#include "hall/common/DialogBase.h"
#include "hall/common/HallScreens.h"

namespace engine {
class Button;
class WebView;
} // namespace engine

namespace hall {

class WebViewLayer : public DialogBase, public WebViewScreen {
public:
    static constexpr const char* kLayout = "ui/ui_3/webview_layer.csb";

    explicit WebViewLayer(Key key);
    static std::shared_ptr<WebViewLayer> create();

    void loadURL(const std::string& url) override;

    // The page, or null on platforms without one.
    const std::shared_ptr<engine::WebView>& webView() const { return _webView; }

protected:
    void onCreate() override;
    void onExit() override;
    void onClose() override;

private:
    void onShouldStartLoading(const std::string& url);
    void onLoadEnded(const std::string& url);

    std::shared_ptr<engine::WebView> _webView;
    std::shared_ptr<engine::Button> _closeBtn;
    std::shared_ptr<engine::Button> _goBackBtn;
    std::shared_ptr<engine::Button> _goForwardBtn;
    std::shared_ptr<engine::Button> _reloadBtn;
    std::shared_ptr<engine::Button> _stopBtn;
    std::shared_ptr<engine::Button> _shareBtn;
};

} // namespace hall
