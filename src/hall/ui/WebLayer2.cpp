/*
 * Shows a web page in a frame over the running scene, behind a waiting indicator that goes when
 * the load ends, well or badly. show() builds the dialog, sizes it, starts the load and adds it to
 * the scene last. Sizing and loading work on the nodes onCreate() finds, and do nothing where
 * those are missing. A caller's size is applied to the frame, with the margins around the page
 * area kept.
 */
#include "hall/ui/WebLayer2.h"

#include <algorithm>
#include <charconv>

#include "engine/base/Director.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/nodes/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/nodes/LayoutComponent.h"
#include "engine/ui/WebView.h"
#include "hall/mgrs/GameClientLibUtil.h"
#include "hall/common/HallLog.h"
#include "hall/core/WebAddressPolicy.h"
#include "hall/mgrs/HallEventMgr.h"

namespace hall {

namespace {

// A size value of the address; a value that is not a number counts as none (0).
float sizeValue(const std::map<std::string, std::string>& pairs, const char* key)
{
    auto it = pairs.find(key);
    if (it == pairs.end())
        return 0;
    float value = 0;
    const std::string& text = it->second;
    // The whole text must be a number: "640" gives 640, but "640px" stops at the p and gives 0, as
    // does an empty text.
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc{} && end == text.data() + text.size() ? value : 0;
}

engine::Size windowSize() { return engine::Director::instance().getWinSize(); }

} // namespace

WebLayer2::WebLayer2(Key key) : DialogBase(key) {}

std::shared_ptr<WebLayer2> WebLayer2::show(const std::string& url, float width, float height, const std::string& name)
{
    auto dialog = make<WebLayer2>();
    dialog->setName(name);
    const size_t cx = url.find("cx=");
    const size_t cy = url.find("cy=");
    if (cx != std::string::npos && cy != std::string::npos) {
        // One positive value is enough to keep the caller's pair; setWebSize() then ignores the
        // pair if the other value is 0 or less.
        if (width <= 0 && height <= 0) {
            // Parsing starts at whichever key comes first, so both pairs are in the parsed part:
            // from "page?id=3&cy=400&cx=600" the parser gets "cy=400&cx=600".
            const auto pairs = GameClientLibUtil::parseKeyValueString(std::string_view(url).substr(std::min(cx, cy)));
            width = sizeValue(pairs, "cx");
            height = sizeValue(pairs, "cy");
        }
        dialog->setWebSize(width, height);
    }
    dialog->loadURL(url);
    // Without a running scene the dialog is still returned, but has no parent.
    if (auto scene = engine::Director::instance().getRunningScene())
        scene->addChild(dialog, kZOrder);
    return dialog;
}

void WebLayer2::onCreate()
{
    // Leaving here keeps the node pointers null, which the other methods check for.
    if (!engine::LayoutLoader::exists(kLayout)) {
        hallWarn(std::string("WebLayer2: ") + kLayout + " can't be loaded");
        return;
    }
    loadLayout(kLayout);
    _bgLayout = find<engine::Widget>("bg_panel");
    _bgImg = find<engine::ImageView>("bg_img");
    _webBg = find<engine::Widget>("web_bg");
    if (auto close = find<engine::Button>("close_btn")) {
        close->addClickEventListener([this](engine::Widget&) { onClose(); });
        close->setLocalZOrder(100);
    }
    // The web view is made only when there is a node to hold it and one to take its geometry from.
    if (_bgImg && _webBg && (_webView = engine::WebView::create())) {
        _webView->setAnchorPoint(_webBg->getAnchorPoint());
        _webView->setPosition(_webBg->getPosition());
        _webView->setContentSize(_webBg->getContentSize());
        GameClientLibUtil::copyLayoutComponent(_webView.get(), _webBg.get());
        _webView->setScalesPageToFit(true);
        // Stays hidden until onLoadEnded(), so the waiting indicator is seen instead of a
        // half-loaded page.
        _webView->setVisible(false);
        // Returning false cancels the load. The query is left out of the log because it can carry
        // private values.
        _webView->shouldStartLoading = [](engine::WebView&, const std::string& url) {
            if (!WebAddressPolicy::allows(url)) {
                hallWarn("WebLayer2 refused to load " + WebAddressPolicy::withoutQuery(url));
                return false;
            }
            hallLog("onWebViewShouldStartLoading, url is " + WebAddressPolicy::withoutQuery(url));
            return true;
        };
        _webView->didFinishLoading = [this](engine::WebView&, const std::string& url) { onLoadEnded(url); };
        // A failure ends the wait in the same way, or the indicator would stay up.
        _webView->didFailLoading = [this](engine::WebView&, const std::string& url) { onLoadEnded(url); };
        _bgImg->addChild(_webView);
    }
    engine::LayoutLoader::sizeToWindowAndLayout(*_rootNode);
    if (_bgLayout) {
        const engine::Size frame = _bgLayout->getContentSize();
        const engine::Size window = windowSize();
        // Each side is cut on its own: a 1200 x 800 frame in a 1000 x 900 window becomes 1000 x
        // 800.
        _bgLayout->setContentSize({std::min(frame.width, window.width), std::min(frame.height, window.height)});
        relayoutFrame();
    }
    if (_bgImg)
        _waiting.show(*_bgImg);
}

engine::Size WebLayer2::frameSize() const { return _bgLayout ? _bgLayout->getContentSize() : engine::Size{}; }

engine::Size WebLayer2::pageAreaSize() const { return _webBg ? _webBg->getContentSize() : engine::Size{}; }

void WebLayer2::relayoutFrame()
{
    if (!_bgLayout)
        return;
    if (auto* component = engine::LayoutComponent::find(*_bgLayout))
        component->refreshLayout();
    engine::LayoutComponent::doLayout(*_bgLayout);
}

void WebLayer2::loadURL(const std::string& url)
{
    if (_webView && !url.empty())
        _webView->loadURL(url);
}

void WebLayer2::setWebSize(float w, float h)
{
    if (w <= 0 || h <= 0 || !_bgLayout || !_webBg)
        return;
    const engine::Size page = _webBg->getContentSize();
    if (page.width == w && page.height == h)
        return;
    const engine::Size frame = _bgLayout->getContentSize();
    // The margins stay fixed while the page area changes. With a frame of 860 x 580 around a page
    // of 800 x 500 they are 60 and 80, so a request for 600 x 400 gives a frame of 660 x 480.
    const float mx = frame.width - page.width;
    const float my = frame.height - page.height;
    const engine::Size window = windowSize();
    // A request that would fill the window both ways leaves the frame as it is. If only one side
    // is too large, that side is cut: in a 1000 x 700 window, 980 x 400 with those margins gives
    // 1000 x 480.
    if (w + mx >= window.width && h + my >= window.height)
        return;
    _bgLayout->setContentSize({std::min(window.width, mx + w), std::min(window.height, my + h)});
    relayoutFrame();
    // The indicator was placed for the old frame size.
    _waiting.place();
}

void WebLayer2::onLoadEnded(const std::string& url)
{
    hallLog("onWebViewDidFinishLoading, url is " + WebAddressPolicy::withoutQuery(url));
    _waiting.remove();
    if (_webView)
        _webView->setVisible(true);
}

void WebLayer2::onClose()
{
    // Closing can come before the load ends, so the indicator and the load are both stopped before
    // the dialog leaves its parent.
    _waiting.remove();
    if (_webView)
        _webView->stopLoading();
    removeFromParent();
}

void WebLayer2::onExit() { theHallEventMgr().removePopUpHandler(getName()); }

} // namespace hall
