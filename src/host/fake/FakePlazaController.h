// The stand-in's plaza controller: keeps the login parameters, the game apps and private tables.
// Logging in to the lobby is left to a scripted answer (the simulated lobby provides one).
#pragma once

#include "host/LobbyLink.h"
#include "host/fake/Host.h"
#include "host/PlazaController.h"

#include <map>

namespace host {

class FakePlazaController final : public PlazaController {
public:
    explicit FakePlazaController(Host& host) : PlazaController(host) {}

    void setLoginType(int type) override;
    int getLoginType() const override;
    void setUserName(const std::string& name) override;
    void setUserPwd(const std::string& digest) override;
    void setUserId(uint32_t userId) override;
    void setAccessToken(const std::string& token) override;
    void setLoginMobilephoneNum(const std::string& number) override;
    void setGuestSerialId(const std::string& serial) override;
    std::string getGuestSerialId() const override;
    void setThirdPlatform(uint32_t userId, const std::string& platformId, const std::string& accessToken,
                          bool hasBankPassword) override;
    uint32_t getUserId() const override;
    std::string getPlatformId() const override;
    std::string getAccessToken() const override;
    void connectPlaza() override;
    void loginPlaza(bool flag) override;
    std::string getUserPassword(const std::string& typedText) const override;
    std::string getSerialId(const std::string& macText) const override;
    void setUserInfoForPlugin() override;
    void resetRemoteAssets() override;
    void saveAccount() override;
    bool isPlazaInitFinished() const override;
    int getReconnectTimes() const override;
    bool is64bit() const override;
    std::string getVersion() const override;

    std::shared_ptr<GameAppInfo> getGameAppInfo(uint32_t gameId) const override;
    std::shared_ptr<GameAppInfo> getPlazaAppInfo() const override;
    void checkUpdateGame(uint32_t gameId) override;
    void updateGameApp(const std::shared_ptr<GameAppInfo>& app) override;
    void setSelectGameId(uint32_t gameId) override;
    void tryEnterWealthLockedRoom() override;
    void tryCreateGameBox(uint32_t gameId, uint32_t boxRound, int64_t baseScore, const std::string& options,
                          uint32_t duration, int payRule, uint32_t reqChairCount, bool reqCanStart) override;
    void tryEnterGameBox(uint32_t boxId) override;
    uint32_t getBoxId() const override;
    void swithToHallScene() override;
    std::string formatTimeToString(int64_t hostTime) const override;

    // --- stand-in side: login parameters as set, and the host's state ---
    int loginType = GlobalDef::LOGIN_T_USER_NAME;
    std::string userName;
    std::string userPwd;
    uint32_t userId = 0;
    std::string accessToken;
    std::string mobileNumber;
    std::string guestSerial;
    std::string platformId;
    bool hasBankPassword = false;
    bool plazaInitFinished = false;
    int reconnectTimes = -1;
    bool sixtyFourBit = true;
    std::string version = "3.0.0";
    uint32_t selectedGameId = 0;
    uint32_t boxId = 0;
    std::map<uint32_t, std::shared_ptr<GameAppInfo>> apps;
    std::shared_ptr<GameAppInfo> plazaApp;
    // The lobby server behind the controller, when one is plugged in: the login goes there.
    std::shared_ptr<LobbyLink> lobbyLink;
    // The code the next private table gets.
    uint32_t nextBoxCode = 100001;

private:
    // The stand-in that made this object.
    Host& host() const { return static_cast<Host&>(EventSource::host()); }
    void set(std::string_view operation, HostArgs args);
    // Records the query; a scripted answer replaces the fallback.
    HostValue query(std::string_view operation, HostArgs args, HostValue fallback) const;
    void updateStep(const std::shared_ptr<GameAppInfo>& app, int percent);
    void boxError(const std::string& text);
};

} // namespace host
