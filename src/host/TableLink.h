// What the host stand-in needs of a room server: a room session with a link hands every request
// of its player to it, and the server answers through the session's side of the link. The
// simulated table server stands behind it in the app and the tests; a real one could as well.
#pragma once

#include "host/ClientPacket.h"
#include "host/HostValue.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace host {

class RoomSession;
class RoomUser;

// The session's side: how a server's answers reach the client. Everything is queued on the host,
// so nothing is delivered inside the request that caused it.
class TableLinkPeer {
public:
    virtual ~TableLinkPeer() = default;

    virtual uint32_t sessionId() const = 0;
    virtual std::shared_ptr<RoomUser> player() const = 0;
    // A table message for the frames on this session.
    virtual void deliverGamePacket(const ClientPacket& packet) = 0;
    // The scene message of a join or reconnect: the frames' game scene becomes sceneId, the message
    // follows, then the frame reports that it is initialised.
    virtual void deliverScene(int sceneId, const ClientPacket& packet) = 0;
    virtual void deliverFrameEvent(std::string_view eventName, HostArgs args) = 0;
    virtual void deliverSessionEvent(std::string_view eventName, HostArgs args) = 0;
    // Seats the session's player (chair 65535: stands up) and shows who sits at the table.
    virtual void seatPlayer(uint32_t tableId, uint16_t chair) = 0;
    virtual void seatOther(uint16_t chair, std::shared_ptr<RoomUser> user) = 0;
    // The table's private-table record: the deals of its series, those played, the owner's chair.
    virtual void describeTable(uint32_t minRound, uint32_t currentRound, uint16_t ownerChair) = 0;
    // The server drops the connection: the session closes and reports it.
    virtual void dropConnection() = 0;
};

// The server's side: one link per room session.
class TableLink {
public:
    virtual ~TableLink() = default;

    virtual void onConnect(TableLinkPeer& peer) = 0;
    // The client closed the session (or the connection was dropped).
    virtual void onClosed(TableLinkPeer& /*peer*/) {}
    virtual void onLogin(TableLinkPeer& /*peer*/) {}
    virtual void onSitdown(TableLinkPeer& /*peer*/, uint16_t /*table*/, uint16_t /*chair*/) {}
    virtual void onFrameInit(TableLinkPeer& /*peer*/, const ClientPacket& /*packet*/) {}
    virtual void onGamePacket(TableLinkPeer& /*peer*/, const ClientPacket& /*packet*/) {}
    // Every other request of the game frame or the session, by its operation name ("SendGetReady",
    // "SendJoinBox", ...).
    virtual void onFrameRequest(TableLinkPeer& /*peer*/, std::string_view /*operation*/, const HostArgs& /*args*/) {}
};

} // namespace host
