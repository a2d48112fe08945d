/*
 * Builds the share button and, on a tap, prepares the share chooser: the app's share information
 * becomes one text record per WeChat target, each handed over with the same outcome callback, and
 * the chooser then joins the running scene. The callback turns outcome codes into texts through
 * resultText(), where null means no toast.
 */
#include "plugin/tmPluginShare/ShareBtnLayer.h"

#include "hall/common/JsonRecords.h"
#include "hall/config/AnalyticsEventIds.h"
#include "hall/config/ClientString.h"
#include "hall/config/ConfigIds.h"
#include "hall/config/HallResourceReaders.h"
#include "hall/core/AppShare.h"
#include "hall/common/ModuleRegistry.h"
#include "hall/ui/ToastLayer.h"

namespace plugin {

namespace {

hall::ShareSelectScreen::Record shareRecord(const nlohmann::json& info, const char* platform)
{
    hall::ShareSelectScreen::Record record;
    // The list returned by textMembers() lives for the whole loop, so its texts can be moved out.
    for (auto& [key, text] : hall::textMembers(info))
        record[key] = std::move(text);
    // Written after the copied members, so a "platform" member in the share information cannot
    // replace the target's own value.
    record["platform"] = platform;
    return record;
}

void openShare()
{
    auto chooser = hall::requireHall<hall::ShareSelectScreen>("ui.ShareSelectLayer");
    // Without a chooser the tap ends here, before the share information is read.
    if (!chooser)
        return;
    const nlohmann::json& info = hall::theHallResourceReaders().getShareInfo();
    auto toast = [](int code, const std::string&) {
        if (const char* text = ShareBtnLayer::resultText(code))
            hall::ToastLayer::show(text);
    };
    chooser->setWechatShareInfo(shareRecord(info, "1"), toast);
    chooser->setWCMomentsShareInfo(shareRecord(info, "2"), toast);
    PluginBtnLayer::addToRunningScene(hall::nodeOf(chooser));
}

} // namespace

ShareBtnLayer::ShareBtnLayer(Key key, Setup setup) : PluginBtnLayer(key, std::move(setup)) {}

std::shared_ptr<ShareBtnLayer> ShareBtnLayer::create()
{
    return make<ShareBtnLayer>(Setup{.name = "Share", .image = "share_btn.png",
                                    .shown = boolConfig(static_cast<int>(hall::ConfigBoolValues::CONFIG_BOOL_SHOW_APP_SHARE)),
                                    .analytics = hall::ANALYTICS_EVENT_ID_SOCIAL_SHARE, .label = "game_box_hall_scene",
                                    .open = &openShare, .raisesMoreClick = true});
}

const char* ShareBtnLayer::resultText(int code)
{
    using R = hall::AppShare;
    // The callers get a bare pointer, so these constants have to be zero-terminated and outlive
    // its use.
    switch (code) {
    case R::kShareSuccess: return hall::ClientString::STRING_SHARE_SUCCEED.data();
    case R::kShareFail: return hall::ClientString::STRING_SHARE_FAIL.data();
    case R::kShareCancel: return hall::ClientString::STRING_SHARE_CANCEL.data();
    case R::kShareTimeOut: return hall::ClientString::STRING_SHARE_NETWORK_REEOR.data();
    default: return nullptr;
    }
}

} // namespace plugin
