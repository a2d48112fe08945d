#pragma once
#include "engine/nodes/ArmatureDataManager.h"
#include "engine/nodes/Cloneable.h"
#include "engine/nodes/Node.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

// A skeletal animation by name, from the loaded armature data. Headless it plays its
// movements for their durations and reports start, complete and loop-complete.
class Armature : public Node, public Cloneable {
protected:
    // Made through create() only.
    Armature() = default;

public:
    enum class MovementEventType { Start, Complete, LoopComplete };
    using MovementCallback = std::function<void(Armature&, MovementEventType, const std::string& movementId)>;

    // Null (with a log line) when no loaded data has the armature.
    static std::shared_ptr<Armature> create(const std::string& name);

    const std::string& getArmatureName() const { return m_name; }
    // Plays a movement; false when there is none at that index.
    bool playWithIndex(size_t index);
    bool play(const std::string& movement);
    void stop() { m_playing = false; }
    bool isPlaying() const { return m_playing; }
    const std::string& getCurrentMovementID() const { return m_currentId; }
    void setMovementEventCallFunc(MovementCallback cb) { m_onMovement = std::move(cb); }

    void update(double dt) override;
    NodePtr cloneSelf() const override;
    void draw(Renderer& renderer) override;

private:
    void send(MovementEventType type);

    std::string m_name;
    std::vector<ArmatureMovement> m_movements;
    const ArmatureMovement* m_current = nullptr;
    std::string m_currentId;
    double m_elapsed = 0;
    bool m_playing = false;
    MovementCallback m_onMovement;
};

} // namespace engine
