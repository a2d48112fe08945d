// Hall operations that several screens and handlers share: app URLs, whether a game's package
// is ready, the ticker of the lobby's system messages, plug-in button module names, the guest
// login, the premium-currency package that covers a need, the prop guide, the private-table
// invitation dialogs, a node's extended properties and a quick room pick.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/base/Scheduler.h"
#include "hall/config/UrlCommand.h"

namespace host {
class ContactUser;
class GameTreeNode;
class RoomInfo;
} // namespace host

namespace hall {

class TmClientLogic {
public:
    using Json = nlohmann::json;
    using UrlHandler = std::function<void(const std::string& url)>;

    static constexpr std::string_view kScheme = "tmgame://";
    static constexpr int kMobileData = 2; // the app delegate's network status
    static constexpr double kTickSeconds = 1;

    TmClientLogic() = default;
    TmClientLogic(const TmClientLogic&) = delete;
    TmClientLogic& operator=(const TmClientLogic&) = delete;

    // --- app URLs ---
    // Runs one URL's hall command: true when a command ran (or what it answered, when it
    // answered true); false for a malformed URL, an unknown command or while a table has taken
    // URLs over. The URL must begin with the scheme.
    bool processAppUrl(std::string_view url, const UrlOrigin& origin = {});
    // The open card-game table's handler, which takes every URL; nothing clears it.
    void setGameProcessAppUrlCallFunc(UrlHandler handler) { m_gameProcessAppUrl = std::move(handler); }

    // --- game packages ---
    // True when the game's package can be played now; otherwise false, after starting its
    // download (or asking first on mobile data) when it is missing or outdated.
    bool checkUpdateGame(int64_t gameId);

    // --- system-message ticker ---
    void startPlazaSysMsgTimer();
    void sendOutPlazaSysMsg();
    // The next due message's text, or none.
    std::optional<std::string> getReadyPlazyPlazaSysMsg();
    void stopPlazaSysMsgTimer();
    bool isPlazaSysMsgTimerRunning() const { return schedulerID.active(); }

    // --- plug-in buttons ---
    static std::string getPluginEntryByJson(const Json& entry);
    static std::string getPluginEntryByJsonEx(const Json& entry);
    // Whether a button-layer module of the plug-in is compiled in.
    static bool isPluginEntryExist(const Json& entry);

    // --- guest login ---
    void guestLoginPlaza(const std::string& serial, bool takenFromStore);
    // The one place the guest serial is kept.
    static void storeGuestSerial(const std::string& serial);
    static std::string storedGuestSerial();

    // --- premium currency ---
    // The package to buy for the amount (the shortfall against the player's premium currency
    // unless absolute): the cheapest that covers it, else the largest; none when it is covered.
    static std::optional<Json> checkRightZcRechargePay(int64_t amount, bool absolute = false);
    // A package's value in premium currency on the current channel; none without a price.
    static std::optional<double> zcPackageValue(const Json& package);

    // --- prop guide ---
    // True when no prop guide has to be shown for the item ({"Type", "ItemId"}).
    static bool checkPropConfig(const Json& item);
    static bool checkPropConfig(int64_t type, int64_t itemId);
    static Json getRightPropConfig(const Json& item);

    // --- private-table invitations ---
    void showContactInviteLayer(const std::shared_ptr<host::ContactUser>& contact, const std::string& gameName,
                                int64_t boxId);
    void showNexContactInviteLayer();

    // --- game tree ---
    static std::map<std::string, std::string> treeNodeScheme(std::optional<std::string_view> text);
    // A room of the game node to play in: an in-range wealth room, else a free room; never a
    // closed or out-of-range room.
    static std::shared_ptr<host::RoomInfo> fastStartGame(const std::shared_ptr<host::GameTreeNode>& node);

    // Ticker state.
    int64_t _time = 0;
    int64_t _playingMsgID = 0;

private:
    static int64_t interval();

    UrlHandler m_gameProcessAppUrl;
    engine::GlobalTimer schedulerID;
};

TmClientLogic& theTmClientLogic();

} // namespace hall
