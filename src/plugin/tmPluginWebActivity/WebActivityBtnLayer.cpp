/*
 * Shows a picture button for the extra activity and opens its page in the web view. isShowBtn()
 * does more than answer: it reads the activity's record, keeps the address and starts the
 * animation, so it has to run on an instance before a tap there can open anything.
 */
#include "plugin/tmPluginWebActivity/WebActivityBtnLayer.h"

#include "hall/common/HallEntryRecords.h"
#include "hall/common/JsonRecords.h"
#include "hall/config/ConfigIds.h"
#include "hall/config/HallResourceReaders.h"
#include "hall/common/ModuleRegistry.h"
#include "hall/mgrs/AudioMgr.h"
#include "host/AppDelegateBase.h"
#include "host/HostObjects.h"

namespace plugin {

WebActivityBtnLayer::WebActivityBtnLayer(Key key, Setup setup) : PluginBtnLayer(key, std::move(setup)) {}

std::shared_ptr<WebActivityBtnLayer> WebActivityBtnLayer::create()
{
    return make<WebActivityBtnLayer>(Setup{.name = "WebActivity", .look = Look::TopAni,
                                          .shown = boolConfig(static_cast<int>(hall::ConfigBoolValues::CONFIG_BOOL_SHOW_EXTRA_ACTIVITY))});
}

// Only the very instance that found its activity taps through to it.
bool WebActivityBtnLayer::isShowBtn()
{
    if (!PluginBtnLayer::isShowBtn())
        return false;
    const auto activity = hall::recordOf<hall::ExtraActivity>(hall::theHallResourceReaders().getExtraActivityJson());
    const std::string& image = activity.imgPath;
    m_url = activity.url;
    if (image.empty() || m_url.empty()) {
        // Keeps onTapped() without effect when only the picture is missing.
        m_url.clear();
        return false;
    }
    // The path is used as the record gives it, not built with packageFile().
    setAnimationImage(image);
    playAnimation();
    return true;
}

// Replaces the base tap, so analytics, open and refresh() of the Setup do not run and the click
// sound is played here.
void WebActivityBtnLayer::onTapped()
{
    if (m_url.empty())
        return;
    hall::theAudioMgr().playClick();
    auto page = hall::requireHall<hall::WebViewScreen>("ui.WebViewLayer");
    if (!page)
        return;
    page->loadURL(host::hostExists() ? host::theAppDelegateBase().replaceUrl(m_url) : m_url);
    addToRunningScene(hall::nodeOf(page));
}

} // namespace plugin
