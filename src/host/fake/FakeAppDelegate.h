// The stand-in's application delegate. Callbacks are kept one per kind under their connection
// name; the stand-in fires them through the queue.
#pragma once

#include "host/AppDelegateBase.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace host {

class Host;

class FakeAppDelegate final : public AppDelegateBase {
public:
    explicit FakeAppDelegate(Host& host);

    void setCloseCallback(Callback fn, const std::string& connection) override;
    void setCustomFaceDownloadedCallback(TextCallback fn, const std::string& connection) override;
    void setAppDidEnterBackgroundCallback(Callback fn, const std::string& connection) override;
    void setAppWillEnterForegroundCallback(Callback fn, const std::string& connection) override;
    void setGameReplayDownloadedCallback(TextCallback fn, const std::string& connection) override;
    void setAppResetCallback(Callback fn, const std::string& connection) override;
    void removeConnection(const std::string& connection) override;

    std::string getVersion() const override;
    std::string getDeviceId() const override;
    int getNetWorkStatus() const override;
    void addNewScheme() override;
    void login() override;
    void thirdPlatformLogin() override;
    void logout() override;
    void tryClose() override;
    void openWebDlg(const std::string& url, int webDlgType) override;
    std::string loadFace(const std::string& customFaceId, int32_t faceId) override;
    void copyToClipboard(const std::string& text) override;
    std::string replaceUrl(const std::string& url) const override;
    bool isItemEquiped(uint32_t itemId, uint32_t slotId) const override;
    void loadGameReplay(uint32_t gameId, const std::string& replayKey) override;

    // --- stand-in side ---
    enum class Kind { Close, CustomFaceDownloaded, EnterBackground, EnterForeground, ReplayDownloaded, Reset };
    // Queues the callback of that kind (with its text for the two text kinds).
    void fire(Kind kind, const std::string& text = {});
    // A callback of that kind is set and its owner lives.
    bool hasCallback(Kind kind) const;
    std::string connectionOf(Kind kind) const;

    std::string version = "3.1.0";
    std::string deviceId = "desktop-0001";
    int netWorkStatus = 1;
    std::string clipboard;
    // Hosts (exact, or a parent domain written ".example.com") whose addresses get the user's id
    // and session key.
    std::vector<std::string> trustedHosts{"127.0.0.1", "localhost", ".trelmoor.test"};
    // Replay files the simulated download delivers, by replay key.
    std::map<std::string, std::string> replayFiles;
    // Custom faces that are already local.
    std::set<std::string> localCustomFaces;
    std::string faceDir = "faces/";

private:
    struct Entry {
        std::string connection;
        Callback plain;
        TextCallback text;
        bool ownerGone() const { return plain.ownerGone() || text.ownerGone(); }
    };
    void store(Kind kind, Entry entry);
    bool isTrusted(const std::string& url) const;

    Host& host_;
    std::map<Kind, Entry> callbacks_;
};

} // namespace host
