#include "hall/core/AppShare.h"

#include "engine/platform/Application.h"
#include "engine/platform/FileUtils.h"
#include "hall/common/HallLog.h"
#include "hall/config/HallConfigMgr.h"
#include "host/HostObjects.h"

namespace hall {

namespace {

bool onDesktopWindows() { return engine::Application::instance().getPlatformName() == "windows"; }

std::shared_ptr<host::SharePlugin> sharePlugin()
{
    if (onDesktopWindows() || !host::hostExists())
        return nullptr;
    return host::thePluginMgr().getSharePlugin();
}

} // namespace

bool AppShare::hasAppShare() const { return sharePlugin() != nullptr; }

std::string AppShare::resolveImage(const std::string& imagePath)
{
    // Screenshots are shared by the path they were written to; only resource names are looked up.
    if (imagePath.empty() || engine::FileUtils::isAbsolutePath(imagePath))
        return imagePath;
    std::string full = engine::FileUtils::instance().fullPathForFilename(imagePath);
    if (full.empty()) {
        hallWarn("share: image " + imagePath + " not found; shared by its name");
        return imagePath;
    }
    return full;
}

AppShare::Record AppShare::defaultRecord()
{
    const std::string& site = theHallConfigMgr()._webSiteUrl;
    Record record;
    for (const char* key : {"title", "description", "text", "content"})
        record[key] = kProductTitle;
    for (const char* key : {"titleUrl", "imageUrl", "site", "siteUrl", "url"})
        record[key] = site;
    record["imagePath"] = kDefaultImage;
    return record;
}

void AppShare::share(std::optional<Record> record, Callback callback) const
{
    auto plugin = sharePlugin();
    if (!plugin)
        return;
    Record shared = record ? std::move(*record) : defaultRecord();
    if (auto image = shared.find("imagePath"); image != shared.end())
        image->second = resolveImage(image->second);
    // The listener goes in first, since a plug-in may answer inside its share call; an empty one
    // keeps an earlier share's callback from hearing this share's result.
    plugin->setResultListener(std::move(callback));
    plugin->share(shared);
}

} // namespace hall
