// Holder of the start's one table client and of the room session it was made on. Tells the host
// to end the game app when the table is left for good, but not during a room change.
#pragma once

#include <memory>

namespace host {
class RoomSession;
}

namespace TrelMoor {

class GameClient;
class Loader;

class GameCore {
public:
    explicit GameCore(Loader& loader);

    // Keeps the running app's room session and makes a client on it unless one is held;
    // clears the change-room flag.
    void createInstance();
    // The held client, made on the kept session when none is held; nullptr (logged) when there
    // is no session to make it on.
    std::shared_ptr<GameClient> getClient();
    std::shared_ptr<host::RoomSession> GetRoomSession() const { return _session; }
    // The table is left: purges the client and ends the game app. Does nothing during a room
    // change.
    void deletIntance();
    // A room change: purges the client and forgets it; the app keeps running.
    void clearIntance();
    bool isChangeRoom() const { return _changeRoom; }

private:
    std::shared_ptr<GameClient> makeClient();

    Loader& _loader;
    std::shared_ptr<GameClient> _client;
    std::shared_ptr<host::RoomSession> _session;
    bool _changeRoom = false;
};

} // namespace TrelMoor
