// The application delegate: app-wide callbacks (one per kind, each under a connection name) and
// device, face, web-page and replay services.
#pragma once

#include "engine/base/Lifetime.h"

#include <cstdint>
#include <string>

namespace host {

class AppDelegateBase {
public:
    // Built as {owner, fn}: a callback whose owner has ended is dropped, never called, even
    // when its call was already queued. removeConnection still ends it by name earlier.
    using Callback = engine::OwnedCallback<void()>;
    using TextCallback = engine::OwnedCallback<void(const std::string&)>;

    virtual ~AppDelegateBase() = default;

    virtual void setCloseCallback(Callback fn, const std::string& connection) = 0;
    virtual void setCustomFaceDownloadedCallback(TextCallback fn, const std::string& connection) = 0;
    virtual void setAppDidEnterBackgroundCallback(Callback fn, const std::string& connection) = 0;
    virtual void setAppWillEnterForegroundCallback(Callback fn, const std::string& connection) = 0;
    virtual void setGameReplayDownloadedCallback(TextCallback fn, const std::string& connection) = 0;
    virtual void setAppResetCallback(Callback fn, const std::string& connection) = 0;
    virtual void removeConnection(const std::string& connection) = 0;

    virtual std::string getVersion() const = 0; // optional
    virtual std::string getDeviceId() const = 0;
    // 0 none, 1 Wi-Fi, 2 mobile data.
    virtual int getNetWorkStatus() const = 0;
    virtual void addNewScheme() = 0;
    virtual void login() = 0;
    virtual void thirdPlatformLogin() = 0;
    virtual void logout() = 0;
    virtual void tryClose() = 0;
    virtual void openWebDlg(const std::string& url, int webDlgType) = 0;
    // Path of the head picture; ("", 0) gives the default face. A custom face not yet here is
    // fetched and announced through the custom-face callback.
    virtual std::string loadFace(const std::string& customFaceId, int32_t faceId) = 0;
    virtual void copyToClipboard(const std::string& text) = 0;
    // Fills $UserId$ and $SessionKey$ only for addresses on trusted hosts; others come back as given.
    virtual std::string replaceUrl(const std::string& url) const = 0;
    virtual bool isItemEquiped(uint32_t itemId, uint32_t slotId) const = 0;
    virtual void loadGameReplay(uint32_t gameId, const std::string& replayKey) = 0;
};

} // namespace host
