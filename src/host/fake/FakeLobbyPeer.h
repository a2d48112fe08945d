// The host stand-in's side of the lobby link: it keeps what a lobby server sends in the stand-in's
// records and queues the server's events on the host.
#pragma once

#include "host/LobbyLink.h"

namespace host {

class Host;

class FakeLobbyPeer final : public LobbyLinkPeer {
public:
    explicit FakeLobbyPeer(Host& host) : host_(host) {}

    void plug(std::shared_ptr<LobbyLink> lobby, TableLinkFactory tables) override;
    void deliverEvent(std::string_view object, std::string_view eventName, HostArgs args) override;
    void deliverPlayer(const LobbyPlayer& player) override;
    LobbyPlayer player() const override;
    void deliverCatalogue(const LobbyCatalogue& catalogue) override;
    void deliverContacts(const std::vector<std::shared_ptr<ContactUser>>& contacts) override;
    void deliverPrivateTable(uint32_t code, std::shared_ptr<GameBoxInfo> info) override;
    void enterPrivateTable(uint32_t code) override;
    void changeWealth(int64_t delta) override;
    void finishPlazaInit() override;
    int buyItem(uint32_t itemId, uint32_t count) override;
    int64_t now() const override;
    void log(std::string line) override;
    void rememberSecret(std::string_view secret) override;

private:
    Host& host_;
};

} // namespace host
