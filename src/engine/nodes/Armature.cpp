/*
 * Plays named movements by counting time, with no skeleton drawn. Creation copies the movement
 * list out of the data manager, playing selects one entry, and update advances the clock and
 * reports through the movement callback.
 */
#include "engine/nodes/Armature.h"

#include "engine/render/Renderer.h"

#include "engine/base/Log.h"

namespace engine {

std::shared_ptr<Armature> Armature::create(const std::string& name)
{
    const auto* moves = ArmatureDataManager::instance().findMovements(name);
    if (!moves) {
        logFormat("armature %s: no loaded data has it", name.c_str());
        return nullptr;
    }
    auto a = makeNode<Armature>();
    a->setAnchorPoint({0.5f, 0.5f});
    a->m_name = name;
    // A copy, so m_current can point into it even after the manager drops the file.
    a->m_movements = *moves;
    a->scheduleUpdate();
    return a;
}

bool Armature::playWithIndex(size_t index)
{
    if (index >= m_movements.size())
        return false;
    m_current = &m_movements[index];
    m_currentId = m_current->name;
    m_elapsed = 0;
    m_playing = true;
    send(MovementEventType::Start);
    return true;
}

bool Armature::play(const std::string& movement)
{
    for (size_t i = 0; i < m_movements.size(); ++i)
        if (m_movements[i].name == movement)
            return playWithIndex(i);
    return false;
}

void Armature::send(MovementEventType type)
{
    if (m_onMovement) {
        // The callback may replace itself or release the last outside reference to this node, so
        // both are held until it returns.
        auto cb = m_onMovement;
        auto keepAlive = self();
        cb(*this, type, m_currentId);
    }
}

void Armature::update(double dt)
{
    noteDrawChange();
    if (!m_playing || !m_current)
        return;
    m_elapsed += dt;
    if (m_elapsed < m_current->duration)
        return;
    if (m_current->loop) {
        // The overshoot carries over: with duration 1, an elapsed 1.2 becomes 0.2. A zero duration
        // restarts at 0 and reports a loop on each update.
        m_elapsed = m_current->duration > 0 ? m_elapsed - m_current->duration : 0;
        send(MovementEventType::LoopComplete);
    } else {
        // Cleared before the event, so a callback that starts another movement is not stopped
        // afterwards.
        m_playing = false;
        send(MovementEventType::Complete);
    }
}

NodePtr Armature::cloneSelf() const
{
    return create(m_name);
}

void Armature::draw(Renderer& renderer)
{
    Size s = getContentSize();
    if (s.width <= 0 || s.height <= 0)
        s = {64, 64};
    renderer.drawPlaceholder(m_name, s);
}

} // namespace engine
