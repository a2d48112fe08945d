// Shares through the host's share plug-in (WeChat friends or Moments) and hands its result to
// the caller. Keeps no state of its own.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "host/StrStrMap.h"

namespace hall {

class AppShare {
public:
    // ShareResult: the codes the plug-in reports.
    enum ShareResult { kShareSuccess = 0, kShareFail = 1, kShareCancel = 2, kShareTimeOut = 3 };

    using Record = host::StrStrMap;
    using Callback = std::function<void(int code, const std::string& message)>;

    static constexpr const char* kDefaultImage = "images/addin/game/logo/icon.png";
    static constexpr const char* kProductTitle = "Tm游戏中心";

    // Shares the record (the default one when none); on a desktop build or without a share
    // plug-in nothing happens and the callback is never called.
    void share(std::optional<Record> record = std::nullopt, Callback callback = {}) const;
    bool hasAppShare() const;

    // The app's title and icon, linking to its web site (Public.WebSiteUrl).
    static Record defaultRecord();
    // A resource name resolved to its full path; a full path stays as it is.
    static std::string resolveImage(const std::string& imagePath);
};

AppShare& theAppShare();

} // namespace hall
