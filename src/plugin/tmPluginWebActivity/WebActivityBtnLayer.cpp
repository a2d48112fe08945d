#include "plugin/tmPluginWebActivity/WebActivityBtnLayer.h"

#include <nlohmann/json.hpp>

#include "hall/config/ConfigIds.h"
#include "hall/config/HallResourceReaders.h"
#include "hall/common/ModuleRegistry.h"
#include "hall/mgrs/AudioMgr.h"
#include "host/AppDelegateBase.h"
#include "host/HostObjects.h"

namespace plugin {

namespace {

std::string textOf(const nlohmann::json& entry, const char* key)
{
    const auto it = entry.is_object() ? entry.find(key) : entry.end();
    return it != entry.end() && it->is_string() ? it->get<std::string>() : std::string();
}

} // namespace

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
    const nlohmann::json& activity = hall::theHallResourceReaders().getExtraActivityJson();
    const std::string image = textOf(activity, "imgPath");
    m_url = textOf(activity, "url");
    if (image.empty() || m_url.empty()) {
        m_url.clear();
        return false;
    }
    setAnimationImage(image);
    playAnimation();
    return true;
}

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
