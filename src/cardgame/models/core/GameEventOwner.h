// The owner of table-client event registrations. Every registration made under an owner ends
// when the owner ends (or is cleared), on every client it was made on, so no listener runs on a
// destroyed owner, also when the owner goes while an event is being delivered.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

namespace TrelMoor {

// One registration, shared by the client's registry and its owner; an ended one stays inert
// until the registry drops it.
struct GameEventSlot {
    std::function<void(const void* payload)> callback;
    const void* owner = nullptr;
    bool active = true;
};

class GameEventOwner {
public:
    GameEventOwner() = default;
    ~GameEventOwner() { clear(); }

    GameEventOwner(const GameEventOwner&) = delete;
    GameEventOwner& operator=(const GameEventOwner&) = delete;

    // Ends every registration of this owner.
    void clear();
    // The registrations still in force.
    std::size_t size() const;

private:
    friend class GameEventRegistry;

    void adopt(const std::shared_ptr<GameEventSlot>& slot);

    std::vector<std::weak_ptr<GameEventSlot>> slots_;
};

} // namespace TrelMoor
