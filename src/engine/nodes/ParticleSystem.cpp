/*
 * Loads an effect's duration from a JSON file and counts it down in the per-frame update that
 * create() schedules.
 */
#include "engine/nodes/ParticleSystem.h"
#include "engine/base/JsonText.h"

#include "engine/platform/ResourceFiles.h"

#include <nlohmann/json.hpp>

namespace engine {

std::shared_ptr<ParticleSystem> ParticleSystem::create(const std::string& file)
{
    auto p = makeNode<ParticleSystem>();
    p->setAnchorPoint({0.5f, 0.5f});
    p->m_file = file;
    auto doc = parseJsonText(ResourceFiles::readText(file));
    if (doc.is_object()) {
        p->m_loaded = true;
        if (auto it = doc.find("duration"); it != doc.end() && it->is_number())
            p->m_duration = it->get<float>();
    } else {
        // Ends the effect at its first update, since any elapsed time reaches 0.
        p->m_duration = 0;
    }
    p->resetSystem();
    p->scheduleUpdate();
    return p;
}

void ParticleSystem::resetSystem()
{
    m_elapsed = 0;
    m_active = true;
}

void ParticleSystem::update(double dt)
{
    noteDrawChange();
    if (!m_active)
        return;
    m_elapsed += dt;
    // A negative duration never ends.
    if (m_duration >= 0 && m_elapsed >= m_duration) {
        m_active = false;
        // Kept last, as removal may drop the final reference to this node.
        if (m_autoRemove)
            removeFromParent();
    }
}

NodePtr ParticleSystem::cloneSelf() const
{
    auto p = create(m_file);
    p->m_autoRemove = m_autoRemove;
    return p;
}

} // namespace engine
