// A framed web page without browser buttons, opened only through show(). Its frame can be sized
// from the address ("cx=" and "cy=") or by the caller, never beyond the window. The node name
// given to show() is what the dialog reports to the daily pop-up queue when it leaves.
#pragma once

#include <memory>
#include <string>

#include "hall/common/DialogBase.h"
#include "hall/common/LocalWaitingIndicator.h"
#include "hall/common/HallScreens.h"

namespace engine {
class ImageView;
class WebView;
class Widget;
} // namespace engine

namespace hall {

class WebLayer2 : public DialogBase, public WebLayer2Screen {
public:
    static constexpr const char* kLayout = "ui/web_ui.csb";
    static constexpr int kZOrder = 1000;

    explicit WebLayer2(Key key);

    // Makes the dialog named `name`, sizes it (below), loads the address and adds it to the
    // running scene. The size is taken only when the address has both "cx=" and "cy=": a width
    // and height of 0 or less then come from cx and cy.
    static std::shared_ptr<WebLayer2> show(const std::string& url, float width, float height, const std::string& name);

    void loadURL(const std::string& url);
    // Sizes the frame so the page area gets w by h, within the window.
    void setWebSize(float width, float height);

    const std::shared_ptr<engine::WebView>& webView() const { return _webView; }
    engine::Size frameSize() const;
    engine::Size pageAreaSize() const;
    bool isWaiting() const { return _waiting.isShown(); }

protected:
    void onCreate() override;
    void onExit() override;
    void onClose() override;

private:
    void relayoutFrame();
    void onLoadEnded(const std::string& url);

    std::shared_ptr<engine::WebView> _webView;
    std::shared_ptr<engine::Widget> _bgLayout;
    std::shared_ptr<engine::ImageView> _bgImg;
    std::shared_ptr<engine::Widget> _webBg;
    LocalWaitingIndicator _waiting;
};

} // namespace hall
