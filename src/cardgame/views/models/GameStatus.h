// The friend-room ready panel's state as a set of bits, with one setter per named state (each
// replaces the whole set).
#pragma once

#include <cstdint>
#include <memory>

namespace host {
class RoomSession;
}

namespace TrelMoor {

class Loader;
class TableSender;

class GameStatus {
public:
    enum State : uint32_t {
        kStateUnknow = 0,
        kStateReady = 1,
        kStateContinue = 2,
        kStateChangeTable = 4,
        kStateClock = 8,
        kStateOnMatching = 16,
        kStateStartMatch = 32,
        kStatePlaying = 64,
    };

    explicit GameStatus(Loader& loader);

    // No bits; the table's sender and the host's room session.
    void init();
    void setClent(const TableSender* sender) { client = sender; }
    void setRoomSession(std::shared_ptr<host::RoomSession> session) { roomSession = std::move(session); }

    void setFreeState() { state = kStateChangeTable | kStateReady | kStateClock; }
    void setReadyState() { state = kStateChangeTable; }
    void setPlayState() { state = kStatePlaying; }
    void setEndState() { state = kStateChangeTable | kStateContinue | kStateClock; }
    void setWaitReadyState() { state = kStateReady; }
    void setMatchingState() { state = kStateOnMatching; }
    void setMatchState() { state = kStateStartMatch; }

    bool has(State bit) const { return (state & bit) != 0; }

    uint32_t state = kStateUnknow;
    // The store's sender: the panel's one way to the table, which never holds the table client.
    const TableSender* client = nullptr;
    std::shared_ptr<host::RoomSession> roomSession;

private:
    Loader& _loader;
};

} // namespace TrelMoor
