// Login parameters, the lobby connection, game apps and private tables.
#pragma once

#include "host/EventSource.h"
#include "host/GameAppInfo.h"
#include "host/HostEnums.h"

#include <cstdint>
#include <memory>
#include <string>

namespace host {

// The interface through which the client logs in and then opens games and private tables. The
// login fields are set one by one first, because connecting hands them to the lobby together, as a
// LobbyLogin. The calls that start work return nothing, so a caller cannot read success from them.
class PlazaController : public EventSource {
public:
    // Passes its own name and its table of event names to EventSource; lobby events are addressed
    // to host objects by such names.
    PlazaController(HostRuntime& host) : EventSource(host, "PlazaController", PlazaControllerEvent::NAMES) {}

    virtual void setLoginType(int type) = 0;
    virtual int getLoginType() const = 0;
    virtual void setUserName(const std::string& name) = 0;
    // Takes the digest, not the typed text, matching passwordDigest in LobbyLogin.
    virtual void setUserPwd(const std::string& digest) = 0;
    virtual void setUserId(uint32_t userId) = 0;
    virtual void setAccessToken(const std::string& token) = 0;
    virtual void setLoginMobilephoneNum(const std::string& number) = 0;
    virtual void setGuestSerialId(const std::string& serial) = 0;
    virtual std::string getGuestSerialId() const = 0;
    virtual void setThirdPlatform(uint32_t userId, const std::string& platformId, const std::string& accessToken,
                                  bool hasBankPassword) = 0;
    virtual uint32_t getUserId() const = 0;
    virtual std::string getPlatformId() const = 0;
    virtual std::string getAccessToken() const = 0;
    virtual void connectPlaza() = 0;
    virtual void loginPlaza(bool flag) = 0;
    virtual std::string getUserPassword(const std::string& typedText) const = 0;
    virtual std::string getSerialId(const std::string& macText) const = 0;
    virtual void setUserInfoForPlugin() = 0;
    virtual void resetRemoteAssets() = 0;
    virtual void saveAccount() = 0;
    virtual bool isPlazaInitFinished() const = 0;
    // Zero is a count like any other, so test for -1, not for zero, to learn that no reconnection
    // is running.
    virtual int getReconnectTimes() const = 0; // optional; -1 = no reconnection running
    virtual bool is64bit() const = 0;
    virtual std::string getVersion() const = 0;

    virtual std::shared_ptr<GameAppInfo> getGameAppInfo(uint32_t gameId) const = 0;
    virtual std::shared_ptr<GameAppInfo> getPlazaAppInfo() const = 0;
    virtual void checkUpdateGame(uint32_t gameId) = 0;
    virtual void updateGameApp(const std::shared_ptr<GameAppInfo>& app) = 0;
    virtual void setSelectGameId(uint32_t gameId) = 0;
    virtual void tryEnterWealthLockedRoom() = 0;
    // The arguments follow the field order of LobbyBoxRequest. Several are plain integers that
    // convert to one another, so swapping gameId and boxRound, for example, still compiles.
    virtual void tryCreateGameBox(uint32_t gameId, uint32_t boxRound, int64_t baseScore, const std::string& options,
                                  uint32_t duration, int payRule, uint32_t reqChairCount, bool reqCanStart) = 0;
    virtual void tryEnterGameBox(uint32_t boxId) = 0;
    virtual uint32_t getBoxId() const = 0;
    virtual void swithToHallScene() = 0;
    // Decimal text of a host time; "0" for none.
    virtual std::string formatTimeToString(int64_t hostTime) const = 0;
};

} // namespace host
