#pragma once
#include "engine/nodes/Cloneable.h"
#include "engine/nodes/Node.h"

#include <string>

namespace engine {

// A particle effect from a definition file. Headless it is a node that knows its file and its
// duration: it is active from its start until the duration has run (-1: for ever), then, when
// asked to, removes itself. A missing or unreadable file gives an effect that ends at once.
class ParticleSystem : public Node, public Cloneable {
protected:
    // Made through create() only.
    ParticleSystem() = default;

public:
    static constexpr float kDurationInfinity = -1;

    static std::shared_ptr<ParticleSystem> create(const std::string& file);

    const std::string& getFile() const { return m_file; }
    bool isLoaded() const { return m_loaded; }
    float getDuration() const { return m_duration; }
    bool isActive() const { return m_active; }
    void stopSystem() { m_active = false; }
    void resetSystem();
    void setAutoRemoveOnFinish(bool on) { m_autoRemove = on; }
    bool isAutoRemoveOnFinish() const { return m_autoRemove; }

    void update(double dt) override;
    NodePtr cloneSelf() const override;

private:
    std::string m_file;
    bool m_loaded = false;
    float m_duration = kDurationInfinity;
    double m_elapsed = 0;
    bool m_active = false;
    bool m_autoRemove = false;
};

} // namespace engine
